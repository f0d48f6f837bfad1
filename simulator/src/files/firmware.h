// Firmware files for the virtual devices (docs/simulator.md, "Firmware files"): a 128-byte header
// naming the model and the version, the payload, and a CRC-32 (zlib) over both.
//
//   offset  size  field
//   0       4     magic "QXFW"
//   4       4     format version, 1 (little-endian)
//   8       32    model name, NUL-padded (the device's DeviceModelName)
//   40      32    firmware version, NUL-padded printable ASCII, 1 to 31 bytes
//   72      4     payload length n (little-endian), at most kFirmwarePayloadMax
//   76      52    reserved, zero
//   128     n     payload
//   128+n   4     CRC-32 of bytes 0 .. 128+n-1 (little-endian)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

constexpr size_t kFirmwareHeaderBytes = 128;
constexpr size_t kFirmwarePayloadMax = 16 * 1024 * 1024;
constexpr size_t kFirmwareFileMax = kFirmwareHeaderBytes + kFirmwarePayloadMax + 4;

struct FirmwareImage {
    std::string model;
    std::string version;
};

// Checks a whole firmware file: QXSIM_OK with `out` filled, QXSIM_E_FORMAT for a file that is not
// one, is truncated or has bytes beyond its CRC, or whose version text is unusable, QXSIM_E_CHECKSUM
// when the CRC does not match. The model is the caller's to compare.
int32_t ParseFirmware(const std::vector<uint8_t>& file, FirmwareImage& out);

// A firmware file of that model and version around `payload` (tests, examples).
std::vector<uint8_t> BuildFirmware(const std::string& model, const std::string& version,
                                   const std::vector<uint8_t>& payload);

}  // namespace sim
