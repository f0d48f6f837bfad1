/*
 * Builds the headers of an in-memory bitmap in two local arrays, then copies them to the caller's
 * buffer, followed by a grey palette for 8-bit images. The row stride feeds the size fields, so a
 * caller must lay out its rows with the same stride.
 */
#include "acquisition/bitmap_header.h"

#include <cstring>

#include "QuorixStatus.h"
#include "frame/safe_copy.h"

namespace {

// Stores the low byte first by shifting, so the result does not depend on the host's byte order or
// on alignment.
void PutU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

uint64_t BitmapRowStride(uint32_t width, uint16_t bitsPerPixel) {
    // Widened before multiplying so a large width cannot wrap; width 5 at 24 bits gives 15 bytes,
    // rounded up to 16.
    uint64_t rowBytes = static_cast<uint64_t>(width) * (bitsPerPixel / 8u);
    return (rowBytes + 3u) & ~static_cast<uint64_t>(3u);
}

int32_t ConfigBmpHead(uint8_t* destination, uint32_t* pixelOffset, const BitmapHeaderParams* params) {
    if (destination == nullptr || params == nullptr || params->width == 0 || params->height == 0) {
        return STATUS_INVALID_PARAMETER;
    }
    uint8_t fileHeader[BITMAP_FILE_HEADER_SIZE];
    uint8_t infoHeader[BITMAP_INFO_HEADER_SIZE];
    // Fields not set below stay zero, including the compression field, where zero means
    // uncompressed.
    std::memset(fileHeader, 0, sizeof fileHeader);
    std::memset(infoHeader, 0, sizeof infoHeader);
    uint16_t bits = params->bitsPerPixel;
    if (bits != 8 && bits != 16 && bits != 24) return STATUS_NOT_SUPPORTED;

    uint32_t paletteEntries = bits == 8 ? 256u : 0u;
    uint32_t offset = BITMAP_HEADERS_SIZE + 4u * paletteEntries;
    // The sizes are 32-bit fields of the format; padded rows are counted.
    uint32_t imageSize = static_cast<uint32_t>(BitmapRowStride(params->width, bits) * params->height);

    fileHeader[0] = 'B';
    fileHeader[1] = 'M';
    PutU32(fileHeader + 2, imageSize + offset);
    PutU32(fileHeader + 10, offset);

    PutU32(infoHeader + 0, BITMAP_INFO_HEADER_SIZE);
    PutU32(infoHeader + 4, params->width);
    // A height of 2 is stored as -2, the bytes FE FF FF FF.
    PutU32(infoHeader + 8, static_cast<uint32_t>(-static_cast<int32_t>(params->height)));  // top-down rows
    PutU16(infoHeader + 12, 1);
    PutU16(infoHeader + 14, bits);
    PutU32(infoHeader + 20, imageSize);

    QXW_SAFE_MEMCPY("ConfigBmpHead", destination, sizeof fileHeader, fileHeader, sizeof fileHeader);
    QXW_SAFE_MEMCPY("ConfigBmpHead", destination + BITMAP_FILE_HEADER_SIZE, sizeof infoHeader, infoHeader,
                    sizeof infoHeader);
    for (uint32_t i = 0; i < paletteEntries; ++i) {
        // Entry i is grey level i, so pixel values serve directly as brightness; the fourth byte
        // is reserved.
        uint8_t entry[4] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
        QXW_SAFE_MEMCPY("ConfigBmpHead", destination + BITMAP_HEADERS_SIZE + 4 * i, sizeof entry, entry, sizeof entry);
    }
    // Written only on success; callers may pass null.
    if (pixelOffset != nullptr) *pixelOffset = offset;
    return STATUS_OK;
}
