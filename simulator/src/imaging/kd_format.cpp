/*
 * Stores an image losslessly as one frame, a 128-byte header followed by a zstd payload, and
 * restores it. KdFrameSpec first derives the time stamp and brightness fields, which the caller
 * hands to EncodeKdFrame for the header. The encoder compresses straight into the space behind the
 * header and writes the header last, because the payload length is known only then. DecodeKdFrame
 * goes the other way: it validates the header before it touches the destination, and fills in the
 * outputs only once length and checksum agree.
 */
#include "imaging/kd_format.h"

#include <zlib.h>
#include <zstd.h>

#include <cstring>

#include "QuorixSimStatus.h"
#include "imaging/buffers.h"
#include "imaging/convert.h"

namespace sim {

namespace {

constexpr char kMagic[4] = {'Q', 'X', 'K', 'D'};
constexpr int kZstdLevel = 1;  // fast: the camera encodes every frame on its acquisition thread

// The header as it lies in the frame (little-endian, no padding).
#pragma pack(push, 1)
struct KdHeader {
    char magic[4];
    uint16_t version;
    uint16_t headerBytes;
    uint32_t pixelFormat;  // of the decoded image
    uint32_t width;
    uint32_t height;
    uint32_t codec;
    uint64_t imageBytes;    // decoded length
    uint32_t payloadBytes;  // compressed length that follows the header
    uint32_t imageCrc;      // CRC-32 (zlib) of the decoded image
    QX_CC_FRAME_SPEC_INFO frameStamp;
    // Fills the header up to 128 bytes: 40 before the stamp, 60 for the stamp and 28 here. A field
    // added to the header has to take its bytes from this array, or the size assertion fails.
    uint8_t reserved[28];
};
#pragma pack(pop)
static_assert(sizeof(KdHeader) == kKdHeaderBytes, "the KD header is 128 bytes");
static_assert(offsetof(KdHeader, frameStamp) == 40, "the frame-information fields start at byte 40");

// Feeds zlib at most 1 GiB at a time, carrying the running value along, so an image of 2.5 GiB
// takes three rounds. An empty input gives zlib's initial value.
uint32_t Crc(const uint8_t* bytes, uint64_t length) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (length > 0) {  // crc32 takes at most 4 GiB - 1 at once
        const uInt chunk = static_cast<uInt>(length > 0x40000000u ? 0x40000000u : length);
        crc = crc32(crc, bytes, chunk);
        bytes += chunk;
        length -= chunk;
    }
    return static_cast<uint32_t>(crc);
}

// Bytes per sample and the bits of significance of the formats with 8- or 16-bit samples.
bool SampleDepth(uint32_t format, uint32_t& bytes, uint32_t& shift) {
    // Bits 16 to 23 of a format code hold its bits per pixel: 0x01080001 gives 8.
    const uint32_t bits = (format >> 16) & 0xFF;
    // The shift brings a sample down to 8 bits, so a 10-bit 1023 becomes 1023 >> 2 = 255.
    switch (format) {
        case QX_GVSP_PIX_MONO10: case QX_GVSP_PIX_BAYER_GR10: case QX_GVSP_PIX_BAYER_RG10:
        case QX_GVSP_PIX_BAYER_GB10: case QX_GVSP_PIX_BAYER_BG10: bytes = 2; shift = 2; return true;
        case QX_GVSP_PIX_MONO12: case QX_GVSP_PIX_BAYER_GR12: case QX_GVSP_PIX_BAYER_RG12:
        case QX_GVSP_PIX_BAYER_GB12: case QX_GVSP_PIX_BAYER_BG12: bytes = 2; shift = 4; return true;
        case QX_GVSP_PIX_MONO14: bytes = 2; shift = 6; return true;
        case QX_GVSP_PIX_MONO16: case kPixBayerGR16: case kPixBayerRG16: case kPixBayerGB16: case kPixBayerBG16:
            bytes = 2; shift = 8; return true;
        default: break;
    }
    if (bits % 8 != 0) return false;  // packed formats: no brightness
    bytes = 1;
    shift = 0;
    return true;
}

}  // namespace

size_t KdMaxFrameBytes(uint32_t carriedFormat, uint32_t width, uint32_t height) {
    const uint64_t image = ImageBytes(carriedFormat, width, height);
    if (image == 0 || image > 0xFFFFFFFFull) return 0;
    // The bound is zstd's worst case, so even an image that does not compress fits.
    return kKdHeaderBytes + ZSTD_compressBound(static_cast<size_t>(image));
}

QX_CC_FRAME_SPEC_INFO KdFrameSpec(const QX_FRAME_OUT_INFO& info, uint32_t carriedFormat, const uint8_t* pixels) {
    QX_CC_FRAME_SPEC_INFO frameStamp{};
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    const uint64_t ns = static_cast<uint64_t>(info.devTimeStampHigh) << 32 | info.devTimeStampLow;
    frameStamp.nSecondCount = static_cast<uint32_t>(ns / 1000000000u);
    frameStamp.nCycleCount = static_cast<uint32_t>(ns % 1000000000u / 125000u);
    // A cycle lasts 125000 ns. For 1000187500 ns the counts are second 1, cycle 1 and, from the
    // 62500 ns left over, offset 62500 * 3072 / 125000 = 1536.
    frameStamp.nCycleOffset = static_cast<uint32_t>(ns % 125000u * 3072u / 125000u);
    frameStamp.fGain = info.gain;
    frameStamp.fExposureTime = info.exposureTime;
    frameStamp.nFrameCounter = info.frameCounter;
    frameStamp.nTriggerIndex = info.triggerIndex;
    frameStamp.nInput = info.input;
    frameStamp.nOutput = info.output;
    frameStamp.nOffsetX = info.offsetX;
    frameStamp.nOffsetY = info.offsetY;
    frameStamp.nFrameWidth = info.width;
    frameStamp.nFrameHeight = info.height;
    // Mean brightness on the 8-bit scale; RGB8 and BGR8 also give their channel means.
    uint32_t bytes = 1, shift = 0;
    // The pixels are measured by the Extend sizes, so the buffer must hold ImageBytes of those,
    // not of the width and height stored above.
    const uint64_t image = ImageBytes(carriedFormat, info.ExtendWidth, info.ExtendHeight);
    // Without pixels, a known size or a usable sample depth the brightness and colour fields stay
    // 0; the rest of the stamp is still valid.
    if (pixels == nullptr || image == 0 || !SampleDepth(carriedFormat, bytes, shift)) return frameStamp;
    const uint64_t samples = image / bytes;
    uint64_t sum = 0;
    for (uint64_t i = 0; i < samples; ++i) {
        // Two-byte samples are little-endian and are scaled before they are added: Mono12 bytes FF
        // 0F make 4095, which counts as 255.
        sum += bytes == 1 ? pixels[i] : static_cast<uint32_t>(pixels[2 * i] | pixels[2 * i + 1] << 8) >> shift;
    }
    frameStamp.nAverageBrightness = samples > 0 ? static_cast<uint32_t>(sum / samples) : 0;
    if (carriedFormat == QX_GVSP_PIX_RGB8_PACKED || carriedFormat == QX_GVSP_PIX_BGR8_PACKED) {
        uint64_t channel[3] = {0, 0, 0};
        for (uint64_t i = 0; i + 2 < image; i += 3) {
            for (int c = 0; c < 3; ++c) channel[c] += pixels[i + c];
        }
        const uint64_t pixelsCount = image / 3;
        const bool rgb = carriedFormat == QX_GVSP_PIX_RGB8_PACKED;
        // Channel sums follow memory order, so red is the first sum for RGB8 and the third for
        // BGR8.
        frameStamp.nRed = static_cast<uint32_t>(channel[rgb ? 0 : 2] / pixelsCount);
        frameStamp.nGreen = static_cast<uint32_t>(channel[1] / pixelsCount);
        frameStamp.nBlue = static_cast<uint32_t>(channel[rgb ? 2 : 0] / pixelsCount);
    }
    return frameStamp;
}

size_t EncodeKdFrame(const uint8_t* pixels, uint32_t carriedFormat, uint32_t width, uint32_t height,
                     const QX_CC_FRAME_SPEC_INFO& frameStamp, uint8_t* out, size_t capacity) {
    const uint64_t image = ImageBytes(carriedFormat, width, height);
    if (image == 0 || image > 0xFFFFFFFFull || capacity <= kKdHeaderBytes) return 0;
    // The source is read again below for the checksum, so it must not overlap the output. A failed
    // compression may already have changed bytes behind the header space.
    const size_t payload = ZSTD_compress(out + kKdHeaderBytes, capacity - kKdHeaderBytes, pixels,
                                         static_cast<size_t>(image), kZstdLevel);
    // zstd returns errors as size_t values too, so the result is no length until this test has
    // passed.
    if (ZSTD_isError(payload) || payload > 0xFFFFFFFFu) return 0;
    KdHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kKdVersion;
    header.headerBytes = kKdHeaderBytes;
    header.pixelFormat = carriedFormat;
    header.width = width;
    header.height = height;
    header.codec = kKdCodecZstd;
    header.imageBytes = image;
    header.payloadBytes = static_cast<uint32_t>(payload);
    // The checksum covers the uncompressed pixels, which lets the decoder verify its final result.
    header.imageCrc = Crc(pixels, image);
    header.frameStamp = frameStamp;
    std::memcpy(out, &header, sizeof header);
    return kKdHeaderBytes + payload;
}

int32_t DecodeKdFrame(QX_DECODE_INFO& d) {
    if (d.pSrcBuf == nullptr || d.pDstBuf == nullptr) return QXSIM_E_PARAMETER;
    if (d.nSrcLen < kKdHeaderBytes) return QXSIM_E_DATA_FORMAT;  // not even a header
    KdHeader header;
    // Copying the header out avoids any demand on the alignment of the source buffer.
    std::memcpy(&header, d.pSrcBuf, sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kKdVersion ||
        header.headerBytes != kKdHeaderBytes || header.codec != kKdCodecZstd || IsKdFormat(header.pixelFormat)) {
        return QXSIM_E_DATA_FORMAT;
    }
    if (header.width == 0 || header.height == 0 ||
        ImageBytes(header.pixelFormat, header.width, header.height) != header.imageBytes || header.imageBytes == 0 ||
        header.imageBytes > 0xFFFFFFFFull) {
        return QXSIM_E_DATA_FORMAT;  // an unknown format or a size that does not match it
    }
    // The subtraction cannot wrap, because the source was found to hold at least a header. Bytes
    // after the payload are ignored.
    if (header.payloadBytes > d.nSrcLen - kKdHeaderBytes) return QXSIM_E_DATA_FORMAT;  // truncated
    const size_t image = static_cast<size_t>(header.imageBytes);
    if (d.nDstBufSize < image) {
        d.nDstBufLen = static_cast<uint32_t>(image);
        return QXSIM_E_BUFFER_TOO_SMALL;
    }
    const uint8_t* payload = d.pSrcBuf + kKdHeaderBytes;
    if (BuffersOverlap(d.pSrcBuf, d.nSrcLen, d.pDstBuf, image)) return QXSIM_E_PARAMETER;
    // The capacity given to zstd is the image size, not the buffer size, so a payload that would
    // expand further fails instead of writing past the image.
    const size_t decoded = ZSTD_decompress(d.pDstBuf, image, payload, header.payloadBytes);
    // The order matters: the checksum runs only when exactly the expected number of bytes was
    // decoded, so it never reads unwritten ones.
    if (ZSTD_isError(decoded) || decoded != image || Crc(d.pDstBuf, image) != header.imageCrc) {
        return QXSIM_E_DATA_FORMAT;
    }
    d.nWidth = header.width;
    d.nHeight = header.height;
    d.nDstBufLen = static_cast<uint32_t>(image);
    d.enDstPixelType = header.pixelFormat;
    d.stFrameSpecInfo = header.frameStamp;
    return QXSIM_OK;
}

}  // namespace sim
