// The frame-information record in Java: one writer for every native and callback that fills a
// QX_FRAME_OUT_INFO object, the chunk list builder, and the reader that turns the object back into
// a record.
#pragma once

#include <jni.h>

#include <cstdint>

#include "QuorixSDK.h"

// What a frame writer writes beyond the common fields.
enum FrameInfoOptions : unsigned {
    FRAME_INFO_PLAIN = 0,
    FRAME_INFO_CHUNK_COUNT = 1u << 0,        // also UnparsedChunkNum (the polled fetches)
    FRAME_INFO_TRACE_FRAME_NUMBER = 1u << 1, // one trace line with the frame number after frameNum
};

// Writes the scalar frame-information fields of record into the Java QX_FRAME_OUT_INFO object.
// pixelType receives the QxGvspPixelType constant whose value equals the record's pixel type and
// keeps its old value when none matches. pixelTypeClass may be null: the class is then found by
// name (and its reference deleted).
void WriteFrameInfo(JNIEnv* env, jobject info, const QX_FRAME_OUT_INFO& record, jclass pixelTypeClass,
                    unsigned options);

// What the chunk list builder does with a chunk object whose constructor already made ChunkData.
enum class PresetChunkData {
    Refused,  // the fetch stops with STATUS_INVALID_PARAMETER (polled one-frame fetch)
    Filled,   // the chunk's bytes go into that array, bounded by its length (buffers, converted frames)
};

// Empties info.chuckInfos and refills it with one QX_CHUNK_DATA_CONTENT per entry of the record's
// chunk list, each with a copy of the chunk's bytes. Called only for a frame whose unparsed-chunk
// count is not 0. Returns STATUS_OK; STATUS_INVALID_PARAMETER for a null chuckInfos or a refused
// preset array (chunks added so far stay in the list); STATUS_RESOURCE_FAILURE when the record
// gives no chunk list (the Java list is then empty) or a Java object cannot be made. function
// names the native for the safe-copy hook.
int32_t FillChunkList(JNIEnv* env, jobject info, const QX_FRAME_OUT_INFO& record, PresetChunkData preset,
                      const char* function);

// Fills a zeroed record from the Java QX_FRAME_OUT_INFO object, the inverse of WriteFrameInfo for
// everything but the chunks: the unparsed-chunk count and the chunk-list address stay zero, the
// pixel type is getnValue of pixelType (0 for a null pixelType), the device time-stamp halves
// are the low 32 bits of their long fields.
void ReadFrameInfo(JNIEnv* env, jobject info, QX_FRAME_OUT_INFO* record);
