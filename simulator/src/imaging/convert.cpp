// Pixel conversions of the virtual SDK.
//
// Every conversion runs row by row. A source row is first brought to 8-bit samples (one channel for
// Mono and Bayer, colour triples otherwise), then written in the target's layout:
//   - samples deeper than 8 bits keep their 8 most significant bits (Mono12 0xABC -> 0xAB); a 16-bit
//     container whose value exceeds the format's range gives 255;
//   - Bayer: bilinear demosaicing. Each missing colour of a pixel is the mean of the pixels of that
//     colour in its 3x3 neighbourhood, rounded half up; the pixel's own colour is kept. At the image
//     border the neighbourhood is cut to the pixels inside the image (a corner red pixel of RGGB gets
//     green from its two green neighbours and blue from its one diagonal). That is the textbook
//     bilinear filter in the interior, with no invented pixels at the edges;
//   - YUV: full-range BT.601 (the JPEG form) in 16.16 fixed point, rounded half up and clamped:
//     R = Y + 1.402 V', G = Y - 0.344136 U' - 0.714136 V', B = Y + 1.772 U' (U' = U - 128,
//     V' = V - 128). YUV to Mono8 takes Y as it is;
//   - colour to Mono8: BT.601 luma, (19595 R + 38470 G + 7471 B + 32768) >> 16;
//   - Mono to RGB/BGR: the sample in all three channels; RGBA/BGRA drop alpha.
//
// The frame path goes through Mono8 -> RGB8 and BayerXX8 -> RGB8 with 12-megapixel frames, so those
// read the source rows in place, run branch-free loops over the row interior and allocate nothing.
// Deeper formats unpack each row once into a per-thread scratch buffer that only ever grows.
#include "imaging/convert.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "imaging/demosaic.h"

namespace sim {
namespace {

enum class Family : uint8_t { kMono, kBayer, kColour, kYuv };

// How the samples of a source lie in memory.
enum class Layout : uint8_t {
    k8,       // one byte per sample
    k16,      // 16-bit little-endian container, `bits` significant bits
    kPacked,  // GigE Vision packed: 2 pixels in 3 bytes, bytes 0 and 2 hold the high 8 bits
    kStream,  // LSB-first bit stream of `bits`-bit samples, not aligned to rows
    kRgb, kBgr, kRgba, kBgra,
    kUyvy, kYuyv, kUyyvyy, kUyv,
};

enum Colour : uint8_t { kR = 0, kG = 1, kB = 2 };

struct Format {
    uint32_t code;
    Family family;
    Layout layout;
    uint8_t bits;    // significant bits of a sample
    uint8_t cfa[4];  // Bayer: colours of the 2x2 tile at the top left, row by row
};

constexpr uint8_t kGR[4] = {kG, kR, kB, kG};
constexpr uint8_t kRG[4] = {kR, kG, kG, kB};
constexpr uint8_t kGB[4] = {kG, kB, kR, kG};
constexpr uint8_t kBG[4] = {kB, kG, kG, kR};

#define QX_BAYER(code, layout, bits, order) \
    { code, Family::kBayer, Layout::layout, bits, { order[0], order[1], order[2], order[3] } }

const Format kFormats[] = {
    {QX_GVSP_PIX_MONO8, Family::kMono, Layout::k8, 8, {}},
    {QX_GVSP_PIX_MONO10, Family::kMono, Layout::k16, 10, {}},
    {QX_GVSP_PIX_MONO12, Family::kMono, Layout::k16, 12, {}},
    {QX_GVSP_PIX_MONO14, Family::kMono, Layout::k16, 14, {}},
    {QX_GVSP_PIX_MONO16, Family::kMono, Layout::k16, 16, {}},
    {kPixCoord3DC16, Family::kMono, Layout::k16, 16, {}},  // depth, shown as grey
    {QX_GVSP_PIX_MONO10_PACKED, Family::kMono, Layout::kPacked, 10, {}},
    {QX_GVSP_PIX_MONO12_PACKED, Family::kMono, Layout::kPacked, 12, {}},
    {kPixMono10p, Family::kMono, Layout::kStream, 10, {}},
    {kPixMono12p, Family::kMono, Layout::kStream, 12, {}},
    QX_BAYER(QX_GVSP_PIX_BAYER_GR8, k8, 8, kGR),
    QX_BAYER(QX_GVSP_PIX_BAYER_RG8, k8, 8, kRG),
    QX_BAYER(QX_GVSP_PIX_BAYER_GB8, k8, 8, kGB),
    QX_BAYER(QX_GVSP_PIX_BAYER_BG8, k8, 8, kBG),
    QX_BAYER(QX_GVSP_PIX_BAYER_GR10, k16, 10, kGR),
    QX_BAYER(QX_GVSP_PIX_BAYER_RG10, k16, 10, kRG),
    QX_BAYER(QX_GVSP_PIX_BAYER_GB10, k16, 10, kGB),
    QX_BAYER(QX_GVSP_PIX_BAYER_BG10, k16, 10, kBG),
    QX_BAYER(QX_GVSP_PIX_BAYER_GR12, k16, 12, kGR),
    QX_BAYER(QX_GVSP_PIX_BAYER_RG12, k16, 12, kRG),
    QX_BAYER(QX_GVSP_PIX_BAYER_GB12, k16, 12, kGB),
    QX_BAYER(QX_GVSP_PIX_BAYER_BG12, k16, 12, kBG),
    QX_BAYER(kPixBayerGR16, k16, 16, kGR),
    QX_BAYER(kPixBayerRG16, k16, 16, kRG),
    QX_BAYER(kPixBayerGB16, k16, 16, kGB),
    QX_BAYER(kPixBayerBG16, k16, 16, kBG),
    QX_BAYER(kPixBayerGR10Packed, kPacked, 10, kGR),
    QX_BAYER(kPixBayerRG10Packed, kPacked, 10, kRG),
    QX_BAYER(kPixBayerGB10Packed, kPacked, 10, kGB),
    QX_BAYER(kPixBayerBG10Packed, kPacked, 10, kBG),
    QX_BAYER(kPixBayerGR12Packed, kPacked, 12, kGR),
    QX_BAYER(kPixBayerRG12Packed, kPacked, 12, kRG),
    QX_BAYER(kPixBayerGB12Packed, kPacked, 12, kGB),
    QX_BAYER(kPixBayerBG12Packed, kPacked, 12, kBG),
    QX_BAYER(kPixBayerGR10p, kStream, 10, kGR),
    QX_BAYER(kPixBayerRG10p, kStream, 10, kRG),
    QX_BAYER(kPixBayerGB10p, kStream, 10, kGB),
    QX_BAYER(kPixBayerBG10p, kStream, 10, kBG),
    QX_BAYER(kPixBayerGR12p, kStream, 12, kGR),
    QX_BAYER(kPixBayerRG12p, kStream, 12, kRG),
    QX_BAYER(kPixBayerGB12p, kStream, 12, kGB),
    QX_BAYER(kPixBayerBG12p, kStream, 12, kBG),
    {QX_GVSP_PIX_RGB8_PACKED, Family::kColour, Layout::kRgb, 8, {}},
    {QX_GVSP_PIX_BGR8_PACKED, Family::kColour, Layout::kBgr, 8, {}},
    {QX_GVSP_PIX_RGBA8_PACKED, Family::kColour, Layout::kRgba, 8, {}},
    {QX_GVSP_PIX_BGRA8_PACKED, Family::kColour, Layout::kBgra, 8, {}},
    {QX_GVSP_PIX_YUV422_PACKED, Family::kYuv, Layout::kUyvy, 8, {}},
    {QX_GVSP_PIX_YUV422_YUYV_PACKED, Family::kYuv, Layout::kYuyv, 8, {}},
    {QX_GVSP_PIX_YUV411_PACKED, Family::kYuv, Layout::kUyyvyy, 8, {}},
    {QX_GVSP_PIX_YUV444_PACKED, Family::kYuv, Layout::kUyv, 8, {}},
};

#undef QX_BAYER

const Format* FindFormat(uint32_t code) {
    for (const Format& format : kFormats) {
        if (format.code == code) return &format;
    }
    return nullptr;
}

bool IsTarget(uint32_t code) {
    return code == QX_GVSP_PIX_RGB8_PACKED || code == QX_GVSP_PIX_BGR8_PACKED || code == QX_GVSP_PIX_MONO8;
}

// Byte offsets of red and blue in a target pixel (green is always at 1).
struct Order {
    int r;
    int b;
};
constexpr Order kRgbOrder{0, 2};
constexpr Order kBgrOrder{2, 0};

inline uint8_t Clamp8(int value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }

inline uint8_t Luma(int r, int g, int b) {
    return static_cast<uint8_t>((19595 * r + 38470 * g + 7471 * b + 32768) >> 16);
}

// Per-thread scratch: grows to the largest row set a thread has needed, never shrinks.
uint8_t* Scratch(size_t bytes) {
    thread_local std::vector<uint8_t> scratch;
    if (scratch.size() < bytes) scratch.resize(bytes);
    return scratch.data();
}

// ---- One-channel samples ------------------------------------------------------------------------

// The 8-bit samples of pixels [first, first + count) of a Mono or Bayer image: a pointer into the
// source for 8-bit formats, else `out` filled with them.
const uint8_t* Samples8(const Format& f, const uint8_t* src, uint64_t first, uint32_t count, uint8_t* out) {
    switch (f.layout) {
        case Layout::k8:
            return src + first;
        case Layout::k16: {
            const uint8_t* p = src + 2 * first;
            const unsigned shift = f.bits - 8u;
            for (uint32_t i = 0; i < count; ++i) {
                const unsigned value = (p[2 * i] | (p[2 * i + 1] << 8)) >> shift;
                out[i] = static_cast<uint8_t>(value > 255u ? 255u : value);
            }
            return out;
        }
        case Layout::kPacked:
            for (uint32_t i = 0; i < count; ++i) {
                const uint64_t pixel = first + i;
                out[i] = src[3 * (pixel >> 1) + ((pixel & 1) << 1)];
            }
            return out;
        case Layout::kStream: {
            // A 10- or 12-bit sample starts at an even bit, so it always lies within two bytes,
            // and both bytes belong to the sample.
            const unsigned top = f.bits - 8u;
            uint64_t bit = first * f.bits;
            for (uint32_t i = 0; i < count; ++i, bit += f.bits) {
                const uint8_t* p = src + (bit >> 3);
                out[i] = static_cast<uint8_t>((p[0] | (p[1] << 8)) >> ((bit & 7) + top));
            }
            return out;
        }
        default:
            return nullptr;
    }
}

void MonoToColour(const uint8_t* __restrict s, uint32_t width, uint8_t* __restrict d) {
    for (uint32_t x = 0; x < width; ++x, d += 3) {
        const uint8_t v = s[x];
        d[0] = v;
        d[1] = v;
        d[2] = v;
    }
}

int32_t ConvertMono(const Format& f, const uint8_t* src, uint32_t w, uint32_t h, uint8_t* dst, uint32_t to) {
    if (to == QX_GVSP_PIX_MONO8) {
        if (f.layout == Layout::k8) {
            std::memcpy(dst, src, static_cast<size_t>(w) * h);
        } else {
            for (uint32_t y = 0; y < h; ++y) {
                Samples8(f, src, static_cast<uint64_t>(y) * w, w, dst + static_cast<size_t>(y) * w);
            }
        }
        return QXSIM_OK;
    }
    uint8_t* row = f.layout == Layout::k8 ? nullptr : Scratch(w);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* s = Samples8(f, src, static_cast<uint64_t>(y) * w, w, row);
        MonoToColour(s, w, dst + static_cast<size_t>(y) * w * 3);
    }
    return QXSIM_OK;
}

// ---- Bayer --------------------------------------------------------------------------------------

// One pixel with the neighbourhood cut to the image: rows[0] and rows[2] are the rows above and
// below (null outside the image).
void DemosaicPixel(const Format& f, const uint8_t* const rows[3], uint32_t y, uint32_t x, uint32_t width,
                   Order order, uint8_t* out) {
    unsigned sum[3] = {0, 0, 0};
    unsigned count[3] = {0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy) {
        const uint8_t* row = rows[dy + 1];
        if (row == nullptr) continue;
        const unsigned rowPhase = ((y + dy) & 1u) * 2u;
        for (int dx = -1; dx <= 1; ++dx) {
            const int64_t column = static_cast<int64_t>(x) + dx;
            if (column < 0 || column >= width) continue;
            const uint8_t colour = f.cfa[rowPhase + (column & 1)];
            sum[colour] += row[column];
            ++count[colour];
        }
    }
    const uint8_t own = f.cfa[(y & 1u) * 2u + (x & 1u)];
    uint8_t value[3];
    for (int c = 0; c < 3; ++c) {
        if (c == own) {
            value[c] = rows[1][x];
        } else {
            value[c] = count[c] == 0 ? 0 : static_cast<uint8_t>((sum[c] + count[c] / 2) / count[c]);
        }
    }
    out[order.r] = value[kR];
    out[1] = value[kG];
    out[order.b] = value[kB];
}

// Columns 1 .. width-2 of an interior row. kSite is the target offset of the row's non-green colour
// (red or blue), the other non-green colour goes to 2 - kSite; kGreenFirst says whether column 1
// is green.
template <int kSite, bool kGreenFirst>
void DemosaicInterior(const uint8_t* __restrict up, const uint8_t* __restrict cur, const uint8_t* __restrict dn,
                      uint32_t width, uint8_t* __restrict out) {
    constexpr int kOther = 2 - kSite;
    auto green = [&](uint32_t x) {
        uint8_t* o = out + 3 * static_cast<size_t>(x);
        o[kSite] = static_cast<uint8_t>((cur[x - 1] + cur[x + 1] + 1) >> 1);
        o[1] = cur[x];
        o[kOther] = static_cast<uint8_t>((up[x] + dn[x] + 1) >> 1);
    };
    auto site = [&](uint32_t x) {
        uint8_t* o = out + 3 * static_cast<size_t>(x);
        o[kSite] = cur[x];
        o[1] = static_cast<uint8_t>((cur[x - 1] + cur[x + 1] + up[x] + dn[x] + 2) >> 2);
        o[kOther] = static_cast<uint8_t>((up[x - 1] + up[x + 1] + dn[x - 1] + dn[x + 1] + 2) >> 2);
    };
    const uint32_t last = width - 2;
    uint32_t x = 1;
    for (; x + 1 <= last; x += 2) {
        if (kGreenFirst) {
            green(x);
            site(x + 1);
        } else {
            site(x);
            green(x + 1);
        }
    }
    if (x <= last) {
        if (kGreenFirst) {
            green(x);
        } else {
            site(x);
        }
    }
}

void DemosaicRow(const Format& f, const uint8_t* const rows[3], uint32_t y, uint32_t width, Order order,
                 uint8_t* out) {
    if (rows[0] == nullptr || rows[2] == nullptr || width < 3) {
        for (uint32_t x = 0; x < width; ++x) DemosaicPixel(f, rows, y, x, width, order, out + 3 * static_cast<size_t>(x));
        return;
    }
    const uint8_t* tile = f.cfa + (y & 1u) * 2u;
    const bool greenFirst = tile[1] == kG;  // column 1
    const uint8_t rowColour = tile[0] == kG ? tile[1] : tile[0];
    const int siteOffset = rowColour == kR ? order.r : order.b;
    using Kernel = void (*)(const uint8_t*, const uint8_t*, const uint8_t*, uint32_t, uint8_t*);
    const Kernel kernel = siteOffset == 0 ? (greenFirst ? DemosaicInterior<0, true> : DemosaicInterior<0, false>)
                                          : (greenFirst ? DemosaicInterior<2, true> : DemosaicInterior<2, false>);
    kernel(rows[0], rows[1], rows[2], width, out);
    DemosaicPixel(f, rows, y, 0, width, order, out);
    DemosaicPixel(f, rows, y, width - 1, width, order, out + 3 * static_cast<size_t>(width - 1));
}

// Rows [first, last) of the image; the rows around them are read for their neighbours.
void ConvertBayerRows(const Format& f, const uint8_t* src, uint32_t w, uint32_t h, uint8_t* dst, uint32_t to,
                      uint32_t first, uint32_t last) {
    const bool toMono = to == QX_GVSP_PIX_MONO8;
    const bool unpack = f.layout != Layout::k8;
    uint8_t* scratch = Scratch((unpack ? 3 * static_cast<size_t>(w) : 0) + (toMono ? 3 * static_cast<size_t>(w) : 0));
    uint8_t* colourRow = scratch + (unpack ? 3 * static_cast<size_t>(w) : 0);
    // Rows unpacked to 8 bits, three at a time in a ring: each source row is unpacked once.
    int64_t ringRow[3] = {-1, -1, -1};
    auto row = [&](uint32_t y) -> const uint8_t* {
        if (!unpack) return src + static_cast<size_t>(y) * w;
        uint8_t* slot = scratch + (y % 3) * static_cast<size_t>(w);
        if (ringRow[y % 3] != y) {
            Samples8(f, src, static_cast<uint64_t>(y) * w, w, slot);
            ringRow[y % 3] = y;
        }
        return slot;
    };
    const Order order = to == QX_GVSP_PIX_BGR8_PACKED ? kBgrOrder : kRgbOrder;
    for (uint32_t y = first; y < last; ++y) {
        const uint8_t* rows[3] = {y > 0 ? row(y - 1) : nullptr, row(y), y + 1 < h ? row(y + 1) : nullptr};
        if (!toMono) {
            DemosaicRow(f, rows, y, w, order, dst + static_cast<size_t>(y) * w * 3);
            continue;
        }
        DemosaicRow(f, rows, y, w, kRgbOrder, colourRow);
        uint8_t* d = dst + static_cast<size_t>(y) * w;
        for (uint32_t x = 0; x < w; ++x) d[x] = Luma(colourRow[3 * x], colourRow[3 * x + 1], colourRow[3 * x + 2]);
    }
}

// Asked for and for frames of some megapixels, the demosaicing runs in bands of rows on a few threads
// (each row's result depends on the source alone, so the bands give the very image one thread
// would); otherwise on the calling thread. A thread that cannot be started leaves its band to the
// calling thread.
constexpr uint64_t kParallelPixels = uint64_t{1} << 21;
constexpr unsigned kMaxBands = 4;

int32_t ConvertBayer(const Format& f, const uint8_t* src, uint32_t w, uint32_t h, uint8_t* dst, uint32_t to,
                     bool banded = false) {
    const unsigned hardware = std::thread::hardware_concurrency();
    const unsigned bands = !banded || static_cast<uint64_t>(w) * h < kParallelPixels || h < 2 * kMaxBands
                               ? 1
                               : std::min(kMaxBands, hardware == 0 ? 1u : hardware);
    std::atomic<bool> failed{false};
    auto convertBand = [&](uint32_t first, uint32_t last) {
        try {
            ConvertBayerRows(f, src, w, h, dst, to, first, last);
        } catch (const std::bad_alloc&) {
            failed = true;  // the scratch rows; must not escape a worker thread
        }
    };
    std::vector<std::thread> workers;
    for (unsigned band = 1; band < bands; ++band) {
        const uint32_t first = static_cast<uint32_t>(static_cast<uint64_t>(h) * band / bands);
        const uint32_t last = static_cast<uint32_t>(static_cast<uint64_t>(h) * (band + 1) / bands);
        try {
            workers.emplace_back(convertBand, first, last);
        } catch (const std::system_error&) {
            convertBand(first, last);
        }
    }
    convertBand(0, static_cast<uint32_t>(static_cast<uint64_t>(h) / bands));
    for (std::thread& worker : workers) worker.join();
    return failed ? QXSIM_E_RESOURCE : QXSIM_OK;
}

// The other demosaicing qualities and the Bayer filter work on the whole image: the mosaic as one
// 8-bit plane, demosaiced into RGB triples (the target itself for RGB8/BGR8), filtered, then put
// into the target's order or turned into luma.
int32_t ConvertBayerWhole(const Format& f, const uint8_t* src, uint32_t w, uint32_t h, uint8_t* dst, uint32_t to,
                          const ConversionOptions& options) {
    const size_t pixels = static_cast<size_t>(w) * h;
    const bool toMono = to == QX_GVSP_PIX_MONO8;
    std::vector<uint8_t> colourImage(toMono ? 3 * pixels : 0);
    uint8_t* rgb = toMono ? colourImage.data() : dst;
    const bool tiny = w < 3 || h < 3;  // below the windows of the other qualities
    if (options.bayerQuality == kBayerBilinear || tiny) {
        ConvertBayer(f, src, w, h, rgb, QX_GVSP_PIX_RGB8_PACKED, options.bandedBayer);
    } else {
        std::vector<uint8_t> unpacked(f.layout == Layout::k8 ? 0 : pixels);
        const uint8_t* mosaic = src;
        if (f.layout != Layout::k8) {
            for (uint32_t y = 0; y < h; ++y) {
                Samples8(f, src, static_cast<uint64_t>(y) * w, w, unpacked.data() + static_cast<size_t>(y) * w);
            }
            mosaic = unpacked.data();
        }
        if (options.bayerQuality == kBayerNearest) {
            DemosaicNearest(mosaic, w, h, f.cfa, rgb);
        } else {
            DemosaicEdgeAware(mosaic, w, h, f.cfa, rgb);
        }
    }
    if (options.bayerFilter) SmoothColourDifferences(rgb, w, h);
    if (to == QX_GVSP_PIX_BGR8_PACKED) {
        for (size_t i = 0; i < pixels; ++i) std::swap(rgb[3 * i], rgb[3 * i + 2]);
    } else if (toMono) {
        for (size_t i = 0; i < pixels; ++i) dst[i] = Luma(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    }
    return QXSIM_OK;
}

// ---- RGB formats --------------------------------------------------------------------------------

int32_t ConvertColour(const Format& f, const uint8_t* src, uint32_t w, uint32_t h, uint8_t* dst, uint32_t to) {
    const size_t pixels = static_cast<size_t>(w) * h;
    if (f.code == to) {
        std::memcpy(dst, src, pixels * 3);
        return QXSIM_OK;
    }
    const bool alpha = f.layout == Layout::kRgba || f.layout == Layout::kBgra;
    const bool sourceBgr = f.layout == Layout::kBgr || f.layout == Layout::kBgra;
    const size_t step = alpha ? 4 : 3;
    const int r = sourceBgr ? 2 : 0;
    const int b = 2 - r;
    const uint8_t* s = src;
    if (to == QX_GVSP_PIX_MONO8) {
        for (size_t i = 0; i < pixels; ++i, s += step) dst[i] = Luma(s[r], s[1], s[b]);
        return QXSIM_OK;
    }
    const Order order = to == QX_GVSP_PIX_BGR8_PACKED ? kBgrOrder : kRgbOrder;
    uint8_t* d = dst;
    for (size_t i = 0; i < pixels; ++i, s += step, d += 3) {
        const uint8_t red = s[r], green = s[1], blue = s[b];
        d[order.r] = red;
        d[1] = green;
        d[order.b] = blue;
    }
    return QXSIM_OK;
}

// ---- YUV ----------------------------------------------------------------------------------------

// The colour offsets of one chroma pair, in whole steps added to Y.
struct Chroma {
    int r, g, b;
};

inline Chroma ChromaOf(int u, int v) {
    const int du = u - 128;
    const int dv = v - 128;
    return {(91881 * dv + 32768) >> 16, -((22554 * du + 46802 * dv + 32768) >> 16), (116130 * du + 32768) >> 16};
}

inline void PutYuv(int y, Chroma c, Order order, uint8_t* d) {
    d[order.r] = Clamp8(y + c.r);
    d[1] = Clamp8(y + c.g);
    d[order.b] = Clamp8(y + c.b);
}

int32_t ConvertYuv(const Format& f, const uint8_t* src, uint32_t w, uint32_t h, uint8_t* dst, uint32_t to) {
    const size_t pixels = static_cast<size_t>(w) * h;  // whole chroma groups: the width was checked
    const bool toMono = to == QX_GVSP_PIX_MONO8;
    const Order order = to == QX_GVSP_PIX_BGR8_PACKED ? kBgrOrder : kRgbOrder;
    const uint8_t* s = src;
    uint8_t* d = dst;
    switch (f.layout) {
        case Layout::kUyvy:
        case Layout::kYuyv: {
            const bool uyvy = f.layout == Layout::kUyvy;
            const int y0 = uyvy ? 1 : 0, u = uyvy ? 0 : 1, y1 = uyvy ? 3 : 2, v = uyvy ? 2 : 3;
            for (size_t i = 0; i < pixels; i += 2, s += 4) {
                if (toMono) {
                    *d++ = s[y0];
                    *d++ = s[y1];
                    continue;
                }
                const Chroma c = ChromaOf(s[u], s[v]);
                PutYuv(s[y0], c, order, d);
                PutYuv(s[y1], c, order, d + 3);
                d += 6;
            }
            return QXSIM_OK;
        }
        case Layout::kUyyvyy:
            for (size_t i = 0; i < pixels; i += 4, s += 6) {
                const uint8_t luma[4] = {s[1], s[2], s[4], s[5]};
                if (toMono) {
                    for (uint8_t value : luma) *d++ = value;
                    continue;
                }
                const Chroma c = ChromaOf(s[0], s[3]);
                for (uint8_t value : luma) {
                    PutYuv(value, c, order, d);
                    d += 3;
                }
            }
            return QXSIM_OK;
        case Layout::kUyv:
            for (size_t i = 0; i < pixels; ++i, s += 3) {
                if (toMono) {
                    *d++ = s[1];
                    continue;
                }
                PutYuv(s[1], ChromaOf(s[0], s[2]), order, d);
                d += 3;
            }
            return QXSIM_OK;
        default:
            return QXSIM_E_NOT_SUPPORTED;
    }
}

}  // namespace

uint64_t ImageBytes(uint32_t pixelFormat, uint32_t width, uint32_t height) {
    if (FindFormat(pixelFormat) == nullptr) return 0;
    const unsigned __int128 bits =
        static_cast<unsigned __int128>(static_cast<uint64_t>(width) * height) * ((pixelFormat >> 16) & 0xFFu);
    const unsigned __int128 bytes = (bits + 7) / 8;  // the codes carry the bits per pixel
    return bytes > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(bytes);
}

bool DescribePixelFormat(uint32_t pixelFormat, PixelFormatInfo* info) {
    const Format* format = FindFormat(pixelFormat);
    if (format == nullptr || info == nullptr) return false;
    static const PixelFamily kFamilies[] = {PixelFamily::kMono, PixelFamily::kBayer, PixelFamily::kColour,
                                            PixelFamily::kYuv};
    info->family = kFamilies[static_cast<int>(format->family)];
    info->bits = format->bits;
    const uint32_t bitsPerPixel = (pixelFormat >> 16) & 0xFFu;
    const bool whole = format->layout != Layout::kPacked && format->layout != Layout::kStream && bitsPerPixel % 8 == 0 &&
                       format->layout != Layout::kUyvy && format->layout != Layout::kYuyv &&
                       format->layout != Layout::kUyyvyy;
    info->bytesPerPixel = static_cast<uint8_t>(whole ? bitsPerPixel / 8 : 0);
    for (int i = 0; i < 4; ++i) info->cfa[i] = format->cfa[i];
    return true;
}

bool UnpackSamples(const uint8_t* source, uint32_t pixelFormat, uint64_t count, uint16_t* samples) {
    const Format* f = FindFormat(pixelFormat);
    if (f == nullptr || (f->family != Family::kMono && f->family != Family::kBayer)) return false;
    const uint16_t top = static_cast<uint16_t>((1u << f->bits) - 1u);
    for (uint64_t i = 0; i < count; ++i) {
        unsigned value = 0;
        switch (f->layout) {
            case Layout::k8: value = source[i]; break;
            case Layout::k16: value = source[2 * i] | (source[2 * i + 1] << 8); break;
            case Layout::kPacked: {
                const uint8_t* group = source + 3 * (i >> 1);
                const unsigned low = (i & 1) ? group[1] >> 4 : group[1] & 0x0Fu;
                const unsigned lowBits = f->bits - 8u;
                value = (static_cast<unsigned>(group[(i & 1) ? 2 : 0]) << lowBits) | (low & ((1u << lowBits) - 1u));
                break;
            }
            case Layout::kStream: {
                const uint64_t bit = i * f->bits;
                const uint8_t* p = source + (bit >> 3);
                value = ((p[0] | (p[1] << 8)) >> (bit & 7)) & top;
                break;
            }
            default: return false;
        }
        samples[i] = static_cast<uint16_t>(f->layout == Layout::k16 || value <= top ? value : top);
    }
    return true;
}

bool PackSamples(const uint16_t* samples, uint32_t pixelFormat, uint64_t count, uint8_t* target) {
    const Format* f = FindFormat(pixelFormat);
    if (f == nullptr || (f->family != Family::kMono && f->family != Family::kBayer)) return false;
    const unsigned mask = (1u << f->bits) - 1u;
    switch (f->layout) {
        case Layout::k8:
            for (uint64_t i = 0; i < count; ++i) target[i] = static_cast<uint8_t>(samples[i]);
            return true;
        case Layout::k16:
            for (uint64_t i = 0; i < count; ++i) {
                target[2 * i] = static_cast<uint8_t>(samples[i]);
                target[2 * i + 1] = static_cast<uint8_t>(samples[i] >> 8);
            }
            return true;
        case Layout::kPacked: {
            const unsigned lowBits = f->bits - 8u;
            for (uint64_t i = 0; i < count; ++i) {
                const unsigned value = samples[i] & mask;
                uint8_t* group = target + 3 * (i >> 1);
                const uint8_t low = static_cast<uint8_t>(value & ((1u << lowBits) - 1u));
                if (i & 1) {  // the even pixel before it has set the shared byte
                    group[2] = static_cast<uint8_t>(value >> lowBits);
                    group[1] = static_cast<uint8_t>(group[1] | (low << 4));
                } else {
                    group[0] = static_cast<uint8_t>(value >> lowBits);
                    group[1] = low;
                }
            }
            return true;
        }
        case Layout::kStream: {
            const uint64_t bytes = (count * f->bits + 7) / 8;
            for (uint64_t i = 0; i < bytes; ++i) target[i] = 0;
            for (uint64_t i = 0; i < count; ++i) {
                const uint64_t bit = i * f->bits;
                const unsigned value = (samples[i] & mask) << (bit & 7);
                target[bit >> 3] |= static_cast<uint8_t>(value);
                target[(bit >> 3) + 1] |= static_cast<uint8_t>(value >> 8);  // a sample spans two bytes
            }
            return true;
        }
        default: return false;
    }
}

bool CanConvert(uint32_t from, uint32_t to) { return IsTarget(to) && FindFormat(from) != nullptr; }

bool WidthFits(uint32_t pixelFormat, uint32_t width) {
    switch (pixelFormat) {
        case QX_GVSP_PIX_YUV422_PACKED:
        case QX_GVSP_PIX_YUV422_YUYV_PACKED: return width % 2 == 0;
        case QX_GVSP_PIX_YUV411_PACKED: return width % 4 == 0;
        default: return true;
    }
}

int32_t ConvertImage(const uint8_t* source, uint32_t from, uint32_t width, uint32_t height, uint8_t* target,
                     uint32_t to, const ConversionOptions& options) {
    const Format* format = FindFormat(from);
    if (format == nullptr || !IsTarget(to) || !WidthFits(from, width)) return QXSIM_E_NOT_SUPPORTED;
    if (width == 0 || height == 0) return QXSIM_OK;
    try {
        switch (format->family) {
            case Family::kMono: return ConvertMono(*format, source, width, height, target, to);
            case Family::kBayer:
                if (options.bayerQuality != kBayerBilinear || options.bayerFilter) {
                    return ConvertBayerWhole(*format, source, width, height, target, to, options);
                }
                return ConvertBayer(*format, source, width, height, target, to, options.bandedBayer);
            case Family::kColour: return ConvertColour(*format, source, width, height, target, to);
            case Family::kYuv: return ConvertYuv(*format, source, width, height, target, to);
        }
    } catch (const std::bad_alloc&) {
        return QXSIM_E_RESOURCE;  // the scratch rows
    }
    return QXSIM_E_NOT_SUPPORTED;
}

}  // namespace sim
