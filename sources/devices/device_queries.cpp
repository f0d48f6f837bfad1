// Device queries: the record of a handle's device, whether a device can be opened, and the
// transfer statistics of a handle's device.
#include "QuorixWrapper_Quorix.h"
#include "devices/device_info.h"
#include "jni/jni_toolkit.h"

namespace {

// Answers three device queries from Java, each by passing a local C structure to the SDK and
// copying fields across JNI. The record query copies outward after success, while the access check
// copies the Java object inward first. The statistics query does both: it reads the wanted type
// from the Java object, points the request at the matching buffer and writes the result into the
// nested object for that type. The two signatures name the classes of those nested objects.
#define SIG_NET_DETECT "LQuorixWrapper/QuorixDefines$QX_MATCH_INFO_NET_DETECT;"
#define SIG_USB_DETECT "LQuorixWrapper/QuorixDefines$QX_MATCH_INFO_USB_DETECT;"

// JNI finds a field by name and signature together, so each "J" (long) or "I" (int) here must
// match the Java declaration.
void WriteNetStatistics(JNIEnv* env, const QX_MATCH_INFO_NET_DETECT& net, jobject target) {
    ObjectFields fields(env, target);
    fields.Set("receiveDataSize", "J", LowSigned(net.receiveDataSize));
    fields.Set("lostPacketCount", "J", LowSigned(net.lostPacketCount));
    fields.Set("lostFrameCount", "I", net.lostFrameCount);
    fields.Set("netRecvFrameCount", "I", net.netRecvFrameCount);
    fields.Set("requestResendPacketCount", "J", LowSigned(net.requestResendPacketCount));
    fields.Set("resendPacketCount", "J", LowSigned(net.resendPacketCount));
}

void WriteUsbStatistics(JNIEnv* env, const QX_MATCH_INFO_USB_DETECT& usb, jobject target) {
    ObjectFields fields(env, target);
    fields.Set("receiveDataSize", "J", LowSigned(usb.receiveDataSize));
    fields.Set("receivedFrameCount", "I", usb.receivedFrameCount);
    fields.Set("errorFrameCount", "I", usb.errorFrameCount);
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetDeviceInfo(JNIEnv* env, jclass, jobject handleObject,
                                                                      jobject deviceInfo) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (deviceInfo == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_CC_DEVICE_INFO record = {};
    int status = QX_CC_GetDeviceInfo(sdkHandle, &record);
    // After a failure the caller's object keeps its old contents, and the returned status is the
    // only result.
    if (status == 0) FillDeviceInfoObject(env, &record, deviceInfo);
    return status;
}

JNIEXPORT jboolean JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1IsDeviceAccessible(JNIEnv* env, jclass,
                                                                               jobject deviceInfo, jint accessMode) {
    if (deviceInfo == nullptr) return JNI_FALSE;
    QX_CC_DEVICE_INFO record = {};
    GetDeviceInfo(env, deviceInfo, &record);  // a type without a variant: the header, for the SDK to judge
    // The cast keeps the bit pattern: a Java -1 reaches the SDK as 4294967295.
    return QX_CC_IsDeviceAccessible(&record, static_cast<uint32_t>(accessMode)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetAllMatchInfo(JNIEnv* env, jclass, jobject handleObject,
                                                                        jobject statistics) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (statistics == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_MATCH_INFO_QUERY request = {};
    QX_MATCH_INFO_NET_DETECT net = {};
    QX_MATCH_INFO_USB_DETECT usb = {};

    ObjectFields query(env, statistics);  // reached through its own class
    const uint32_t type = static_cast<uint32_t>(query.Get("type", "I"));
    request.type = type;
    if (type == QX_MATCH_TYPE_NET_DETECT) {
        // The request borrows the address of a local, so the buffer is declared outside this
        // branch to stay alive through the SDK call and the copy afterwards.
        request.info = &net;
        request.infoSize = sizeof net;
    } else if (type == QX_MATCH_TYPE_USB_DETECT) {
        request.info = &usb;
        request.infoSize = sizeof usb;
    } else {
        // An unknown type ends here, before the SDK is called and with the Java object unchanged.
        return STATUS_INVALID_PARAMETER;
    }
    int status = QX_CC_GetAllMatchInfo(sdkHandle, &request);

    const bool network = type == QX_MATCH_TYPE_NET_DETECT;
    // Just one nested object is fetched, the one matching the type.
    LocalRef<jobject> target(env, network ? query.GetObject("matchInfoNetDetect", SIG_NET_DETECT)
                                          : query.GetObject("matchInfoUsbDetect", SIG_USB_DETECT));
    // Checked after the SDK call, so a null nested object replaces whatever status the SDK gave.
    if (!target) return STATUS_INVALID_PARAMETER;
    // Written whatever the status: zeros where the SDK wrote nothing.
    if (network) {
        WriteNetStatistics(env, net, target.get());
    } else {
        WriteUsbStatistics(env, usb, target.get());
    }
    return status;
}
