// Decoding of a frame in the SDK's KD format: the SDK decodes the encoded bytes of one Java array
// into another and reports the decoded image's size, its pixel format and the information the
// frame carries (QX_CC_FRAME_SPEC_INFO). Nothing is written back after a failed decode.
#include "QuorixWrapper_Quorix.h"
#include "imaging/imaging_fields.h"
#include "jni/jni_toolkit.h"

namespace {

constexpr const char* SIG_PIXEL_TYPE = "L" CLASS_PIXEL_TYPE ";";
constexpr const char* SIG_FRAME_SPEC_INFO = "LQuorixWrapper/QuorixDefines$QX_CC_FRAME_SPEC_INFO;";

void WriteFrameSpecInfo(JNIEnv* env, jobject specObject, const QX_CC_FRAME_SPEC_INFO& frameStamp) {
    const ObjectFields fields(env, specObject);
    fields.Set("nSecondCount", "I", frameStamp.nSecondCount);
    fields.Set("nCycleCount", "I", frameStamp.nCycleCount);
    fields.Set("nCycleOffset", "I", frameStamp.nCycleOffset);
    fields.Set("fGain", "F", FloatBits(frameStamp.fGain));
    fields.Set("fExposureTime", "F", FloatBits(frameStamp.fExposureTime));
    fields.Set("nAverageBrightness", "I", frameStamp.nAverageBrightness);
    fields.Set("nRed", "I", frameStamp.nRed);
    fields.Set("nGreen", "I", frameStamp.nGreen);
    fields.Set("nBlue", "I", frameStamp.nBlue);
    fields.Set("nFrameCounter", "I", frameStamp.nFrameCounter);
    fields.Set("nTriggerIndex", "I", frameStamp.nTriggerIndex);
    fields.Set("nInput", "I", frameStamp.nInput);
    fields.Set("nOutput", "I", frameStamp.nOutput);
    fields.Set("nOffsetX", "S", frameStamp.nOffsetX);
    fields.Set("nOffsetY", "S", frameStamp.nOffsetY);
    fields.Set("nFrameWidth", "S", frameStamp.nFrameWidth);
    fields.Set("nFrameHeight", "S", frameStamp.nFrameHeight);
}

// enDstPixelType gets the constant that carries the decoded format; without one it keeps its value.
void WriteDecodedPixelType(JNIEnv* env, jobject info, uint32_t pixelType) {
    LocalRef<jclass> enumClass(env, env->FindClass(CLASS_PIXEL_TYPE));
    if (!enumClass) return;
    LocalRef<jobject> constant(env, FindEnumByValue(env, enumClass.get(), CLASS_PIXEL_TYPE, "value", "I", pixelType));
    if (constant) SetObjectFieldValue(env, info, "enDstPixelType", SIG_PIXEL_TYPE, constant.get());
}

// What a successful decode reports, in this order: the size fields, then the frame-information members
// and the pixel format. A null frame-information object ends it with STATUS_INVALID_PARAMETER, the size
// fields written.
int32_t WriteDecodeResults(JNIEnv* env, jobject info, const QX_DECODE_INFO& record) {
    SetFieldValue(env, info, "nWidth", "I", record.nWidth);
    SetFieldValue(env, info, "nHeight", "I", record.nHeight);
    SetFieldValue(env, info, "nDstBufLen", "I", record.nDstBufLen);
    LocalRef<jobject> frameStamp(env, GetObjectFieldValue(env, info, "stFrameSpecInfo", SIG_FRAME_SPEC_INFO));
    if (!frameStamp) return STATUS_INVALID_PARAMETER;
    WriteFrameSpecInfo(env, frameStamp.get(), record.stFrameSpecInfo);
    WriteDecodedPixelType(env, info, record.enDstPixelType);
    return STATUS_OK;
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1KD_1Decode(JNIEnv* env, jclass, jobject handleObject,
                                                                    jobject info) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (info == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);

    LocalRef<jbyteArray> source(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "pSrcBuf", "[B")));
    if (!source) return STATUS_INVALID_PARAMETER;
    ByteArrayElements sourceBytes(env, source.get());
    if (sourceBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending
    const uint32_t sourceLength = LengthWithinArray(env, source.get(), GetIntField(env, info, "nSrcLen"));

    LocalRef<jbyteArray> destination(env, static_cast<jbyteArray>(GetObjectFieldValue(env, info, "pDstBuf", "[B")));
    if (!destination) return STATUS_INVALID_PARAMETER;  // the source elements go back on the way out
    ByteArrayElements destinationBytes(env, destination.get());
    if (destinationBytes.get() == nullptr) return STATUS_RESOURCE_FAILURE;
    const uint32_t capacity = LengthWithinArray(env, destination.get(), GetIntField(env, info, "nDstBufSize"));

    QX_DECODE_INFO record;
    ZeroRecord(record, "Java_QuorixWrapper_Quorix_QX_1CC_1KD_1Decode");
    record.pSrcBuf = sourceBytes.data();
    record.nSrcLen = sourceLength;
    record.pDstBuf = destinationBytes.data();
    record.nDstBufSize = capacity;

    const int32_t status = QX_CC_KD_Decode(sdkHandle, &record);
    const int32_t result = status == 0 ? WriteDecodeResults(env, info, record) : status;
    // Source first, then destination, on every path: one array passed as both keeps what was decoded.
    sourceBytes.release();
    destinationBytes.release();
    return result;
}
