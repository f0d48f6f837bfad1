// Pixel conversion of the virtual SDK (QX_CC_ConvertPixelType/Ex): known pixels of every source
// family, bilinear demosaicing in the interior and at the borders, YUV colours, sizes and the
// argument checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kMono8 = QX_GVSP_PIX_MONO8;
constexpr uint32_t kRgb8 = QX_GVSP_PIX_RGB8_PACKED;
constexpr uint32_t kBgr8 = QX_GVSP_PIX_BGR8_PACKED;
constexpr uint32_t kMono10p = 0x010A0046u;
constexpr uint32_t kMono12p = 0x010C0047u;
constexpr uint32_t kBayerRG16 = 0x0110002Fu;
constexpr uint32_t kBayerRG10Packed = 0x010C0027u;
constexpr uint32_t kBayerRG12Packed = 0x010C002Bu;
constexpr uint32_t kBayerRG10p = 0x010A0058u;
constexpr uint32_t kBayerRG12p = 0x010C0059u;

class Conversion : public ::testing::Test {
protected:
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_EQ(QX_CC_Initialize(), 0);
        QX_CC_DEVICE_LIST list{};
        ASSERT_EQ(QX_CC_EnumDevices(0xFFFFFFFFu, &list), 0);
        ASSERT_GT(list.deviceNum, 0u);
        ASSERT_EQ(QX_CC_CreateHandle(&handle_, list.deviceInfo[0]), 0);
    }
    void TearDown() override {
        QX_CC_DestroyHandle(handle_);
        QX_CC_Finalize();
    }

    static QX_CONVERSION_INFO_EX Record(uint32_t from, uint32_t to, uint32_t w, uint32_t h, Bytes& src, Bytes& dst) {
        QX_CONVERSION_INFO_EX info{};
        info.width = w;
        info.height = h;
        info.srcPixelType = from;
        info.srcData = src.data();
        info.srcDataLen = static_cast<uint32_t>(src.size());
        info.dstPixelType = to;
        info.dstBuffer = dst.data();
        info.dstBufferSize = static_cast<uint32_t>(dst.size());
        return info;
    }

    // Converts through QX_CC_ConvertPixelTypeEx; the result has the length the SDK reports.
    Bytes Convert(uint32_t from, uint32_t to, uint32_t w, uint32_t h, Bytes src) {
        Bytes dst(static_cast<size_t>(w) * h * 3 + 16, 0xEE);
        QX_CONVERSION_INFO_EX info = Record(from, to, w, h, src, dst);
        EXPECT_EQ(QX_CC_ConvertPixelTypeEx(handle_, &info), QXSIM_OK);
        dst.resize(info.dstLen);
        return dst;
    }

    void* handle_ = nullptr;
};

// ---- Known pixels of each source family -------------------------------------------------------

struct PixelCase {
    const char* name;
    uint32_t from;
    uint32_t to;
    uint32_t width;
    Bytes source;  // one row
    Bytes expected;
};

// Deeper samples keep their high 8 bits; the packed and bit-stream bytes are written out by hand.
const PixelCase kPixelCases[] = {
    {"Mono8 to RGB8", kMono8, kRgb8, 2, {0x10, 0xF0}, {0x10, 0x10, 0x10, 0xF0, 0xF0, 0xF0}},
    {"Mono8 to BGR8", kMono8, kBgr8, 1, {0x7F}, {0x7F, 0x7F, 0x7F}},
    {"Mono8 to Mono8", kMono8, kMono8, 3, {1, 2, 3}, {1, 2, 3}},
    {"Mono10", QX_GVSP_PIX_MONO10, kMono8, 3, {0xFF, 0x03, 0x55, 0x01, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}},
    {"Mono12", QX_GVSP_PIX_MONO12, kMono8, 2, {0xBC, 0x0A, 0x00, 0x10}, {0xAB, 0xFF}},
    {"Mono14", QX_GVSP_PIX_MONO14, kRgb8, 1, {0x34, 0x12}, {0x48, 0x48, 0x48}},
    {"Mono16", QX_GVSP_PIX_MONO16, kMono8, 1, {0xCD, 0xAB}, {0xAB}},
    // 0xABC, 0x123, 0x456 in GigE Vision packing: high bytes first and third, low nibbles between.
    {"Mono12Packed", QX_GVSP_PIX_MONO12_PACKED, kMono8, 3, {0xAB, 0x3C, 0x12, 0x45, 0x06}, {0xAB, 0x12, 0x45}},
    {"Mono10Packed", QX_GVSP_PIX_MONO10_PACKED, kMono8, 2, {0xFF, 0x03, 0x80}, {0xFF, 0x80}},
    // 0x3FF, 0x000, 0x2AA, 0x155 as a 40-bit little-endian stream 0x556AA003FF.
    {"Mono10p", kMono10p, kMono8, 4, {0xFF, 0x03, 0xA0, 0x6A, 0x55}, {0xFF, 0x00, 0xAA, 0x55}},
    // 0xABC, 0x123 as the stream 0x123ABC.
    {"Mono12p", kMono12p, kRgb8, 2, {0xBC, 0x3A, 0x12}, {0xAB, 0xAB, 0xAB, 0x12, 0x12, 0x12}},
    {"RGB8 to BGR8", kRgb8, kBgr8, 2, {1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}},
    {"RGB8 to RGB8", kRgb8, kRgb8, 1, {1, 2, 3}, {1, 2, 3}},
    {"RGBA8 to RGB8", QX_GVSP_PIX_RGBA8_PACKED, kRgb8, 1, {1, 2, 3, 9}, {1, 2, 3}},
    {"BGRA8 to RGB8", QX_GVSP_PIX_BGRA8_PACKED, kRgb8, 1, {3, 2, 1, 9}, {1, 2, 3}},
    // BT.601 luma: 0.299 * 255 = 76.2, 0.587 * 255 = 149.7.
    {"RGB8 to Mono8", kRgb8, kMono8, 3, {255, 0, 0, 0, 255, 0, 255, 255, 255}, {76, 150, 255}},
    {"BGR8 to Mono8", kBgr8, kMono8, 1, {0, 0, 255}, {76}},
    // YUV, full range: white, black and red (Y 76, U 85, V 255 gives 254, 0, 0).
    {"UYVY white, black", QX_GVSP_PIX_YUV422_PACKED, kRgb8, 2, {128, 255, 128, 0}, {255, 255, 255, 0, 0, 0}},
    {"YUYV red", QX_GVSP_PIX_YUV422_YUYV_PACKED, kRgb8, 2, {76, 85, 76, 255}, {254, 0, 0, 254, 0, 0}},
    {"UYVY red to BGR8", QX_GVSP_PIX_YUV422_PACKED, kBgr8, 2, {85, 76, 255, 76}, {0, 0, 254, 0, 0, 254}},
    {"UYVY to Mono8", QX_GVSP_PIX_YUV422_PACKED, kMono8, 2, {85, 76, 255, 200}, {76, 200}},
    {"YUV411 greys", QX_GVSP_PIX_YUV411_PACKED, kRgb8, 4, {128, 0, 255, 128, 16, 235},
     {0, 0, 0, 255, 255, 255, 16, 16, 16, 235, 235, 235}},
    {"YUV444 red", QX_GVSP_PIX_YUV444_PACKED, kRgb8, 1, {85, 76, 255}, {254, 0, 0}},
    {"YUV444 to Mono8", QX_GVSP_PIX_YUV444_PACKED, kMono8, 1, {85, 76, 255}, {76}},
};

TEST_F(Conversion, KnownPixelsOfEverySourceFamily) {
    for (const PixelCase& c : kPixelCases) {
        EXPECT_EQ(Convert(c.from, c.to, c.width, 1, c.source), c.expected) << c.name;
    }
}

TEST_F(Conversion, RgbAndBgrRoundTrip) {
    Bytes image(5 * 3 * 3);
    std::mt19937 random(7);
    for (uint8_t& b : image) b = static_cast<uint8_t>(random());
    const Bytes bgr = Convert(kRgb8, kBgr8, 5, 3, image);
    ASSERT_EQ(bgr.size(), image.size());
    EXPECT_EQ(bgr[0], image[2]);
    EXPECT_EQ(Convert(kBgr8, kRgb8, 5, 3, bgr), image);
}

// ---- Bayer ------------------------------------------------------------------------------------

// RGGB:  R  G  R  G
//        G  B  G  B
const Bytes kBayer4x4 = {10, 200, 30, 180,    //
                         220, 40, 240, 60,    //
                         50, 160, 70, 140,    //
                         250, 80, 255, 100};  //

struct Rgb {
    int x, y;
    uint8_t r, g, b;
};

TEST_F(Conversion, BayerBilinearInteriorAndBorders) {
    const Bytes rgb = Convert(QX_GVSP_PIX_BAYER_RG8, kRgb8, 4, 4, kBayer4x4);
    ASSERT_EQ(rgb.size(), 48u);
    // Missing colours: the rounded mean of that colour's pixels in the 3x3 neighbourhood, cut to
    // the image at the borders.
    const Rgb expected[] = {
        {1, 1, 40, 205, 40},   // blue site: green (220+240+200+160)/4, red from the diagonals
        {2, 1, 50, 240, 50},   // green in a blue row: blue across, red vertically
        {1, 2, 60, 160, 60},   // green in a red row
        {2, 2, 70, 199, 70},   // red site
        {0, 0, 10, 210, 40},   // corner: two greens, one blue
        {3, 3, 70, 198, 100},  // corner blue
        {1, 0, 20, 200, 40},   // top edge green
        {3, 0, 30, 180, 60},   // top right green: one red, one blue
        {0, 2, 50, 210, 60},   // left edge red: three greens
        {3, 1, 50, 187, 60},   // right edge blue
    };
    for (const Rgb& e : expected) {
        const size_t at = (static_cast<size_t>(e.y) * 4 + e.x) * 3;
        EXPECT_EQ((Bytes{rgb[at], rgb[at + 1], rgb[at + 2]}), (Bytes{e.r, e.g, e.b})) << e.x << "," << e.y;
    }
    const Bytes bgr = Convert(QX_GVSP_PIX_BAYER_RG8, kBgr8, 4, 4, kBayer4x4);
    EXPECT_EQ((Bytes{bgr[3 * 5], bgr[3 * 5 + 1], bgr[3 * 5 + 2]}), (Bytes{40, 205, 40}));
    EXPECT_EQ((Bytes{bgr[0], bgr[1], bgr[2]}), (Bytes{40, 210, 10}));
    // Mono8: the luma of the demosaiced pixel, (19595*10 + 38470*210 + 7471*40 + 32768) >> 16.
    EXPECT_EQ(Convert(QX_GVSP_PIX_BAYER_RG8, kMono8, 4, 4, kBayer4x4)[0], 131);
}

// Each order is RGGB seen from another starting pixel: a crop of an RGGB image, one column and/or
// one row in, demosaics to the same interior pixels.
TEST_F(Conversion, BayerOrdersAreShiftedTiles) {
    constexpr uint32_t kSize = 7;
    Bytes raw(kSize * kSize);
    std::mt19937 random(11);
    for (uint8_t& b : raw) b = static_cast<uint8_t>(random());
    const Bytes reference = Convert(QX_GVSP_PIX_BAYER_RG8, kRgb8, kSize, kSize, raw);
    struct Order {
        uint32_t code;
        uint32_t dx, dy;
    };
    const Order orders[] = {{QX_GVSP_PIX_BAYER_GR8, 1, 0}, {QX_GVSP_PIX_BAYER_GB8, 0, 1}, {QX_GVSP_PIX_BAYER_BG8, 1, 1}};
    for (const Order& order : orders) {
        const uint32_t size = kSize - 1;
        Bytes crop;
        for (uint32_t y = 0; y < size; ++y) {
            for (uint32_t x = 0; x < size; ++x) crop.push_back(raw[(y + order.dy) * kSize + x + order.dx]);
        }
        const Bytes rgb = Convert(order.code, kRgb8, size, size, crop);
        for (uint32_t y = 1; y + 1 < size; ++y) {
            for (uint32_t x = 1; x + 1 < size; ++x) {
                for (uint32_t c = 0; c < 3; ++c) {
                    ASSERT_EQ(rgb[(y * size + x) * 3 + c], reference[((y + order.dy) * kSize + x + order.dx) * 3 + c])
                        << std::hex << order.code << std::dec << " at " << x << "," << y;
                }
            }
        }
    }
}

// Deeper Bayer layouts: the 8-bit image with low bits added gives the same result.
Bytes Container16(const Bytes& v8, unsigned bits) {
    Bytes out;
    for (uint8_t v : v8) {
        const unsigned value = (v << (bits - 8)) | ((1u << (bits - 8)) - 1);
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }
    return out;
}

// GigE Vision packing of an even count of samples; the middle byte holds low bits only.
Bytes GigEPacked(const Bytes& v8) {
    Bytes out;
    for (size_t i = 0; i < v8.size(); i += 2) out.insert(out.end(), {v8[i], 0x5A, v8[i + 1]});
    return out;
}

Bytes BitStream(const Bytes& v8, unsigned bits) {
    Bytes out((v8.size() * bits + 7) / 8, 0);
    uint64_t bit = 0;
    for (uint8_t v : v8) {
        const unsigned value = (v << (bits - 8)) | 1u;
        for (unsigned i = 0; i < bits; ++i, ++bit) {
            if (value >> i & 1) out[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
        }
    }
    return out;
}

TEST_F(Conversion, DeeperBayerLayoutsMatchEightBits) {
    const Bytes reference = Convert(QX_GVSP_PIX_BAYER_RG8, kRgb8, 4, 4, kBayer4x4);
    struct Layout {
        uint32_t code;
        Bytes source;
    };
    const Layout layouts[] = {
        {QX_GVSP_PIX_BAYER_RG10, Container16(kBayer4x4, 10)}, {QX_GVSP_PIX_BAYER_RG12, Container16(kBayer4x4, 12)},
        {kBayerRG16, Container16(kBayer4x4, 16)},             {kBayerRG10Packed, GigEPacked(kBayer4x4)},
        {kBayerRG12Packed, GigEPacked(kBayer4x4)},        {kBayerRG10p, BitStream(kBayer4x4, 10)},
        {kBayerRG12p, BitStream(kBayer4x4, 12)},
    };
    for (const Layout& layout : layouts) {
        EXPECT_EQ(Convert(layout.code, kRgb8, 4, 4, layout.source), reference) << std::hex << layout.code;
    }
}

// ---- Sizes and argument checks ----------------------------------------------------------------

struct SizeCase {
    uint32_t format;
    uint32_t width, height;
    uint32_t bytes;
};

// Packed formats count bits over the whole image, rounded up to a byte.
const SizeCase kSizeCases[] = {
    {kMono8, 5, 3, 15},
    {QX_GVSP_PIX_MONO12, 3, 1, 6},
    {QX_GVSP_PIX_MONO12_PACKED, 3, 1, 5},
    {QX_GVSP_PIX_MONO10_PACKED, 4, 2, 12},
    {kMono10p, 3, 1, 4},
    {kMono12p, 3, 3, 14},
    {kBayerRG10p, 5, 1, 7},
    {QX_GVSP_PIX_RGBA8_PACKED, 2, 2, 16},
    {QX_GVSP_PIX_YUV411_PACKED, 4, 1, 6},
    {QX_GVSP_PIX_YUV422_PACKED, 2, 1, 4},
    {QX_GVSP_PIX_YUV444_PACKED, 1, 1, 3},
};

TEST_F(Conversion, SourceMustHoldTheWholeImage) {
    for (const SizeCase& c : kSizeCases) {
        Bytes src(c.bytes, 0x80), dst(static_cast<size_t>(c.width) * c.height * 3);
        QX_CONVERSION_INFO_EX info = Record(c.format, kRgb8, c.width, c.height, src, dst);
        EXPECT_EQ(QX_CC_ConvertPixelTypeEx(handle_, &info), QXSIM_OK) << std::hex << c.format;
        info.srcDataLen = c.bytes - 1;
        EXPECT_EQ(QX_CC_ConvertPixelTypeEx(handle_, &info), QXSIM_E_PARAMETER) << std::hex << c.format;
    }
}

TEST_F(Conversion, DestinationCapacityAndOutputLength) {
    Bytes src(6 * 4, 0x40), dst(6 * 4 * 3 + 4, 0xEE);
    QX_CONVERSION_INFO_EX info = Record(kMono8, kRgb8, 6, 4, src, dst);
    info.dstBufferSize = 6 * 4 * 3 - 1;
    info.dstLen = 0xDEAD;
    EXPECT_EQ(QX_CC_ConvertPixelTypeEx(handle_, &info), QXSIM_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(info.dstLen, 0xDEADu);  // a failure leaves the record alone
    EXPECT_EQ(dst[0], 0xEE);
    info.dstBufferSize = 6 * 4 * 3;
    EXPECT_EQ(QX_CC_ConvertPixelTypeEx(handle_, &info), QXSIM_OK);
    EXPECT_EQ(info.dstLen, 72u);
    EXPECT_EQ(dst[71], 0x40);
    EXPECT_EQ(dst[72], 0xEE);  // nothing beyond the image

    // The 16-bit record: same checks, same result.
    QX_CONVERSION_INFO small{};
    small.width = 6;
    small.height = 4;
    small.srcPixelType = kMono8;
    small.srcData = src.data();
    small.srcDataLen = static_cast<uint32_t>(src.size());
    small.dstPixelType = kMono8;
    small.dstBuffer = dst.data();
    small.dstBufferSize = 23;
    EXPECT_EQ(QX_CC_ConvertPixelType(handle_, &small), QXSIM_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(small.dstLen, 0u);
    small.dstBufferSize = 24;
    EXPECT_EQ(QX_CC_ConvertPixelType(handle_, &small), QXSIM_OK);
    EXPECT_EQ(small.dstLen, 24u);
    small.srcDataLen = 23;
    EXPECT_EQ(QX_CC_ConvertPixelType(handle_, &small), QXSIM_E_PARAMETER);
}

TEST_F(Conversion, RefusesBadArguments) {
    Bytes src(64, 0), dst(256, 0);
    const QX_CONVERSION_INFO_EX good = Record(QX_GVSP_PIX_YUV422_PACKED, kRgb8, 4, 2, src, dst);
    struct Case {
        const char* name;
        std::function<void(QX_CONVERSION_INFO_EX&)> change;
        int32_t status;
    };
    const Case cases[] = {
        {"valid", [](QX_CONVERSION_INFO_EX&) {}, QXSIM_OK},
        {"null source", [](QX_CONVERSION_INFO_EX& i) { i.srcData = nullptr; }, QXSIM_E_PARAMETER},
        {"null destination", [](QX_CONVERSION_INFO_EX& i) { i.dstBuffer = nullptr; }, QXSIM_E_PARAMETER},
        {"zero height", [](QX_CONVERSION_INFO_EX& i) { i.height = 0; }, QXSIM_E_PARAMETER},
        {"unknown source format", [](QX_CONVERSION_INFO_EX& i) { i.srcPixelType = 0x01234567u; }, QXSIM_E_NOT_SUPPORTED},
        {"target not offered", [](QX_CONVERSION_INFO_EX& i) { i.dstPixelType = QX_GVSP_PIX_MONO16; },
         QXSIM_E_NOT_SUPPORTED},
        {"odd width of YUV422", [](QX_CONVERSION_INFO_EX& i) { i.width = 3; }, QXSIM_E_NOT_SUPPORTED},
        {"overlapping buffers", [&src](QX_CONVERSION_INFO_EX& i) { i.dstBuffer = src.data() + 8; i.dstBufferSize = 56; },
         QXSIM_E_PARAMETER},
    };
    for (const Case& c : cases) {
        QX_CONVERSION_INFO_EX info = good;
        c.change(info);
        EXPECT_EQ(QX_CC_ConvertPixelTypeEx(handle_, &info), c.status) << c.name;
    }
    EXPECT_EQ(QX_CC_ConvertPixelTypeEx(handle_, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_ConvertPixelType(handle_, nullptr), QXSIM_E_PARAMETER);
    QX_CONVERSION_INFO_EX info = good;
    EXPECT_EQ(QX_CC_ConvertPixelTypeEx(nullptr, &info), QXSIM_E_HANDLE);
    ASSERT_EQ(QX_CC_Finalize(), 0);
    EXPECT_EQ(QX_CC_ConvertPixelTypeEx(handle_, &info), QXSIM_E_NOT_INITIALIZED);
}

}  // namespace
