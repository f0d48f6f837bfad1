/*
 * Turns a test pattern, a pixel format and a frame number into the bytes of a frame. Lookup
 * reduces the format code to a layout, Encode writes pixels one by one in that layout, and
 * RenderPatternReference runs it over a whole image. PatternSource::Prepare runs the same encoder
 * ahead of time to build either one still frame or a set of long ramp lines, and Render then
 * copies from them. Prepare must have returned true before Render is called. Both paths have to
 * give the same bytes, so a change to the ramp must reach both.
 */
#include "acquisition/pattern.h"

#include <cstring>

#include "QuorixSDK.h"
#include "imaging/convert.h"
#include "nodes/node_table.h"

namespace sim {

namespace {

// A layout says only where a pixel's bits go. The sample depth is kept apart in Format::bits, so
// 10- and 12-bit formats can share one.
enum class Layout : uint8_t {
    k8,        // one byte per pixel
    k16,       // one 16-bit little-endian word per pixel
    kPacked3,  // GigE Vision packed: 2 pixels in 3 bytes
    kBitsLsb,  // PFNC "p": LSB-first bit stream
    kRgb, kBgr, kRgba, kBgra,
    // Named in byte order, with Y for luma: neighbouring pixels share chroma in the first three,
    // while kUyv has its own pair for each pixel.
    kUyvy, kYuyv, kUyyvyy, kUyv,
};

// A group is the shortest run of pixels that fills whole bytes and shares none with its
// neighbours. Prepare and Render depend on this to address and copy groups with plain byte
// offsets.
struct Format {
    Layout layout;
    uint32_t bits;        // bits per sample (8 .. 16); 8 for colour and YUV
    uint32_t group;       // pixels per encoded group
    uint32_t groupBytes;  // bytes per encoded group
};

// Returns false and leaves `out` unset for an unknown code. Bayer formats share the entry of the
// Mono format of equal depth, because the ramp is written as raw samples whatever the filter
// colour of the pixel.
bool Lookup(uint32_t code, Format& out) {
    switch (code) {
        case QX_GVSP_PIX_MONO8:
        case QX_GVSP_PIX_BAYER_GR8: case QX_GVSP_PIX_BAYER_RG8:
        case QX_GVSP_PIX_BAYER_GB8: case QX_GVSP_PIX_BAYER_BG8:
            out = {Layout::k8, 8, 1, 1}; return true;
        case QX_GVSP_PIX_MONO10:
        case QX_GVSP_PIX_BAYER_GR10: case QX_GVSP_PIX_BAYER_RG10:
        case QX_GVSP_PIX_BAYER_GB10: case QX_GVSP_PIX_BAYER_BG10:
            out = {Layout::k16, 10, 1, 2}; return true;
        case QX_GVSP_PIX_MONO12:
        case QX_GVSP_PIX_BAYER_GR12: case QX_GVSP_PIX_BAYER_RG12:
        case QX_GVSP_PIX_BAYER_GB12: case QX_GVSP_PIX_BAYER_BG12:
            out = {Layout::k16, 12, 1, 2}; return true;
        case QX_GVSP_PIX_MONO14:
            out = {Layout::k16, 14, 1, 2}; return true;
        case QX_GVSP_PIX_MONO16:
        case kPixCoord3DC16:  // depth maps: the ramp as 16-bit coordinates
        case kPixBayerGR16: case kPixBayerRG16: case kPixBayerGB16: case kPixBayerBG16:
            out = {Layout::k16, 16, 1, 2}; return true;
        case QX_GVSP_PIX_MONO10_PACKED:
        case kPixBayerGR10Packed: case kPixBayerRG10Packed: case kPixBayerGB10Packed: case kPixBayerBG10Packed:
            out = {Layout::kPacked3, 10, 2, 3}; return true;
        case QX_GVSP_PIX_MONO12_PACKED:
        case kPixBayerGR12Packed: case kPixBayerRG12Packed: case kPixBayerGB12Packed: case kPixBayerBG12Packed:
            out = {Layout::kPacked3, 12, 2, 3}; return true;
        case kPixMono10p:
        case kPixBayerGR10p: case kPixBayerRG10p: case kPixBayerGB10p: case kPixBayerBG10p:
            // Four 10-bit pixels are 40 bits, the first multiple that ends on a byte boundary,
            // hence 5 bytes; at 12 bits two pixels (24 bits) are enough.
            out = {Layout::kBitsLsb, 10, 4, 5}; return true;
        case kPixMono12p:
        case kPixBayerGR12p: case kPixBayerRG12p: case kPixBayerGB12p: case kPixBayerBG12p:
            out = {Layout::kBitsLsb, 12, 2, 3}; return true;
        case QX_GVSP_PIX_RGB8_PACKED: out = {Layout::kRgb, 8, 1, 3}; return true;
        case QX_GVSP_PIX_BGR8_PACKED: out = {Layout::kBgr, 8, 1, 3}; return true;
        case QX_GVSP_PIX_RGBA8_PACKED: out = {Layout::kRgba, 8, 1, 4}; return true;
        case QX_GVSP_PIX_BGRA8_PACKED: out = {Layout::kBgra, 8, 1, 4}; return true;
        case QX_GVSP_PIX_YUV422_PACKED: out = {Layout::kUyvy, 8, 2, 4}; return true;
        case QX_GVSP_PIX_YUV422_YUYV_PACKED: out = {Layout::kYuyv, 8, 2, 4}; return true;
        case QX_GVSP_PIX_YUV411_PACKED: out = {Layout::kUyyvyy, 8, 4, 6}; return true;
        case QX_GVSP_PIX_YUV444_PACKED: out = {Layout::kUyv, 8, 1, 3}; return true;
        default: return false;
    }
}

// How ramp values become samples: the device's colourful pattern, grey, or full scale.
enum class Tone : uint8_t { kColour, kGrey, kWhite };

// Sample uses only the low B bits of a ramp value, so the encoding repeats after 2^B steps: 1024
// for 10 bits, 256 for 8. Every period is a power of two, so the wrap of a 32-bit ramp value does
// not disturb the sequence, and is a multiple of every group size in Lookup.
uint32_t Period(const Format& f) {
    return (f.layout == Layout::k8 || f.bits == 8) ? 256u : (1u << f.bits);
}

// The sample value of ramp value t in a B-bit format (all ones: the format's maximum).
uint32_t Sample(uint32_t t, uint32_t bits) {
    // The marker cannot clash with a real ramp value: all ones put through the formula below would
    // also give the maximum.
    if (t == 0xFFFFFFFFu) return (1u << bits) - 1u;
    if (bits == 8) return t & 0xFFu;
    const uint32_t lowBits = bits - 8;
    // For 10 bits and t = 300: the low byte 44 moves up to 176, and 300 >> 8 = 1 fills the low
    // bits, giving 177. Dropping two bits gives 44 again, the 8-bit value of the same pixel.
    return ((t & 0xFFu) << lowBits) | ((t >> 8) & ((1u << lowBits) - 1u));
}

// The midpoint of the chroma range means no colour, so YUV frames show luma only.
constexpr uint8_t kChroma = 128;

// Encodes `count` pixels, pixel i having ramp value tOf(i), into `out` (zeroed by the caller,
// `total` bytes long: the stream's length rounded up to whole bytes). Every write stays below
// `total`, so a partial group at the end is cut where the format's byte count ends.
template <class RampOf>
void Encode(const Format& f, Tone tone, size_t count, RampOf tOf, uint8_t* out, size_t total) {
    auto put = [out, total](size_t at, uint8_t value) {
        if (at < total) out[at] = value;
    };
    // Merges samples that share a byte. It can only set bits, so leftovers in a buffer that was
    // not zeroed would show up in the image.
    auto orIn = [out, total](size_t at, uint8_t value) {
        if (at < total) out[at] |= value;
    };
    for (size_t i = 0; i < count; ++i) {
        // White never asks the ramp; its low byte is 255, so the layouts that use y directly reach
        // full scale as well.
        const uint32_t t = tone == Tone::kWhite ? 0xFFFFFFFFu : tOf(i);
        const uint8_t y = static_cast<uint8_t>(t);
        switch (f.layout) {
            case Layout::k8: put(i, y); break;
            case Layout::k16: {
                const uint32_t v = Sample(t, f.bits);
                // Written byte by byte, low byte first, so the result does not depend on the byte
                // order of the host.
                put(2 * i, static_cast<uint8_t>(v));
                put(2 * i + 1, static_cast<uint8_t>(v >> 8));
                break;
            }
            case Layout::kPacked3: {
                const uint32_t v = Sample(t, f.bits);
                const uint32_t lowBits = f.bits - 8;
                const uint8_t high = static_cast<uint8_t>(v >> lowBits);
                const uint8_t low = static_cast<uint8_t>(v & ((1u << lowBits) - 1u));
                // The outer bytes hold the top 8 bits of the two pixels and the middle byte both
                // remainders, the first pixel's in the low nibble. At 12 bits, 0xABC followed by
                // 0x123 becomes AB 3C 12.
                const size_t base = 3 * (i / 2);
                if (i % 2 == 0) {
                    put(base, high);
                    orIn(base + 1, low);
                } else {
                    put(base + 2, high);
                    orIn(base + 1, static_cast<uint8_t>(low << 4));
                }
                break;
            }
            case Layout::kBitsLsb: {
                const uint32_t v = Sample(t, f.bits);
                // Position in bits from the start of the stream. At 10 bits pixel 1 starts at bit
                // 10, which is bit 2 of byte 1, and runs on into byte 2.
                const size_t first = i * f.bits;
                for (uint32_t b = 0; b < f.bits; ++b) {
                    if ((v >> b) & 1u) orIn((first + b) / 8, static_cast<uint8_t>(1u << ((first + b) % 8)));
                }
                break;
            }
            case Layout::kRgb: case Layout::kBgr: case Layout::kRgba: case Layout::kBgra: {
                const bool alpha = f.layout == Layout::kRgba || f.layout == Layout::kBgra;
                const bool bgr = f.layout == Layout::kBgr || f.layout == Layout::kBgra;
                const size_t base = i * (alpha ? 4 : 3);
                const bool colour = tone == Tone::kColour;
                const uint8_t red = y;
                // The casts wrap modulo 256: t = 200 gives green 29 and blue 114. Grey and white
                // tones repeat y in all three channels.
                const uint8_t green = colour ? static_cast<uint8_t>(t + 85) : y;
                const uint8_t blue = colour ? static_cast<uint8_t>(t + 170) : y;
                put(base, bgr ? blue : red);
                put(base + 1, green);
                put(base + 2, bgr ? red : blue);
                if (alpha) put(base + 3, 255);
                break;
            }
            case Layout::kUyvy: {
                const size_t base = 4 * (i / 2);
                // The even pixel writes the first chroma byte and the odd one the second, so each
                // byte of the pair is written once.
                if (i % 2 == 0) {
                    put(base, kChroma);
                    put(base + 1, y);
                } else {
                    put(base + 2, kChroma);
                    put(base + 3, y);
                }
                break;
            }
            case Layout::kYuyv: {
                const size_t base = 4 * (i / 2);
                put(base + (i % 2) * 2, y);
                put(base + (i % 2) * 2 + 1, kChroma);
                break;
            }
            case Layout::kUyyvyy: {
                const size_t base = 6 * (i / 4);
                switch (i % 4) {
                    case 0: put(base, kChroma); put(base + 1, y); break;
                    case 1: put(base + 2, y); break;
                    case 2: put(base + 3, kChroma); put(base + 4, y); break;
                    default: put(base + 5, y); break;
                }
                break;
            }
            case Layout::kUyv:
                put(3 * i, kChroma);
                put(3 * i + 1, y);
                put(3 * i + 2, kChroma);
                break;
        }
    }
}

// The ramp value of pixel (x, y) of frame n in a pattern, and the pattern's tone.
Tone ToneOf(uint32_t pattern) {
    // An unknown pattern takes the colour tone here and the moving diagonal in RampOf, so it
    // renders exactly like Off.
    switch (pattern) {
        case kTestPatternOff: return Tone::kColour;
        case kTestPatternWhite: return Tone::kWhite;
        case kTestPatternBlack: case kTestPatternGreyHorizontalRamp: case kTestPatternGreyVerticalRamp:
        case kTestPatternGreyDiagonalRampMoving: return Tone::kGrey;
        default: return Tone::kColour;
    }
}

// The still ramps are cut to 8 bits, so in deeper formats the extra low bits stay 0: column 300 in
// a 10-bit format has value 44 and sample 176. The diagonal keeps its upper bits for Sample to
// use.
uint32_t RampOf(uint32_t pattern, uint32_t x, uint32_t y, uint32_t n) {
    switch (pattern) {
        case kTestPatternBlack: case kTestPatternWhite: return 0;
        case kTestPatternGreyHorizontalRamp: return x & 0xFFu;
        case kTestPatternGreyVerticalRamp: return y & 0xFFu;
        default: return x + y + n;
    }
}

// Must list exactly the patterns for which RampOf ignores n. Whatever is not listed gets the
// precomputed lines, which hold the plain diagonal x + y + n, so a pattern that moves differently
// would need its own path in Prepare.
bool Moves(uint32_t pattern) {
    return pattern != kTestPatternBlack && pattern != kTestPatternWhite && pattern != kTestPatternGreyHorizontalRamp &&
           pattern != kTestPatternGreyVerticalRamp;
}

}  // namespace

bool PatternSupports(uint32_t pixelFormat) {
    Format f;
    return Lookup(pixelFormat, f);
}

size_t PatternFrameBytes(uint32_t pixelFormat, uint32_t width, uint32_t height) {
    Format f;
    if (!Lookup(pixelFormat, f)) return 0;
    // Multiplied in 64 bits, because 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    if (static_cast<uint64_t>(width) * height > kMaxPatternPixels) return 0;
    return static_cast<size_t>(ImageBytes(pixelFormat, width, height));
}

bool RenderPatternReference(uint32_t pattern, uint32_t pixelFormat, uint32_t width, uint32_t height,
                            uint32_t frameNumber, uint8_t* out) {
    Format f;
    if (!Lookup(pixelFormat, f)) return false;
    const size_t pixels = static_cast<size_t>(width) * height;
    const size_t total = static_cast<size_t>(ImageBytes(pixelFormat, width, height));
    // Encode ORs partial bytes into place and relies on this.
    std::memset(out, 0, total);
    if (width == 0) return true;
    Encode(
        f, ToneOf(pattern), pixels,
        [pattern, width, frameNumber](size_t i) {
            // Recovers column and row from the position in the stream: with width 640, pixel 1283
            // is column 3 of row 2.
            return RampOf(pattern, static_cast<uint32_t>(i % width), static_cast<uint32_t>(i / width), frameNumber);
        },
        out, total);
    return true;
}

// An unknown format or empty image is refused before any member changes, so an earlier preparation
// stays usable.
bool PatternSource::Prepare(uint32_t pattern, uint32_t pixelFormat, uint32_t width, uint32_t height) {
    Format f;
    if (!Lookup(pixelFormat, f) || width == 0 || height == 0) return false;
    pattern_ = pattern;
    format_ = pixelFormat;
    width_ = width;
    height_ = height;
    frameBytes_ = static_cast<size_t>(ImageBytes(pixelFormat, width, height));
    group_ = f.group;
    groupBytes_ = f.groupBytes;
    period_ = Period(f);
    // With a width of 1921 and two pixels per group, row 1 would begin in the middle of a group,
    // where no byte copy can start.
    rowsAligned_ = width % f.group == 0;
    lines_.clear();
    stillFrame_.clear();
    still_ = !Moves(pattern);
    if (still_) {
        stillFrame_.resize(frameBytes_);
        // The frame number is arbitrary, since still patterns do not use it.
        RenderPatternReference(pattern, pixelFormat, width, height, 1, stillFrame_.data());
        return true;
    }
    if (!rowsAligned_) return true;  // frames are rendered pixel by pixel
    rowBytes_ = static_cast<size_t>(width / f.group) * f.groupBytes;
    // Line p holds the ramp values p, p + 1, ... for as many pixels as any row start needs.
    const size_t groups = (static_cast<size_t>(width) + period_ + f.group - 1) / f.group;
    // Width 1920 at 10 bits in groups of 4 gives (1920 + 1024 + 3) / 4 = 736 groups. The last
    // possible start, 1023, skips 255 groups and needs 480 more, 735 in all, so the copy stays
    // inside the line.
    const size_t linePixels = groups * f.group;
    const size_t lineBytes = groups * f.groupBytes;
    lines_.resize(f.group);
    for (uint32_t p = 0; p < f.group; ++p) {
        lines_[p].assign(lineBytes, 0);
        Encode(
            f, ToneOf(pattern), linePixels, [p](size_t i) { return static_cast<uint32_t>(p + i); }, lines_[p].data(),
            lineBytes);
    }
    return true;
}

// `out` must have room for FrameBytes() bytes. Nothing in the object changes, so frames can be
// rendered in any order.
void PatternSource::Render(uint32_t frameNumber, uint8_t* out) const {
    if (still_) {
        std::memcpy(out, stillFrame_.data(), frameBytes_);
        return;
    }
    if (!rowsAligned_) {
        RenderPatternReference(pattern_, format_, width_, height_, frameNumber, out);
        return;
    }
    // Row y starts at ramp value s = (y + n) mod period: phase line s mod group, from group s / group.
    uint32_t start = frameNumber % period_;
    for (uint32_t y = 0; y < height_; ++y) {
        const std::vector<uint8_t>& line = lines_[start % group_];
        std::memcpy(out + y * rowBytes_, line.data() + (start / group_) * groupBytes_, rowBytes_);
        // Each row starts one ramp step after the row above, so a compare is enough to keep the
        // start below the period.
        if (++start == period_) start = 0;
    }
}

}  // namespace sim
