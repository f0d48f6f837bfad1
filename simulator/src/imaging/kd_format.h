// The virtual SDK's KD frame format: a 128-byte header with the image's geometry, its pixel format
// and the frame's embedded information (the fields of QX_CC_FRAME_SPEC_INFO), then the image
// compressed losslessly with zstd. docs/kd-format.md describes the layout byte by byte.
//
// A KD pixel format is the code of the image's own format with bit 31 set (KDMono8 = 0x81080001
// carries Mono8, 0x01080001): a virtual camera streaming one renders its pattern in the carried
// format and sends each frame encoded, as long as the encoding turns out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QuorixSDK.h"

namespace sim {

constexpr uint32_t kKdFormatFlag = 0x80000000u;
constexpr uint32_t kKdHeaderBytes = 128;
constexpr uint16_t kKdVersion = 1;
constexpr uint32_t kKdCodecZstd = 1;

constexpr bool IsKdFormat(uint32_t pixelFormat) { return (pixelFormat & kKdFormatFlag) != 0; }
// The format a KD format carries; any other format stands for itself.
constexpr uint32_t KdCarriedFormat(uint32_t pixelFormat) { return pixelFormat & ~kKdFormatFlag; }

// The most bytes a KD frame of an image of the format can take; 0 for a format without a size.
size_t KdMaxFrameBytes(uint32_t carriedFormat, uint32_t width, uint32_t height);

// The frame-information fields a frame with this information and these pixels carries: time stamp as
// second, cycle (8000 per second) and cycle offset (3072 per cycle) counts, gain, exposure, mean
// brightness and colour, counter, trigger index, offsets and size.
QX_CC_FRAME_SPEC_INFO KdFrameSpec(const QX_FRAME_OUT_INFO& info, uint32_t carriedFormat, const uint8_t* pixels);

// Encodes the image (ImageBytes(carriedFormat, width, height) bytes) into `out`; returns the frame's
// length, or 0 when it does not fit into `capacity` (KdMaxFrameBytes always fits) or fails.
size_t EncodeKdFrame(const uint8_t* pixels, uint32_t carriedFormat, uint32_t width, uint32_t height,
                     const QX_CC_FRAME_SPEC_INFO& frameStamp, uint8_t* out, size_t capacity);

// QX_CC_KD_Decode's work. QXSIM_E_DATA_FORMAT for anything that is not a whole, undamaged KD frame
// within nSrcLen bytes; QXSIM_E_BUFFER_TOO_SMALL (nDstBufLen set to the size needed) for a capacity
// below the decoded size. Never reads past nSrcLen bytes nor writes past nDstBufSize. Only success
// writes the record's outputs; a payload found damaged while decoding may leave the destination
// partly written.
int32_t DecodeKdFrame(QX_DECODE_INFO& decode);

}  // namespace sim
