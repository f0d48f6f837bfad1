// String and command feature nodes, and dropping the SDK's cached node values. The string getter
// writes back whatever the SDK's status: after a failure the Java side gets the empty text and the
// zero length of the zeroed record.
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"
#include "parameters/node_access.h"

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetStringValue(JNIEnv* env, jclass, jobject handleObject,
                                                                       jstring node, jobject value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || value == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    QXCC_STRINGVALUE record;
    int32_t status = ReadNodeRecord(QX_CC_GetStringValue, sdkHandle, name, &record);
    LocalRef<jstring> text(env, NewSdkText(env, record.curValue));
    if (!text) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    SetObjectFieldValue(env, value, "curValue", SIG_STRING, text.get());
    // The low 32 bits of the 64-bit maximum.
    SetFieldValue(env, value, "maxLength", "I", static_cast<uint64_t>(record.maxLength));
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetStringValue(JNIEnv* env, jclass, jobject handleObject,
                                                                       jstring node, jstring value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || value == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    UtfChars text(env, value);
    if (text.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    int32_t status = QX_CC_SetStringValue(sdkHandle, name.get(), text.get());
    // In the order taken.
    name.release();
    text.release();
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetCommandValue(JNIEnv* env, jclass, jobject handleObject,
                                                                        jstring node) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    return QX_CC_SetCommandValue(sdkHandle, name.get());
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1InvalidateNodes(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    return QX_CC_InvalidateNodes(GetSdkHandle(env, handleObject));
}
