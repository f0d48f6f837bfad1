// Image transforms by the SDK: rotation and flipping (QX_CC_RotateImage, QX_CC_FlipImage, twins but
// for the operation field) and contrast (QX_CC_ImageContrast). The image, its format and the
// destination array come in one parameter object; the SDK works on the arrays' elements directly.
#include "QuorixWrapper_Quorix.h"
#include "jni/jni_toolkit.h"

namespace {

// QX_ROTATION_INFO and QX_FLIP_INFO: the same steps, the operation read from `operationField`
// (an enum of `operationClass`) into the record's last field. `function` is the native's exported
// name, under which a safe-copy failure is reported.
template <typename Record>
jint TransformImage(JNIEnv* env, jobject handleObject, jobject info, const char* function, const char* operationField,
                    const char* operationClass, uint32_t Record::*operation, int32_t (*transform)(void*, Record*)) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    Record record;
    QXW_SAFE_MEMSET(function, &record, sizeof record, 0, sizeof record);

    if (!ReadEnumNumber(env, info, "enPixelType", CLASS_PIXEL_TYPE, &record.enPixelType)) {
        return STATUS_INVALID_PARAMETER;
    }
    record.nWidth = static_cast<uint32_t>(GetFieldValue(env, info, "nWidth", "I"));
    record.nHeight = static_cast<uint32_t>(GetFieldValue(env, info, "nHeight", "I"));

    LocalRef<jbyteArray> source(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "pSrcData", "[B")));
    if (!source) return STATUS_INVALID_PARAMETER;
    ByteArrayElements sourceBytes(env, source.get());
    if (sourceBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    record.pSrcData = sourceBytes.data();
    record.nSrcDataLen = LengthWithinArray(env, source.get(), GetFieldValue(env, info, "nSrcDataLen", "I"));

    LocalRef<jbyteArray> destination(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "pDstBuf", "[B")));
    if (!destination) return STATUS_INVALID_PARAMETER;  // the source elements go back on the way out
    ByteArrayElements destinationBytes(env, destination.get());
    if (destinationBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    record.pDstBuf = destinationBytes.data();
    record.nDstBufLen = static_cast<uint32_t>(GetFieldValue(env, info, "nDstBufLen", "I"));
    record.nDstBufSize = LengthWithinArray(env, destination.get(), GetFieldValue(env, info, "nDstBufSize", "I"));

    if (!ReadEnumNumber(env, info, operationField, operationClass, &(record.*operation))) {
        return STATUS_INVALID_PARAMETER;
    }

    const int32_t status = transform(sdkHandle, &record);
    sourceBytes.release();
    destinationBytes.release();
    source.reset();
    destination.reset();
    if (status != 0) return status;  // the Java object stays as it was
    SetFieldValue(env, info, "nDstBufLen", "I", record.nDstBufLen);
    SetFieldValue(env, info, "nWidth", "I", record.nWidth);
    SetFieldValue(env, info, "nHeight", "I", record.nHeight);
    return STATUS_OK;
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1RotateImage(JNIEnv* env, jclass, jobject handleObject,
                                                                    jobject info) {
    return TransformImage<QX_ROTATION_INFO>(env, handleObject, info, __func__, "enRotationAngle",
                                            CLASS_ROTATION_ANGLE, &QX_ROTATION_INFO::enRotationAngle,
                                            QX_CC_RotateImage);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1FlipImage(JNIEnv* env, jclass, jobject handleObject,
                                                                  jobject info) {
    return TransformImage<QX_FLIP_INFO>(env, handleObject, info, __func__, "enFlipType", CLASS_FLIP_TYPE,
                                        &QX_FLIP_INFO::enFlipType, QX_CC_FlipImage);
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1ImageContrast(JNIEnv* env, jclass, jobject handleObject,
                                                                      jobject info) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    LocalRef<jbyteArray> source(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "data", "[B")));
    if (!source) return STATUS_INVALID_PARAMETER;
    ByteArrayElements sourceBytes(env, source.get());
    if (sourceBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    LocalRef<jbyteArray> destination(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "pDstBuf", "[B")));
    if (!destination) return STATUS_INVALID_PARAMETER;  // the source elements go back on the way out
    ByteArrayElements destinationBytes(env, destination.get());
    if (destinationBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    const uint64_t capacityField = GetFieldValue(env, info, "nDstBufSize", "I");

    QX_CONTRAST_INFO record;
    QXW_SAFE_MEMSET(__func__, &record, sizeof record, 0, sizeof record);
    record.SrcBufLen = LengthWithinArray(env, source.get(), GetFieldValue(env, info, "SrcBufLen", "I"));
    record.width = static_cast<uint32_t>(GetFieldValue(env, info, "width", "I"));
    record.height = static_cast<uint32_t>(GetFieldValue(env, info, "height", "I"));
    record.ContrastFactor = static_cast<uint32_t>(GetFieldValue(env, info, "ContrastFactor", "I"));
    record.data = sourceBytes.data();
    record.pDstBuf = destinationBytes.data();
    record.nDstBufSize = LengthWithinArray(env, destination.get(), capacityField);

    if (!ReadEnumNumber(env, info, "pixelType", CLASS_PIXEL_TYPE, &record.pixelType)) return STATUS_INVALID_PARAMETER;

    const int32_t status = QX_CC_ImageContrast(sdkHandle, &record);
    // Source first, then destination, so that the adjusted image reaches the Java array even when
    // both fields hold one array. The output length is not reported.
    sourceBytes.release();
    destinationBytes.release();
    return status;
}
