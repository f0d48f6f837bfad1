// Enumeration feature nodes: the value with its supported values, the value alone through a
// java.lang.Integer, setting a value by number or by symbolic name, and the symbolic name of one
// entry. The getters write back whatever the SDK's status: after a failure the Java side gets what
// the zeroed record then holds (no new list entries, the empty name).
#include <cstring>

#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"
#include "parameters/node_access.h"

namespace {

// Appends the first `count` supported values to the list, one java.lang.Integer each, after what
// it already holds. 0 when done; otherwise an exception is pending and the status says why.
int32_t AppendSupportedValues(JNIEnv* env, jobject list, const QXCC_ENUMVALUE& record, uint32_t count) {
    LocalRef<jclass> listClass(env, env->FindClass(CLASS_ARRAYLIST));
    if (!listClass) return STATUS_PRECONDITION_FAILED;
    jmethodID add = env->GetMethodID(listClass.get(), "add", "(Ljava/lang/Object;)Z");
    if (add == nullptr) return STATUS_PRECONDITION_FAILED;
    for (uint32_t i = 0; i < count; ++i) {
        LocalRef<jclass> integerClass(env, env->FindClass("java/lang/Integer"));
        if (!integerClass) return STATUS_PRECONDITION_FAILED;
        jmethodID constructor = env->GetMethodID(integerClass.get(), "<init>", "(I)V");
        if (constructor == nullptr) return STATUS_PRECONDITION_FAILED;
        LocalRef<jobject> entry(env, env->NewObject(integerClass.get(), constructor,
                                                    static_cast<jint>(record.supportValue[i])));
        if (!entry) return STATUS_RESOURCE_FAILURE;
        env->CallBooleanMethod(list, add, entry.get());
        if (env->ExceptionCheck()) return STATUS_PRECONDITION_FAILED;  // the list refused the entry
    }
    return STATUS_OK;
}

}  // namespace

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetEnumValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2LQuorixWrapper_QuorixDefines_00024QXCC_1ENUMVALUE_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || value == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    QXCC_ENUMVALUE record;
    int32_t status = ReadNodeRecord(QX_CC_GetEnumValue, sdkHandle, name, &record);

    // Only the entries that fit in the record exist, whatever count the SDK reports; Java is given
    // the count of the entries it receives.
    uint32_t count = record.nSupportedNum < QX_MAX_ENUM_SUPPORT_NUM ? record.nSupportedNum : QX_MAX_ENUM_SUPPORT_NUM;
    SetFieldValue(env, value, "curValue", "I", record.curValue);
    SetFieldValue(env, value, "nSupportedNum", "I", count);
    LocalRef<jobject> list(env, GetObjectFieldValue(env, value, "supportValue", SIG_ARRAYLIST));
    if (count == 0) return status;  // the list stays as it was
    if (!list) return STATUS_INVALID_PARAMETER;  // no list to take the entries
    int32_t appended = AppendSupportedValues(env, list.get(), record, count);
    return appended != STATUS_OK ? appended : status;
}

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetEnumValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2Ljava_lang_Integer_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    QXCC_ENUMVALUE record;
    int32_t status = ReadNodeRecord(QX_CC_GetEnumValue, sdkHandle, name, &record);
    SetHolderValue(env, holder, "java/lang/Integer", "I", record.curValue);
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetEnumValue(JNIEnv* env, jclass, jobject handleObject,
                                                                     jstring node, jint value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    return QX_CC_SetEnumValue(sdkHandle, name.get(), static_cast<uint32_t>(value));
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetEnumValueByString(JNIEnv* env, jclass,
                                                                             jobject handleObject, jstring node,
                                                                             jstring symbolic) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || symbolic == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    UtfChars text(env, symbolic);
    if (text.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    int32_t status = QX_CC_SetEnumValueByString(sdkHandle, name.get(), text.get());
    // In the order taken.
    name.release();
    text.release();
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetEnumEntrySymbolic(JNIEnv* env, jclass,
                                                                             jobject handleObject, jstring node,
                                                                             jobject entry) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || entry == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    QXCC_ENUMENTRY record;
    std::memset(&record, 0, sizeof record);
    // The entry asked for goes in; the SDK may write the value back along with its name.
    record.Value = static_cast<uint32_t>(GetFieldValue(env, entry, "Value", "I"));
    int32_t status = QX_CC_GetEnumEntrySymbolic(sdkHandle, name.get(), &record);
    name.release();
    LocalRef<jstring> symbolic(env, NewSdkText(env, record.Symbolic));
    if (!symbolic) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    // The name first, then the value.
    SetObjectFieldValue(env, entry, "Symbolic", SIG_STRING, symbolic.get());
    SetFieldValue(env, entry, "Value", "I", record.Value);
    return status;
}
