// Pixel-format conversion of one image by the SDK's converter: source, formats and destination
// array come in one Java parameter object, the converted length goes back into it. The SDK works
// on the arrays' elements directly; no copy of the image is made here.
#include <cstring>

#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"

namespace {

constexpr const char* SIG_PIXEL_TYPE = "L" CLASS_PIXEL_TYPE ";";

// getnValue of one of the object's pixel-type fields; false for a null field (there is no constant
// to ask for its number) or a call that threw.
bool ReadPixelType(JNIEnv* env, jobject info, const char* field, jmethodID getnValue, uint32_t* number) {
    LocalRef<jobject> pixelType(env, GetObjectFieldValue(env, info, field, SIG_PIXEL_TYPE));
    if (!pixelType) return false;
    *number = static_cast<uint32_t>(env->CallIntMethod(pixelType.get(), getnValue));
    return !env->ExceptionCheck();
}

// QX_CONVERSION_INFO and QX_CONVERSION_INFO_EX differ only in the width of `width` and `height`,
// whose Java signature the caller gives.
template <typename Record>
jint ConvertPixelType(JNIEnv* env, jobject handleObject, jobject info, const char* dimensionSignature,
                      int32_t (*convert)(void*, Record*)) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    Record record;
    std::memset(&record, 0, sizeof record);
    record.width = static_cast<decltype(record.width)>(GetFieldValue(env, info, "width", dimensionSignature));
    record.height = static_cast<decltype(record.height)>(GetFieldValue(env, info, "height", dimensionSignature));

    jclass pixelTypeClass = env->FindClass(CLASS_PIXEL_TYPE);
    if (pixelTypeClass == nullptr) return STATUS_INVALID_PARAMETER;  // NoClassDefFoundError pending
    jmethodID getnValue = env->GetMethodID(pixelTypeClass, "getnValue", "()I");
    env->DeleteLocalRef(pixelTypeClass);
    if (getnValue == nullptr) return STATUS_INVALID_PARAMETER;
    if (!ReadPixelType(env, info, "srcPixelType", getnValue, &record.srcPixelType)) return STATUS_INVALID_PARAMETER;
    if (!ReadPixelType(env, info, "dstPixelType", getnValue, &record.dstPixelType)) return STATUS_INVALID_PARAMETER;

    LocalRef<jbyteArray> source(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "srcData", "[B")));
    if (!source) return STATUS_INVALID_PARAMETER;
    ByteArrayElements sourceBytes(env, source.get());
    if (sourceBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    record.srcData = sourceBytes.data();
    // Unsigned, and never more than the array holds.
    uint32_t sourceLength = static_cast<uint32_t>(GetFieldValue(env, info, "srcDataLen", "I"));
    uint32_t sourceCapacity = static_cast<uint32_t>(env->GetArrayLength(source.get()));
    record.srcDataLen = sourceLength < sourceCapacity ? sourceLength : sourceCapacity;

    LocalRef<jbyteArray> destination(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "dstBuffer", "[B")));
    if (!destination) return STATUS_INVALID_PARAMETER;  // the source elements go back on the way out
    ByteArrayElements destinationBytes(env, destination.get());
    if (destinationBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    record.dstBuffer = destinationBytes.data();
    record.dstBufferSize = static_cast<uint32_t>(env->GetArrayLength(destination.get()));

    int32_t status = convert(sdkHandle, &record);
    if (status == 0) SetFieldValue(env, info, "dstLen", "I", record.dstLen);
    // Source first, then destination, both with copy-back: when both fields hold one array, the
    // converted image is what stays in it.
    sourceBytes.release();
    destinationBytes.release();
    return status;
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1ConvertPixelType(JNIEnv* env, jclass, jobject handleObject,
                                                                         jobject info) {
    return ConvertPixelType<QX_CONVERSION_INFO>(env, handleObject, info, "S", QX_CC_ConvertPixelType);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1ConvertPixelTypeEx(JNIEnv* env, jclass,
                                                                           jobject handleObject, jobject info) {
    return ConvertPixelType<QX_CONVERSION_INFO_EX>(env, handleObject, info, "I", QX_CC_ConvertPixelTypeEx);
}
