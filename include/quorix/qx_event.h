/*
 * Quorix camera SDK: device events and the function types that the SDK calls back.
 */
#ifndef QUORIX_QX_EVENT_H
#define QUORIX_QX_EVENT_H

#include "quorix/qx_platform.h"
#include "quorix/qx_types.h"
#include "quorix/qx_frame.h"

QX_EXTERN_C_BEGIN

/* One device event as the SDK delivers it. The fields up to offset 164 are fixed; the record is
 * 224 bytes here, its tail reserved, so that an SDK may grow it without moving a field. */
typedef struct QX_EVENT_OUT_INFO {
    char eventName[QX_EVENT_NAME_SIZE]; /* NUL-terminated, at most 127 bytes of text */
    uint16_t eventID;
    uint16_t streamChannel;
    uint32_t blockIdHigh;
    uint32_t blockIdLow;
    uint32_t timestampHigh;
    uint32_t timestampLow;
    uint32_t reserved0;
    uint8_t* eventData;               /* the event's data, owned by the SDK; may be null */
    uint32_t eventDataSize;           /* bytes at eventData */
    uint32_t reserved[15];
} QX_EVENT_OUT_INFO;

/* Message types of the exception callback. */
#define QX_EXCEPTION_DEV_DISCONNECT 0x00008001u /* the device was unplugged or is unreachable */

/* ---- Functions the SDK calls -------------------------------------------------------------------
 * Every callback receives the user pointer given at its registration and runs on an SDK thread.
 * The "Java" variants also receive the JNIEnv of that thread, which the SDK obtains through the
 * attach function registered with QX_CC_RegisterJavaAttachDetach and keeps for the thread's life.
 * No callback of a handle runs once QX_CC_DestroyHandle has returned for it. */

/* Attaches the calling SDK thread to the VM and returns its environment (null on failure). */
typedef JNIEnv* (*QX_JAVA_ATTACH_FUNC)(JavaVM* vm);
/* Detaches the calling SDK thread from the VM; returns 0. */
typedef int (*QX_JAVA_DETACH_FUNC)(JavaVM* vm);

/* A frame: its bytes (frameInfo->frameLen of them) and its information, valid during the call. */
typedef void (*QX_IMAGE_CALLBACK_JAVA)(uint8_t* data, QX_FRAME_OUT_INFO* frameInfo, JNIEnv* env,
                                       void* user);
/* A device event, named or of any kind, valid during the call. */
typedef void (*QX_EVENT_CALLBACK_JAVA)(QX_EVENT_OUT_INFO* eventInfo, JNIEnv* env, void* user);
/* An exception message of the device (for example a lost connection); no JNIEnv is given. */
typedef void (*QX_EXCEPTION_CALLBACK)(uint32_t msgType, void* user);

/* The same frame and event callbacks for code outside a Java VM. */
typedef void (*QX_IMAGE_CALLBACK)(uint8_t* data, QX_FRAME_OUT_INFO* frameInfo, void* user);
typedef void (*QX_EVENT_CALLBACK)(QX_EVENT_OUT_INFO* eventInfo, void* user);

QX_EXTERN_C_END

/* ---- Layout ------------------------------------------------------------------------------------ */
QX_ASSERT_SIZE(QX_EVENT_OUT_INFO, 224);
QX_ASSERT_OFFSET(QX_EVENT_OUT_INFO, eventName, 0);
QX_ASSERT_OFFSET(QX_EVENT_OUT_INFO, eventID, 128);
QX_ASSERT_OFFSET(QX_EVENT_OUT_INFO, streamChannel, 130);
QX_ASSERT_OFFSET(QX_EVENT_OUT_INFO, blockIdHigh, 132);
QX_ASSERT_OFFSET(QX_EVENT_OUT_INFO, blockIdLow, 136);
QX_ASSERT_OFFSET(QX_EVENT_OUT_INFO, timestampHigh, 140);
QX_ASSERT_OFFSET(QX_EVENT_OUT_INFO, timestampLow, 144);
QX_ASSERT_OFFSET(QX_EVENT_OUT_INFO, reserved0, 148);
QX_ASSERT_OFFSET(QX_EVENT_OUT_INFO, eventData, 152);
QX_ASSERT_OFFSET(QX_EVENT_OUT_INFO, eventDataSize, 160);
QX_ASSERT_OFFSET(QX_EVENT_OUT_INFO, reserved, 164);

#endif /* QUORIX_QX_EVENT_H */
