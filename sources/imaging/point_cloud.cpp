// Point data written by the SDK in a point-cloud file format (PLY, CSV, OBJ) into a Java array.
// The output reaches Java through the destination's elements, released with copy-back; no length
// is written back.
#include "QuorixWrapper_Quorix.h"
#include "imaging/imaging_fields.h"
#include "jni/jni_toolkit.h"

#define CLASS_POINT_CLOUD_FILE_TYPE "QuorixWrapper/QuorixDefines$QX_SAVE_POINT_CLOUD_FILE_TYPE"

namespace {

// Everything after the two arrays are taken; the caller releases them on every path.
int32_t SavePointCloud(JNIEnv* env, void* sdkHandle, jobject info, QX_POINT_CLOUD_INFO& record, jbyteArray data,
                       jbyteArray destination) {
    record.SrcDataLen = LengthWithinArray(env, data, GetIntField(env, info, "SrcDataLen"));
    record.LinePntNum = static_cast<uint32_t>(GetIntField(env, info, "LinePntNum"));
    record.LineNum = static_cast<uint32_t>(GetIntField(env, info, "LineNum"));
    record.DstBufLen = LengthWithinArray(env, destination, GetIntField(env, info, "DstBufLen"));
    DebugTrace("JNI test QX_CC_SavePointCloudData stSaveImageParam.pImagePath[%d]\r\n",
               static_cast<int>(record.LineNum));
    if (!ReadEnumNumber(env, info, "pixelType", CLASS_PIXEL_TYPE, &record.pixelType)) return STATUS_INVALID_PARAMETER;
    if (!ReadEnumNumber(env, info, "PointCloudFileType", CLASS_POINT_CLOUD_FILE_TYPE, &record.PointCloudFileType)) {
        return STATUS_INVALID_PARAMETER;
    }
    return QX_CC_SavePointCloudData(sdkHandle, &record);
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1SavePointCloudData(JNIEnv* env, jclass,
                                                                           jobject handleObject, jobject info) {
    QX_POINT_CLOUD_INFO record;
    ZeroRecord(record, "Java_QuorixWrapper_Quorix_QX_1CC_1SavePointCloudData");  // dstDataLen stays 0
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);

    LocalRef<jbyteArray> data(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "data", "[B")));
    if (!data) return STATUS_INVALID_PARAMETER;
    ByteArrayElements dataBytes(env, data.get());
    if (dataBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    record.data = dataBytes.data();

    LocalRef<jbyteArray> destination(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "pDstBuf", "[B")));
    if (!destination) return STATUS_INVALID_PARAMETER;  // the data elements go back on the way out
    ByteArrayElements destinationBytes(env, destination.get());
    if (destinationBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    record.pDstBuf = destinationBytes.data();

    const int32_t status = SavePointCloud(env, sdkHandle, info, record, data.get(), destination.get());
    // Data first, then destination: the point-cloud output is what an array passed as both keeps.
    dataBytes.release();
    destinationBytes.release();
    return status;
}
