// Reading and writing Java fields by name and JNI signature. Nothing is cached across calls: every
// access looks its field up again (ObjectFields takes an object's class once for one native).
#pragma once

#include <jni.h>

#include <cstdint>

// Signatures of the field types the natives use.
#define SIG_STRING "Ljava/lang/String;"
#define SIG_ARRAYLIST "Ljava/util/ArrayList;"

// Reads a field into one 64-bit word: "I", "S", "C", "B", "Z" zero-extended, "F" and "D" as their
// bit patterns, references ("L...", "[...") as the local reference; any other signature gives 0.
// A null object or a field the class lacks gives 0.
uint64_t GetFieldValue(JNIEnv* env, jobject object, const char* name, const char* signature);

// As GetFieldValue, for a field already looked up on the object's class.
uint64_t GetFieldWord(JNIEnv* env, jobject object, jfieldID field, const char* signature);

// Sets the `value` field of a holder, the field found through the named class ("java/lang/Integer"
// with "I", "java/lang/Float" with "F", "java/lang/Boolean" with "Z") rather than through the
// holder's own class. The word carries the value as the toolkit's field accessors pack it.
void SetHolderValue(JNIEnv* env, jobject holder, const char* holderClass, const char* signature, uint64_t word);

// Writes a field from a 64-bit word, taking the bits the signature selects.
void SetFieldValue(JNIEnv* env, jobject object, const char* name, const char* signature, uint64_t value);

// As SetFieldValue, for a field already looked up on the object's class.
void SetFieldWord(JNIEnv* env, jobject object, jfieldID field, const char* signature, uint64_t value);

// The fields of one object that a native reads or writes one after another (a record of thirty
// fields, per frame): the object's class is taken once for all of them, while every field is
// still looked up by name at its access. Same results as GetFieldValue and SetFieldValue; a null
// object or a field the class lacks reads as 0 and is not written.
class ObjectFields {
public:
    ObjectFields(JNIEnv* env, jobject object);
    ~ObjectFields();
    ObjectFields(const ObjectFields&) = delete;
    ObjectFields& operator=(const ObjectFields&) = delete;

    uint64_t Get(const char* name, const char* signature) const;
    float GetFloat(const char* name) const;
    jobject GetObject(const char* name, const char* signature) const {
        return reinterpret_cast<jobject>(static_cast<uintptr_t>(Get(name, signature)));
    }
    void Set(const char* name, const char* signature, uint64_t value) const;
    void SetObject(const char* name, const char* signature, jobject value) const {
        Set(name, signature, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value)));
    }

private:
    jfieldID Field(const char* name, const char* signature) const;

    JNIEnv* env_;
    jobject object_;
    jclass class_;
};

float GetFloatFieldValue(JNIEnv* env, jobject object, const char* name, const char* signature);

// Copies a String field into a fixed-width text field of an SDK record (capacity counts the NUL).
// A text too long for it leaves the destination empty and goes to the safe-copy hook; a null
// String leaves the destination empty.
void GetFieldStringValue(JNIEnv* env, jobject object, const char* name, char* destination, int capacity);

// Stores a NUL-terminated modified UTF-8 text into a String field.
void SetStringField(JNIEnv* env, jobject object, const char* name, const char* text);

// A 64-bit statistics count as the Java API's long field holds it: its low 32 bits, signed, widened
// again (the word for Set(..., "J", ...)).
inline uint64_t LowSigned(int64_t count) {
    return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(count))));
}

// Typed conveniences over the word-based accessors.
inline int32_t GetIntField(JNIEnv* env, jobject object, const char* name) {
    return static_cast<int32_t>(GetFieldValue(env, object, name, "I"));
}
inline int64_t GetLongFieldValue(JNIEnv* env, jobject object, const char* name) {
    return static_cast<int64_t>(GetFieldValue(env, object, name, "J"));
}
inline jobject GetObjectFieldValue(JNIEnv* env, jobject object, const char* name, const char* signature) {
    return reinterpret_cast<jobject>(static_cast<uintptr_t>(GetFieldValue(env, object, name, signature)));
}
inline void SetObjectFieldValue(JNIEnv* env, jobject object, const char* name, const char* signature,
                                jobject value) {
    SetFieldValue(env, object, name, signature, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value)));
}
inline uint64_t FloatBits(float value) {
    uint32_t bits;
    __builtin_memcpy(&bits, &value, sizeof bits);
    return bits;
}
