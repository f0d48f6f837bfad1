// GigE stream tuning: the control channel's (GVCP) timeout and retries, the stream channel's
// (GVSP) timeout, and the resending of lost stream packets. Every setting is one unsigned 32-bit
// value that crosses as the Java int's bit pattern; getters return it through a holder.
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"
#include "transport/transport_settings.h"

namespace {

// The second and third resend values of the one-value form of QX_GIGE_SetResend.
constexpr uint32_t kDefaultResendValue2 = 10;
constexpr uint32_t kDefaultResendValue3 = 50;

}  // namespace

// Each _1 in the exported name is JNI's escape for an underscore, so the Java method is
// QX_GIGE_GetGvcpTimeout and the two names must change together. The parameter called value is the
// holder object, not a number. When the SDK's status is not 0 the holder keeps what it had, so a
// caller's preset survives a failed read.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetGvcpTimeout(JNIEnv* env, jclass, jobject handleObject,
                                                                         jobject value) {
    return ReadTransportSetting(env, handleObject, value, QX_GIGE_GetGvcpTimeout,
                                HolderWrite::kOnSuccessThroughInteger);
}

// Reads the same SDK setting as QX_GIGE_GetGvcpTimeout but writes the holder even on failure: a
// holder preset to 500 then receives 0 if the SDK stored nothing. The returned status alone tells
// a real 0 from that one.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetGvcpTimeoutEx(JNIEnv* env, jclass, jobject handleObject,
                                                                           jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_GIGE_GetGvcpTimeout, HolderWrite::kAlwaysThroughOwnClass);
}

// No value is refused here, so 0 and negative numbers go on to the SDK and its status is the
// answer; -1, for example, arrives as 4294967295. A null Handle still stops the call first.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetGvcpTimeout(JNIEnv* env, jclass, jobject handleObject,
                                                                         jint value) {
    return WriteTransportSetting(env, handleObject, value, ValueCheck::kNone, QX_GIGE_SetGvcpTimeout);
}

// Unlike QX_GIGE_GetGvcpTimeout, this plain getter overwrites its Integer on failure as well, so a
// Java caller must look at the status before using the number.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetGvspTimeout(JNIEnv* env, jclass, jobject handleObject,
                                                                         jobject value) {
    return ReadTransportSetting(env, handleObject, value, QX_GIGE_GetGvspTimeout, HolderWrite::kAlwaysThroughInteger);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetGvspTimeoutEx(JNIEnv* env, jclass, jobject handleObject,
                                                                           jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_GIGE_GetGvspTimeout, HolderWrite::kAlwaysThroughOwnClass);
}

// A negative timeout gives STATUS_INVALID_PARAMETER without reaching the SDK, whereas the GVCP
// setter lets it through; 0 passes here.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetGvspTimeout(JNIEnv* env, jclass, jobject handleObject,
                                                                         jint value) {
    return WriteTransportSetting(env, handleObject, value, ValueCheck::kNotNegative, QX_GIGE_SetGvspTimeout);
}

// Follows the GVCP timeout getter rather than the GVSP one: a failed read leaves the Integer as it
// was.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetRetryGvcpTimes(JNIEnv* env, jclass,
                                                                            jobject handleObject, jobject value) {
    return ReadTransportSetting(env, handleObject, value, QX_GIGE_GetRetryGvcpTimes,
                                HolderWrite::kOnSuccessThroughInteger);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetRetryGvcpTimesEx(JNIEnv* env, jclass,
                                                                              jobject handleObject, jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_GIGE_GetRetryGvcpTimes,
                                HolderWrite::kAlwaysThroughOwnClass);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetRetryGvcpTimes(JNIEnv* env, jclass,
                                                                            jobject handleObject, jint value) {
    return WriteTransportSetting(env, handleObject, value, ValueCheck::kNone, QX_GIGE_SetRetryGvcpTimes);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetResendMaxRetryTimes(JNIEnv* env, jclass,
                                                                                 jobject handleObject, jobject value) {
    return ReadTransportSetting(env, handleObject, value, QX_GIGE_GetResendMaxRetryTimes,
                                HolderWrite::kAlwaysThroughInteger);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetResendMaxRetryTimesEx(JNIEnv* env, jclass,
                                                                                   jobject handleObject,
                                                                                   jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_GIGE_GetResendMaxRetryTimes,
                                HolderWrite::kAlwaysThroughOwnClass);
}

// The sign check keeps -1 from turning into 4294967295 retries; 0 is let through.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetResendMaxRetryTimes(JNIEnv* env, jclass,
                                                                                 jobject handleObject, jint value) {
    return WriteTransportSetting(env, handleObject, value, ValueCheck::kNotNegative, QX_GIGE_SetResendMaxRetryTimes);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetResendTimeInterval(JNIEnv* env, jclass,
                                                                                jobject handleObject, jobject value) {
    return ReadTransportSetting(env, handleObject, value, QX_GIGE_GetResendTimeInterval,
                                HolderWrite::kAlwaysThroughInteger);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetResendTimeIntervalEx(JNIEnv* env, jclass,
                                                                                  jobject handleObject,
                                                                                  jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_GIGE_GetResendTimeInterval,
                                HolderWrite::kAlwaysThroughOwnClass);
}

// The same sign check as for the retry count: an interval of 0 is accepted, -1 is refused before
// the SDK is called.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetResendTimeInterval(JNIEnv* env, jclass,
                                                                                jobject handleObject, jint value) {
    return WriteTransportSetting(env, handleObject, value, ValueCheck::kNotNegative, QX_GIGE_SetResendTimeInterval);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetResend__LQuorixWrapper_QuorixDefines_00024Handle_2I(
    JNIEnv* env, jclass, jobject handleObject, jint value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (value < 0) return STATUS_INVALID_PARAMETER;
    return QX_GIGE_SetResend(GetSdkHandle(env, handleObject), static_cast<uint32_t>(value), kDefaultResendValue2,
                             kDefaultResendValue3);
}

// The closing III of the name matches the three ints; changing the parameters in Java without the
// name would leave the native method unlinked. 100, 0, 20 goes through as given, while 100, -1, 20
// is refused as a whole.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetResend__LQuorixWrapper_QuorixDefines_00024Handle_2III(
    JNIEnv* env, jclass, jobject handleObject, jint first, jint second, jint third) {
    // Tested first, so a null Handle together with a negative value gives STATUS_INVALID_HANDLE.
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // All three are checked before the handle is read.
    if (first < 0 || second < 0 || third < 0) return STATUS_INVALID_PARAMETER;
    return QX_GIGE_SetResend(GetSdkHandle(env, handleObject), static_cast<uint32_t>(first),
                             static_cast<uint32_t>(second), static_cast<uint32_t>(third));
}
