/*
 * Interprets enumeration records, whose transport part is a union laid out differently for each
 * transport family. LayoutOf decides which member is live, and the functions that reach into the
 * union switch on its answer first, so a new transport type has to be added there. Texts pass
 * through FieldText and SetFieldText, which keep to the field's width, and NamesDevice builds on
 * the serial numbers read this way to match one record against another. No state is kept and no
 * lock is taken, so callers guard records that threads share.
 */
#include "core/device_record.h"

#include <cstring>

namespace sim {

// The type is compared as a whole value, and an unlisted one gives kNone. Callers then leave the
// union alone: SerialOf returns an empty text, SetDeviceVersion returns false and NamesDevice
// compares headers.
RecordLayout LayoutOf(uint32_t transportLayerType) {
    switch (transportLayerType) {
        case QX_GIGE_DEVICE:
        case QX_VIR_GIGE_DEVICE:
        case QX_GENTL_GIGE_DEVICE:
            return RecordLayout::kGigE;
        case QX_USB_DEVICE:
        case QX_VIR_USB_DEVICE:
            return RecordLayout::kUsb3;
        case QX_CAMERALINK_DEVICE:
            return RecordLayout::kCamL;
        case QX_GENTL_CAMERALINK_DEVICE:
        case QX_GENTL_CXP_DEVICE:
        case QX_GENTL_XOF_DEVICE:
            return RecordLayout::kFrameGrabber;
        default:
            return RecordLayout::kNone;
    }
}

std::string FieldText(const char* field, size_t width) {
    const void* end = std::memchr(field, 0, width);
    // Without a NUL the text fills the field completely, and the whole width is taken.
    const size_t length = end == nullptr ? width : static_cast<size_t>(static_cast<const char*>(end) - field);
    return std::string(field, length);
}

bool SetFieldText(char* field, size_t width, const std::string& text) {
    // Zeroing first removes the tail of a longer old text and supplies the terminator, which the
    // copy below does not write.
    std::memset(field, 0, width);
    // Must come before the next line, where width - 1 would wrap around for a width of 0.
    if (width == 0) return text.empty();
    // With a width of 16, a text of 20 bytes keeps its first 15 and the result is false.
    const size_t length = text.size() < width ? text.size() : width - 1;
    std::memcpy(field, text.data(), length);
    return length == text.size();
}

std::string SerialOf(const QX_CC_DEVICE_INFO& record) {
    const auto& info = record.specialInfo;
    switch (LayoutOf(record.transportLayerType)) {
        case RecordLayout::kGigE: return FieldText(info.gigEInfo.serialNumber);
        case RecordLayout::kUsb3: return FieldText(info.usb3VInfo.serialNumber);
        case RecordLayout::kCamL: return FieldText(info.camLinfo.serialNumber);
        case RecordLayout::kFrameGrabber: return FieldText(info.cmlInfo.serialNumber);
        case RecordLayout::kNone: break;
    }
    return std::string();
}

// The result says whether the record has a version field, not whether the text fitted: the answer
// of SetFieldText is dropped.
bool SetDeviceVersion(QX_CC_DEVICE_INFO& record, const std::string& version) {
    auto& info = record.specialInfo;
    switch (LayoutOf(record.transportLayerType)) {
        case RecordLayout::kGigE: SetFieldText(info.gigEInfo.deviceVersion, version); return true;
        case RecordLayout::kUsb3: SetFieldText(info.usb3VInfo.deviceVersion, version); return true;
        case RecordLayout::kCamL: SetFieldText(info.camLinfo.deviceVersion, version); return true;
        case RecordLayout::kFrameGrabber: SetFieldText(info.cmlInfo.deviceVersion, version); return true;
        case RecordLayout::kNone: break;
    }
    return false;
}

// The number and order of the texts differ by layout, so a caller can search them but not rely on
// an index: entry 1 is the model name for GigE but the manufacturer for USB3.
std::vector<std::string> IdentityTextsOf(const QX_CC_DEVICE_INFO& record) {
    const auto& info = record.specialInfo;
    switch (LayoutOf(record.transportLayerType)) {
        case RecordLayout::kGigE:
            return {FieldText(info.gigEInfo.manufacturerName), FieldText(info.gigEInfo.modelName),
                    FieldText(info.gigEInfo.serialNumber), FieldText(info.gigEInfo.userDefinedName)};
        case RecordLayout::kUsb3:
            return {FieldText(info.usb3VInfo.vendorName), FieldText(info.usb3VInfo.manufacturerName),
                    FieldText(info.usb3VInfo.modelName), FieldText(info.usb3VInfo.serialNumber),
                    FieldText(info.usb3VInfo.userDefinedName)};
        case RecordLayout::kCamL:
            return {FieldText(info.camLinfo.manufacturerName), FieldText(info.camLinfo.modelName),
                    FieldText(info.camLinfo.serialNumber)};
        case RecordLayout::kFrameGrabber:
            return {FieldText(info.cmlInfo.vendorName), FieldText(info.cmlInfo.modelName),
                    FieldText(info.cmlInfo.serialNumber), FieldText(info.cmlInfo.userDefinedName)};
        case RecordLayout::kNone: break;
    }
    return {};
}

namespace {

// The header without its reserved words: versions, MAC, transport type and device type.
bool SameHeader(const QX_CC_DEVICE_INFO& a, const QX_CC_DEVICE_INFO& b) {
    // Compares the bytes in front of reserved, so a field placed behind it in the struct would not
    // count.
    return std::memcmp(&a, &b, offsetof(QX_CC_DEVICE_INFO, reserved)) == 0;
}

}  // namespace

bool NamesDevice(const QX_CC_DEVICE_INFO& wanted, const QX_CC_DEVICE_INFO& candidate) {
    if (wanted.transportLayerType != candidate.transportLayerType) return false;
    const RecordLayout layout = LayoutOf(wanted.transportLayerType);
    if (layout == RecordLayout::kNone) return SameHeader(wanted, candidate);
    // GigE devices are known by their MAC address; a record without one falls back to the serial.
    if (layout == RecordLayout::kGigE && (wanted.macAddrHigh != 0 || wanted.macAddrLow != 0)) {
        // A MAC address settles the match alone; a different serial number is not looked at.
        return wanted.macAddrHigh == candidate.macAddrHigh && wanted.macAddrLow == candidate.macAddrLow;
    }
    const std::string serial = SerialOf(wanted);
    // Without the check for empty, two records that both lack a serial number would name each
    // other.
    return !serial.empty() && serial == SerialOf(candidate);
}

std::string Describe(const QX_CC_DEVICE_INFO& record) {
    const auto& info = record.specialInfo;
    switch (LayoutOf(record.transportLayerType)) {
        case RecordLayout::kGigE:
            return "GigE " + FieldText(info.gigEInfo.modelName) + " " + FieldText(info.gigEInfo.serialNumber);
        case RecordLayout::kUsb3:
            return "USB3 " + FieldText(info.usb3VInfo.modelName) + " " + FieldText(info.usb3VInfo.serialNumber);
        case RecordLayout::kCamL:
            return "CamL " + FieldText(info.camLinfo.modelName) + " " + FieldText(info.camLinfo.serialNumber);
        case RecordLayout::kFrameGrabber: {
            const char* kind = record.transportLayerType == QX_GENTL_CAMERALINK_DEVICE ? "CML "
                               : record.transportLayerType == QX_GENTL_CXP_DEVICE  ? "CXP "
                                                                                   : "XOF ";
            // FieldText returns a std::string, which is what makes adding to the plain character
            // pointer a concatenation.
            return kind + FieldText(info.cmlInfo.modelName) + " " + FieldText(info.cmlInfo.serialNumber);
        }
        case RecordLayout::kNone: break;
    }
    return "type " + std::to_string(record.transportLayerType);
}

}  // namespace sim
