// What a virtual device keeps besides its settings: named files in its own storage (a user-set
// store, a data store and its log), and the progress of the file transfer and of the firmware
// upgrade under way. docs/simulator.md, "Feature files, device files and firmware", lists the files.
//
// Transfers move their data in chunks that take real time, publishing their progress after each
// chunk, so that another thread polling QX_CC_GetFileAccessProgress sees it advance. A transfer into
// a device file builds the new content aside and replaces the old one only when every chunk has
// arrived: a failed write leaves the old file as it was.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/devices.h"
#include "core/handles.h"

namespace sim {

struct DeviceFile {
    const char* name;
    size_t capacity;     // bytes the store holds for it
    bool hostWritable;   // false: the device writes it (its log), the host only reads it
    std::vector<uint8_t> data;
};

class DeviceStorage {
public:
    DeviceStorage();

    // The file of that name, or null. The caller holds `mutex`.
    DeviceFile* FindLocked(const char* name);

    // Appends a line to the device's log, dropping its oldest lines when it is full.
    void AppendLog(const std::string& line);

    std::mutex mutex;                // guards the files' contents
    std::vector<DeviceFile> files;

    // The latest file transfer: bytes moved so far and its total (0/0 before the first), read as
    // one pair so that a poller never sees the count of one transfer with the total of another.
    struct TransferProgress {
        int64_t completed = 0;
        int64_t total = 0;
    };
    TransferProgress Progress() const;
    void SetProgress(int64_t completed, int64_t total);
    std::atomic<bool> transferring{false};  // one transfer at a time per device

    // The firmware upgrade: progress in percent of the latest one (0 before the first or after a
    // refusal, 100 after a success).
    std::atomic<uint32_t> upgradeProgress{0};
    std::atomic<bool> upgrading{false};

private:
    mutable std::mutex progressMutex_;
    TransferProgress progress_;
};

// Holds a device-wide "under way" flag for the life of one operation; not Taken when another
// operation holds it.
class RunningFlag {
public:
    explicit RunningFlag(std::atomic<bool>& flag) : flag_(flag), taken_(!flag.exchange(true)) {}
    ~RunningFlag() {
        if (taken_) flag_.store(false);
    }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
    bool Taken() const { return taken_; }

private:
    std::atomic<bool>& flag_;
    bool taken_;
};

// The device's storage, made on first use.
DeviceStorage& StorageOf(VirtualDevice& device);

// Bytes per chunk and the time each takes.
constexpr size_t kTransferChunkBytes = 4096;
constexpr int kTransferChunkMicros = 1000;

// Whether a transfer or an upgrade of the handle may go on: QXSIM_OK, or QXSIM_E_NOT_CONNECTED
// (its device was unplugged), QXSIM_E_CALL_ORDER (the handle was closed or destroyed meanwhile) or
// QXSIM_E_ACCESS_DENIED (taken over). Takes the state mutex.
int32_t StillInUse(Handle& handle);

// Moves `total` bytes of the handle's device in chunks: `move(offset, length)` moves one chunk and
// returns QXSIM_OK or why it failed. Publishes the progress after each chunk and stops at the first
// failure or when the handle is no longer in use (StillInUse). QXSIM_E_BUSY when another transfer
// runs on the device.
int32_t RunTransfer(Handle& handle, DeviceStorage& storage, size_t total,
                    const std::function<int32_t(size_t offset, size_t length)>& move);

}  // namespace sim
