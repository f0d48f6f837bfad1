// Overlays of the virtual SDK through its C API: shapes drawn for a handle are burned into the
// handle's conversions, and whatever their size or place they never touch a byte outside the image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"

namespace {

// A draw call takes no image, so its effect shows only when Convert passes a flat grey picture
// through the same handle and returns the pixels. Shapes stay on the handle from one conversion to
// the next, which lets a test draw once and then compare several output formats. The fixture makes
// a new handle for each test, so the shapes of one test do not reach another.
constexpr uint32_t kMono8 = QX_GVSP_PIX_MONO8;
constexpr uint32_t kRgb8 = QX_GVSP_PIX_RGB8_PACKED;
constexpr uint32_t kBgr8 = QX_GVSP_PIX_BGR8_PACKED;
// Differs from the grey level 10 and from the channel extremes 0 and 255, so a stray write of one
// of those values changes a guard byte.
constexpr uint8_t kGuard = 0xA5;
constexpr size_t kGuardBytes = 64;

class Overlays : public ::testing::Test {
protected:
    // The handle is created but not opened: the draw and convert calls below are expected to
    // succeed without QX_CC_OpenDevice.
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_EQ(QX_CC_Initialize(), 0);
        QX_CC_DEVICE_LIST list{};
        ASSERT_EQ(QX_CC_EnumDevices(0xFFFFFFFFu, &list), 0);
        ASSERT_EQ(QX_CC_CreateHandle(&handle_, list.deviceInfo[0]), 0);
    }
    void TearDown() override {
        QX_CC_DestroyHandle(handle_);
        QX_CC_Finalize();
    }

    // Converts a grey image of `width` x `height` into `to` between guard bytes; false when a guard changed.
    bool Convert(uint32_t width, uint32_t height, uint32_t to, std::vector<uint8_t>& out) {
        std::vector<uint8_t> grey(static_cast<size_t>(width) * height, 10);
        // One byte per pixel for Mono8, three for RGB8 and BGR8, without row padding: 7 x 5 takes
        // 35 or 105 bytes.
        const size_t bytes = grey.size() * (to == kMono8 ? 1 : 3);
        std::vector<uint8_t> guarded(bytes + 2 * kGuardBytes, kGuard);
        QX_CONVERSION_INFO_EX c{};
        c.width = width;
        c.height = height;
        c.srcPixelType = kMono8;
        c.srcData = grey.data();
        c.srcDataLen = static_cast<uint32_t>(grey.size());
        c.dstPixelType = to;
        c.dstBuffer = guarded.data() + kGuardBytes;
        c.dstBufferSize = static_cast<uint32_t>(bytes);
        // EXPECT rather than ASSERT, because a fatal googletest assertion returns without a value
        // and cannot stand in a function returning bool.
        EXPECT_EQ(QX_CC_ConvertPixelTypeEx(handle_, &c), QXSIM_OK);
        out.assign(guarded.begin() + kGuardBytes, guarded.end() - kGuardBytes);
        for (size_t i = 0; i < kGuardBytes; ++i) {
            // Both guards are walked from their outer ends towards the image. For 1 x 1 in Mono8
            // the buffer has 129 bytes, and the last pass checks bytes 63 and 65 around the image
            // byte at 64.
            if (guarded[i] != kGuard || guarded[guarded.size() - 1 - i] != kGuard) return false;
        }
        return true;
    }

    void* handle_ = nullptr;
};

// Channels are passed on unclamped, so that a test can hand the SDK values outside 0 to 1.
QXCC_COLORF Colour(float r, float g, float b, float a) {
    QXCC_COLORF c{};
    c.fR = r, c.fG = g, c.fB = b, c.fAlpha = a;
    return c;
}

TEST_F(Overlays, ShapesOfAnySizeAndPlaceNeverWriteOutsideTheImage) {
    const float huge = 3e38f, inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    // Each row is {top, bottom, left, right}: unbounded, zero width, a single point, wholly above
    // and left of the image, NaN, and infinite. Converting a float that does not fit an integer
    // type is undefined in C++, so such edges have to be limited before they become pixel indices.
    const float edges[][4] = {{-huge, huge, -huge, huge}, {-1e9f, 1e9f, 0, 0}, {0, 0, 0, 0},
                              {-5, -1, -5, -1},           {nan, 3, 0, 2},      {-inf, inf, 1, 1}};
    for (const auto& e : edges) {
        QX_RECTANGLE_INFO r{};
        r.fTop = e[0], r.fBottom = e[1], r.fLeft = e[2], r.fRight = e[3];
        r.stColor = Colour(1, 1, 1, 1);
        r.nLineWidth = 0xFFFFFFFFu;  // wider than any image
        ASSERT_EQ(QX_CC_DrawRect(handle_, &r), QXSIM_OK);
        r.nLineWidth = 3;
        ASSERT_EQ(QX_CC_DrawRect(handle_, &r), QXSIM_OK);
    }
    QX_CIRCLE_INFO c{};
    c.stCenterPoint.fX = 1, c.stCenterPoint.fY = 1, c.fR1 = huge, c.fR2 = -huge, c.nLineWidth = 1000;
    c.stColor = Colour(0, 1, 0, 2.5f);  // alpha beyond 1 counts as 1
    ASSERT_EQ(QX_CC_DrawCircle(handle_, &c), QXSIM_OK);
    QX_LINE_INFO l{};
    l.stStartPoint.fX = -huge, l.stStartPoint.fY = -huge, l.stEndPoint.fX = huge, l.stEndPoint.fY = huge;
    l.nLineWidth = 7;
    l.stColor = Colour(-1, 0, 9, 1);
    ASSERT_EQ(QX_CC_DrawLines(handle_, &l), QXSIM_OK);

    // By now 14 shapes have been drawn on the handle: six rectangles in two line widths, a circle
    // and a line. Each conversion has to cope with them together, down to images of one pixel, one
    // row or one column.
    const uint32_t sizes[][2] = {{1, 1}, {2, 1}, {1, 3}, {7, 5}, {64, 2}};
    for (const auto& size : sizes) {
        for (uint32_t to : {kMono8, kRgb8, kBgr8}) {
            std::vector<uint8_t> out;
            EXPECT_TRUE(Convert(size[0], size[1], to, out)) << size[0] << " x " << size[1] << " to 0x" << std::hex << to;
        }
    }
}

TEST_F(Overlays, ColourOrderAlphaAndClearing) {
    QX_LINE_INFO l{};
    // With width 1, the line from x = 0 to x = 3 at y = 1 covers exactly the middle row of the 4 x
    // 3 image.
    l.stStartPoint.fX = 0, l.stStartPoint.fY = 1, l.stEndPoint.fX = 3, l.stEndPoint.fY = 1;
    l.nLineWidth = 1;
    l.stColor = Colour(1, 0.5f, 0, 0.5f);
    ASSERT_EQ(QX_CC_DrawLines(handle_, &l), QXSIM_OK);
    std::vector<uint8_t> rgb, bgr, mono;
    ASSERT_TRUE(Convert(4, 3, kRgb8, rgb));
    ASSERT_TRUE(Convert(4, 3, kBgr8, bgr));
    ASSERT_TRUE(Convert(4, 3, kMono8, mono));
    // Row 1 blends 10 with (255, 128, 0) half and half; rows 0 and 2 stay grey.
    for (uint32_t x = 0; x < 4; ++x) {
        // Byte offset of pixel x in row 1, at three bytes per pixel: x = 2 gives (4 + 2) * 3 = 18.
        const size_t p = (1 * 4 + x) * 3;
        EXPECT_EQ(rgb[p], 133) << x;  // round(10 * 0.5 + 255 * 0.5)
        EXPECT_EQ(rgb[p + 1], 69) << x;  // round(10 * 0.5 + 128 * 0.5)
        EXPECT_EQ(rgb[p + 2], 5) << x;
        EXPECT_EQ(bgr[p], 5) << x;
        EXPECT_EQ(bgr[p + 2], 133) << x;
        EXPECT_EQ(mono[4 + x], 81) << x;  // luma of (1, 0.5, 0): 0.5925 -> 151, half with 10: 80.5
        EXPECT_EQ(rgb[x * 3], 10) << x;
        EXPECT_EQ(rgb[(2 * 4 + x) * 3], 10) << x;
    }
    // This rectangle also removes the line drawn earlier, so clearing is not limited to shapes of
    // its own kind.
    QX_RECTANGLE_INFO clear{};  // line width 0
    ASSERT_EQ(QX_CC_DrawRect(handle_, &clear), QXSIM_OK);
    ASSERT_TRUE(Convert(4, 3, kRgb8, rgb));
    for (uint8_t byte : rgb) EXPECT_EQ(byte, 10);
}

TEST_F(Overlays, AHandleHoldsAtMost1024Shapes) {
    // Both end points stay at (0, 0), since only the number of shapes matters here.
    QX_LINE_INFO l{};
    l.nLineWidth = 1;
    l.stColor = Colour(1, 1, 1, 1);
    for (int i = 0; i < 1024; ++i) ASSERT_EQ(QX_CC_DrawLines(handle_, &l), QXSIM_OK) << i;
    EXPECT_EQ(QX_CC_DrawLines(handle_, &l), QXSIM_E_RESOURCE);
    // The handle is already full, yet a null shape gives the parameter error, so the argument is
    // checked before the capacity.
    EXPECT_EQ(QX_CC_DrawLines(handle_, nullptr), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_DrawLines(nullptr, &l), QXSIM_E_HANDLE);
}

}  // namespace
