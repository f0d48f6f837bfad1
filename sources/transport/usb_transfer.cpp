// USB3 transport settings of an open device: the size of one transfer, the number of transfers in
// flight, the timeout of synchronous transfers and the number of event nodes. The getters without
// Ex write their java.lang.Integer only on success; the Ex getters write any holder's int `value`
// whatever the SDK's status.
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"
#include "transport/transport_settings.h"

// After a failed read the Integer still holds its earlier number, which can pass for a fresh one
// unless the status is checked.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1USB_1GetTransferSize(JNIEnv* env, jclass, jobject handleObject,
                                                                         jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_USB_GetTransferSize,
                                HolderWrite::kOnSuccessThroughInteger);
}

// After a failure the holder may show 0, the start value of the local the SDK fills, and not the
// number it held before.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1USB_1GetTransferSizeEx(JNIEnv* env, jclass,
                                                                           jobject handleObject, jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_USB_GetTransferSize, HolderWrite::kAlwaysThroughOwnClass);
}

// 0 is refused before the SDK is called, but the test is for zero alone: a negative int passes, -1
// arriving as 4294967295. 1048576 goes through unchanged.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1USB_1SetTransferSize(JNIEnv* env, jclass, jobject handleObject,
                                                                         jint value) {
    return WriteTransportSetting(env, handleObject, value, ValueCheck::kNotZero, QX_USB_SetTransferSize);
}

// Shares the write rule of the transfer size getter: with a preset of 8 and a failing SDK call,
// the Integer stays at 8.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1USB_1GetTransferWays(JNIEnv* env, jclass, jobject handleObject,
                                                                         jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_USB_GetTransferWays,
                                HolderWrite::kOnSuccessThroughInteger);
}

// With the same preset of 8 and a failing call that stores nothing, this holder ends at 0.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1USB_1GetTransferWaysEx(JNIEnv* env, jclass,
                                                                           jobject handleObject, jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_USB_GetTransferWays, HolderWrite::kAlwaysThroughOwnClass);
}

// Refuses 0 with STATUS_INVALID_PARAMETER; the Handle is tested earlier, so null together with 0
// gives STATUS_INVALID_HANDLE.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1USB_1SetTransferWays(JNIEnv* env, jclass, jobject handleObject,
                                                                         jint value) {
    return WriteTransportSetting(env, handleObject, value, ValueCheck::kNotZero, QX_USB_SetTransferWays);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1USB_1GetSyncTimeOut(JNIEnv* env, jclass, jobject handleObject,
                                                                        jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_USB_GetSyncTimeOut,
                                HolderWrite::kOnSuccessThroughInteger);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1USB_1GetSyncTimeOutEx(JNIEnv* env, jclass, jobject handleObject,
                                                                          jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_USB_GetSyncTimeOut, HolderWrite::kAlwaysThroughOwnClass);
}

// The check differs from the other USB setters: a timeout of 0 goes on to the SDK, while -1 is
// refused instead of becoming 4294967295.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1USB_1SetSyncTimeOut(JNIEnv* env, jclass, jobject handleObject,
                                                                        jint value) {
    // The entry line comes before every check, so a refused call is traced too.
    DebugTraceShort("Enter QX_1USB_1SetSyncTimeOut.");
    return WriteTransportSetting(env, handleObject, value, ValueCheck::kNotNegative, QX_USB_SetSyncTimeOut);
}

// Follows the zero check of the transfer setters: 0 is refused, 1 is the smallest positive count
// that goes on, and negatives keep their bit pattern.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1USB_1SetEventNodeNum(JNIEnv* env, jclass, jobject handleObject,
                                                                         jint value) {
    return WriteTransportSetting(env, handleObject, value, ValueCheck::kNotZero, QX_USB_SetEventNodeNum);
}
