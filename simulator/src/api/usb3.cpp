// USB3 transport settings of an open device handle: transfer size, transfers in flight,
// synchronous-transfer timeout and event nodes (transport/usb_transfer.h does the work).
//
// Every call checks the handle (open with access, reachable; QXSIM_E_NOT_SUPPORTED for a device of
// another transport), then a null output (QXSIM_E_PARAMETER) or the value's range
// (QXSIM_E_OUT_OF_RANGE; transfer size and count also QXSIM_E_CALL_ORDER while the device grabs).
// Getters write their output only on success.
#include "QuorixSDK.h"
#include "api/setting_call.h"
#include "transport/usb_transfer.h"

namespace {

const sim::FunctionId kGetTransferSize("QX_USB_GetTransferSize", {1});
const sim::FunctionId kSetTransferSize("QX_USB_SetTransferSize");
const sim::FunctionId kGetTransferWays("QX_USB_GetTransferWays", {1});
const sim::FunctionId kSetTransferWays("QX_USB_SetTransferWays");
const sim::FunctionId kGetSyncTimeOut("QX_USB_GetSyncTimeOut", {1});
const sim::FunctionId kSetSyncTimeOut("QX_USB_SetSyncTimeOut");
const sim::FunctionId kSetEventNodeNum("QX_USB_SetEventNodeNum");

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_USB_GetTransferSize(void* handle, uint32_t* transferSize) {
    return sim::SettingGetterCall(kGetTransferSize, handle, transferSize, sim::GetUsbTransferSize);
}

QX_API int32_t QX_USB_SetTransferSize(void* handle, uint32_t transferSize) {
    return sim::SettingSetterCall(kSetTransferSize, handle, transferSize, sim::SetUsbTransferSize);
}

QX_API int32_t QX_USB_GetTransferWays(void* handle, uint32_t* transferWays) {
    return sim::SettingGetterCall(kGetTransferWays, handle, transferWays, sim::GetUsbTransferWays);
}

QX_API int32_t QX_USB_SetTransferWays(void* handle, uint32_t transferWays) {
    return sim::SettingSetterCall(kSetTransferWays, handle, transferWays, sim::SetUsbTransferWays);
}

QX_API int32_t QX_USB_GetSyncTimeOut(void* handle, uint32_t* timeoutMs) {
    return sim::SettingGetterCall(kGetSyncTimeOut, handle, timeoutMs, sim::GetUsbSyncTimeout);
}

QX_API int32_t QX_USB_SetSyncTimeOut(void* handle, uint32_t timeoutMs) {
    return sim::SettingSetterCall(kSetSyncTimeOut, handle, timeoutMs, sim::SetUsbSyncTimeout);
}

QX_API int32_t QX_USB_SetEventNodeNum(void* handle, uint32_t eventNodeNum) {
    return sim::SettingSetterCall(kSetEventNodeNum, handle, eventNodeNum, sim::SetUsbEventNodes);
}

QX_EXTERN_C_END
