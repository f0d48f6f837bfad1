/*
 * Builds a Java exception through its no-argument constructor, fills in its code and text fields
 * and leaves it pending, so Java sees it once the native returns.
 */
#include "jni/errors.h"

#include "jni/field_access.h"

void ThrowCameraControlException(JNIEnv* env, int32_t code, std::string message) {
    jclass cls = env->FindClass("QuorixWrapper/CameraControlException");
    if (cls == nullptr) return;  // NoClassDefFoundError stays pending instead
    jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
    if (constructor == nullptr) {
        env->DeleteLocalRef(cls);
        return;
    }
    jobject exception = env->NewObject(cls, constructor);
    if (exception == nullptr) {
        env->DeleteLocalRef(cls);
        return;
    }
    SetFieldValue(env, exception, "errCode", "I", static_cast<uint32_t>(code));
    jstring text = env->NewStringUTF(message.c_str());
    SetObjectFieldValue(env, exception, "errMsg", SIG_STRING, text);
    // Throw only marks the exception as pending and C++ execution goes on; DeleteLocalRef is among
    // the calls JNI still permits in that state.
    env->Throw(static_cast<jthrowable>(exception));
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(exception);
}
