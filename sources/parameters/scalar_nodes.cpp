// Reading and writing single feature nodes by name: integers, enumerations, floats, booleans,
// strings and commands, and dropping the SDK's cached node values. Getters write back whatever
// the SDK's status: after a failure the Java objects get what the zeroed record then holds.
#include <cstring>

#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"

namespace {

// The value field of a java.lang holder class, found through that class.
jfieldID HolderField(JNIEnv* env, const char* className, const char* signature) {
    // The field ID returned below is not a reference: it stays usable after the local reference to
    // the class has ended and needs no release.
    LocalRef<jclass> holderClass(env, env->FindClass(className));
    return env->GetFieldID(holderClass.get(), "value", signature);
}

// An SDK text field as a Java string: never read past the field, and cut before the first byte
// that does not begin a whole UTF-8 sequence, so that NewStringUTF gets well-formed text.
template <size_t N>
jstring SdkText(JNIEnv* env, const char (&field)[N]) {
    // Same size as the SDK field, so the longest text that fits is N - 1 bytes plus the
    // terminator.
    char text[N];
    // Zeroed before the copy so that the text ends in a NUL however few bytes are copied. With N =
    // 64 the copy is limited to 63 bytes, and text[63] keeps the zero set here.
    std::memset(text, 0, sizeof text);
    MultiByteToUTFchar(text, field, static_cast<uint32_t>(N - 1));  // room for the terminator
    // NewStringUTF copies the bytes, so the stack buffer may go when this returns. The result is a
    // new local reference, which the callers hand to a LocalRef; it is null, with OutOfMemoryError
    // pending, when the string cannot be made.
    return env->NewStringUTF(text);
}

}  // namespace

// ---- integer nodes -------------------------------------------------------------------------------

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetIntValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2LQuorixWrapper_QuorixDefines_00024QXCC_1INTVALUE_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject value) {
    // The handle is tested first, so a call with several null arguments reports the invalid
    // handle. None of these early returns reaches the SDK or touches the Java object.
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || value == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    // Zeroed so that a call that fails without filling the record yields zeros below and not stack
    // contents.
    QXCC_INTVALUE_EX record = {};
    int32_t status = QX_CC_GetIntValueEx(sdkHandle, name.get(), &record);
    name.release();
    // SetFieldValue takes the value as raw 64 bits, and the cast keeps the bit pattern: a node
    // value of -1 travels as 0xFFFFFFFFFFFFFFFF and is -1 again in the Java long.
    SetFieldValue(env, value, "curValue", "J", static_cast<uint64_t>(record.curValue));
    SetFieldValue(env, value, "max", "J", static_cast<uint64_t>(record.max));
    SetFieldValue(env, value, "min", "J", static_cast<uint64_t>(record.min));
    SetFieldValue(env, value, "inc", "J", static_cast<uint64_t>(record.inc));
    // The status is returned as the SDK gave it, after the writes; the caller has to look at it
    // before using the four fields, because zeros may mean a failure as well as a real value.
    return status;
}

// Overload for callers that want just the current value: the same SDK query, with max, min and inc
// dropped. The part of the name after the double underscore is the JNI encoding of the Java
// argument types, by which the JVM tells this overload from the one above, so a change of the Java
// parameters has to be repeated here.
JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetIntValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2Ljava_lang_Integer_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    QXCC_INTVALUE_EX record = {};
    int32_t status = QX_CC_GetIntValueEx(sdkHandle, name.get(), &record);
    name.release();
    // The low 32 bits of the 64-bit value.
    env->SetIntField(holder, HolderField(env, "java/lang/Integer", "I"), static_cast<jint>(record.curValue));
    return status;
}

// No limits are tested here: the value goes to the SDK as it is, and the returned status is the
// sole sign of a refused value.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetIntValue(JNIEnv* env, jclass, jobject handleObject,
                                                                    jstring node, jlong value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    // The call is completed before name goes out of scope, so the SDK reads the characters while
    // they are still held.
    return QX_CC_SetIntValueEx(sdkHandle, name.get(), static_cast<int64_t>(value));
}

// ---- enumeration nodes ---------------------------------------------------------------------------

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetEnumValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2LQuorixWrapper_QuorixDefines_00024QXCC_1ENUMVALUE_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || value == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    // The zeroed count matters most here: if the SDK fails without filling the record,
    // nSupportedNum stays 0 and nothing is appended to the list.
    QXCC_ENUMVALUE record = {};
    int32_t status = QX_CC_GetEnumValue(sdkHandle, name.get(), &record);
    name.release();
    SetFieldValue(env, value, "curValue", "I", record.curValue);
    // Java gets the count as reported, not the limited one used below. If the SDK reports one more
    // than QX_MAX_ENUM_SUPPORT_NUM, this field shows that number while the loop appends one entry
    // less.
    SetFieldValue(env, value, "nSupportedNum", "I", record.nSupportedNum);

    // Only the entries that fit in the record exist, whatever count the SDK reports.
    uint32_t count = record.nSupportedNum < QX_MAX_ENUM_SUPPORT_NUM ? record.nSupportedNum : QX_MAX_ENUM_SUPPORT_NUM;
    // The list has to exist in the Java object already; none is created here.
    LocalRef<jobject> list(env, GetObjectFieldValue(env, value, "supportValue", SIG_ARRAYLIST));
    // At this point curValue and nSupportedNum are already written, and this status replaces the
    // SDK's own. With a count of 0 a missing list does no harm, since the loop never runs and the
    // SDK's status is returned.
    if (count > 0 && !list) return STATUS_INVALID_PARAMETER;  // no list to append the entries to
    LocalRef<jclass> listClass(env, env->FindClass(CLASS_ARRAYLIST));
    jmethodID add = env->GetMethodID(listClass.get(), "add", "(Ljava/lang/Object;)Z");
    // Appended to what the list already holds.
    for (uint32_t i = 0; i < count; ++i) {
        // The references are declared inside the loop body so that they end with each turn and do
        // not pile up in the JVM's local reference table as the count grows.
        LocalRef<jclass> integerClass(env, env->FindClass("java/lang/Integer"));
        jmethodID constructor = env->GetMethodID(integerClass.get(), "<init>", "(I)V");
        // The entry is boxed because an ArrayList holds objects. The 32 bits are kept, so an entry
        // of 0x80000000 appears in Java as -2147483648.
        LocalRef<jobject> entry(env, env->NewObject(integerClass.get(), constructor,
                                                    static_cast<jint>(record.supportValue[i])));
        // Entries appended in earlier turns stay in the list when the loop is left here or after a
        // failed add.
        if (!entry) return STATUS_RESOURCE_FAILURE;
        // The boolean result carries no news, since ArrayList.add returns true whenever it
        // returns; a failure shows as an exception, which has to be looked for before the next
        // turn makes further JNI calls.
        env->CallBooleanMethod(list.get(), add, entry.get());
        if (env->ExceptionCheck()) return STATUS_RESOURCE_FAILURE;  // the exception reaches the caller
    }
    return status;
}

// Overload that leaves out the supported entries: the record is still read whole, but the current
// value alone goes to the holder, so no list is needed.
JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetEnumValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2Ljava_lang_Integer_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    QXCC_ENUMVALUE record = {};
    int32_t status = QX_CC_GetEnumValue(sdkHandle, name.get(), &record);
    name.release();
    // The unsigned value keeps its bits in the signed field: 0xFFFFFFFF is stored as -1.
    // SetEnumValue reverses this.
    env->SetIntField(holder, HolderField(env, "java/lang/Integer", "I"), static_cast<jint>(record.curValue));
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetEnumValue(JNIEnv* env, jclass, jobject handleObject,
                                                                     jstring node, jint value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    // The cast restores the bits that a getter delivered: a Java int of -1 becomes 4294967295
    // again, so a value that was read can be written back unchanged.
    return QX_CC_SetEnumValue(sdkHandle, name.get(), static_cast<uint32_t>(value));
}

// Selects the entry by its symbolic text instead of its number. Whether the node has such an entry
// is left to the SDK; a null text is refused here, an empty one is passed on.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetEnumValueByString(JNIEnv* env, jclass,
                                                                             jobject handleObject, jstring node,
                                                                             jstring symbolic) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || symbolic == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    UtfChars text(env, symbolic);
    // Both texts have to stay held until this call has returned; the releases come after it.
    int32_t status = QX_CC_SetEnumValueByString(sdkHandle, name.get(), text.get());
    name.release();
    text.release();
    return status;
}

// Here entry is both input and output: the caller sets Value to choose the enumeration entry, and
// Symbolic receives its text.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetEnumEntrySymbolic(JNIEnv* env, jclass,
                                                                             jobject handleObject, jstring node,
                                                                             jobject entry) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || entry == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    QXCC_ENUMENTRY record = {};
    // Has to follow the zeroing and precede the SDK call, because this number tells the SDK which
    // entry is asked for.
    record.Value = static_cast<uint32_t>(GetFieldValue(env, entry, "Value", "I"));
    int32_t status = QX_CC_GetEnumEntrySymbolic(sdkHandle, name.get(), &record);
    name.release();
    // If the SDK fails without filling the record, this is the empty string, and it replaces
    // whatever Symbolic held before.
    LocalRef<jstring> symbolicName(env, SdkText(env, record.Symbolic));
    SetObjectFieldValue(env, entry, "Symbolic", SIG_STRING, symbolicName.get());
    // Written back from the record, so Java sees the number the SDK left there; if the SDK leaves
    // it alone, Value keeps what the caller set.
    SetFieldValue(env, entry, "Value", "I", record.Value);
    return status;
}

// ---- float nodes ---------------------------------------------------------------------------------

JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetFloatValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2LQuorixWrapper_QuorixDefines_00024QXCC_1FLOATVALUE_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || value == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    QXCC_FLOATVALUE record = {};
    int32_t status = QX_CC_GetFloatValue(sdkHandle, name.get(), &record);
    name.release();
    // SetFieldValue carries bits, not numbers, so a float goes in as its bit pattern: 1.5 travels
    // as 0x3FC00000. A plain numeric conversion would pass 1, which read as float bits is a tiny
    // number close to zero.
    SetFieldValue(env, value, "curValue", "F", FloatBits(record.curValue));
    SetFieldValue(env, value, "max", "F", FloatBits(record.max));
    SetFieldValue(env, value, "min", "F", FloatBits(record.min));
    return status;
}

// Overload for the current value alone; max and min are read with it but not handed on.
JNIEXPORT jint JNICALL
Java_QuorixWrapper_Quorix_QX_1CC_1GetFloatValue__LQuorixWrapper_QuorixDefines_00024Handle_2Ljava_lang_String_2Ljava_lang_Float_2(
    JNIEnv* env, jclass, jobject handleObject, jstring node, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    QXCC_FLOATVALUE record = {};
    int32_t status = QX_CC_GetFloatValue(sdkHandle, name.get(), &record);
    name.release();
    // SetFloatField takes the float itself, so FloatBits is not used on this path.
    env->SetFloatField(holder, HolderField(env, "java/lang/Float", "F"), record.curValue);
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetFloatValue(JNIEnv* env, jclass, jobject handleObject,
                                                                      jstring node, jfloat value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    // As with integers, the number is not compared with the node's min and max here.
    return QX_CC_SetFloatValue(sdkHandle, name.get(), value);
}

// ---- boolean nodes -------------------------------------------------------------------------------

namespace {

// The SDK's boolean is one byte; any value but 0 is true. It is read as a byte, because a C++
// bool that holds anything but 0 or 1 has no defined value.
int32_t GetBoolByte(void* sdkHandle, const char* name, uint8_t* value) {
    *value = 0;
    // The byte is cleared before the call, so a failure that writes nothing reads as false. The
    // cast relies on bool being one byte wide; this code itself looks at the result through the
    // uint8_t alone.
    return QX_CC_GetBoolValue(sdkHandle, name, reinterpret_cast<bool*>(value));
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetBoolValue(JNIEnv* env, jclass, jobject handleObject,
                                                                     jstring node, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    uint8_t value = 0;
    int32_t status = GetBoolByte(sdkHandle, name.get(), &value);
    name.release();
    // Any non-zero byte becomes JNI_TRUE, so an SDK byte of 2 reaches Java as 1. The field ID
    // belongs to java.lang.Boolean, so holder has to be of that class.
    env->SetBooleanField(holder, HolderField(env, "java/lang/Boolean", "Z"), value != 0 ? JNI_TRUE : JNI_FALSE);
    return status;
}

// Same query as GetBoolValue with another way of writing: the field is looked up by name in the
// holder's own class, so any class with a boolean field called value will do.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetBoolValueEx(JNIEnv* env, jclass, jobject handleObject,
                                                                       jstring node, jobject holder) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || holder == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    uint8_t value = 0;
    int32_t status = GetBoolByte(sdkHandle, name.get(), &value);
    name.release();
    SetFieldValue(env, holder, "value", "Z", value);  // through the holder's own class
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetBoolValue(JNIEnv* env, jclass, jobject handleObject,
                                                                     jstring node, jboolean value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    // The comparison turns the jboolean byte into a proper C++ bool: 0 gives false, any other byte
    // gives true.
    return QX_CC_SetBoolValue(sdkHandle, name.get(), value != JNI_FALSE);
}

// ---- string and command nodes --------------------------------------------------------------------

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetStringValue(JNIEnv* env, jclass, jobject handleObject,
                                                                       jstring node, jobject value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr || value == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    QXCC_STRINGVALUE record = {};
    int32_t status = QX_CC_GetStringValue(sdkHandle, name.get(), &record);
    name.release();
    // The text is converted whatever the status, so a failed read that leaves the record zeroed
    // gives Java an empty string and not null.
    LocalRef<jstring> text(env, SdkText(env, record.curValue));
    SetObjectFieldValue(env, value, "curValue", SIG_STRING, text.get());
    // The Java field is an int, so a length above 32 bits loses its upper part: 4294967301 would
    // be stored as 5.
    SetFieldValue(env, value, "maxLength", "I", static_cast<uint64_t>(record.maxLength));
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetStringValue(JNIEnv* env, jclass, jobject handleObject,
                                                                       jstring node, jstring value) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    // A null value is refused, but an empty string passes and is sent to the SDK as an empty text.
    if (node == nullptr || value == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    UtfChars text(env, value);
    int32_t status = QX_CC_SetStringValue(sdkHandle, name.get(), text.get());
    name.release();
    text.release();
    return status;
}

// A command node takes no value: its name is all that is sent, and the status is the only result.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SetCommandValue(JNIEnv* env, jclass, jobject handleObject,
                                                                        jstring node) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (node == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    return QX_CC_SetCommandValue(sdkHandle, name.get());
}

// Takes no node name, so the request concerns the handle as a whole and not a single node.
JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1InvalidateNodes(JNIEnv* env, jclass, jobject handleObject) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    return QX_CC_InvalidateNodes(GetSdkHandle(env, handleObject));
}
