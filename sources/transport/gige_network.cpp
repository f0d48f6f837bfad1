// GigE network configuration: forcing an address onto a device (from dotted texts or from 32-bit
// addresses), its IP configuration method, the network transfer mode and statistics, the
// process-wide discovery mode and enumeration timeout, the recommended packet size, the stream's
// transmission type, and whether a device named by its record is in multicast status.
#include <cstring>

#include "QuorixWrapper_Quorix.h"
#include "devices/record_text.h"
#include "jni/jni_toolkit.h"

// The two macros use different JNI forms: this one is a bare class name for looking up a class,
// the next is a field signature and therefore needs the leading L and the closing semicolon.
#define CLASS_TRANSMISSION_TYPE_ENUM "QuorixWrapper/QuorixDefines$QX_GIGE_TRANSMISSION_TYPE"
#define SIG_GIGE_DEVICE_INFO "LQuorixWrapper/QuorixDefines$QX_GIGE_DEVICE_INFO;"

namespace {

// QueryMulticastStatus asks this before it reads gigEInfo, so a device of another transport type
// is turned away without its GigE part being looked at.
bool IsGigEType(uint32_t transportLayerType) {
    return transportLayerType == QX_GIGE_DEVICE || transportLayerType == QX_VIR_GIGE_DEVICE ||
           transportLayerType == QX_GENTL_GIGE_DEVICE;
}

// A text field of gigEInfo: its bytes copied into the record's field with the bounded copy, no
// terminator added (the zeroed record ends a shorter text). A text longer than the field fails the
// copy, which the safe-copy hook reports under the native's exported name; a null text leaves the
// field empty.
template <size_t N>
void TextField(JNIEnv* env, const ObjectFields& gige, const char* name, char (&field)[N], const char* function) {
    LocalRef<jstring> text(env, static_cast<jstring>(gige.GetObject(name, SIG_STRING)));
    if (!text) return;
    UtfChars chars(env, text.get());
    if (chars.get() == nullptr) return;  // OutOfMemoryError pending
    // The length leaves out the terminator. For a 16-byte field, a 5-byte text fills bytes 0 to 4
    // and the zeros already there end it; a 16-byte text fills the field with no NUL at all; a
    // 17-byte text is too long and fails.
    QXW_SAFE_MEMCPY(function, field, N, chars.get(), std::strlen(chars.get()));
}

// Needs a zeroed record: TextField adds no terminator and skips null texts, so whatever was in the
// fields before would show through. The function name is handed on for the safe-copy hook's
// report.
void ReadGigEPart(JNIEnv* env, jobject gigEInfo, QX_GIGE_DEVICE_INFO& gige, const char* function) {
    const ObjectFields fields(env, gigEInfo);
    gige.ipCfgOption = static_cast<uint32_t>(fields.Get("ipCfgOption", "I"));
    gige.ipCfgCurrent = static_cast<uint32_t>(fields.Get("ipCfgCurrent", "I"));
    gige.currentIp = GetIpField(env, gigEInfo, "currentIp");
    gige.currentSubNetMask = GetIpField(env, gigEInfo, "currentSubNetMask");
    // The Java field is looked up by this string, so its spelling has to stay the same as in the
    // Java class.
    gige.defultGateWay = GetIpField(env, gigEInfo, "defultGateWay");
    TextField(env, fields, "manufacturerName", gige.manufacturerName, function);
    TextField(env, fields, "modelName", gige.modelName, function);
    TextField(env, fields, "deviceVersion", gige.deviceVersion, function);
    TextField(env, fields, "manufacturerSpecificInfo", gige.manufacturerSpecificInfo, function);
    TextField(env, fields, "serialNumber", gige.serialNumber, function);
    TextField(env, fields, "userDefinedName", gige.userDefinedName, function);
    gige.netExport = GetIpField(env, gigEInfo, "netExport");
    gige.Reserved0 = static_cast<uint32_t>(fields.Get("Reserved0", "I"));
    gige.Reserved1 = static_cast<uint32_t>(fields.Get("Reserved1", "I"));
}

// The forms differ in the status for a device that is not GigE, in how a missing gigEInfo is
// treated, in the name given to the safe-copy hook and in how the holder is written.
enum class MulticastForm { kPlain, kEx };

// The multicast query of both forms: the record from the device object, the SDK's byte, and the
// holder written on success only (through java.lang.Boolean, or the Ex form's holder's own class).
jint QueryMulticastStatus(JNIEnv* env, jobject deviceInfo, jobject holder, MulticastForm form) {
    if (deviceInfo == nullptr || holder == nullptr) return STATUS_INVALID_PARAMETER;
    QX_CC_DEVICE_INFO record;
    // The zeroing is relied on twice: it ends the copied texts, and it supplies the whole GigE
    // part when the plain form finds no gigEInfo.
    std::memset(&record, 0, sizeof record);
    // A byte and not a bool, since the SDK may store a value other than 0 or 1, which a C++ bool
    // cannot hold.
    uint8_t multicast = 0;
    {
        // The inner block ends the field access and the gigEInfo reference before the SDK is
        // called.
        const ObjectFields device(env, deviceInfo);
        // Java has no unsigned short, so versions above 32767 arrive negative; the cast restores
        // them, for example -1 to 65535.
        record.majorVer = static_cast<uint16_t>(device.Get("majorVer", "S"));
        record.minorVer = static_cast<uint16_t>(device.Get("minorVer", "S"));
        record.macAddrHigh = static_cast<uint32_t>(device.Get("macAddrHigh", "I"));
        record.macAddrLow = static_cast<uint32_t>(device.Get("macAddrLow", "I"));
        record.transportLayerType = static_cast<uint32_t>(device.Get("transportLayerType", "I"));
        record.devTypeInfo = static_cast<uint32_t>(device.Get("devTypeInfo", "I"));
        if (!IsGigEType(record.transportLayerType)) {
            // The same refusal has a different status in each form, and callers may depend on
            // which one they get.
            return form == MulticastForm::kEx ? STATUS_INVALID_PARAMETER : STATUS_NOT_SUPPORTED;
        }
        LocalRef<jobject> gigEInfo(env, device.GetObject("gigEInfo", SIG_GIGE_DEVICE_INFO));
        if (gigEInfo) {
            ReadGigEPart(env, gigEInfo.get(), record.specialInfo.gigEInfo,
                         form == MulticastForm::kEx ? "Java_QuorixWrapper_Quorix_QX_1GIGE_1GetMulticastStatusEx"
                                                    : "Java_QuorixWrapper_Quorix_QX_1GIGE_1GetMulticastStatus");
        } else if (form == MulticastForm::kEx) {
            // The Ex form insists on the GigE part, so the SDK is not called without it.
            return STATUS_INVALID_PARAMETER;
        }  // the plain form goes on with the GigE part all zero
    }
    int32_t status = QX_GIGE_GetMulticastStatus(&record, reinterpret_cast<bool*>(&multicast));
    // On failure the holder keeps its earlier value, so the caller has to check the status before
    // reading it.
    if (status != 0) return status;
    if (form == MulticastForm::kEx) {
        SetFieldValue(env, holder, "value", "Z", multicast);
    } else {
        SetHolderValue(env, holder, "java/lang/Boolean", "Z", multicast);
    }
    return STATUS_OK;
}

}  // namespace

// Takes dotted texts, turns them into numbers and uses the same SDK call as ForceIpEx. All three
// texts have to be present; the handle is tested before them.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1ForceIp(JNIEnv* env, jclass, jobject handleObject,
                                                                  jstring ip, jstring mask, jstring gateway) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (ip == nullptr || mask == nullptr || gateway == nullptr) return STATUS_INVALID_PARAMETER;
    UtfChars ipText(env, ip);
    // Each conversion is checked before the next one starts, so that no further string is
    // requested while an exception is pending.
    if (ipText.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    UtfChars maskText(env, mask);
    if (maskText.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    UtfChars gatewayText(env, gateway);
    if (gatewayText.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    // A text that does not parse becomes 0 and goes to the SDK as such.
    int32_t status = QX_GIGE_ForceIpEx(sdkHandle, StringToIp(ipText.get()), StringToIp(maskText.get()),
                                       StringToIp(gatewayText.get()));
    ipText.release();
    maskText.release();
    gatewayText.release();
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1ForceIpEx(JNIEnv* env, jclass, jobject handleObject, jint ip,
                                                                    jint mask, jint gateway) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // Stricter than the text form: a 0 in any of the three is refused here, while a text that
    // parses to 0 is passed on by ForceIp.
    if (ip == 0 || mask == 0 || gateway == 0) return STATUS_INVALID_PARAMETER;
    // Addresses with the top bit set are negative in a Java int: 0xC0A8010A arrives as
    // -1062731510, and the cast gives back 3232235786.
    return QX_GIGE_ForceIpEx(GetSdkHandle(env, handleObject), static_cast<uint32_t>(ip), static_cast<uint32_t>(mask),
                             static_cast<uint32_t>(gateway));
}

// The method comes as a Java enum constant, so its number has to be asked from the object through
// its own class before the SDK can be called.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetIpConfig(JNIEnv* env, jclass, jobject handleObject,
                                                                      jobject type) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (type == nullptr) return STATUS_INVALID_PARAMETER;
    LocalRef<jclass> typeClass(env, env->GetObjectClass(type));
    if (!typeClass) return STATUS_UNKNOWN_ERROR;
    uint32_t method = 0;
    // Without a number the configuration is left alone: the SDK is not called with the 0 that
    // method starts with.
    if (!CallEnumNumber(env, typeClass.get(), type, &method)) return STATUS_INVALID_PARAMETER;
    return QX_GIGE_SetIpConfig(GetSdkHandle(env, handleObject), method);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetNetTransMode(JNIEnv* env, jclass, jobject handleObject,
                                                                          jint mode) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // The mode is not compared with known values here; the SDK's status tells whether it was
    // accepted.
    return QX_GIGE_SetNetTransMode(GetSdkHandle(env, handleObject), static_cast<uint32_t>(mode));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetNetTransInfo(JNIEnv* env, jclass, jobject handleObject,
                                                                          jobject info) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    QX_NETTRANS_INFO record;
    // The fields are written after a failure too, so the record has to start at zero for Java to
    // get zeros and not stack contents.
    std::memset(&record, 0, sizeof record);
    int32_t status = QX_GIGE_GetNetTransInfo(GetSdkHandle(env, handleObject), &record);
    // Whatever the status; the 64-bit counts reach Java as their low 32 bits, signed.
    const ObjectFields fields(env, info);
    // Although the Java field is a long, it gets a 32-bit quantity: 3000000000 bytes show as
    // -1294967296, and 4294967301 shows as 5.
    fields.Set("receiveDataSize", "J", LowSigned(record.receiveDataSize));
    fields.Set("throwFrameCount", "I", static_cast<uint32_t>(record.throwFrameCount));
    fields.Set("netRecvFrameCount", "I", record.netRecvFrameCount);
    fields.Set("requestResendPacketCount", "J", LowSigned(record.requestResendPacketCount));
    fields.Set("resendPacketCount", "J", LowSigned(record.resendPacketCount));
    return status;
}

// Takes no device handle, as the mode applies to the whole process and not to one device; the JNI
// environment is not needed either.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetDiscoveryMode(JNIEnv*, jclass, jint mode) {
    return QX_GIGE_SetDiscoveryMode(static_cast<uint32_t>(mode));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetEnumDevTimeout(JNIEnv*, jclass, jint timeoutMs) {
    // Traced before the check, so refused calls are traced as well.
    DebugTraceShort("Enter QX_1GIGE_1SetEnumDevTimeout.");
    // Without this test the cast would turn -1 into 4294967295 milliseconds. A timeout of 0
    // passes.
    if (timeoutMs < 0) return STATUS_INVALID_PARAMETER;
    return QX_GIGE_SetEnumDevTimeout(static_cast<uint32_t>(timeoutMs));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetOptimalPacketSize(JNIEnv* env, jclass,
                                                                             jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // The SDK's result is returned directly, through the same int that carries
    // STATUS_INVALID_HANDLE above, so the caller has to tell a packet size from a status by its
    // value.
    return QX_CC_GetOptimalPacketSize(GetSdkHandle(env, handleObject));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetTransmissionType(JNIEnv* env, jclass,
                                                                              jobject handleObject, jobject type) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (type == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_TRANSMISSION_TYPE record;
    // Cleared first so that any part of the record not set below goes to the SDK as zero.
    QXW_SAFE_MEMSET("Java_QuorixWrapper_Quorix_QX_1GIGE_1SetTransmissionType", &record, sizeof record, 0,
                    sizeof record);
    // Without a constant there is nothing to ask for the type's number.
    if (!ReadEnumNumber(env, type, "transmissionType", CLASS_TRANSMISSION_TYPE_ENUM, &record.transmissionType)) {
        // The type number is read before the destination, so a missing constant ends the call with
        // nothing sent.
        return STATUS_INVALID_PARAMETER;
    }
    const ObjectFields fields(env, type);
    // The Java field is a long, which can hold any 32-bit address as a positive number; the cast
    // keeps the low 32 bits.
    record.nDestIp = static_cast<uint32_t>(fields.Get("nDestIp", "J"));
    // Ports above 32767 are negative in a Java short: 50000 is stored as -15536, and the cast
    // restores it.
    record.nDestPort = static_cast<uint16_t>(fields.Get("nDestPort", "S"));
    return QX_GIGE_SetTransmissionType(sdkHandle, &record);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetMulticastStatus(JNIEnv* env, jclass, jobject info,
                                                                             jobject status) {
    // No handle is involved: the device is named by its record, so it need not be open in this
    // process's hands; the parameter called status is the holder for the answer, while the SDK's
    // status is the return value.
    return QueryMulticastStatus(env, info, status, MulticastForm::kPlain);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetMulticastStatusEx(JNIEnv* env, jclass, jobject info,
                                                                               jobject holder) {
    // Same query as the plain form, but with a required gigEInfo and a holder that may be any
    // class with a boolean field called value.
    return QueryMulticastStatus(env, info, holder, MulticastForm::kEx);
}
