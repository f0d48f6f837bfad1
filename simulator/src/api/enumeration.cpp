// Device enumeration: the virtual devices that are plugged in, filtered by transport-layer type
// (and, for the Ex forms, by a text and a maximum count), as records the SDK owns.
//
//   tlayerTypes  an OR of transport-layer type values; a device is listed when its type shares a
//                bit with it. 0xFFFFFFFF lists every device, whatever its type (0 included).
//   filterText   (Ex, Ex2) null or empty lists all; otherwise a device is listed when the text
//                occurs, ignoring ASCII case, in its manufacturer or vendor name, model name,
//                serial number or user-defined name.
//   option       (Ex2) the most devices to list; 0 means no limit.
// Devices are listed in registry order, at most QX_MAX_DEVICE_NUM of them. The records belong to
// the calling thread and stay valid until that thread's next QX_CC_EnumDevices* call.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/device_record.h"
#include "core/sdk_call.h"
#include "core/state.h"
#include "core/thread_records.h"
#include "transport/gige_network.h"
#include "transport/serial_link.h"

namespace {

const sim::FunctionId kEnumDevices{"QX_CC_EnumDevices", {1}};
const sim::FunctionId kEnumDevicesEx{"QX_CC_EnumDevicesEx", {1}};
const sim::FunctionId kEnumDevicesEx2{"QX_CC_EnumDevicesEx2", {1}};

constexpr uint32_t kAllTypes = 0xFFFFFFFFu;

struct EnumeratedDevices;  // tag of the records of QX_CC_EnumDevices*

std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool MatchesFilter(const QX_CC_DEVICE_INFO& record, const std::string& lowerFilter) {
    if (lowerFilter.empty()) return true;
    for (const std::string& text : sim::IdentityTextsOf(record)) {
        if (LowerAscii(text).find(lowerFilter) != std::string::npos) return true;
    }
    return false;
}

int32_t Enumerate(uint32_t types, QX_CC_DEVICE_LIST* list, const char* filterText, uint32_t maxCount) {
    const std::string filter = LowerAscii(filterText == nullptr ? std::string() : std::string(filterText));
    size_t limit = QX_MAX_DEVICE_NUM;
    if (maxCount != 0 && maxCount < limit) limit = maxCount;

    std::vector<QX_CC_DEVICE_INFO> found;
    uint32_t waitMs = 0;  // for the slowest GigE device that answers within the enumeration timeout
    {
        sim::SimState& state = sim::State();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
        if (list == nullptr) return QXSIM_E_PARAMETER;
        for (const auto& device : state.devices) {
            if (found.size() >= limit) break;
            if (!device->Reachable()) continue;
            if (types != kAllTypes && (device->record.transportLayerType & types) == 0) continue;
            if (!MatchesFilter(device->record, filter)) continue;
            if (!sim::SerialPortProbedLocked(*device)) continue;  // a Camera Link port not probed
            uint32_t answerMs = 0;  // a device that answers too late is waited for up to the timeout
            const bool discovered = sim::DiscoveredLocked(*device, answerMs);
            waitMs = std::max(waitMs, answerMs);
            if (!discovered) continue;
            found.push_back(device->record);
        }
    }
    if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    std::memset(list, 0, sizeof *list);
    sim::HandOutRecords<EnumeratedDevices>(std::move(found), list->deviceNum, list->deviceInfo);
    return QXSIM_OK;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_EnumDevices(uint32_t tlayerTypes, QX_CC_DEVICE_LIST* deviceList) {
    sim::SdkCall call(kEnumDevices, {sim::Arg(tlayerTypes), sim::Arg(deviceList)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = Enumerate(tlayerTypes, deviceList, nullptr, 0);
    return call.Finish(status, {sim::Output(1, deviceList, sizeof *deviceList)});
}

QX_API int32_t QX_CC_EnumDevicesEx(uint32_t tlayerTypes, QX_CC_DEVICE_LIST* deviceList, const char* filterText) {
    sim::SdkCall call(kEnumDevicesEx, {sim::Arg(tlayerTypes), sim::Arg(deviceList), sim::Arg(filterText)},
                      {sim::Blob::Text(filterText)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = Enumerate(tlayerTypes, deviceList, filterText, 0);
    return call.Finish(status, {sim::Output(1, deviceList, sizeof *deviceList)});
}

QX_API int32_t QX_CC_EnumDevicesEx2(uint32_t tlayerTypes, QX_CC_DEVICE_LIST* deviceList, const char* filterText,
                                    uint32_t option) {
    sim::SdkCall call(kEnumDevicesEx2,
                      {sim::Arg(tlayerTypes), sim::Arg(deviceList), sim::Arg(filterText), sim::Arg(option)},
                      {sim::Blob::Text(filterText)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = Enumerate(tlayerTypes, deviceList, filterText, option);
    return call.Finish(status, {sim::Output(1, deviceList, sizeof *deviceList)});
}

QX_EXTERN_C_END
