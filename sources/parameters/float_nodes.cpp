// Float feature nodes: the value with its range, the value alone through a java.lang.Float, and
// setting a value. The getters write back whatever the SDK's status: after a failure the Java side
// gets what the zeroed record then holds.
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"
#include "parameters/node_access.h"

// The part of the exported name after the double underscore encodes the argument types; JNI uses
// it to tell this overload from the java.lang.Float one, so it must match the Java declaration
// exactly.
JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetFloatValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2LQuorixWrapper_QuorixDefines_00024QXCC_1FLOATVALUE_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || value == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    QXCC_FLOATVALUE record;
    // ReadNodeRecord zeroes the record, which is why it is declared without an initialiser, and
    // releases name, so name must not be used after this line.
    int32_t status = ReadNodeRecord(QX_CC_GetFloatValue, sdkHandle, name, &record);
    const ObjectFields fields(env, value);
    // The float is handed over as its bit pattern, not converted to an integer: 1.5 travels as
    // 0x3FC00000, where a plain conversion would give 1.
    fields.Set("curValue", "F", FloatBits(record.curValue));
    fields.Set("max", "F", FloatBits(record.max));
    fields.Set("min", "F", FloatBits(record.min));
    return status;
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetFloatValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2Ljava_lang_Float_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    QXCC_FLOATVALUE record;
    int32_t status = ReadNodeRecord(QX_CC_GetFloatValue, sdkHandle, name, &record);
    // Same SDK read as the other overload, but max and min are dropped. The value goes into the
    // object the caller passed in.
    SetHolderValue(env, holder, "java/lang/Float", "F", FloatBits(record.curValue));
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetFloatValue(JNIEnv* env, jclass, jobject handleObject,
                                                                      jstring node, jfloat value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    // No range check is made here: the value goes to the SDK unchanged and its status is the
    // answer. The name's characters stay held until the call has returned.
    return QX_CC_SetFloatValue(sdkHandle, name.get(), value);
}
