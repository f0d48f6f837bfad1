// The frame-information record in Java, shared by the polled fetches, the borrowed buffers, the
// converted and bitmap frames and the image callback.
//
// One writer serves them all. The natives name their fields in different orders, but all fields
// are written on the calling thread before control returns to Java (or before the Java callback
// is called), so no Java code can tell one order from another. What does differ is which fields
// are written, and that is what the options say: UnparsedChunkNum belongs to the polled fetches
// (the image callback delivers no chunks and leaves it alone), and the converted frames trace the
// frame number right after frameNum is written.
#include "acquisition/frame_info.h"

#include <climits>

#include "jni/jni_toolkit.h"

namespace {

constexpr const char* SIG_PIXEL_TYPE = "L" CLASS_PIXEL_TYPE ";";

// pixelType gets the constant that carries the record's code; without one it keeps its value.
void WritePixelType(JNIEnv* env, const ObjectFields& info, uint32_t pixelType, jclass pixelTypeClass) {
    // values() leaves its array behind; a local frame keeps it from piling up in callers that
    // run long (the callback threads) or write several records in one native.
    if (env->PushLocalFrame(8) != 0) return;
    jclass enumClass = pixelTypeClass != nullptr ? pixelTypeClass : env->FindClass(CLASS_PIXEL_TYPE);
    if (enumClass != nullptr) {
        jobject constant = FindEnumByValue(env, enumClass, CLASS_PIXEL_TYPE, "value", "I", pixelType);
        if (constant != nullptr) info.SetObject("pixelType", SIG_PIXEL_TYPE, constant);
    }
    env->PopLocalFrame(nullptr);
}

// The method of the list's own class; the class reference is deleted at once.
jmethodID ListMethod(JNIEnv* env, jobject list, const char* name, const char* signature) {
    LocalRef<jclass> listClass(env, env->GetObjectClass(list));
    return env->GetMethodID(listClass.get(), name, signature);
}

}  // namespace

void WriteFrameInfo(JNIEnv* env, jobject info, const QX_FRAME_OUT_INFO& record, jclass pixelTypeClass,
                    unsigned options) {
    if (env == nullptr || info == nullptr) return;
    const ObjectFields fields(env, info);
    fields.Set("width", "S", record.width);
    fields.Set("height", "S", record.height);
    WritePixelType(env, fields, record.pixelType, pixelTypeClass);
    fields.Set("frameNum", "I", record.frameNum);
    if (options & FRAME_INFO_TRACE_FRAME_NUMBER) DebugTrace("frameNum: %u\n", record.frameNum);
    fields.Set("devTimeStampHigh", "J", record.devTimeStampHigh);
    fields.Set("devTimeStampLow", "J", record.devTimeStampLow);
    fields.Set("hostTimeStamp", "J", static_cast<uint64_t>(record.hostTimeStamp));
    fields.Set("frameLen", "I", record.frameLen);
    fields.Set("secondCount", "I", record.secondCount);
    fields.Set("cycleCount", "I", record.cycleCount);
    fields.Set("cycleOffset", "I", record.cycleOffset);
    fields.Set("gain", "F", FloatBits(record.gain));
    fields.Set("exposureTime", "F", FloatBits(record.exposureTime));
    fields.Set("averageBrightness", "I", record.averageBrightness);
    fields.Set("red", "I", record.red);
    fields.Set("green", "I", record.green);
    fields.Set("blue", "I", record.blue);
    fields.Set("frameCounter", "I", record.frameCounter);
    fields.Set("triggerIndex", "I", record.triggerIndex);
    fields.Set("input", "I", record.input);
    fields.Set("output", "I", record.output);
    fields.Set("offsetX", "S", record.offsetX);
    fields.Set("offsetY", "S", record.offsetY);
    fields.Set("chunkWidth", "S", record.chunkWidth);
    fields.Set("chunkHeight", "S", record.chunkHeight);
    fields.Set("lostPacket", "I", record.lostPacket);
    fields.Set("ExtendWidth", "I", record.ExtendWidth);
    fields.Set("ExtendHeight", "I", record.ExtendHeight);
    if (options & FRAME_INFO_CHUNK_COUNT) fields.Set("UnparsedChunkNum", "I", record.UnparsedChunkNum);
}

int32_t FillChunkList(JNIEnv* env, jobject info, const QX_FRAME_OUT_INFO& record, PresetChunkData preset,
                      const char* function) {
    LocalRef<jobject> list(env, GetObjectFieldValue(env, info, "chuckInfos", SIG_ARRAYLIST));
    if (!list) return STATUS_INVALID_PARAMETER;

    jmethodID clear = ListMethod(env, list.get(), "clear", "()V");
    env->CallVoidMethod(list.get(), clear);
    if (env->ExceptionCheck()) return STATUS_RESOURCE_FAILURE;  // the exception reaches the caller
    jmethodID add = ListMethod(env, list.get(), "add", "(Ljava/lang/Object;)Z");
    LocalRef<jclass> chunkClass(env, env->FindClass(CLASS_CHUNK_DATA_CONTENT));
    jmethodID constructor = env->GetMethodID(chunkClass.get(), "<init>", "()V");

    // Chunks announced without their list: nothing to read.
    if (record.chunkList == nullptr) return STATUS_RESOURCE_FAILURE;

    for (uint32_t i = 0; i < record.UnparsedChunkNum; ++i) {
        const QX_CHUNK_DATA_CONTENT& entry = record.chunkList[i];
        LocalRef<jobject> chunk(env, env->NewObject(chunkClass.get(), constructor));
        if (!chunk || env->ExceptionCheck()) return STATUS_RESOURCE_FAILURE;
        const ObjectFields chunkFields(env, chunk.get());
        chunkFields.Set("nChunkID", "I", entry.nChunkID);
        chunkFields.Set("nChunkLen", "I", entry.nChunkLen);

        LocalRef<jbyteArray> data(env, static_cast<jbyteArray>(chunkFields.GetObject("ChunkData", "[B")));
        if (data) {
            if (preset == PresetChunkData::Refused) return STATUS_INVALID_PARAMETER;
            // The constructor's array is filled as far as it goes; a longer chunk is a bounded-copy
            // failure (the array comes back zeroed) and the chunk is listed all the same.
            ByteArrayElements bytes(env, data.get());
            QXW_SAFE_MEMCPY(function, bytes.get(), static_cast<size_t>(env->GetArrayLength(data.get())),
                            entry.ChunkData, entry.nChunkLen);
            env->CallBooleanMethod(list.get(), add, chunk.get());
            if (env->ExceptionCheck()) return STATUS_RESOURCE_FAILURE;
            bytes.release();
        } else {
            if (entry.nChunkLen > static_cast<uint32_t>(INT_MAX)) return STATUS_RESOURCE_FAILURE;
            jsize length = static_cast<jsize>(entry.nChunkLen);
            data.reset(env->NewByteArray(length));
            if (!data) return STATUS_RESOURCE_FAILURE;  // OutOfMemoryError pending for the caller
            // An entry without its bytes leaves the new array zeroed.
            if (length > 0 && entry.ChunkData != nullptr) {
                env->SetByteArrayRegion(data.get(), 0, length, reinterpret_cast<const jbyte*>(entry.ChunkData));
            }
            chunkFields.SetObject("ChunkData", "[B", data.get());
            env->CallBooleanMethod(list.get(), add, chunk.get());
            if (env->ExceptionCheck()) return STATUS_RESOURCE_FAILURE;
        }
    }
    return STATUS_OK;
}

void ReadFrameInfo(JNIEnv* env, jobject info, QX_FRAME_OUT_INFO* record) {
    const ObjectFields fields(env, info);
    record->width = static_cast<uint16_t>(fields.Get("width", "S"));
    record->height = static_cast<uint16_t>(fields.Get("height", "S"));
    LocalRef<jobject> pixelType(env, fields.GetObject("pixelType", SIG_PIXEL_TYPE));
    record->pixelType = static_cast<uint32_t>(GetEnumNumber(env, pixelType.get()));
    record->frameNum = static_cast<uint32_t>(fields.Get("frameNum", "I"));
    record->devTimeStampHigh = static_cast<uint32_t>(fields.Get("devTimeStampHigh", "J"));
    record->devTimeStampLow = static_cast<uint32_t>(fields.Get("devTimeStampLow", "J"));
    record->hostTimeStamp = static_cast<int64_t>(fields.Get("hostTimeStamp", "J"));
    record->frameLen = static_cast<uint32_t>(fields.Get("frameLen", "I"));
    record->secondCount = static_cast<uint32_t>(fields.Get("secondCount", "I"));
    record->cycleCount = static_cast<uint32_t>(fields.Get("cycleCount", "I"));
    record->cycleOffset = static_cast<uint32_t>(fields.Get("cycleOffset", "I"));
    record->gain = fields.GetFloat("gain");
    record->exposureTime = fields.GetFloat("exposureTime");
    record->averageBrightness = static_cast<uint32_t>(fields.Get("averageBrightness", "I"));
    record->red = static_cast<uint32_t>(fields.Get("red", "I"));
    record->green = static_cast<uint32_t>(fields.Get("green", "I"));
    record->blue = static_cast<uint32_t>(fields.Get("blue", "I"));
    record->frameCounter = static_cast<uint32_t>(fields.Get("frameCounter", "I"));
    record->triggerIndex = static_cast<uint32_t>(fields.Get("triggerIndex", "I"));
    record->input = static_cast<uint32_t>(fields.Get("input", "I"));
    record->output = static_cast<uint32_t>(fields.Get("output", "I"));
    record->offsetX = static_cast<uint16_t>(fields.Get("offsetX", "S"));
    record->offsetY = static_cast<uint16_t>(fields.Get("offsetY", "S"));
    record->chunkWidth = static_cast<uint16_t>(fields.Get("chunkWidth", "S"));
    record->chunkHeight = static_cast<uint16_t>(fields.Get("chunkHeight", "S"));
    record->lostPacket = static_cast<uint32_t>(fields.Get("lostPacket", "I"));
    record->ExtendWidth = static_cast<uint32_t>(fields.Get("ExtendWidth", "I"));
    record->ExtendHeight = static_cast<uint32_t>(fields.Get("ExtendHeight", "I"));
}
