// Device files: copying a file kept on the device (files/device_storage.h) to or from a host file,
// or to or from the caller's buffer, in timed chunks whose progress QX_CC_GetFileAccessProgress
// reports while the transfer runs on another thread.
//
// Checks, in this order: the handle (ResolveOpenDevice), null pointers (QXSIM_E_PARAMETER), the
// device file's name (QXSIM_E_NO_SUCH_FILE for an unknown, empty or over-long one), for a write the
// access (QXSIM_E_ACCESS_DENIED: a monitor handle or the read-only log) and the size
// (QXSIM_E_STORAGE_FULL beyond the file's capacity), then the host file (QXSIM_E_FILE). A transfer
// already running on the device gives QXSIM_E_BUSY; an unplug during one QXSIM_E_NOT_CONNECTED.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/sdk_call.h"
#include "core/sdk_log.h"
#include "core/state.h"
#include "files/device_storage.h"
#include "files/host_files.h"

namespace {

const sim::FunctionId kFileAccessRead{"QX_CC_FileAccessRead"};
const sim::FunctionId kFileAccessWrite{"QX_CC_FileAccessWrite"};
const sim::FunctionId kFileAccessReadEx{"QX_CC_FileAccessReadEx", {1}};
const sim::FunctionId kFileAccessWriteEx{"QX_CC_FileAccessWriteEx", {1}};
const sim::FunctionId kGetFileAccessProgress{"QX_CC_GetFileAccessProgress", {1}};

// The device, its storage and the file a transfer addresses, once the entry checks have passed.
struct Target {
    sim::HandleRef handle;
    sim::DeviceStorage* storage = nullptr;
    sim::DeviceFile* file = nullptr;
};

enum class Direction { kFromDevice, kToDevice };

int32_t Resolve(void* token, const char* deviceFile, Direction direction, Target& target) {
    int32_t status = sim::ResolveOpenDevice(token, target.handle);
    if (status != QXSIM_OK) return status;
    if (deviceFile == nullptr) return QXSIM_E_PARAMETER;
    target.storage = &sim::StorageOf(*target.handle->Device());
    {
        std::lock_guard<std::mutex> lock(target.storage->mutex);
        target.file = target.storage->FindLocked(deviceFile);
    }
    if (target.file == nullptr) return QXSIM_E_NO_SUCH_FILE;
    if (direction == Direction::kToDevice) {
        std::lock_guard<std::mutex> lock(sim::State().mutex);
        if (target.handle->access.mode == sim::kAccessMonitor || !target.file->hostWritable) {
            return QXSIM_E_ACCESS_DENIED;
        }
    }
    return QXSIM_OK;
}

// A copy of the file's content, taken at the start of a read.
std::vector<uint8_t> Snapshot(const Target& target) {
    std::lock_guard<std::mutex> lock(target.storage->mutex);
    return target.file->data;
}

// Moves `length` bytes into the device file through `source(offset, destination, length)`, chunk by
// chunk into a new content that replaces the old one only when complete.
template <class Source>
int32_t WriteDeviceFile(const Target& target, size_t length, Source source) {
    if (length > target.file->capacity) return QXSIM_E_STORAGE_FULL;
    std::vector<uint8_t> content(length);
    const int32_t status = sim::RunTransfer(*target.handle, *target.storage, length,
                                            [&](size_t offset, size_t chunk) {
                                                return source(offset, content.data() + offset, chunk);
                                            });
    if (status != QXSIM_OK) return status;
    {
        std::lock_guard<std::mutex> lock(target.storage->mutex);
        target.file->data.swap(content);
    }
    target.storage->AppendLog("file " + std::string(target.file->name) + " written, " + std::to_string(length) +
                              " bytes");
    return QXSIM_OK;
}

void LogTransfer(const Target& target, const char* function, void* token, int32_t status) {
    if (!target.handle || !target.handle->sdkLog || target.file == nullptr) return;
    sim::SdkLogLine("%s: handle %p, device file %s: status 0x%08x", function, token, target.file->name,
                    static_cast<uint32_t>(status));
}

int32_t ReadToHost(void* token, const QX_CC_FILE_ACCESS* access) {
    Target target;
    int32_t status = Resolve(token, access != nullptr ? access->devFileName : nullptr, Direction::kFromDevice, target);
    if (status != QXSIM_OK) return status;
    if (access->userFileName == nullptr) return QXSIM_E_PARAMETER;
    const std::vector<uint8_t> content = Snapshot(target);
    sim::HostFileWriter writer;
    status = writer.Open(access->userFileName);
    if (status == QXSIM_OK) {
        status = sim::RunTransfer(*target.handle, *target.storage, content.size(),
                                  [&](size_t offset, size_t length) { return writer.Write(content.data() + offset, length); });
    }
    if (status == QXSIM_OK) status = writer.Commit();
    LogTransfer(target, "QX_CC_FileAccessRead", token, status);
    return status;
}

int32_t WriteFromHost(void* token, const QX_CC_FILE_ACCESS* access) {
    Target target;
    int32_t status = Resolve(token, access != nullptr ? access->devFileName : nullptr, Direction::kToDevice, target);
    if (status != QXSIM_OK) return status;
    if (access->userFileName == nullptr) return QXSIM_E_PARAMETER;
    sim::HostFileReader reader;
    status = reader.Open(access->userFileName);
    if (status == QXSIM_OK) {
        status = WriteDeviceFile(target, reader.Size(), [&reader](size_t, uint8_t* destination, size_t length) {
            return reader.Read(destination, length);
        });
    }
    LogTransfer(target, "QX_CC_FileAccessWrite", token, status);
    return status;
}

int32_t ReadToBuffer(void* token, QX_CC_FILE_ACCESS_EX* access) {
    Target target;
    int32_t status = Resolve(token, access != nullptr ? access->devFileName : nullptr, Direction::kFromDevice, target);
    if (status != QXSIM_OK) return status;
    if (access->userFileData == nullptr && access->pFileBufSize != 0) return QXSIM_E_PARAMETER;
    const std::vector<uint8_t> content = Snapshot(target);
    // The length needed, also when the buffer is too small for it.
    access->pFileBufLen = static_cast<uint32_t>(content.size());
    if (content.size() > access->pFileBufSize) return QXSIM_E_BUFFER_TOO_SMALL;
    uint8_t* destination = access->userFileData;
    status = sim::RunTransfer(*target.handle, *target.storage, content.size(),
                              [&](size_t offset, size_t length) {
                                  std::memcpy(destination + offset, content.data() + offset, length);
                                  return QXSIM_OK;
                              });
    if (status != QXSIM_OK) access->pFileBufLen = 0;
    LogTransfer(target, "QX_CC_FileAccessReadEx", token, status);
    return status;
}

int32_t WriteFromBuffer(void* token, const QX_CC_FILE_ACCESS_EX* access) {
    Target target;
    int32_t status = Resolve(token, access != nullptr ? access->devFileName : nullptr, Direction::kToDevice, target);
    if (status != QXSIM_OK) return status;
    // Without data only an empty file can be written; never more than the buffer holds.
    if (access->userFileData == nullptr && access->pFileBufLen != 0) return QXSIM_E_PARAMETER;
    if (access->pFileBufLen > access->pFileBufSize) return QXSIM_E_PARAMETER;
    const uint8_t* source = access->userFileData;
    status = WriteDeviceFile(target, access->pFileBufLen, [source](size_t offset, uint8_t* destination, size_t length) {
        std::memcpy(destination, source + offset, length);
        return QXSIM_OK;
    });
    LogTransfer(target, "QX_CC_FileAccessWriteEx", token, status);
    return status;
}

// The record with the texts it points at, for the call log (blobs 0, 1 and 2).
#define FILE_ACCESS_BLOBS(access)                                                               \
    {sim::Blob::Bytes(access, sizeof *(access)), sim::Blob::Text((access) ? (access)->userFileName : nullptr), \
     sim::Blob::Text((access) ? (access)->devFileName : nullptr)}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_FileAccessRead(void* handle, const QX_CC_FILE_ACCESS* fileAccess) {
    sim::SdkCall call(kFileAccessRead, {sim::Arg(handle), sim::Arg(fileAccess)}, FILE_ACCESS_BLOBS(fileAccess));
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(ReadToHost(handle, fileAccess));
}

QX_API int32_t QX_CC_FileAccessWrite(void* handle, const QX_CC_FILE_ACCESS* fileAccess) {
    sim::SdkCall call(kFileAccessWrite, {sim::Arg(handle), sim::Arg(fileAccess)}, FILE_ACCESS_BLOBS(fileAccess));
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(WriteFromHost(handle, fileAccess));
}

QX_API int32_t QX_CC_FileAccessReadEx(void* handle, QX_CC_FILE_ACCESS_EX* fileAccess) {
    sim::SdkCall call(kFileAccessReadEx, {sim::Arg(handle), sim::Arg(fileAccess)},
                      {sim::Blob::Bytes(fileAccess, sizeof *fileAccess),
                       sim::Blob::Text(fileAccess ? fileAccess->devFileName : nullptr)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(ReadToBuffer(handle, fileAccess), {sim::Output(1, fileAccess, sizeof *fileAccess)});
}

QX_API int32_t QX_CC_FileAccessWriteEx(void* handle, QX_CC_FILE_ACCESS_EX* fileAccess) {
    // The data given, as far as the record says it goes.
    const bool withData = fileAccess != nullptr && fileAccess->userFileData != nullptr;
    sim::SdkCall call(kFileAccessWriteEx, {sim::Arg(handle), sim::Arg(fileAccess)},
                      {sim::Blob::Bytes(fileAccess, sizeof *fileAccess),
                       sim::Blob::Text(fileAccess ? fileAccess->devFileName : nullptr),
                       sim::Blob::Bytes(withData ? fileAccess->userFileData : nullptr,
                                        withData ? std::min(fileAccess->pFileBufLen, fileAccess->pFileBufSize) : 0)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(WriteFromBuffer(handle, fileAccess), {sim::Output(1, fileAccess, sizeof *fileAccess)});
}

QX_API int32_t QX_CC_GetFileAccessProgress(void* handle, QX_CC_FILE_ACCESS_PROGRESS* progress) {
    sim::SdkCall call(kGetFileAccessProgress, {sim::Arg(handle), sim::Arg(progress)});
    if (call.Scripted()) return call.ScriptedStatus();
    sim::HandleRef target;
    int32_t status = sim::ResolveOpenDevice(handle, target);
    if (status == QXSIM_OK && progress == nullptr) status = QXSIM_E_PARAMETER;
    if (status == QXSIM_OK) {
        const sim::DeviceStorage::TransferProgress now = sim::StorageOf(*target->Device()).Progress();
        std::memset(progress, 0, sizeof *progress);
        progress->completed = now.completed;
        progress->total = now.total;
    }
    return call.Finish(status, {sim::Output(1, progress, sizeof *progress)});
}

QX_EXTERN_C_END
