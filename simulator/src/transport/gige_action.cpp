#include "transport/gige_action.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "QuorixSimStatus.h"
#include "acquisition/engine.h"
#include "core/interfaces.h"
#include "core/state.h"
#include "nodes/node_table.h"
#include "transport/gige_network.h"

namespace sim {

namespace {

constexpr uint32_t kLimitedBroadcast = 0xFFFFFFFFu;
constexpr uint32_t kMaxAckTimeoutMs = 10000;

// Triggers that wait for their scheduled time, fired by one SDK thread in time order. Reset and
// finalize drop them. The scheduler lives for the process (its thread never ends).
class ActionScheduler {
public:
    static ActionScheduler& Instance() {
        static ActionScheduler& scheduler = *new ActionScheduler();
        return scheduler;
    }

    void At(std::chrono::steady_clock::time_point when, std::shared_ptr<VirtualDevice> device) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_.emplace(when, std::move(device));
            if (!started_) {
                started_ = true;
                std::thread([this] { Run(); }).detach();
            }
        }
        wake_.notify_all();
    }

    void DropAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.clear();
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (pending_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const auto next = pending_.begin();
            if (std::chrono::steady_clock::now() < next->first) {
                wake_.wait_until(lock, next->first);
                continue;
            }
            std::shared_ptr<VirtualDevice> device = std::move(next->second);
            pending_.erase(next);
            lock.unlock();
            AddPendingTrigger(*device);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<std::chrono::steady_clock::time_point, std::shared_ptr<VirtualDevice>> pending_;
    bool started_ = false;
};

const GlobalHooks kSchedulerHooks([] { ActionScheduler::Instance().DropAll(); },
                                  [] { ActionScheduler::Instance().DropAll(); });

// Where the command goes: every interface (limited broadcast), one subnet (its directed
// broadcast), or one address; with the special network on, only through the host interface of
// that network.
struct Destination {
    uint32_t address = kLimitedBroadcast;
    bool specialNet = false;
    uint32_t specialNetIp = 0;
};

// Whether the host sends to `address` through the port the device is cabled to.
bool LeavesBy(const HostInterface& port, uint32_t address) {
    return (address & port.mask) == (port.address & port.mask);
}

bool ReachesLocked(const Destination& to, const VirtualDevice& device) {
    HostInterface port;
    if (!HostInterfaceOfLocked(State(), device, port)) return false;
    const QX_GIGE_DEVICE_INFO& gige = device.record.specialInfo.gigEInfo;
    if (to.specialNet && !LeavesBy(port, to.specialNetIp)) return false;
    if (to.address == kLimitedBroadcast) return true;
    if (to.address == gige.currentIp) return LeavesBy(port, to.address);
    // A subnet's directed broadcast reaches the devices of that subnet on the port it leaves by.
    const uint32_t mask = gige.currentSubNetMask;
    return mask != 0 && (to.address | mask) == kLimitedBroadcast && (to.address & mask) == (gige.currentIp & mask) &&
           LeavesBy(port, to.address);
}

// The device's actions (1-based) that the command's keys and mask select.
uint32_t MatchingActions(const QX_ACTION_CMD_INFO& command, const DeviceSettings& s) {
    if (command.nDeviceKey != s.actionDeviceKey) return 0;
    uint32_t actions = 0;
    for (uint32_t i = 0; i < kActionCount; ++i) {
        if (command.nGroupKey == s.actionGroupKey[i] && (command.nGroupMask & s.actionGroupMask[i]) != 0) {
            actions |= 1u << i;
        }
    }
    return actions;
}

uint32_t TriggerSourceOfAction(uint32_t action) { return kTriggerAction1 + action; }

struct Reached {
    std::shared_ptr<VirtualDevice> device;
    bool fires = false;        // its TriggerSource is one of the selected actions
    bool acknowledges = false;  // its answer finds the way back to the host
    int32_t status = QXSIM_OK;
    std::chrono::nanoseconds delay{0};  // until the scheduled time
    uint32_t ip = 0;
};

}  // namespace

uint64_t DeviceTimestampLocked(const DeviceSettings& settings) {
    const uint64_t now = DeviceClockNs();
    return now >= settings.timestampOriginNs ? now - settings.timestampOriginNs : 0;
}

int32_t IssueActionCommand(const QX_ACTION_CMD_INFO& command, std::vector<QX_ACTION_CMD_RESULT>& acks) {
    Destination to;
    if (!ParseDottedIp(command.pBroadcastAddress, to.address) || to.address == 0) return QXSIM_E_PARAMETER;
    if (command.nTimeOut > kMaxAckTimeoutMs) return QXSIM_E_PARAMETER;
    to.specialNet = command.bSpecialNetEnable != 0;
    to.specialNetIp = command.nSpecialNetIP;

    std::vector<Reached> reached;
    {
        SimState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        for (const auto& device : state.devices) {
            if (!device->Reachable() || !IsGigEDevice(*device) || !ReachesLocked(to, *device)) continue;
            const uint32_t actions = MatchingActions(command, device->settings);
            if (actions == 0) continue;  // not addressed: silent
            Reached r;
            r.device = device;
            r.ip = device->record.specialInfo.gigEInfo.currentIp;
            const uint32_t source = device->settings.triggerSource;
            for (uint32_t i = 0; i < kActionCount; ++i) {
                if ((actions >> i & 1u) && source == TriggerSourceOfAction(i)) r.fires = true;
            }
            // A device off its interface's subnet hears a broadcast, but its answer has no way back.
            r.acknowledges = AddressReachableLocked(*device);
            if (command.bActionTimeEnable != 0) {
                const int64_t now = static_cast<int64_t>(DeviceTimestampLocked(device->settings));
                if (command.nActionTime <= now) {
                    r.status = kActionLate;
                } else {
                    r.delay = std::chrono::nanoseconds(command.nActionTime - now);
                }
            }
            reached.push_back(std::move(r));
        }
    }
    const auto sent = std::chrono::steady_clock::now();
    for (const Reached& r : reached) {
        if (!r.fires) continue;
        if (r.delay.count() > 0) {
            ActionScheduler::Instance().At(sent + r.delay, r.device);
        } else {
            AddPendingTrigger(*r.device);
        }
    }
    acks.clear();
    if (command.nTimeOut == 0) return QXSIM_OK;  // no acknowledgements asked for
    for (const Reached& r : reached) {
        if (!r.acknowledges) continue;
        QX_ACTION_CMD_RESULT ack{};
        const std::string address = DottedIp(r.ip);
        std::memcpy(ack.strDeviceAddress, address.c_str(), address.size() + 1);
        ack.nStatus = r.status;
        acks.push_back(ack);
    }
    // The host cannot know how many devices will answer: it listens for the whole timeout.
    std::this_thread::sleep_until(sent + std::chrono::milliseconds(command.nTimeOut));
    return QXSIM_OK;
}

}  // namespace sim
