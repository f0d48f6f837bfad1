// What the feature-node natives share: the SDK read of a node record and the sanitised Java string
// of an SDK text field.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "jni/jni_guards.h"
#include "jni/utf_text.h"

// Zeroes the record in full, asks the SDK for the node through `get`, and releases the name's
// characters before the caller writes anything back.
template <typename Record>
int32_t ReadNodeRecord(int32_t (*get)(void*, const char*, Record*), void* sdkHandle, UtfChars& name,
                       Record* record) {
    std::memset(record, 0, sizeof *record);
    int32_t status = get(sdkHandle, name.get(), record);
    name.release();
    return status;
}

// A Java string of an SDK text field of N bytes. Nothing past the field is read, whether the SDK
// terminated it or not: the sanitiser works in a zeroed buffer of the field's size with a maximum one
// below it, so the copy always keeps a terminator behind it, and it ends the text before the first
// byte that does not begin a whole UTF-8 sequence, so that NewStringUTF gets well-formed text.
// Null when the VM has no memory for the string (its OutOfMemoryError is then pending).
template <size_t N>
jstring NewSdkText(JNIEnv* env, const char (&field)[N]) {
    static_assert(N > 1, "a text field holds at least one byte and its terminator");
    char text[N] = {};
    MultiByteToUTFchar(text, field, static_cast<uint32_t>(N - 1));
    return env->NewStringUTF(text);
}
