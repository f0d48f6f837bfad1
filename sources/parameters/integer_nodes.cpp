// Integer feature nodes: the value with its range and increment, the value alone through a
// java.lang.Integer, and setting a 64-bit value. The getters write back whatever the SDK's status:
// after a failure the Java side gets what the zeroed record then holds.
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"
#include "parameters/node_access.h"

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetIntValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2LQuorixWrapper_QuorixDefines_00024QXCC_1INTVALUE_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || value == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    QXCC_INTVALUE_EX record;
    int32_t status = ReadNodeRecord(QX_CC_GetIntValueEx, sdkHandle, name, &record);
    const ObjectFields fields(env, value);
    fields.Set("curValue", "J", static_cast<uint64_t>(record.curValue));
    fields.Set("max", "J", static_cast<uint64_t>(record.max));
    fields.Set("min", "J", static_cast<uint64_t>(record.min));
    fields.Set("inc", "J", static_cast<uint64_t>(record.inc));
    return status;
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetIntValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2Ljava_lang_Integer_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    QXCC_INTVALUE_EX record;
    int32_t status = ReadNodeRecord(QX_CC_GetIntValueEx, sdkHandle, name, &record);
    // An int holder keeps the low 32 bits of the 64-bit value.
    SetHolderValue(env, holder, "java/lang/Integer", "I", static_cast<uint64_t>(record.curValue));
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetIntValue(JNIEnv* env, jclass, jobject handleObject,
                                                                    jstring node, jlong value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    return QX_CC_SetIntValueEx(sdkHandle, name.get(), static_cast<int64_t>(value));
}
