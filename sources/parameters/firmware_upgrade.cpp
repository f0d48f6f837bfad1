// Firmware upgrade from a host file, and polling its progress. The progress natives write the
// holder whatever the SDK's status: after a failure it gets the zeroed value.
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"
#include "parameters/path_call.h"

namespace {

// Asks the SDK for the progress into a zeroed value.
uint32_t ReadUpgradeProgress(void* sdkHandle, int32_t* status) {
    uint32_t progress = 0;
    *status = QX_CC_GetUpgradeProcess(sdkHandle, &progress);
    return progress;
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1LocalUpgrade(JNIEnv* env, jclass, jobject handleObject,
                                                                     jstring file) {
    return CallSdkWithPath(env, handleObject, file, QX_CC_LocalUpgrade);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetUpgradeProcess(JNIEnv* env, jclass, jobject handleObject,
                                                                          jobject progress) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (progress == nullptr) return STATUS_INVALID_PARAMETER;
    int32_t status;
    const uint32_t value = ReadUpgradeProgress(GetSdkHandle(env, handleObject), &status);
    SetHolderValue(env, progress, "java/lang/Integer", "I", value);
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetUpgradeProcessEx(JNIEnv* env, jclass,
                                                                            jobject handleObject, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (holder == nullptr) return STATUS_INVALID_PARAMETER;
    int32_t status;
    const uint32_t value = ReadUpgradeProgress(GetSdkHandle(env, handleObject), &status);
    SetFieldValue(env, holder, "value", "I", value);
    return status;
}
