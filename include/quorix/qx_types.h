/*
 * Quorix camera SDK: constant values shared by the records and functions.
 */
#ifndef QUORIX_QX_TYPES_H
#define QUORIX_QX_TYPES_H

#include "quorix/qx_platform.h"

/* ---- Transport-layer types ---------------------------------------------------------------------
 * Bit values: QX_CC_EnumDevices and its kin take an OR of them, and the device record's
 * transportLayerType holds one of them. It selects the variant of the record's transport union:
 *   QX_GIGE_DEVICE, QX_VIR_GIGE_DEVICE, QX_GENTL_GIGE_DEVICE -> gigEInfo  (QX_GIGE_DEVICE_INFO)
 *   QX_USB_DEVICE, QX_VIR_USB_DEVICE                      -> usb3VInfo (QX_USB3_DEVICE_INFO)
 *   QX_CAMERALINK_DEVICE                                   -> camLinfo  (QX_CamL_DEV_INFO)
 *   QX_GENTL_CAMERALINK_DEVICE                             -> cmlInfo   (QX_CML_DEVICE_INFO)
 *   QX_GENTL_CXP_DEVICE                                    -> cxpInfo   (QX_CXP_DEVICE_INFO)
 *   QX_GENTL_XOF_DEVICE                                    -> xofInfo   (QX_XOF_DEVICE_INFO)
 * Any other value leaves only the record's header meaningful. */
#define QX_GIGE_DEVICE              0x00000001u /* GigE Vision device */
#define QX_USB_DEVICE               0x00000004u /* USB3 Vision device */
#define QX_CAMERALINK_DEVICE        0x00000008u /* Camera Link device behind a serial port */
#define QX_VIR_GIGE_DEVICE          0x00000010u /* virtual GigE device */
#define QX_VIR_USB_DEVICE           0x00000020u /* virtual USB3 device */
#define QX_GENTL_GIGE_DEVICE        0x00000040u /* GigE device reached through a GenTL producer */
#define QX_GENTL_CAMERALINK_DEVICE  0x00000080u /* CML: Camera Link frame grabber device */
#define QX_GENTL_CXP_DEVICE         0x00000100u /* CXP: CoaXPress frame grabber device */
#define QX_GENTL_XOF_DEVICE         0x00000200u /* XOF: CoaXPress-over-fibre frame grabber device */

/* ---- List capacities --------------------------------------------------------------------------- */
#define QX_MAX_DEVICE_NUM           256  /* entries of QX_CC_DEVICE_LIST */
#define QX_MAX_INTERFACE_NUM        64   /* entries of QX_INTERFACE_LIST */
#define QX_MAX_GENTL_IF_NUM         256  /* entries of QX_GENTL_IF_LIST */
#define QX_MAX_GENTL_DEV_NUM        256  /* entries of QX_GENTL_DEV_LIST */
#define QX_MAX_NODE_NAME_NUM        256  /* entries of QXCC_NODE_NAME_LIST */
#define QX_MAX_SERIAL_PORT_NUM      64   /* entries of QX_CAML_SERIAL_PORT_LIST */
/* Supported values that fit in QXCC_ENUMVALUE: its 280 bytes less the two leading words, 4 bytes
 * each. The SDK never reports more; a reader never walks further. */
#define QX_MAX_ENUM_SUPPORT_NUM     68

/* ---- Text field widths, each counting the terminating NUL ------------------------------------- */
#define QX_INFO_TEXT_SIZE           64   /* names and identifiers of the USB3, CamL, CML/CXP/XOF,
                                            interface and GenTL records; node names; port names;
                                            enum entry symbolics */
#define QX_GIGE_NAME_SIZE           32   /* GigE manufacturer, model, device version */
#define QX_GIGE_SPECIFIC_INFO_SIZE  48   /* GigE manufacturer-specific information */
#define QX_GIGE_SHORT_TEXT_SIZE     16   /* GigE serial number and user-defined name */
#define QX_EVENT_NAME_SIZE          128  /* QX_EVENT_OUT_INFO event name */
#define QX_SAVE_PATH_SIZE           256  /* QX_SAVE_FILE_INFO image path */
#define QX_STRING_VALUE_SIZE        256  /* QXCC_STRINGVALUE current value */
#define QX_ACTION_ADDRESS_SIZE      16   /* QX_ACTION_CMD_RESULT device address text */

/* ---- Record sizes that have no structure of their own ------------------------------------------ */
#define QX_DEVICE_TRANSPORT_INFO_SIZE 604   /* the transport union of QX_CC_DEVICE_INFO */
#define QX_FEATURE_LOAD_REPORT_SIZE   5396  /* QXCC_FEATURE_LOAD_REPORT */

/* ---- Statistics kinds of QX_CC_GetAllMatchInfo (QX_MATCH_INFO_QUERY.type) ---------------------- */
#define QX_MATCH_TYPE_NET_DETECT    1u   /* fills a QX_MATCH_INFO_NET_DETECT (40 bytes) */
#define QX_MATCH_TYPE_USB_DETECT    2u   /* fills a QX_MATCH_INFO_USB_DETECT (24 bytes) */

/* ---- Camera Link serial baud rates ------------------------------------------------------------
 * QX_CAML_GetSupportBaudrates codes the rates a device's serial link supports as an OR of these
 * bits; QX_CAML_SetDeviceBaudrate and QX_CAML_GetDeviceBaudrate take and give the rate itself in
 * bits per second. */
#define QX_CAML_BAUDRATE_9600       0x00000001u
#define QX_CAML_BAUDRATE_19200      0x00000002u
#define QX_CAML_BAUDRATE_38400      0x00000004u
#define QX_CAML_BAUDRATE_57600      0x00000008u
#define QX_CAML_BAUDRATE_115200     0x00000010u
#define QX_CAML_BAUDRATE_230400     0x00000020u
#define QX_CAML_BAUDRATE_460800     0x00000040u
#define QX_CAML_BAUDRATE_921600     0x00000080u

/* ---- Pixel formats ------------------------------------------------------------------------------
 * 32-bit GigE Vision pixel format codes: bits 16..23 give the bits per pixel, the low 16 bits the
 * format. The Java enum QxGvspPixelType carries the same numbers in its field `value`. */
#define QX_GVSP_PIX_MONO8               0x01080001u
#define QX_GVSP_PIX_MONO10              0x01100003u
#define QX_GVSP_PIX_MONO10_PACKED       0x010C0004u
#define QX_GVSP_PIX_MONO12              0x01100005u
#define QX_GVSP_PIX_MONO12_PACKED       0x010C0006u
#define QX_GVSP_PIX_MONO14              0x01100025u
#define QX_GVSP_PIX_MONO16              0x01100007u
#define QX_GVSP_PIX_BAYER_GR8           0x01080008u
#define QX_GVSP_PIX_BAYER_RG8           0x01080009u
#define QX_GVSP_PIX_BAYER_GB8           0x0108000Au
#define QX_GVSP_PIX_BAYER_BG8           0x0108000Bu
#define QX_GVSP_PIX_BAYER_GR10          0x0110000Cu
#define QX_GVSP_PIX_BAYER_RG10          0x0110000Du
#define QX_GVSP_PIX_BAYER_GB10          0x0110000Eu
#define QX_GVSP_PIX_BAYER_BG10          0x0110000Fu
#define QX_GVSP_PIX_BAYER_GR12          0x01100010u
#define QX_GVSP_PIX_BAYER_RG12          0x01100011u
#define QX_GVSP_PIX_BAYER_GB12          0x01100012u
#define QX_GVSP_PIX_BAYER_BG12          0x01100013u
#define QX_GVSP_PIX_RGB8_PACKED         0x02180014u /* delivered unconverted into bitmaps */
#define QX_GVSP_PIX_BGR8_PACKED         0x02180015u
#define QX_GVSP_PIX_RGBA8_PACKED        0x02200016u
#define QX_GVSP_PIX_BGRA8_PACKED        0x02200017u
#define QX_GVSP_PIX_YUV411_PACKED       0x020C001Eu
#define QX_GVSP_PIX_YUV422_PACKED       0x0210001Fu
#define QX_GVSP_PIX_YUV444_PACKED       0x02180020u
#define QX_GVSP_PIX_YUV422_YUYV_PACKED  0x02100032u

/* ---- Numbered choices that callers pass through as unsigned 32-bit values ----------------------
 * The Java enums of the same names give these numbers from getnValue() (and, for the two node
 * enums, from their field `value`). The library passes them on without looking at them. */

/* How the frame queue hands out frames (QX_CC_SetGrabStrategy). */
typedef enum QX_GRAB_STRATEGY {
    QX_GRAB_STRATEGY_ONE_BY_ONE         = 0, /* oldest first, every frame */
    QX_GRAB_STRATEGY_LATEST_IMAGES_ONLY = 1, /* only the newest frame is kept */
    QX_GRAB_STRATEGY_LATEST_IMAGES      = 2, /* the newest frames up to the output queue size */
    QX_GRAB_STRATEGY_UPCOMING_IMAGE     = 3  /* only a frame that arrives after the request */
} QX_GRAB_STRATEGY;

/* Image file format of the saving records (imageType). */
typedef enum QX_SAVE_IAMGE_TYPE {
    QX_SAVE_IMAGE_TYPE_UNDEFINED = 0,
    QX_SAVE_IMAGE_TYPE_BMP       = 1,
    QX_SAVE_IMAGE_TYPE_JPEG      = 2,
    QX_SAVE_IMAGE_TYPE_PNG       = 3,
    QX_SAVE_IMAGE_TYPE_TIFF      = 4
} QX_SAVE_IAMGE_TYPE;

/* Rotation angle of QX_ROTATION_INFO (clockwise). */
typedef enum QX_IMG_ROTATION_ANGLE {
    QX_IMG_ROTATION_90  = 1,
    QX_IMG_ROTATION_180 = 2,
    QX_IMG_ROTATION_270 = 3
} QX_IMG_ROTATION_ANGLE;

/* Flip direction of QX_FLIP_INFO. */
typedef enum QX_IMG_FLIP_TYPE {
    QX_IMG_FLIP_VERTICAL   = 1, /* top row becomes the bottom row */
    QX_IMG_FLIP_HORIZONTAL = 2  /* left column becomes the right column */
} QX_IMG_FLIP_TYPE;

/* Kind of gamma correction of QX_GAMMA_INFO. */
typedef enum QX_CC_GAMMA_TYPE {
    QX_CC_GAMMA_TYPE_NONE         = 0,
    QX_CC_GAMMA_TYPE_VALUE        = 1, /* GammaValue applies */
    QX_CC_GAMMA_TYPE_USER_CURVE   = 2, /* GammaCurveBuf applies */
    QX_CC_GAMMA_TYPE_LRGB_TO_SRGB = 3,
    QX_CC_GAMMA_TYPE_SRGB_TO_LRGB = 4
} QX_CC_GAMMA_TYPE;

/* Container format of a recording (QX_RECORDING_INFO). */
typedef enum QX_RECORD_FORMAT_TYPE {
    QX_RECORD_FORMAT_UNDEFINED = 0,
    QX_RECORD_FORMAT_AVI       = 1
} QX_RECORD_FORMAT_TYPE;

/* Point-cloud file format (QX_POINT_CLOUD_INFO). */
typedef enum QX_SAVE_POINT_CLOUD_FILE_TYPE {
    QX_POINT_CLOUD_FILE_UNDEFINED = 0,
    QX_POINT_CLOUD_FILE_PLY       = 1,
    QX_POINT_CLOUD_FILE_CSV       = 2,
    QX_POINT_CLOUD_FILE_OBJ       = 3
} QX_SAVE_POINT_CLOUD_FILE_TYPE;

/* IP configuration method of a GigE device (QX_GIGE_SetIpConfig). */
typedef enum QX_GIGE_IP_CONFIG_TYPE {
    QX_GIGE_IP_CONFIG_STATIC = 1, /* persistent address */
    QX_GIGE_IP_CONFIG_DHCP   = 2,
    QX_GIGE_IP_CONFIG_LLA    = 4  /* link-local address */
} QX_GIGE_IP_CONFIG_TYPE;

/* Stream transmission type of QX_TRANSMISSION_TYPE. */
typedef enum QX_GIGE_TRANSMISSION_TYPE {
    QX_GIGE_TRANSTYPE_UNICAST              = 0,
    QX_GIGE_TRANSTYPE_MULTICAST            = 1,
    QX_GIGE_TRANSTYPE_LIMITED_BROADCAST    = 2,
    QX_GIGE_TRANSTYPE_SUBNET_BROADCAST     = 3,
    QX_GIGE_TRANSTYPE_CAMERA_DEFINED       = 4,
    QX_GIGE_TRANSTYPE_UNICAST_DEFINED_PORT = 5
} QX_GIGE_TRANSMISSION_TYPE;

/* Access mode of a feature node (QX_XML_GetNodeAccessMode), in GenICam order. */
typedef enum QX_XML_AccessMode {
    QX_XML_ACCESS_NI        = 0, /* not implemented */
    QX_XML_ACCESS_NA        = 1, /* not available */
    QX_XML_ACCESS_WO        = 2, /* write only */
    QX_XML_ACCESS_RO        = 3, /* read only */
    QX_XML_ACCESS_RW        = 4, /* read and write */
    QX_XML_ACCESS_UNDEFINED = 5
} QX_XML_AccessMode;

/* Interface type of a feature node (QX_XML_GetNodeInterfaceType), in GenICam order. */
typedef enum QX_XML_InterfaceType {
    QX_XML_INTERFACE_IVALUE       = 0,
    QX_XML_INTERFACE_IBASE        = 1,
    QX_XML_INTERFACE_IINTEGER     = 2,
    QX_XML_INTERFACE_IBOOLEAN     = 3,
    QX_XML_INTERFACE_ICOMMAND     = 4,
    QX_XML_INTERFACE_IFLOAT       = 5,
    QX_XML_INTERFACE_ISTRING      = 6,
    QX_XML_INTERFACE_IREGISTER    = 7,
    QX_XML_INTERFACE_ICATEGORY    = 8,
    QX_XML_INTERFACE_IENUMERATION = 9,
    QX_XML_INTERFACE_IENUMENTRY   = 10,
    QX_XML_INTERFACE_IPORT        = 11
} QX_XML_InterfaceType;

#endif /* QUORIX_QX_TYPES_H */
