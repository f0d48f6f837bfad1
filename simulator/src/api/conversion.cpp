// Pixel-format conversion of a caller's image: QX_CC_ConvertPixelType (16-bit width and height) and
// QX_CC_ConvertPixelTypeEx (32-bit), the same function over two record layouts. The handle's
// image-processing settings (Bayer quality and filter, gamma, overlays) apply to the result.
//
// Checks, the first failing one decides: initialised and a valid device handle (it need not be
// open); record, source and destination pointers not null (QXSIM_E_PARAMETER); width and height
// not 0 (QXSIM_E_PARAMETER); a conversion the SDK has and a width that suits the source format's
// pixel groups (QXSIM_E_NOT_SUPPORTED); a source length of at least the image's size
// (QXSIM_E_PARAMETER); a destination capacity of at least the converted size
// (QXSIM_E_BUFFER_TOO_SMALL); source and destination not overlapping (QXSIM_E_PARAMETER). Only a
// successful conversion writes anything: the destination bytes and the record's dstLen. On a
// failure the record and the destination are left as they were.
#include <cstdint>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/handles.h"
#include "core/sdk_call.h"
#include "imaging/buffers.h"
#include "imaging/convert.h"
#include "imaging/handle_processing.h"

namespace {

const sim::FunctionId kConvertPixelType{"QX_CC_ConvertPixelType", {1}};
const sim::FunctionId kConvertPixelTypeEx{"QX_CC_ConvertPixelTypeEx", {1}};

// Both records carry the same fields; only the width of `width` and `height` differs.
template <typename Record>
int32_t Convert(void* handle, Record* conversion) {
    sim::HandleRef resolved;
    const int32_t status = sim::ResolveCameraHandle(handle, resolved);
    if (status != QXSIM_OK) return status;
    if (conversion == nullptr || conversion->srcData == nullptr || conversion->dstBuffer == nullptr) {
        return QXSIM_E_PARAMETER;
    }
    const uint32_t width = conversion->width;
    const uint32_t height = conversion->height;
    const uint32_t from = conversion->srcPixelType;
    const uint32_t to = conversion->dstPixelType;
    if (width == 0 || height == 0) return QXSIM_E_PARAMETER;
    if (!sim::CanConvert(from, to) || !sim::WidthFits(from, width)) return QXSIM_E_NOT_SUPPORTED;
    const uint64_t sourceBytes = sim::ImageBytes(from, width, height);
    const uint64_t targetBytes = sim::ImageBytes(to, width, height);
    if (conversion->srcDataLen < sourceBytes) return QXSIM_E_PARAMETER;
    if (conversion->dstBufferSize < targetBytes) return QXSIM_E_BUFFER_TOO_SMALL;
    if (sim::BuffersOverlap(conversion->srcData, sourceBytes, conversion->dstBuffer, targetBytes)) return QXSIM_E_PARAMETER;
    const int32_t converted =
        sim::ConvertForHandle(*resolved, conversion->srcData, from, width, height, conversion->dstBuffer, to);
    if (converted != QXSIM_OK) return converted;
    conversion->dstLen = static_cast<uint32_t>(targetBytes);  // at most dstBufferSize, so it fits
    return QXSIM_OK;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_ConvertPixelType(void* handle, QX_CONVERSION_INFO* conversion) {
    sim::SdkCall call(kConvertPixelType, {sim::Arg(handle), sim::Arg(conversion)},
                      {sim::Blob::Bytes(conversion, sizeof *conversion)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Convert(handle, conversion), {sim::Output(1, conversion, sizeof *conversion)});
}

QX_API int32_t QX_CC_ConvertPixelTypeEx(void* handle, QX_CONVERSION_INFO_EX* conversion) {
    sim::SdkCall call(kConvertPixelTypeEx, {sim::Arg(handle), sim::Arg(conversion)},
                      {sim::Blob::Bytes(conversion, sizeof *conversion)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Convert(handle, conversion), {sim::Output(1, conversion, sizeof *conversion)});
}

QX_EXTERN_C_END
