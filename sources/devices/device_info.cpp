/*
 * Carries one device record between the SDK's structure and its Java object, in both directions.
 * The common fields are copied first; the transport type among them then selects one nested Java
 * object and the matching member of specialInfo, and a Fill or Read helper copies that pair field
 * by field. FillDeviceInfoObject also serves as the per-record step when a whole device list
 * becomes a Java list. Java fields are found by name and type signature, so each string must match
 * the Java declaration letter for letter, unusual spellings included.
 */
#include "devices/device_info.h"

#include <cstring>

#include "devices/record_list.h"
#include "devices/record_text.h"
#include "jni/jni_toolkit.h"

namespace {

// Field signatures in JNI form: an object type is written as L, the class name with slashes, then
// a semicolon, and the dollar sign separates a nested class from its outer class.
#define SIG_GIGE_INFO "LQuorixWrapper/QuorixDefines$QX_GIGE_DEVICE_INFO;"
#define SIG_USB3_INFO "LQuorixWrapper/QuorixDefines$QX_USB3_DEVICE_INFO;"
#define SIG_CAML_INFO "LQuorixWrapper/QuorixDefines$QX_CamL_DEV_INFO;"
#define SIG_CML_INFO "LQuorixWrapper/QuorixDefines$QX_CML_DEVICE_INFO;"
#define SIG_CXP_INFO "LQuorixWrapper/QuorixDefines$QX_CXP_DEVICE_INFO;"
#define SIG_XOF_INFO "LQuorixWrapper/QuorixDefines$QX_XOF_DEVICE_INFO;"

// The nested object a transport type selects, as its field name and signature.
struct Variant {
    const char* field;
    const char* signature;
};

// Sets variant and returns true for a known transport type; for any other it returns false and
// leaves variant unset, so callers must test the result first. The types listed here must agree
// with the switches in FillDeviceInfoObject and GetDeviceInfo: one added only here would find its
// nested object, yet nothing would be copied.
bool VariantOf(uint32_t transportLayerType, Variant* variant) {
    switch (transportLayerType) {
        case QX_GIGE_DEVICE:
        case QX_VIR_GIGE_DEVICE:
        case QX_GENTL_GIGE_DEVICE: *variant = {"gigEInfo", SIG_GIGE_INFO}; return true;
        case QX_USB_DEVICE:
        case QX_VIR_USB_DEVICE: *variant = {"usb3VInfo", SIG_USB3_INFO}; return true;
        // The two Camera Link types do not share an object: QX_CAMERALINK_DEVICE uses camLinfo
        // with its six texts, while QX_GENTL_CAMERALINK_DEVICE uses cmlInfo with the frame-grabber
        // layout.
        case QX_CAMERALINK_DEVICE: *variant = {"camLinfo", SIG_CAML_INFO}; return true;
        case QX_GENTL_CAMERALINK_DEVICE: *variant = {"cmlInfo", SIG_CML_INFO}; return true;
        case QX_GENTL_CXP_DEVICE: *variant = {"cxpInfo", SIG_CXP_INFO}; return true;
        case QX_GENTL_XOF_DEVICE: *variant = {"xofInfo", SIG_XOF_INFO}; return true;
        default: return false;
    }
}

// The addresses go through SetIpField and not as plain "I" fields like the configuration words;
// ReadGigE has to use GetIpField for the same four fields, or the two directions no longer match.
void FillGigE(JNIEnv* env, const QX_GIGE_DEVICE_INFO& c, jobject j) {
    SetFieldValue(env, j, "ipCfgOption", "I", c.ipCfgOption);
    SetFieldValue(env, j, "ipCfgCurrent", "I", c.ipCfgCurrent);
    SetIpField(env, j, "currentIp", c.currentIp);
    SetIpField(env, j, "currentSubNetMask", c.currentSubNetMask);
    SetIpField(env, j, "defultGateWay", c.defultGateWay);
    SetTextField(env, j, "manufacturerName", c.manufacturerName);
    SetTextField(env, j, "modelName", c.modelName);
    SetTextField(env, j, "deviceVersion", c.deviceVersion);
    SetTextField(env, j, "manufacturerSpecificInfo", c.manufacturerSpecificInfo);
    SetTextField(env, j, "serialNumber", c.serialNumber);
    // Of the texts in this record only the user-defined name takes the sanitising writer. ReadGigE
    // reads it back with the same GetTextField as the others.
    SetSanitisedTextField(env, j, "userDefinedName", c.userDefinedName);
    SetIpField(env, j, "netExport", c.netExport);
    SetFieldValue(env, j, "Reserved0", "I", c.Reserved0);
    SetFieldValue(env, j, "Reserved1", "I", c.Reserved1);
}

void FillUsb3(JNIEnv* env, const QX_USB3_DEVICE_INFO& c, jobject j) {
    // The signature "C" is Java's char, which is unsigned and 16 bits wide, so an endpoint byte
    // such as 0x81 arrives as 129; a Java byte would show it as -127.
    SetFieldValue(env, j, "crtlInEndPoint", "C", c.crtlInEndPoint);
    SetFieldValue(env, j, "crtlOutEndPoint", "C", c.crtlOutEndPoint);
    SetFieldValue(env, j, "streamEndPoint", "C", c.streamEndPoint);
    SetFieldValue(env, j, "eventEndPoint", "C", c.eventEndPoint);
    // Java's short is signed, so IDs from 0x8000 up look negative there: 0x8001 shows as -32767.
    // The bits are intact, and ReadUsb3 recovers the number by casting to uint16_t.
    SetFieldValue(env, j, "idVendor", "S", c.idVendor);
    SetFieldValue(env, j, "idProduct", "S", c.idProduct);
    SetFieldValue(env, j, "deviceNumber", "I", c.deviceNumber);
    SetTextField(env, j, "deviceGUID", c.deviceGUID);
    SetTextField(env, j, "vendorName", c.vendorName);
    SetTextField(env, j, "modelName", c.modelName);
    SetTextField(env, j, "familyName", c.familyName);
    SetTextField(env, j, "deviceVersion", c.deviceVersion);
    SetTextField(env, j, "manufacturerName", c.manufacturerName);
    SetTextField(env, j, "serialNumber", c.serialNumber);
    SetSanitisedTextField(env, j, "userDefinedName", c.userDefinedName);
    SetFieldValue(env, j, "bcdUSB", "I", c.bcdUSB);
    SetFieldValue(env, j, "nDeviceAddress", "I", c.nDeviceAddress);
    SetFieldValue(env, j, "nReserved0", "I", c.nReserved0);
    SetFieldValue(env, j, "nReserved1", "I", c.nReserved1);
}

void FillCamL(JNIEnv* env, const QX_CamL_DEV_INFO& c, jobject j) {
    SetTextField(env, j, "portID", c.portID);
    SetTextField(env, j, "modelName", c.modelName);
    SetTextField(env, j, "familyName", c.familyName);
    SetTextField(env, j, "deviceVersion", c.deviceVersion);
    SetTextField(env, j, "manufacturerName", c.manufacturerName);
    SetTextField(env, j, "serialNumber", c.serialNumber);
}

// CML, CXP and XOF share one layout.
void FillFrameGrabberDevice(JNIEnv* env, const QX_CML_DEVICE_INFO& c, jobject j) {
    // Takes the CML type for all three layouts, so cxpInfo and xofInfo can be passed as they are.
    // Here userDefinedName uses the plain text writer, unlike in the GigE and USB3 records.
    SetTextField(env, j, "interfaceID", c.interfaceID);
    SetTextField(env, j, "vendorName", c.vendorName);
    SetTextField(env, j, "modelName", c.modelName);
    SetTextField(env, j, "manufacturerInfo", c.manufacturerInfo);
    SetTextField(env, j, "deviceVersion", c.deviceVersion);
    SetTextField(env, j, "serialNumber", c.serialNumber);
    SetTextField(env, j, "userDefinedName", c.userDefinedName);
    SetTextField(env, j, "DeviceID", c.DeviceID);
}

// The inverse of FillGigE, covering the same fields. The order differs, which has no effect
// because each field is looked up by its own name.
void ReadGigE(JNIEnv* env, jobject j, QX_GIGE_DEVICE_INFO& c) {
    c.ipCfgOption = static_cast<uint32_t>(GetFieldValue(env, j, "ipCfgOption", "I"));
    c.ipCfgCurrent = static_cast<uint32_t>(GetFieldValue(env, j, "ipCfgCurrent", "I"));
    c.Reserved0 = static_cast<uint32_t>(GetFieldValue(env, j, "Reserved0", "I"));
    c.Reserved1 = static_cast<uint32_t>(GetFieldValue(env, j, "Reserved1", "I"));
    c.currentIp = GetIpField(env, j, "currentIp");
    c.currentSubNetMask = GetIpField(env, j, "currentSubNetMask");
    c.defultGateWay = GetIpField(env, j, "defultGateWay");
    GetTextField(env, j, "manufacturerName", c.manufacturerName);
    GetTextField(env, j, "modelName", c.modelName);
    GetTextField(env, j, "deviceVersion", c.deviceVersion);
    GetTextField(env, j, "manufacturerSpecificInfo", c.manufacturerSpecificInfo);
    GetTextField(env, j, "serialNumber", c.serialNumber);
    GetTextField(env, j, "userDefinedName", c.userDefinedName);
    c.netExport = GetIpField(env, j, "netExport");
}

void ReadUsb3(JNIEnv* env, jobject j, QX_USB3_DEVICE_INFO& c) {
    // A Java char can hold more than a byte; the cast keeps the low 8 bits, so 129 becomes 0x81
    // again and 0x0181 would also give 0x81.
    c.crtlInEndPoint = static_cast<uint8_t>(GetFieldValue(env, j, "crtlInEndPoint", "C"));
    c.crtlOutEndPoint = static_cast<uint8_t>(GetFieldValue(env, j, "crtlOutEndPoint", "C"));
    c.streamEndPoint = static_cast<uint8_t>(GetFieldValue(env, j, "streamEndPoint", "C"));
    c.eventEndPoint = static_cast<uint8_t>(GetFieldValue(env, j, "eventEndPoint", "C"));
    // The cast undoes the sign of the Java short: -32767 becomes 0x8001 again.
    c.idVendor = static_cast<uint16_t>(GetFieldValue(env, j, "idVendor", "S"));
    c.idProduct = static_cast<uint16_t>(GetFieldValue(env, j, "idProduct", "S"));
    c.deviceNumber = static_cast<uint32_t>(GetFieldValue(env, j, "deviceNumber", "I"));
    c.nDeviceAddress = static_cast<uint32_t>(GetFieldValue(env, j, "nDeviceAddress", "I"));
    c.nReserved0 = static_cast<uint32_t>(GetFieldValue(env, j, "nReserved0", "I"));
    c.nReserved1 = static_cast<uint32_t>(GetFieldValue(env, j, "nReserved1", "I"));
    GetTextField(env, j, "deviceGUID", c.deviceGUID);
    GetTextField(env, j, "vendorName", c.vendorName);
    GetTextField(env, j, "modelName", c.modelName);
    GetTextField(env, j, "familyName", c.familyName);
    GetTextField(env, j, "deviceVersion", c.deviceVersion);
    GetTextField(env, j, "manufacturerName", c.manufacturerName);
    GetTextField(env, j, "serialNumber", c.serialNumber);
    GetTextField(env, j, "userDefinedName", c.userDefinedName);
    // Only the low 16 bits of the BCD version go back to the SDK.
    c.bcdUSB = static_cast<uint16_t>(GetFieldValue(env, j, "bcdUSB", "I"));
}

void ReadCamL(JNIEnv* env, jobject j, QX_CamL_DEV_INFO& c) {
    GetTextField(env, j, "portID", c.portID);
    GetTextField(env, j, "modelName", c.modelName);
    GetTextField(env, j, "familyName", c.familyName);
    GetTextField(env, j, "deviceVersion", c.deviceVersion);
    GetTextField(env, j, "manufacturerName", c.manufacturerName);
    GetTextField(env, j, "serialNumber", c.serialNumber);
}

// CML records travel without vendorName and manufacturerInfo; CXP and XOF with all eight texts.
void ReadFrameGrabberDevice(JNIEnv* env, jobject j, QX_CML_DEVICE_INFO& c, bool allTexts) {
    GetTextField(env, j, "interfaceID", c.interfaceID);
    // A text that is skipped is not cleared either: the record keeps whatever the caller had in
    // that member.
    if (allTexts) GetTextField(env, j, "vendorName", c.vendorName);
    GetTextField(env, j, "modelName", c.modelName);
    if (allTexts) GetTextField(env, j, "manufacturerInfo", c.manufacturerInfo);
    GetTextField(env, j, "deviceVersion", c.deviceVersion);
    GetTextField(env, j, "serialNumber", c.serialNumber);
    GetTextField(env, j, "userDefinedName", c.userDefinedName);
    GetTextField(env, j, "DeviceID", c.DeviceID);
}

}  // namespace

// Fills an existing Java object in place and creates none. A null record or object is passed over
// silently, and there is no status to report it.
void FillDeviceInfoObject(JNIEnv* env, const QX_CC_DEVICE_INFO* record, jobject deviceInfo) {
    if (record == nullptr || deviceInfo == nullptr) return;
    SetFieldValue(env, deviceInfo, "majorVer", "S", record->majorVer);
    SetFieldValue(env, deviceInfo, "minorVer", "S", record->minorVer);
    SetFieldValue(env, deviceInfo, "macAddrHigh", "I", record->macAddrHigh);
    SetFieldValue(env, deviceInfo, "macAddrLow", "I", record->macAddrLow);
    SetFieldValue(env, deviceInfo, "transportLayerType", "I", record->transportLayerType);
    SetFieldValue(env, deviceInfo, "devTypeInfo", "I", record->devTypeInfo);

    Variant variant;
    // An unknown transport type ends the work here, after the common fields, so Java still gets
    // the versions, the address and the type number itself.
    if (!VariantOf(record->transportLayerType, &variant)) return;
    // This is the nested object the Java side already holds. The LocalRef gives the reference back
    // on every way out, so filling a long device list does not pile up references.
    LocalRef<jobject> nested(env, GetObjectFieldValue(env, deviceInfo, variant.field, variant.signature));
    if (!nested) return;
    const auto& info = record->specialInfo;
    // Chooses again by type because the C++ member differs in type from case to case, which the
    // name and signature in variant cannot express. No default is needed: VariantOf has already
    // turned other types away.
    switch (record->transportLayerType) {
        case QX_GIGE_DEVICE:
        case QX_VIR_GIGE_DEVICE:
        case QX_GENTL_GIGE_DEVICE: FillGigE(env, info.gigEInfo, nested.get()); break;
        case QX_USB_DEVICE:
        case QX_VIR_USB_DEVICE: FillUsb3(env, info.usb3VInfo, nested.get()); break;
        case QX_CAMERALINK_DEVICE: FillCamL(env, info.camLinfo, nested.get()); break;
        case QX_GENTL_CAMERALINK_DEVICE: FillFrameGrabberDevice(env, info.cmlInfo, nested.get()); break;
        case QX_GENTL_CXP_DEVICE: FillFrameGrabberDevice(env, info.cxpInfo, nested.get()); break;
        case QX_GENTL_XOF_DEVICE: FillFrameGrabberDevice(env, info.xofInfo, nested.get()); break;
    }
}

jobject DeviceInfoListToJava(JNIEnv* env, const QX_CC_DEVICE_LIST* list) {
    // The list must not be null, as its count is read at once. The count and QX_MAX_DEVICE_NUM are
    // both handed over, with FillDeviceInfoObject as the function that fills the object for one
    // record.
    return RecordsToJavaList(env, list->deviceInfo, list->deviceNum, QX_MAX_DEVICE_NUM, CLASS_DEVICE_INFO,
                             FillDeviceInfoObject);
}

// The way back, from Java object to SDK record. The record is not cleared first, so members that
// are not read keep what the caller put there; specialInfo in particular is written only through
// the member the transport type selects.
int GetDeviceInfo(JNIEnv* env, jobject deviceInfo, QX_CC_DEVICE_INFO* record) {
    if (record == nullptr) return STATUS_INVALID_PARAMETER;
    // The cast brings back the unsigned value of a signed Java short: a version of 65535 is stored
    // in Java as -1 and returns as 65535.
    record->majorVer = static_cast<uint16_t>(GetFieldValue(env, deviceInfo, "majorVer", "S"));
    record->minorVer = static_cast<uint16_t>(GetFieldValue(env, deviceInfo, "minorVer", "S"));
    record->macAddrHigh = static_cast<uint32_t>(GetFieldValue(env, deviceInfo, "macAddrHigh", "I"));
    record->macAddrLow = static_cast<uint32_t>(GetFieldValue(env, deviceInfo, "macAddrLow", "I"));
    record->transportLayerType = static_cast<uint32_t>(GetFieldValue(env, deviceInfo, "transportLayerType", "I"));
    record->devTypeInfo = static_cast<uint32_t>(GetFieldValue(env, deviceInfo, "devTypeInfo", "I"));

    Variant variant;
    // The type comes from the Java object, so it must have been read before this point. For an
    // unknown type the caller gets STATUS_NOT_SUPPORTED, but the common fields of the record have
    // already been overwritten.
    if (!VariantOf(record->transportLayerType, &variant)) return STATUS_NOT_SUPPORTED;
    LocalRef<jobject> nested(env, GetObjectFieldValue(env, deviceInfo, variant.field, variant.signature));
    // A missing nested object is not an error: the status is STATUS_OK and specialInfo stays as
    // the caller left it.
    if (!nested) return STATUS_OK;
    auto& info = record->specialInfo;
    switch (record->transportLayerType) {
        case QX_GIGE_DEVICE:
        case QX_VIR_GIGE_DEVICE:
        case QX_GENTL_GIGE_DEVICE: ReadGigE(env, nested.get(), info.gigEInfo); break;
        case QX_USB_DEVICE:
        case QX_VIR_USB_DEVICE: ReadUsb3(env, nested.get(), info.usb3VInfo); break;
        case QX_CAMERALINK_DEVICE: ReadCamL(env, nested.get(), info.camLinfo); break;
        // Only this type passes false and so leaves out two texts; CXP and XOF below use the same
        // reader with all eight.
        case QX_GENTL_CAMERALINK_DEVICE: ReadFrameGrabberDevice(env, nested.get(), info.cmlInfo, false); break;
        case QX_GENTL_CXP_DEVICE: ReadFrameGrabberDevice(env, nested.get(), info.cxpInfo, true); break;
        case QX_GENTL_XOF_DEVICE: ReadFrameGrabberDevice(env, nested.get(), info.xofInfo, true); break;
    }
    return STATUS_OK;
}
