// SDK functions of feature files, device files, firmware upgrade that the virtual SDK does not implement yet (see
// api/unimplemented.h). Implementing one removes it from this file; an emptied file is deleted.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;

const sim::FunctionId kQX_CC_FeatureSave("QX_CC_FeatureSave", {});
const sim::FunctionId kQX_CC_FeatureSaveEx("QX_CC_FeatureSaveEx", {});
const sim::FunctionId kQX_CC_FeatureLoad("QX_CC_FeatureLoad", {});
const sim::FunctionId kQX_CC_FeatureLoadEx("QX_CC_FeatureLoadEx", {2});
const sim::FunctionId kQX_CC_FileAccessRead("QX_CC_FileAccessRead", {});
const sim::FunctionId kQX_CC_FileAccessWrite("QX_CC_FileAccessWrite", {});
const sim::FunctionId kQX_CC_FileAccessReadEx("QX_CC_FileAccessReadEx", {1});
const sim::FunctionId kQX_CC_FileAccessWriteEx("QX_CC_FileAccessWriteEx", {1});
const sim::FunctionId kQX_CC_GetFileAccessProgress("QX_CC_GetFileAccessProgress", {1});
const sim::FunctionId kQX_CC_LocalUpgrade("QX_CC_LocalUpgrade", {});
const sim::FunctionId kQX_CC_GetUpgradeProcess("QX_CC_GetUpgradeProcess", {1});

}  // namespace

extern "C" {

QX_API int32_t QX_CC_FeatureSave(void*handle, const char*fileName) {
    int32_t status = Unimplemented(kQX_CC_FeatureSave, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileName))}, {sim::Blob::Text(fileName)}, {});
    return status;
}

QX_API int32_t QX_CC_FeatureSaveEx(void*handle, const char*fileName, const QXCC_NODE_NAME_LIST*nodeList) {
    int32_t status = Unimplemented(kQX_CC_FeatureSaveEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileName)), sim::Arg(reinterpret_cast<const void*>(nodeList))}, {sim::Blob::Text(fileName), sim::Blob::Bytes(nodeList, sizeof(*nodeList))}, {});
    return status;
}

QX_API int32_t QX_CC_FeatureLoad(void*handle, const char*fileName) {
    int32_t status = Unimplemented(kQX_CC_FeatureLoad, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileName))}, {sim::Blob::Text(fileName)}, {});
    return status;
}

QX_API int32_t QX_CC_FeatureLoadEx(void*handle, const char*fileName, QXCC_FEATURE_LOAD_REPORT*report) {
    int32_t status = Unimplemented(kQX_CC_FeatureLoadEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileName)), sim::Arg(reinterpret_cast<const void*>(report))}, {sim::Blob::Text(fileName)}, {{2, report}});
    return status;
}

QX_API int32_t QX_CC_FileAccessRead(void*handle, const QX_CC_FILE_ACCESS*fileAccess) {
    int32_t status = Unimplemented(kQX_CC_FileAccessRead, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileAccess))}, {sim::Blob::Bytes(fileAccess, sizeof(*fileAccess))}, {});
    return status;
}

QX_API int32_t QX_CC_FileAccessWrite(void*handle, const QX_CC_FILE_ACCESS*fileAccess) {
    int32_t status = Unimplemented(kQX_CC_FileAccessWrite, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileAccess))}, {sim::Blob::Bytes(fileAccess, sizeof(*fileAccess))}, {});
    return status;
}

QX_API int32_t QX_CC_FileAccessReadEx(void*handle, QX_CC_FILE_ACCESS_EX*fileAccess) {
    int32_t status = Unimplemented(kQX_CC_FileAccessReadEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileAccess))}, {}, {{1, fileAccess}});
    return status;
}

QX_API int32_t QX_CC_FileAccessWriteEx(void*handle, QX_CC_FILE_ACCESS_EX*fileAccess) {
    int32_t status = Unimplemented(kQX_CC_FileAccessWriteEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileAccess))}, {}, {{1, fileAccess}});
    return status;
}

QX_API int32_t QX_CC_GetFileAccessProgress(void*handle, QX_CC_FILE_ACCESS_PROGRESS*progress) {
    int32_t status = Unimplemented(kQX_CC_GetFileAccessProgress, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(progress))}, {}, {{1, progress}});
    return status;
}

QX_API int32_t QX_CC_LocalUpgrade(void*handle, const char*fileName) {
    int32_t status = Unimplemented(kQX_CC_LocalUpgrade, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(fileName))}, {sim::Blob::Text(fileName)}, {});
    return status;
}

QX_API int32_t QX_CC_GetUpgradeProcess(void*handle, uint32_t*process) {
    int32_t status = Unimplemented(kQX_CC_GetUpgradeProcess, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(process))}, {}, {{1, process}});
    return status;
}

}  // extern "C"
