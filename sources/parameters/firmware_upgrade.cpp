// Firmware upgrade from a host file, and polling its progress. The progress natives write the
// holder whatever the SDK's status: after a failure it gets the zeroed value.
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"
#include "parameters/path_call.h"
#include "transport/transport_settings.h"

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1LocalUpgrade(JNIEnv* env, jclass, jobject handleObject,
                                                                     jstring file) {
    return CallSdkWithPath(env, handleObject, file, QX_CC_LocalUpgrade);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetUpgradeProcess(JNIEnv* env, jclass, jobject handleObject,
                                                                          jobject progress) {
    return ReadTransportSetting(env, handleObject, progress, QX_CC_GetUpgradeProcess,
                                HolderWrite::kAlwaysThroughInteger);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetUpgradeProcessEx(JNIEnv* env, jclass,
                                                                            jobject handleObject, jobject holder) {
    return ReadTransportSetting(env, handleObject, holder, QX_CC_GetUpgradeProcess,
                                HolderWrite::kAlwaysThroughOwnClass);
}
