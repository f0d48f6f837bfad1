// Reading and writing the fields of QX_CC_DEVICE_INFO records. Texts are fixed-width fields that
// need not be terminated: nothing here reads past a field's width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "QuorixSDK.h"

namespace sim {

// The member of the record's transport union that a transport-layer type selects.
enum class RecordLayout { kGigE, kUsb3, kCamL, kFrameGrabber, kNone };

RecordLayout LayoutOf(uint32_t transportLayerType);

// The text of a field: its bytes up to the first NUL, never more than `width`.
std::string FieldText(const char* field, size_t width);
template <size_t N>
std::string FieldText(const char (&field)[N]) {
    return FieldText(field, N);
}

// Stores `text` in a field, cut to width - 1 bytes so that the field stays terminated; the rest of
// the field is zeroed. Returns false when the text was cut.
bool SetFieldText(char* field, size_t width, const std::string& text);
template <size_t N>
bool SetFieldText(char (&field)[N], const std::string& text) {
    return SetFieldText(field, N, text);
}

// The serial number of a record (empty for a type without a variant).
std::string SerialOf(const QX_CC_DEVICE_INFO& record);

// The texts an enumeration filter looks at: manufacturer and vendor names, model name, serial
// number and user-defined name, as far as the record's variant has them.
std::vector<std::string> IdentityTextsOf(const QX_CC_DEVICE_INFO& record);

// Whether `wanted` (a record handed to QX_CC_CreateHandle) names the device whose record is
// `candidate`; see docs/simulator.md, "Creating a handle".
bool NamesDevice(const QX_CC_DEVICE_INFO& wanted, const QX_CC_DEVICE_INFO& candidate);

// Stores the device version (the firmware version) in the record's field for it, cut to fit;
// false for a type without a variant.
bool SetDeviceVersion(QX_CC_DEVICE_INFO& record, const std::string& version);

// A short description for the SDK log: "GigE QX-G2050M QG2050M00001".
std::string Describe(const QX_CC_DEVICE_INFO& record);

}  // namespace sim
