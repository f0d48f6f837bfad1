#include "parameters/node_access.h"

#include "jni/field_access.h"

void SetHolderValue(JNIEnv* env, jobject holder, const char* holderClass, const char* signature, uint64_t word) {
    jclass cls = env->FindClass(holderClass);
    if (cls == nullptr) return;  // NoClassDefFoundError pending for the caller
    jfieldID field = env->GetFieldID(cls, "value", signature);
    env->DeleteLocalRef(cls);
    if (field == nullptr) return;  // NoSuchFieldError pending
    // The word is unpacked as for any field: a boolean byte that is not 0 is JNI_TRUE.
    SetFieldWord(env, holder, field, signature, word);
}
