/*
 * Quorix camera SDK: device, interface and GenTL records, and the transfer statistics of a device.
 */
#ifndef QUORIX_QX_DEVICE_H
#define QUORIX_QX_DEVICE_H

#include "quorix/qx_platform.h"
#include "quorix/qx_types.h"

QX_EXTERN_C_BEGIN

/* ---- Device information ------------------------------------------------------------------------
 * QX_CC_DEVICE_INFO (636 bytes) is a 32-byte header and a 604-byte union whose member the header's
 * transportLayerType selects. IPv4 addresses are unsigned 32-bit values whose most significant
 * byte is the first number of the dotted text. Texts are NUL-terminated in fixed-width fields. */

/* GigE variant, at offset 32 of the device record (208 bytes, so the variant ends at 240). */
typedef struct QX_GIGE_DEVICE_INFO {
    uint32_t ipCfgOption;                                    /* IP configuration options */
    uint32_t ipCfgCurrent;                                   /* current IP configuration */
    uint32_t currentIp;                                      /* IPv4 address */
    uint32_t currentSubNetMask;                              /* IPv4 address */
    uint32_t defultGateWay;                                  /* IPv4 address (field so named) */
    char manufacturerName[QX_GIGE_NAME_SIZE];
    char modelName[QX_GIGE_NAME_SIZE];
    char deviceVersion[QX_GIGE_NAME_SIZE];
    char manufacturerSpecificInfo[QX_GIGE_SPECIFIC_INFO_SIZE];
    char serialNumber[QX_GIGE_SHORT_TEXT_SIZE];
    char userDefinedName[QX_GIGE_SHORT_TEXT_SIZE];
    uint32_t netExport;                                      /* IPv4 address of the host port */
    uint32_t Reserved0;
    uint32_t Reserved1;
} QX_GIGE_DEVICE_INFO;

/* USB3 variant, at offset 32 of the device record (540 bytes, ends at 572). */
typedef struct QX_USB3_DEVICE_INFO {
    uint8_t crtlInEndPoint;                                  /* control-in endpoint */
    uint8_t crtlOutEndPoint;                                 /* control-out endpoint */
    uint8_t streamEndPoint;
    uint8_t eventEndPoint;
    uint16_t idVendor;
    uint16_t idProduct;
    uint32_t deviceNumber;
    char deviceGUID[QX_INFO_TEXT_SIZE];
    char vendorName[QX_INFO_TEXT_SIZE];
    char modelName[QX_INFO_TEXT_SIZE];
    char familyName[QX_INFO_TEXT_SIZE];
    char deviceVersion[QX_INFO_TEXT_SIZE];
    char manufacturerName[QX_INFO_TEXT_SIZE];
    char serialNumber[QX_INFO_TEXT_SIZE];
    char userDefinedName[QX_INFO_TEXT_SIZE];
    uint32_t bcdUSB;                                         /* USB version, binary-coded decimal */
    uint32_t nDeviceAddress;                                 /* address on the bus */
    uint32_t nReserved0;
    uint32_t nReserved1;
} QX_USB3_DEVICE_INFO;

/* Camera Link variant, at offset 32 of the device record (384 bytes, ends at 416). */
typedef struct QX_CamL_DEV_INFO {
    char portID[QX_INFO_TEXT_SIZE];
    char modelName[QX_INFO_TEXT_SIZE];
    char familyName[QX_INFO_TEXT_SIZE];
    char deviceVersion[QX_INFO_TEXT_SIZE];
    char manufacturerName[QX_INFO_TEXT_SIZE];
    char serialNumber[QX_INFO_TEXT_SIZE];
} QX_CamL_DEV_INFO;

/* Frame grabber variant shared by CML, CXP and XOF devices, at offset 32 of the device record
 * (512 bytes, ends at 544). */
typedef struct QX_CML_DEVICE_INFO {
    char interfaceID[QX_INFO_TEXT_SIZE];
    char vendorName[QX_INFO_TEXT_SIZE];
    char modelName[QX_INFO_TEXT_SIZE];
    char manufacturerInfo[QX_INFO_TEXT_SIZE];
    char deviceVersion[QX_INFO_TEXT_SIZE];
    char serialNumber[QX_INFO_TEXT_SIZE];
    char userDefinedName[QX_INFO_TEXT_SIZE];
    char DeviceID[QX_INFO_TEXT_SIZE];
} QX_CML_DEVICE_INFO;
typedef QX_CML_DEVICE_INFO QX_CXP_DEVICE_INFO;
typedef QX_CML_DEVICE_INFO QX_XOF_DEVICE_INFO;

/* The transport union of the device record; the bytes past the selected variant are untouched. */
typedef union QX_CC_DEVICE_SPECIAL_INFO {
    QX_GIGE_DEVICE_INFO gigEInfo;      /* QX_GIGE_DEVICE, QX_VIR_GIGE_DEVICE, QX_GENTL_GIGE_DEVICE */
    QX_USB3_DEVICE_INFO usb3VInfo;     /* QX_USB_DEVICE, QX_VIR_USB_DEVICE */
    QX_CamL_DEV_INFO camLinfo;         /* QX_CAMERALINK_DEVICE */
    QX_CML_DEVICE_INFO cmlInfo;        /* QX_GENTL_CAMERALINK_DEVICE */
    QX_CXP_DEVICE_INFO cxpInfo;        /* QX_GENTL_CXP_DEVICE */
    QX_XOF_DEVICE_INFO xofInfo;        /* QX_GENTL_XOF_DEVICE */
    uint8_t reserved[QX_DEVICE_TRANSPORT_INFO_SIZE];   /* the union's raw bytes, full extent */
} QX_CC_DEVICE_SPECIAL_INFO;

/* One camera as the SDK describes it (636 bytes). */
typedef struct QX_CC_DEVICE_INFO {
    uint16_t majorVer;
    uint16_t minorVer;
    uint32_t macAddrHigh;             /* upper part of the MAC address */
    uint32_t macAddrLow;              /* lower part of the MAC address */
    uint32_t transportLayerType;      /* one QX_*_DEVICE value; selects specialInfo's member */
    uint32_t devTypeInfo;
    uint32_t reserved[3];
    QX_CC_DEVICE_SPECIAL_INFO specialInfo;
} QX_CC_DEVICE_INFO;

/* The answer to a device enumeration (2056 bytes): the first deviceNum entries point at records
 * that the SDK owns. */
typedef struct QX_CC_DEVICE_LIST {
    uint32_t deviceNum;
    uint32_t reserved;                /* padding, zero */
    QX_CC_DEVICE_INFO* deviceInfo[QX_MAX_DEVICE_NUM];
} QX_CC_DEVICE_LIST;

/* ---- Transfer statistics (QX_CC_GetAllMatchInfo) ---------------------------------------------- */

/* Request: which statistics, and the record that receives them (24 bytes). */
typedef struct QX_MATCH_INFO_QUERY {
    uint32_t type;                    /* QX_MATCH_TYPE_NET_DETECT or QX_MATCH_TYPE_USB_DETECT */
    uint32_t reserved0;               /* padding, zero */
    void* info;                       /* QX_MATCH_INFO_NET_DETECT or QX_MATCH_INFO_USB_DETECT */
    uint32_t infoSize;                /* 40 or 24 */
    uint32_t reserved1;               /* padding, zero */
} QX_MATCH_INFO_QUERY;

/* Network statistics (40 bytes). */
typedef struct QX_MATCH_INFO_NET_DETECT {
    int64_t receiveDataSize;
    int64_t lostPacketCount;
    uint32_t lostFrameCount;
    uint32_t netRecvFrameCount;
    int64_t requestResendPacketCount;
    int64_t resendPacketCount;
} QX_MATCH_INFO_NET_DETECT;

/* USB statistics (24 bytes). */
typedef struct QX_MATCH_INFO_USB_DETECT {
    int64_t receiveDataSize;
    uint32_t receivedFrameCount;
    uint32_t errorFrameCount;
    uint32_t reserved[2];
} QX_MATCH_INFO_USB_DETECT;

/* ---- Transport-layer interfaces --------------------------------------------------------------- */

/* One interface behind which cameras are found (712 bytes). */
typedef struct QX_INTERFACE_INFO {
    uint32_t TLayerType;              /* transport-layer type of the interface */
    uint32_t PCIEInfo;
    char InterfaceID[QX_INFO_TEXT_SIZE];
    char displayName[QX_INFO_TEXT_SIZE];
    char serialNumber[QX_INFO_TEXT_SIZE];
    char modelName[QX_INFO_TEXT_SIZE];
    char manufacturer[QX_INFO_TEXT_SIZE];
    char deviceVersion[QX_INFO_TEXT_SIZE];
    char userDefinedName[QX_INFO_TEXT_SIZE];
    uint32_t reserved[64];
} QX_INTERFACE_INFO;

/* The answer to an interface enumeration (520 bytes); entries point at records the SDK owns. */
typedef struct QX_INTERFACE_LIST {
    uint32_t interfaceNum;
    uint32_t reserved;                /* padding, zero */
    QX_INTERFACE_INFO* interfaceInfo[QX_MAX_INTERFACE_NUM];
} QX_INTERFACE_LIST;

/* ---- GenTL producers -------------------------------------------------------------------------- */

/* One interface of a GenTL producer (228 bytes). */
typedef struct QX_GENTL_IF_INFO {
    char interfaceID[QX_INFO_TEXT_SIZE];
    char TLType[QX_INFO_TEXT_SIZE];   /* transport-layer type as text */
    char displayName[QX_INFO_TEXT_SIZE];
    uint32_t ctiIndex;                /* index of the producer */
    uint32_t reserved[8];
} QX_GENTL_IF_INFO;

/* One device behind a GenTL interface (612 bytes). */
typedef struct QX_GENTL_DEV_INFO {
    char interfaceID[QX_INFO_TEXT_SIZE];
    char deviceID[QX_INFO_TEXT_SIZE];
    char vendorName[QX_INFO_TEXT_SIZE];
    char modelName[QX_INFO_TEXT_SIZE];
    char TLType[QX_INFO_TEXT_SIZE];
    char displayName[QX_INFO_TEXT_SIZE];
    char userDefinedName[QX_INFO_TEXT_SIZE];
    char serialNumber[QX_INFO_TEXT_SIZE];
    char deviceVersion[QX_INFO_TEXT_SIZE];
    uint32_t ctiIndex;
    uint32_t reserved[8];
} QX_GENTL_DEV_INFO;

/* Lists of GenTL interfaces and devices (2056 bytes each); entries point at records the SDK owns. */
typedef struct QX_GENTL_IF_LIST {
    uint32_t interfaceNum;
    uint32_t reserved;                /* padding, zero */
    QX_GENTL_IF_INFO* ifInfo[QX_MAX_GENTL_IF_NUM];
} QX_GENTL_IF_LIST;

typedef struct QX_GENTL_DEV_LIST {
    uint32_t deviceNum;
    uint32_t reserved;                /* padding, zero */
    QX_GENTL_DEV_INFO* deviceInfo[QX_MAX_GENTL_DEV_NUM];
} QX_GENTL_DEV_LIST;

QX_EXTERN_C_END

/* ---- Layout ------------------------------------------------------------------------------------ */
QX_ASSERT_SIZE(QX_GIGE_DEVICE_INFO, 208);
QX_ASSERT_SIZE(QX_USB3_DEVICE_INFO, 540);
QX_ASSERT_SIZE(QX_CamL_DEV_INFO, 384);
QX_ASSERT_SIZE(QX_CML_DEVICE_INFO, 512);
QX_ASSERT_SIZE(QX_CC_DEVICE_SPECIAL_INFO, QX_DEVICE_TRANSPORT_INFO_SIZE);
QX_ASSERT_SIZE(QX_CC_DEVICE_INFO, 636);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, majorVer, 0);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, minorVer, 2);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, macAddrHigh, 4);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, macAddrLow, 8);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, transportLayerType, 12);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, devTypeInfo, 16);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, reserved, 20);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo, 32);
/* GigE variant, offsets from the start of the device record */
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.ipCfgOption, 32);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.ipCfgCurrent, 36);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.currentIp, 40);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.currentSubNetMask, 44);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.defultGateWay, 48);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.manufacturerName, 52);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.modelName, 84);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.deviceVersion, 116);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.manufacturerSpecificInfo, 148);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.serialNumber, 196);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.userDefinedName, 212);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.netExport, 228);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.Reserved0, 232);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.gigEInfo.Reserved1, 236);
QX_STATIC_ASSERT(offsetof(QX_CC_DEVICE_INFO, specialInfo) + sizeof(QX_GIGE_DEVICE_INFO) == 240,
                 "the GigE variant ends at 240");
/* USB3 variant */
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.crtlInEndPoint, 32);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.crtlOutEndPoint, 33);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.streamEndPoint, 34);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.eventEndPoint, 35);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.idVendor, 36);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.idProduct, 38);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.deviceNumber, 40);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.deviceGUID, 44);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.vendorName, 108);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.modelName, 172);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.familyName, 236);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.deviceVersion, 300);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.manufacturerName, 364);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.serialNumber, 428);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.userDefinedName, 492);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.bcdUSB, 556);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.nDeviceAddress, 560);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.nReserved0, 564);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.usb3VInfo.nReserved1, 568);
QX_STATIC_ASSERT(offsetof(QX_CC_DEVICE_INFO, specialInfo) + sizeof(QX_USB3_DEVICE_INFO) == 572,
                 "the USB3 variant ends at 572");
/* Camera Link variant */
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.camLinfo.portID, 32);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.camLinfo.modelName, 96);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.camLinfo.familyName, 160);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.camLinfo.deviceVersion, 224);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.camLinfo.manufacturerName, 288);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.camLinfo.serialNumber, 352);
QX_STATIC_ASSERT(offsetof(QX_CC_DEVICE_INFO, specialInfo) + sizeof(QX_CamL_DEV_INFO) == 416,
                 "the Camera Link variant ends at 416");
/* CML, CXP and XOF variant */
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.cmlInfo.interfaceID, 32);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.cmlInfo.vendorName, 96);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.cmlInfo.modelName, 160);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.cmlInfo.manufacturerInfo, 224);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.cmlInfo.deviceVersion, 288);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.cmlInfo.serialNumber, 352);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.cmlInfo.userDefinedName, 416);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.cmlInfo.DeviceID, 480);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.cxpInfo, 32);
QX_ASSERT_OFFSET(QX_CC_DEVICE_INFO, specialInfo.xofInfo, 32);
QX_STATIC_ASSERT(offsetof(QX_CC_DEVICE_INFO, specialInfo) + sizeof(QX_CML_DEVICE_INFO) == 544,
                 "the CML/CXP/XOF variant ends at 544");

QX_ASSERT_SIZE(QX_CC_DEVICE_LIST, 2056);
QX_ASSERT_OFFSET(QX_CC_DEVICE_LIST, deviceNum, 0);
QX_ASSERT_OFFSET(QX_CC_DEVICE_LIST, deviceInfo, 8);

QX_ASSERT_SIZE(QX_MATCH_INFO_QUERY, 24);
QX_ASSERT_OFFSET(QX_MATCH_INFO_QUERY, type, 0);
QX_ASSERT_OFFSET(QX_MATCH_INFO_QUERY, reserved0, 4);
QX_ASSERT_OFFSET(QX_MATCH_INFO_QUERY, info, 8);
QX_ASSERT_OFFSET(QX_MATCH_INFO_QUERY, infoSize, 16);
QX_ASSERT_OFFSET(QX_MATCH_INFO_QUERY, reserved1, 20);
QX_ASSERT_SIZE(QX_MATCH_INFO_NET_DETECT, 40);
QX_ASSERT_OFFSET(QX_MATCH_INFO_NET_DETECT, receiveDataSize, 0);
QX_ASSERT_OFFSET(QX_MATCH_INFO_NET_DETECT, lostPacketCount, 8);
QX_ASSERT_OFFSET(QX_MATCH_INFO_NET_DETECT, lostFrameCount, 16);
QX_ASSERT_OFFSET(QX_MATCH_INFO_NET_DETECT, netRecvFrameCount, 20);
QX_ASSERT_OFFSET(QX_MATCH_INFO_NET_DETECT, requestResendPacketCount, 24);
QX_ASSERT_OFFSET(QX_MATCH_INFO_NET_DETECT, resendPacketCount, 32);
QX_ASSERT_SIZE(QX_MATCH_INFO_USB_DETECT, 24);
QX_ASSERT_OFFSET(QX_MATCH_INFO_USB_DETECT, receiveDataSize, 0);
QX_ASSERT_OFFSET(QX_MATCH_INFO_USB_DETECT, receivedFrameCount, 8);
QX_ASSERT_OFFSET(QX_MATCH_INFO_USB_DETECT, errorFrameCount, 12);
QX_ASSERT_OFFSET(QX_MATCH_INFO_USB_DETECT, reserved, 16);

QX_ASSERT_SIZE(QX_INTERFACE_INFO, 712);
QX_ASSERT_OFFSET(QX_INTERFACE_INFO, TLayerType, 0);
QX_ASSERT_OFFSET(QX_INTERFACE_INFO, PCIEInfo, 4);
QX_ASSERT_OFFSET(QX_INTERFACE_INFO, InterfaceID, 8);
QX_ASSERT_OFFSET(QX_INTERFACE_INFO, displayName, 72);
QX_ASSERT_OFFSET(QX_INTERFACE_INFO, serialNumber, 136);
QX_ASSERT_OFFSET(QX_INTERFACE_INFO, modelName, 200);
QX_ASSERT_OFFSET(QX_INTERFACE_INFO, manufacturer, 264);
QX_ASSERT_OFFSET(QX_INTERFACE_INFO, deviceVersion, 328);
QX_ASSERT_OFFSET(QX_INTERFACE_INFO, userDefinedName, 392);
QX_ASSERT_OFFSET(QX_INTERFACE_INFO, reserved, 456);
QX_ASSERT_SIZE(QX_INTERFACE_LIST, 520);
QX_ASSERT_OFFSET(QX_INTERFACE_LIST, interfaceNum, 0);
QX_ASSERT_OFFSET(QX_INTERFACE_LIST, interfaceInfo, 8);

QX_ASSERT_SIZE(QX_GENTL_IF_INFO, 228);
QX_ASSERT_OFFSET(QX_GENTL_IF_INFO, interfaceID, 0);
QX_ASSERT_OFFSET(QX_GENTL_IF_INFO, TLType, 64);
QX_ASSERT_OFFSET(QX_GENTL_IF_INFO, displayName, 128);
QX_ASSERT_OFFSET(QX_GENTL_IF_INFO, ctiIndex, 192);
QX_ASSERT_OFFSET(QX_GENTL_IF_INFO, reserved, 196);
QX_ASSERT_SIZE(QX_GENTL_DEV_INFO, 612);
QX_ASSERT_OFFSET(QX_GENTL_DEV_INFO, interfaceID, 0);
QX_ASSERT_OFFSET(QX_GENTL_DEV_INFO, deviceID, 64);
QX_ASSERT_OFFSET(QX_GENTL_DEV_INFO, vendorName, 128);
QX_ASSERT_OFFSET(QX_GENTL_DEV_INFO, modelName, 192);
QX_ASSERT_OFFSET(QX_GENTL_DEV_INFO, TLType, 256);
QX_ASSERT_OFFSET(QX_GENTL_DEV_INFO, displayName, 320);
QX_ASSERT_OFFSET(QX_GENTL_DEV_INFO, userDefinedName, 384);
QX_ASSERT_OFFSET(QX_GENTL_DEV_INFO, serialNumber, 448);
QX_ASSERT_OFFSET(QX_GENTL_DEV_INFO, deviceVersion, 512);
QX_ASSERT_OFFSET(QX_GENTL_DEV_INFO, ctiIndex, 576);
QX_ASSERT_OFFSET(QX_GENTL_DEV_INFO, reserved, 580);
QX_ASSERT_SIZE(QX_GENTL_IF_LIST, 2056);
QX_ASSERT_OFFSET(QX_GENTL_IF_LIST, interfaceNum, 0);
QX_ASSERT_OFFSET(QX_GENTL_IF_LIST, ifInfo, 8);
QX_ASSERT_SIZE(QX_GENTL_DEV_LIST, 2056);
QX_ASSERT_OFFSET(QX_GENTL_DEV_LIST, deviceNum, 0);
QX_ASSERT_OFFSET(QX_GENTL_DEV_LIST, deviceInfo, 8);

#endif /* QUORIX_QX_DEVICE_H */
