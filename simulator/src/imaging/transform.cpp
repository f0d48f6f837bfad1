/*
 * Rotates, mirrors and changes the contrast of raw images in the SDK's pixel formats.
 * TransformImage first brings the data into one array element per pixel: YUV with shared chroma is
 * spread to full Y, U, V triples, packed samples are widened to 16 bits, and other formats are
 * used as they are. Move then fills the output row by row along the Walk that WalkOf gives, and
 * the result is packed back. AdjustContrast scales samples around the middle value and leaves
 * chroma and alpha alone. In the direct case the target is written while the source is still being
 * read, so the two must be separate buffers.
 */
#include "imaging/transform.h"

#include <cstring>
#include <new>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "imaging/convert.h"

namespace sim {
namespace {

// Holds bytes only, so its size is N with no padding and its alignment 1; a byte buffer at any
// address can be walked as an array of it.
template <size_t N>
struct Pixel {
    uint8_t bytes[N];
};

// Every output row is a straight walk through the source: pixel x' of row y' is the source pixel
// at first(y') + x' * step (in pixels).
struct Walk {
    int64_t first;
    int64_t step;
};

// width and height are the source's, row is the output's. For a 3 x 2 image, kRotate90 and row 0
// give first = 3 and step = -3: source pixels 3 and 0, the left column read from the bottom up.
Walk WalkOf(Transform t, uint32_t width, uint32_t height, uint32_t row) {
    const int64_t w = width, h = height, y = row;
    switch (t) {
        case Transform::kRotate90: return {(h - 1) * w + y, -w};  // out(x, y) = in(y, h - 1 - x)
        case Transform::kRotate180: return {(h - 1 - y) * w + (w - 1), -1};
        case Transform::kRotate270: return {w - 1 - y, w};        // out(x, y) = in(w - 1 - y, x)
        case Transform::kFlipVertical: return {(h - 1 - y) * w, 1};
        case Transform::kFlipHorizontal: return {y * w + (w - 1), -1};
    }
    return {0, 1};
}

template <typename T>
void Move(const T* source, uint32_t width, uint32_t height, Transform t, T* target) {
    // A quarter turn makes a 3 x 2 image 2 x 3, so rows of the target are as long as the source is
    // high.
    const uint32_t outWidth = SwapsSides(t) ? height : width;
    const uint32_t outHeight = SwapsSides(t) ? width : height;
    for (uint32_t y = 0; y < outHeight; ++y) {
        const Walk walk = WalkOf(t, width, height, y);
        const T* s = source + walk.first;
        T* d = target + static_cast<size_t>(y) * outWidth;
        for (uint32_t x = 0; x < outWidth; ++x, s += walk.step) d[x] = *s;
    }
}

void MoveBytes(const uint8_t* source, size_t pixelBytes, uint32_t width, uint32_t height, Transform t, uint8_t* target) {
    switch (pixelBytes) {
        case 1: Move(source, width, height, t, target); break;
        case 2: Move(reinterpret_cast<const Pixel<2>*>(source), width, height, t, reinterpret_cast<Pixel<2>*>(target)); break;
        case 3: Move(reinterpret_cast<const Pixel<3>*>(source), width, height, t, reinterpret_cast<Pixel<3>*>(target)); break;
        // Whatever is not 1, 2 or 3 bytes is moved as 4, so a wider pixel format would need a case
        // of its own.
        default: Move(reinterpret_cast<const Pixel<4>*>(source), width, height, t, reinterpret_cast<Pixel<4>*>(target)); break;
    }
}

// ---- YUV with shared chroma --------------------------------------------------------------------

struct YuvLayout {
    uint32_t group;      // pixels per group
    uint32_t groupBytes;
    int u, v;            // byte offsets of the chroma in a group
    int y[4];            // byte offsets of the pixels' Y
};

// Fills layout only when it returns true; AdjustContrast and TransformImage both use the answer to
// pick their path.
bool SharedChroma(uint32_t format, YuvLayout& layout) {
    switch (format) {
        case QX_GVSP_PIX_YUV422_PACKED: layout = {2, 4, 0, 2, {1, 3, 0, 0}}; return true;       // U Y V Y
        case QX_GVSP_PIX_YUV422_YUYV_PACKED: layout = {2, 4, 1, 3, {0, 2, 0, 0}}; return true;  // Y U Y V
        case QX_GVSP_PIX_YUV411_PACKED: layout = {4, 6, 0, 3, {1, 2, 4, 5}}; return true;       // U Y Y V Y Y
        default: return false;
    }
}

// Each pixel of a group gets its own copy of the shared U and V, so that it can be moved alone.
// Only whole groups are handled.
void SpreadYuv(const uint8_t* source, const YuvLayout& l, size_t pixels, Pixel<3>* spread) {
    for (size_t g = 0; g < pixels / l.group; ++g) {
        const uint8_t* s = source + g * l.groupBytes;
        for (uint32_t i = 0; i < l.group; ++i) spread[g * l.group + i] = Pixel<3>{{s[l.y[i]], s[l.u], s[l.v]}};
    }
}

// Pixels that are neighbours after the move may come from different source groups, so the chroma
// of a group is averaged, rounded to nearest: U values 100 and 103 give (203 + 1) / 2 = 102.
void GroupYuv(const Pixel<3>* spread, const YuvLayout& l, size_t pixels, uint8_t* target) {
    for (size_t g = 0; g < pixels / l.group; ++g) {
        uint8_t* d = target + g * l.groupBytes;
        unsigned u = 0, v = 0;
        for (uint32_t i = 0; i < l.group; ++i) {
            const Pixel<3>& p = spread[g * l.group + i];
            d[l.y[i]] = p.bytes[0];
            u += p.bytes[1];
            v += p.bytes[2];
        }
        d[l.u] = static_cast<uint8_t>((u + l.group / 2) / l.group);
        d[l.v] = static_cast<uint8_t>((v + l.group / 2) / l.group);
    }
}

// The factor is in percent: 200 around 128 at 150 gives 72 * 150 / 100 = 108, so 236, and 56 gives
// 20. Negative differences are negated before the division, which truncates towards zero, so that
// both sides round alike. The 64-bit product leaves room for large factors, and the result is cut
// to [0, top].
inline int ScaleAroundMid(int value, int mid, uint32_t factor, int top) {
    const int64_t scaled = static_cast<int64_t>(value - mid) * factor;
    const int64_t rounded = scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100);
    const int64_t out = mid + rounded;
    return static_cast<int>(out < 0 ? 0 : out > top ? top : out);
}

}  // namespace

int32_t TransformImage(const uint8_t* source, uint32_t format, uint32_t width, uint32_t height, Transform transform,
                       uint8_t* target) {
    PixelFormatInfo info{};
    if (!DescribePixelFormat(format, &info)) return QXSIM_E_NOT_SUPPORTED;
    const uint32_t outWidth = SwapsSides(transform) ? height : width;
    // After a quarter turn the height becomes the row length, so it has to meet the format's width
    // rule as well.
    if (!WidthFits(format, width) || !WidthFits(format, outWidth)) return QXSIM_E_NOT_SUPPORTED;
    const size_t pixels = static_cast<size_t>(width) * height;
    try {
        YuvLayout yuv{};
        // Asked before bytesPerPixel, because moving the pixels of these formats singly would tear
        // them from the U or V they share.
        if (SharedChroma(format, yuv)) {
            // Both scratch arrays exist before the target is written, so running out of memory
            // here leaves the target as it was.
            std::vector<Pixel<3>> spread(pixels), moved(pixels);
            SpreadYuv(source, yuv, pixels, spread.data());
            Move(spread.data(), width, height, transform, moved.data());
            GroupYuv(moved.data(), yuv, pixels, target);
        } else if (info.bytesPerPixel == 0) {  // packed or bit-stream Mono and Bayer
            std::vector<uint16_t> samples(pixels), moved(pixels);
            UnpackSamples(source, format, pixels, samples.data());
            Move(samples.data(), width, height, transform, moved.data());
            PackSamples(moved.data(), format, pixels, target);
        } else {
            MoveBytes(source, info.bytesPerPixel, width, height, transform, target);
        }
    } catch (const std::bad_alloc&) {
        return QXSIM_E_RESOURCE;
    }
    return QXSIM_OK;
}

int32_t AdjustContrast(const uint8_t* source, uint32_t format, uint32_t width, uint32_t height, uint32_t factor,
                       uint8_t* target) {
    PixelFormatInfo info{};
    if (!DescribePixelFormat(format, &info) || !WidthFits(format, width)) return QXSIM_E_NOT_SUPPORTED;
    const size_t pixels = static_cast<size_t>(width) * height;
    // For 12-bit samples top is 4095 and mid 2048.
    const int top = (1 << info.bits) - 1;
    const int mid = 1 << (info.bits - 1);
    if (info.family == PixelFamily::kMono || info.family == PixelFamily::kBayer) {
        try {
            std::vector<uint16_t> samples(pixels);
            UnpackSamples(source, format, pixels, samples.data());
            // A sample above top is cut first, so stray high bits cannot distort the scaling.
            for (uint16_t& s : samples) s = static_cast<uint16_t>(ScaleAroundMid(s > top ? top : s, mid, factor, top));
            PackSamples(samples.data(), format, pixels, target);
        } catch (const std::bad_alloc&) {
            return QXSIM_E_RESOURCE;
        }
        return QXSIM_OK;
    }
    // 8-bit colour and YUV: which bytes of a group of pixels are scaled.
    uint32_t groupBytes = 3;
    uint32_t groupPixels = 1;
    uint8_t scaled[6] = {1, 1, 1, 0, 0, 0};
    YuvLayout yuv{};
    if (format == QX_GVSP_PIX_RGBA8_PACKED || format == QX_GVSP_PIX_BGRA8_PACKED) {
        groupBytes = 4;  // alpha (the fourth byte) kept
    } else if (format == QX_GVSP_PIX_YUV444_PACKED) {
        scaled[0] = scaled[2] = 0;  // U Y V: Y only
    } else if (SharedChroma(format, yuv)) {
        groupBytes = yuv.groupBytes;
        groupPixels = yuv.group;
        std::memset(scaled, 0, sizeof scaled);
        for (uint32_t i = 0; i < yuv.group; ++i) scaled[yuv.y[i]] = 1;
    }
    // Divided before multiplying, so it counts whole groups: 1280 pixels of YUV 4:2:2 make 640
    // groups of 4 bytes, 2560 bytes.
    const size_t bytes = pixels / groupPixels * groupBytes;
    for (size_t i = 0; i < bytes; ++i) {
        const uint8_t value = source[i];
        target[i] = scaled[i % groupBytes] ? static_cast<uint8_t>(ScaleAroundMid(value, 128, factor, 255)) : value;
    }
    return QXSIM_OK;
}

}  // namespace sim
