/*
 * Turns Java enum members and requested array lengths into unsigned numbers for native records.
 */
#include "imaging/imaging_fields.h"

#include <cstdio>

#include "jni/jni_toolkit.h"

bool ReadEnumNumber(JNIEnv* env, jobject object, const char* field, const char* enumClassName, uint32_t* number) {
    jclass enumClass = env->FindClass(enumClassName);
    if (enumClass == nullptr) return false;  // NoClassDefFoundError pending
    jmethodID getnValue = env->GetMethodID(enumClass, "getnValue", "()I");
    env->DeleteLocalRef(enumClass);
    if (getnValue == nullptr) return false;
    char signature[256];
    std::snprintf(signature, sizeof signature, "L%s;", enumClassName);
    LocalRef<jobject> member(env, GetObjectFieldValue(env, object, field, signature));
    // A null field gives false and leaves number untouched.
    if (!member) return false;
    *number = static_cast<uint32_t>(env->CallIntMethod(member.get(), getnValue));
    // If getnValue threw, number holds no usable value.
    return !env->ExceptionCheck();
}

// A negative length becomes huge when unsigned, so the array's size wins: for 100 elements, -1
// gives 100 and 40 gives 40.
uint32_t LengthWithin(JNIEnv* env, jarray array, jint length) {
    const uint32_t requested = static_cast<uint32_t>(length);
    const uint32_t available = static_cast<uint32_t>(env->GetArrayLength(array));
    return requested < available ? requested : available;
}
