// Tone settings of a handle: gamma per source format, Bayer gamma (value or parameters), Bayer
// conversion quality and the Bayer filter. They change what the handle's later conversions give
// (imaging/handle_processing.h) and last for the handle's life, closed or open.
//
// Checks, the first failing one decides: initialised and a valid device handle (it need not be
// open); then each function's own (docs/simulator.md, "Imaging: saving, transforms and tone").
#include <cmath>
#include <cstring>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/handles.h"
#include "core/sdk_call.h"
#include "imaging/convert.h"
#include "imaging/handle_processing.h"

namespace {

// Each exported function below logs its call through SdkCall, answers with a scripted status if
// there is one, and otherwise runs its namesake in this namespace. That one resolves the handle,
// checks its arguments and stores into the handle's ImageProcessingExtension as its last step, so
// a refused call changes no setting.
const sim::FunctionId kSetBayerGammaParam{"QX_CC_SetBayerGammaParam"};
const sim::FunctionId kSetGammaValue{"QX_CC_SetGammaValue"};
const sim::FunctionId kSetBayerGammaValue{"QX_CC_SetBayerGammaValue"};
const sim::FunctionId kSetBayerCvtQuality{"QX_CC_SetBayerCvtQuality"};
const sim::FunctionId kSetBayerFilterEnable{"QX_CC_SetBayerFilterEnable"};

// Both the smallest GammaCurveBufLen accepted and the number of bytes copied: a length of 255 is
// refused, and of 300 bytes the first 256 are used.
constexpr uint32_t kCurveEntries = 256;

// A float argument as the call log keeps it: its bit pattern.
int64_t FloatBits(float value) {
    uint32_t bits;
    // Copying the bytes keeps the exact pattern, where a cast would drop the fraction: 1.0f gives
    // 0x3F800000, logged as 1065353216. Passing through uint32_t leaves the upper half of the
    // result zero, for negative floats too.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Both limits are themselves accepted; NaN and the infinities are not.
bool GammaInRange(float gamma) { return std::isfinite(gamma) && gamma >= sim::kGammaMin && gamma <= sim::kGammaMax; }

// The handle's settings, for a valid device handle.
int32_t Settings(void* handle, sim::ImageProcessingExtension*& settings) {
    sim::HandleRef resolved;
    const int32_t status = sim::ResolveCameraHandle(handle, resolved);
    // On failure `settings` stays as the caller set it (null), so callers return the status before
    // using it.
    if (status != QXSIM_OK) return status;
    settings = &resolved->Extension<sim::ImageProcessingExtension>();
    return QXSIM_OK;
}

// The Bayer curve a gamma record describes.
int32_t CurveOf(const QX_GAMMA_INFO& gamma, sim::ToneCurve& curve) {
    // GammaType decides which fields of the record count; GammaValue and the curve buffer are
    // ignored by the types that don't need them.
    switch (gamma.GammaType) {
        case QX_CC_GAMMA_TYPE_NONE: curve = sim::ToneCurve(); return QXSIM_OK;
        case QX_CC_GAMMA_TYPE_VALUE:
            if (!GammaInRange(gamma.GammaValue)) return QXSIM_E_PARAMETER;
            curve = sim::GammaCurve(gamma.GammaValue);
            return QXSIM_OK;
        case QX_CC_GAMMA_TYPE_USER_CURVE:
            if (gamma.GammaCurveBuf == nullptr || gamma.GammaCurveBufLen < kCurveEntries) return QXSIM_E_PARAMETER;
            // The other cases assign a whole curve; this one fills the fields itself, so it has to
            // set the flag too.
            curve.active = true;
            std::memcpy(curve.table, gamma.GammaCurveBuf, kCurveEntries);
            return QXSIM_OK;
        case QX_CC_GAMMA_TYPE_LRGB_TO_SRGB: curve = sim::LinearToSrgbCurve(); return QXSIM_OK;
        case QX_CC_GAMMA_TYPE_SRGB_TO_LRGB: curve = sim::SrgbToLinearCurve(); return QXSIM_OK;
        default: return QXSIM_E_PARAMETER;
    }
}

// The handle is checked before the record, so a bad handle with a null record reports the handle's
// status.
int32_t SetBayerGammaParam(void* handle, const QX_GAMMA_INFO* gamma) {
    sim::ImageProcessingExtension* settings = nullptr;
    int32_t status = Settings(handle, settings);
    if (status != QXSIM_OK) return status;
    if (gamma == nullptr) return QXSIM_E_PARAMETER;
    // Built in a local first: a record that CurveOf refuses never reaches the settings.
    sim::ToneCurve curve;
    status = CurveOf(*gamma, curve);
    if (status != QXSIM_OK) return status;
    settings->SetBayerCurve(curve);
    return QXSIM_OK;
}

int32_t SetGammaValue(void* handle, uint32_t pixelType, float gamma) {
    sim::ImageProcessingExtension* settings = nullptr;
    const int32_t status = Settings(handle, settings);
    if (status != QXSIM_OK) return status;
    sim::PixelFormatInfo format{};
    // Only tests that the format is known; the description is not used. An unknown format with a
    // gamma out of range therefore gives QXSIM_E_NOT_SUPPORTED.
    if (!sim::DescribePixelFormat(pixelType, &format)) return QXSIM_E_NOT_SUPPORTED;
    if (!GammaInRange(gamma)) return QXSIM_E_PARAMETER;
    settings->SetFormatGamma(pixelType, sim::GammaCurve(gamma));
    return QXSIM_OK;
}

// Stores through the same SetBayerCurve as SetBayerGammaParam, with the curve that its
// QX_CC_GAMMA_TYPE_VALUE case would build.
int32_t SetBayerGammaValue(void* handle, float gamma) {
    sim::ImageProcessingExtension* settings = nullptr;
    const int32_t status = Settings(handle, settings);
    if (status != QXSIM_OK) return status;
    if (!GammaInRange(gamma)) return QXSIM_E_PARAMETER;
    settings->SetBayerCurve(sim::GammaCurve(gamma));
    return QXSIM_OK;
}

int32_t SetBayerCvtQuality(void* handle, uint32_t quality) {
    sim::ImageProcessingExtension* settings = nullptr;
    const int32_t status = Settings(handle, settings);
    if (status != QXSIM_OK) return status;
    // The value is unsigned, so an upper bound is enough.
    if (quality > sim::kBayerEdgeAware) return QXSIM_E_PARAMETER;
    settings->SetBayerQuality(quality);
    return QXSIM_OK;
}

int32_t SetBayerFilterEnable(void* handle, bool enable) {
    sim::ImageProcessingExtension* settings = nullptr;
    const int32_t status = Settings(handle, settings);
    if (status != QXSIM_OK) return status;
    settings->SetBayerFilter(enable);
    return QXSIM_OK;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_SetBayerGammaParam(void* handle, const QX_GAMMA_INFO* gamma) {
    // Tested before the call is logged, since a null record must not be read for its curve.
    const bool curve = gamma != nullptr && gamma->GammaCurveBuf != nullptr;
    // The curve's bytes are logged whatever GammaType says, and at the caller's full length rather
    // than 256.
    sim::SdkCall call(kSetBayerGammaParam, {sim::Arg(handle), sim::Arg(gamma)},
                      {sim::Blob::Bytes(gamma, sizeof *gamma),
                       sim::Blob::Bytes(curve ? gamma->GammaCurveBuf : nullptr, curve ? gamma->GammaCurveBufLen : 0)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SetBayerGammaParam(handle, gamma));
}

QX_API int32_t QX_CC_SetGammaValue(void* handle, uint32_t pixelType, float gamma) {
    sim::SdkCall call(kSetGammaValue, {sim::Arg(handle), sim::Arg(pixelType), FloatBits(gamma)});
    // A scripted status returns before the handle or the arguments are checked, and nothing is
    // stored.
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SetGammaValue(handle, pixelType, gamma));
}

QX_API int32_t QX_CC_SetBayerGammaValue(void* handle, float gamma) {
    sim::SdkCall call(kSetBayerGammaValue, {sim::Arg(handle), FloatBits(gamma)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SetBayerGammaValue(handle, gamma));
}

QX_API int32_t QX_CC_SetBayerCvtQuality(void* handle, uint32_t quality) {
    sim::SdkCall call(kSetBayerCvtQuality, {sim::Arg(handle), sim::Arg(quality)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SetBayerCvtQuality(handle, quality));
}

QX_API int32_t QX_CC_SetBayerFilterEnable(void* handle, bool enable) {
    // The byte as the caller passed it: the library's 1 for true and 0 for false are what it sees.
    uint8_t byte;
    std::memcpy(&byte, &enable, 1);
    sim::SdkCall call(kSetBayerFilterEnable, {sim::Arg(handle), static_cast<int64_t>(byte)});
    if (call.Scripted()) return call.ScriptedStatus();
    // Any nonzero byte enables the filter: a 2 is logged as 2 and stored as true.
    return call.Finish(SetBayerFilterEnable(handle, byte != 0));
}

QX_EXTERN_C_END
