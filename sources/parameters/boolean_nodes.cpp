// Boolean feature nodes: the value through a java.lang.Boolean or through any object with a
// boolean field `value`, and setting a value. The SDK's boolean is one byte, 0 false and anything
// else true; the getters write back whatever the SDK's status (false after a failure that wrote
// nothing).
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"
#include "parameters/node_access.h"

namespace {

// The node's byte, zeroed before the call. It is kept as a byte: a C++ bool holding anything but 0
// or 1 has no defined value. The name's characters are released before the caller writes back.
int32_t ReadBoolNode(void* sdkHandle, UtfChars& name, uint8_t* value) {
    *value = 0;
    int32_t status = QX_CC_GetBoolValue(sdkHandle, name.get(), reinterpret_cast<bool*>(value));
    name.release();
    return status;
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetBoolValue(JNIEnv* env, jclass, jobject handleObject,
                                                                     jstring node, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    uint8_t value;
    int32_t status = ReadBoolNode(sdkHandle, name, &value);
    SetHolderValue(env, holder, "java/lang/Boolean", "Z", value);
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetBoolValueEx(JNIEnv* env, jclass, jobject handleObject,
                                                                       jstring node, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    uint8_t value;
    int32_t status = ReadBoolNode(sdkHandle, name, &value);
    // Through the holder's own class, so any object with a boolean `value` serves.
    SetFieldValue(env, holder, "value", "Z", value);
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetBoolValue(JNIEnv* env, jclass, jobject handleObject,
                                                                     jstring node, jboolean value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    // The byte 1 for true, 0 for false.
    return QX_CC_SetBoolValue(sdkHandle, name.get(), value != JNI_FALSE);
}
