// Register memory: reading and writing bytes of the device's registers at a 64-bit address through
// a Java array. A length is checked against the array before its elements are taken, so the SDK is
// never given more room than the array has.
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"

namespace {

template <typename Buffer>
jint AccessMemory(JNIEnv* env, jobject handleObject, jbyteArray buffer, jlong address, jlong length,
                  int32_t (*access)(void*, Buffer, int64_t, int64_t)) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (buffer == nullptr) return STATUS_INVALID_PARAMETER;
    if (length < 0) return STATUS_INVALID_PARAMETER;
    if (length > env->GetArrayLength(buffer)) return STATUS_BUFFER_TOO_SMALL;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    ByteArrayElements elements(env, buffer);
    if (elements.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    int32_t status = access(sdkHandle, elements.get(), address, length);
    // Mode 0: what the SDK read lands in the array.
    elements.release();
    return status;
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1ReadMemory(JNIEnv* env, jclass, jobject handleObject,
                                                                   jbyteArray buffer, jlong address, jlong length) {
    return AccessMemory<void*>(env, handleObject, buffer, address, length, QX_CC_ReadMemory);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1WriteMemory(JNIEnv* env, jclass, jobject handleObject,
                                                                    jbyteArray buffer, jlong address, jlong length) {
    return AccessMemory<const void*>(env, handleObject, buffer, address, length, QX_CC_WriteMemory);
}
