/*
 * Ends the life of the callback contexts whose addresses sit in a Handle's long fields. Each
 * release reads the address, deletes the global references, frees the record and zeroes the field,
 * so repeating it does nothing. There is no locking: no dispatch may still be using the context.
 */
#include "handles/callback_contexts.h"

#include <cstdlib>

#include "jni/jni_toolkit.h"

namespace {

// Cached objects stay null until the first frame or event, so null is normal here.
void DeleteGlobal(JNIEnv* env, jobject ref) {
    if (ref != nullptr) env->DeleteGlobalRef(ref);
}

template <typename Context>
Context* ContextOf(JNIEnv* env, jobject handleObject, const char* field) {
    return reinterpret_cast<Context*>(static_cast<uintptr_t>(GetFieldValue(env, handleObject, field, "J")));
}

}  // namespace

// If the class or field is not found, nothing is written and the Java exception stays pending.
void SetHandleContextField(JNIEnv* env, jobject handleObject, const char* field, jlong address) {
    jclass handleClass = env->FindClass(CLASS_HANDLE);
    if (handleClass == nullptr) return;
    jfieldID id = env->GetFieldID(handleClass, field, "J");
    if (id != nullptr) env->SetLongField(handleObject, id, address);
    env->DeleteLocalRef(handleClass);
}

void ReleaseImageContext(JNIEnv* env, jobject handleObject) {
    auto* context = ContextOf<ImageCallbackContext>(env, handleObject, FIELD_IMAGE_CALL_PARAM);
    if (context == nullptr) return;
    DeleteGlobal(env, context->frameInfoClassRef);
    DeleteGlobal(env, context->callbackRef);
    DeleteGlobal(env, context->handleRef);
    DeleteGlobal(env, context->frameInfoRef);
    DeleteGlobal(env, context->pixelTypeClassRef);
    DeleteGlobal(env, context->imageDataRef);
    // The record must come from the C allocator, and its references must be deleted first because
    // they are read from it.
    std::free(context);
    SetHandleContextField(env, handleObject, FIELD_IMAGE_CALL_PARAM, 0);
}

void ReleaseExceptionContext(JNIEnv* env, jobject handleObject) {
    auto* context = ContextOf<ExceptionCallbackContext>(env, handleObject, FIELD_EXCEPTION_CALL_PARAM);
    if (context == nullptr) return;
    DeleteGlobal(env, context->callbackRef);
    DeleteGlobal(env, context->handleRef);
    std::free(context);
    SetHandleContextField(env, handleObject, FIELD_EXCEPTION_CALL_PARAM, 0);
}

void ReleaseEventContext(JNIEnv* env, jobject handleObject) {
    auto* context = ContextOf<EventCallbackContext>(env, handleObject, FIELD_EVENT_CALL_PARAM);
    if (context == nullptr) return;
    DeleteGlobal(env, context->callbackRef);
    DeleteGlobal(env, context->handleRef);
    DeleteGlobal(env, context->eventInfoRef);
    DeleteGlobal(env, context->eventInfoClassRef);
    // No destructor runs here, so a reference added to the struct needs its own DeleteGlobal
    // above.
    std::free(context);
    SetHandleContextField(env, handleObject, FIELD_EVENT_CALL_PARAM, 0);
}
