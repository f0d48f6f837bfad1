#include "parameters/node_access.h"

#include <cstring>

void SetHolderValue(JNIEnv* env, jobject holder, const char* holderClass, const char* signature, uint64_t word) {
    jclass cls = env->FindClass(holderClass);
    if (cls == nullptr) return;  // NoClassDefFoundError pending for the caller
    jfieldID field = env->GetFieldID(cls, "value", signature);
    env->DeleteLocalRef(cls);
    if (field == nullptr) return;  // NoSuchFieldError pending
    switch (signature[0]) {
        case 'I':
            env->SetIntField(holder, field, static_cast<jint>(static_cast<uint32_t>(word)));
            break;
        case 'F': {
            uint32_t bits = static_cast<uint32_t>(word);
            float value;
            std::memcpy(&value, &bits, sizeof value);
            env->SetFloatField(holder, field, value);
            break;
        }
        case 'Z':
            // Any SDK byte but 0 is true; the VM keeps only the low bit of what it is given.
            env->SetBooleanField(holder, field, (word & 0xFF) != 0 ? JNI_TRUE : JNI_FALSE);
            break;
        default:
            break;
    }
}
