// Headers of bitmap files (BMP) built in memory: the 14-byte file header, the 40-byte information
// header and, for 8 bits per pixel, a 256-entry grey palette. Rows are stored top-down (negative
// height) and each row is padded to a multiple of 4 bytes, as every bitmap reader expects; the
// header's sizes count the padding.
#pragma once

#include <cstdint>

constexpr uint32_t BITMAP_FILE_HEADER_SIZE = 14;
constexpr uint32_t BITMAP_INFO_HEADER_SIZE = 40;
constexpr uint32_t BITMAP_HEADERS_SIZE = BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE;  // 54

struct BitmapHeaderParams {
    uint32_t width;
    uint32_t height;
    uint16_t bitsPerPixel;  // 8, 16 or 24
};

// Bytes of one stored row: width x bytes per pixel, rounded up to a multiple of 4.
uint64_t BitmapRowStride(uint32_t width, uint16_t bitsPerPixel);

// Writes the headers (and the palette for 8 bits) at destination, which must have room for them
// (54 bytes, 1078 with the palette), and stores the offset of the pixel data. Returns STATUS_OK,
// STATUS_INVALID_PARAMETER (no destination or parameters, width or height 0) or
// STATUS_NOT_SUPPORTED (bits per pixel other than 8, 16, 24; nothing written).
int32_t ConfigBmpHead(uint8_t* destination, uint32_t* pixelOffset, const BitmapHeaderParams* params);
