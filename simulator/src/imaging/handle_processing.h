// Per-handle image processing: the settings a handle's later conversions apply, and the one place
// where they are applied.
//
// Every path that hands a caller a converted image of a handle (the engine's converted fetches
// behind QX_CC_GetImageForRGB/BGR, QX_CC_ConvertPixelType/Ex) goes through ConvertForHandle, which
// converts with the handle's conversion options (Bayer quality and filter) and then runs the
// post-conversion pipeline ApplyHandleProcessing over the result; an RGB/BGR fetch of a frame
// already in that format is copied and then run through the same pipeline when the handle has any
// processing (HasHandleProcessing). The pipeline's steps, in order:
//   1. tone: the gamma curve for the image's source format (see ToneSettings);
//   2. the overlays drawn for the handle (imaging/overlays.h), burned into the image.
// A handle that never changed a setting has no extension, and the pipeline costs one look-up.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "core/handles.h"
#include "imaging/convert.h"

namespace sim {

// A tone curve over 8-bit samples; inactive means identity.
struct ToneCurve {
    bool active = false;
    uint8_t table[256] = {};
};

// Gamma range the setters accept (out = 255 * (in / 255) ^ gamma; 1 is identity).
constexpr float kGammaMin = 0.1f;
constexpr float kGammaMax = 4.0f;

// The curve out = 255 * (in / 255) ^ gamma, rounded; gamma 1 gives an inactive curve.
ToneCurve GammaCurve(float gamma);
// The sRGB transfer function (linear to sRGB) and its inverse, over 8-bit samples.
ToneCurve LinearToSrgbCurve();
ToneCurve SrgbToLinearCurve();

// The handle's settings, changed by the tone setters; they last for the handle's life.
class ImageProcessingExtension : public HandleExtension {
public:
    // Snapshot of everything one conversion needs, taken under the mutex.
    struct Settings {
        ConversionOptions options;
        ToneCurve curve;  // for the source format of the conversion
    };
    Settings For(uint32_t sourcePixelType) const;

    void SetFormatGamma(uint32_t pixelType, const ToneCurve& curve);
    void SetBayerCurve(const ToneCurve& curve);
    void SetBayerQuality(uint32_t quality);
    void SetBayerFilter(bool enable);

private:
    mutable std::mutex mutex_;
    ConversionOptions options_;
    ToneCurve bayerCurve_;                        // every Bayer source
    std::map<uint32_t, ToneCurve> formatCurves_;  // one source format; wins over the Bayer curve
};

// One converted image of a handle, as the pipeline sees it: `pixels` hold width x height pixels of
// `pixelType` (RGB8, BGR8 or Mono8), converted from `sourcePixelType`.
struct ConvertedImage {
    uint8_t* pixels;
    uint32_t width;
    uint32_t height;
    uint32_t pixelType;
    uint32_t sourcePixelType;
};

// The handle's conversion options (defaults for a handle without settings).
ConversionOptions HandleConversionOptions(Handle& handle);

// The post-conversion pipeline (tone, then overlays) over one image of the handle.
void ApplyHandleProcessing(Handle& handle, const ConvertedImage& image);

// True when the handle has tone settings or overlays, i.e. when the pipeline may change its images;
// a frame fetched in its own format is then processed after its copy, otherwise only copied.
bool HasHandleProcessing(Handle& handle);

// ConvertImage with the handle's options, then ApplyHandleProcessing; same contract and statuses
// as ConvertImage.
int32_t ConvertForHandle(Handle& handle, const uint8_t* source, uint32_t from, uint32_t width, uint32_t height,
                         uint8_t* target, uint32_t to);

}  // namespace sim
