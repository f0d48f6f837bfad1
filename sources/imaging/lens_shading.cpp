// Lens-shading correction by the SDK: QX_CC_LSCCalib computes calibration data from a reference
// image into a Java array, QX_CC_LSCCorrect applies such data to an image. The SDK works on the
// arrays' elements directly; the lengths it gets are never more than the arrays hold, and the one
// length written back is written only after a success.
#include "QuorixWrapper_Quorix.h"
#include "imaging/imaging_fields.h"
#include "jni/jni_toolkit.h"

namespace {

constexpr const char* kCalibSymbol = "Java_QuorixWrapper_Quorix_QX_1CC_1LSCCalib";
constexpr const char* kCorrectSymbol = "Java_QuorixWrapper_Quorix_QX_1CC_1LSCCorrect";

// The fields both records start with: width, height and the pixel format; false for a pixel type
// that gives no number.
template <typename Record>
bool ReadImageGeometry(JNIEnv* env, jobject info, Record& record) {
    record.width = static_cast<uint32_t>(GetIntField(env, info, "width"));
    record.height = static_cast<uint32_t>(GetIntField(env, info, "height"));
    return ReadEnumNumber(env, info, "pixelType", CLASS_PIXEL_TYPE, &record.pixelType);
}

jbyteArray GetByteArrayField(JNIEnv* env, jobject info, const char* name) {
    return static_cast<jbyteArray>(GetObjectFieldValue(env, info, name, "[B"));
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1LSCCalib(JNIEnv* env, jclass, jobject handleObject,
                                                                 jobject info) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_LSC_CALIBRATION_INFO record;
    ZeroRecord(record, kCalibSymbol);
    if (!ReadImageGeometry(env, info, record)) return STATUS_INVALID_PARAMETER;

    LocalRef<jbyteArray> source(env, GetByteArrayField(env, info, "srcBuf"));
    if (!source) return STATUS_INVALID_PARAMETER;
    ByteArrayElements sourceBytes(env, source.get());
    if (sourceBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    record.srcBuf = sourceBytes.data();
    record.srcBufLen = LengthWithinArray(env, source.get(), GetIntField(env, info, "srcBufLen"));

    LocalRef<jbyteArray> calibration(env, GetByteArrayField(env, info, "calibBuf"));
    if (!calibration) return STATUS_INVALID_PARAMETER;  // the source elements go back on the way out
    ByteArrayElements calibrationBytes(env, calibration.get());
    if (calibrationBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    record.calibBuf = calibrationBytes.data();
    record.calibBufSize = LengthWithinArray(env, calibration.get(), GetIntField(env, info, "calibBufSize"));
    record.secNumW = static_cast<uint32_t>(GetIntField(env, info, "secNumW"));
    record.secNumH = static_cast<uint32_t>(GetIntField(env, info, "secNumH"));
    record.padCoef = static_cast<uint32_t>(GetIntField(env, info, "padCoef"));
    record.calibMethod = static_cast<uint32_t>(GetIntField(env, info, "calibMethod"));
    record.targetGray = static_cast<uint32_t>(GetIntField(env, info, "targetGray"));

    const int32_t status = QX_CC_LSCCalib(sdkHandle, &record);
    if (status == 0) SetFieldValue(env, info, "calibBufLen", "I", record.calibBufLen);
    // Source first, then calibration: one array passed as both ends up with the calibration data.
    sourceBytes.release();
    calibrationBytes.release();
    return status;
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1LSCCorrect(JNIEnv* env, jclass, jobject handleObject,
                                                                   jobject info) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    QX_LSC_CORRECTION_INFO record;
    ZeroRecord(record, kCorrectSymbol);
    if (!ReadImageGeometry(env, info, record)) return STATUS_INVALID_PARAMETER;

    LocalRef<jbyteArray> source(env, GetByteArrayField(env, info, "srcBuf"));
    if (!source) return STATUS_INVALID_PARAMETER;
    ByteArrayElements sourceBytes(env, source.get());
    if (sourceBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    record.srcBuf = sourceBytes.data();
    record.srcBufLen = LengthWithinArray(env, source.get(), GetIntField(env, info, "srcBufLen"));

    LocalRef<jbyteArray> destination(env, GetByteArrayField(env, info, "dstBuf"));
    if (!destination) return STATUS_INVALID_PARAMETER;
    ByteArrayElements destinationBytes(env, destination.get());
    if (destinationBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    record.dstBuf = destinationBytes.data();
    record.dstBufSize = LengthWithinArray(env, destination.get(), GetIntField(env, info, "dstBufSize"));

    LocalRef<jbyteArray> calibration(env, GetByteArrayField(env, info, "calibBuf"));
    if (!calibration) return STATUS_INVALID_PARAMETER;
    ByteArrayElements calibrationBytes(env, calibration.get());
    if (calibrationBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    record.calibBuf = calibrationBytes.data();
    record.calibBufLen = LengthWithinArray(env, calibration.get(), GetIntField(env, info, "calibBufLen"));

    const int32_t status = QX_CC_LSCCorrect(sdkHandle, &record);
    if (status == 0) SetFieldValue(env, info, "dstBufLen", "I", record.dstBufLen);
    // Each array against its own elements, source, destination, calibration: of one array passed
    // twice, the later role's elements are what it keeps.
    sourceBytes.release();
    destinationBytes.release();
    calibrationBytes.release();
    return status;
}
