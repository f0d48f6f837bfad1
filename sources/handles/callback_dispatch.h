// The four functions the SDK calls back on its own threads once a Java callback is registered.
// Each receives the context record it was registered with (callback_contexts.h) and calls the
// Java callback object's method.
#pragma once

#include <jni.h>

#include <cstdint>

#include "QuorixSDK.h"

extern "C" {
// One frame: its bytes (frameInfo->frameLen of them) and its information, on an attached SDK thread.
JNIEXPORT void ImageCallBack(uint8_t* data, QX_FRAME_OUT_INFO* frameInfo, JNIEnv* env, void* context);
// One device event delivered by a named-event registration.
JNIEXPORT void EventCallBack(QX_EVENT_OUT_INFO* eventInfo, JNIEnv* env, void* context);
// One device event delivered by the all-event registration.
JNIEXPORT void AllEventCallBack(QX_EVENT_OUT_INFO* eventInfo, JNIEnv* env, void* context);
// One exception message; the thread is attached here for the call when it is not attached yet.
JNIEXPORT void ExceptionCallBack(uint32_t msgType, void* context);
}
