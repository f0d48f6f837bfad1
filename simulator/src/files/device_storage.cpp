/*
 * Gives a virtual device its named, size-limited files and runs chunked transfers on them.
 * StorageOf creates the storage on demand. RunTransfer claims the transferring flag, then for each
 * chunk waits, asks StillInUse, calls move and publishes the progress. File contents and progress
 * have separate mutexes, so polling the progress does not wait for work on the files.
 */
#include "files/device_storage.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "QuorixSimStatus.h"
#include "core/state.h"

namespace sim {

namespace {

constexpr size_t kUserSetBytes = 64 * 1024;
constexpr size_t kUserDataBytes = 1024 * 1024;
constexpr size_t kLogBytes = 64 * 1024;

std::mutex& CreationMutex() {
    static std::mutex& mutex = *new std::mutex;  // never destroyed: SDK threads may use it at exit
    return mutex;
}

}  // namespace

DeviceStorage::DeviceStorage() {
    files.push_back({"UserSet1", kUserSetBytes, true, {}});
    files.push_back({"UserData", kUserDataBytes, true, {}});
    files.push_back({"DeviceLog", kLogBytes, false, {}});
}

DeviceFile* DeviceStorage::FindLocked(const char* name) {
    if (name == nullptr) return nullptr;
    for (DeviceFile& file : files) {
        if (std::strcmp(file.name, name) == 0) return &file;
    }
    return nullptr;
}

void DeviceStorage::AppendLog(const std::string& line) {
    // The mutex is not recursive, so a caller must not already hold it.
    std::lock_guard<std::mutex> lock(mutex);
    DeviceFile* log = FindLocked("DeviceLog");
    // One byte is kept for the newline, so even an overlong line fits the capacity.
    std::string text = line.substr(0, log->capacity - 1) + "\n";
    log->data.insert(log->data.end(), text.begin(), text.end());
    if (log->data.size() <= log->capacity) return;
    // Whole lines go, oldest first.
    size_t drop = log->data.size() - log->capacity;
    while (drop < log->data.size() && log->data[drop - 1] != '\n') drop++;
    // With capacity 10 and lines of 5, 5 and 3 bytes, drop starts at 3 and moves on to 5, the end
    // of the first line, leaving 8 bytes.
    log->data.erase(log->data.begin(), log->data.begin() + static_cast<std::ptrdiff_t>(drop));
}

DeviceStorage::TransferProgress DeviceStorage::Progress() const {
    std::lock_guard<std::mutex> lock(progressMutex_);
    return progress_;
}

void DeviceStorage::SetProgress(int64_t completed, int64_t total) {
    std::lock_guard<std::mutex> lock(progressMutex_);
    progress_ = {completed, total};
}

DeviceStorage& StorageOf(VirtualDevice& device) {
    // One mutex serves all devices, so two threads making the first use of a device get the same
    // storage.
    std::lock_guard<std::mutex> lock(CreationMutex());
    if (!device.storage) device.storage = std::make_shared<DeviceStorage>();
    return *device.storage;
}

int32_t StillInUse(Handle& handle) {
    if (!handle.Device()->Reachable()) return QXSIM_E_NOT_CONNECTED;
    std::lock_guard<std::mutex> lock(State().mutex);
    if (!handle.access.open) return QXSIM_E_CALL_ORDER;
    if (handle.access.lost) return QXSIM_E_ACCESS_DENIED;
    return QXSIM_OK;
}

int32_t RunTransfer(Handle& handle, DeviceStorage& storage, size_t total,
                    const std::function<int32_t(size_t offset, size_t length)>& move) {
    // Frees the flag on every return below; when not Taken, it leaves the other transfer's flag
    // set.
    RunningFlag slot(storage.transferring);
    if (!slot.Taken()) return QXSIM_E_BUSY;
    storage.SetProgress(0, static_cast<int64_t>(total));
    for (size_t offset = 0; offset < total;) {
        std::this_thread::sleep_for(std::chrono::microseconds(kTransferChunkMicros));
        // Checked after the wait, so a handle closed during it stops the transfer before the next
        // chunk moves.
        const int32_t inUse = StillInUse(handle);
        if (inUse != QXSIM_OK) return inUse;
        // The last chunk may be shorter: 10000 bytes move as 4096, 4096 and 1808.
        const size_t length = std::min(kTransferChunkBytes, total - offset);
        const int32_t status = move(offset, length);
        if (status != QXSIM_OK) return status;
        offset += length;
        storage.SetProgress(static_cast<int64_t>(offset), static_cast<int64_t>(total));
    }
    return QXSIM_OK;
}

}  // namespace sim
