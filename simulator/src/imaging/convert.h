// Pixel conversions of the virtual SDK: every format the virtual cameras stream to RGB8, BGR8 and
// Mono8 (Bayer demosaiced bilinearly unless the options choose otherwise). Shared by
// QX_CC_ConvertPixelType/Ex, the frame fetches that convert (QX_CC_GetImageForRGB/BGR) and saving.
//
// Sources: Mono8/10/12/14/16 (10 to 16 bits in 16-bit little-endian containers), Mono10/12 packed
// (GigE Vision: 2 pixels in 3 bytes) and Mono10p/12p (LSB-first bit stream), Bayer GR/RG/GB/BG in
// 8 bits, 10/12/16 bits in 16-bit containers, 10/12 packed and 10p/12p, RGB8, BGR8, RGBA8, BGRA8,
// YUV422 (UYVY), YUV422 YUYV, YUV411 (UYYVYY) and YUV444 (UYV). Deeper samples are scaled to 8
// bits by dropping their low bits (a value beyond the format's range saturates at 255).
#pragma once

#include <cstdint>

namespace sim {

// Pixel-format codes the SDK header does not name but the Java enum carries.
constexpr uint32_t kPixMono10p = 0x010A0046u;
constexpr uint32_t kPixMono12p = 0x010C0047u;
constexpr uint32_t kPixBayerGR10Packed = 0x010C0026u;
constexpr uint32_t kPixBayerRG10Packed = 0x010C0027u;
constexpr uint32_t kPixBayerGB10Packed = 0x010C0028u;
constexpr uint32_t kPixBayerBG10Packed = 0x010C0029u;
constexpr uint32_t kPixBayerGR12Packed = 0x010C002Au;
constexpr uint32_t kPixBayerRG12Packed = 0x010C002Bu;
constexpr uint32_t kPixBayerGB12Packed = 0x010C002Cu;
constexpr uint32_t kPixBayerBG12Packed = 0x010C002Du;
constexpr uint32_t kPixBayerGR10p = 0x010A0056u;
constexpr uint32_t kPixBayerRG10p = 0x010A0058u;
constexpr uint32_t kPixBayerGB10p = 0x010A0054u;
constexpr uint32_t kPixBayerBG10p = 0x010A0052u;
constexpr uint32_t kPixBayerGR12p = 0x010C0057u;
constexpr uint32_t kPixBayerRG12p = 0x010C0059u;
constexpr uint32_t kPixBayerGB12p = 0x010C0055u;
constexpr uint32_t kPixBayerBG12p = 0x010C0053u;
constexpr uint32_t kPixBayerGR16 = 0x0110002Eu;
constexpr uint32_t kPixBayerRG16 = 0x0110002Fu;
constexpr uint32_t kPixBayerGB16 = 0x01100030u;
constexpr uint32_t kPixBayerBG16 = 0x01100031u;
// Depth maps of the 3D camera (PFNC Coord3D_C16: one unsigned 16-bit coordinate per pixel); the
// converter reads them as 16-bit grey.
constexpr uint32_t kPixCoord3DC16 = 0x011000B8u;

// How a Bayer mosaic becomes colour (QX_CC_SetBayerCvtQuality): nearest neighbour within each 2x2
// tile, bilinear (the default), or edge-aware (green interpolated along the smoother direction,
// red and blue from the colour differences to that green).
enum BayerQuality : uint32_t { kBayerNearest = 0, kBayerBilinear = 1, kBayerEdgeAware = 2 };

// Settings of one conversion that a handle can change; the defaults give the plain conversion.
struct ConversionOptions {
    uint32_t bayerQuality = kBayerBilinear;
    bool bayerFilter = false;  // smooth the demosaiced colour differences (false colour at edges)
    // Bilinear demosaicing of frames of 2 megapixels and more in bands of rows on up to 4 threads
    // (the same image as one thread makes). Saving asks for it; the frame fetches, whose callers
    // copy the result out at memory speed, do not.
    bool bandedBayer = false;
};

// What a pixel format is, as far as the converter and the image functions need to know.
enum class PixelFamily : uint8_t { kMono, kBayer, kColour, kYuv };
struct PixelFormatInfo {
    PixelFamily family;
    uint8_t bits;           // significant bits of a sample (8 for colour and YUV)
    uint8_t bytesPerPixel;  // whole bytes a pixel takes; 0 for packed and bit-stream formats
    uint8_t cfa[4];         // Bayer: colours (0 R, 1 G, 2 B) of the 2x2 tile at the top left
};
// False for a format the converter does not know.
bool DescribePixelFormat(uint32_t pixelFormat, PixelFormatInfo* info);

// The samples of a Mono or Bayer image at full precision, one per pixel, for `count` pixels from
// the first; PackSamples writes them back in the format's layout (ImageBytes(format, count, 1)
// bytes; a bit stream's unused top bits are zero). False for other families.
bool UnpackSamples(const uint8_t* source, uint32_t pixelFormat, uint64_t count, uint16_t* samples);
bool PackSamples(const uint16_t* samples, uint32_t pixelFormat, uint64_t count, uint8_t* target);

// Bytes an image of the format takes (packed formats rounded up to whole bytes); 0 for a format the
// simulator does not know. Saturates at UINT64_MAX.
uint64_t ImageBytes(uint32_t pixelFormat, uint32_t width, uint32_t height);

// Whether `ConvertImage` can turn `from` into `to` (to: QX_GVSP_PIX_RGB8_PACKED, BGR8_PACKED, MONO8).
bool CanConvert(uint32_t from, uint32_t to);

// Whether the image width suits the format's pixel groups (YUV422: even, YUV411: a multiple of 4;
// every other format: any width).
bool WidthFits(uint32_t pixelFormat, uint32_t width);

// Converts a whole image. `source` holds ImageBytes(from, width, height) bytes; `target` takes
// ImageBytes(to, width, height) bytes, which the caller has checked against its capacity. The two
// must not overlap. Returns QXSIM_OK, QXSIM_E_NOT_SUPPORTED (no conversion between the formats,
// or a width that does not suit the source format) or QXSIM_E_RESOURCE (no memory for scratch).
int32_t ConvertImage(const uint8_t* source, uint32_t from, uint32_t width, uint32_t height,
                     uint8_t* target, uint32_t to, const ConversionOptions& options = ConversionOptions());

}  // namespace sim
