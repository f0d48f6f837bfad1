// GigE stream tuning: the control channel's (GVCP) timeout and retries, the stream channel's
// (GVSP) timeout, and the resending of lost stream packets. Every setting is one unsigned 32-bit
// value that crosses as the Java int's bit pattern; getters return it through a holder.
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"

namespace {

using SdkGetter = int32_t (*)(void*, uint32_t*);
using SdkSetter = int32_t (*)(void*, uint32_t);

// When a getter writes its holder, and through which class.
enum class HolderWrite {
    kIntegerOnSuccess,  // java.lang.Integer's field, only when the SDK succeeded
    kIntegerAlways,     // java.lang.Integer's field, whatever the status (the zeroed value after a failure)
    kOwnClassAlways,    // the holder's own field `value` "I", whatever the status
};

jint GetSetting(JNIEnv* env, jobject handleObject, jobject holder, SdkGetter get, HolderWrite write) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    uint32_t value = 0;
    int32_t status = get(sdkHandle, &value);
    if (write == HolderWrite::kIntegerOnSuccess && status != 0) return status;
    if (write == HolderWrite::kOwnClassAlways) {
        SetFieldValue(env, holder, "value", "I", value);
    } else {
        SetHolderValue(env, holder, "java/lang/Integer", "I", value);
    }
    return status;
}

enum class ValueCheck { kNone, kNotNegative };

jint SetSetting(JNIEnv* env, jobject handleObject, jint value, SdkSetter set, ValueCheck check) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (check == ValueCheck::kNotNegative && value < 0) return STATUS_INVALID_PARAMETER;
    return set(GetSdkHandle(env, handleObject), static_cast<uint32_t>(value));
}

// The second and third resend values of the one-value form of QX_GIGE_SetResend.
constexpr uint32_t kDefaultResendValue2 = 10;
constexpr uint32_t kDefaultResendValue3 = 50;

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetGvcpTimeout(JNIEnv* env, jclass, jobject handleObject,
                                                                         jobject value) {
    return GetSetting(env, handleObject, value, QX_GIGE_GetGvcpTimeout, HolderWrite::kIntegerOnSuccess);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetGvcpTimeoutEx(JNIEnv* env, jclass, jobject handleObject,
                                                                           jobject holder) {
    return GetSetting(env, handleObject, holder, QX_GIGE_GetGvcpTimeout, HolderWrite::kOwnClassAlways);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetGvcpTimeout(JNIEnv* env, jclass, jobject handleObject,
                                                                         jint value) {
    return SetSetting(env, handleObject, value, QX_GIGE_SetGvcpTimeout, ValueCheck::kNone);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetGvspTimeout(JNIEnv* env, jclass, jobject handleObject,
                                                                         jobject value) {
    return GetSetting(env, handleObject, value, QX_GIGE_GetGvspTimeout, HolderWrite::kIntegerAlways);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetGvspTimeoutEx(JNIEnv* env, jclass, jobject handleObject,
                                                                           jobject holder) {
    return GetSetting(env, handleObject, holder, QX_GIGE_GetGvspTimeout, HolderWrite::kOwnClassAlways);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetGvspTimeout(JNIEnv* env, jclass, jobject handleObject,
                                                                         jint value) {
    return SetSetting(env, handleObject, value, QX_GIGE_SetGvspTimeout, ValueCheck::kNotNegative);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetRetryGvcpTimes(JNIEnv* env, jclass,
                                                                            jobject handleObject, jobject value) {
    return GetSetting(env, handleObject, value, QX_GIGE_GetRetryGvcpTimes, HolderWrite::kIntegerOnSuccess);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetRetryGvcpTimesEx(JNIEnv* env, jclass,
                                                                              jobject handleObject, jobject holder) {
    return GetSetting(env, handleObject, holder, QX_GIGE_GetRetryGvcpTimes, HolderWrite::kOwnClassAlways);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetRetryGvcpTimes(JNIEnv* env, jclass,
                                                                            jobject handleObject, jint value) {
    return SetSetting(env, handleObject, value, QX_GIGE_SetRetryGvcpTimes, ValueCheck::kNone);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetResendMaxRetryTimes(JNIEnv* env, jclass,
                                                                                 jobject handleObject, jobject value) {
    return GetSetting(env, handleObject, value, QX_GIGE_GetResendMaxRetryTimes, HolderWrite::kIntegerAlways);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetResendMaxRetryTimesEx(JNIEnv* env, jclass,
                                                                                   jobject handleObject,
                                                                                   jobject holder) {
    return GetSetting(env, handleObject, holder, QX_GIGE_GetResendMaxRetryTimes, HolderWrite::kOwnClassAlways);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetResendMaxRetryTimes(JNIEnv* env, jclass,
                                                                                 jobject handleObject, jint value) {
    return SetSetting(env, handleObject, value, QX_GIGE_SetResendMaxRetryTimes, ValueCheck::kNotNegative);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetResendTimeInterval(JNIEnv* env, jclass,
                                                                                jobject handleObject, jobject value) {
    return GetSetting(env, handleObject, value, QX_GIGE_GetResendTimeInterval, HolderWrite::kIntegerAlways);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1GetResendTimeIntervalEx(JNIEnv* env, jclass,
                                                                                  jobject handleObject,
                                                                                  jobject holder) {
    return GetSetting(env, handleObject, holder, QX_GIGE_GetResendTimeInterval, HolderWrite::kOwnClassAlways);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetResendTimeInterval(JNIEnv* env, jclass,
                                                                                jobject handleObject, jint value) {
    return SetSetting(env, handleObject, value, QX_GIGE_SetResendTimeInterval, ValueCheck::kNotNegative);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetResend__LQuorixWrapper_QuorixDefines_00024Handle_2I(
    JNIEnv* env, jclass, jobject handleObject, jint value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (value < 0) return STATUS_INVALID_PARAMETER;
    return QX_GIGE_SetResend(GetSdkHandle(env, handleObject), static_cast<uint32_t>(value), kDefaultResendValue2,
                             kDefaultResendValue3);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1GIGE_1SetResend__LQuorixWrapper_QuorixDefines_00024Handle_2III(
    JNIEnv* env, jclass, jobject handleObject, jint first, jint second, jint third) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // All three are checked before the handle is read.
    if (first < 0 || second < 0 || third < 0) return STATUS_INVALID_PARAMETER;
    return QX_GIGE_SetResend(GetSdkHandle(env, handleObject), static_cast<uint32_t>(first),
                             static_cast<uint32_t>(second), static_cast<uint32_t>(third));
}
