// Transport-layer interfaces (core/interfaces.h): enumeration, interface handles, and the devices
// behind an open interface.
//
//   QX_CC_EnumInterfaces(types, list)  the interfaces whose served device types share a bit with
//       `types` (0xFFFFFFFF: all), in the state's order, at most QX_MAX_INTERFACE_NUM; the records
//       belong to the calling thread until its next QX_CC_EnumInterfaces.
//   QX_CC_CreateInterface(handle, info)  the interface whose identifier is info's InterfaceID
//       (the other fields are not compared); QX_CC_CreateInterfaceByID the same from a text of at
//       most 63 bytes. An unknown, empty or over-long identifier gives QXSIM_E_PARAMETER.
//   QX_CC_OpenInterface / QX_CC_CloseInterface  open and close it (the configuration text is
//       logged and not used); opening an open one, or closing a closed one, gives
//       QXSIM_E_CALL_ORDER.
//   QX_CC_EnumDevicesByInterface  the plugged-in devices behind an open interface, byte for byte
//       as QX_CC_EnumDevices lists them; its own records, kept per thread.
//   QX_CC_DestroyInterface  ends the handle, open or not. Device handles of devices behind it are
//       independent of it: they stay open and keep streaming.
// Each takes an interface handle only: a device or GenTL handle gives QXSIM_E_HANDLE, as an
// interface handle does to the device functions.
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/device_record.h"
#include "core/interfaces.h"
#include "core/sdk_call.h"
#include "core/sdk_log.h"
#include "core/state.h"
#include "core/thread_records.h"

namespace {

const sim::FunctionId kEnumInterfaces{"QX_CC_EnumInterfaces", {1}};
const sim::FunctionId kCreateInterface{"QX_CC_CreateInterface", {0}};
const sim::FunctionId kCreateInterfaceByID{"QX_CC_CreateInterfaceByID", {0}};
const sim::FunctionId kOpenInterface{"QX_CC_OpenInterface"};
const sim::FunctionId kCloseInterface{"QX_CC_CloseInterface"};
const sim::FunctionId kDestroyInterface{"QX_CC_DestroyInterface"};
const sim::FunctionId kEnumDevicesByInterface{"QX_CC_EnumDevicesByInterface", {1}};

constexpr uint32_t kAllTypes = 0xFFFFFFFFu;

struct EnumeratedInterfaces;   // tag of the records of QX_CC_EnumInterfaces
struct DevicesByInterface;     // tag of the records of QX_CC_EnumDevicesByInterface

// What an interface handle holds: its interface and whether it is open (guarded by the state
// mutex).
struct InterfaceBinding : sim::HandleExtension {
    std::shared_ptr<sim::VirtualInterface> iface;
    bool open = false;
};

int32_t EnumInterfaces(uint32_t types, QX_INTERFACE_LIST* list) {
    std::vector<QX_INTERFACE_INFO> found;
    {
        sim::SimState& state = sim::State();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
        if (list == nullptr) return QXSIM_E_PARAMETER;
        sim::CoverAllDevicesLocked(state);
        for (const auto& iface : state.interfaces) {
            if (found.size() >= QX_MAX_INTERFACE_NUM) break;
            if (types != kAllTypes && (sim::InterfaceServedTypes(iface->description.kind) & types) == 0) continue;
            found.push_back(sim::InterfaceRecordOf(iface->description));
        }
    }
    std::memset(list, 0, sizeof *list);
    sim::HandOutRecords<EnumeratedInterfaces>(std::move(found), list->interfaceNum, list->interfaceInfo);
    return QXSIM_OK;
}

// A new interface handle for the interface named `id` (a text of at most `width` bytes, terminated
// or not).
int32_t CreateInterface(void** handleOut, const char* id, size_t width, const char* function) {
    if (handleOut == nullptr || id == nullptr) return QXSIM_E_PARAMETER;
    const size_t length = strnlen(id, width);
    if (length == 0 || length >= QX_INFO_TEXT_SIZE) return QXSIM_E_PARAMETER;
    const std::string wanted(id, length);
    void* token = nullptr;
    {
        sim::SimState& state = sim::State();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
        sim::CoverAllDevicesLocked(state);
        std::shared_ptr<sim::VirtualInterface> iface = sim::FindInterfaceLocked(state, wanted);
        if (!iface) return QXSIM_E_PARAMETER;
        auto handle = std::make_shared<sim::Handle>(sim::HandleKind::kInterface, nullptr);
        handle->Extension<InterfaceBinding>().iface = std::move(iface);
        token = state.handles.Add(handle);
    }
    *handleOut = token;
    sim::SdkLogLine("%s: handle %p for interface %s", function, token, wanted.c_str());
    return QXSIM_OK;
}

// The interface handle `token`, with the state mutex held through `lock`.
int32_t ResolveInterfaceLocked(sim::SimState& state, const void* token, InterfaceBinding*& out) {
    if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
    const sim::HandleRef handle = state.handles.Find(token);
    if (!handle || handle->Kind() != sim::HandleKind::kInterface) return QXSIM_E_HANDLE;
    out = &handle->Extension<InterfaceBinding>();
    if (out->iface->removed) return QXSIM_E_HANDLE;
    return QXSIM_OK;
}

int32_t SetOpen(void* token, bool open) {
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    InterfaceBinding* binding = nullptr;
    const int32_t status = ResolveInterfaceLocked(state, token, binding);
    if (status != QXSIM_OK) return status;
    if (binding->open == open) return QXSIM_E_CALL_ORDER;
    binding->open = open;
    return QXSIM_OK;
}

int32_t DestroyInterface(void* token) {
    sim::SimState& state = sim::State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
    const sim::HandleRef handle = state.handles.Find(token);
    if (!handle || handle->Kind() != sim::HandleKind::kInterface) return QXSIM_E_HANDLE;
    state.handles.Remove(token);
    return QXSIM_OK;
}

int32_t EnumDevicesByInterface(void* token, QX_CC_DEVICE_LIST* list) {
    std::vector<QX_CC_DEVICE_INFO> found;
    {
        sim::SimState& state = sim::State();
        std::lock_guard<std::mutex> lock(state.mutex);
        InterfaceBinding* binding = nullptr;
        const int32_t status = ResolveInterfaceLocked(state, token, binding);
        if (status != QXSIM_OK) return status;
        if (list == nullptr) return QXSIM_E_PARAMETER;
        if (!binding->open) return QXSIM_E_CALL_ORDER;
        for (const auto& device : state.devices) {
            if (found.size() >= QX_MAX_DEVICE_NUM) break;
            if (!device->Reachable()) continue;
            if (sim::InterfaceOfLocked(state, *device) == binding->iface) found.push_back(device->record);
        }
    }
    std::memset(list, 0, sizeof *list);
    sim::HandOutRecords<DevicesByInterface>(std::move(found), list->deviceNum, list->deviceInfo);
    return QXSIM_OK;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_EnumInterfaces(uint32_t interfaceTypes, QX_INTERFACE_LIST* interfaceList) {
    sim::SdkCall call(kEnumInterfaces, {sim::Arg(interfaceTypes), sim::Arg(interfaceList)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = EnumInterfaces(interfaceTypes, interfaceList);
    return call.Finish(status, {sim::Output(1, interfaceList, interfaceList != nullptr ? sizeof *interfaceList : 0)});
}

QX_API int32_t QX_CC_CreateInterface(void** handle, const QX_INTERFACE_INFO* interfaceInfo) {
    sim::SdkCall call(kCreateInterface, {sim::Arg(handle), sim::Arg(interfaceInfo)},
                      {sim::Blob::Bytes(interfaceInfo, sizeof *interfaceInfo)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status =
        interfaceInfo == nullptr
            ? QXSIM_E_PARAMETER
            : CreateInterface(handle, interfaceInfo->InterfaceID, sizeof interfaceInfo->InterfaceID,
                              "QX_CC_CreateInterface");
    return call.Finish(status, {sim::Output(0, handle, handle != nullptr ? sizeof *handle : 0)});
}

QX_API int32_t QX_CC_CreateInterfaceByID(void** handle, const char* interfaceID) {
    sim::SdkCall call(kCreateInterfaceByID, {sim::Arg(handle), sim::Arg(interfaceID)}, {sim::Blob::Text(interfaceID)});
    if (call.Scripted()) return call.ScriptedStatus();
    // One byte more than an identifier can have, so that an over-long text is recognised.
    const int32_t status = CreateInterface(handle, interfaceID, QX_INFO_TEXT_SIZE, "QX_CC_CreateInterfaceByID");
    return call.Finish(status, {sim::Output(0, handle, handle != nullptr ? sizeof *handle : 0)});
}

QX_API int32_t QX_CC_OpenInterface(void* handle, const char* configuration) {
    sim::SdkCall call(kOpenInterface, {sim::Arg(handle), sim::Arg(configuration)}, {sim::Blob::Text(configuration)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SetOpen(handle, true));
}

QX_API int32_t QX_CC_CloseInterface(void* handle) {
    sim::SdkCall call(kCloseInterface, {sim::Arg(handle)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SetOpen(handle, false));
}

QX_API int32_t QX_CC_DestroyInterface(void* handle) {
    sim::SdkCall call(kDestroyInterface, {sim::Arg(handle)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(DestroyInterface(handle));
}

QX_API int32_t QX_CC_EnumDevicesByInterface(void* handle, QX_CC_DEVICE_LIST* deviceList) {
    sim::SdkCall call(kEnumDevicesByInterface, {sim::Arg(handle), sim::Arg(deviceList)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = EnumDevicesByInterface(handle, deviceList);
    return call.Finish(status, {sim::Output(1, deviceList, deviceList != nullptr ? sizeof *deviceList : 0)});
}

QX_EXTERN_C_END
