// Frames fetched as complete bitmap files in a caller's byte array. A probe with a one-byte
// buffer learns the frame's size (the SDK answers STATUS_BUFFER_TOO_SMALL and keeps the frame);
// the header is then written into the array and the same frame is fetched behind it, converted
// to blue-green-red by the SDK, or as it is when it is already RGB8 and then reordered in place.
#include <cstring>

#include "QuorixWrapper_Quorix.h"
#include "acquisition/bitmap_header.h"
#include "acquisition/frame_info.h"
#include "acquisition/staged_array.h"
#include "jni/jni_toolkit.h"

#define SIG_CHUNK_DATA_CONTENT "L" CLASS_CHUNK_DATA_CONTENT ";"

namespace {

constexpr const char* FUNCTION_NAME = "Java_QuorixWrapper_Quorix_QX_1CC_1GetBitmapTimeout";
constexpr uint16_t BITMAP_BITS_PER_PIXEL = 24;

// Copies the frame's first chunk into info.chuckInfo, whose ChunkData array the caller provides.
// No chuckInfo object: nothing is delivered.
int32_t DeliverFirstChunk(JNIEnv* env, jobject info, const QX_CHUNK_DATA_CONTENT& first) {
    LocalRef<jobject> chunk(env, GetObjectFieldValue(env, info, "chuckInfo", SIG_CHUNK_DATA_CONTENT));
    if (!chunk) return STATUS_OK;
    const ObjectFields chunkFields(env, chunk.get());
    chunkFields.Set("nChunkID", "I", first.nChunkID);
    chunkFields.Set("nChunkLen", "I", first.nChunkLen);
    LocalRef<jbyteArray> data(env, static_cast<jbyteArray>(chunkFields.GetObject("ChunkData", "[B")));
    if (!data) return STATUS_INVALID_PARAMETER;
    ByteArrayElements bytes(env, data.get());
    QXW_SAFE_MEMCPY(FUNCTION_NAME, bytes.get(), static_cast<size_t>(env->GetArrayLength(data.get())), first.ChunkData,
                    first.nChunkLen);
    return STATUS_OK;
}

// The SDK delivers rows back to back; the file format wants each row padded to 4 bytes. Rows move
// from the last to the first, so that none is overwritten before it has moved, and the padding
// is zeroed.
void PadRows(uint8_t* pixels, uint32_t height, uint64_t rowBytes, uint64_t stride) {
    if (stride == rowBytes) return;
    for (uint64_t r = height; r-- > 0;) {
        std::memmove(pixels + r * stride, pixels + r * rowBytes, rowBytes);
        std::memset(pixels + r * stride + rowBytes, 0, stride - rowBytes);
    }
}

// Red-green-blue to blue-green-red, pixel by pixel, row by row.
void SwapRedBlue(uint8_t* pixels, uint32_t width, uint32_t height, uint64_t stride) {
    for (uint64_t r = 0; r < height; ++r) {
        uint8_t* pixel = pixels + r * stride;
        for (uint32_t c = 0; c < width; ++c, pixel += 3) {
            uint8_t red = pixel[0];
            pixel[0] = pixel[2];
            pixel[2] = red;
        }
    }
}

}  // namespace

JNIEXPORT jint JNICALL Java_QuorixWrapper_Quorix_QX_1CC_1GetBitmapTimeout(JNIEnv* env, jclass, jobject handleObject,
                                                                         jbyteArray data, jobject info,
                                                                         jint timeoutMs) {
    if (handleObject == nullptr) return STATUS_INVALID_HANDLE;
    if (data == nullptr || info == nullptr) return STATUS_INVALID_PARAMETER;
    if (timeoutMs < 0) return STATUS_INVALID_PARAMETER;

    void* sdkHandle = GetSdkHandle(env, handleObject);
    // The bitmap is assembled in the stage, which every return releases into the array.
    StagedByteArray bitmap(env, data);
    if (!bitmap.ok()) return STATUS_RESOURCE_FAILURE;
    const uint32_t length = bitmap.length();

    // The probe: the frame does not fit one byte, and the SDK says how large it is.
    QX_FRAME_OUT_INFO record = {};
    uint8_t scratch = 0;
    int32_t probeStatus = QX_CC_GetOneFrameTimeout(sdkHandle, &scratch, 1, &record, static_cast<uint32_t>(timeoutMs));
    WriteFrameInfo(env, info, record, nullptr, FRAME_INFO_CHUNK_COUNT);
    if (record.UnparsedChunkNum != 0) {
        // Chunks announced without their list: there is no first chunk to read.
        if (record.chunkList == nullptr) return STATUS_RESOURCE_FAILURE;
        DebugTrace("chunkList: %p, first chunk ID: %u\n", static_cast<void*>(record.chunkList),
                   record.chunkList[0].nChunkID);
        int32_t chunkStatus = DeliverFirstChunk(env, info, record.chunkList[0]);
        if (chunkStatus != STATUS_OK) return chunkStatus;
    }
    if (probeStatus != STATUS_BUFFER_TOO_SMALL) return probeStatus;

    BitmapHeaderParams params = {};
    params.width = record.width;
    params.height = record.height;
    params.bitsPerPixel = BITMAP_BITS_PER_PIXEL;
    if (length < record.frameLen || length < BITMAP_HEADERS_SIZE) {
        SetFieldValue(env, info, "frameLen", "I", record.frameLen);
        return STATUS_BUFFER_TOO_SMALL;
    }
    uint32_t pixelOffset = 0;
    int32_t headerStatus = ConfigBmpHead(bitmap.data(), &pixelOffset, &params);
    if (headerStatus != STATUS_OK) return headerStatus;

    // The SDK delivers rows back to back; the capacity leaves room for the row padding, so that a
    // frame that would not fit padded is refused by the SDK (which keeps it) rather than
    // delivered and lost.
    const uint64_t rowBytes = static_cast<uint64_t>(params.width) * 3u;
    const uint64_t stride = BitmapRowStride(params.width, params.bitsPerPixel);
    const uint64_t padding = (stride - rowBytes) * params.height;
    const uint64_t room = length - pixelOffset;
    const uint32_t capacity = static_cast<uint32_t>(room > padding ? room - padding : 0);
    uint8_t* pixels = bitmap.data() + pixelOffset;
    const bool rgb8 = record.pixelType == QX_GVSP_PIX_RGB8_PACKED;
    int32_t status = rgb8 ? QX_CC_GetOneFrameTimeout(sdkHandle, pixels, capacity, &record, 0)
                          : QX_CC_GetImageForBGR(sdkHandle, pixels, capacity, &record, 0);

    // frameLen now tells the size of the whole file: the SDK's length, the headers and the row
    // padding (after a failure: the size the array needs for this frame). UnparsedChunkNum keeps
    // the probe's count.
    QX_FRAME_OUT_INFO shown = record;
    shown.frameLen = static_cast<uint32_t>(record.frameLen + pixelOffset + padding);
    WriteFrameInfo(env, info, shown, nullptr, FRAME_INFO_PLAIN);
    if (record.UnparsedChunkNum != 0) {
        int32_t chunkStatus =
            record.chunkList == nullptr ? STATUS_RESOURCE_FAILURE : DeliverFirstChunk(env, info, record.chunkList[0]);
        // The fetch ends before the rows are laid out: the array gets what the SDK delivered.
        if (chunkStatus != STATUS_OK) return chunkStatus;
    }
    // The rows are laid out as the header announced them; a frame of another size than the probed
    // one (which only an SDK that broke its promise delivers) is not moved past the array's end.
    if (status == STATUS_OK && stride * params.height <= room) {
        PadRows(pixels, params.height, rowBytes, stride);
        if (rgb8) SwapRedBlue(pixels, params.width, params.height, stride);
    }
    return status;
}
