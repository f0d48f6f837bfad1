// Texts of fixed-width SDK record fields as Java strings: never read past the field, terminated or not.
#pragma once

#include <jni.h>

#include <cstring>

#include "jni/field_access.h"
#include "jni/ipv4_text.h"
#include "jni/jni_guards.h"
#include "jni/utf_text.h"

// Plain text of a fixed-width field: its bytes up to the first NUL, never past the field.
template <size_t N>
void SetTextField(JNIEnv* env, jobject object, const char* name, const char (&field)[N]) {
    char text[N + 1] = {0};
    std::memcpy(text, field, strnlen(field, N));
    SetStringField(env, object, name, text);
}

// Sanitised text: the longest prefix of whole UTF-8 sequences, always terminated.
template <size_t N>
void SetSanitisedTextField(JNIEnv* env, jobject object, const char* name, const char (&field)[N]) {
    char text[N + 1] = {0};
    MultiByteToUTFchar(text, field, N);
    SetStringField(env, object, name, text);
}

// A String field into a fixed-width field with the bounded string copy (GetFieldStringValue): a
// text too long for it leaves the field empty.
template <size_t N>
void GetTextField(JNIEnv* env, jobject object, const char* name, char (&field)[N]) {
    GetFieldStringValue(env, object, name, field, static_cast<int>(N));
}

// An address field kept as dotted text: the 32-bit address written as its text, and read back
// through StringToIp (a null text, or one that does not parse, gives 0).
inline void SetIpField(JNIEnv* env, jobject object, const char* name, uint32_t address) {
    SetStringField(env, object, name, IpToString(address).c_str());
}

inline uint32_t GetIpField(JNIEnv* env, jobject object, const char* name) {
    LocalRef<jstring> text(env, static_cast<jstring>(GetObjectFieldValue(env, object, name, SIG_STRING)));
    if (!text) return 0;
    UtfChars chars(env, text.get());
    return StringToIp(chars.get());
}
