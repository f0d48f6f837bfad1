// The test patterns the virtual cameras stream (TestPattern node, DeviceSettings::testPattern).
//
// The device's own pattern (Off) is a diagonal ramp that moves one pixel per frame: every pixel of
// frame n (frame numbers start at 1) at column x, row y has the ramp value
//   t = x + y + n
// and each pixel format encodes it as follows (docs/simulator.md, "Test patterns", has the table):
//   - 8-bit samples (Mono8, Bayer*8): t mod 256.
//   - B-bit samples (B = 10, 12, 14, 16; Mono and Bayer, unpacked in 16-bit little-endian words, or
//     packed): v = (t mod 256) << (B - 8) | (t >> 8) mod 2^(B - 8). The top 8 bits are the Mono8
//     value, so a conversion that drops the low bits yields exactly the Mono8 pattern.
//   - RGB8, BGR8, RGBA8, BGRA8: red = t, green = t + 85, blue = t + 170 (mod 256), alpha 255.
//   - YUV (UYVY, YUYV, UYYVYY, UYV): luma t mod 256 for every pixel, both chroma bytes 128.
// The other patterns are grey (red = green = blue = the value, chroma 128) with the value
//   GreyDiagonalRampMoving: t;  GreyHorizontalRamp: x;  GreyVerticalRamp: y;  Black: 0;
//   White: the format's maximum (255, 2^B - 1).
// The image is one stream of width x height pixels in row order; packed formats pack that stream
// without padding at row ends (GigE Vision "Packed": 2 pixels in 3 bytes; PFNC "p": LSB-first bit
// stream).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

// Whether the patterns know the format.
bool PatternSupports(uint32_t pixelFormat);

// The largest image the patterns render: 2^32 - 1 pixels.
constexpr uint64_t kMaxPatternPixels = 0xFFFFFFFFull;

// Bytes of a frame of the format (packed formats rounded up to whole bytes); 0 for an unknown
// format or an image of more than kMaxPatternPixels.
size_t PatternFrameBytes(uint32_t pixelFormat, uint32_t width, uint32_t height);

// Writes frame `frameNumber` of the pattern, pixel by pixel (the reference the fast path is tested
// against, and what QXSIM_FillExpectedFrame hands tests). `out` holds ImageBytes(format, w, h).
// Returns false for an unknown format.
// `pattern` is a TestPattern value; an unknown one gives the device's own pattern.
bool RenderPatternReference(uint32_t pattern, uint32_t pixelFormat, uint32_t width, uint32_t height,
                            uint32_t frameNumber, uint8_t* out);

// The fast path: precomputed encoded lines, so that a frame costs one memcpy per row. Built once
// per grabbing session; the patterns that do not move are rendered once and copied whole.
class PatternSource {
public:
    // False for an unknown format or an empty image (or no memory).
    bool Prepare(uint32_t pattern, uint32_t pixelFormat, uint32_t width, uint32_t height);
    void Render(uint32_t frameNumber, uint8_t* out) const;
    size_t FrameBytes() const { return frameBytes_; }

private:
    uint32_t pattern_ = 0, format_ = 0, width_ = 0, height_ = 0;
    bool still_ = false;             // the pattern does not move: `stillFrame_` is every frame
    std::vector<uint8_t> stillFrame_;
    size_t frameBytes_ = 0;
    bool rowsAligned_ = false;  // every row starts at a whole pixel group: rows are copied
    uint32_t group_ = 1;        // pixels per encoded group
    size_t groupBytes_ = 0;
    uint32_t period_ = 256;     // the encoding repeats every `period_` ramp values
    size_t rowBytes_ = 0;
    std::vector<std::vector<uint8_t>> lines_;  // lines_[p] encodes t = p, p + 1, ...
};

}  // namespace sim
