/*
 * Quorix camera SDK: frame information, chunk data and borrowed frame buffers.
 */
#ifndef QUORIX_QX_FRAME_H
#define QUORIX_QX_FRAME_H

#include "quorix/qx_platform.h"
#include "quorix/qx_types.h"

QX_EXTERN_C_BEGIN

/* One entry of a frame's chunk list (48 bytes); entries lie back to back. */
typedef struct QX_CHUNK_DATA_CONTENT {
    uint8_t* ChunkData;               /* the chunk's bytes, owned by the SDK */
    uint32_t nChunkID;
    uint32_t nChunkLen;               /* length of ChunkData in bytes */
    uint32_t reserved[8];
} QX_CHUNK_DATA_CONTENT;

/* What the SDK knows about one frame (256 bytes). */
typedef struct QX_FRAME_OUT_INFO {
    uint16_t width;                   /* pixels */
    uint16_t height;                  /* pixels */
    uint32_t pixelType;               /* QX_GVSP_PIX_* code */
    uint32_t frameNum;
    uint32_t devTimeStampHigh;        /* device time stamp, high half */
    uint32_t devTimeStampLow;         /* device time stamp, low half */
    uint32_t reserved0;
    int64_t hostTimeStamp;
    uint32_t frameLen;                /* bytes of frame data */
    uint32_t secondCount;
    uint32_t cycleCount;
    uint32_t cycleOffset;
    float gain;
    float exposureTime;
    uint32_t averageBrightness;
    uint32_t red;                     /* white balance */
    uint32_t green;
    uint32_t blue;
    uint32_t frameCounter;
    uint32_t triggerIndex;
    uint32_t input;                   /* line input state */
    uint32_t output;                  /* line output state */
    uint16_t offsetX;
    uint16_t offsetY;
    uint16_t chunkWidth;
    uint16_t chunkHeight;
    uint32_t lostPacket;
    uint32_t UnparsedChunkNum;        /* entries in chunkList */
    QX_CHUNK_DATA_CONTENT* chunkList; /* UnparsedChunkNum entries, or null */
    uint32_t ExtendWidth;             /* width beyond 16 bits */
    uint32_t ExtendHeight;            /* height beyond 16 bits */
    uint32_t reserved[34];
} QX_FRAME_OUT_INFO;

/* A frame buffer lent by the SDK (QX_CC_GetImageBuffer) until it is given back
 * (QX_CC_FreeImageBuffer) (328 bytes). */
typedef struct QX_FRAME_BUFFER {
    uint8_t* bufAddr;                 /* the frame's pixel data inside the SDK's buffer pool */
    QX_FRAME_OUT_INFO qxFrameOutInfo;
    uint32_t reserved[16];
} QX_FRAME_BUFFER;

QX_EXTERN_C_END

/* ---- Layout ------------------------------------------------------------------------------------ */
QX_ASSERT_SIZE(QX_CHUNK_DATA_CONTENT, 48);
QX_ASSERT_OFFSET(QX_CHUNK_DATA_CONTENT, ChunkData, 0);
QX_ASSERT_OFFSET(QX_CHUNK_DATA_CONTENT, nChunkID, 8);
QX_ASSERT_OFFSET(QX_CHUNK_DATA_CONTENT, nChunkLen, 12);
QX_ASSERT_OFFSET(QX_CHUNK_DATA_CONTENT, reserved, 16);

QX_ASSERT_SIZE(QX_FRAME_OUT_INFO, 256);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, width, 0);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, height, 2);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, pixelType, 4);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, frameNum, 8);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, devTimeStampHigh, 12);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, devTimeStampLow, 16);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, reserved0, 20);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, hostTimeStamp, 24);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, frameLen, 32);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, secondCount, 36);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, cycleCount, 40);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, cycleOffset, 44);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, gain, 48);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, exposureTime, 52);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, averageBrightness, 56);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, red, 60);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, green, 64);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, blue, 68);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, frameCounter, 72);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, triggerIndex, 76);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, input, 80);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, output, 84);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, offsetX, 88);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, offsetY, 90);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, chunkWidth, 92);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, chunkHeight, 94);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, lostPacket, 96);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, UnparsedChunkNum, 100);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, chunkList, 104);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, ExtendWidth, 112);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, ExtendHeight, 116);
QX_ASSERT_OFFSET(QX_FRAME_OUT_INFO, reserved, 120);

QX_ASSERT_SIZE(QX_FRAME_BUFFER, 328);
QX_ASSERT_OFFSET(QX_FRAME_BUFFER, bufAddr, 0);
QX_ASSERT_OFFSET(QX_FRAME_BUFFER, qxFrameOutInfo, 8);
QX_ASSERT_OFFSET(QX_FRAME_BUFFER, reserved, 264);

#endif /* QUORIX_QX_FRAME_H */
