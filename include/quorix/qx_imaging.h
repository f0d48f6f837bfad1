/*
 * Quorix camera SDK: image processing records - pixel conversion, saving, rotation and flipping,
 * contrast and gamma, lens shading, decoding, drawing, recording and point clouds.
 *
 * Pixel formats are QX_GVSP_PIX_* codes. Buffers are the caller's; every length that describes a
 * buffer is at most that buffer's size. Fields named after a result are written by the SDK.
 */
#ifndef QUORIX_QX_IMAGING_H
#define QUORIX_QX_IMAGING_H

#include "quorix/qx_platform.h"
#include "quorix/qx_types.h"

/* Defines the plain C records through which a caller hands image work to the SDK and gets results
   back, one record per call. The caller fills in the source, the format, the size and a
   destination buffer with its capacity, and after the call reads the result fields from the same
   record. Some data passes from one record to another: calibration output feeds the correction
   record, and the recording setup describes the frames that follow it. No code runs here; what the
   header fixes is memory layout, and the assertions at the end state it byte by byte for 8-byte
   pointers. Changing a field therefore means changing its record, its stated size and its offsets
   together. */
QX_EXTERN_C_BEGIN

/* ---- Pixel conversion ------------------------------------------------------------------------- */

/* QX_CC_ConvertPixelType: images up to 65535 x 65535 pixels (56 bytes). */
typedef struct QX_CONVERSION_INFO {
    /* Two 16-bit sizes share the first four bytes, so a larger number is cut to its low 16 bits
       when stored: 70000 becomes 4464. Check the range before assigning, or use the Ex record. */
    uint16_t width;
    uint16_t height;
    uint32_t srcPixelType;
    uint8_t* srcData;
    /* A 32-bit byte count limits the image before the dimensions do. At 65535 x 65535, one byte
       per pixel gives 4294836225 bytes and still fits; two bytes per pixel does not. */
    uint32_t srcDataLen;
    uint32_t dstPixelType;
    uint8_t* dstBuffer;
    /* Read this after the call for the number of bytes to use. The rest of dstBuffer, up to
       dstBufferSize, is not part of the image. */
    uint32_t dstLen;                  /* result: bytes of the converted image */
    uint32_t dstBufferSize;           /* capacity of dstBuffer */
    /* Sixteen bytes that bring the record from offset 40 to its stated 56. A new field has to be
       taken out of this array, not added after it, or the size changes for every caller. */
    uint32_t reserved[4];
} QX_CONVERSION_INFO;

/* QX_CC_ConvertPixelTypeEx: 32-bit width and height (64 bytes). */
typedef struct QX_CONVERSION_INFO_EX {
    /* Widening both sizes to 32 bits moves every later field, so this record and
       QX_CONVERSION_INFO cannot be cast to each other. */
    uint32_t width;
    uint32_t height;
    uint32_t srcPixelType;
    /* Three 4-byte fields end at offset 12 while an 8-byte pointer needs offset 16. The compiler
       would leave the gap anyway; naming it lets an initialiser set those bytes and an assertion
       check them. */
    uint32_t reserved0;               /* alignment, zero */
    uint8_t* srcData;
    /* Still 32 bits although the dimensions grew. Work out the length in 64 bits and check it
       before storing: 70000 x 70000 at one byte per pixel is 4900000000, which wraps to 605032704. */
    uint32_t srcDataLen;
    uint32_t dstPixelType;
    uint8_t* dstBuffer;
    uint32_t dstLen;                  /* result: bytes of the converted image */
    uint32_t dstBufferSize;           /* capacity of dstBuffer */
    uint32_t reserved[4];
} QX_CONVERSION_INFO_EX;

/* ---- Image saving ----------------------------------------------------------------------------- */

/* QX_CC_SaveImageEx2: encode into a buffer, 16-bit width and height (64 bytes). */
typedef struct QX_SAVE_IMAGE_INFO {
    uint8_t* data;                    /* raw image */
    uint32_t dataLen;
    uint32_t pixelType;               /* of the raw image */
    uint16_t width;
    uint16_t height;
    /* Data, two 32-bit fields and two 16-bit sizes end at offset 20, so four bytes are needed to
       put imageBuffer at 24. */
    uint32_t reserved0;               /* alignment, zero */
    /* Goes together with imageBufferSize: a null pointer needs a capacity of 0, and a real buffer
       needs its true size, since the capacity is the only statement of how much may be written. */
    uint8_t* imageBuffer;             /* encoded image, or null */
    /* Differs from dataLen, which counts the raw input. Store or send this many bytes of
       imageBuffer, not imageBufferSize. */
    uint32_t imageLen;                /* result: bytes of the encoded image */
    uint32_t imageBufferSize;         /* capacity of imageBuffer, 0 without one */
    uint32_t imageType;               /* QX_SAVE_IAMGE_TYPE */
    uint32_t jpgQuality;
    uint32_t methodValue;             /* passed through to the encoder */
    uint32_t reserved[3];
} QX_SAVE_IMAGE_INFO;

/* QX_CC_SaveImageEx3: encode into a buffer, 32-bit width and height (64 bytes). */
typedef struct QX_SAVE_IMAGE_INFO_EX {
    uint8_t* data;
    uint32_t dataLen;
    uint32_t pixelType;
    /* The 32-bit sizes take exactly the eight bytes that the two 16-bit sizes and reserved0 fill
       in QX_SAVE_IMAGE_INFO. From imageBuffer onwards both records have the same offsets, yet the
       sizes are read differently, so the records are still not interchangeable. */
    uint32_t width;
    uint32_t height;
    uint8_t* imageBuffer;
    uint32_t imageLen;                /* result */
    uint32_t imageBufferSize;
    uint32_t imageType;
    uint32_t jpgQuality;
    uint32_t methodValue;
    uint32_t reserved[3];
} QX_SAVE_IMAGE_INFO_EX;

/* QX_CC_SaveImageToFile: write a file whose path is held in the record (328 bytes). */
typedef struct QX_SAVE_FILE_INFO {
    uint32_t pixelType;
    /* A single 4-byte field comes before the pointer here, so the filler follows at offset 4. */
    uint32_t reserved0;               /* alignment, zero */
    uint8_t* data;
    uint32_t dataLen;
    /* With dataLen before them, the two 16-bit sizes complete an 8-byte group at offsets 16 to 23,
       and no further filler is needed. */
    uint16_t width;
    uint16_t height;
    uint32_t imageType;
    uint32_t jpgQuality;
    /* The text lives inside the record, so copying the record copies the path too. The assertions
       put it at offset 32 and the next field at 288, which leaves 256 bytes; a longer path needs
       QX_SAVE_FILE_INFO_EX. */
    char imagePath[QX_SAVE_PATH_SIZE];
    uint32_t methodValue;
    uint32_t reserved[9];
} QX_SAVE_FILE_INFO;

/* QX_CC_SaveImageToFileEx: write a file whose path the record points at (80 bytes). */
typedef struct QX_SAVE_FILE_INFO_EX {
    /* The field order differs from QX_SAVE_FILE_INFO, which starts with pixelType and keeps its
       sizes after dataLen. Fill both records by field name, never by position. */
    uint32_t width;
    uint32_t height;
    uint32_t pixelType;
    uint32_t reserved0;               /* alignment, zero */
    uint8_t* data;
    uint32_t dataLen;
    uint32_t imageType;
    /* Only the address is held, so copying the record shares the text. The caller's string has to
       stay alive and unchanged until the call returns. */
    const char* imagePath;            /* NUL-terminated */
    uint32_t jpgQuality;
    uint32_t methodValue;
    uint32_t reserved[8];
} QX_SAVE_FILE_INFO_EX;

/* ---- Rotation, flipping, contrast, gamma ------------------------------------------------------ */

/* QX_CC_RotateImage (88 bytes). */
typedef struct QX_ROTATION_INFO {
    uint32_t enPixelType;
    /* Input and result share this field and nHeight, so the call overwrites what the caller set. A
       quarter turn of a 640 x 480 image leaves 480 x 640 here; set both again before using the
       record for another source image. */
    uint32_t nWidth;                  /* in: source width; result: width of the rotated image */
    uint32_t nHeight;                 /* in: source height; result: height of the rotated image */
    uint32_t reserved0;               /* alignment, zero */
    uint8_t* pSrcData;
    uint32_t nSrcDataLen;
    uint32_t reserved1;               /* alignment, zero */
    uint8_t* pDstBuf;
    /* Despite the similar names, this is the length written and nDstBufSize is the room available.
       Swapping them would misstate the capacity. */
    uint32_t nDstBufLen;              /* result: bytes of the rotated image */
    uint32_t nDstBufSize;             /* capacity of pDstBuf */
    uint32_t enRotationAngle;         /* QX_IMG_ROTATION_ANGLE */
    uint32_t reserved[9];
} QX_ROTATION_INFO;

/* QX_CC_FlipImage: QX_ROTATION_INFO with a flip direction in place of the angle (88 bytes). */
typedef struct QX_FLIP_INFO {
    uint32_t enPixelType;
    /* Mirroring keeps the dimensions, so unlike in QX_ROTATION_INFO there is no new width or
       height to read back. */
    uint32_t nWidth;
    uint32_t nHeight;
    uint32_t reserved0;
    uint8_t* pSrcData;
    uint32_t nSrcDataLen;
    uint32_t reserved1;
    uint8_t* pDstBuf;
    uint32_t nDstBufLen;              /* result */
    uint32_t nDstBufSize;
    /* Sits at the same offset as enRotationAngle but takes values from another enumeration. The
       two records match byte for byte, so a mix-up through a cast would go unnoticed by the layout
       checks. */
    uint32_t enFlipType;              /* QX_IMG_FLIP_TYPE */
    uint32_t reserved[9];
} QX_FLIP_INFO;

/* QX_CC_ImageContrast (80 bytes). */
typedef struct QX_CONTRAST_INFO {
    uint32_t width;
    uint32_t height;
    uint8_t* data;                    /* source image */
    uint32_t SrcBufLen;
    uint32_t pixelType;
    uint8_t* pDstBuf;
    /* Capacity comes before the result length here, the reverse of the conversion, saving and
       rotation records. A positional initialiser copied from one of those would swap the two. */
    uint32_t nDstBufSize;             /* capacity of pDstBuf */
    uint32_t dstLen;                  /* result: bytes of the adjusted image */
    uint32_t ContrastFactor;
    uint32_t reserved[9];
} QX_CONTRAST_INFO;

/* QX_CC_SetBayerGammaParam (56 bytes). */
typedef struct QX_GAMMA_INFO {
    uint32_t GammaType;               /* QX_CC_GAMMA_TYPE */
    float GammaValue;
    /* The two 4-byte fields before it already end at offset 8, so this pointer needs no filler.
       The record carries settings only: it has no image and no result field. */
    uint8_t* GammaCurveBuf;           /* user curve */
    uint32_t GammaCurveBufLen;
    uint32_t reserved[9];
} QX_GAMMA_INFO;

/* ---- Lens shading correction and decoding ----------------------------------------------------- */

/* QX_CC_LSCCalib: calibration data from a reference image (104 bytes). */
typedef struct QX_LSC_CALIBRATION_INFO {
    uint32_t width;
    uint32_t height;
    uint32_t pixelType;
    uint32_t reserved0;               /* alignment, zero */
    uint8_t* srcBuf;                  /* reference image */
    uint32_t srcBufLen;
    uint32_t reserved1;               /* alignment, zero */
    /* Output here and input to QX_LSC_CORRECTION_INFO. The caller owns the buffer and has to keep
       it for as long as images are to be corrected with it. */
    uint8_t* calibBuf;                /* receives the calibration data */
    uint32_t calibBufSize;            /* capacity of calibBuf */
    /* Pass this value on as calibBufLen of the correction record, not the capacity. With room for
       1000 bytes and 600 written, the correction should be given 600. */
    uint32_t calibBufLen;             /* result: bytes of calibration data */
    uint32_t secNumW;                 /* sections across */
    uint32_t secNumH;                 /* sections down */
    uint32_t padCoef;
    uint32_t calibMethod;
    uint32_t targetGray;
    uint32_t reserved[9];
} QX_LSC_CALIBRATION_INFO;

/* QX_CC_LSCCorrect: apply calibration data to an image (96 bytes). */
typedef struct QX_LSC_CORRECTION_INFO {
    uint32_t width;
    uint32_t height;
    uint32_t pixelType;
    uint32_t reserved0;               /* alignment, zero */
    uint8_t* srcBuf;
    uint32_t srcBufLen;
    uint32_t reserved1;               /* alignment, zero */
    uint8_t* dstBuf;                  /* receives the corrected image */
    uint32_t dstBufSize;              /* capacity of dstBuf */
    uint32_t dstBufLen;               /* result: bytes of the corrected image */
    /* Takes the data produced through QX_LSC_CALIBRATION_INFO, so calibration has to come first,
       whether in this run or from data kept earlier. It is separate from srcBuf, which holds the
       image to correct. */
    uint8_t* calibBuf;
    uint32_t calibBufLen;
    uint32_t reserved[9];
} QX_LSC_CORRECTION_INFO;

/* Information embedded in a decoded frame (60 bytes, at offset 44 of QX_DECODE_INFO). */
typedef struct QX_CC_FRAME_SPEC_INFO {
    /* Every member is two or four bytes wide, so the record needs only 4-byte alignment. That is
       what allows it to start at offset 44 in QX_DECODE_INFO; an 8-byte member would push it to 48
       and move everything after it. */
    uint32_t nSecondCount;
    uint32_t nCycleCount;
    uint32_t nCycleOffset;
    float fGain;
    float fExposureTime;
    uint32_t nAverageBrightness;
    uint32_t nRed;
    uint32_t nGreen;
    uint32_t nBlue;
    uint32_t nFrameCounter;
    uint32_t nTriggerIndex;
    uint32_t nInput;
    uint32_t nOutput;
    /* Four 16-bit values close the record: thirteen 4-byte fields take 52 bytes and these add 8,
       giving 60 with no padding at the end. */
    uint16_t nOffsetX;
    uint16_t nOffsetY;
    uint16_t nFrameWidth;
    uint16_t nFrameHeight;
} QX_CC_FRAME_SPEC_INFO;

/* QX_CC_KD_Decode: a frame in the SDK's KD format to a plain image (200 bytes). */
typedef struct QX_DECODE_INFO {
    uint8_t* pSrcBuf;                 /* encoded frame */
    uint32_t nSrcLen;
    /* The encoded input is described by its length alone. Width, height and pixel format come back
       from the call, so read them afterwards and do not assume those of an earlier frame. */
    uint32_t nWidth;                  /* result */
    uint32_t nHeight;                 /* result */
    uint32_t reserved0;               /* alignment, zero */
    uint8_t* pDstBuf;                 /* receives the decoded image */
    /* Has to be chosen before the decoded dimensions are known from this record. Afterwards
       nDstBufLen tells how much of it was used. */
    uint32_t nDstBufSize;             /* capacity of pDstBuf */
    uint32_t nDstBufLen;              /* result: bytes of the decoded image */
    uint32_t enDstPixelType;          /* result: pixel format of the decoded image */
    QX_CC_FRAME_SPEC_INFO stFrameSpecInfo; /* result */
    /* Ninety-six bytes, from offset 104 to the stated total of 200. */
    uint32_t reserved[24];
} QX_DECODE_INFO;

/* ---- Drawing ----------------------------------------------------------------------------------- */

typedef struct QXCC_POINTF {
    float fX;
    float fY;
    /* Every point carries these 16 bytes, so a point takes 24 bytes rather than 8. An array of
       plain float pairs cannot be passed off as an array of this type. */
    uint32_t reserved[4];
} QXCC_POINTF;

/* A colour of four floats plus 16 spare bytes, embedded by value in each of the drawing records.
   Changing its size would move the line width and the spare bytes in all three. */
typedef struct QXCC_COLORF {
    float fR;
    float fG;
    float fB;
    float fAlpha;
    uint32_t reserved[4];
} QXCC_COLORF;

/* QX_CC_DrawRect (68 bytes). */
typedef struct QX_RECTANGLE_INFO {
    float fTop;
    float fBottom;
    float fLeft;
    float fRight;
    /* Held by value, so the drawing record contains no pointer and can be copied whole. */
    QXCC_COLORF stColor;
    uint32_t nLineWidth;
    uint32_t reserved[4];
} QX_RECTANGLE_INFO;

/* QX_CC_DrawCircle: an ellipse given by its centre and two radii (84 bytes). */
typedef struct QX_CIRCLE_INFO {
    QXCC_POINTF stCenterPoint;
    /* Equal radii give a circle; different ones give an ellipse. */
    float fR1;
    float fR2;
    QXCC_COLORF stColor;
    uint32_t nLineWidth;
    uint32_t reserved[4];
} QX_CIRCLE_INFO;

/* QX_CC_DrawLines (100 bytes). */
typedef struct QX_LINE_INFO {
    QXCC_POINTF stStartPoint;
    QXCC_POINTF stEndPoint;
    QXCC_COLORF stColor;
    uint32_t nLineWidth;
    uint32_t reserved[4];
} QX_LINE_INFO;

/* ---- Recording and point clouds ---------------------------------------------------------------- */

/* QX_CC_StartRecord (64 bytes). */
typedef struct QX_RECORDING_INFO {
    /* Format and size are given once, at the start. QX_RECORDING_FRAME has no fields for them, so
       each frame supplied later has to match what is set here. */
    uint32_t enPixelType;             /* of the frames to come */
    uint16_t nWidth;
    uint16_t nHeight;
    float fFrameRate;
    uint32_t nBitRate;
    uint32_t enRecordFmtType;         /* QX_RECORD_FORMAT_TYPE */
    /* The fields before it end at offset 20, and the path pointer has to start at 24. */
    uint32_t reserved0;               /* alignment, zero */
    const char* strFilePath;          /* NUL-terminated */
    uint32_t reserved[8];
} QX_RECORDING_INFO;

/* QX_CC_InputOneFrame (48 bytes). */
typedef struct QX_RECORDING_FRAME {
    uint8_t* pData;
    /* The only description a frame brings with it; its format, width and height are those of the
       recording. */
    uint32_t nDataLen;
    uint32_t reserved[9];
} QX_RECORDING_FRAME;

/* QX_CC_SavePointCloudData (88 bytes). */
typedef struct QX_POINT_CLOUD_INFO {
    /* Together with LineNum this gives the number of points: 1000 points per line and 200 lines
       make 200000. */
    uint32_t LinePntNum;              /* points per line */
    uint32_t LineNum;                 /* number of lines */
    uint32_t pixelType;               /* of the source data */
    uint32_t reserved0;               /* alignment, zero */
    uint8_t* data;                    /* source data */
    uint32_t SrcDataLen;
    uint32_t reserved1;               /* alignment, zero */
    uint8_t* pDstBuf;                 /* receives the point-cloud file */
    uint32_t dstDataLen;              /* zero from the caller */
    /* A capacity in spite of its name. In QX_ROTATION_INFO and QX_FLIP_INFO the similarly named
       nDstBufLen is a result, so do not carry the meaning over. */
    uint32_t DstBufLen;               /* capacity of pDstBuf */
    uint32_t PointCloudFileType;      /* QX_SAVE_POINT_CLOUD_FILE_TYPE */
    uint32_t reserved[9];
} QX_POINT_CLOUD_INFO;

QX_EXTERN_C_END

/* ---- Layout ------------------------------------------------------------------------------------ */
QX_ASSERT_SIZE(QX_CONVERSION_INFO, 56);
/* Size and offset can only be taken of a complete type, so each check has to follow its typedef.
   The numbers assume 8-byte pointers: srcData at 8 is followed by srcDataLen at 16. */
QX_ASSERT_OFFSET(QX_CONVERSION_INFO, width, 0);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO, height, 2);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO, srcPixelType, 4);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO, srcData, 8);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO, srcDataLen, 16);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO, dstPixelType, 20);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO, dstBuffer, 24);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO, dstLen, 32);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO, dstBufferSize, 36);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO, reserved, 40);
QX_ASSERT_SIZE(QX_CONVERSION_INFO_EX, 64);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO_EX, width, 0);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO_EX, height, 4);
/* First field after the widened sizes: 8 here against 4 in the 16-bit record. */
QX_ASSERT_OFFSET(QX_CONVERSION_INFO_EX, srcPixelType, 8);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO_EX, reserved0, 12);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO_EX, srcData, 16);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO_EX, srcDataLen, 24);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO_EX, dstPixelType, 28);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO_EX, dstBuffer, 32);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO_EX, dstLen, 40);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO_EX, dstBufferSize, 44);
QX_ASSERT_OFFSET(QX_CONVERSION_INFO_EX, reserved, 48);

QX_ASSERT_SIZE(QX_SAVE_IMAGE_INFO, 64);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, data, 0);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, dataLen, 8);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, pixelType, 12);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, width, 16);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, height, 18);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, reserved0, 20);
/* The same offset as in the Ex record below, and so are all the offsets after it; only the size
   fields differ. */
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, imageBuffer, 24);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, imageLen, 32);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, imageBufferSize, 36);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, imageType, 40);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, jpgQuality, 44);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, methodValue, 48);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO, reserved, 52);
QX_ASSERT_SIZE(QX_SAVE_IMAGE_INFO_EX, 64);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, data, 0);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, dataLen, 8);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, pixelType, 12);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, width, 16);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, height, 20);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, imageBuffer, 24);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, imageLen, 32);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, imageBufferSize, 36);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, imageType, 40);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, jpgQuality, 44);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, methodValue, 48);
QX_ASSERT_OFFSET(QX_SAVE_IMAGE_INFO_EX, reserved, 52);
QX_ASSERT_SIZE(QX_SAVE_FILE_INFO, 328);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO, pixelType, 0);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO, reserved0, 4);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO, data, 8);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO, dataLen, 16);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO, width, 20);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO, height, 22);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO, imageType, 24);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO, jpgQuality, 28);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO, imagePath, 32);
/* Follows from the path array: 32 + 256 = 288. Changing QX_SAVE_PATH_SIZE moves this field and
   reserved, and changes the total of 328. */
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO, methodValue, 288);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO, reserved, 292);
QX_ASSERT_SIZE(QX_SAVE_FILE_INFO_EX, 80);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO_EX, width, 0);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO_EX, height, 4);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO_EX, pixelType, 8);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO_EX, reserved0, 12);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO_EX, data, 16);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO_EX, dataLen, 24);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO_EX, imageType, 28);
/* An 8-byte pointer takes the place of the 256-byte array, which accounts for most of the drop
   from 328 to 80 bytes. */
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO_EX, imagePath, 32);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO_EX, jpgQuality, 40);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO_EX, methodValue, 44);
QX_ASSERT_OFFSET(QX_SAVE_FILE_INFO_EX, reserved, 48);

QX_ASSERT_SIZE(QX_ROTATION_INFO, 88);
QX_ASSERT_OFFSET(QX_ROTATION_INFO, enPixelType, 0);
QX_ASSERT_OFFSET(QX_ROTATION_INFO, nWidth, 4);
QX_ASSERT_OFFSET(QX_ROTATION_INFO, nHeight, 8);
QX_ASSERT_OFFSET(QX_ROTATION_INFO, reserved0, 12);
QX_ASSERT_OFFSET(QX_ROTATION_INFO, pSrcData, 16);
QX_ASSERT_OFFSET(QX_ROTATION_INFO, nSrcDataLen, 24);
QX_ASSERT_OFFSET(QX_ROTATION_INFO, reserved1, 28);
QX_ASSERT_OFFSET(QX_ROTATION_INFO, pDstBuf, 32);
QX_ASSERT_OFFSET(QX_ROTATION_INFO, nDstBufLen, 40);
QX_ASSERT_OFFSET(QX_ROTATION_INFO, nDstBufSize, 44);
/* The last field before the spare bytes; 52 + 9 x 4 = 88. QX_FLIP_INFO repeats this layout, so a
   change to one breaks the match with the other. */
QX_ASSERT_OFFSET(QX_ROTATION_INFO, enRotationAngle, 48);
QX_ASSERT_OFFSET(QX_ROTATION_INFO, reserved, 52);
QX_ASSERT_SIZE(QX_FLIP_INFO, 88);
QX_ASSERT_OFFSET(QX_FLIP_INFO, enPixelType, 0);
QX_ASSERT_OFFSET(QX_FLIP_INFO, nWidth, 4);
QX_ASSERT_OFFSET(QX_FLIP_INFO, nHeight, 8);
QX_ASSERT_OFFSET(QX_FLIP_INFO, reserved0, 12);
QX_ASSERT_OFFSET(QX_FLIP_INFO, pSrcData, 16);
QX_ASSERT_OFFSET(QX_FLIP_INFO, nSrcDataLen, 24);
QX_ASSERT_OFFSET(QX_FLIP_INFO, reserved1, 28);
QX_ASSERT_OFFSET(QX_FLIP_INFO, pDstBuf, 32);
QX_ASSERT_OFFSET(QX_FLIP_INFO, nDstBufLen, 40);
QX_ASSERT_OFFSET(QX_FLIP_INFO, nDstBufSize, 44);
QX_ASSERT_OFFSET(QX_FLIP_INFO, enFlipType, 48);
QX_ASSERT_OFFSET(QX_FLIP_INFO, reserved, 52);
QX_ASSERT_SIZE(QX_CONTRAST_INFO, 80);
QX_ASSERT_OFFSET(QX_CONTRAST_INFO, width, 0);
QX_ASSERT_OFFSET(QX_CONTRAST_INFO, height, 4);
QX_ASSERT_OFFSET(QX_CONTRAST_INFO, data, 8);
QX_ASSERT_OFFSET(QX_CONTRAST_INFO, SrcBufLen, 16);
QX_ASSERT_OFFSET(QX_CONTRAST_INFO, pixelType, 20);
QX_ASSERT_OFFSET(QX_CONTRAST_INFO, pDstBuf, 24);
/* Capacity at 32 and result at 36, while QX_CONVERSION_INFO has its result at 32 and its capacity
   at 36. */
QX_ASSERT_OFFSET(QX_CONTRAST_INFO, nDstBufSize, 32);
QX_ASSERT_OFFSET(QX_CONTRAST_INFO, dstLen, 36);
QX_ASSERT_OFFSET(QX_CONTRAST_INFO, ContrastFactor, 40);
QX_ASSERT_OFFSET(QX_CONTRAST_INFO, reserved, 44);
QX_ASSERT_SIZE(QX_GAMMA_INFO, 56);
QX_ASSERT_OFFSET(QX_GAMMA_INFO, GammaType, 0);
QX_ASSERT_OFFSET(QX_GAMMA_INFO, GammaValue, 4);
QX_ASSERT_OFFSET(QX_GAMMA_INFO, GammaCurveBuf, 8);
QX_ASSERT_OFFSET(QX_GAMMA_INFO, GammaCurveBufLen, 16);
QX_ASSERT_OFFSET(QX_GAMMA_INFO, reserved, 20);

QX_ASSERT_SIZE(QX_LSC_CALIBRATION_INFO, 104);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, width, 0);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, height, 4);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, pixelType, 8);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, reserved0, 12);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, srcBuf, 16);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, srcBufLen, 24);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, reserved1, 28);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, calibBuf, 32);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, calibBufSize, 40);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, calibBufLen, 44);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, secNumW, 48);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, secNumH, 52);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, padCoef, 56);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, calibMethod, 60);
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, targetGray, 64);
/* Nine spare fields end at 68 + 36 = 104, a multiple of 8, so the compiler adds no padding after
   them. */
QX_ASSERT_OFFSET(QX_LSC_CALIBRATION_INFO, reserved, 68);
QX_ASSERT_SIZE(QX_LSC_CORRECTION_INFO, 96);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, width, 0);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, height, 4);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, pixelType, 8);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, reserved0, 12);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, srcBuf, 16);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, srcBufLen, 24);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, reserved1, 28);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, dstBuf, 32);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, dstBufSize, 40);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, dstBufLen, 44);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, calibBuf, 48);
/* The length ends at offset 60 and the spare bytes follow directly, because an array of 32-bit
   values needs only 4-byte alignment. */
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, calibBufLen, 56);
QX_ASSERT_OFFSET(QX_LSC_CORRECTION_INFO, reserved, 60);

QX_ASSERT_SIZE(QX_CC_FRAME_SPEC_INFO, 60);
QX_ASSERT_SIZE(QX_DECODE_INFO, 200);
QX_ASSERT_OFFSET(QX_DECODE_INFO, pSrcBuf, 0);
QX_ASSERT_OFFSET(QX_DECODE_INFO, nSrcLen, 8);
QX_ASSERT_OFFSET(QX_DECODE_INFO, nWidth, 12);
QX_ASSERT_OFFSET(QX_DECODE_INFO, nHeight, 16);
QX_ASSERT_OFFSET(QX_DECODE_INFO, reserved0, 20);
QX_ASSERT_OFFSET(QX_DECODE_INFO, pDstBuf, 24);
QX_ASSERT_OFFSET(QX_DECODE_INFO, nDstBufSize, 32);
QX_ASSERT_OFFSET(QX_DECODE_INFO, nDstBufLen, 36);
QX_ASSERT_OFFSET(QX_DECODE_INFO, enDstPixelType, 40);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo, 44);
/* The nested record's own offsets are checked through its parent. Subtract 44 to get the position
   inside QX_CC_FRAME_SPEC_INFO: nOffsetX at 96 is its byte 52. */
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nSecondCount, 44);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nCycleCount, 48);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nCycleOffset, 52);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.fGain, 56);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.fExposureTime, 60);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nAverageBrightness, 64);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nRed, 68);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nGreen, 72);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nBlue, 76);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nFrameCounter, 80);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nTriggerIndex, 84);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nInput, 88);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nOutput, 92);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nOffsetX, 96);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nOffsetY, 98);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nFrameWidth, 100);
QX_ASSERT_OFFSET(QX_DECODE_INFO, stFrameSpecInfo.nFrameHeight, 102);
/* Confirms that the nested record ends where expected: 44 + 60 = 104. */
QX_ASSERT_OFFSET(QX_DECODE_INFO, reserved, 104);

QX_ASSERT_SIZE(QXCC_POINTF, 24);
QX_ASSERT_OFFSET(QXCC_POINTF, fX, 0);
QX_ASSERT_OFFSET(QXCC_POINTF, fY, 4);
QX_ASSERT_OFFSET(QXCC_POINTF, reserved, 8);
QX_ASSERT_SIZE(QXCC_COLORF, 32);
QX_ASSERT_OFFSET(QXCC_COLORF, fR, 0);
QX_ASSERT_OFFSET(QXCC_COLORF, fG, 4);
QX_ASSERT_OFFSET(QXCC_COLORF, fB, 8);
QX_ASSERT_OFFSET(QXCC_COLORF, fAlpha, 12);
QX_ASSERT_OFFSET(QXCC_COLORF, reserved, 16);
QX_ASSERT_SIZE(QX_RECTANGLE_INFO, 68);
QX_ASSERT_OFFSET(QX_RECTANGLE_INFO, fTop, 0);
QX_ASSERT_OFFSET(QX_RECTANGLE_INFO, fBottom, 4);
QX_ASSERT_OFFSET(QX_RECTANGLE_INFO, fLeft, 8);
QX_ASSERT_OFFSET(QX_RECTANGLE_INFO, fRight, 12);
QX_ASSERT_OFFSET(QX_RECTANGLE_INFO, stColor, 16);
/* 16 bytes of edges plus a 32-byte colour give 48. Without pointers the record needs only 4-byte
   alignment, so a total of 68 is possible. */
QX_ASSERT_OFFSET(QX_RECTANGLE_INFO, nLineWidth, 48);
QX_ASSERT_OFFSET(QX_RECTANGLE_INFO, reserved, 52);
QX_ASSERT_SIZE(QX_CIRCLE_INFO, 84);
QX_ASSERT_OFFSET(QX_CIRCLE_INFO, stCenterPoint, 0);
QX_ASSERT_OFFSET(QX_CIRCLE_INFO, fR1, 24);
QX_ASSERT_OFFSET(QX_CIRCLE_INFO, fR2, 28);
QX_ASSERT_OFFSET(QX_CIRCLE_INFO, stColor, 32);
QX_ASSERT_OFFSET(QX_CIRCLE_INFO, nLineWidth, 64);
QX_ASSERT_OFFSET(QX_CIRCLE_INFO, reserved, 68);
QX_ASSERT_SIZE(QX_LINE_INFO, 100);
QX_ASSERT_OFFSET(QX_LINE_INFO, stStartPoint, 0);
QX_ASSERT_OFFSET(QX_LINE_INFO, stEndPoint, 24);
QX_ASSERT_OFFSET(QX_LINE_INFO, stColor, 48);
/* Two 24-byte points and a 32-byte colour come first: 24 + 24 + 32 = 80. */
QX_ASSERT_OFFSET(QX_LINE_INFO, nLineWidth, 80);
QX_ASSERT_OFFSET(QX_LINE_INFO, reserved, 84);

QX_ASSERT_SIZE(QX_RECORDING_INFO, 64);
QX_ASSERT_OFFSET(QX_RECORDING_INFO, enPixelType, 0);
QX_ASSERT_OFFSET(QX_RECORDING_INFO, nWidth, 4);
QX_ASSERT_OFFSET(QX_RECORDING_INFO, nHeight, 6);
QX_ASSERT_OFFSET(QX_RECORDING_INFO, fFrameRate, 8);
QX_ASSERT_OFFSET(QX_RECORDING_INFO, nBitRate, 12);
QX_ASSERT_OFFSET(QX_RECORDING_INFO, enRecordFmtType, 16);
QX_ASSERT_OFFSET(QX_RECORDING_INFO, reserved0, 20);
QX_ASSERT_OFFSET(QX_RECORDING_INFO, strFilePath, 24);
QX_ASSERT_OFFSET(QX_RECORDING_INFO, reserved, 32);
QX_ASSERT_SIZE(QX_RECORDING_FRAME, 48);
QX_ASSERT_OFFSET(QX_RECORDING_FRAME, pData, 0);
QX_ASSERT_OFFSET(QX_RECORDING_FRAME, nDataLen, 8);
/* The spare bytes start right after the 4-byte length and run from 12 to 48, so no separate filler
   field is needed. */
QX_ASSERT_OFFSET(QX_RECORDING_FRAME, reserved, 12);
QX_ASSERT_SIZE(QX_POINT_CLOUD_INFO, 88);
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, LinePntNum, 0);
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, LineNum, 4);
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, pixelType, 8);
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, reserved0, 12);
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, data, 16);
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, SrcDataLen, 24);
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, reserved1, 28);
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, pDstBuf, 32);
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, dstDataLen, 40);
/* Swapping this with dstDataLen would leave every offset number and the total unchanged, since
   both are 32 bits wide; only the field names in these checks would catch it. */
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, DstBufLen, 44);
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, PointCloudFileType, 48);
QX_ASSERT_OFFSET(QX_POINT_CLOUD_INFO, reserved, 52);

#endif /* QUORIX_QX_IMAGING_H */
