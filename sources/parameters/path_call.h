// The natives whose only input besides the handle is a host path (feature files, firmware):
// the path's characters go to the SDK and are released after the call.
#pragma once

#include <jni.h>

#include <cstdint>

#include "jni/jni_toolkit.h"

inline jint CallSdkWithPath(JNIEnv* env, jobject handleObject, jstring path, int32_t (*sdkCall)(void*, const char*)) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (path == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars file(env, path);
    if (file.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    return sdkCall(sdkHandle, file.get());
}
