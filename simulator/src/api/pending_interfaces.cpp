// SDK functions of GenTL producers that the virtual SDK does not implement yet (see
// api/unimplemented.h). Implementing one removes it from this file; an emptied file is deleted.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;

// There is no handle in front here, so the interface list itself is position 0.
const sim::FunctionId kQX_CC_EnumInterfacesByGenTL("QX_CC_EnumInterfacesByGenTL", {0});
// Position 0 is the const interface record, an input, which puts the device list at position 1.
const sim::FunctionId kQX_CC_EnumDevicesByGenTL("QX_CC_EnumDevicesByGenTL", {1});
const sim::FunctionId kQX_CC_CreateHandleByGenTL("QX_CC_CreateHandleByGenTL", {});
const sim::FunctionId kQX_CC_UnloadGenTLLibrary("QX_CC_UnloadGenTLLibrary", {});

}  // namespace

extern "C" {

// producer is argument 1 but blob 0, as it is the only content captured. The list, argument 0,
// appears among the outputs instead.
QX_API int32_t QX_CC_EnumInterfacesByGenTL(QX_GENTL_IF_LIST*interfaceList, const char*producer) {
    int32_t status = Unimplemented(kQX_CC_EnumInterfacesByGenTL, {sim::Arg(reinterpret_cast<const void*>(interfaceList)), sim::Arg(reinterpret_cast<const void*>(producer))}, {sim::Blob::Text(producer)}, {{0, interfaceList}});
    return status;
}

// This call uses all three lists: the interface record goes in as blob 0 and the device list is
// output 1. Both are also passed as addresses.
QX_API int32_t QX_CC_EnumDevicesByGenTL(const QX_GENTL_IF_INFO*interfaceInfo, QX_GENTL_DEV_LIST*deviceList) {
    int32_t status = Unimplemented(kQX_CC_EnumDevicesByGenTL, {sim::Arg(reinterpret_cast<const void*>(interfaceInfo)), sim::Arg(reinterpret_cast<const void*>(deviceList))}, {sim::Blob::Bytes(interfaceInfo, sizeof(*interfaceInfo))}, {{1, deviceList}});
    return status;
}

// handle is a void**, so argument 0 is the address of the caller's handle variable and not a
// handle value as in the calls that take a void*.
QX_API int32_t QX_CC_CreateHandleByGenTL(void**handle, const QX_GENTL_DEV_INFO*deviceInfo) {
    int32_t status = Unimplemented(kQX_CC_CreateHandleByGenTL, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(deviceInfo))}, {sim::Blob::Bytes(deviceInfo, sizeof(*deviceInfo))}, {});
    return status;
}

// No handle takes part; the producer's text, blob 0, is what identifies the library.
QX_API int32_t QX_CC_UnloadGenTLLibrary(const char*producer) {
    int32_t status = Unimplemented(kQX_CC_UnloadGenTLLibrary, {sim::Arg(reinterpret_cast<const void*>(producer))}, {sim::Blob::Text(producer)}, {});
    return status;
}

}  // extern "C"
