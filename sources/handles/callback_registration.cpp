// Binding Java callback objects to a Handle: frames, named and all device events, exceptions, and
// the switches of a device event's notification.
//
// Each kind keeps one context record per Handle on the native heap, made at its first registration
// and reused by every later one (the callback object and the withHandle flag are replaced, the
// cached Java objects kept). The references a re-registration replaces are not released: a
// callback under way on an SDK thread may still be using them. Named-event and all-event
// registrations share the event context, so the latest of either serves every event of the Handle.
#include <cstdlib>

#include "QuorixWrapper_Quorix.h"
#include "handles/callback_contexts.h"
#include "handles/callback_dispatch.h"
#include "jni/jni_toolkit.h"

namespace {

// A global reference to the class named `name`, or null when it is not found.
jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (local == nullptr) {
        env->ExceptionClear();  // NoClassDefFoundError: the reference stays null
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// The Java classes a context keeps for building its cached objects.
void BindClasses(JNIEnv* env, ImageCallbackContext* context) {
    context->frameInfoClassRef = GlobalClass(env, CLASS_FRAME_OUT_INFO);
    context->pixelTypeClassRef = GlobalClass(env, CLASS_PIXEL_TYPE);
}
void BindClasses(JNIEnv* env, EventCallbackContext* context) {
    context->eventInfoClassRef = GlobalClass(env, CLASS_EVENT_OUT_INFO);
}
void BindClasses(JNIEnv*, ExceptionCallbackContext*) {}

// The context whose address the Handle's long field holds, made zero-filled and its address stored
// when the field is 0, then bound to `callback`. Null when it cannot be allocated.
template <class Context>
Context* BindContext(JNIEnv* env, jobject handleObject, const char* field, jobject callback, int32_t withHandle) {
    auto* context = reinterpret_cast<Context*>(static_cast<uintptr_t>(GetLongFieldValue(env, handleObject, field)));
    const bool created = context == nullptr;
    if (created) {
        context = static_cast<Context*>(std::calloc(1, sizeof(Context)));
        if (context == nullptr) return nullptr;
    }
    context->callbackRef = env->NewGlobalRef(callback);
    context->handleRef = env->NewGlobalRef(handleObject);
    env->GetJavaVM(&context->javaVm);
    BindClasses(env, context);
    if (created) SetHandleContextField(env, handleObject, field, static_cast<jlong>(reinterpret_cast<uintptr_t>(context)));
    context->withHandle = withHandle;
    return context;
}

int32_t RegisterImageCallBackBase(JNIEnv* env, jobject handleObject, jobject callback, int32_t withHandle) {
    if (handleObject == nullptr) {
        DebugTrace("RegisterImageCallBackBase handle is null\n");
        return STATUS_INVALID_HANDLE;
    }
    void* sdkHandle = GetSdkHandle(env, handleObject);
    if (callback == nullptr) {
        DebugTrace("RegisterImageCallBackBase callBack is null\n");
        return QX_CC_RegisterImageCallBackEx(sdkHandle, nullptr, nullptr);
    }
    auto* context = BindContext<ImageCallbackContext>(env, handleObject, FIELD_IMAGE_CALL_PARAM, callback, withHandle);
    if (context == nullptr) return STATUS_RESOURCE_FAILURE;
    return QX_CC_RegisterImageCallBackExJava(sdkHandle, ImageCallBack, context);
}

int32_t RegisterEventCallBackBase(JNIEnv* env, jobject handleObject, jstring eventName, jobject callback,
                                  int32_t withHandle) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (eventName == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    // The SDK may keep the name for as long as the registration lasts: the characters are never
    // released.
    const char* name = UtfChars(env, eventName).leak();
    if (name == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError stays pending for Java
    if (callback == nullptr) return QX_CC_RegisterEventCallBackEx(sdkHandle, name, nullptr, nullptr);

    auto* context = BindContext<EventCallbackContext>(env, handleObject, FIELD_EVENT_CALL_PARAM, callback, withHandle);
    if (context == nullptr) return STATUS_RESOURCE_FAILURE;
    return QX_CC_RegisterEventCallBackExJava(sdkHandle, name, EventCallBack, context);
}

int32_t RegisterAllEventCallBackBase(JNIEnv* env, jobject handleObject, jobject callback, int32_t withHandle) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    if (callback == nullptr) return QX_CC_RegisterAllEventCallBack(sdkHandle, nullptr, nullptr);

    auto* context = BindContext<EventCallbackContext>(env, handleObject, FIELD_EVENT_CALL_PARAM, callback, withHandle);
    if (context == nullptr) return STATUS_RESOURCE_FAILURE;
    return QX_CC_RegisterAllEventCallBackJava(sdkHandle, AllEventCallBack, context);
}

int32_t RegisterExceptionCallBackBase(JNIEnv* env, jobject handleObject, jobject callback, int32_t withHandle) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    if (callback == nullptr) return QX_CC_RegisterExceptionCallBack(sdkHandle, nullptr, nullptr);

    auto* context =
        BindContext<ExceptionCallbackContext>(env, handleObject, FIELD_EXCEPTION_CALL_PARAM, callback, withHandle);
    if (context == nullptr) return STATUS_RESOURCE_FAILURE;
    return QX_CC_RegisterExceptionCallBack(sdkHandle, ExceptionCallBack, context);
}

int32_t SwitchEventNotification(JNIEnv* env, jobject handleObject, jstring eventName, bool on) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (eventName == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, eventName);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError stays pending for Java
    return on ? QX_CC_EventNotificationOn(sdkHandle, name.get()) : QX_CC_EventNotificationOff(sdkHandle, name.get());
}

}  // namespace

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1RegisterImageCallBack__LQuorixWrapper_QuorixDefines_00024Handle_2LQuorixWrapper_CameraImageCallBack_2(
    JNIEnv* env, jclass, jobject handleObject, jobject callback) {
    return RegisterImageCallBackBase(env, handleObject, callback, 0);
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1RegisterImageCallBack__LQuorixWrapper_QuorixDefines_00024Handle_2LQuorixWrapper_QuorixDefines_00024ImageCallBack_2(
    JNIEnv* env, jclass, jobject handleObject, jobject callback) {
    return RegisterImageCallBackBase(env, handleObject, callback, 1);
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1RegisterEventCallBack__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2LQuorixWrapper_CameraEventCallBack_2(
    JNIEnv* env, jclass, jobject handleObject, jstring eventName, jobject callback) {
    return RegisterEventCallBackBase(env, handleObject, eventName, callback, 0);
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1RegisterEventCallBack__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2LQuorixWrapper_QuorixDefines_00024EventCallBack_2(
    JNIEnv* env, jclass, jobject handleObject, jstring eventName, jobject callback) {
    return RegisterEventCallBackBase(env, handleObject, eventName, callback, 1);
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1RegisterAllEventCallBack__LQuorixWrapper_QuorixDefines_00024Handle_2LQuorixWrapper_CameraAllEventCallBack_2(
    JNIEnv* env, jclass, jobject handleObject, jobject callback) {
    return RegisterAllEventCallBackBase(env, handleObject, callback, 0);
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1RegisterAllEventCallBack__LQuorixWrapper_QuorixDefines_00024Handle_2LQuorixWrapper_QuorixDefines_00024AllEventCallBack_2(
    JNIEnv* env, jclass, jobject handleObject, jobject callback) {
    return RegisterAllEventCallBackBase(env, handleObject, callback, 1);
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1RegisterExceptionCallBack__LQuorixWrapper_QuorixDefines_00024Handle_2LQuorixWrapper_CameraExceptionCallBack_2(
    JNIEnv* env, jclass, jobject handleObject, jobject callback) {
    return RegisterExceptionCallBackBase(env, handleObject, callback, 0);
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1RegisterExceptionCallBack__LQuorixWrapper_QuorixDefines_00024Handle_2LQuorixWrapper_QuorixDefines_00024ExceptionCallBack_2(
    JNIEnv* env, jclass, jobject handleObject, jobject callback) {
    return RegisterExceptionCallBackBase(env, handleObject, callback, 1);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EventNotificationOn(JNIEnv* env, jclass,
                                                                            jobject handleObject, jstring eventName) {
    return SwitchEventNotification(env, handleObject, eventName, true);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1EventNotificationOff(JNIEnv* env, jclass,
                                                                             jobject handleObject, jstring eventName) {
    return SwitchEventNotification(env, handleObject, eventName, false);
}
