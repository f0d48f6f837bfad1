/*
 * Quorix camera SDK: transport-layer records - GigE stream statistics and transmission, GigE
 * action commands, Camera Link serial ports.
 */
#ifndef QUORIX_QX_TRANSPORT_H
#define QUORIX_QX_TRANSPORT_H

#include "quorix/qx_platform.h"
#include "quorix/qx_types.h"

QX_EXTERN_C_BEGIN

/* ---- GigE stream ------------------------------------------------------------------------------ */

/* Transfer statistics of a GigE stream (QX_GIGE_GetNetTransInfo) (32 bytes). */
typedef struct QX_NETTRANS_INFO {
    int64_t receiveDataSize;
    int32_t throwFrameCount;          /* frames thrown away */
    uint32_t netRecvFrameCount;       /* frames received */
    int64_t requestResendPacketCount;
    int64_t resendPacketCount;
} QX_NETTRANS_INFO;

/* How a GigE stream travels (QX_GIGE_SetTransmissionType) (140 bytes). */
typedef struct QX_TRANSMISSION_TYPE {
    uint32_t transmissionType;        /* QX_GIGE_TRANSMISSION_TYPE */
    uint32_t nDestIp;                 /* destination IPv4 address */
    uint16_t nDestPort;               /* destination port */
    uint8_t reserved[130];
} QX_TRANSMISSION_TYPE;

/* ---- GigE action commands (QX_GIGE_IssueActionCommand) ---------------------------------------- */

/* The command to send (104 bytes). */
typedef struct QX_ACTION_CMD_INFO {
    uint32_t nDeviceKey;
    uint32_t nGroupKey;
    uint32_t nGroupMask;
    uint32_t bActionTimeEnable;       /* non-zero: act at nActionTime */
    int64_t nActionTime;              /* scheduled action time */
    const char* pBroadcastAddress;    /* dotted IPv4 text, NUL-terminated */
    uint32_t nTimeOut;                /* time to wait for acknowledgements */
    uint32_t bSpecialNetEnable;       /* non-zero: send to nSpecialNetIP */
    uint32_t nSpecialNetIP;           /* IPv4 address */
    uint32_t reserved[15];
} QX_ACTION_CMD_INFO;

/* One device's acknowledgement (36 bytes); the entries of a result list lie back to back. */
typedef struct QX_ACTION_CMD_RESULT {
    char strDeviceAddress[QX_ACTION_ADDRESS_SIZE]; /* dotted IPv4 text, NUL-terminated */
    int32_t nStatus;                  /* status of that device's acknowledgement */
    uint32_t reserved[4];
} QX_ACTION_CMD_RESULT;

/* The acknowledgements collected (16 bytes); the entries live in memory the SDK owns. */
typedef struct QX_ACTION_CMD_RESULT_LIST {
    uint32_t nNumResults;
    uint32_t reserved;                /* padding, zero */
    QX_ACTION_CMD_RESULT* pResults;   /* nNumResults entries */
} QX_ACTION_CMD_RESULT_LIST;

/* ---- Camera Link serial ports ----------------------------------------------------------------- */

/* One serial port (80 bytes): at most 63 bytes of name. */
typedef struct QX_CAML_SERIAL_PORT {
    char serialPort[QX_INFO_TEXT_SIZE];
    uint32_t reserved[4];
} QX_CAML_SERIAL_PORT;

/* The host's serial ports (QX_CAML_GetSerialPortList) or the ports to enumerate devices on
 * (QX_CAML_SetEnumSerialPorts) (5140 bytes); valid entries come first. */
typedef struct QX_CAML_SERIAL_PORT_LIST {
    uint32_t portNum;                 /* at most QX_MAX_SERIAL_PORT_NUM */
    QX_CAML_SERIAL_PORT serialPort[QX_MAX_SERIAL_PORT_NUM];
    uint32_t reserved[4];
} QX_CAML_SERIAL_PORT_LIST;

QX_EXTERN_C_END

/* ---- Layout ------------------------------------------------------------------------------------ */
QX_ASSERT_SIZE(QX_NETTRANS_INFO, 32);
QX_ASSERT_OFFSET(QX_NETTRANS_INFO, receiveDataSize, 0);
QX_ASSERT_OFFSET(QX_NETTRANS_INFO, throwFrameCount, 8);
QX_ASSERT_OFFSET(QX_NETTRANS_INFO, netRecvFrameCount, 12);
QX_ASSERT_OFFSET(QX_NETTRANS_INFO, requestResendPacketCount, 16);
QX_ASSERT_OFFSET(QX_NETTRANS_INFO, resendPacketCount, 24);
QX_ASSERT_SIZE(QX_TRANSMISSION_TYPE, 140);
QX_ASSERT_OFFSET(QX_TRANSMISSION_TYPE, transmissionType, 0);
QX_ASSERT_OFFSET(QX_TRANSMISSION_TYPE, nDestIp, 4);
QX_ASSERT_OFFSET(QX_TRANSMISSION_TYPE, nDestPort, 8);
QX_ASSERT_OFFSET(QX_TRANSMISSION_TYPE, reserved, 10);

QX_ASSERT_SIZE(QX_ACTION_CMD_INFO, 104);
QX_ASSERT_OFFSET(QX_ACTION_CMD_INFO, nDeviceKey, 0);
QX_ASSERT_OFFSET(QX_ACTION_CMD_INFO, nGroupKey, 4);
QX_ASSERT_OFFSET(QX_ACTION_CMD_INFO, nGroupMask, 8);
QX_ASSERT_OFFSET(QX_ACTION_CMD_INFO, bActionTimeEnable, 12);
QX_ASSERT_OFFSET(QX_ACTION_CMD_INFO, nActionTime, 16);
QX_ASSERT_OFFSET(QX_ACTION_CMD_INFO, pBroadcastAddress, 24);
QX_ASSERT_OFFSET(QX_ACTION_CMD_INFO, nTimeOut, 32);
QX_ASSERT_OFFSET(QX_ACTION_CMD_INFO, bSpecialNetEnable, 36);
QX_ASSERT_OFFSET(QX_ACTION_CMD_INFO, nSpecialNetIP, 40);
QX_ASSERT_OFFSET(QX_ACTION_CMD_INFO, reserved, 44);
QX_ASSERT_SIZE(QX_ACTION_CMD_RESULT, 36);
QX_ASSERT_OFFSET(QX_ACTION_CMD_RESULT, strDeviceAddress, 0);
QX_ASSERT_OFFSET(QX_ACTION_CMD_RESULT, nStatus, 16);
QX_ASSERT_OFFSET(QX_ACTION_CMD_RESULT, reserved, 20);
QX_ASSERT_SIZE(QX_ACTION_CMD_RESULT_LIST, 16);
QX_ASSERT_OFFSET(QX_ACTION_CMD_RESULT_LIST, nNumResults, 0);
QX_ASSERT_OFFSET(QX_ACTION_CMD_RESULT_LIST, pResults, 8);

QX_ASSERT_SIZE(QX_CAML_SERIAL_PORT, 80);
QX_ASSERT_OFFSET(QX_CAML_SERIAL_PORT, serialPort, 0);
QX_ASSERT_OFFSET(QX_CAML_SERIAL_PORT, reserved, 64);
QX_ASSERT_SIZE(QX_CAML_SERIAL_PORT_LIST, 5140);
QX_ASSERT_OFFSET(QX_CAML_SERIAL_PORT_LIST, portNum, 0);
QX_ASSERT_OFFSET(QX_CAML_SERIAL_PORT_LIST, serialPort, 4);
QX_ASSERT_OFFSET(QX_CAML_SERIAL_PORT_LIST, reserved, 5124);

#endif /* QUORIX_QX_TRANSPORT_H */
