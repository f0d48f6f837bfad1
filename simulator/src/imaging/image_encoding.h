// Image files of the virtual SDK: a raw image of any streamed pixel format encoded as BMP, JPEG
// (TurboJPEG), PNG (libpng) or TIFF (libtiff), in memory. Behind QX_CC_SaveImageEx2/Ex3 and the two
// file functions; docs/simulator.md, "Imaging: saving, transforms and tone", has the rules.
//
// What each source becomes: Mono8 8-bit grey; Mono10/12/14/16 (containers, packed, bit streams)
// 16-bit grey holding the samples' values as they are in PNG and TIFF, 8-bit grey (the high bits)
// in BMP and JPEG; Bayer demosaiced to RGB8 with the handle's Bayer quality and filter; RGB8 and
// BGR8 as they are; RGBA8/BGRA8 without alpha; YUV converted to RGB8.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/convert.h"

namespace sim {

// What one encoding is asked for.
struct EncodeRequest {
    const uint8_t* data;
    uint32_t dataLen;
    uint32_t pixelType;
    uint32_t width;
    uint32_t height;
    uint32_t fileFormat;  // QX_SAVE_IAMGE_TYPE
    uint32_t jpegQuality;
    uint32_t method;      // per file format: JPEG chroma subsampling, PNG zlib level, TIFF compression
    ConversionOptions options;
};

// Checks a request without encoding: QXSIM_OK, QXSIM_E_PARAMETER (zero size, source shorter than the
// image, quality or method out of range) or QXSIM_E_NOT_SUPPORTED (unknown file or pixel format, a
// width the format's pixel groups do not allow, an image too large for the file format).
int32_t CheckEncodeRequest(const EncodeRequest& request);

// Encodes a checked request. With `target` given and room for the file, the file is written there
// and `length` set; without room, QXSIM_E_BUFFER_TOO_SMALL with `length` the size needed and
// `target` untouched. `file` (when not null) receives the encoded bytes instead of `target`.
// Other failures: QXSIM_E_RESOURCE (no memory), QXSIM_E_UNKNOWN (an encoder failed).
int32_t EncodeImage(const EncodeRequest& request, uint8_t* target, uint64_t capacity, uint64_t& length,
                    std::vector<uint8_t>* file = nullptr);

}  // namespace sim
