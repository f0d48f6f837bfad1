// Firmware upgrade: QX_CC_LocalUpgrade checks a firmware file (files/firmware.h) in full, then
// writes it to the device in timed steps while QX_CC_GetUpgradeProcess reports the progress in
// percent to any other thread, and on success gives the device the file's version (its record's
// device version, which DeviceFirmwareVersion reads). A refused or interrupted upgrade leaves the
// old firmware and sets the progress back to 0.
//
// QX_CC_LocalUpgrade checks, in this order: the handle (ResolveOpenDevice), a null path
// (QXSIM_E_PARAMETER), a handle not opened by QX_CC_OpenDeviceForUpgrade or a device that grabs
// (QXSIM_E_CALL_ORDER), an upgrade already running (QXSIM_E_BUSY), the file (QXSIM_E_FILE,
// QXSIM_E_TOO_LARGE, QXSIM_E_FORMAT, QXSIM_E_CHECKSUM) and its model (QXSIM_E_WRONG_MODEL).
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/device_record.h"
#include "core/sdk_call.h"
#include "core/sdk_log.h"
#include "core/state.h"
#include "files/device_storage.h"
#include "files/firmware.h"
#include "files/host_files.h"
#include "nodes/node_table.h"

namespace {

const sim::FunctionId kLocalUpgrade{"QX_CC_LocalUpgrade"};
const sim::FunctionId kGetUpgradeProcess{"QX_CC_GetUpgradeProcess", {1}};

// Progress once the file is checked, and the time of each percent written after it.
constexpr uint32_t kCheckedPercent = 10;
constexpr int kStepMillis = 3;

std::string ModelOf(const sim::VirtualDevice& device) {
    const sim::Node* node = sim::FindNode("DeviceModelName", device);
    return node != nullptr ? node->getString(device) : std::string();
}

int32_t CheckFirmware(const char* path, const sim::VirtualDevice& device, sim::FirmwareImage& image) {
    std::vector<uint8_t> file;
    int32_t status = sim::ReadHostFile(path, sim::kFirmwareFileMax, file);
    if (status != QXSIM_OK) return status;
    status = sim::ParseFirmware(file, image);
    if (status != QXSIM_OK) return status;
    std::string model;
    {
        std::lock_guard<std::mutex> lock(sim::State().mutex);
        model = ModelOf(device);
    }
    return image.model == model ? QXSIM_OK : QXSIM_E_WRONG_MODEL;
}

int32_t Upgrade(void* token, const char* path) {
    sim::HandleRef handle;
    int32_t status = sim::ResolveOpenDevice(token, handle);
    if (status != QXSIM_OK) return status;
    if (path == nullptr) return QXSIM_E_PARAMETER;
    sim::VirtualDevice& device = *handle->Device();
    {
        std::lock_guard<std::mutex> lock(sim::State().mutex);
        if (!handle->access.forUpgrade || device.grabbing.load()) return QXSIM_E_CALL_ORDER;
    }
    sim::DeviceStorage& storage = sim::StorageOf(device);
    sim::RunningFlag slot(storage.upgrading);
    if (!slot.Taken()) return QXSIM_E_BUSY;
    storage.upgradeProgress.store(0);
    sim::FirmwareImage image;
    status = CheckFirmware(path, device, image);
    for (uint32_t percent = kCheckedPercent; status == QXSIM_OK && percent < 100; percent++) {
        storage.upgradeProgress.store(percent);
        std::this_thread::sleep_for(std::chrono::milliseconds(kStepMillis));
        status = sim::StillInUse(*handle);
    }
    if (status != QXSIM_OK) {
        storage.upgradeProgress.store(0);
        storage.AppendLog("firmware upgrade refused, status " + std::to_string(static_cast<uint32_t>(status)));
        return status;
    }
    std::string previous;
    {
        std::lock_guard<std::mutex> lock(sim::State().mutex);
        const sim::Node* version = sim::FindNode("DeviceFirmwareVersion", device);
        if (version != nullptr) previous = version->getString(device);
        sim::SetDeviceVersion(device.record, image.version);
    }
    storage.upgradeProgress.store(100);
    storage.AppendLog("firmware upgraded from " + previous + " to " + image.version);
    if (handle->sdkLog) {
        sim::SdkLogLine("QX_CC_LocalUpgrade: handle %p upgraded firmware %s to %s", token, previous.c_str(),
                        image.version.c_str());
    }
    return QXSIM_OK;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_LocalUpgrade(void* handle, const char* fileName) {
    sim::SdkCall call(kLocalUpgrade, {sim::Arg(handle), sim::Arg(fileName)}, {sim::Blob::Text(fileName)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Upgrade(handle, fileName));
}

QX_API int32_t QX_CC_GetUpgradeProcess(void* handle, uint32_t* process) {
    sim::SdkCall call(kGetUpgradeProcess, {sim::Arg(handle), sim::Arg(process)});
    if (call.Scripted()) return call.ScriptedStatus();
    sim::HandleRef target;
    int32_t status = sim::ResolveOpenDevice(handle, target);
    if (status == QXSIM_OK && process == nullptr) status = QXSIM_E_PARAMETER;
    if (status == QXSIM_OK) *process = sim::StorageOf(*target->Device()).upgradeProgress.load();
    return call.Finish(status, {sim::Output(1, process, sizeof *process)});
}

QX_EXTERN_C_END
