/*
 * Checks ConfigBmpHead by building headers for small images and reading the fields back at their
 * byte offsets. Build prefills the buffer and the offset with marker values, so the tests can see
 * both what was written and what was left alone. U32 and U16 assemble numbers byte by byte, which
 * fixes the expected layout as little-endian whatever machine runs the tests.
 */
#include "acquisition/bitmap_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "QuorixStatus.h"

namespace {

// Each byte is widened before its shift, because a plain int shifted by 24 would overflow for a
// top byte of 0x80 or more.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

struct Header {
    int32_t status;
    uint32_t offset;
    std::vector<uint8_t> bytes;
};

// 2048 bytes leave room beyond the longest header expected, 1078, so bytes written just past a
// header show up among the 0xEE markers.
Header Build(uint32_t width, uint32_t height, uint16_t bits) {
    Header h{0, 0xDEAD, std::vector<uint8_t>(2048, 0xEE)};
    BitmapHeaderParams params = {};
    params.width = width;
    params.height = height;
    params.bitsPerPixel = bits;
    h.status = ConfigBmpHead(h.bytes.data(), &h.offset, &params);
    return h;
}

TEST(BitmapHeader, TwentyFourBitsFourByTwo) {
    Header h = Build(4, 2, 24);
    ASSERT_EQ(STATUS_OK, h.status);
    EXPECT_EQ(54u, h.offset);
    EXPECT_EQ('B', h.bytes[0]);
    EXPECT_EQ('M', h.bytes[1]);
    // 54 header bytes plus 24 of pixels: a row of 4 pixels takes 12 bytes, already a multiple of
    // four, times 2 rows.
    EXPECT_EQ(78u, U32(h.bytes, 2));
    EXPECT_EQ(0u, U32(h.bytes, 6));
    EXPECT_EQ(54u, U32(h.bytes, 10));
    EXPECT_EQ(40u, U32(h.bytes, 14));
    EXPECT_EQ(4u, U32(h.bytes, 18));
    // A negative height marks rows stored top down in the BMP format.
    EXPECT_EQ(-2, int32_t(U32(h.bytes, 22)));
    EXPECT_EQ(1, U16(h.bytes, 26));
    EXPECT_EQ(24, U16(h.bytes, 28));
    EXPECT_EQ(0u, U32(h.bytes, 30));
    EXPECT_EQ(24u, U32(h.bytes, 34));
    for (size_t at = 38; at < 54; at += 4) EXPECT_EQ(0u, U32(h.bytes, at)) << at;
    EXPECT_EQ(0xEE, h.bytes[54]) << "nothing beyond the headers";
}

TEST(BitmapHeader, SizesCountRowsPaddedToFourBytes) {
    struct Case {
        uint32_t width, height;
        uint16_t bits;
        uint32_t imageSize;
    } cases[] = {
        {3, 2, 24, 12 * 2},  // 9-byte rows stored in 12
        {5, 3, 24, 16 * 3},
        {1, 1, 24, 4},
        {3, 3, 16, 8 * 3},   // 6-byte rows stored in 8
        {2, 2, 16, 4 * 2},
        {5, 2, 8, 8 * 2},
    };
    for (const Case& c : cases) {
        Header h = Build(c.width, c.height, c.bits);
        ASSERT_EQ(STATUS_OK, h.status);
        EXPECT_EQ(c.imageSize, U32(h.bytes, 34)) << c.width << "x" << c.height << "x" << c.bits;
        EXPECT_EQ(c.imageSize + h.offset, U32(h.bytes, 2)) << c.width << "x" << c.height << "x" << c.bits;
    }
    EXPECT_EQ(12u, BitmapRowStride(3, 24));
    EXPECT_EQ(4u, BitmapRowStride(4, 8));
}

TEST(BitmapHeader, EightBitsCarryAGreyPalette) {
    Header h = Build(8, 3, 8);
    ASSERT_EQ(STATUS_OK, h.status);
    // 14 + 40 bytes of headers and 256 palette entries of 4 bytes: 54 + 1024 = 1078.
    EXPECT_EQ(1078u, h.offset);
    EXPECT_EQ(1078u, U32(h.bytes, 10));
    EXPECT_EQ(1078u + 8 * 3, U32(h.bytes, 2));
    EXPECT_EQ(8, U16(h.bytes, 28));
    for (uint32_t i = 0; i < 256; ++i) {
        const uint8_t entry[4] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
        EXPECT_EQ(0, std::memcmp(entry, &h.bytes[54 + 4 * i], 4)) << "entry " << i;
    }
    EXPECT_EQ(0xEE, h.bytes[1078]);
}

TEST(BitmapHeader, RefusalsWriteNothing) {
    // 4 by 2 is a valid size, so the depth alone causes these refusals.
    for (uint16_t bits : {0, 1, 4, 15, 32}) {
        Header h = Build(4, 2, bits);
        EXPECT_EQ(STATUS_NOT_SUPPORTED, h.status) << bits;
        EXPECT_EQ(std::vector<uint8_t>(2048, 0xEE), h.bytes) << bits;
        EXPECT_EQ(0xDEADu, h.offset) << bits;
    }
    EXPECT_EQ(STATUS_INVALID_PARAMETER, Build(0, 2, 24).status);
    EXPECT_EQ(STATUS_INVALID_PARAMETER, Build(4, 0, 24).status);
    EXPECT_EQ(STATUS_INVALID_PARAMETER, Build(0, 0, 32).status) << "the size is tested before the depth";
    BitmapHeaderParams params = {4, 2, 24};
    uint32_t offset = 0;
    EXPECT_EQ(STATUS_INVALID_PARAMETER, ConfigBmpHead(nullptr, &offset, &params));
    uint8_t bytes[64];
    EXPECT_EQ(STATUS_INVALID_PARAMETER, ConfigBmpHead(bytes, &offset, nullptr));
}

}  // namespace
