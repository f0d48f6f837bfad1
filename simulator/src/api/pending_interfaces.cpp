// SDK functions of device queries, transport interfaces that the virtual SDK does not implement yet (see
// api/unimplemented.h). Implementing one removes it from this file; an emptied file is deleted.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;

const sim::FunctionId kQX_CC_GetDeviceInfo("QX_CC_GetDeviceInfo", {1});
const sim::FunctionId kQX_CC_IsDeviceAccessible("QX_CC_IsDeviceAccessible", {});
const sim::FunctionId kQX_CC_GetAllMatchInfo("QX_CC_GetAllMatchInfo", {1});
const sim::FunctionId kQX_CC_EnumInterfaces("QX_CC_EnumInterfaces", {1});
const sim::FunctionId kQX_CC_CreateInterface("QX_CC_CreateInterface", {});
const sim::FunctionId kQX_CC_CreateInterfaceByID("QX_CC_CreateInterfaceByID", {});
const sim::FunctionId kQX_CC_OpenInterface("QX_CC_OpenInterface", {});
const sim::FunctionId kQX_CC_CloseInterface("QX_CC_CloseInterface", {});
const sim::FunctionId kQX_CC_DestroyInterface("QX_CC_DestroyInterface", {});
const sim::FunctionId kQX_CC_EnumDevicesByInterface("QX_CC_EnumDevicesByInterface", {1});

}  // namespace

extern "C" {

QX_API int32_t QX_CC_GetDeviceInfo(void*handle, QX_CC_DEVICE_INFO*deviceInfo) {
    int32_t status = Unimplemented(kQX_CC_GetDeviceInfo, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(deviceInfo))}, {}, {{1, deviceInfo}});
    return status;
}

QX_API bool QX_CC_IsDeviceAccessible(const QX_CC_DEVICE_INFO*deviceInfo, uint32_t accessMode) {
    int32_t status = Unimplemented(kQX_CC_IsDeviceAccessible, {sim::Arg(reinterpret_cast<const void*>(deviceInfo)), sim::Arg(accessMode)}, {sim::Blob::Bytes(deviceInfo, sizeof(*deviceInfo))}, {});
    return status == 0;
}

QX_API int32_t QX_CC_GetAllMatchInfo(void*handle, QX_MATCH_INFO_QUERY*query) {
    int32_t status = Unimplemented(kQX_CC_GetAllMatchInfo, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(query))}, {}, {{1, query}});
    return status;
}

QX_API int32_t QX_CC_EnumInterfaces(uint32_t interfaceTypes, QX_INTERFACE_LIST*interfaceList) {
    int32_t status = Unimplemented(kQX_CC_EnumInterfaces, {sim::Arg(interfaceTypes), sim::Arg(reinterpret_cast<const void*>(interfaceList))}, {}, {{1, interfaceList}});
    return status;
}

QX_API int32_t QX_CC_CreateInterface(void**handle, const QX_INTERFACE_INFO*interfaceInfo) {
    int32_t status = Unimplemented(kQX_CC_CreateInterface, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(interfaceInfo))}, {sim::Blob::Bytes(interfaceInfo, sizeof(*interfaceInfo))}, {});
    return status;
}

QX_API int32_t QX_CC_CreateInterfaceByID(void**handle, const char*interfaceID) {
    int32_t status = Unimplemented(kQX_CC_CreateInterfaceByID, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(interfaceID))}, {sim::Blob::Text(interfaceID)}, {});
    return status;
}

QX_API int32_t QX_CC_OpenInterface(void*handle, const char*configuration) {
    int32_t status = Unimplemented(kQX_CC_OpenInterface, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(configuration))}, {sim::Blob::Text(configuration)}, {});
    return status;
}

QX_API int32_t QX_CC_CloseInterface(void*handle) {
    int32_t status = Unimplemented(kQX_CC_CloseInterface, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

QX_API int32_t QX_CC_DestroyInterface(void*handle) {
    int32_t status = Unimplemented(kQX_CC_DestroyInterface, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

QX_API int32_t QX_CC_EnumDevicesByInterface(void*handle, QX_CC_DEVICE_LIST*deviceList) {
    int32_t status = Unimplemented(kQX_CC_EnumDevicesByInterface, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(deviceList))}, {}, {{1, deviceList}});
    return status;
}

}  // extern "C"
