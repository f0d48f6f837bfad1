// SDK functions the virtual SDK does not implement yet (see api/unimplemented.h). A family that
// implements one of them removes it from this file.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;
using sim::FloatArg;

// An id pairs the exported name with the zero-based positions of the arguments that can take
// output. That list has to agree with the output pairs which the function of the same name passes
// to Unimplemented below: here 1 is deviceInfo, as handle is 0. An id and its function belong
// together, so remove both or neither.
const sim::FunctionId kQX_CC_GetDeviceInfo("QX_CC_GetDeviceInfo", {1});
// An empty list says that no argument carries output, which leaves the return value as the single
// result.
const sim::FunctionId kQX_CC_IsDeviceAccessible("QX_CC_IsDeviceAccessible", {});
const sim::FunctionId kQX_CC_GetAllMatchInfo("QX_CC_GetAllMatchInfo", {1});
const sim::FunctionId kQX_CC_EnumInterfaces("QX_CC_EnumInterfaces", {1});
const sim::FunctionId kQX_CC_CreateInterface("QX_CC_CreateInterface", {});
const sim::FunctionId kQX_CC_CreateInterfaceByID("QX_CC_CreateInterfaceByID", {});
const sim::FunctionId kQX_CC_OpenInterface("QX_CC_OpenInterface", {});
const sim::FunctionId kQX_CC_CloseInterface("QX_CC_CloseInterface", {});
const sim::FunctionId kQX_CC_DestroyInterface("QX_CC_DestroyInterface", {});
const sim::FunctionId kQX_CC_EnumDevicesByInterface("QX_CC_EnumDevicesByInterface", {1});
// Position 0, because this function takes its output list first and the producer second.
const sim::FunctionId kQX_CC_EnumInterfacesByGenTL("QX_CC_EnumInterfacesByGenTL", {0});
const sim::FunctionId kQX_CC_EnumDevicesByGenTL("QX_CC_EnumDevicesByGenTL", {1});
const sim::FunctionId kQX_CC_CreateHandleByGenTL("QX_CC_CreateHandleByGenTL", {});
const sim::FunctionId kQX_CC_UnloadGenTLLibrary("QX_CC_UnloadGenTLLibrary", {});
const sim::FunctionId kQX_CC_SaveImageEx2("QX_CC_SaveImageEx2", {1});
const sim::FunctionId kQX_CC_SaveImageEx3("QX_CC_SaveImageEx3", {1});
const sim::FunctionId kQX_CC_SaveImageToFile("QX_CC_SaveImageToFile", {1});
const sim::FunctionId kQX_CC_SaveImageToFileEx("QX_CC_SaveImageToFileEx", {1});
const sim::FunctionId kQX_CC_RotateImage("QX_CC_RotateImage", {1});
const sim::FunctionId kQX_CC_FlipImage("QX_CC_FlipImage", {1});
const sim::FunctionId kQX_CC_ImageContrast("QX_CC_ImageContrast", {1});
const sim::FunctionId kQX_CC_SetBayerGammaParam("QX_CC_SetBayerGammaParam", {});
const sim::FunctionId kQX_CC_SetGammaValue("QX_CC_SetGammaValue", {});
const sim::FunctionId kQX_CC_SetBayerGammaValue("QX_CC_SetBayerGammaValue", {});
const sim::FunctionId kQX_CC_SetBayerCvtQuality("QX_CC_SetBayerCvtQuality", {});
const sim::FunctionId kQX_CC_SetBayerFilterEnable("QX_CC_SetBayerFilterEnable", {});
const sim::FunctionId kQX_CC_LSCCalib("QX_CC_LSCCalib", {1});
const sim::FunctionId kQX_CC_LSCCorrect("QX_CC_LSCCorrect", {1});
const sim::FunctionId kQX_CC_KD_Decode("QX_CC_KD_Decode", {1});
const sim::FunctionId kQX_CC_DrawRect("QX_CC_DrawRect", {});
const sim::FunctionId kQX_CC_DrawCircle("QX_CC_DrawCircle", {});
const sim::FunctionId kQX_CC_DrawLines("QX_CC_DrawLines", {});
const sim::FunctionId kQX_CC_StartRecord("QX_CC_StartRecord", {});
const sim::FunctionId kQX_CC_InputOneFrame("QX_CC_InputOneFrame", {});
const sim::FunctionId kQX_CC_StopRecord("QX_CC_StopRecord", {});
const sim::FunctionId kQX_CC_SavePointCloudData("QX_CC_SavePointCloudData", {1});
// Two outputs with a gap between them: position 2 is dataSize, an input passed by value.
const sim::FunctionId kQX_XML_GetGenICamXML("QX_XML_GetGenICamXML", {1, 3});
const sim::FunctionId kQX_XML_GetNodeAccessMode("QX_XML_GetNodeAccessMode", {2});
const sim::FunctionId kQX_XML_GetNodeInterfaceType("QX_XML_GetNodeInterfaceType", {2});
const sim::FunctionId kQX_CC_ReadMemory("QX_CC_ReadMemory", {});
const sim::FunctionId kQX_CC_WriteMemory("QX_CC_WriteMemory", {});
const sim::FunctionId kQX_CC_FeatureSave("QX_CC_FeatureSave", {});
const sim::FunctionId kQX_CC_FeatureSaveEx("QX_CC_FeatureSaveEx", {});
const sim::FunctionId kQX_CC_FeatureLoad("QX_CC_FeatureLoad", {});
// The report is the third argument, after the handle and the file name, hence position 2.
const sim::FunctionId kQX_CC_FeatureLoadEx("QX_CC_FeatureLoadEx", {2});
const sim::FunctionId kQX_CC_FileAccessRead("QX_CC_FileAccessRead", {});
const sim::FunctionId kQX_CC_FileAccessWrite("QX_CC_FileAccessWrite", {});
const sim::FunctionId kQX_CC_FileAccessReadEx("QX_CC_FileAccessReadEx", {1});
const sim::FunctionId kQX_CC_FileAccessWriteEx("QX_CC_FileAccessWriteEx", {1});
const sim::FunctionId kQX_CC_GetFileAccessProgress("QX_CC_GetFileAccessProgress", {1});
const sim::FunctionId kQX_CC_LocalUpgrade("QX_CC_LocalUpgrade", {});
const sim::FunctionId kQX_CC_GetUpgradeProcess("QX_CC_GetUpgradeProcess", {1});
const sim::FunctionId kQX_GIGE_ForceIpEx("QX_GIGE_ForceIpEx", {});
const sim::FunctionId kQX_GIGE_SetIpConfig("QX_GIGE_SetIpConfig", {});
const sim::FunctionId kQX_GIGE_SetNetTransMode("QX_GIGE_SetNetTransMode", {});
const sim::FunctionId kQX_GIGE_GetNetTransInfo("QX_GIGE_GetNetTransInfo", {1});
const sim::FunctionId kQX_GIGE_SetDiscoveryMode("QX_GIGE_SetDiscoveryMode", {});
const sim::FunctionId kQX_GIGE_SetEnumDevTimeout("QX_GIGE_SetEnumDevTimeout", {});
const sim::FunctionId kQX_CC_GetOptimalPacketSize("QX_CC_GetOptimalPacketSize", {});
const sim::FunctionId kQX_GIGE_SetTransmissionType("QX_GIGE_SetTransmissionType", {});
const sim::FunctionId kQX_GIGE_GetMulticastStatus("QX_GIGE_GetMulticastStatus", {1});
const sim::FunctionId kQX_GIGE_GetGvcpTimeout("QX_GIGE_GetGvcpTimeout", {1});
const sim::FunctionId kQX_GIGE_SetGvcpTimeout("QX_GIGE_SetGvcpTimeout", {});
const sim::FunctionId kQX_GIGE_GetRetryGvcpTimes("QX_GIGE_GetRetryGvcpTimes", {1});
const sim::FunctionId kQX_GIGE_SetRetryGvcpTimes("QX_GIGE_SetRetryGvcpTimes", {});
const sim::FunctionId kQX_GIGE_GetGvspTimeout("QX_GIGE_GetGvspTimeout", {1});
const sim::FunctionId kQX_GIGE_SetGvspTimeout("QX_GIGE_SetGvspTimeout", {});
const sim::FunctionId kQX_GIGE_GetResendMaxRetryTimes("QX_GIGE_GetResendMaxRetryTimes", {1});
const sim::FunctionId kQX_GIGE_SetResendMaxRetryTimes("QX_GIGE_SetResendMaxRetryTimes", {});
const sim::FunctionId kQX_GIGE_GetResendTimeInterval("QX_GIGE_GetResendTimeInterval", {1});
const sim::FunctionId kQX_GIGE_SetResendTimeInterval("QX_GIGE_SetResendTimeInterval", {});
const sim::FunctionId kQX_GIGE_SetResend("QX_GIGE_SetResend", {});
// There is no handle in this call, so the command is position 0 and the results are position 1.
const sim::FunctionId kQX_GIGE_IssueActionCommand("QX_GIGE_IssueActionCommand", {1});
const sim::FunctionId kQX_USB_GetTransferSize("QX_USB_GetTransferSize", {1});
const sim::FunctionId kQX_USB_SetTransferSize("QX_USB_SetTransferSize", {});
const sim::FunctionId kQX_USB_GetTransferWays("QX_USB_GetTransferWays", {1});
const sim::FunctionId kQX_USB_SetTransferWays("QX_USB_SetTransferWays", {});
const sim::FunctionId kQX_USB_GetSyncTimeOut("QX_USB_GetSyncTimeOut", {1});
const sim::FunctionId kQX_USB_SetSyncTimeOut("QX_USB_SetSyncTimeOut", {});
const sim::FunctionId kQX_USB_SetEventNodeNum("QX_USB_SetEventNodeNum", {});
// The port list is the one argument, so the output is at position 0.
const sim::FunctionId kQX_CAML_GetSerialPortList("QX_CAML_GetSerialPortList", {0});
const sim::FunctionId kQX_CAML_SetEnumSerialPorts("QX_CAML_SetEnumSerialPorts", {});
const sim::FunctionId kQX_CAML_GetDeviceBaudrate("QX_CAML_GetDeviceBaudrate", {1});
const sim::FunctionId kQX_CAML_SetDeviceBaudrate("QX_CAML_SetDeviceBaudrate", {});
const sim::FunctionId kQX_CAML_GetSupportBaudrates("QX_CAML_GetSupportBaudrates", {1});
const sim::FunctionId kQX_CAML_SetGenCPTimeOut("QX_CAML_SetGenCPTimeOut", {});

}  // namespace

extern "C" {

QX_API int32_t QX_CC_GetDeviceInfo(void*handle, QX_CC_DEVICE_INFO*deviceInfo) {
    // Unimplemented gets the id, the arguments in declaration order, the blobs with input
    // contents, and the pairs of position and pointer for output. Keep the argument order, since
    // the positions count along it. The wrapper itself does not look at the handle or touch the
    // record; the status comes back unchanged.
    int32_t status = Unimplemented(kQX_CC_GetDeviceInfo, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(deviceInfo))}, {}, {{1, deviceInfo}});
    return status;
}

QX_API bool QX_CC_IsDeviceAccessible(const QX_CC_DEVICE_INFO*deviceInfo, uint32_t accessMode) {
    // An address alone would not tell a reader of the log which device was meant, so the record's
    // bytes are passed as a blob. The sizeof is worked out from the type and does not read through
    // the pointer.
    int32_t status = Unimplemented(kQX_CC_IsDeviceAccessible, {sim::Arg(reinterpret_cast<const void*>(deviceInfo)), sim::Arg(accessMode)}, {sim::Blob::Bytes(deviceInfo, sizeof(*deviceInfo))}, {});
    // The function answers yes or no, so status 0 becomes true and each other status false; the
    // error code itself does not reach the caller.
    return status == 0;
}

QX_API int32_t QX_CC_GetAllMatchInfo(void*handle, QX_MATCH_INFO_QUERY*query) {
    // The record types in this file follow one rule: a const record becomes a blob, a writable one
    // becomes an output pair. The query is writable, so its address is logged as an argument and
    // its contents are not passed as a blob.
    int32_t status = Unimplemented(kQX_CC_GetAllMatchInfo, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(query))}, {}, {{1, query}});
    return status;
}

QX_API int32_t QX_CC_EnumInterfaces(uint32_t interfaceTypes, QX_INTERFACE_LIST*interfaceList) {
    // With no handle in front, the type mask is position 0 and the list is position 1.
    int32_t status = Unimplemented(kQX_CC_EnumInterfaces, {sim::Arg(interfaceTypes), sim::Arg(reinterpret_cast<const void*>(interfaceList))}, {}, {{1, interfaceList}});
    return status;
}

QX_API int32_t QX_CC_CreateInterface(void**handle, const QX_INTERFACE_INFO*interfaceInfo) {
    // The void** is cast to const void* so that it is logged as an address like the other
    // pointers. It has no output pair, in step with the empty list in its id.
    int32_t status = Unimplemented(kQX_CC_CreateInterface, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(interfaceInfo))}, {sim::Blob::Bytes(interfaceInfo, sizeof(*interfaceInfo))}, {});
    return status;
}

QX_API int32_t QX_CC_CreateInterfaceByID(void**handle, const char*interfaceID) {
    // The ID appears as an address among the arguments and as text in the blob; the text is what
    // stays readable after the caller's string is gone.
    int32_t status = Unimplemented(kQX_CC_CreateInterfaceByID, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(interfaceID))}, {sim::Blob::Text(interfaceID)}, {});
    return status;
}

QX_API int32_t QX_CC_OpenInterface(void*handle, const char*configuration) {
    // The handle is passed on the same way as a device handle. Nothing in this wrapper tells the
    // two kinds apart.
    int32_t status = Unimplemented(kQX_CC_OpenInterface, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(configuration))}, {sim::Blob::Text(configuration)}, {});
    return status;
}

QX_API int32_t QX_CC_CloseInterface(void*handle) {
    // The two empty braces are not interchangeable: the first is the list of blobs, the second the
    // list of output pairs.
    int32_t status = Unimplemented(kQX_CC_CloseInterface, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

QX_API int32_t QX_CC_DestroyInterface(void*handle) {
    int32_t status = Unimplemented(kQX_CC_DestroyInterface, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

QX_API int32_t QX_CC_EnumDevicesByInterface(void*handle, QX_CC_DEVICE_LIST*deviceList) {
    // The handle is input and is logged by address alone, while the device list is named as output
    // at position 1.
    int32_t status = Unimplemented(kQX_CC_EnumDevicesByInterface, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(deviceList))}, {}, {{1, deviceList}});
    return status;
}

QX_API int32_t QX_CC_EnumInterfacesByGenTL(QX_GENTL_IF_LIST*interfaceList, const char*producer) {
    // Here the output comes first, so the pair uses 0. Blobs carry no position: the producer is
    // argument 1 but blob 0.
    int32_t status = Unimplemented(kQX_CC_EnumInterfacesByGenTL, {sim::Arg(reinterpret_cast<const void*>(interfaceList)), sim::Arg(reinterpret_cast<const void*>(producer))}, {sim::Blob::Text(producer)}, {{0, interfaceList}});
    return status;
}

QX_API int32_t QX_CC_EnumDevicesByGenTL(const QX_GENTL_IF_INFO*interfaceInfo, QX_GENTL_DEV_LIST*deviceList) {
    // Two lists of different direction: the const interface record goes into the blobs and the
    // writable device list into the output pairs. Swapping them would log the wrong record as
    // input.
    int32_t status = Unimplemented(kQX_CC_EnumDevicesByGenTL, {sim::Arg(reinterpret_cast<const void*>(interfaceInfo)), sim::Arg(reinterpret_cast<const void*>(deviceList))}, {sim::Blob::Bytes(interfaceInfo, sizeof(*interfaceInfo))}, {{1, deviceList}});
    return status;
}

QX_API int32_t QX_CC_CreateHandleByGenTL(void**handle, const QX_GENTL_DEV_INFO*deviceInfo) {
    // Same shape as QX_CC_CreateInterface, with a device record as the blob in place of the
    // interface record.
    int32_t status = Unimplemented(kQX_CC_CreateHandleByGenTL, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(deviceInfo))}, {sim::Blob::Bytes(deviceInfo, sizeof(*deviceInfo))}, {});
    return status;
}

QX_API int32_t QX_CC_UnloadGenTLLibrary(const char*producer) {
    // The library is named by its producer string alone, so the text blob is the part of the log
    // that identifies it.
    int32_t status = Unimplemented(kQX_CC_UnloadGenTLLibrary, {sim::Arg(reinterpret_cast<const void*>(producer))}, {sim::Blob::Text(producer)}, {});
    return status;
}

QX_API int32_t QX_CC_SaveImageEx2(void*handle, QX_SAVE_IMAGE_INFO*saveInfo) {
    // saveInfo is cast for the argument list but keeps its own type in the output pair. The pair
    // has no byte count, so a cast to const void* there would lose what the pointer points to.
    int32_t status = Unimplemented(kQX_CC_SaveImageEx2, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(saveInfo))}, {}, {{1, saveInfo}});
    return status;
}

QX_API int32_t QX_CC_SaveImageEx3(void*handle, QX_SAVE_IMAGE_INFO_EX*saveInfo) {
    // The Ex form takes a different record type. When copying a wrapper, change the parameter type
    // with the name, since the output pair is built from that type.
    int32_t status = Unimplemented(kQX_CC_SaveImageEx3, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(saveInfo))}, {}, {{1, saveInfo}});
    return status;
}

QX_API int32_t QX_CC_SaveImageToFile(void*handle, QX_SAVE_FILE_INFO*saveInfo) {
    // This wrapper writes no file; it passes on the address of the request and names the record as
    // output.
    int32_t status = Unimplemented(kQX_CC_SaveImageToFile, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(saveInfo))}, {}, {{1, saveInfo}});
    return status;
}

QX_API int32_t QX_CC_SaveImageToFileEx(void*handle, QX_SAVE_FILE_INFO_EX*saveInfo) {
    int32_t status = Unimplemented(kQX_CC_SaveImageToFileEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(saveInfo))}, {}, {{1, saveInfo}});
    return status;
}

QX_API int32_t QX_CC_RotateImage(void*handle, QX_ROTATION_INFO*rotation) {
    // The pixels stay as they are, since the wrapper does not follow the record to an image. A
    // caller learns the outcome from the status.
    int32_t status = Unimplemented(kQX_CC_RotateImage, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(rotation))}, {}, {{1, rotation}});
    return status;
}

QX_API int32_t QX_CC_FlipImage(void*handle, QX_FLIP_INFO*flip) {
    // Flip, rotation and contrast share one shape, a writable record at position 1, and differ in
    // the id and the record type.
    int32_t status = Unimplemented(kQX_CC_FlipImage, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(flip))}, {}, {{1, flip}});
    return status;
}

QX_API int32_t QX_CC_ImageContrast(void*handle, QX_CONTRAST_INFO*contrast) {
    int32_t status = Unimplemented(kQX_CC_ImageContrast, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(contrast))}, {}, {{1, contrast}});
    return status;
}

QX_API int32_t QX_CC_SetBayerGammaParam(void*handle, const QX_GAMMA_INFO*gamma) {
    // The gamma settings come as a const record here, so they are logged as bytes. The two
    // functions that follow take gamma as a plain float and need no blob.
    int32_t status = Unimplemented(kQX_CC_SetBayerGammaParam, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(gamma))}, {sim::Blob::Bytes(gamma, sizeof(*gamma))}, {});
    return status;
}

QX_API int32_t QX_CC_SetGammaValue(void*handle, uint32_t pixelType, float gamma) {
    // A float needs FloatArg in place of sim::Arg: turned into an integer, a gamma of 0.45 would
    // become 0 and one of 1.8 would become 1.
    int32_t status = Unimplemented(kQX_CC_SetGammaValue, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(pixelType), FloatArg(gamma)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_SetBayerGammaValue(void*handle, float gamma) {
    // Without a pixel type, gamma moves up to position 1; the value is passed the same way as in
    // QX_CC_SetGammaValue.
    int32_t status = Unimplemented(kQX_CC_SetBayerGammaValue, {sim::Arg(reinterpret_cast<const void*>(handle)), FloatArg(gamma)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_SetBayerCvtQuality(void*handle, uint32_t quality) {
    // The number is passed on as given, with no test of its range, so the log shows what the
    // caller really sent.
    int32_t status = Unimplemented(kQX_CC_SetBayerCvtQuality, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(quality)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_SetBayerFilterEnable(void*handle, bool enable) {
    // The setting is not stored here, so it has no effect on the other Bayer functions in this
    // file.
    int32_t status = Unimplemented(kQX_CC_SetBayerFilterEnable, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(enable)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_LSCCalib(void*handle, QX_LSC_CALIBRATION_INFO*calibration) {
    int32_t status = Unimplemented(kQX_CC_LSCCalib, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(calibration))}, {}, {{1, calibration}});
    return status;
}

QX_API int32_t QX_CC_LSCCorrect(void*handle, QX_LSC_CORRECTION_INFO*correction) {
    int32_t status = Unimplemented(kQX_CC_LSCCorrect, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(correction))}, {}, {{1, correction}});
    return status;
}

QX_API int32_t QX_CC_KD_Decode(void*handle, QX_DECODE_INFO*decode) {
    int32_t status = Unimplemented(kQX_CC_KD_Decode, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(decode))}, {}, {{1, decode}});
    return status;
}

QX_API int32_t QX_CC_DrawRect(void*handle, const QX_RECTANGLE_INFO*rectangle) {
    // The three draw functions take const records and give back a status alone, hence one blob
    // each and no output pair.
    int32_t status = Unimplemented(kQX_CC_DrawRect, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(rectangle))}, {sim::Blob::Bytes(rectangle, sizeof(*rectangle))}, {});
    return status;
}

QX_API int32_t QX_CC_DrawCircle(void*handle, const QX_CIRCLE_INFO*circle) {
    // The blob covers the record itself. If a record holds a pointer, the log gets that address
    // and not the memory behind it.
    int32_t status = Unimplemented(kQX_CC_DrawCircle, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(circle))}, {sim::Blob::Bytes(circle, sizeof(*circle))}, {});
    return status;
}

QX_API int32_t QX_CC_DrawLines(void*handle, const QX_LINE_INFO*line) {
    int32_t status = Unimplemented(kQX_CC_DrawLines, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(line))}, {sim::Blob::Bytes(line, sizeof(*line))}, {});
    return status;
}

QX_API int32_t QX_CC_StartRecord(void*handle, const QX_RECORDING_INFO*recording) {
    // No recording state is kept between the start, frame and stop functions. Each passes on its
    // own call, so a frame sent before a start is treated here like one sent after it.
    int32_t status = Unimplemented(kQX_CC_StartRecord, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(recording))}, {sim::Blob::Bytes(recording, sizeof(*recording))}, {});
    return status;
}

QX_API int32_t QX_CC_InputOneFrame(void*handle, const QX_RECORDING_FRAME*frame) {
    // The size given is that of the frame record, so image data kept outside the record is not
    // part of the blob.
    int32_t status = Unimplemented(kQX_CC_InputOneFrame, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(frame))}, {sim::Blob::Bytes(frame, sizeof(*frame))}, {});
    return status;
}

QX_API int32_t QX_CC_StopRecord(void*handle) {
    // Stopping works from the handle alone, so both lists are empty and a second stop takes the
    // same path as the first.
    int32_t status = Unimplemented(kQX_CC_StopRecord, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

QX_API int32_t QX_CC_SavePointCloudData(void*handle, QX_POINT_CLOUD_INFO*pointCloud) {
    int32_t status = Unimplemented(kQX_CC_SavePointCloudData, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(pointCloud))}, {}, {{1, pointCloud}});
    return status;
}

QX_API int32_t QX_XML_GetGenICamXML(void*handle, uint8_t*data, uint32_t dataSize, uint32_t*dataLen) {
    // The positions run handle 0, data 1, dataSize 2, dataLen 3, which gives the pairs 1 and 3. If
    // a parameter is ever added in front, both pairs and the id's list must move with it.
    int32_t status = Unimplemented(kQX_XML_GetGenICamXML, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(data)), sim::Arg(dataSize), sim::Arg(reinterpret_cast<const void*>(dataLen))}, {}, {{1, data}, {3, dataLen}});
    return status;
}

QX_API int32_t QX_XML_GetNodeAccessMode(void*handle, const char*name, uint32_t*accessMode) {
    // The node name is input text and the mode is output, so the call fills both lists. The name
    // is not looked up in the node table here.
    int32_t status = Unimplemented(kQX_XML_GetNodeAccessMode, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(name)), sim::Arg(reinterpret_cast<const void*>(accessMode))}, {sim::Blob::Text(name)}, {{2, accessMode}});
    return status;
}

QX_API int32_t QX_XML_GetNodeInterfaceType(void*handle, const char*name, uint32_t*interfaceType) {
    // The type comes back as a plain uint32_t at position 2, the same shape as the access mode
    // above, so it is easy to mix up the two ids when editing.
    int32_t status = Unimplemented(kQX_XML_GetNodeInterfaceType, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(name)), sim::Arg(reinterpret_cast<const void*>(interfaceType))}, {sim::Blob::Text(name)}, {{2, interfaceType}});
    return status;
}

QX_API int32_t QX_CC_ReadMemory(void*handle, void*buffer, int64_t address, int64_t length) {
    // Address and length are signed 64-bit numbers and are logged as given, negative ones
    // included. The buffer appears as an address and has no output pair, which matches the empty
    // list in its id.
    int32_t status = Unimplemented(kQX_CC_ReadMemory, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(buffer)), sim::Arg(address), sim::Arg(length)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_WriteMemory(void*handle, const void*buffer, int64_t address, int64_t length) {
    // The buffer is a const void*, so there is no type to take a size from, and the length is
    // known at run time alone. That is why, unlike the const records, it has no blob and its bytes
    // are not logged.
    int32_t status = Unimplemented(kQX_CC_WriteMemory, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(buffer)), sim::Arg(address), sim::Arg(length)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_FeatureSave(void*handle, const char*fileName) {
    // The file name is logged as text; the wrapper creates no file and reads no nodes from the
    // handle.
    int32_t status = Unimplemented(kQX_CC_FeatureSave, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileName))}, {sim::Blob::Text(fileName)}, {});
    return status;
}

QX_API int32_t QX_CC_FeatureSaveEx(void*handle, const char*fileName, const QXCC_NODE_NAME_LIST*nodeList) {
    // The blobs follow the order of the parameters: blob 0 is the file name as text and blob 1 the
    // node list record as bytes. Keep that order, since a reader of the log tells them apart by
    // position.
    int32_t status = Unimplemented(kQX_CC_FeatureSaveEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileName)), sim::Arg(reinterpret_cast<const void*>(nodeList))}, {sim::Blob::Text(fileName), sim::Blob::Bytes(nodeList, sizeof(*nodeList))}, {});
    return status;
}

QX_API int32_t QX_CC_FeatureLoad(void*handle, const char*fileName) {
    // The file is not opened here, so a path that does not exist takes the same route as one that
    // does.
    int32_t status = Unimplemented(kQX_CC_FeatureLoad, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileName))}, {sim::Blob::Text(fileName)}, {});
    return status;
}

QX_API int32_t QX_CC_FeatureLoadEx(void*handle, const char*fileName, QXCC_FEATURE_LOAD_REPORT*report) {
    // The report is the output and the file name the input, so each goes to its own list; the
    // report's contents on entry are not passed as a blob.
    int32_t status = Unimplemented(kQX_CC_FeatureLoadEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileName)), sim::Arg(reinterpret_cast<const void*>(report))}, {sim::Blob::Text(fileName)}, {{2, report}});
    return status;
}

QX_API int32_t QX_CC_FileAccessRead(void*handle, const QX_CC_FILE_ACCESS*fileAccess) {
    // The record is const, so it is logged as input. The Ex variant takes a writable record and
    // names it as output instead.
    int32_t status = Unimplemented(kQX_CC_FileAccessRead, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileAccess))}, {sim::Blob::Bytes(fileAccess, sizeof(*fileAccess))}, {});
    return status;
}

QX_API int32_t QX_CC_FileAccessWrite(void*handle, const QX_CC_FILE_ACCESS*fileAccess) {
    // Reading and writing share one record type, so the id is what tells the two calls apart in
    // the log.
    int32_t status = Unimplemented(kQX_CC_FileAccessWrite, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileAccess))}, {sim::Blob::Bytes(fileAccess, sizeof(*fileAccess))}, {});
    return status;
}

QX_API int32_t QX_CC_FileAccessReadEx(void*handle, QX_CC_FILE_ACCESS_EX*fileAccess) {
    // The writable record makes this an output at position 1, although the plain variant logs its
    // record as a blob.
    int32_t status = Unimplemented(kQX_CC_FileAccessReadEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileAccess))}, {}, {{1, fileAccess}});
    return status;
}

QX_API int32_t QX_CC_FileAccessWriteEx(void*handle, QX_CC_FILE_ACCESS_EX*fileAccess) {
    // The record is listed as output for the write direction too, because it is the pointer's type
    // and not the direction of the transfer that decides.
    int32_t status = Unimplemented(kQX_CC_FileAccessWriteEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileAccess))}, {}, {{1, fileAccess}});
    return status;
}

QX_API int32_t QX_CC_GetFileAccessProgress(void*handle, QX_CC_FILE_ACCESS_PROGRESS*progress) {
    // No transfer runs in this file, so the wrapper has no progress of its own to put into the
    // record.
    int32_t status = Unimplemented(kQX_CC_GetFileAccessProgress, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(progress))}, {}, {{1, progress}});
    return status;
}

QX_API int32_t QX_CC_LocalUpgrade(void*handle, const char*fileName) {
    // The wrapper does not open the firmware file or send anything to the device; the path is kept
    // as text in the log.
    int32_t status = Unimplemented(kQX_CC_LocalUpgrade, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileName))}, {sim::Blob::Text(fileName)}, {});
    return status;
}

QX_API int32_t QX_CC_GetUpgradeProcess(void*handle, uint32_t*process) {
    // The output is a single uint32_t and not a record, but it is passed in the same way, as
    // position and typed pointer.
    int32_t status = Unimplemented(kQX_CC_GetUpgradeProcess, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(process))}, {}, {{1, process}});
    return status;
}

QX_API int32_t QX_GIGE_ForceIpEx(void*handle, uint32_t ip, uint32_t subNetMask, uint32_t defaultGateWay) {
    // The three addresses are passed as the 32-bit numbers the caller gave, in the order ip, mask,
    // gateway. There is no change of byte order, so the log shows the same numbers.
    int32_t status = Unimplemented(kQX_GIGE_ForceIpEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(ip), sim::Arg(subNetMask), sim::Arg(defaultGateWay)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_SetIpConfig(void*handle, uint32_t ipConfigType) {
    // The type is passed by value, so the argument list already holds all there is to log and no
    // blob is needed.
    int32_t status = Unimplemented(kQX_GIGE_SetIpConfig, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(ipConfigType)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_SetNetTransMode(void*handle, uint32_t mode) {
    int32_t status = Unimplemented(kQX_GIGE_SetNetTransMode, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(mode)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetNetTransInfo(void*handle, QX_NETTRANS_INFO*info) {
    // The statistics record is writable and therefore an output pair; this file counts no traffic
    // that could fill it.
    int32_t status = Unimplemented(kQX_GIGE_GetNetTransInfo, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(info))}, {}, {{1, info}});
    return status;
}

QX_API int32_t QX_GIGE_SetDiscoveryMode(uint32_t mode) {
    // There is no handle, so the call is not tied to one device and the mode is position 0.
    int32_t status = Unimplemented(kQX_GIGE_SetDiscoveryMode, {sim::Arg(mode)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_SetEnumDevTimeout(uint32_t timeoutMs) {
    // Another call without a handle. The timeout is passed on and not kept, so it does not change
    // how long an enumeration in this file takes.
    int32_t status = Unimplemented(kQX_GIGE_SetEnumDevTimeout, {sim::Arg(timeoutMs)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_GetOptimalPacketSize(void*handle) {
    // With no output pointer, an answer can travel in the return value alone, which is why it must
    // go back without being changed or turned into a bool.
    int32_t status = Unimplemented(kQX_CC_GetOptimalPacketSize, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_SetTransmissionType(void*handle, const QX_TRANSMISSION_TYPE*transmission) {
    // The const record is logged by its bytes, so the log holds the settings themselves and not
    // just where they were.
    int32_t status = Unimplemented(kQX_GIGE_SetTransmissionType, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(transmission))}, {sim::Blob::Bytes(transmission, sizeof(*transmission))}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetMulticastStatus(const QX_CC_DEVICE_INFO*deviceInfo, bool*multicast) {
    // The device is named by its record and not by a handle, so the call can be made without one.
    // The record is input at position 0 and the bool is output at position 1.
    int32_t status = Unimplemented(kQX_GIGE_GetMulticastStatus, {sim::Arg(reinterpret_cast<const void*>(deviceInfo)), sim::Arg(reinterpret_cast<const void*>(multicast))}, {sim::Blob::Bytes(deviceInfo, sizeof(*deviceInfo))}, {{1, multicast}});
    return status;
}

QX_API int32_t QX_GIGE_GetGvcpTimeout(void*handle, uint32_t*timeoutMs) {
    // The timeout and retry getters do not return what the matching setters were given, as no
    // value is stored between calls.
    int32_t status = Unimplemented(kQX_GIGE_GetGvcpTimeout, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(timeoutMs))}, {}, {{1, timeoutMs}});
    return status;
}

QX_API int32_t QX_GIGE_SetGvcpTimeout(void*handle, uint32_t timeoutMs) {
    // Zero and very large timeouts are passed on like others; no limit is applied at this level.
    int32_t status = Unimplemented(kQX_GIGE_SetGvcpTimeout, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(timeoutMs)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetRetryGvcpTimes(void*handle, uint32_t*retryTimes) {
    // The count is written through a pointer, so the return value stays free for the status.
    int32_t status = Unimplemented(kQX_GIGE_GetRetryGvcpTimes, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(retryTimes))}, {}, {{1, retryTimes}});
    return status;
}

QX_API int32_t QX_GIGE_SetRetryGvcpTimes(void*handle, uint32_t retryTimes) {
    // By-value setters such as this one need no pairs and no blobs: the argument list alone
    // describes the call.
    int32_t status = Unimplemented(kQX_GIGE_SetRetryGvcpTimes, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(retryTimes)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetGvspTimeout(void*handle, uint32_t*timeoutMs) {
    // Same shape as the GVCP getter but a separate id, so a script can treat the control and the
    // stream timeout differently.
    int32_t status = Unimplemented(kQX_GIGE_GetGvspTimeout, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(timeoutMs))}, {}, {{1, timeoutMs}});
    return status;
}

QX_API int32_t QX_GIGE_SetGvspTimeout(void*handle, uint32_t timeoutMs) {
    int32_t status = Unimplemented(kQX_GIGE_SetGvspTimeout, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(timeoutMs)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetResendMaxRetryTimes(void*handle, uint32_t*retryTimes) {
    // The resend limit is a different setting from the GVCP retry count, though both use a
    // parameter called retryTimes; the id keeps them apart.
    int32_t status = Unimplemented(kQX_GIGE_GetResendMaxRetryTimes, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(retryTimes))}, {}, {{1, retryTimes}});
    return status;
}

QX_API int32_t QX_GIGE_SetResendMaxRetryTimes(void*handle, uint32_t retryTimes) {
    int32_t status = Unimplemented(kQX_GIGE_SetResendMaxRetryTimes, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(retryTimes)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_GetResendTimeInterval(void*handle, uint32_t*intervalMs) {
    // The parameter name gives the unit as milliseconds; the wrapper passes the pointer on and
    // converts nothing.
    int32_t status = Unimplemented(kQX_GIGE_GetResendTimeInterval, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(intervalMs))}, {}, {{1, intervalMs}});
    return status;
}

QX_API int32_t QX_GIGE_SetResendTimeInterval(void*handle, uint32_t intervalMs) {
    int32_t status = Unimplemented(kQX_GIGE_SetResendTimeInterval, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(intervalMs)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_SetResend(void*handle, uint32_t resendMode, uint32_t resendValue2, uint32_t resendValue3) {
    // The two further values are logged whatever resendMode is, and no combination is refused
    // here, so the log has four arguments for each call.
    int32_t status = Unimplemented(kQX_GIGE_SetResend, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(resendMode), sim::Arg(resendValue2), sim::Arg(resendValue3)}, {}, {});
    return status;
}

QX_API int32_t QX_GIGE_IssueActionCommand(const QX_ACTION_CMD_INFO*command, QX_ACTION_CMD_RESULT_LIST*results) {
    // One call with both directions: the const command is logged as bytes, and the result list is
    // the output at position 1. No packet is sent from here.
    int32_t status = Unimplemented(kQX_GIGE_IssueActionCommand, {sim::Arg(reinterpret_cast<const void*>(command)), sim::Arg(reinterpret_cast<const void*>(results))}, {sim::Blob::Bytes(command, sizeof(*command))}, {{1, results}});
    return status;
}

QX_API int32_t QX_USB_GetTransferSize(void*handle, uint32_t*transferSize) {
    // The handle is not tested for being a USB device, so a handle of another transport takes the
    // same path through this wrapper.
    int32_t status = Unimplemented(kQX_USB_GetTransferSize, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(transferSize))}, {}, {{1, transferSize}});
    return status;
}

QX_API int32_t QX_USB_SetTransferSize(void*handle, uint32_t transferSize) {
    // The size is passed on without rounding or a limit, and no transfer in this file depends on
    // it.
    int32_t status = Unimplemented(kQX_USB_SetTransferSize, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(transferSize)}, {}, {});
    return status;
}

QX_API int32_t QX_USB_GetTransferWays(void*handle, uint32_t*transferWays) {
    // A single uint32_t at position 1 is the output; the pointer is not written by the wrapper
    // itself.
    int32_t status = Unimplemented(kQX_USB_GetTransferWays, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(transferWays))}, {}, {{1, transferWays}});
    return status;
}

QX_API int32_t QX_USB_SetTransferWays(void*handle, uint32_t transferWays) {
    int32_t status = Unimplemented(kQX_USB_SetTransferWays, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(transferWays)}, {}, {});
    return status;
}

QX_API int32_t QX_USB_GetSyncTimeOut(void*handle, uint32_t*timeoutMs) {
    // As with the network timeouts, a value from the setter that follows is not remembered for
    // this getter.
    int32_t status = Unimplemented(kQX_USB_GetSyncTimeOut, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(timeoutMs))}, {}, {{1, timeoutMs}});
    return status;
}

QX_API int32_t QX_USB_SetSyncTimeOut(void*handle, uint32_t timeoutMs) {
    int32_t status = Unimplemented(kQX_USB_SetSyncTimeOut, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(timeoutMs)}, {}, {});
    return status;
}

QX_API int32_t QX_USB_SetEventNodeNum(void*handle, uint32_t eventNodeNum) {
    // The number has no getter in this file, so the call log is where a test can see what was set.
    int32_t status = Unimplemented(kQX_USB_SetEventNodeNum, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(eventNodeNum)}, {}, {});
    return status;
}

QX_API int32_t QX_CAML_GetSerialPortList(QX_CAML_SERIAL_PORT_LIST*portList) {
    // Position 0 is right here because the list is the first and sole argument; the usual 1 would
    // point past the end of the arguments.
    int32_t status = Unimplemented(kQX_CAML_GetSerialPortList, {sim::Arg(reinterpret_cast<const void*>(portList))}, {}, {{0, portList}});
    return status;
}

QX_API int32_t QX_CAML_SetEnumSerialPorts(const QX_CAML_SERIAL_PORT_LIST*portList) {
    // The same record type as in the getter above, but const: here it is input, so it moves from
    // the output pairs to the blobs.
    int32_t status = Unimplemented(kQX_CAML_SetEnumSerialPorts, {sim::Arg(reinterpret_cast<const void*>(portList))}, {sim::Blob::Bytes(portList, sizeof(*portList))}, {});
    return status;
}

QX_API int32_t QX_CAML_GetDeviceBaudrate(void*handle, uint32_t*baudrate) {
    // The rate comes back through the pointer at position 1, with the handle as the one input.
    int32_t status = Unimplemented(kQX_CAML_GetDeviceBaudrate, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(baudrate))}, {}, {{1, baudrate}});
    return status;
}

QX_API int32_t QX_CAML_SetDeviceBaudrate(void*handle, uint32_t baudrate) {
    // The rate is not compared with the supported ones, so an unusual number is passed on like a
    // common one.
    int32_t status = Unimplemented(kQX_CAML_SetDeviceBaudrate, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(baudrate)}, {}, {});
    return status;
}

QX_API int32_t QX_CAML_GetSupportBaudrates(void*handle, uint32_t*baudrates) {
    // The parameter is named in the plural but is a plain uint32_t pointer, so the type alone does
    // not tell a caller how much room to provide.
    int32_t status = Unimplemented(kQX_CAML_GetSupportBaudrates, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(baudrates))}, {}, {{1, baudrates}});
    return status;
}

QX_API int32_t QX_CAML_SetGenCPTimeOut(void*handle, uint32_t timeoutMs) {
    // The timeout is logged with its handle and not stored; the sole trace of it in this wrapper
    // is the argument list.
    int32_t status = Unimplemented(kQX_CAML_SetGenCPTimeOut, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(timeoutMs)}, {}, {});
    return status;
}

}  // extern "C"
