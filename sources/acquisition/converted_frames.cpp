// Frames fetched already converted by the SDK to 24-bit colour, red-green-blue or blue-green-red,
// straight into a caller's byte array. The information is written whatever the SDK's status.
#include "QuorixWrapper_Quorix.h"
#include "acquisition/frame_info.h"
#include "acquisition/staged_array.h"
#include "jni/jni_toolkit.h"

namespace {

using ConvertedFetch = int32_t (*)(void*, uint8_t*, uint32_t, QX_FRAME_OUT_INFO*, uint32_t);

jint GetConvertedFrame(JNIEnv* env, jobject handleObject, jbyteArray data, jobject info, jint timeoutMs,
                       ConvertedFetch fetch, const char* function) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (data == nullptr || info == nullptr || timeoutMs < 0) return STATUS_INVALID_PARAMETER;

    void* sdkHandle = GetSdkHandle(env, handleObject);
    StagedByteArray frame(env, data);
    if (!frame.ok()) return STATUS_RESOURCE_FAILURE;
    QX_FRAME_OUT_INFO record = {};
    int32_t status = fetch(sdkHandle, frame.data(), frame.length(), &record, static_cast<uint32_t>(timeoutMs));
    frame.Release();  // whatever the status

    // After a failure the fields carry what the record then holds (zeros, or what the SDK filled).
    WriteFrameInfo(env, info, record, nullptr, FRAME_INFO_CHUNK_COUNT | FRAME_INFO_TRACE_FRAME_NUMBER);
    if (record.UnparsedChunkNum == 0) return status;
    int32_t chunkStatus = FillChunkList(env, info, record, PresetChunkData::Filled, function);
    return chunkStatus != STATUS_OK ? chunkStatus : status;
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetImageForRGB(JNIEnv* env, jclass, jobject handleObject,
                                                                       jbyteArray data, jint, jobject info,
                                                                       jint timeoutMs) {
    return GetConvertedFrame(env, handleObject, data, info, timeoutMs, QX_CC_GetImageForRGB,
                             "Java_QuorixWrapper_Quorix_QX_1CC_1GetImageForRGB");
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetImageForBGR(JNIEnv* env, jclass, jobject handleObject,
                                                                       jbyteArray data, jint, jobject info,
                                                                       jint timeoutMs) {
    return GetConvertedFrame(env, handleObject, data, info, timeoutMs, QX_CC_GetImageForBGR,
                             "Java_QuorixWrapper_Quorix_QX_1CC_1GetImageForBGR");
}
