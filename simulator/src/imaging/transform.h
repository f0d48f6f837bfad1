// Geometric transforms and contrast of one image in any streamed pixel format
// (QX_CC_RotateImage, QX_CC_FlipImage, QX_CC_ImageContrast).
//
// Pixels move whole: formats of whole bytes per pixel are moved as they are; packed and bit-stream
// Mono and Bayer formats are unpacked to their samples, moved and packed again; YUV422 and YUV411,
// whose pixels share chroma, are spread to one Y, U, V per pixel, moved, and regrouped with the
// mean chroma of each group (exact for 180 degrees and both flips, where groups stay together). A
// Bayer mosaic is moved as it is, so its colour order may change: the result's top-left pixel is
// the source's bottom-left (90), bottom-right (180), top-right (270), bottom-left (vertical flip)
// or top-right (horizontal flip) pixel, and that pixel's colour starts the result's pattern.
#pragma once

#include <cstdint>

namespace sim {

enum class Transform : uint8_t { kRotate90, kRotate180, kRotate270, kFlipVertical, kFlipHorizontal };

// Whether the result's width and height are swapped.
inline bool SwapsSides(Transform t) { return t == Transform::kRotate90 || t == Transform::kRotate270; }

// Transforms a whole image of ImageBytes(format, width, height) bytes into `target` (as many bytes;
// the two do not overlap). QXSIM_OK, QXSIM_E_NOT_SUPPORTED (unknown format, a width or result width
// that the format's pixel groups do not allow) or QXSIM_E_RESOURCE.
int32_t TransformImage(const uint8_t* source, uint32_t format, uint32_t width, uint32_t height, Transform transform,
                       uint8_t* target);

// Largest contrast factor (percent; 100 leaves the image as it is).
constexpr uint32_t kMaxContrastFactor = 10000;

// out = mid + (in - mid) * factor / 100, rounded half away from mid and clamped to the sample range,
// with mid half the range (128 for 8 bits). Mono and Bayer: every sample; RGB, BGR, RGBA, BGRA:
// the colour channels, alpha kept; YUV: Y only. `target` may be `source` itself. Statuses as
// TransformImage.
int32_t AdjustContrast(const uint8_t* source, uint32_t format, uint32_t width, uint32_t height, uint32_t factor,
                       uint8_t* target);

}  // namespace sim
