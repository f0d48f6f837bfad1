// Device description and register memory: the GenICam XML of an open device, the access mode and
// interface type of one node of it, and reading and writing the device's register map.
//
// Every call checks the handle first (ResolveOpenDevice: initialised, known, open, with access,
// plugged in), then its pointers and numbers (QXSIM_E_PARAMETER), then works under the state mutex
// through nodes/description.h and nodes/registers.h. Outputs are written only on success, except
// the description's length, which a too small buffer also receives.
#include <cstring>
#include <mutex>
#include <string>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/sdk_call.h"
#include "core/sdk_log.h"
#include "core/state.h"
#include "nodes/description.h"
#include "nodes/node_table.h"
#include "nodes/registers.h"

namespace {

const sim::FunctionId kGetGenICamXML{"QX_XML_GetGenICamXML", {1, 3}};
const sim::FunctionId kGetNodeAccessMode{"QX_XML_GetNodeAccessMode", {2}};
const sim::FunctionId kGetNodeInterfaceType{"QX_XML_GetNodeInterfaceType", {2}};
const sim::FunctionId kReadMemory{"QX_CC_ReadMemory", {1}};
const sim::FunctionId kWriteMemory{"QX_CC_WriteMemory"};

// Written data kept in the call log up to this many bytes (a register map is far smaller).
constexpr int64_t kLoggedWriteBytes = int64_t{1} << 20;

// Runs `work(handle, device)` under the state mutex for an open device with access.
template <class Work>
int32_t OnOpenDevice(void* token, Work work) {
    sim::HandleRef handle;
    const int32_t status = sim::ResolveOpenDevice(token, handle);
    if (status != QXSIM_OK) return status;
    std::lock_guard<std::mutex> lock(sim::State().mutex);
    // Closed or taken over since the entry check.
    if (!handle->access.open) return QXSIM_E_CALL_ORDER;
    if (handle->access.lost) return QXSIM_E_ACCESS_DENIED;
    return work(*handle, *handle->Device());
}

bool HostMayWrite(const sim::Handle& handle) { return handle.access.mode != sim::kAccessMonitor; }

// The access mode or interface type of a node of the description.
int32_t DescribedValue(void* token, const char* name, uint32_t* out, uint32_t sim::DescribedNode::*field) {
    uint32_t value = 0;
    const int32_t status = OnOpenDevice(token, [&](sim::Handle& handle, sim::VirtualDevice& device) {
        if (name == nullptr || out == nullptr) return QXSIM_E_PARAMETER;
        const sim::Description description = sim::DescribeDevice(device, HostMayWrite(handle), false);
        const sim::DescribedNode* node = sim::FindDescribedNode(description, name);
        if (node == nullptr) return QXSIM_E_NODE_NOT_FOUND;
        value = node->*field;
        return QXSIM_OK;
    });
    if (status == QXSIM_OK) *out = value;
    return status;
}

// Arguments of a register access: non-negative address and length, a buffer for a length above 0.
int32_t CheckMemoryArguments(const void* buffer, int64_t address, int64_t length) {
    if (address < 0 || length < 0) return QXSIM_E_PARAMETER;
    if (length > 0 && buffer == nullptr) return QXSIM_E_PARAMETER;
    return QXSIM_OK;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_XML_GetGenICamXML(void* handle, uint8_t* data, uint32_t dataSize, uint32_t* dataLen) {
    sim::SdkCall call(kGetGenICamXML, {sim::Arg(handle), sim::Arg(data), sim::Arg(dataSize), sim::Arg(dataLen)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = OnOpenDevice(handle, [&](sim::Handle& owner, sim::VirtualDevice& device) {
        if (dataLen == nullptr || (data == nullptr && dataSize > 0)) return QXSIM_E_PARAMETER;
        const std::string xml = sim::DescribeDevice(device, HostMayWrite(owner)).xml;
        // The text's length; the buffer needs that much, and gets a terminator when it has room.
        *dataLen = static_cast<uint32_t>(xml.size());
        if (xml.size() > dataSize) return QXSIM_E_BUFFER_TOO_SMALL;
        std::memcpy(data, xml.data(), xml.size());
        if (xml.size() < dataSize) data[xml.size()] = '\0';
        return QXSIM_OK;
    });
    return call.Finish(status, {sim::Output(1, data, dataSize), sim::Output(3, dataLen, sizeof *dataLen)});
}

QX_API int32_t QX_XML_GetNodeAccessMode(void* handle, const char* name, uint32_t* accessMode) {
    sim::SdkCall call(kGetNodeAccessMode, {sim::Arg(handle), sim::Arg(name), sim::Arg(accessMode)},
                      {sim::Blob::Text(name)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = DescribedValue(handle, name, accessMode, &sim::DescribedNode::accessMode);
    return call.Finish(status, {sim::Output(2, accessMode, sizeof *accessMode)});
}

QX_API int32_t QX_XML_GetNodeInterfaceType(void* handle, const char* name, uint32_t* interfaceType) {
    sim::SdkCall call(kGetNodeInterfaceType, {sim::Arg(handle), sim::Arg(name), sim::Arg(interfaceType)},
                      {sim::Blob::Text(name)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = DescribedValue(handle, name, interfaceType, &sim::DescribedNode::interfaceType);
    return call.Finish(status, {sim::Output(2, interfaceType, sizeof *interfaceType)});
}

QX_API int32_t QX_CC_ReadMemory(void* handle, void* buffer, int64_t address, int64_t length) {
    sim::SdkCall call(kReadMemory, {sim::Arg(handle), sim::Arg(buffer), sim::Arg(address), sim::Arg(length)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = OnOpenDevice(handle, [&](sim::Handle&, sim::VirtualDevice& device) {
        const int32_t checked = CheckMemoryArguments(buffer, address, length);
        if (checked != QXSIM_OK || length == 0) return checked;
        return sim::ReadRegisters(device, static_cast<uint64_t>(address), static_cast<uint64_t>(length),
                                  static_cast<uint8_t*>(buffer));
    });
    return call.Finish(status, {sim::Output(1, buffer, length > 0 ? static_cast<size_t>(length) : 0)});
}

QX_API int32_t QX_CC_WriteMemory(void* handle, const void* buffer, int64_t address, int64_t length) {
    const bool logged = buffer != nullptr && length >= 0 && length <= kLoggedWriteBytes;
    sim::SdkCall call(kWriteMemory, {sim::Arg(handle), sim::Arg(buffer), sim::Arg(address), sim::Arg(length)},
                      {sim::Blob::Bytes(logged ? buffer : nullptr, logged ? static_cast<size_t>(length) : 0)});
    if (call.Scripted()) return call.ScriptedStatus();
    sim::HandleRef owner;
    sim::RegisterWriteEffects effects;
    const int32_t status = OnOpenDevice(handle, [&](sim::Handle& handleObject, sim::VirtualDevice& device) {
        const int32_t checked = CheckMemoryArguments(buffer, address, length);
        if (checked != QXSIM_OK) return checked;
        if (!HostMayWrite(handleObject)) return QXSIM_E_ACCESS_DENIED;
        owner = handleObject.shared_from_this();
        if (length == 0) return QXSIM_OK;
        return sim::WriteRegisters(device, static_cast<uint64_t>(address), static_cast<uint64_t>(length),
                                   static_cast<const uint8_t*>(buffer), effects);
    });
    if (status == QXSIM_OK) {
        sim::VirtualDevice& device = *owner->Device();
        for (const sim::Node* command : effects.commands) sim::ExecuteCommand(*command, device);
        if (effects.wakeTriggerWait) sim::WakeTriggerWait(device);
        if (owner->sdkLog) {
            sim::SdkLogLine("QX_CC_WriteMemory: handle %p wrote %lld bytes at 0x%llX", handle,
                            static_cast<long long>(length), static_cast<unsigned long long>(address));
        }
    }
    return call.Finish(status);
}

QX_EXTERN_C_END
