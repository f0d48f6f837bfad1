/*
 * Quorix camera SDK: device file access, its progress, and the feature-load report.
 */
#ifndef QUORIX_QX_FILES_H
#define QUORIX_QX_FILES_H

#include "quorix/qx_platform.h"
#include "quorix/qx_types.h"

QX_EXTERN_C_BEGIN

/* A transfer between a file on the host and a file on the device (QX_CC_FileAccessRead,
 * QX_CC_FileAccessWrite) (144 bytes). */
typedef struct QX_CC_FILE_ACCESS {
    const char* userFileName;         /* host path, NUL-terminated */
    const char* devFileName;          /* device file name, NUL-terminated */
    uint32_t reserved[32];
} QX_CC_FILE_ACCESS;

/* A transfer between a buffer and a file on the device (QX_CC_FileAccessReadEx,
 * QX_CC_FileAccessWriteEx) (152 bytes). */
typedef struct QX_CC_FILE_ACCESS_EX {
    uint8_t* userFileData;            /* the data buffer */
    uint32_t pFileBufSize;            /* capacity of userFileData */
    uint32_t pFileBufLen;             /* bytes of data: written by a read, given for a write */
    const char* devFileName;          /* device file name, NUL-terminated */
    uint32_t reserved[32];
} QX_CC_FILE_ACCESS_EX;

/* Progress of the current file transfer (QX_CC_GetFileAccessProgress) (48 bytes). */
typedef struct QX_CC_FILE_ACCESS_PROGRESS {
    int64_t completed;
    int64_t total;
    uint32_t reserved[8];
} QX_CC_FILE_ACCESS_PROGRESS;

/* What QX_CC_FeatureLoadEx reports about the nodes of a feature file (5396 bytes). Its content is
 * the SDK's own; callers give a zeroed record and need not read it. */
typedef struct QXCC_FEATURE_LOAD_REPORT {
    uint32_t reserved[QX_FEATURE_LOAD_REPORT_SIZE / 4];
} QXCC_FEATURE_LOAD_REPORT;

QX_EXTERN_C_END

/* ---- Layout ------------------------------------------------------------------------------------ */
QX_ASSERT_SIZE(QX_CC_FILE_ACCESS, 144);
QX_ASSERT_OFFSET(QX_CC_FILE_ACCESS, userFileName, 0);
QX_ASSERT_OFFSET(QX_CC_FILE_ACCESS, devFileName, 8);
QX_ASSERT_OFFSET(QX_CC_FILE_ACCESS, reserved, 16);
QX_ASSERT_SIZE(QX_CC_FILE_ACCESS_EX, 152);
QX_ASSERT_OFFSET(QX_CC_FILE_ACCESS_EX, userFileData, 0);
QX_ASSERT_OFFSET(QX_CC_FILE_ACCESS_EX, pFileBufSize, 8);
QX_ASSERT_OFFSET(QX_CC_FILE_ACCESS_EX, pFileBufLen, 12);
QX_ASSERT_OFFSET(QX_CC_FILE_ACCESS_EX, devFileName, 16);
QX_ASSERT_OFFSET(QX_CC_FILE_ACCESS_EX, reserved, 24);
QX_ASSERT_SIZE(QX_CC_FILE_ACCESS_PROGRESS, 48);
QX_ASSERT_OFFSET(QX_CC_FILE_ACCESS_PROGRESS, completed, 0);
QX_ASSERT_OFFSET(QX_CC_FILE_ACCESS_PROGRESS, total, 8);
QX_ASSERT_OFFSET(QX_CC_FILE_ACCESS_PROGRESS, reserved, 16);
QX_ASSERT_SIZE(QXCC_FEATURE_LOAD_REPORT, QX_FEATURE_LOAD_REPORT_SIZE);

#endif /* QUORIX_QX_FILES_H */
