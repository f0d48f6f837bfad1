// Pixel conversions of the virtual SDK: every format the virtual cameras stream to RGB8, BGR8 and
// Mono8 (Bayer by bilinear demosaicing). Shared by QX_CC_ConvertPixelType/Ex and by the frame
// fetches that convert (QX_CC_GetImageForRGB/BGR).
#pragma once

#include <cstdint>

namespace sim {

// Bytes an image of the format takes (packed formats rounded up to whole bytes); 0 for a format the
// simulator does not know.
uint64_t ImageBytes(uint32_t pixelFormat, uint32_t width, uint32_t height);

// Whether `ConvertImage` can turn `from` into `to` (to: QX_GVSP_PIX_RGB8_PACKED, BGR8_PACKED, MONO8).
bool CanConvert(uint32_t from, uint32_t to);

// Converts a whole image. `source` holds ImageBytes(from, width, height) bytes; `target` takes
// ImageBytes(to, width, height) bytes, which the caller has checked against its capacity.
// Returns QXSIM_OK or QXSIM_E_NOT_SUPPORTED (no conversion between the formats).
int32_t ConvertImage(const uint8_t* source, uint32_t from, uint32_t width, uint32_t height,
                     uint8_t* target, uint32_t to);

}  // namespace sim
