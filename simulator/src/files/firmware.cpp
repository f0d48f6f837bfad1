/*
 * Reads and builds firmware files held whole in memory. ParseFirmware checks sizes and magic, then
 * the checksum, then the texts, and fills the result last; BuildFirmware lays out the same fields
 * and computes the checksum over them at the end. Both use the same offsets, so a layout change
 * affects reading and writing together.
 */
#include "files/firmware.h"

#include <zlib.h>

#include <cstring>

#include "QuorixSimStatus.h"
#include "core/device_record.h"

namespace sim {

namespace {

constexpr char kMagic[4] = {'Q', 'X', 'F', 'W'};
constexpr uint32_t kFormatVersion = 1;
constexpr size_t kModelOffset = 8;
constexpr size_t kVersionOffset = 40;
constexpr size_t kTextBytes = 32;
constexpr size_t kPayloadLengthOffset = 72;

// Assembled byte by byte, so neither the host's byte order nor the alignment of `bytes` matters:
// 04 03 02 01 reads as 0x01020304.
uint32_t ReadLe32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void WriteLe32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; i++) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t Crc32(const uint8_t* data, size_t length) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt: feed large files in parts.
    while (length > 0) {
        const uInt part = static_cast<uInt>(length < (1u << 30) ? length : (1u << 30));
        crc = crc32(crc, data, part);
        data += part;
        length -= part;
    }
    return static_cast<uint32_t>(crc);
}

bool PrintableText(const std::string& text) {
    for (char c : text) {
        // Bytes above 0x7F are refused whether char is signed (they are negative) or unsigned.
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

}  // namespace

int32_t ParseFirmware(const std::vector<uint8_t>& file, FirmwareImage& out) {
    // The size is tested first, so the fixed-offset reads that follow stay inside the file.
    if (file.size() < kFirmwareHeaderBytes + 4 || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0 ||
        ReadLe32(file.data() + 4) != kFormatVersion) {
        return QXSIM_E_FORMAT;
    }
    const size_t payload = ReadLe32(file.data() + kPayloadLengthOffset);
    // The length must match exactly: a payload of 100 bytes needs a file of 128 + 100 + 4 = 232.
    if (payload > kFirmwarePayloadMax || file.size() != kFirmwareHeaderBytes + payload + 4) return QXSIM_E_FORMAT;
    const size_t crcOffset = kFirmwareHeaderBytes + payload;
    if (Crc32(file.data(), crcOffset) != ReadLe32(file.data() + crcOffset)) return QXSIM_E_CHECKSUM;
    const char* header = reinterpret_cast<const char*>(file.data());
    FirmwareImage image;
    image.model = FieldText(header + kModelOffset, kTextBytes);
    image.version = FieldText(header + kVersionOffset, kTextBytes);
    // A version that fills its 32 bytes leaves no room for the terminating NUL and is refused.
    if (image.model.empty() || image.version.empty() || image.version.size() >= kTextBytes ||
        !PrintableText(image.version)) {
        return QXSIM_E_FORMAT;
    }
    out = image;
    return QXSIM_OK;
}

std::vector<uint8_t> BuildFirmware(const std::string& model, const std::string& version,
                                   const std::vector<uint8_t>& payload) {
    // Zero-filled, which supplies the reserved bytes.
    std::vector<uint8_t> file(kFirmwareHeaderBytes + payload.size() + 4, 0);
    std::memcpy(file.data(), kMagic, sizeof kMagic);
    WriteLe32(file.data() + 4, kFormatVersion);
    SetFieldText(reinterpret_cast<char*>(file.data() + kModelOffset), kTextBytes, model);
    SetFieldText(reinterpret_cast<char*>(file.data() + kVersionOffset), kTextBytes, version);
    WriteLe32(file.data() + kPayloadLengthOffset, static_cast<uint32_t>(payload.size()));
    if (!payload.empty()) std::memcpy(file.data() + kFirmwareHeaderBytes, payload.data(), payload.size());
    const size_t crcOffset = kFirmwareHeaderBytes + payload.size();
    // Must stay the last write, since the CRC covers every byte before it.
    WriteLe32(file.data() + crcOffset, Crc32(file.data(), crcOffset));
    return file;
}

}  // namespace sim
