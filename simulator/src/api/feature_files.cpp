// Feature files (files/feature_file.h): QX_CC_FeatureSave writes the device's persistable values
// to a host file, QX_CC_FeatureSaveEx only the nodes of its list; QX_CC_FeatureLoad and
// QX_CC_FeatureLoadEx restore a file and report the values they could not set (QXSIM_E_PARTIAL;
// the Ex form lists them in its report, the SDK log names them either way).
//
// Checks, in this order: the handle (ResolveOpenDevice), null pointers and a list of more than 256
// entries (QXSIM_E_PARAMETER); saving: the listed names (QXSIM_E_NODE_NOT_FOUND,
// QXSIM_E_ACCESS_DENIED), the host file (QXSIM_E_FILE); loading: a monitor handle
// (QXSIM_E_ACCESS_DENIED), the host file (QXSIM_E_FILE, QXSIM_E_TOO_LARGE beyond 1 MiB) and its
// form (QXSIM_E_FORMAT). A file that fails a check changes nothing.
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/device_record.h"
#include "core/sdk_call.h"
#include "core/sdk_log.h"
#include "core/state.h"
#include "files/device_storage.h"
#include "files/feature_file.h"
#include "files/host_files.h"
#include "nodes/node_table.h"

namespace {

const sim::FunctionId kFeatureSave{"QX_CC_FeatureSave"};
const sim::FunctionId kFeatureSaveEx{"QX_CC_FeatureSaveEx"};
const sim::FunctionId kFeatureLoad{"QX_CC_FeatureLoad"};
const sim::FunctionId kFeatureLoadEx{"QX_CC_FeatureLoadEx", {2}};

// The report of QX_CC_FeatureLoadEx as this SDK fills it: the values not set, as many as fit, each
// with the status that refused it, and how many there were in all.
struct LoadReportEntry {
    char name[QX_INFO_TEXT_SIZE];
    int32_t status;
    uint32_t reserved[3];
};
constexpr size_t kReportEntries = 67;
struct LoadReport {
    uint32_t listed;
    LoadReportEntry entries[kReportEntries];
    uint32_t unset;
    uint32_t reserved[7];
};
static_assert(sizeof(LoadReportEntry) == sizeof(QXCC_NODE_NAME), "an entry is as large as a node name");
static_assert(sizeof(LoadReport) == sizeof(QXCC_FEATURE_LOAD_REPORT), "the report fills the SDK's record");

int32_t Save(void* token, const char* path, const QXCC_NODE_NAME_LIST* list) {
    sim::HandleRef handle;
    int32_t status = sim::ResolveOpenDevice(token, handle);
    if (status != QXSIM_OK) return status;
    if (path == nullptr) return QXSIM_E_PARAMETER;
    std::vector<std::string> names;
    if (list != nullptr) {
        if (list->nodeNum > QX_MAX_NODE_NAME_NUM) return QXSIM_E_PARAMETER;
        for (uint32_t i = 0; i < list->nodeNum; i++) names.push_back(sim::FieldText(list->nodeName[i].Name));
    }
    std::string text;
    {
        std::lock_guard<std::mutex> lock(sim::State().mutex);
        status = sim::FeatureFileText(*handle->Device(), list != nullptr ? &names : nullptr, text);
    }
    if (status == QXSIM_OK) status = sim::WriteHostFile(path, text.data(), text.size());
    if (handle->sdkLog) {
        sim::SdkLogLine("%s: handle %p saved features to %s: status 0x%08x",
                        list != nullptr ? "QX_CC_FeatureSaveEx" : "QX_CC_FeatureSave", token, path,
                        static_cast<uint32_t>(status));
    }
    return status;
}

void FillReport(const std::vector<sim::UnsetValue>& unset, QXCC_FEATURE_LOAD_REPORT* record) {
    LoadReport report{};
    for (const sim::UnsetValue& value : unset) {
        if (report.listed == kReportEntries) break;
        LoadReportEntry& entry = report.entries[report.listed++];
        sim::SetFieldText(entry.name, value.key);
        entry.status = value.status;
    }
    report.unset = static_cast<uint32_t>(unset.size());
    std::memcpy(record, &report, sizeof report);
}

int32_t Load(void* token, const char* path, QXCC_FEATURE_LOAD_REPORT* report, const char* function) {
    sim::HandleRef handle;
    int32_t status = sim::ResolveOpenDevice(token, handle);
    if (status != QXSIM_OK) return status;
    if (path == nullptr) return QXSIM_E_PARAMETER;
    sim::VirtualDevice& device = *handle->Device();
    std::vector<uint8_t> bytes;
    std::vector<sim::FeatureValue> values;
    status = sim::ReadHostFile(path, sim::kFeatureFileMax, bytes);
    if (status == QXSIM_OK) status = sim::ParseFeatureFile(bytes, values);
    std::vector<sim::UnsetValue> unset;
    bool wakeTrigger = false;
    if (status == QXSIM_OK) {
        std::lock_guard<std::mutex> lock(sim::State().mutex);
        if (handle->access.mode == sim::kAccessMonitor) {
            status = QXSIM_E_ACCESS_DENIED;
        } else {
            unset = sim::ApplyFeatureValues(device, values, wakeTrigger);
            if (!unset.empty()) status = QXSIM_E_PARTIAL;
        }
    }
    if (wakeTrigger) sim::WakeTriggerWait(device);
    if (report != nullptr) FillReport(unset, report);
    std::string names;
    for (const sim::UnsetValue& value : unset) names += " " + value.key;
    if (status == QXSIM_OK || status == QXSIM_E_PARTIAL) {
        sim::StorageOf(device).AppendLog("feature file loaded, " + std::to_string(values.size() - unset.size()) +
                                         " of " + std::to_string(values.size()) + " values set");
    }
    if (handle->sdkLog) {
        sim::SdkLogLine("%s: handle %p loaded features from %s: status 0x%08x%s%s", function, token, path,
                        static_cast<uint32_t>(status), unset.empty() ? "" : ", not set:", names.c_str());
    }
    return status;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_FeatureSave(void* handle, const char* fileName) {
    sim::SdkCall call(kFeatureSave, {sim::Arg(handle), sim::Arg(fileName)}, {sim::Blob::Text(fileName)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Save(handle, fileName, nullptr));
}

QX_API int32_t QX_CC_FeatureSaveEx(void* handle, const char* fileName, const QXCC_NODE_NAME_LIST* nodeList) {
    sim::SdkCall call(kFeatureSaveEx, {sim::Arg(handle), sim::Arg(fileName), sim::Arg(nodeList)},
                      {sim::Blob::Text(fileName), sim::Blob::Bytes(nodeList, sizeof *nodeList)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (nodeList == nullptr) return call.Finish(QXSIM_E_PARAMETER);
    return call.Finish(Save(handle, fileName, nodeList));
}

QX_API int32_t QX_CC_FeatureLoad(void* handle, const char* fileName) {
    sim::SdkCall call(kFeatureLoad, {sim::Arg(handle), sim::Arg(fileName)}, {sim::Blob::Text(fileName)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Load(handle, fileName, nullptr, "QX_CC_FeatureLoad"));
}

QX_API int32_t QX_CC_FeatureLoadEx(void* handle, const char* fileName, QXCC_FEATURE_LOAD_REPORT* report) {
    sim::SdkCall call(kFeatureLoadEx, {sim::Arg(handle), sim::Arg(fileName), sim::Arg(report)},
                      {sim::Blob::Text(fileName), sim::Blob::Bytes(report, sizeof *report)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (report == nullptr) return call.Finish(QXSIM_E_PARAMETER);
    return call.Finish(Load(handle, fileName, report, "QX_CC_FeatureLoadEx"), {sim::Output(2, report, sizeof *report)});
}

QX_EXTERN_C_END
