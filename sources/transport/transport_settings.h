// What the transport natives share: a setting of the open device's transport that travels as one
// unsigned 32-bit value, read through a holder object or set from a Java int. The bits cross
// unchanged in both directions (-1 reaches the SDK as 0xFFFFFFFF).
// The firmware upgrade's progress, one such value too, is read the same way.
#pragma once

#include <jni.h>

#include <cstdint>

// How a getter hands the value to its holder.
enum class HolderWrite {
    kOnSuccessThroughInteger,  // only when the SDK returns 0, through the field of java.lang.Integer
    kAlwaysThroughInteger,     // whatever the status, through the field of java.lang.Integer
    kAlwaysThroughOwnClass,    // whatever the status, through the holder's own class (the Ex getters)
};

// The check a setter makes on its value after the Handle.
enum class ValueCheck {
    kNone,
    kNotZero,
    kNotNegative,
};

using SettingGetter = int32_t (*)(void* handle, uint32_t* value);
using SettingSetter = int32_t (*)(void* handle, uint32_t value);

// A null Handle gives STATUS_INVALID_HANDLE, a null holder STATUS_INVALID_PARAMETER; otherwise the
// SDK fills a zeroed local, which reaches the holder as `write` says, and its status is returned.
jint ReadTransportSetting(JNIEnv* env, jobject handleObject, jobject holder, SettingGetter get, HolderWrite write);

// A null Handle gives STATUS_INVALID_HANDLE, a value failing `check` STATUS_INVALID_PARAMETER;
// otherwise the value goes to the SDK and its status is returned.
jint WriteTransportSetting(JNIEnv* env, jobject handleObject, jint value, ValueCheck check, SettingSetter set);
