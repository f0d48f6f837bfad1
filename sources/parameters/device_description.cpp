// The device description: the GenICam XML into the caller's array or as a string read through a
// 3 MiB buffer, and the access mode and interface type of one node of it, as constants of the Java
// enums that carry the SDK's numbers.
#include <cstring>
#include <string>

#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"

namespace {

// What QX_XML_GetGenICamXMLEx offers the SDK.
constexpr jsize kDescriptionCapacity = 0x300000;

constexpr const char* kAccessModeFailed = "GetNodeAccessMode fail";
constexpr const char* kInterfaceTypeFailed = "GetNodeInterfaceType fail";
constexpr const char* kAccessModeClass = "QuorixWrapper/QuorixDefines$QX_XML_AccessMode";
constexpr const char* kInterfaceTypeClass = "QuorixWrapper/QuorixDefines$QX_XML_InterfaceType";

// A Java string of the text at the start of a buffer of `capacity` bytes, up to its NUL or, when
// the SDK wrote none, up to the buffer's end and not beyond.
jstring NewBufferText(JNIEnv* env, const char* buffer, size_t capacity) {
    const size_t length = strnlen(buffer, capacity);
    if (length < capacity) return env->NewStringUTF(buffer);
    const std::string terminated(buffer, length);
    return env->NewStringUTF(terminated.c_str());
}

// The access mode and the interface type queries: the SDK's number for the node, mapped to the
// constant of `enumClassName` whose `value` equals it (null when none does). Failures throw with
// `message`; the native then returns null.
jobject QueryNodeEnum(JNIEnv* env, jobject handleObject, jstring node,
                      int32_t (*query)(void*, const char*, uint32_t*), const char* message,
                      const char* enumClassName) {
    if (handleObject == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_HANDLE, message);
        return nullptr;
    }
    if (node == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_PARAMETER, message);
        return nullptr;
    }
    void* sdkHandle = GetSdkHandle(env, handleObject);
    UtfChars name(env, node);
    if (name.get() == nullptr) return nullptr;  // OutOfMemoryError pending
    uint32_t value = 0;
    int32_t status = query(sdkHandle, name.get(), &value);
    name.release();
    if (status != STATUS_OK) {
        ThrowCameraControlException(env, status, message);
        return nullptr;
    }
    LocalRef<jclass> enumClass(env, env->FindClass(enumClassName));
    if (!enumClass) return nullptr;  // NoClassDefFoundError pending
    return FindEnumByValue(env, enumClass.get(), enumClassName, "value", "I", value);
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1XML_1GetGenICamXML(JNIEnv* env, jclass, jobject handleObject,
                                                                       jbyteArray data, jobject length) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (data == nullptr || length == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    const jsize capacity = env->GetArrayLength(data);
    ByteArrayElements elements(env, data);
    if (elements.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    uint32_t dataLength = 0;
    int32_t status = QX_XML_GetGenICamXML(sdkHandle, elements.data(), static_cast<uint32_t>(capacity), &dataLength);
    // The length the SDK reported, also after a failure (an array too small says how much is needed).
    SetHolderValue(env, length, "java/lang/Integer", "I", dataLength);
    elements.release();
    return status;
}

JNIEXPORT jstring JNICALL Java_QuorixWrapper_Quorix_QX_1XML_1GetGenICamXMLEx(JNIEnv* env, jclass,
                                                                            jobject handleObject) {
    if (handleObject == nullptr) {
        ThrowCameraControlException(env, STATUS_INVALID_HANDLE, "handle Failed!");
        return nullptr;
    }
    void* sdkHandle = GetSdkHandle(env, handleObject);
    LocalRef<jbyteArray> buffer(env, env->NewByteArray(kDescriptionCapacity));
    if (!buffer) return nullptr;  // OutOfMemoryError pending
    ByteArrayElements elements(env, buffer.get());
    if (elements.get() == nullptr) return nullptr;
    uint32_t dataLength = 0;
    // The status is not looked at: a failed call leaves the zeroed buffer, which reads as "".
    QX_XML_GetGenICamXML(sdkHandle, elements.data(), static_cast<uint32_t>(kDescriptionCapacity), &dataLength);
    jstring text = NewBufferText(env, reinterpret_cast<const char*>(elements.get()), kDescriptionCapacity);
    elements.release();
    return text;
}

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1XML_1GetNodeAccessMode(JNIEnv* env, jclass,
                                                                              jobject handleObject, jstring node) {
    return QueryNodeEnum(env, handleObject, node, QX_XML_GetNodeAccessMode, kAccessModeFailed, kAccessModeClass);
}

JNIEXPORT jobject JNICALL Java_QuorixWrapper_Quorix_QX_1XML_1GetNodeInterfaceType(JNIEnv* env, jclass,
                                                                                 jobject handleObject, jstring node) {
    return QueryNodeEnum(env, handleObject, node, QX_XML_GetNodeInterfaceType, kInterfaceTypeFailed,
                         kInterfaceTypeClass);
}
