/*
 * Quorix camera SDK: the C functions.
 *
 * Unless a comment says otherwise a function returns a 32-bit status: 0 when every output record
 * and out-parameter is filled, otherwise an error code of 0x80000000 and above. A handle is the
 * opaque pointer made by QX_CC_CreateHandle (or by the interface and GenTL creators) and is passed
 * first to every per-device function. Records are passed by address; a buffer given with a
 * capacity is written at most up to it. Texts are NUL-terminated bytes.
 */
#ifndef QUORIX_QX_FUNCTIONS_H
#define QUORIX_QX_FUNCTIONS_H

#include "quorix/qx_platform.h"
#include "quorix/qx_types.h"
#include "quorix/qx_device.h"
#include "quorix/qx_frame.h"
#include "quorix/qx_event.h"
#include "quorix/qx_imaging.h"
#include "quorix/qx_nodes.h"
#include "quorix/qx_files.h"
#include "quorix/qx_transport.h"

QX_EXTERN_C_BEGIN

/* ---- The SDK as a whole ----------------------------------------------------------------------- */

/* Start up and shut down the SDK. */
QX_API int32_t QX_CC_Initialize(void);
QX_API int32_t QX_CC_Finalize(void);
/* The transport layers the SDK supports, as a 32-bit result of its own (not a status). */
QX_API int32_t QX_CC_EnumerateTls(void);
/* The SDK's version, one byte per part from the most significant down (1.2.3.4 = 0x01020304). */
QX_API uint32_t QX_CC_GetSDKVersion(void);
/* Where the SDK writes its log; the path stays valid for the life of the process. */
QX_API int32_t QX_CC_SetSDKLogPath(const char* logPath);
/* The functions through which SDK threads attach to and detach from the Java VM vm. */
QX_API int32_t QX_CC_RegisterJavaAttachDetach(QX_JAVA_ATTACH_FUNC attach, QX_JAVA_DETACH_FUNC detach,
                                              JavaVM* vm);

/* ---- Devices ---------------------------------------------------------------------------------- */

/* Enumerate the devices on the transport layers in tlayerTypes (an OR of QX_*_DEVICE values); the
 * Ex forms also pass a text and a value that refine the enumeration. */
QX_API int32_t QX_CC_EnumDevices(uint32_t tlayerTypes, QX_CC_DEVICE_LIST* deviceList);
QX_API int32_t QX_CC_EnumDevicesEx(uint32_t tlayerTypes, QX_CC_DEVICE_LIST* deviceList,
                                   const char* filterText);
QX_API int32_t QX_CC_EnumDevicesEx2(uint32_t tlayerTypes, QX_CC_DEVICE_LIST* deviceList,
                                    const char* filterText, uint32_t option);
/* The record of the device behind an open handle. */
QX_API int32_t QX_CC_GetDeviceInfo(void* handle, QX_CC_DEVICE_INFO* deviceInfo);
/* Whether the device can be opened with the given access mode (a boolean, not a status). */
QX_API bool QX_CC_IsDeviceAccessible(const QX_CC_DEVICE_INFO* deviceInfo, uint32_t accessMode);
/* Transfer statistics of the device, of the kind the request's type names. */
QX_API int32_t QX_CC_GetAllMatchInfo(void* handle, QX_MATCH_INFO_QUERY* query);

/* ---- Transport-layer interfaces --------------------------------------------------------------- */

/* Enumerate the interfaces of the given types. */
QX_API int32_t QX_CC_EnumInterfaces(uint32_t interfaceTypes, QX_INTERFACE_LIST* interfaceList);
/* Make an interface handle from a listed interface, or from its identifier. */
QX_API int32_t QX_CC_CreateInterface(void** handle, const QX_INTERFACE_INFO* interfaceInfo);
QX_API int32_t QX_CC_CreateInterfaceByID(void** handle, const char* interfaceID);
/* Open (configuration may be null), close and destroy an interface handle. */
QX_API int32_t QX_CC_OpenInterface(void* handle, const char* configuration);
QX_API int32_t QX_CC_CloseInterface(void* handle);
QX_API int32_t QX_CC_DestroyInterface(void* handle);
/* Enumerate the devices behind an interface. */
QX_API int32_t QX_CC_EnumDevicesByInterface(void* handle, QX_CC_DEVICE_LIST* deviceList);

/* ---- GenTL producers -------------------------------------------------------------------------- */

/* Enumerate the interfaces of a GenTL producer, loading it on first use. */
QX_API int32_t QX_CC_EnumInterfacesByGenTL(QX_GENTL_IF_LIST* interfaceList, const char* producer);
/* Enumerate the devices behind one GenTL interface. */
QX_API int32_t QX_CC_EnumDevicesByGenTL(const QX_GENTL_IF_INFO* interfaceInfo,
                                        QX_GENTL_DEV_LIST* deviceList);
/* Make a device handle for a GenTL device; destroyed by QX_CC_DestroyHandle. */
QX_API int32_t QX_CC_CreateHandleByGenTL(void** handle, const QX_GENTL_DEV_INFO* deviceInfo);
/* Let the SDK drop a GenTL producer. */
QX_API int32_t QX_CC_UnloadGenTLLibrary(const char* producer);

/* ---- Device handles --------------------------------------------------------------------------- */

/* Make a device handle, with or without the SDK's log for it. */
QX_API int32_t QX_CC_CreateHandle(void** handle, const QX_CC_DEVICE_INFO* deviceInfo);
QX_API int32_t QX_CC_CreateHandleWithoutLog(void** handle, const QX_CC_DEVICE_INFO* deviceInfo);
/* Destroy a handle; no callback registered on it runs after this returns. */
QX_API int32_t QX_CC_DestroyHandle(void* handle);
/* Open the device for normal use or for a firmware upgrade, and close it. */
QX_API int32_t QX_CC_OpenDevice(void* handle, uint32_t accessMode, uint16_t switchoverKey);
QX_API int32_t QX_CC_OpenDeviceForUpgrade(void* handle, uint32_t accessMode, uint16_t switchoverKey);
QX_API int32_t QX_CC_CloseDevice(void* handle);
/* Whether the device is still connected (a boolean, not a status). */
QX_API bool QX_CC_IsDeviceConnected(void* handle);
/* Show the SDK's window of the device's parameters. */
QX_API int32_t QX_CC_OpenParamsGUI(void* handle);

/* ---- Callbacks -------------------------------------------------------------------------------- */

/* Register the frame, named-event and all-event callbacks that receive a JNIEnv. */
QX_API int32_t QX_CC_RegisterImageCallBackExJava(void* handle, QX_IMAGE_CALLBACK_JAVA callback,
                                                 void* user);
QX_API int32_t QX_CC_RegisterEventCallBackExJava(void* handle, const char* eventName,
                                                 QX_EVENT_CALLBACK_JAVA callback, void* user);
QX_API int32_t QX_CC_RegisterAllEventCallBackJava(void* handle, QX_EVENT_CALLBACK_JAVA callback,
                                                  void* user);
/* Register the same callbacks without a JNIEnv; a null callback and user pointer deregister
 * whatever is registered for that kind (or that event name), Java variant included. */
QX_API int32_t QX_CC_RegisterImageCallBackEx(void* handle, QX_IMAGE_CALLBACK callback, void* user);
QX_API int32_t QX_CC_RegisterEventCallBackEx(void* handle, const char* eventName,
                                             QX_EVENT_CALLBACK callback, void* user);
QX_API int32_t QX_CC_RegisterAllEventCallBack(void* handle, QX_EVENT_CALLBACK callback, void* user);
/* Register the exception callback; a null callback deregisters it. */
QX_API int32_t QX_CC_RegisterExceptionCallBack(void* handle, QX_EXCEPTION_CALLBACK callback,
                                               void* user);
/* Switch the device's notification of a named event on and off. */
QX_API int32_t QX_CC_EventNotificationOn(void* handle, const char* eventName);
QX_API int32_t QX_CC_EventNotificationOff(void* handle, const char* eventName);

/* ---- Acquisition ------------------------------------------------------------------------------ */

/* Start and stop acquisition; drop the frames waiting in the queue. */
QX_API int32_t QX_CC_StartGrabbing(void* handle);
QX_API int32_t QX_CC_StopGrabbing(void* handle);
QX_API int32_t QX_CC_ClearImageBuffer(void* handle);
/* Tune the frame queue: buffer nodes, output queue size, grab strategy (QX_GRAB_STRATEGY). */
QX_API int32_t QX_CC_SetImageNodeNum(void* handle, uint32_t nodeNum);
QX_API int32_t QX_CC_SetOutputQueueSize(void* handle, uint32_t queueSize);
QX_API int32_t QX_CC_SetGrabStrategy(void* handle, uint32_t strategy);
/* The number of frames waiting. */
QX_API int32_t QX_CC_GetValidImageNum(void* handle, uint32_t* imageNum);
/* Wait up to timeoutMs for the next frame and copy it into data (capacity dataSize). */
QX_API int32_t QX_CC_GetOneFrameTimeout(void* handle, uint8_t* data, uint32_t dataSize,
                                        QX_FRAME_OUT_INFO* frameInfo, uint32_t timeoutMs);
/* Borrow the next frame's buffer from the SDK's pool, and give it back. */
QX_API int32_t QX_CC_GetImageBuffer(void* handle, QX_FRAME_BUFFER* frameBuffer, uint32_t timeoutMs);
QX_API int32_t QX_CC_FreeImageBuffer(void* handle, QX_FRAME_BUFFER* frameBuffer);
/* Wait for the next frame and deliver it converted to 24-bit RGB or BGR into data. */
QX_API int32_t QX_CC_GetImageForRGB(void* handle, uint8_t* data, uint32_t dataSize,
                                    QX_FRAME_OUT_INFO* frameInfo, uint32_t timeoutMs);
QX_API int32_t QX_CC_GetImageForBGR(void* handle, uint8_t* data, uint32_t dataSize,
                                    QX_FRAME_OUT_INFO* frameInfo, uint32_t timeoutMs);

/* ---- Image processing ------------------------------------------------------------------------- */

/* Convert an image between pixel formats. */
QX_API int32_t QX_CC_ConvertPixelType(void* handle, QX_CONVERSION_INFO* conversion);
QX_API int32_t QX_CC_ConvertPixelTypeEx(void* handle, QX_CONVERSION_INFO_EX* conversion);
/* Encode an image into a buffer, or into a file. */
QX_API int32_t QX_CC_SaveImageEx2(void* handle, QX_SAVE_IMAGE_INFO* saveInfo);
QX_API int32_t QX_CC_SaveImageEx3(void* handle, QX_SAVE_IMAGE_INFO_EX* saveInfo);
QX_API int32_t QX_CC_SaveImageToFile(void* handle, QX_SAVE_FILE_INFO* saveInfo);
QX_API int32_t QX_CC_SaveImageToFileEx(void* handle, QX_SAVE_FILE_INFO_EX* saveInfo);
/* Rotate, flip or contrast-adjust an image. */
QX_API int32_t QX_CC_RotateImage(void* handle, QX_ROTATION_INFO* rotation);
QX_API int32_t QX_CC_FlipImage(void* handle, QX_FLIP_INFO* flip);
QX_API int32_t QX_CC_ImageContrast(void* handle, QX_CONTRAST_INFO* contrast);
/* Tone settings of the handle's conversions: gamma, Bayer gamma, Bayer quality and filter. */
QX_API int32_t QX_CC_SetBayerGammaParam(void* handle, const QX_GAMMA_INFO* gamma);
QX_API int32_t QX_CC_SetGammaValue(void* handle, uint32_t pixelType, float gamma);
QX_API int32_t QX_CC_SetBayerGammaValue(void* handle, float gamma);
QX_API int32_t QX_CC_SetBayerCvtQuality(void* handle, uint32_t quality);
QX_API int32_t QX_CC_SetBayerFilterEnable(void* handle, bool enable);
/* Lens shading: compute calibration data, apply it. */
QX_API int32_t QX_CC_LSCCalib(void* handle, QX_LSC_CALIBRATION_INFO* calibration);
QX_API int32_t QX_CC_LSCCorrect(void* handle, QX_LSC_CORRECTION_INFO* correction);
/* Decode a frame of the SDK's KD format. */
QX_API int32_t QX_CC_KD_Decode(void* handle, QX_DECODE_INFO* decode);
/* Draw a rectangle, a circle or a line for the handle. */
QX_API int32_t QX_CC_DrawRect(void* handle, const QX_RECTANGLE_INFO* rectangle);
QX_API int32_t QX_CC_DrawCircle(void* handle, const QX_CIRCLE_INFO* circle);
QX_API int32_t QX_CC_DrawLines(void* handle, const QX_LINE_INFO* line);
/* Record video: open a recording, add one frame, end it. */
QX_API int32_t QX_CC_StartRecord(void* handle, const QX_RECORDING_INFO* recording);
QX_API int32_t QX_CC_InputOneFrame(void* handle, const QX_RECORDING_FRAME* frame);
QX_API int32_t QX_CC_StopRecord(void* handle);
/* Write point data as a point-cloud file into a buffer. */
QX_API int32_t QX_CC_SavePointCloudData(void* handle, QX_POINT_CLOUD_INFO* pointCloud);

/* ---- Feature nodes ---------------------------------------------------------------------------- */

/* Integer nodes. */
QX_API int32_t QX_CC_GetIntValueEx(void* handle, const char* key, QXCC_INTVALUE_EX* value);
QX_API int32_t QX_CC_SetIntValueEx(void* handle, const char* key, int64_t value);
/* Enumeration nodes: by value, or by an entry's symbolic name; an entry's symbolic name. */
QX_API int32_t QX_CC_GetEnumValue(void* handle, const char* key, QXCC_ENUMVALUE* value);
QX_API int32_t QX_CC_SetEnumValue(void* handle, const char* key, uint32_t value);
QX_API int32_t QX_CC_SetEnumValueByString(void* handle, const char* key, const char* symbolic);
QX_API int32_t QX_CC_GetEnumEntrySymbolic(void* handle, const char* key, QXCC_ENUMENTRY* entry);
/* Float nodes. */
QX_API int32_t QX_CC_GetFloatValue(void* handle, const char* key, QXCC_FLOATVALUE* value);
QX_API int32_t QX_CC_SetFloatValue(void* handle, const char* key, float value);
/* Boolean nodes: one byte, 0 false and any other value true (set: 1 for true). */
QX_API int32_t QX_CC_GetBoolValue(void* handle, const char* key, bool* value);
QX_API int32_t QX_CC_SetBoolValue(void* handle, const char* key, bool value);
/* String nodes. */
QX_API int32_t QX_CC_GetStringValue(void* handle, const char* key, QXCC_STRINGVALUE* value);
QX_API int32_t QX_CC_SetStringValue(void* handle, const char* key, const char* value);
/* Execute a command node. */
QX_API int32_t QX_CC_SetCommandValue(void* handle, const char* key);
/* Drop the SDK's cached node values, so that the next reads go to the device. */
QX_API int32_t QX_CC_InvalidateNodes(void* handle);

/* ---- Device description and register memory --------------------------------------------------- */

/* The device's GenICam XML into data (capacity dataSize); *dataLen receives its length. */
QX_API int32_t QX_XML_GetGenICamXML(void* handle, uint8_t* data, uint32_t dataSize,
                                    uint32_t* dataLen);
/* Access mode (QX_XML_AccessMode) and interface type (QX_XML_InterfaceType) of one node. */
QX_API int32_t QX_XML_GetNodeAccessMode(void* handle, const char* name, uint32_t* accessMode);
QX_API int32_t QX_XML_GetNodeInterfaceType(void* handle, const char* name, uint32_t* interfaceType);
/* Read or write length bytes of the device's register memory at address. */
QX_API int32_t QX_CC_ReadMemory(void* handle, void* buffer, int64_t address, int64_t length);
QX_API int32_t QX_CC_WriteMemory(void* handle, const void* buffer, int64_t address, int64_t length);

/* ---- Feature files, device files, firmware ---------------------------------------------------- */

/* Save the device's feature values to a file (Ex: told about the nodes of nodeList), and load them
 * back (Ex: with a report of the SDK's own). */
QX_API int32_t QX_CC_FeatureSave(void* handle, const char* fileName);
QX_API int32_t QX_CC_FeatureSaveEx(void* handle, const char* fileName,
                                   const QXCC_NODE_NAME_LIST* nodeList);
QX_API int32_t QX_CC_FeatureLoad(void* handle, const char* fileName);
QX_API int32_t QX_CC_FeatureLoadEx(void* handle, const char* fileName,
                                   QXCC_FEATURE_LOAD_REPORT* report);
/* Copy a device file to a host file and back. */
QX_API int32_t QX_CC_FileAccessRead(void* handle, const QX_CC_FILE_ACCESS* fileAccess);
QX_API int32_t QX_CC_FileAccessWrite(void* handle, const QX_CC_FILE_ACCESS* fileAccess);
/* Copy a device file into a buffer and back. */
QX_API int32_t QX_CC_FileAccessReadEx(void* handle, QX_CC_FILE_ACCESS_EX* fileAccess);
QX_API int32_t QX_CC_FileAccessWriteEx(void* handle, QX_CC_FILE_ACCESS_EX* fileAccess);
/* Progress of the file transfer under way. */
QX_API int32_t QX_CC_GetFileAccessProgress(void* handle, QX_CC_FILE_ACCESS_PROGRESS* progress);
/* Upgrade the firmware from a local file, and poll its progress. */
QX_API int32_t QX_CC_LocalUpgrade(void* handle, const char* fileName);
QX_API int32_t QX_CC_GetUpgradeProcess(void* handle, uint32_t* process);

/* ---- GigE network configuration --------------------------------------------------------------- */

/* Force an IPv4 address, subnet mask and default gateway onto the device. */
QX_API int32_t QX_GIGE_ForceIpEx(void* handle, uint32_t ip, uint32_t subNetMask,
                                 uint32_t defaultGateWay);
/* The device's IP configuration method (QX_GIGE_IP_CONFIG_TYPE). */
QX_API int32_t QX_GIGE_SetIpConfig(void* handle, uint32_t ipConfigType);
/* The network transfer mode. */
QX_API int32_t QX_GIGE_SetNetTransMode(void* handle, uint32_t mode);
/* Transfer statistics of the stream. */
QX_API int32_t QX_GIGE_GetNetTransInfo(void* handle, QX_NETTRANS_INFO* info);
/* Process-wide: the discovery mode, and the time an enumeration waits for GigE devices. */
QX_API int32_t QX_GIGE_SetDiscoveryMode(uint32_t mode);
QX_API int32_t QX_GIGE_SetEnumDevTimeout(uint32_t timeoutMs);
/* The recommended stream packet size in bytes (a 32-bit result of its own, not a status). */
QX_API int32_t QX_CC_GetOptimalPacketSize(void* handle);
/* The stream's transmission type and destination. */
QX_API int32_t QX_GIGE_SetTransmissionType(void* handle, const QX_TRANSMISSION_TYPE* transmission);
/* Whether the device described by deviceInfo is in multicast status (one byte). */
QX_API int32_t QX_GIGE_GetMulticastStatus(const QX_CC_DEVICE_INFO* deviceInfo, bool* multicast);

/* ---- GigE stream tuning ----------------------------------------------------------------------- */

/* Control channel (GVCP) timeout and command retries. */
QX_API int32_t QX_GIGE_GetGvcpTimeout(void* handle, uint32_t* timeoutMs);
QX_API int32_t QX_GIGE_SetGvcpTimeout(void* handle, uint32_t timeoutMs);
QX_API int32_t QX_GIGE_GetRetryGvcpTimes(void* handle, uint32_t* retryTimes);
QX_API int32_t QX_GIGE_SetRetryGvcpTimes(void* handle, uint32_t retryTimes);
/* Stream channel (GVSP) timeout. */
QX_API int32_t QX_GIGE_GetGvspTimeout(void* handle, uint32_t* timeoutMs);
QX_API int32_t QX_GIGE_SetGvspTimeout(void* handle, uint32_t timeoutMs);
/* Resending of lost packets: how many tries, at what interval, and the resend mode itself. */
QX_API int32_t QX_GIGE_GetResendMaxRetryTimes(void* handle, uint32_t* retryTimes);
QX_API int32_t QX_GIGE_SetResendMaxRetryTimes(void* handle, uint32_t retryTimes);
QX_API int32_t QX_GIGE_GetResendTimeInterval(void* handle, uint32_t* intervalMs);
QX_API int32_t QX_GIGE_SetResendTimeInterval(void* handle, uint32_t intervalMs);
QX_API int32_t QX_GIGE_SetResend(void* handle, uint32_t resendMode, uint32_t resendValue2,
                                 uint32_t resendValue3);

/* ---- GigE action commands --------------------------------------------------------------------- */

/* Send an action command and collect the acknowledgements (the SDK owns the result entries). */
QX_API int32_t QX_GIGE_IssueActionCommand(const QX_ACTION_CMD_INFO* command,
                                          QX_ACTION_CMD_RESULT_LIST* results);

/* ---- USB3 transport --------------------------------------------------------------------------- */

/* Size of one transfer, number of transfers in flight, synchronous transfer timeout. */
QX_API int32_t QX_USB_GetTransferSize(void* handle, uint32_t* transferSize);
QX_API int32_t QX_USB_SetTransferSize(void* handle, uint32_t transferSize);
QX_API int32_t QX_USB_GetTransferWays(void* handle, uint32_t* transferWays);
QX_API int32_t QX_USB_SetTransferWays(void* handle, uint32_t transferWays);
QX_API int32_t QX_USB_GetSyncTimeOut(void* handle, uint32_t* timeoutMs);
QX_API int32_t QX_USB_SetSyncTimeOut(void* handle, uint32_t timeoutMs);
/* Number of event nodes. */
QX_API int32_t QX_USB_SetEventNodeNum(void* handle, uint32_t eventNodeNum);

/* ---- Camera Link serial ports ----------------------------------------------------------------- */

/* The host's serial ports; the ports on which enumeration looks for devices. */
QX_API int32_t QX_CAML_GetSerialPortList(QX_CAML_SERIAL_PORT_LIST* portList);
QX_API int32_t QX_CAML_SetEnumSerialPorts(const QX_CAML_SERIAL_PORT_LIST* portList);
/* Baud rate of the device's serial link, and the rates it supports (coded in one value). */
QX_API int32_t QX_CAML_GetDeviceBaudrate(void* handle, uint32_t* baudrate);
QX_API int32_t QX_CAML_SetDeviceBaudrate(void* handle, uint32_t baudrate);
QX_API int32_t QX_CAML_GetSupportBaudrates(void* handle, uint32_t* baudrates);
/* Timeout of the GenCP control protocol over the serial link. */
QX_API int32_t QX_CAML_SetGenCPTimeOut(void* handle, uint32_t timeoutMs);

QX_EXTERN_C_END

#endif /* QUORIX_QX_FUNCTIONS_H */
