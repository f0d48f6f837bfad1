/*
 * Holds the image settings of a handle and applies them to its converted images. ConvertForHandle
 * converts with the handle's options, maps the samples through a tone curve and then burns in the
 * overlays. Curves are tables of 256 entries computed when they are made, so applying one costs a
 * look-up per sample. Setters and readers share one mutex, and readers get copies, so no lock is
 * held while pixels are processed.
 */
#include "imaging/handle_processing.h"

#include <cmath>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "imaging/overlays.h"

namespace sim {
namespace {

ToneCurve CurveOf(double (*function)(double)) {
    ToneCurve curve;
    curve.active = true;
    for (int i = 0; i < 256; ++i) {
        // The function works on 0 to 1; the result is rounded and limited before it is narrowed to
        // 8 bits.
        const double value = std::lround(255.0 * function(i / 255.0));
        curve.table[i] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    }
    return curve;
}

void ApplyTone(const ToneCurve& curve, const ConvertedImage& image) {
    if (!curve.active) return;
    // Tone treats the three channels of RGB8 and BGR8 alike, so their order does not matter here.
    const size_t channels = image.pixelType == QX_GVSP_PIX_MONO8 ? 1 : 3;
    const size_t samples = static_cast<size_t>(image.width) * image.height * channels;
    uint8_t* p = image.pixels;
    for (size_t i = 0; i < samples; ++i) p[i] = curve.table[p[i]];
}

}  // namespace

ToneCurve GammaCurve(float gamma) {
    ToneCurve curve;
    if (gamma == 1.0f) return curve;
    curve.active = true;
    for (int i = 0; i < 256; ++i) {
        // Example: gamma 0.5 maps 64 to 128. Gammas above 1 darken the middle tones, while 0 and
        // 255 stay fixed for any positive gamma.
        curve.table[i] = static_cast<uint8_t>(std::lround(255.0 * std::pow(i / 255.0, static_cast<double>(gamma))));
    }
    return curve;
}

ToneCurve LinearToSrgbCurve() {
    // Example: linear 128 becomes 188, and the inverse curve brings 188 back to 128.
    return CurveOf([](double v) { return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055; });
}

ToneCurve SrgbToLinearCurve() {
    return CurveOf([](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); });
}

ImageProcessingExtension::Settings ImageProcessingExtension::For(uint32_t sourcePixelType) const {
    Settings settings;
    PixelFormatInfo format{};
    // A format the converter does not know counts as not Bayer and gets a curve only if one was
    // set for exactly that code.
    const bool bayer = DescribePixelFormat(sourcePixelType, &format) && format.family == PixelFamily::kBayer;
    std::lock_guard<std::mutex> lock(mutex_);
    settings.options = options_;
    const auto own = formatCurves_.find(sourcePixelType);
    if (own != formatCurves_.end()) {
        settings.curve = own->second;
    } else if (bayer) {
        settings.curve = bayerCurve_;
    }
    return settings;
}

void ImageProcessingExtension::SetFormatGamma(uint32_t pixelType, const ToneCurve& curve) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (curve.active) {
        // Only active curves are stored, so a hit in For replaces the Bayer curve with a real one.
        formatCurves_[pixelType] = curve;
    } else {
        formatCurves_.erase(pixelType);  // gamma 1: the format follows the general rule again
    }
}

void ImageProcessingExtension::SetBayerCurve(const ToneCurve& curve) {
    std::lock_guard<std::mutex> lock(mutex_);
    bayerCurve_ = curve;
}

void ImageProcessingExtension::SetBayerQuality(uint32_t quality) {
    std::lock_guard<std::mutex> lock(mutex_);
    options_.bayerQuality = quality;
}

void ImageProcessingExtension::SetBayerFilter(bool enable) {
    std::lock_guard<std::mutex> lock(mutex_);
    options_.bayerFilter = enable;
}

ConversionOptions HandleConversionOptions(Handle& handle) {
    const ImageProcessingExtension* settings = handle.FindExtension<ImageProcessingExtension>();
    // The source type selects only the curve, which is dropped here, so any value serves.
    return settings != nullptr ? settings->For(0).options : ConversionOptions();
}

void ApplyHandleProcessing(Handle& handle, const ConvertedImage& image) {
    // Step 1: tone.
    if (const ImageProcessingExtension* settings = handle.FindExtension<ImageProcessingExtension>()) {
        ApplyTone(settings->For(image.sourcePixelType).curve, image);
    }
    // Step 2: the overlays drawn for the handle, after the tone, so that their colours come out
    // as drawn.
    BurnOverlays(handle, image.pixels, image.width, image.height, image.pixelType);
}

bool HasHandleProcessing(Handle& handle) {
    // The presence of an extension is enough, even when its settings are back at their defaults.
    return handle.FindExtension<ImageProcessingExtension>() != nullptr || handle.FindExtension<OverlayExtension>() != nullptr;
}

int32_t ConvertForHandle(Handle& handle, const uint8_t* source, uint32_t from, uint32_t width, uint32_t height,
                         uint8_t* target, uint32_t to) {
    const int32_t status = ConvertImage(source, from, width, height, target, to, HandleConversionOptions(handle));
    if (status != QXSIM_OK) return status;
    // Passes on the original format, because the curve is chosen by what the camera sent and not
    // by the converted layout.
    ApplyHandleProcessing(handle, ConvertedImage{target, width, height, to, from});
    return QXSIM_OK;
}

}  // namespace sim
