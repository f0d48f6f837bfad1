/*
 * Evens out brightness across an image with a coarse grid of gains. CalibrateLensShading averages
 * a reference image per section and stores target / mean as a gain; CorrectLensShading multiplies
 * each sample by a gain interpolated between the section centres. What links them is a blob of a
 * 32-byte header, the gains as floats (plane by plane, then by section row and column) and a
 * closing CRC-32. Both sides take sample layout, plane numbers and blob size from the same
 * helpers, so a change to one of these also changes how existing blobs are read.
 */
#include "imaging/lens_shading.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "QuorixSimStatus.h"
#include "imaging/buffers.h"
#include "imaging/convert.h"

namespace sim {

namespace {

constexpr char kMagic[4] = {'Q', 'X', 'L', 'S'};
constexpr uint32_t kDefaultMaxGainPercent = 800;  // padCoef 0: gains up to 8x

// With kPerChannel every colour channel or Bayer position gets its own gains. With kLuminance all
// samples share one grid, so the channels of a pixel are scaled alike.
enum Method : uint32_t { kPerChannel = 0, kLuminance = 1 };

// How the samples of a supported format lie: `channels` samples per pixel of `bytes` each.
struct SampleLayout {
    uint32_t channels = 1;
    uint32_t bytes = 1;
    // Upper limit both for the calibration target and for corrected samples. Mono10 lies in two
    // bytes but must stop at 1023, not 65535.
    uint32_t maxValue = 255;
    bool bayer = false;
};

// Accepts only formats whose samples fill whole bytes, since samples are addressed directly by
// offset. For any other format the result is false and `out` is left as it was.
bool LayoutOf(uint32_t format, SampleLayout& out) {
    switch (format) {
        case QX_GVSP_PIX_MONO8: out = {1, 1, 255, false}; return true;
        case QX_GVSP_PIX_MONO10: out = {1, 2, 1023, false}; return true;
        case QX_GVSP_PIX_MONO12: out = {1, 2, 4095, false}; return true;
        case QX_GVSP_PIX_MONO14: out = {1, 2, 16383, false}; return true;
        case QX_GVSP_PIX_MONO16: out = {1, 2, 65535, false}; return true;
        case QX_GVSP_PIX_BAYER_GR8: case QX_GVSP_PIX_BAYER_RG8:
        case QX_GVSP_PIX_BAYER_GB8: case QX_GVSP_PIX_BAYER_BG8: out = {1, 1, 255, true}; return true;
        case QX_GVSP_PIX_BAYER_GR10: case QX_GVSP_PIX_BAYER_RG10:
        case QX_GVSP_PIX_BAYER_GB10: case QX_GVSP_PIX_BAYER_BG10: out = {1, 2, 1023, true}; return true;
        case QX_GVSP_PIX_BAYER_GR12: case QX_GVSP_PIX_BAYER_RG12:
        case QX_GVSP_PIX_BAYER_GB12: case QX_GVSP_PIX_BAYER_BG12: out = {1, 2, 4095, true}; return true;
        case kPixBayerGR16: case kPixBayerRG16: case kPixBayerGB16: case kPixBayerBG16: out = {1, 2, 65535, true}; return true;
        case QX_GVSP_PIX_RGB8_PACKED: case QX_GVSP_PIX_BGR8_PACKED: out = {3, 1, 255, false}; return true;
        default: return false;
    }
}

// Gain planes: one per colour channel or Bayer position (per-channel method), or one for all.
uint32_t PlaneCount(const SampleLayout& layout, uint32_t method) {
    if (method == kLuminance) return 1;
    return layout.bayer ? 4 : layout.channels;
}

uint32_t PlaneOf(const SampleLayout& layout, uint32_t planes, uint32_t x, uint32_t y, uint32_t channel) {
    // A single plane has to be handled first, or a Bayer image with the luminance method would
    // index planes that do not exist.
    if (planes == 1) return 0;
    // Bayer planes go by position in the 2x2 cell, not by colour, so x = 3, y = 2 is plane 1 in
    // every pattern and the two greens are kept apart.
    return layout.bayer ? (y & 1u) * 2 + (x & 1u) : channel;
}

uint32_t ReadSample(const uint8_t* p, uint32_t bytes) { return bytes == 1 ? p[0] : static_cast<uint32_t>(p[0] | p[1] << 8); }

// The value must already be clamped to the format's range; higher bits are cut off here.
void WriteSample(uint8_t* p, uint32_t bytes, uint32_t value) {
    p[0] = static_cast<uint8_t>(value);
    if (bytes == 2) p[1] = static_cast<uint8_t>(value >> 8);
}

// Copied to and from the blob as raw memory. The fields are ordered so that they need no padding,
// and a new one must keep it that way.
struct BlobHeader {
    char magic[4];
    uint16_t version;
    uint16_t headerBytes;
    uint32_t width;
    uint32_t height;
    uint32_t pixelType;
    uint16_t sectionsW;
    uint16_t sectionsH;
    uint16_t planes;
    uint16_t method;
    // The target as requested, 0 when the brightest section was used. Correction does not read it.
    uint32_t target;
};
static_assert(sizeof(BlobHeader) == kLscHeaderBytes, "the blob header is 32 bytes");

// Header, one 4-byte float per gain and a 4-byte checksum: 3 planes of 4 x 3 sections take 32 +
// 144 + 4 = 180 bytes. The 64-bit factor comes first so that the product cannot wrap at 32 bits.
uint64_t BlobBytes(uint32_t planes, uint32_t sectionsW, uint32_t sectionsH) {
    return kLscHeaderBytes + 4ull * planes * sectionsW * sectionsH + 4;
}

uint32_t Crc(const uint8_t* bytes, uint64_t length) {
    return static_cast<uint32_t>(crc32(0L, bytes, static_cast<uInt>(length)));
}

// Interpolation between section centres along one axis: for each coordinate the lower section,
// the upper one and the weight of the upper one. Outside the outermost centres the gains go on
// along the line through the two outermost ones (a shading falls off fastest at the borders).
struct AxisWeights {
    std::vector<uint32_t> lower, upper;
    std::vector<float> weight;
};

AxisWeights Weights(uint32_t length, uint32_t sections) {
    AxisWeights w;
    w.lower.resize(length);
    w.upper.resize(length);
    w.weight.resize(length);
    for (uint32_t i = 0; i < length; ++i) {
        // Position in units of sections, with 0 at the centre of the first one. For 8 pixels and 2
        // sections, pixel 3 gives 3.5 * 2 / 8 - 0.5 = 0.375, and pixel 0 gives -0.375.
        const double f = (i + 0.5) * sections / length - 0.5;
        // One section has no neighbour to interpolate with, and the clamp below would get an upper
        // bound of -1, under its lower one.
        if (sections == 1) {
            w.lower[i] = w.upper[i] = 0;
            w.weight[i] = 0;
            continue;
        }
        // The clamp keeps lo + 1 a valid section. In the example above, pixel 7 has f = 1.375 but
        // stays with sections 0 and 1, at weight 1.375.
        const uint32_t lo = static_cast<uint32_t>(std::clamp(std::floor(f), 0.0, sections - 2.0));
        w.lower[i] = lo;
        w.upper[i] = lo + 1;
        w.weight[i] = static_cast<float>(f - lo);  // below 0 or above 1 outside the outermost centres
    }
    return w;
}

}  // namespace

int32_t CalibrateLensShading(QX_LSC_CALIBRATION_INFO& c) {
    if (c.srcBuf == nullptr || c.calibBuf == nullptr) return QXSIM_E_PARAMETER;
    if (c.width == 0 || c.height == 0) return QXSIM_E_PARAMETER;
    SampleLayout layout;
    if (!LayoutOf(c.pixelType, layout)) return QXSIM_E_NOT_SUPPORTED;
    if (c.calibMethod != kPerChannel && c.calibMethod != kLuminance) return QXSIM_E_NOT_SUPPORTED;
    // No more sections than pixels along either axis, so each section covers at least one column
    // and one row.
    if (c.secNumW == 0 || c.secNumH == 0 || c.secNumW > kLscMaxSections || c.secNumH > kLscMaxSections ||
        c.secNumW > c.width || c.secNumH > c.height) {
        return QXSIM_E_PARAMETER;
    }
    if (c.targetGray > layout.maxValue) return QXSIM_E_PARAMETER;
    const uint64_t imageBytes = ImageBytes(c.pixelType, c.width, c.height);
    if (c.srcBufLen < imageBytes) return QXSIM_E_PARAMETER;
    const uint32_t planes = PlaneCount(layout, c.calibMethod);
    const uint64_t needed = BlobBytes(planes, c.secNumW, c.secNumH);
    if (c.calibBufSize < needed) {
        c.calibBufLen = static_cast<uint32_t>(needed);
        return QXSIM_E_BUFFER_TOO_SMALL;
    }
    if (BuffersOverlap(c.srcBuf, imageBytes, c.calibBuf, needed)) return QXSIM_E_PARAMETER;

    // Mean of every plane in every section.
    const size_t cells = static_cast<size_t>(planes) * c.secNumW * c.secNumH;
    // Sums and counts are indexed by plane, then section row, then section column, the order in
    // which the gains go into the blob.
    std::vector<double> sums(cells, 0.0);
    std::vector<uint64_t> counts(cells, 0);
    std::vector<uint32_t> columnSection(c.width);
    // Spreads the columns as evenly as whole pixels allow: 10 columns in 4 sections give widths of
    // 3, 2, 3 and 2. The product is taken in 64 bits so that it cannot overflow.
    for (uint32_t x = 0; x < c.width; ++x) columnSection[x] = static_cast<uint32_t>(uint64_t{x} * c.secNumW / c.width);
    const uint32_t pixelBytes = layout.channels * layout.bytes;
    for (uint32_t y = 0; y < c.height; ++y) {
        const uint32_t sy = static_cast<uint32_t>(uint64_t{y} * c.secNumH / c.height);
        const uint8_t* row = c.srcBuf + static_cast<uint64_t>(y) * c.width * pixelBytes;
        for (uint32_t x = 0; x < c.width; ++x) {
            for (uint32_t ch = 0; ch < layout.channels; ++ch) {
                const uint32_t plane = PlaneOf(layout, planes, x, y, ch);
                const size_t cell = (static_cast<size_t>(plane) * c.secNumH + sy) * c.secNumW + columnSection[x];
                sums[cell] += ReadSample(row + x * pixelBytes + ch * layout.bytes, layout.bytes);
                // A count can stay 0: a section one pixel wide holds only even or only odd
                // columns, so two of the four Bayer planes get no sample there.
                ++counts[cell];
            }
        }
    }
    // The cap is a percentage, so a padCoef of 150 limits gains to 1.5.
    const double maxGain = (c.padCoef != 0 ? c.padCoef : kDefaultMaxGainPercent) / 100.0;
    std::vector<float> gains(cells, 1.0f);
    const size_t perPlane = static_cast<size_t>(c.secNumW) * c.secNumH;
    for (uint32_t p = 0; p < planes; ++p) {
        double brightest = 0;
        for (size_t i = 0; i < perPlane; ++i) {
            const size_t cell = p * perPlane + i;
            if (counts[cell] > 0) brightest = std::max(brightest, sums[cell] / counts[cell]);
        }
        // Without a requested grey each plane is raised to its own brightest section, which then
        // gets gain 1 and no section gets less, unless the cap itself is below 1. With a requested
        // grey, sections brighter than it get gains below 1.
        const double target = c.targetGray != 0 ? c.targetGray : brightest;
        for (size_t i = 0; i < perPlane; ++i) {
            const size_t cell = p * perPlane + i;
            const double mean = counts[cell] > 0 ? sums[cell] / counts[cell] : 0.0;
            // With a target of 200, a mean of 50 gives gain 4, while a mean of 20 would need 10
            // and is cut to the default cap of 8. Black or empty sections take the cap, which also
            // avoids a division by zero.
            gains[cell] = static_cast<float>(mean > 0 ? std::min(target / mean, maxGain) : maxGain);
        }
    }

    BlobHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kLscBlobVersion;
    header.headerBytes = kLscHeaderBytes;
    header.width = c.width;
    header.height = c.height;
    header.pixelType = c.pixelType;
    header.sectionsW = static_cast<uint16_t>(c.secNumW);
    header.sectionsH = static_cast<uint16_t>(c.secNumH);
    header.planes = static_cast<uint16_t>(planes);
    header.method = static_cast<uint16_t>(c.calibMethod);
    header.target = c.targetGray;
    std::memcpy(c.calibBuf, &header, sizeof header);
    std::memcpy(c.calibBuf + kLscHeaderBytes, gains.data(), gains.size() * sizeof(float));
    // The checksum covers header and gains, so both must be in place before it is computed; its
    // own 4 bytes are left out.
    const uint32_t crc = Crc(c.calibBuf, needed - 4);
    std::memcpy(c.calibBuf + needed - 4, &crc, 4);
    c.calibBufLen = static_cast<uint32_t>(needed);
    return QXSIM_OK;
}

int32_t CorrectLensShading(QX_LSC_CORRECTION_INFO& c) {
    if (c.srcBuf == nullptr || c.dstBuf == nullptr || c.calibBuf == nullptr) return QXSIM_E_PARAMETER;
    if (c.width == 0 || c.height == 0) return QXSIM_E_PARAMETER;
    SampleLayout layout;
    if (!LayoutOf(c.pixelType, layout)) return QXSIM_E_NOT_SUPPORTED;
    const uint64_t imageBytes = ImageBytes(c.pixelType, c.width, c.height);
    if (c.srcBufLen < imageBytes) return QXSIM_E_PARAMETER;

    // The blob: whole, of this version, undamaged, and made for images like this one.
    BlobHeader header;
    if (c.calibBufLen < kLscHeaderBytes + 4) return QXSIM_E_DATA_FORMAT;
    std::memcpy(&header, c.calibBuf, sizeof header);
    // These counts decide where the checksum lies and how much is read, so they are tested before
    // the size is worked out from them.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kLscBlobVersion ||
        header.headerBytes != kLscHeaderBytes || header.sectionsW == 0 || header.sectionsH == 0 ||
        header.planes == 0 || header.planes > 4) {
        return QXSIM_E_DATA_FORMAT;
    }
    const uint64_t blobBytes = BlobBytes(header.planes, header.sectionsW, header.sectionsH);
    // A longer buffer is accepted; only the size derived from the header is used, and the checksum
    // is looked for at its end.
    if (c.calibBufLen < blobBytes) return QXSIM_E_DATA_FORMAT;
    uint32_t crc;
    std::memcpy(&crc, c.calibBuf + blobBytes - 4, 4);
    if (crc != Crc(c.calibBuf, blobBytes - 4)) return QXSIM_E_DATA_FORMAT;
    // Compared only after the checksum, so a damaged blob is reported as a data error and an
    // intact one for other images as a parameter error. The plane count must match because PlaneOf
    // uses it to index the gains.
    if (header.width != c.width || header.height != c.height || header.pixelType != c.pixelType ||
        header.planes != PlaneCount(layout, header.method)) {
        return QXSIM_E_PARAMETER;  // calibrated for another geometry or format
    }
    if (c.dstBufSize < imageBytes) {
        c.dstBufLen = static_cast<uint32_t>(imageBytes);
        return QXSIM_E_BUFFER_TOO_SMALL;
    }
    // In place is fine (each sample is read before it is written); a partial overlap is not.
    if (c.dstBuf != c.srcBuf && BuffersOverlap(c.srcBuf, imageBytes, c.dstBuf, imageBytes)) return QXSIM_E_PARAMETER;
    // The gains are copied out before the first pixel is written, but an overlapping destination
    // would still destroy the blob for later calls.
    if (BuffersOverlap(c.calibBuf, blobBytes, c.dstBuf, imageBytes)) return QXSIM_E_PARAMETER;

    std::vector<float> gains(static_cast<size_t>(header.planes) * header.sectionsW * header.sectionsH);
    std::memcpy(gains.data(), c.calibBuf + kLscHeaderBytes, gains.size() * sizeof(float));
    // Lower section, upper section and weight depend on one coordinate only, so they are worked
    // out once per column and once per row instead of per pixel.
    const AxisWeights wx = Weights(c.width, header.sectionsW);
    const AxisWeights wy = Weights(c.height, header.sectionsH);
    const uint32_t planes = header.planes;
    const uint32_t pixelBytes = layout.channels * layout.bytes;
    const size_t perPlane = static_cast<size_t>(header.sectionsW) * header.sectionsH;
    // Bilinear interpolation in two steps: the vertical one is done once per row and section
    // column into this buffer, leaving only the horizontal one for each sample.
    std::vector<float> rowGain(static_cast<size_t>(planes) * header.sectionsW);
    for (uint32_t y = 0; y < c.height; ++y) {
        // The gains of this row at every section column, per plane.
        for (uint32_t p = 0; p < planes; ++p) {
            const float* g = gains.data() + p * perPlane;
            for (uint32_t sx = 0; sx < header.sectionsW; ++sx) {
                const float top = g[wy.lower[y] * header.sectionsW + sx];
                const float bottom = g[wy.upper[y] * header.sectionsW + sx];
                // Weights outside 0 to 1 extend the line: gains 2 and 1 with weight -0.25 give
                // 2.25. With a single section row, top and bottom are the same and the weight has
                // no effect.
                rowGain[p * header.sectionsW + sx] = top + (bottom - top) * wy.weight[y];
            }
        }
        const uint64_t rowOffset = static_cast<uint64_t>(y) * c.width * pixelBytes;
        for (uint32_t x = 0; x < c.width; ++x) {
            for (uint32_t ch = 0; ch < layout.channels; ++ch) {
                const uint32_t plane = PlaneOf(layout, planes, x, y, ch);
                const float* g = rowGain.data() + plane * header.sectionsW;
                const float gain = g[wx.lower[x]] + (g[wx.upper[x]] - g[wx.lower[x]]) * wx.weight[x];
                const uint64_t at = rowOffset + x * pixelBytes + ch * layout.bytes;
                // Adding 0.5 makes the later truncation round to nearest: 100 at gain 1.256
                // becomes 126.1 and is stored as 126.
                const double value = ReadSample(c.srcBuf + at, layout.bytes) * static_cast<double>(gain) + 0.5;
                // The clamp has to come before the cast. An extended gain can fall below 0, and
                // converting a negative double to unsigned is undefined; at the top, 255 at gain
                // 1.5 stays 255 instead of wrapping.
                WriteSample(c.dstBuf + at, layout.bytes,
                            static_cast<uint32_t>(std::clamp(value, 0.0, static_cast<double>(layout.maxValue))));
            }
        }
    }
    c.dstBufLen = static_cast<uint32_t>(imageBytes);
    return QXSIM_OK;
}

}  // namespace sim
