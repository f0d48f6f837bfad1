// Image saving: one raw image encoded by the SDK into a Java byte array (QX_CC_SaveImage,
// QX_CC_SaveImageEx3) or written to a file at a path (QX_CC_SaveImageToFile, QX_CC_SaveImageToFileEx).
// The image, its pixel format, the file format, the JPEG quality and the method value come in one
// parameter object. The SDK reads and encodes into the arrays' elements; no copy of the image is
// made here.
#include <cstring>

#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"

namespace {

constexpr const char* SIG_PIXEL_TYPE = "L" CLASS_PIXEL_TYPE ";";

// The buffer natives' pixel format: the `value` of the constant named as the object's `pixelType`.
// False when the enum class cannot be found or the field is null.
bool ReadPixelTypeByName(JNIEnv* env, jobject info, uint32_t* pixelType) {
    LocalRef<jclass> pixelTypeClass(env, env->FindClass(CLASS_PIXEL_TYPE));
    if (!pixelTypeClass) return false;
    LocalRef<jobject> constant(env, GetObjectFieldValue(env, info, "pixelType", SIG_PIXEL_TYPE));
    if (!constant) return false;
    *pixelType = static_cast<uint32_t>(
        GetEnumFieldByName(env, pixelTypeClass.get(), CLASS_PIXEL_TYPE, "value", "I", constant.get()));
    return true;
}

// Which of the two traces a buffer native writes.
enum class BufferTrace { kSizesAfterCall, kQualityBeforeCall };

// Calls the SDK with the two arrays lent to it. Distinct arrays are pinned for the call alone,
// which encodes and waits for nothing, so no copy of a frame-sized array is made; their contents
// end up exactly as copied-back elements would leave them. One array in both fields is lent as two
// copies, released source first, so that the encoded image is what stays in it.
template <typename Record>
int32_t CallWithArrays(JNIEnv* env, void* sdkHandle, jbyteArray data, jbyteArray image, Record& record,
                       int32_t (*save)(void*, Record*)) {
    const uint32_t capacity = image != nullptr ? static_cast<uint32_t>(env->GetArrayLength(image)) : 0;
    if (image != nullptr && env->IsSameObject(data, image)) {
        ByteArrayElements dataBytes(env, data);
        ByteArrayElements imageBytes(env, image);
        if (dataBytes.get() == nullptr || imageBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
        record.data = dataBytes.data();
        record.imageBuffer = imageBytes.data();
        record.imageBufferSize = capacity;
        const int32_t status = save(sdkHandle, &record);
        dataBytes.release();
        imageBytes.release();
        return status;
    }
    CriticalBytes dataBytes(env, data);
    CriticalBytes imageBytes(env, image);
    if (dataBytes.data() == nullptr || (image != nullptr && imageBytes.data() == nullptr)) {
        return STATUS_RESOURCE_FAILURE;  // the guards release what was pinned
    }
    record.data = dataBytes.data();
    record.imageBuffer = imageBytes.data();  // null without a destination, with capacity 0
    record.imageBufferSize = capacity;
    const int32_t status = save(sdkHandle, &record);
    dataBytes.release();
    imageBytes.release();
    return status;
}

// QX_SAVE_IMAGE_INFO and QX_SAVE_IMAGE_INFO_EX differ only in the width of `width` and `height`,
// whose Java signature the caller gives. Everything is read from Java before the arrays are lent
// to the SDK, and the results are written after they are back.
template <typename Record>
jint SaveImageToBuffer(JNIEnv* env, jobject handleObject, jobject info, const char* dimensionSignature,
                       BufferTrace trace, int32_t (*save)(void*, Record*)) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    Record record;
    std::memset(&record, 0, sizeof record);

    LocalRef<jbyteArray> data(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "data", "[B")));
    if (!data) return STATUS_INVALID_PARAMETER;
    record.dataLen = LengthWithinArray(env, data.get(), GetFieldValue(env, info, "dataLen", "I"));
    record.width = static_cast<decltype(record.width)>(GetFieldValue(env, info, "width", dimensionSignature));
    record.height = static_cast<decltype(record.height)>(GetFieldValue(env, info, "height", dimensionSignature));
    // A null destination is allowed: the SDK then gets a null pointer and capacity 0.
    LocalRef<jbyteArray> image(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "imageBuffer", "[B")));
    record.jpgQuality = static_cast<uint32_t>(GetFieldValue(env, info, "jpgQuality", "I"));
    record.methodValue = static_cast<uint32_t>(GetFieldValue(env, info, "methodValue", "I"));
    if (trace == BufferTrace::kQualityBeforeCall) DebugTrace("jpg quality: %d\n", static_cast<int>(record.jpgQuality));

    if (!ReadPixelTypeByName(env, info, &record.pixelType)) return STATUS_INVALID_PARAMETER;
    if (!ReadEnumNumber(env, info, "imageType", CLASS_SAVE_IMAGE_TYPE, &record.imageType)) {
        return STATUS_INVALID_PARAMETER;
    }

    const int32_t status = CallWithArrays(env, sdkHandle, data.get(), image.get(), record, save);
    if (status == STATUS_RESOURCE_FAILURE && record.data == nullptr) return status;  // no array could be lent
    // Whatever the status: after a too-small buffer the SDK leaves the length it needs there.
    SetFieldValue(env, info, "imageLen", "I", record.imageLen);
    if (trace == BufferTrace::kSizesAfterCall) {
        DebugTrace("nSrcImgSize: %d, nBufferSize: %d, nDstImgSize: %d, nRet: %#x!\n", static_cast<int>(record.dataLen),
                   static_cast<int>(record.imageBufferSize), static_cast<int>(record.imageLen),
                   static_cast<unsigned>(status));
    }
    return status;
}

// The fields the two file records share, whatever their layout.
template <typename Record>
void FillFileRecord(JNIEnv* env, jobject info, const char* dimensionSignature, jbyteArray data,
                    const ByteArrayElements& dataBytes, Record& record) {
    record.data = dataBytes.data();
    record.dataLen = LengthWithinArray(env, data, GetFieldValue(env, info, "dataLen", "I"));
    record.width = static_cast<decltype(record.width)>(GetFieldValue(env, info, "width", dimensionSignature));
    record.height = static_cast<decltype(record.height)>(GetFieldValue(env, info, "height", dimensionSignature));
    record.jpgQuality = static_cast<uint32_t>(GetFieldValue(env, info, "jpgQuality", "I"));
    record.methodValue = static_cast<uint32_t>(GetFieldValue(env, info, "methodValue", "I"));
}

// Both file natives: QX_SAVE_FILE_INFO holds a copy of the path in its 256-byte field,
// QX_SAVE_FILE_INFO_EX a pointer to the path's characters, which therefore live until after the call.
// `function` is the native's exported name, under which a safe-copy failure is reported.
template <typename Record>
jint SaveImageToFile(JNIEnv* env, jobject handleObject, jobject info, const char* function,
                     const char* dimensionSignature, int32_t (*save)(void*, Record*)) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    LocalRef<jbyteArray> data(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "data", "[B")));
    if (!data) return STATUS_INVALID_PARAMETER;
    ByteArrayElements dataBytes(env, data.get());  // every return from here releases what was taken
    if (dataBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;

    Record record;
    QXW_SAFE_MEMSET(function, &record, sizeof record, 0, sizeof record);
    FillFileRecord(env, info, dimensionSignature, data.get(), dataBytes, record);

    LocalRef<jstring> path(env, static_cast<jstring>(GetObjectFieldValue(env, info, "imagePath", SIG_STRING)));
    if (!path) return STATUS_INVALID_PARAMETER;
    UtfChars pathChars(env, path.get());
    if (pathChars.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    if constexpr (sizeof record.imagePath == QX_SAVE_PATH_SIZE) {
        // Too long for the field (with its NUL): reported, the field stays empty, and the SDK
        // answers the empty path.
        QXW_SAFE_STRCPY(function, record.imagePath, sizeof record.imagePath, pathChars.get());
    } else {
        record.imagePath = pathChars.get();
    }

    if (!ReadEnumNumber(env, info, "pixelType", CLASS_PIXEL_TYPE, &record.pixelType)) return STATUS_INVALID_PARAMETER;
    if (!ReadEnumNumber(env, info, "imageType", CLASS_SAVE_IMAGE_TYPE, &record.imageType)) {
        return STATUS_INVALID_PARAMETER;
    }

    const int32_t status = save(sdkHandle, &record);
    dataBytes.release();
    pathChars.release();
    path.reset();
    return status;
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SaveImage(JNIEnv* env, jclass, jobject handleObject,
                                                                  jobject info) {
    return SaveImageToBuffer<QX_SAVE_IMAGE_INFO>(env, handleObject, info, "S", BufferTrace::kSizesAfterCall,
                                                 QX_CC_SaveImageEx2);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SaveImageEx3(JNIEnv* env, jclass, jobject handleObject,
                                                                     jobject info) {
    return SaveImageToBuffer<QX_SAVE_IMAGE_INFO_EX>(env, handleObject, info, "I", BufferTrace::kQualityBeforeCall,
                                                    QX_CC_SaveImageEx3);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SaveImageToFile(JNIEnv* env, jclass, jobject handleObject,
                                                                        jobject info) {
    return SaveImageToFile<QX_SAVE_FILE_INFO>(env, handleObject, info, __func__, "S",
                                              QX_CC_SaveImageToFile);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SaveImageToFileEx(JNIEnv* env, jclass,
                                                                          jobject handleObject, jobject info) {
    return SaveImageToFile<QX_SAVE_FILE_INFO_EX>(env, handleObject, info, __func__, "I",
                                                 QX_CC_SaveImageToFileEx);
}
