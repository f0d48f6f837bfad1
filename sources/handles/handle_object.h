// The Java Handle that carries a new SDK handle (device, interface or GenTL device).
#pragma once

#include <jni.h>

// A new QuorixWrapper/QuorixDefines$Handle whose `handle` field holds `sdkHandle`. Null when the
// Java object could not be made (its exception stays pending): the caller then gives the SDK
// handle back with the destroy function of its kind, so that it is not lost.
jobject NewHandleObject(JNIEnv* env, void* sdkHandle);
