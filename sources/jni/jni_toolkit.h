// Everything a native needs to reach Java objects: field access, enums, texts, addresses, errors.
#pragma once

#include <jni.h>

#include "QuorixSDK.h"
#include "QuorixStatus.h"
#include "frame/debug_trace.h"
#include "frame/safe_copy.h"
#include "jni/enum_lookup.h"
#include "jni/errors.h"
#include "jni/field_access.h"
#include "jni/ipv4_text.h"
#include "jni/jni_guards.h"
#include "jni/utf_text.h"

// Java class names the natives look up.
#define CLASS_HANDLE "QuorixWrapper/QuorixDefines$Handle"
#define CLASS_DEVICE_INFO "QuorixWrapper/QuorixDefines$QX_CC_DEVICE_INFO"
#define CLASS_INTERFACE_INFO "QuorixWrapper/QuorixDefines$QX_INTERFACE_INFO"
#define CLASS_FRAME_OUT_INFO "QuorixWrapper/QuorixDefines$QX_FRAME_OUT_INFO"
#define CLASS_CHUNK_DATA_CONTENT "QuorixWrapper/QuorixDefines$QX_CHUNK_DATA_CONTENT"
#define CLASS_PIXEL_TYPE "QuorixWrapper/QuorixDefines$QxGvspPixelType"
#define CLASS_EVENT_OUT_INFO "QuorixWrapper/QuorixDefines$QX_EVENT_OUT_INFO"
#define CLASS_ARRAYLIST "java/util/ArrayList"
#define CLASS_SAVE_IMAGE_TYPE "QuorixWrapper/QuorixDefines$QX_SAVE_IAMGE_TYPE"
#define CLASS_ROTATION_ANGLE "QuorixWrapper/QuorixDefines$QX_IMG_ROTATION_ANGLE"
#define CLASS_FLIP_TYPE "QuorixWrapper/QuorixDefines$QX_IMG_FLIP_TYPE"
#define CLASS_GAMMA_TYPE "QuorixWrapper/QuorixDefines$QX_CC_GAMMA_TYPE"

// The SDK handle a Handle object carries; a handle of 0 goes to the SDK as null.
inline void* GetSdkHandle(JNIEnv* env, jobject handleObject) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(GetFieldValue(env, handleObject, "handle", "J")));
}

// A length read from Java as an unsigned 32-bit value, never more than the array holds (a
// negative int is a huge unsigned one and so becomes the array's length).
inline uint32_t LengthWithinArray(JNIEnv* env, jbyteArray array, uint64_t fieldWord) {
    const uint32_t requested = static_cast<uint32_t>(fieldWord);
    const uint32_t capacity = static_cast<uint32_t>(env->GetArrayLength(array));
    return requested < capacity ? requested : capacity;
}
