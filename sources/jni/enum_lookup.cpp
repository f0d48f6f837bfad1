/*
 * Translates between numbers and Java enum constants by asking the enum class itself through JNI.
 * Two searches walk the array that values() returns: one compares a field of the constants with a
 * wanted word, the other compares name() texts and then reads a field of the match. The remaining
 * functions start from an enum object, or from a member holding one, and call its getnValue
 * method. A JVM lookup that fails leaves its Java exception pending, so a caller that gets 0, null
 * or false has to check for one before calling further into Java.
 */
#include "jni/enum_lookup.h"

#include <cstdio>
#include <cstring>

#include "jni/field_access.h"
#include "jni/jni_guards.h"

namespace {

// values() of an enum class; null when the class has none.
jobjectArray EnumValues(JNIEnv* env, jclass enumClass, const char* className) {
    // The class name has to be in slash form without 'L' and ';', since both are added here:
    // "java/lang/Thread$State" gives "()[Ljava/lang/Thread$State;", a method without parameters
    // that returns an array of the enum.
    char signature[512] = {0};
    std::snprintf(signature, sizeof signature, "()[L%s;", className);
    jmethodID values = env->GetStaticMethodID(enumClass, "values", signature);
    if (values == nullptr) return nullptr;
    jobjectArray array = static_cast<jobjectArray>(env->CallStaticObjectMethod(enumClass, values));
    if (env->ExceptionCheck()) return nullptr;
    return array;
}

}  // namespace

jobject FindEnumByValue(JNIEnv* env, jclass enumClass, const char* className, const char* fieldName,
                        const char* fieldSignature, uint64_t value) {
    if (env == nullptr || enumClass == nullptr || className == nullptr) return nullptr;
    // The array is left to the end of the native, as its local frame ends.
    jobjectArray constants = EnumValues(env, enumClass, className);
    // A null array counts as length 0, so GetArrayLength is not called on null and both cases
    // leave through the next check.
    const jsize count = constants != nullptr ? env->GetArrayLength(constants) : 0;
    if (count <= 0 || fieldName == nullptr || fieldSignature == nullptr) return nullptr;
    // Every constant is an instance of the enum class, so its field is looked up once for the whole
    // search rather than once per constant (the search runs for every frame). A class without the
    // field matches nothing; its NoSuchFieldError stays pending for the caller.
    jfieldID field = env->GetFieldID(enumClass, fieldName, fieldSignature);
    if (field == nullptr) return nullptr;
    for (jsize i = 0; i < count; ++i) {
        jobject element = env->GetObjectArrayElement(constants, i);
        // The whole word is compared, and GetFieldWord zero-extends an int: a constant holding -1
        // reads as 0x00000000FFFFFFFF, so it matches 4294967295 but not a sign-extended 64-bit -1.
        // The matching element is returned undeleted, which hands its local reference to the
        // caller.
        if (GetFieldWord(env, element, field, fieldSignature) == value) return element;
        // Dropping each constant that does not match keeps the number of live local references the
        // same however long the enum is.
        env->DeleteLocalRef(element);
    }
    return nullptr;
}

uint64_t GetEnumFieldByName(JNIEnv* env, jclass enumClass, const char* className, const char* fieldName,
                            const char* fieldSignature, jobject enumObject) {
    if (env == nullptr || enumClass == nullptr || className == nullptr || enumObject == nullptr) return 0;
    // This one method ID serves both enumObject and the constants in the loop.
    jmethodID nameMethod = env->GetMethodID(enumClass, "name", "()Ljava/lang/String;");
    if (nameMethod == nullptr) return 0;
    LocalRef<jstring> targetName(env, static_cast<jstring>(env->CallObjectMethod(enumObject, nameMethod)));
    if (env->ExceptionCheck() || !targetName) return 0;
    UtfChars target(env, targetName.get());
    if (target.get() == nullptr) return 0;  // OutOfMemoryError pending: no further call into Java

    jobjectArray constants = EnumValues(env, enumClass, className);
    if (constants == nullptr || env->GetArrayLength(constants) <= 0) return 0;
    jsize count = env->GetArrayLength(constants);
    for (jsize i = 0; i < count; ++i) {
        LocalRef<jobject> element(env, env->GetObjectArrayElement(constants, i));
        LocalRef<jstring> elementName(env, static_cast<jstring>(env->CallObjectMethod(element.get(), nameMethod)));
        // Checked before the characters are fetched, because GetStringUTFChars must not be called
        // while an exception is pending.
        if (env->ExceptionCheck()) return 0;
        UtfChars chars(env, elementName.get());
        if (elementName && chars.get() == nullptr) return 0;  // OutOfMemoryError pending
        if (chars.get() != nullptr && std::strcmp(chars.get(), target.get()) == 0) {
            // The field may itself hold 0, so a result of 0 does not prove that no constant
            // matched.
            return GetFieldValue(env, element.get(), fieldName, fieldSignature);
        }
    }
    return 0;
}

bool CallEnumNumber(JNIEnv* env, jclass cls, jobject enumObject, uint32_t* number) {
    jmethodID getnValue = env->GetMethodID(cls, "getnValue", "()I");
    if (getnValue == nullptr) return false;
    const jint value = env->CallIntMethod(enumObject, getnValue);
    // The result of a call that threw has no meaning, so the check comes before the number is
    // written.
    if (env->ExceptionCheck()) return false;
    *number = static_cast<uint32_t>(value);
    return true;
}

// The method is looked up on the object's own class. The number goes back as signed, so 0xFFFFFFFF
// becomes -1, and 0 also stands for a failed call whose exception is still pending.
int32_t GetEnumNumber(JNIEnv* env, jobject enumObject) {
    if (enumObject == nullptr) return 0;
    LocalRef<jclass> cls(env, env->GetObjectClass(enumObject));
    uint32_t number = 0;
    if (!CallEnumNumber(env, cls.get(), enumObject, &number)) return 0;
    return static_cast<int32_t>(number);
}

bool ReadEnumNumber(JNIEnv* env, jobject object, const char* field, const char* enumClassName, uint32_t* number) {
    jclass enumClass = env->FindClass(enumClassName);
    if (enumClass == nullptr) return false;  // NoClassDefFoundError pending
    jmethodID getnValue = env->GetMethodID(enumClass, "getnValue", "()I");
    // A method ID is not a reference: it stays usable while the class is loaded, so the local
    // class reference can go before the call.
    env->DeleteLocalRef(enumClass);
    if (getnValue == nullptr) return false;
    char signature[512] = {0};
    std::snprintf(signature, sizeof signature, "L%s;", enumClassName);
    LocalRef<jobject> member(env, reinterpret_cast<jobject>(static_cast<uintptr_t>(GetFieldValue(env, object, field, signature))));
    // Reached with null for a member that is null and for a field that does not exist; in the
    // second case NoSuchFieldError is pending.
    if (!member) return false;
    const jint value = env->CallIntMethod(member.get(), getnValue);
    if (env->ExceptionCheck()) return false;
    *number = static_cast<uint32_t>(value);
    return true;
}
