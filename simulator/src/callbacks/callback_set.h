// The callbacks a client registered on one handle, and the machinery that calls them.
//
// Three lanes (frames, device events, exceptions) each run at most one call at a time per handle:
// the named-event and all-event callbacks share the event lane, because a client may serve both
// with one context. A call runs on the thread that delivers it, outside every mutex, with a
// snapshot of the registration taken when the call starts: a registration or deregistration
// during a call affects the next call, not the one under way.
//
// Events and exceptions that do not arise on an SDK thread of their own (the control interface,
// the connection hooks, which run on the caller's thread) are queued to the handle's event
// thread. It starts with the first queued item, keeps its Java attachment for its life, and ends
// after kEventThreadIdle without work, or when the handle is destroyed.
//
// A delivery on an SDK thread never waits for a call on another thread: when the lane is taken by
// the event thread (or events wait in its queue), the event goes to the queue, in order behind the
// others. So the acquisition thread cannot be held up by a callback on the event thread, which may
// stop the acquisition and wait for that thread.
//
// OnDestroy returns only when no call of the handle runs on another thread any more; a call under
// way on the destroying thread itself (a destroy from inside a callback) is not waited for, since
// it can finish only after the destroy has returned. OnClose drops queued device events (a closed
// device reports none) and keeps queued exceptions and every registration.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QuorixSDK.h"
#include "core/handles.h"

namespace sim {

constexpr std::chrono::milliseconds kEventThreadIdle{500};

struct ImageRegistration {
    QX_IMAGE_CALLBACK plain = nullptr;
    QX_IMAGE_CALLBACK_JAVA java = nullptr;  // receives the delivering thread's JNIEnv
    void* user = nullptr;
    bool Set() const { return plain != nullptr || java != nullptr; }
};

struct EventRegistration {
    QX_EVENT_CALLBACK plain = nullptr;
    QX_EVENT_CALLBACK_JAVA java = nullptr;
    void* user = nullptr;
    bool Set() const { return plain != nullptr || java != nullptr; }
};

struct ExceptionRegistration {
    QX_EXCEPTION_CALLBACK function = nullptr;
    void* user = nullptr;
    bool Set() const { return function != nullptr; }
};

// A device event as it is raised; the record handed to the callbacks is made from it.
struct DeviceEvent {
    std::string name;  // SFNC name; more than 127 bytes fill the record's field without terminator
    uint16_t id = 0;
    uint16_t streamChannel = 0;
    uint64_t blockId = 0;
    uint64_t timestamp = 0;
    const void* data = nullptr;  // null: the record's data address is null (dataSize still set)
    uint32_t dataSize = 0;
};

// The record of an event: every field from `event`, the name bounded by the field.
void FillEventRecord(QX_EVENT_OUT_INFO& record, const DeviceEvent& event);

class CallbackSet : public HandleExtension {
public:
    ~CallbackSet() override;

    // An empty registration deregisters its kind (or its event name).
    void RegisterImage(const ImageRegistration& registration);
    void RegisterEvent(const std::string& name, const EventRegistration& registration);
    void RegisterAllEvents(const EventRegistration& registration);
    void RegisterException(const ExceptionRegistration& registration);

    bool HasImage();
    bool HasEventCallback();
    bool HasException();

    // Calls on the calling thread; false when nothing was called (no registration, or destroyed).
    bool DeliverImage(uint8_t* data, QX_FRAME_OUT_INFO* info);
    // The named callback of the event's name, then the all-event callback; on the calling thread,
    // or queued to the event thread when that thread has the lane or work waiting.
    void DeliverEvent(Handle& handle, const DeviceEvent& event);
    void DeliverException(Handle& handle, uint32_t messageType);

    // Queues to the handle's event thread (the event's data are copied).
    // False when the event was not taken in (no event node of a USB3 handle free).
    bool PostEvent(Handle& handle, const DeviceEvent& event);
    void PostException(Handle& handle, uint32_t messageType);

    void OnClose(Handle& handle) override;
    void OnDestroy(Handle& handle) override;
    void OnConnectionChanged(Handle& handle, bool connected) override;

private:
    struct Lane {
        std::thread::id owner;
        int depth = 0;  // nested calls on the owner thread
    };
    struct Pending {
        bool exception = false;
        uint32_t messageType = 0;
        DeviceEvent event;           // event.data points into `data` (or is null)
        std::vector<uint8_t> data;
        bool nullData = false;
    };

    // Takes the lane for the calling thread (waiting while another thread has it); false once the
    // handle is destroyed. The caller holds mutex_.
    bool EnterLocked(std::unique_lock<std::mutex>& lock, Lane& lane);
    void LeaveLocked(Lane& lane);
    // The lane is taken by another thread or items wait: a delivery must be queued.
    bool MustQueueLocked(const Lane& lane) const;
    // Run one call in a lane the caller has entered, and leave it; mutex_ held on entry and exit.
    void CallEventLocked(std::unique_lock<std::mutex>& lock, const DeviceEvent& event);
    void CallExceptionLocked(std::unique_lock<std::mutex>& lock, uint32_t messageType);
    static Pending PendingEvent(const DeviceEvent& event);
    static Pending PendingException(uint32_t messageType);
    // Queues; the caller holds mutex_. Returns a finished event thread to join after unlocking;
    // `queued` (if given) tells whether the item was taken in.
    std::thread PostLocked(Handle& handle, Pending item, bool* queued = nullptr);
    bool Post(Handle& handle, Pending item);
    static void EventThreadMain(std::shared_ptr<Handle> keep, CallbackSet* set);
    void RunQueue();

    std::mutex mutex_;
    std::condition_variable changed_;  // lanes released, work queued, destroyed

    // Guarded by mutex_.
    bool destroyed_ = false;
    ImageRegistration image_;
    std::map<std::string, EventRegistration> namedEvents_;
    EventRegistration allEvents_;
    ExceptionRegistration exception_;
    Lane imageLane_, eventLane_, exceptionLane_;
    std::vector<std::thread::id> inFlight_;  // one entry per call under way
    std::deque<Pending> queue_;
    std::thread eventThread_;
    bool eventThreadRunning_ = false;
};

}  // namespace sim
