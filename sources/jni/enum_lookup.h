// Mapping between SDK values and Java enum constants.
#pragma once

#include <jni.h>

#include <cstdint>

// The first constant, in the order of values(), whose field equals value (all 64 bits of the word
// GetFieldValue makes). Returns a local reference the caller deletes, or null.
jobject FindEnumByValue(JNIEnv* env, jclass enumClass, const char* className, const char* fieldName,
                        const char* fieldSignature, uint64_t value);

// The field of the constant of enumClass whose name() equals that of enumObject; 0 without match.
uint64_t GetEnumFieldByName(JNIEnv* env, jclass enumClass, const char* className, const char* fieldName,
                            const char* fieldSignature, jobject enumObject);

// The number an enum object gives through its getnValue "()I", looked up on `cls`. False, with
// `number` untouched, when the class has no such method or the call threw (the exception stays
// pending for the caller).
bool CallEnumNumber(JNIEnv* env, jclass cls, jobject enumObject, uint32_t* number);

// Calls getnValue() on an enum object of the Java API; a null object gives 0.
int32_t GetEnumNumber(JNIEnv* env, jobject enumObject);

// Reads an enum member of a parameter object as the image natives do: finds the enum class by
// name, looks up its getnValue "()I", drops the class, reads the member (signature "L<class>;"),
// calls getnValue on it and drops the member. False, with `number` untouched, for a class or method
// that cannot be found, a null member or a call that threw.
bool ReadEnumNumber(JNIEnv* env, jobject object, const char* field, const char* enumClassName, uint32_t* number);
