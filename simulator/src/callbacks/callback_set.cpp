#include "callbacks/callback_set.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "callbacks/delivery.h"
#include "core/java_threads.h"
#include "transport/usb_transfer.h"

namespace sim {

void FillEventRecord(QX_EVENT_OUT_INFO& record, const DeviceEvent& event) {
    std::memset(&record, 0, sizeof record);
    // The field keeps 127 bytes of text and its terminator; a longer name fills all of it.
    const size_t length = std::min(event.name.size(), sizeof record.eventName);
    std::memcpy(record.eventName, event.name.data(), length);
    record.eventID = event.id;
    record.streamChannel = event.streamChannel;
    record.blockIdHigh = static_cast<uint32_t>(event.blockId >> 32);
    record.blockIdLow = static_cast<uint32_t>(event.blockId);
    record.timestampHigh = static_cast<uint32_t>(event.timestamp >> 32);
    record.timestampLow = static_cast<uint32_t>(event.timestamp);
    record.eventData = static_cast<uint8_t*>(const_cast<void*>(event.data));
    record.eventDataSize = event.dataSize;
}

CallbackSet::~CallbackSet() {
    // The event thread holds the handle while it runs, so it has finished its work by now; it may
    // be the thread that releases the handle last.
    if (eventThread_.joinable()) {
        if (eventThread_.get_id() == std::this_thread::get_id()) {
            eventThread_.detach();
        } else {
            eventThread_.join();
        }
    }
}

void CallbackSet::RegisterImage(const ImageRegistration& registration) {
    std::lock_guard<std::mutex> lock(mutex_);
    image_ = registration.Set() ? registration : ImageRegistration{};
}

void CallbackSet::RegisterEvent(const std::string& name, const EventRegistration& registration) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (registration.Set()) {
        namedEvents_[name] = registration;
    } else {
        namedEvents_.erase(name);
    }
}

void CallbackSet::RegisterAllEvents(const EventRegistration& registration) {
    std::lock_guard<std::mutex> lock(mutex_);
    allEvents_ = registration.Set() ? registration : EventRegistration{};
}

void CallbackSet::RegisterException(const ExceptionRegistration& registration) {
    std::lock_guard<std::mutex> lock(mutex_);
    exception_ = registration.Set() ? registration : ExceptionRegistration{};
}

bool CallbackSet::HasImage() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !destroyed_ && image_.Set();
}

bool CallbackSet::HasEventCallback() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !destroyed_ && (allEvents_.Set() || !namedEvents_.empty());
}

bool CallbackSet::HasException() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !destroyed_ && exception_.Set();
}

bool CallbackSet::EnterLocked(std::unique_lock<std::mutex>& lock, Lane& lane) {
    const std::thread::id self = std::this_thread::get_id();
    changed_.wait(lock, [&] { return destroyed_ || lane.depth == 0 || lane.owner == self; });
    if (destroyed_) return false;
    lane.owner = self;
    ++lane.depth;
    inFlight_.push_back(self);
    return true;
}

void CallbackSet::LeaveLocked(Lane& lane) {
    const std::thread::id self = std::this_thread::get_id();
    if (--lane.depth == 0) lane.owner = std::thread::id();
    inFlight_.erase(std::find(inFlight_.begin(), inFlight_.end(), self));
    changed_.notify_all();
}

bool CallbackSet::DeliverImage(uint8_t* data, QX_FRAME_OUT_INFO* info) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!EnterLocked(lock, imageLane_)) return false;
    const ImageRegistration registration = image_;
    if (!registration.Set()) {
        LeaveLocked(imageLane_);
        return false;
    }
    lock.unlock();
    if (registration.java != nullptr) {
        registration.java(data, info, AttachedJavaEnv(), registration.user);
    } else {
        registration.plain(data, info, registration.user);
    }
    lock.lock();
    LeaveLocked(imageLane_);
    return true;
}

bool CallbackSet::MustQueueLocked(const Lane& lane) const {
    return !queue_.empty() || (lane.depth > 0 && lane.owner != std::this_thread::get_id());
}

void CallbackSet::CallEventLocked(std::unique_lock<std::mutex>& lock, const DeviceEvent& event) {
    EventRegistration named;
    const auto found = namedEvents_.find(event.name);
    if (found != namedEvents_.end()) named = found->second;
    const EventRegistration all = allEvents_;
    lock.unlock();
    // Each callback gets a record of its own: a callback may write into the one it is handed.
    const EventRegistration* const order[] = {&named, &all};
    for (const EventRegistration* registration : order) {
        if (!registration->Set()) continue;
        QX_EVENT_OUT_INFO record;
        FillEventRecord(record, event);
        if (registration->java != nullptr) {
            registration->java(&record, AttachedJavaEnv(), registration->user);
        } else {
            registration->plain(&record, registration->user);
        }
    }
    lock.lock();
    LeaveLocked(eventLane_);
}

void CallbackSet::CallExceptionLocked(std::unique_lock<std::mutex>& lock, uint32_t messageType) {
    const ExceptionRegistration registration = exception_;
    lock.unlock();
    // No JNIEnv here: the exception callback attaches its thread itself when it needs to.
    if (registration.Set()) registration.function(messageType, registration.user);
    lock.lock();
    LeaveLocked(exceptionLane_);
}

void CallbackSet::DeliverEvent(Handle& handle, const DeviceEvent& event) {
    std::thread finished;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (destroyed_) return;
        if (MustQueueLocked(eventLane_)) {
            finished = PostLocked(handle, PendingEvent(event));
        } else if (EnterLocked(lock, eventLane_)) {  // free or ours: no wait
            CallEventLocked(lock, event);
        }
    }
    if (finished.joinable()) finished.join();
}

void CallbackSet::DeliverException(Handle& handle, uint32_t messageType) {
    std::thread finished;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (destroyed_) return;
        if (MustQueueLocked(exceptionLane_)) {
            finished = PostLocked(handle, PendingException(messageType));
        } else if (EnterLocked(lock, exceptionLane_)) {
            CallExceptionLocked(lock, messageType);
        }
    }
    if (finished.joinable()) finished.join();
}

CallbackSet::Pending CallbackSet::PendingEvent(const DeviceEvent& event) {
    Pending item;
    item.event = event;
    item.nullData = event.data == nullptr;
    if (!item.nullData) {
        const auto* bytes = static_cast<const uint8_t*>(event.data);
        item.data.assign(bytes, bytes + event.dataSize);
    }
    item.event.data = nullptr;  // set to the copy when delivered
    return item;
}

CallbackSet::Pending CallbackSet::PendingException(uint32_t messageType) {
    Pending item;
    item.exception = true;
    item.messageType = messageType;
    return item;
}

bool CallbackSet::PostEvent(Handle& handle, const DeviceEvent& event) { return Post(handle, PendingEvent(event)); }

void CallbackSet::PostException(Handle& handle, uint32_t messageType) { Post(handle, PendingException(messageType)); }

std::thread CallbackSet::PostLocked(Handle& handle, Pending item, bool* queued) {
    std::thread finished;
    if (queued != nullptr) *queued = false;
    if (destroyed_) return finished;
    if (!item.exception) {
        // A USB3 handle keeps as many undelivered events as it has event nodes; an event that
        // finds none free is lost.
        const size_t waiting = static_cast<size_t>(
            std::count_if(queue_.begin(), queue_.end(), [](const Pending& p) { return !p.exception; }));
        if (!UsbEventNodeFree(handle, waiting)) return finished;
    }
    queue_.push_back(std::move(item));
    if (queued != nullptr) *queued = true;
    if (eventThreadRunning_) {
        changed_.notify_all();
    } else {
        // A former event thread has left its loop and only returns now.
        finished = std::move(eventThread_);
        eventThreadRunning_ = true;
        eventThread_ = std::thread(&CallbackSet::EventThreadMain, handle.shared_from_this(), this);
    }
    return finished;
}

bool CallbackSet::Post(Handle& handle, Pending item) {
    std::thread finished;
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished = PostLocked(handle, std::move(item), &queued);
    }
    if (finished.joinable()) finished.join();
    return queued;
}

void CallbackSet::EventThreadMain(std::shared_ptr<Handle> keep, CallbackSet* set) {
    set->RunQueue();
    // The last reference may go here; nothing of the set is touched after it.
    keep.reset();
}

void CallbackSet::RunQueue() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The front item stays in the queue until its lane is free, and is taken out and started in one
    // step under the mutex: while it waits, a delivery on an SDK thread sees the queue non-empty and
    // queues behind it, so nothing overtakes it. This thread may wait here for a call on an SDK
    // thread (never the other way round).
    auto frontReady = [&] {
        if (queue_.empty()) return false;
        const Lane& lane = queue_.front().exception ? exceptionLane_ : eventLane_;
        return lane.depth == 0;
    };
    for (;;) {
        const bool ready = changed_.wait_for(lock, kEventThreadIdle, [&] { return destroyed_ || frontReady(); });
        if (destroyed_ || (!ready && queue_.empty())) {
            eventThreadRunning_ = false;
            return;
        }
        if (!ready) continue;  // work waits for a lane held by a long call: keep waiting
        Pending item = std::move(queue_.front());
        queue_.pop_front();
        Lane& lane = item.exception ? exceptionLane_ : eventLane_;
        if (!EnterLocked(lock, lane)) continue;  // free: returns at once
        if (item.exception) {
            CallExceptionLocked(lock, item.messageType);
        } else {
            item.event.data = item.nullData ? nullptr : item.data.data();
            CallEventLocked(lock, item.event);
        }
    }
}

void CallbackSet::OnClose(Handle&) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end();) {
        it = it->exception ? it + 1 : queue_.erase(it);
    }
}

void CallbackSet::OnDestroy(Handle&) {
    const std::thread::id self = std::this_thread::get_id();
    std::thread eventThread;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        destroyed_ = true;
        image_ = ImageRegistration{};
        namedEvents_.clear();
        allEvents_ = EventRegistration{};
        exception_ = ExceptionRegistration{};
        queue_.clear();
        changed_.notify_all();
        // Calls on other threads finish; one on this thread is the caller's own and finishes later.
        changed_.wait(lock, [&] {
            return std::all_of(inFlight_.begin(), inFlight_.end(), [&](std::thread::id id) { return id == self; });
        });
        // The event thread leaves at once (destroyed_); from inside it, it is left to end by itself.
        if (eventThread_.joinable() && eventThread_.get_id() != self) eventThread = std::move(eventThread_);
    }
    if (eventThread.joinable()) eventThread.join();
}

void CallbackSet::OnConnectionChanged(Handle& handle, bool connected) {
    // The hook runs on the thread that unplugged the device (a test, the acquisition engine): the
    // exception goes to the handle's event thread.
    if (!connected && HasException()) PostException(handle, kExceptionDeviceDisconnected);
}

}  // namespace sim
