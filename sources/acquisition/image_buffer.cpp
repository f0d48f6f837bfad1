// Borrowing frame buffers from the SDK's pool: the frame's bytes are copied into the caller's
// Java array (reused when it is long enough) and the buffer's address goes to Java until it is
// given back.
#include <climits>

#include "QuorixWrapper_Quorix.h"
#include "acquisition/frame_info.h"
#include "jni/jni_toolkit.h"

#define SIG_FRAME_OUT_INFO "L" CLASS_FRAME_OUT_INFO ";"

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetImageBuffer(JNIEnv* env, jclass, jobject handleObject,
                                                                       jobject frame, jint timeoutMs) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (frame == nullptr) return STATUS_INVALID_PARAMETER;
    void* sdkHandle = GetSdkHandle(env, handleObject);
    const ObjectFields frameFields(env, frame);
    LocalRef<jobject> info(env, frameFields.GetObject("qxFrameOutInfo", SIG_FRAME_OUT_INFO));
    if (!info) return STATUS_INVALID_PARAMETER;

    QX_FRAME_BUFFER record = {};
    int32_t status = QX_CC_GetImageBuffer(sdkHandle, &record, static_cast<uint32_t>(timeoutMs));
    if (status != 0) return status;
    const QX_FRAME_OUT_INFO& frameInfo = record.qxFrameOutInfo;

    LocalRef<jbyteArray> buffer(env, static_cast<jbyteArray>(frameFields.GetObject("buffer", "[B")));
    if (!buffer || static_cast<uint32_t>(env->GetArrayLength(buffer.get())) < frameInfo.frameLen) {
        buffer.reset();
        // A frame longer than any Java array can be gets no array either.
        if (frameInfo.frameLen <= static_cast<uint32_t>(INT_MAX)) {
            buffer.reset(env->NewByteArray(static_cast<jsize>(frameInfo.frameLen)));
            // The status reports the failure; an OutOfMemoryError left pending would replace it.
            if (!buffer && env->ExceptionCheck()) env->ExceptionClear();
        }
        if (!buffer) {
            // Java never learns the address, so the buffer goes back to the pool here or is lost.
            QX_CC_FreeImageBuffer(sdkHandle, &record);
            return STATUS_BUFFER_TOO_SMALL;
        }
    }
    // One region copy at memory speed; bytes of a longer array beyond the frame keep their values.
    // (A successful call always names its buffer; without one there is nothing to copy.)
    if (frameInfo.frameLen > 0 && record.bufAddr != nullptr) {
        env->SetByteArrayRegion(buffer.get(), 0, static_cast<jsize>(frameInfo.frameLen),
                                reinterpret_cast<const jbyte*>(record.bufAddr));
    }
    frameFields.SetObject("buffer", "[B", buffer.get());
    frameFields.Set("bufAddr", "J", static_cast<uint64_t>(reinterpret_cast<uintptr_t>(record.bufAddr)));
    WriteFrameInfo(env, info.get(), frameInfo, nullptr, FRAME_INFO_CHUNK_COUNT);

    buffer.reset();
    if (frameInfo.UnparsedChunkNum == 0) return STATUS_OK;
    return FillChunkList(env, info.get(), frameInfo, PresetChunkData::Filled,
                         "Java_QuorixWrapper_Quorix_QX_1CC_1GetImageBuffer");
}

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1FreeImageBuffer(JNIEnv* env, jclass, jobject handleObject,
                                                                        jobject frame) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (frame == nullptr) return STATUS_INVALID_PARAMETER;
    const ObjectFields frameFields(env, frame);
    LocalRef<jobject> info(env, frameFields.GetObject("qxFrameOutInfo", SIG_FRAME_OUT_INFO));
    if (!info) return STATUS_INVALID_PARAMETER;

    QX_FRAME_BUFFER record = {};
    record.bufAddr = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(frameFields.Get("bufAddr", "J")));
    ReadFrameInfo(env, info.get(), &record.qxFrameOutInfo);
    return QX_CC_FreeImageBuffer(GetSdkHandle(env, handleObject), &record);
}
