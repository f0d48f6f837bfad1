// What the image-processing natives share when they read their parameter objects: enum members
// turned into the SDK's numbers, lengths bounded by their arrays, records zeroed by the bounded fill.
#pragma once

#include <jni.h>

#include <cstdint>

#include "frame/safe_copy.h"

// Reads an enum member of `object` and calls getnValue on it: the enum class is found by its name,
// getnValue looked up and the class reference dropped, then the member is read, asked for its
// number and its reference dropped. False when the class or the method cannot be found, the member
// is null or the call threw; the native then answers STATUS_INVALID_PARAMETER.
bool ReadEnumNumber(JNIEnv* env, jobject object, const char* field, const char* enumClassName, uint32_t* number);

// A length from a Java int field as the SDK gets it: unsigned, and never more than the array holds.
uint32_t LengthWithin(JNIEnv* env, jarray array, jint length);

// Zeroes a record with the bounded fill; a failure goes to the safe-copy hook under the native's
// exported name, and the native goes on.
template <typename Record>
void ZeroRecord(Record& record, const char* function) {
    const int code = ZFL_MEMSET_S(&record, sizeof record, 0, sizeof record);
    if (code != SAFE_COPY_OK) QXW_REPORT_SAFE_COPY(function, "ZFL_MEMSET_S", code);
}
