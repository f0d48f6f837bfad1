// Conversions of the SDK's device record to its Java mirror and back.
#pragma once

#include <jni.h>

#include "QuorixSDK.h"

// Writes the header and the transport variant of a C record into an existing Java
// QX_CC_DEVICE_INFO (into the nested object it already holds; a null nested object gets nothing).
void FillDeviceInfoObject(JNIEnv* env, const QX_CC_DEVICE_INFO* record, jobject deviceInfo);

// A new java/util/ArrayList with one new QX_CC_DEVICE_INFO per valid entry of the list.
jobject DeviceInfoListToJava(JNIEnv* env, const QX_CC_DEVICE_LIST* list);

// Copies a Java QX_CC_DEVICE_INFO into a zero-filled C record. STATUS_INVALID_PARAMETER for a
// null record, STATUS_NOT_SUPPORTED for a transport type without a variant (the header is copied).
int GetDeviceInfo(JNIEnv* env, jobject deviceInfo, QX_CC_DEVICE_INFO* record);
