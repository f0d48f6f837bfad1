// Native records that bind Java callback objects to a Handle. Their addresses travel in the
// Handle's long fields; the SDK hands them back to the dispatch functions untouched.
#pragma once

#include <jni.h>

#include <cstdint>

struct ImageCallbackContext {
    jobject callbackRef;        // the Java callback object
    jobject handleRef;          // the Java Handle
    jobject frameInfoRef;       // cached QX_FRAME_OUT_INFO, made at the first frame
    jbyteArray imageDataRef;    // cached frame data array, grown and never shrunk
    jclass frameInfoClassRef;   // QuorixWrapper/QuorixDefines$QX_FRAME_OUT_INFO
    jclass pixelTypeClassRef;   // QuorixWrapper/QuorixDefines$QxGvspPixelType
    int32_t withHandle;         // 1 when the Java method also takes the Handle
    JavaVM* javaVm;
};

struct EventCallbackContext {
    jobject callbackRef;
    jobject handleRef;
    jobject eventInfoRef;       // cached QX_EVENT_OUT_INFO, made at the first event
    jclass eventInfoClassRef;   // QuorixWrapper/QuorixDefines$QX_EVENT_OUT_INFO
    int32_t withHandle;
    JavaVM* javaVm;
};

struct ExceptionCallbackContext {
    jobject callbackRef;
    jobject handleRef;
    int32_t withHandle;
    JavaVM* javaVm;             // the exception dispatch attaches its thread through it
};

// The Handle's long field names that hold the contexts.
#define FIELD_IMAGE_CALL_PARAM "imageCallParam"
#define FIELD_EXCEPTION_CALL_PARAM "exceptionCallParam"
#define FIELD_EVENT_CALL_PARAM "eventCallParam"

// Writes a context address into one of the Handle's long fields through the Handle class.
void SetHandleContextField(JNIEnv* env, jobject handleObject, const char* field, jlong address);

// Release every global reference a context holds, free it and zero its Handle field.
void ReleaseImageContext(JNIEnv* env, jobject handleObject);
void ReleaseExceptionContext(JNIEnv* env, jobject handleObject);
void ReleaseEventContext(JNIEnv* env, jobject handleObject);
