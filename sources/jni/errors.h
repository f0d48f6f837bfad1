// Reporting failures to Java by CameraControlException.
#pragma once

#include <jni.h>

#include <cstdint>
#include <string>

// Makes a CameraControlException with errCode and errMsg the pending exception of env. The native
// returns null at once afterwards.
void ThrowCameraControlException(JNIEnv* env, int32_t code, std::string message);
