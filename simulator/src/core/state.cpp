/*
 * Creates the single SimState on first use and fills it from the loaded configuration, then queues
 * the statuses from the environment. It also empties the handle registry for finalize and reset,
 * and keeps the list of hooks that GlobalHooks constructors fill and the two Run functions walk in
 * order of registration.
 */
#include "core/state.h"

#include <utility>

#include "core/call_log.h"
#include "core/scripts.h"

namespace sim {

void SimState::RebuildFromConfigurationLocked() {
    // Other shared_ptr owners can keep an old device alive after the clear; the flag tells them it
    // is gone.
    for (auto& device : devices) device->removed = true;
    devices.clear();
    for (const DeviceTemplate& tmpl : configuration.devices) devices.push_back(std::make_shared<VirtualDevice>(tmpl));
    for (auto& iface : interfaces) iface->removed = true;
    interfaces.clear();
    // An empty interface list selects the defaults, whereas an empty device list simply gives no
    // devices here.
    const std::vector<InterfaceTemplate> ifaces =
        configuration.interfaces.empty() ? DefaultInterfaceTemplates() : configuration.interfaces;
    for (const InterfaceTemplate& tmpl : ifaces) interfaces.push_back(std::make_shared<VirtualInterface>(tmpl));
    sdkVersion = configuration.hasVersion ? configuration.version : kDefaultSdkVersion;
    enumerateTls = configuration.hasEnumerateTls ? configuration.enumerateTls : kDefaultEnumerateTls;
}

std::vector<std::pair<HandleRef, bool>> SimState::InvalidateAllHandlesLocked() {
    std::vector<std::pair<HandleRef, bool>> invalidated;
    for (HandleRef& handle : handles.RemoveAll()) {
        const bool wasOpen = ReleaseAccessLocked(*handle);
        invalidated.emplace_back(std::move(handle), wasOpen);
    }
    return invalidated;
}

std::shared_ptr<VirtualDevice> SimState::DeviceAtLocked(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= devices.size()) return nullptr;
    return devices[static_cast<size_t>(index)];
}

SimState& State() {
    // Never destroyed: SDK threads may still use it while the process exits.
    static SimState* state = [] {
        auto* created = new SimState;
        created->configuration = LoadConfiguration();
        if (!created->configuration.recordCalls) Calls().SetRecording(false);
        // Needs no lock, since other threads wait until this initializer returns. Nothing called
        // from it may call State() again.
        created->RebuildFromConfigurationLocked();
        ScriptQueue().QueueFromEnvironment();
        return created;
    }();
    return *state;
}

namespace {

std::vector<std::pair<void (*)(), void (*)()>>& Hooks() {
    // Created on first use, so GlobalHooks objects in other source files can register during
    // static initialization in any order.
    static auto* hooks = new std::vector<std::pair<void (*)(), void (*)()>>;
    return *hooks;
}

}  // namespace

GlobalHooks::GlobalHooks(void (*onFinalize)(), void (*onReset)()) { Hooks().emplace_back(onFinalize, onReset); }

void RunFinalizeHooks() {
    for (const auto& hook : Hooks()) {
        if (hook.first != nullptr) hook.first();
    }
}

void RunResetHooks() {
    for (const auto& hook : Hooks()) {
        if (hook.second != nullptr) hook.second();
    }
}

}  // namespace sim
