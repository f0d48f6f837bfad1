// Texts of fixed-width SDK record fields as Java strings: never read past the field, terminated or not.
#pragma once

#include <jni.h>

#include <cstring>

#include "jni/field_access.h"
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
