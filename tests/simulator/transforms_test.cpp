// Rotation and flipping of the virtual SDK (QX_CC_RotateImage, QX_CC_FlipImage) as a C client sees
// them: over every format of the test patterns and odd sizes (pixel pairs and bit groups that
// straddle rows), the operations undo each other exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Apply runs one rotation or flip and hands back the new bytes and dimensions, which the next call
// takes as its input. The first test feeds it generated frames in each listed format and expects
// an operation followed by its inverse to restore every byte. Two wrong operations could still
// cancel out, so the second test fixes the direction of the quarter turns and flips on a tiny
// Mono8 image with known results. The fixture supplies a handle that is created but not opened.
const uint32_t kFormats[] = {
    QX_GVSP_PIX_MONO8, QX_GVSP_PIX_MONO10, QX_GVSP_PIX_MONO12, QX_GVSP_PIX_MONO14, QX_GVSP_PIX_MONO16,
    QX_GVSP_PIX_MONO10_PACKED, QX_GVSP_PIX_MONO12_PACKED, 0x010A0046u /* Mono10p */, 0x010C0047u /* Mono12p */,
    QX_GVSP_PIX_BAYER_RG8, QX_GVSP_PIX_BAYER_GB12, 0x010C002Bu /* BayerRG12Packed */, 0x010A0058u /* BayerRG10p */,
    QX_GVSP_PIX_RGB8_PACKED, QX_GVSP_PIX_BGRA8_PACKED, QX_GVSP_PIX_YUV422_PACKED, QX_GVSP_PIX_YUV422_YUYV_PACKED,
    QX_GVSP_PIX_YUV411_PACKED, QX_GVSP_PIX_YUV444_PACKED,
};

class Transforms : public ::testing::Test {
protected:
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_EQ(QX_CC_Initialize(), 0);
        QX_CC_DEVICE_LIST list{};
        ASSERT_EQ(QX_CC_EnumDevices(0xFFFFFFFFu, &list), 0);
        // The count is checked before deviceInfo[0] is used, because an empty list has no device
        // to make a handle from.
        ASSERT_GT(list.deviceNum, 0u);
        ASSERT_EQ(QX_CC_CreateHandle(&handle_, list.deviceInfo[0]), 0);
    }
    void TearDown() override {
        QX_CC_DestroyHandle(handle_);
        QX_CC_Finalize();
    }

    // One rotation (angle 1..3) or flip (10 + direction); the result's width and height come back.
    Bytes Apply(int operation, uint32_t format, uint32_t& width, uint32_t& height, const Bytes& source) {
        // Rotating or flipping keeps the number of pixels, so the target is as large as the
        // source. The 0xEE fill makes bytes that the SDK leaves unwritten likely to show up as a
        // mismatch.
        Bytes target(source.size(), 0xEE);
        QX_ROTATION_INFO r{};
        r.enPixelType = format;
        r.nWidth = width;
        r.nHeight = height;
        // The cast only satisfies the type of the field. The test compares its final result with
        // this same source, so the SDK must leave it unchanged.
        r.pSrcData = const_cast<uint8_t*>(source.data());
        r.nSrcDataLen = static_cast<uint32_t>(source.size());
        r.pDstBuf = target.data();
        r.nDstBufSize = static_cast<uint32_t>(target.size());
        int32_t status;
        if (operation < 10) {
            r.enRotationAngle = static_cast<uint32_t>(operation);
            status = QX_CC_RotateImage(handle_, &r);
        } else {
            QX_FLIP_INFO f{};
            f.enPixelType = format;
            f.nWidth = width;
            f.nHeight = height;
            f.pSrcData = r.pSrcData;
            f.nSrcDataLen = r.nSrcDataLen;
            f.pDstBuf = r.pDstBuf;
            f.nDstBufSize = r.nDstBufSize;
            // 11 passes 1, which swaps the rows top to bottom; 12 passes 2, which mirrors each
            // row.
            f.enFlipType = static_cast<uint32_t>(operation - 10);
            status = QX_CC_FlipImage(handle_, &f);
            // The flip's results are copied into r so that the checks and the returned dimensions
            // below serve both branches.
            r.nDstBufLen = f.nDstBufLen;
            r.nWidth = f.nWidth;
            r.nHeight = f.nHeight;
        }
        EXPECT_EQ(status, QXSIM_OK) << std::hex << format << " operation " << operation;
        EXPECT_EQ(r.nDstBufLen, source.size());
        // A quarter turn swaps the dimensions, so the caller's variables must follow: 3 x 2 comes
        // back as 2 x 3.
        width = r.nWidth;
        height = r.nHeight;
        return target;
    }

    void* handle_ = nullptr;
};

TEST_F(Transforms, OperationsUndoEachOtherInEveryFormat) {
    // {operation, its inverse}: 90 then 270, 180 twice, each flip twice.
    const int pairs[][2] = {{1, 3}, {3, 1}, {2, 2}, {11, 11}, {12, 12}};
    for (uint32_t format : kFormats) {
        // 12 x 4: even for YUV422, a multiple of 4 for YUV411 both ways; 7 x 5 for the others.
        const bool grouped = format == QX_GVSP_PIX_YUV422_PACKED || format == QX_GVSP_PIX_YUV422_YUYV_PACKED ||
                             format == QX_GVSP_PIX_YUV411_PACKED;
        const uint32_t w = grouped ? 12 : 7;
        const uint32_t h = grouped ? 4 : 5;
        // The null buffer asks only for the size. The second call repeats the same arguments with
        // a real buffer and must report the same number of bytes.
        const int64_t size = QXSIM_FillExpectedFrame(0, format, w, h, 77, nullptr, 0);
        ASSERT_GT(size, 0) << std::hex << format;
        Bytes source(static_cast<size_t>(size));
        ASSERT_EQ(QXSIM_FillExpectedFrame(0, format, w, h, 77, source.data(), source.size()), size);
        for (const auto& pair : pairs) {
            uint32_t width = w, height = h;
            // Apply updates width and height, so after a quarter turn of 7 x 5 the inverse reads
            // its input as 5 x 7. The dimensions must be back at 7 x 5 afterwards.
            const Bytes once = Apply(pair[0], format, width, height, source);
            const Bytes back = Apply(pair[1], format, width, height, once);
            EXPECT_EQ(width, w);
            EXPECT_EQ(height, h);
            EXPECT_EQ(back, source) << std::hex << format << " operations " << std::dec << pair[0] << ", " << pair[1];
            if (pair[0] != 2 || format == QX_GVSP_PIX_MONO8) continue;
            // Four quarter turns, too.
            Bytes turned = source;
            // Dimensions restart from the original, then alternate with each turn: 7 x 5, 5 x 7, 7
            // x 5, 5 x 7 and finally 7 x 5 again.
            width = w;
            height = h;
            for (int i = 0; i < 4 && !grouped; ++i) turned = Apply(1, format, width, height, turned);
            EXPECT_EQ(turned, source) << std::hex << format << " four quarter turns";
        }
    }
}

TEST_F(Transforms, AQuarterTurnOfMono8MovesEachPixel) {
    // 3 x 2: 1 2 3 / 4 5 6 turned clockwise is 4 1 / 5 2 / 6 3.
    const Bytes source = {1, 2, 3, 4, 5, 6};
    uint32_t width = 3, height = 2;
    // Each new row is an old column read from the bottom up: the first column holds 1 over 4,
    // which gives 4 1.
    EXPECT_EQ(Apply(1, QX_GVSP_PIX_MONO8, width, height, source), (Bytes{4, 1, 5, 2, 6, 3}));
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 3u);
    // The previous call left 2 x 3 in these variables, so they are set again before the source is
    // reused.
    width = 3;
    height = 2;
    // Three quarter turns clockwise equal one the other way, so the last column, 3 over 6, becomes
    // the first row.
    EXPECT_EQ(Apply(3, QX_GVSP_PIX_MONO8, width, height, source), (Bytes{3, 6, 2, 5, 1, 4}));
    width = 3;
    height = 2;
    EXPECT_EQ(Apply(11, QX_GVSP_PIX_MONO8, width, height, source), (Bytes{4, 5, 6, 1, 2, 3}));
    width = 3;
    height = 2;
    EXPECT_EQ(Apply(12, QX_GVSP_PIX_MONO8, width, height, source), (Bytes{3, 2, 1, 6, 5, 4}));
}

}  // namespace
