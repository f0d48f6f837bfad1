// The life of an SDK handle: creation from a device record, open, close, connection test, the
// parameter window, and destruction together with the callback contexts.
#include "QuorixWrapper_Quorix.h"
#include "devices/device_info.h"
#include "handles/callback_contexts.h"
#include "handles/handle_object.h"
#include "jni/jni_toolkit.h"

// Builds the Handle through its no-argument constructor and then writes the private-to-native
// pointer straight into its field, so Java code never has to supply the value.
jobject NewHandleObject(JNIEnv* env, void* sdkHandle) {
    jclass handleClass = env->FindClass(CLASS_HANDLE);
    jmethodID constructor = env->GetMethodID(handleClass, "<init>", "()V");
    jobject handleObject = env->NewObject(handleClass, constructor);
    // Covers a constructor that threw as well as an object that was not allocated. The exception
    // is left pending, and DeleteLocalRef is among the JNI calls permitted in that state.
    if (env->ExceptionCheck() || handleObject == nullptr) {
        if (handleObject != nullptr) env->DeleteLocalRef(handleObject);
        env->DeleteLocalRef(handleClass);
        return nullptr;
    }
    jfieldID handleField = env->GetFieldID(handleClass, "handle", "J");
    // The pointer passes through uintptr_t so that a 32-bit address is widened without its sign:
    // 0x80001000 is stored as 2147487744, not as a negative number.
    env->SetLongField(handleObject, handleField, static_cast<jlong>(reinterpret_cast<uintptr_t>(sdkHandle)));
    env->DeleteLocalRef(handleClass);
    return handleObject;
}

namespace {

// Failures here reach Java as an exception with a null result, because the return value is the
// Handle itself and leaves no room for a status.
jobject CreateHandle(JNIEnv* env, jobject deviceInfo, bool withLog) {
    if (deviceInfo == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_PARAMETER, "device info is null");
        return nullptr;
    }
    // Starts zeroed, so that a member GetDeviceInfo does not fill reaches the SDK as 0 and not as
    // stack garbage.
    QX_CC_DEVICE_INFO record = {};
    GetDeviceInfo(env, deviceInfo, &record);  // the SDK judges the record as it was filled

    void* sdkHandle = nullptr;
    int status = withLog ? QX_CC_CreateHandle(&sdkHandle, &record) : QX_CC_CreateHandleWithoutLog(&sdkHandle, &record);
    if (status != 0) {
        ThrowCameraControlException(env, status, "CreateHandle fail");
        return nullptr;
    }

    jobject handleObject = NewHandleObject(env, sdkHandle);
    // No Java object carries sdkHandle at this point, so no later call from Java could destroy it.
    if (handleObject == nullptr) QX_CC_DestroyHandle(sdkHandle);
    return handleObject;
}

}  // namespace

JNIEXPORT jobject JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1CreateHandle__LQuorixWrapper_QuorixDefines_00024QX_1CC_1DEVICE_1INFO_2(
    JNIEnv* env, jclass, jobject deviceInfo) {
    return CreateHandle(env, deviceInfo, true);
}

JNIEXPORT jobject JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1CreateHandle__LQuorixWrapper_QuorixDefines_00024QX_1CC_1DEVICE_1INFO_2Z(
    JNIEnv* env, jclass, jobject deviceInfo, jboolean log) {
    // JNI_TRUE is 1; any other value selects creation without the log.
    return CreateHandle(env, deviceInfo, log == 1);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1DestroyHandle(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    // The SDK calls no callback of the handle once its destroy has returned, so the contexts are
    // released only after it. A destroy that fails leaves the SDK handle alive (an interface's
    // Handle passed by mistake, a scripted failure) and still calling back with its contexts, so
    // they stay with the Handle until a destroy succeeds.
    int status = QX_CC_DestroyHandle(sdkHandle);
    // The SDK's status goes back unchanged, and the Handle keeps its contexts, so Java can call
    // again with the same object.
    if (status != 0) return status;
    ReleaseImageContext(env, handleObject);
    ReleaseExceptionContext(env, handleObject);
    // One release serves both named-event and all-event registrations, since they share a single
    // context per Handle.
    ReleaseEventContext(env, handleObject);
    return status;
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1OpenDevice__LQuorixWrapper_QuorixDefines_00024Handle_2(JNIEnv* env, jclass,
                                                                                         jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // The short overload fixes the access mode at 1 and the switchover key at 0.
    return QX_CC_OpenDevice(GetSdkHandle(env, handleObject), 1, 0);
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1OpenDevice__LQuorixWrapper_QuorixDefines_00024Handle_2IS(JNIEnv* env, jclass,
                                                                                           jobject handleObject,
                                                                                           jint accessMode,
                                                                                           jshort switchoverKey) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // Java has no unsigned short, so a key of 40000 arrives as -25536 and the cast to uint16_t
    // restores 40000. The mode is not checked here; the SDK judges it.
    return QX_CC_OpenDevice(GetSdkHandle(env, handleObject), static_cast<uint32_t>(accessMode),
                            static_cast<uint16_t>(switchoverKey));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1OpenDeviceForUpgrade(JNIEnv* env, jclass,
                                                                             jobject handleObject, jint accessMode,
                                                                             jshort switchoverKey) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // Mode and key are converted as in OpenDevice, bits unchanged.
    return QX_CC_OpenDeviceForUpgrade(GetSdkHandle(env, handleObject), static_cast<uint32_t>(accessMode),
                                      static_cast<uint16_t>(switchoverKey));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1CloseDevice(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // Closing releases no callback context: the SDK handle still exists, and the contexts go only
    // with a successful DestroyHandle.
    return QX_CC_CloseDevice(GetSdkHandle(env, handleObject));
}

JNIEXPORT jboolean JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1IsDeviceConnected(JNIEnv* env, jclass,
                                                                              jobject handleObject) {
    // A boolean cannot carry STATUS_INVALID_HANDLE, so a null Handle reads as not connected.
    if (handleObject == nullptr) return JNI_FALSE;
    return QX_CC_IsDeviceConnected(GetSdkHandle(env, handleObject)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1OpenParamsGUI(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    return QX_CC_OpenParamsGUI(GetSdkHandle(env, handleObject));
}
