// Scripted results: statuses queued per SDK function, and bytes queued per (function, output
// argument) that a call copies over that argument when it has done its work.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace sim {

class Scripts {
public:
    // Both return false for an unknown function, a negative count or an argument that is no
    // output of the function.
    bool QueueStatus(int function, int32_t status, int count);
    bool QueueOutput(int function, int argIndex, const void* bytes, size_t length);
    void Clear();

    // The first queued status of `function`, removed from the queue; empty when none is queued.
    std::optional<int32_t> TakeStatus(int function);
    // The first queued output bytes for that argument, removed from the queue.
    std::optional<std::vector<uint8_t>> TakeOutput(int function, int argIndex);

    // Statuses from the environment variable QUORIX_SIM_SCRIPT, read once when the simulator
    // starts: "NAME=STATUS[*COUNT]" entries separated by ',' or ';'. Bad entries are reported on
    // stderr and skipped.
    void QueueFromEnvironment();

private:
    // Counts everything queued, so that calls skip the lock while nothing is scripted.
    std::atomic<int64_t> pending_{0};
    std::mutex mutex_;
    std::map<int, std::deque<int32_t>> statuses_;
    std::map<std::pair<int, int>, std::deque<std::vector<uint8_t>>> outputs_;
};

Scripts& ScriptQueue();

}  // namespace sim
