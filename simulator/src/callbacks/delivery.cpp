// Delivery to the callbacks of a handle (delivery.h), through its CallbackSet (callback_set.h).
#include "callbacks/delivery.h"

#include <mutex>

#include "callbacks/callback_set.h"
#include "core/state.h"
#include "nodes/node_table.h"

namespace sim {

namespace {

// Whether the device reports `name` now: events of its event list only while their notification
// is on, any other name always.
bool Notified(const Handle& handle, const char* name) {
    // A name with id 0 is not in the event list, so it has no notification that could be off and
    // passes before the device or the mutex is touched.
    if (DeviceEventId(name) == 0) return true;
    const auto& device = handle.Device();
    if (!device) return false;
    SimState& state = State();
    // The lock ends with this function, so the state mutex is free again when the caller goes on
    // to run the client's callback. std::mutex is not recursive: a caller that already holds it
    // would deadlock here.
    std::lock_guard<std::mutex> lock(state.mutex);
    return device->notifiedEvents.count(name) != 0;
}

DeviceEvent EventOf(const char* eventName, uint16_t eventId, uint16_t streamChannel, uint64_t blockId,
                    uint64_t timestamp, const void* data, uint32_t dataSize) {
    DeviceEvent event;
    event.name = eventName;
    event.id = eventId;
    event.streamChannel = streamChannel;
    event.blockId = blockId;
    event.timestamp = timestamp;
    // Just the pointer is stored: for a raised event the caller's buffer has to stay valid until
    // DeliverEvent returns.
    event.data = data;
    event.dataSize = dataSize;
    return event;
}

}  // namespace

bool HasImageCallback(Handle& handle) {
    CallbackSet* set = handle.FindExtension<CallbackSet>();
    return set != nullptr && set->HasImage();
}

bool DeliverImage(Handle& handle, const uint8_t* data, QX_FRAME_OUT_INFO* info) {
    const HandleRef keep = handle.shared_from_this();  // a destroy inside the callback frees nothing under us
    CallbackSet* set = handle.FindExtension<CallbackSet>();
    // The callback set takes a writable pointer, hence the cast. A handle without a callback set
    // gives false, the same as a set with no image callback.
    return set != nullptr && set->DeliverImage(const_cast<uint8_t*>(data), info);
}

void RaiseDeviceEvent(Handle& handle, const char* eventName, uint16_t eventId, uint16_t streamChannel,
                      uint64_t blockId, uint64_t timestamp, const void* data, uint32_t dataSize) {
    if (eventName == nullptr) return;
    const HandleRef keep = handle.shared_from_this();
    CallbackSet* set = handle.FindExtension<CallbackSet>();
    // Notified comes last because it may lock the state mutex; with no event callback registered
    // the lock is not taken.
    if (set == nullptr || !set->HasEventCallback() || !Notified(handle, eventName)) return;
    set->DeliverEvent(handle, EventOf(eventName, eventId, streamChannel, blockId, timestamp, data, dataSize));
}

void RaiseException(Handle& handle, uint32_t messageType) {
    const HandleRef keep = handle.shared_from_this();
    CallbackSet* set = handle.FindExtension<CallbackSet>();
    if (set != nullptr && set->HasException()) set->DeliverException(handle, messageType);
}

bool PostDeviceEvent(Handle& handle, const char* eventName, uint16_t eventId, uint16_t streamChannel,
                     uint64_t blockId, uint64_t timestamp, const void* data, uint32_t dataSize) {
    if (eventName == nullptr) return false;
    CallbackSet* set = handle.FindExtension<CallbackSet>();
    if (set == nullptr || !set->HasEventCallback() || !Notified(handle, eventName)) return false;
    // Passing the checks above does not mean the event will be delivered: PostEvent has the last
    // word on whether it was queued.
    return set->PostEvent(handle, EventOf(eventName, eventId, streamChannel, blockId, timestamp, data, dataSize));
}

bool PostException(Handle& handle, uint32_t messageType) {
    CallbackSet* set = handle.FindExtension<CallbackSet>();
    if (set == nullptr || !set->HasException()) return false;
    set->PostException(handle, messageType);
    return true;
}

}  // namespace sim
