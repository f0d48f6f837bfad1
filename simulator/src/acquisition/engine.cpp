#include "acquisition/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "QuorixSimStatus.h"
#include "acquisition/pattern.h"
#include "acquisition/stream_statistics.h"
#include "callbacks/delivery.h"
#include "core/connection.h"
#include "core/device_record.h"
#include "core/handles.h"
#include "core/sdk_log.h"
#include "core/state.h"
#include "imaging/convert.h"
#include "imaging/kd_format.h"
#include "imaging/handle_processing.h"
#include "nodes/node_table.h"
#include "transport/gige_stream.h"
#include "transport/usb_transfer.h"

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

// The longest a waiting thread goes without reading the settings again (trigger mode switched,
// frame rate changed, device gone).
constexpr auto kSlice = std::chrono::milliseconds(50);

// A frame's chunks: entries of the chunk list and the 8 bytes each one points at.
struct Chunks {
    QX_CHUNK_DATA_CONTENT entries[kChunkKinds];
    uint8_t bytes[kChunkKinds][8];
    uint32_t count = 0;
};

enum class NodeState : uint8_t {
    kFree,     // in the pool, empty
    kFilling,  // the thread renders into it
    kQueued,   // in the output queue
    kReading,  // a copying fetch reads it outside the stream mutex
    kLent,     // QX_CC_GetImageBuffer lent it; back with QX_CC_FreeImageBuffer
};

struct PoolNode {
    std::unique_ptr<uint8_t[]> data;
    size_t capacity = 0;
    QX_FRAME_OUT_INFO info{};  // chunkList points into `chunks`
    Chunks chunks;
    NodeState state = NodeState::kFree;
    bool retired = false;  // from an earlier pool: deleted when it comes back
    // The frame's pixels are rendered by the thread that takes the frame out of the queue, right
    // before it reads them (a lend into this buffer, a copying fetch into its own, see
    // RenderForFetch): a frame that is dropped or replaced is never rendered, and the bytes are in
    // the reader's own cache when it copies or converts them instead of being pulled over from the
    // core that queued the frame.
    uint32_t frameNumber = 0;
    bool rendered = false;
    PacketGaps gaps;  // packets of a GigE frame that never arrived: zero once rendered
};

// Renders a frame taken out of the queue (fetching or lent, so no other thread touches it) into
// its buffer unless that was done already (a frame that a fetch rendered there and put back
// after a failed conversion).
void RenderTaken(const PatternSource& pattern, PoolNode& node) {
    if (node.rendered) return;
    pattern.Render(node.frameNumber, node.data.get());
    node.gaps.Blank(node.data.get(), pattern.FrameBytes());
    node.rendered = true;
}

// The calling thread's buffer for the frames it fetches by copy: grown to the largest frame, kept
// until the thread ends. One buffer, used frame after frame, stays warm in the thread's cache,
// where the pool's buffers take turns and at the larger sizes outgrow it together.
class FetchScratch {
public:
    uint8_t* Acquire(size_t bytes) {
        if (bytes > capacity_ || !bytes_) {
            bytes_.reset();  // nothing to keep: free before taking the larger one
            capacity_ = 0;
            bytes_.reset(new (std::nothrow) uint8_t[bytes > 0 ? bytes : 1]);
            if (bytes_) capacity_ = bytes;
        }
        return bytes_.get();
    }

private:
    std::unique_ptr<uint8_t[]> bytes_;
    size_t capacity_ = 0;
};

thread_local FetchScratch t_fetchScratch;

// The pixels a copying fetch copies or converts: the taken frame rendered into the thread's own
// buffer, or into the frame's buffer when that one is rendered already or the thread's buffer
// cannot grow.
const uint8_t* RenderForFetch(const PatternSource& pattern, PoolNode& node) {
    if (!node.rendered) {
        if (uint8_t* scratch = t_fetchScratch.Acquire(pattern.FrameBytes())) {
            pattern.Render(node.frameNumber, scratch);
            node.gaps.Blank(scratch, pattern.FrameBytes());
            return scratch;
        }
    }
    RenderTaken(pattern, node);
    return node.data.get();
}

struct Session {
    std::shared_ptr<VirtualDevice> device;
    std::atomic<bool> stop{false};
    std::thread thread;         // touched by StartGrabbing (before publishing) and EndSession only
    std::thread::id threadId;   // the thread's id, also once it is detached
    void* token = nullptr;      // the handle's token: the handle is being destroyed once it is gone
    // Guarded by the stream mutex:
    bool unplugged = false;  // ended because the device went away
    bool done = false;       // the thread has finished everything it does
    // Taken at the start, fixed for the session:
    uint32_t width = 0, height = 0, pixelFormat = 0, offsetX = 0, offsetY = 0;
    bool usbLink = false;  // a USB3 device: frames lost on the link count as error frames
    PatternSource pattern;  // also the frame's size in bytes (KD: of the image it carries)
    // A KD pixel format: frames are rendered into `kdImage` and sent encoded (the pattern renders
    // the carried format); `frameBytes` is what a frame can take.
    bool kd = false;
    std::vector<uint8_t> kdImage;
    size_t frameBytes = 0;
    // The thread's own frame for the image callback.
    std::unique_ptr<uint8_t[]> callbackFrame;
    Chunks callbackChunks;
};

struct Stream {
    std::mutex mutex;
    std::condition_variable frameQueued;  // fetchers wait for it
    std::condition_variable poolChanged;  // the thread waits: room in the queue, stop
    std::condition_variable threadDone;   // a session's thread finished (done set)
    std::atomic<bool> destroyed{false};   // the handle's OnDestroy began: no callback any more

    // Guarded by `mutex`:
    uint32_t nodeCount = kDefaultImageNodes;
    uint32_t queueSize = 1;
    uint32_t strategy = QX_GRAB_STRATEGY_ONE_BY_ONE;
    std::vector<std::unique_ptr<PoolNode>> nodes;
    std::deque<PoolNode*> queue;
    bool frontHeld = false;  // the front frame did not fit a fetch: it waits for the next one
    bool delivering = false;  // an image callback runs: one at a time per handle
    PoolNode* warmest = nullptr;  // the node whose buffer a lend rendered last (in the taker's cache)
    std::shared_ptr<Session> session;                // the running acquisition, or null
    std::vector<std::shared_ptr<Session>> detached;  // ended sessions whose thread still runs
};

// ---- pool and queue (stream mutex held) ------------------------------------------------------

size_t QueueLimitLocked(const Stream& st) {
    switch (st.strategy) {
        case QX_GRAB_STRATEGY_ONE_BY_ONE: return SIZE_MAX;
        case QX_GRAB_STRATEGY_LATEST_IMAGES: return st.queueSize;
        default: return 1;  // latest image only, upcoming image
    }
}

size_t FirstUnheld(const Stream& st) { return st.frontHeld ? 1 : 0; }
size_t UnheldQueued(const Stream& st) { return st.queue.size() - FirstUnheld(st); }

void ReleaseNodeLocked(Stream& st, PoolNode* node) {
    if (!node->retired) {
        node->state = NodeState::kFree;
        return;
    }
    if (st.warmest == node) st.warmest = nullptr;
    st.nodes.erase(std::find_if(st.nodes.begin(), st.nodes.end(),
                                [node](const std::unique_ptr<PoolNode>& n) { return n.get() == node; }));
}

void DropQueuedLocked(Stream& st) {
    for (PoolNode* node : st.queue) ReleaseNodeLocked(st, node);
    st.queue.clear();
    st.frontHeld = false;
}

// Drops the oldest frame that no fetch is holding.
void DropOldestLocked(Stream& st) {
    const auto at = st.queue.begin() + static_cast<std::ptrdiff_t>(FirstUnheld(st));
    PoolNode* node = *at;
    st.queue.erase(at);
    ReleaseNodeLocked(st, node);
}

PoolNode* FreeNodeLocked(const Stream& st) {
    for (const auto& node : st.nodes) {
        if (!node->retired && node->state == NodeState::kFree) return node.get();
    }
    return nullptr;
}

// Free-running: whether the thread may fill another buffer now (a free one, and room in the queue).
bool RoomLocked(const Stream& st) { return FreeNodeLocked(st) != nullptr && UnheldQueued(st) < QueueLimitLocked(st); }

// A buffer for the next frame: a free one, or (every strategy but one-by-one) the oldest waiting
// frame that no fetch holds. Null: the frame has nowhere to go.
PoolNode* TakeNodeLocked(Stream& st) {
    PoolNode* node = FreeNodeLocked(st);
    if (node == nullptr && st.strategy != QX_GRAB_STRATEGY_ONE_BY_ONE && UnheldQueued(st) > 0) {
        const auto at = st.queue.begin() + static_cast<std::ptrdiff_t>(FirstUnheld(st));
        node = *at;
        st.queue.erase(at);
    }
    if (node != nullptr) node->state = NodeState::kFilling;
    return node;
}

void PushLocked(Stream& st, PoolNode* node) {
    node->state = NodeState::kQueued;
    st.queue.push_back(node);
    const size_t limit = QueueLimitLocked(st);
    while (UnheldQueued(st) > limit) DropOldestLocked(st);
}

// A pool of nodeCount buffers of `bytes` each. A pool that fits is kept; otherwise buffers that
// are out (lent, being read) are retired and the rest replaced. Throws std::bad_alloc.
void PreparePoolLocked(Stream& st, size_t bytes) {
    DropQueuedLocked(st);
    size_t current = 0;
    bool fits = true;
    for (const auto& node : st.nodes) {
        if (node->retired) continue;
        ++current;
        fits = fits && node->capacity == bytes;
    }
    if (fits && current == st.nodeCount) return;
    st.warmest = nullptr;
    for (auto& node : st.nodes) node->retired = true;
    st.nodes.erase(std::remove_if(st.nodes.begin(), st.nodes.end(),
                                  [](const std::unique_ptr<PoolNode>& n) { return n->state == NodeState::kFree; }),
                   st.nodes.end());
    for (uint32_t i = 0; i < st.nodeCount; ++i) {
        auto node = std::make_unique<PoolNode>();
        node->data.reset(new uint8_t[bytes > 0 ? bytes : 1]);
        node->capacity = bytes;
        st.nodes.push_back(std::move(node));
    }
}

// ---- frames ------------------------------------------------------------------------------------

// What a frame takes from the live settings (read for every frame).
struct FrameSettings {
    double exposureUs = 0;
    double gainDb = 0;
    double frameRateHz = 0;  // with the rate on: what ResultingFrameRate reports
    bool frameRateEnable = false;
    bool triggerMode = false;
    bool chunkMode = false;
    uint32_t chunkMask = 0;
    uint32_t acquisitionMode = kAcquisitionContinuous;
    uint32_t frameCount = 1;
    uint32_t disconnectAfter = 0;
    uint64_t clockOriginNs = 0;  // the device clock's zero (GigE: its last GevTimestampControlReset)
    bool injectedLoss = false;   // lose_frames has frames left to take
    UsbLinkRate usbLink;         // of a USB3 device
};

FrameSettings ReadSettings(const VirtualDevice& device) {
    SimState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const DeviceSettings& s = device.settings;
    FrameSettings out;
    out.exposureUs = s.exposureTimeUs;
    out.gainDb = s.gainDb;
    out.frameRateHz = ResultingFrameRateHz(s);
    out.frameRateEnable = s.frameRateEnable;
    out.triggerMode = s.triggerMode;
    out.chunkMode = s.chunkModeActive;
    out.chunkMask = s.chunkEnableMask;
    out.acquisitionMode = s.acquisitionMode;
    out.frameCount = s.acquisitionFrameCount;
    out.disconnectAfter = s.disconnectAfterFrames;
    out.clockOriginNs = s.timestampOriginNs;
    out.injectedLoss = s.loseFrames != 0;
    out.usbLink = UsbLinkRate{s.usbLinkMbps, s.usbTurnaroundUs};
    return out;
}

int64_t HostClockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void PutChunk(Chunks& chunks, uint32_t kind, const void* value) {
    const uint32_t i = chunks.count++;
    std::memcpy(chunks.bytes[i], value, 8);
    chunks.entries[i] = QX_CHUNK_DATA_CONTENT{};
    chunks.entries[i].ChunkData = chunks.bytes[i];
    chunks.entries[i].nChunkID = kChunkIdBase + kind;
    chunks.entries[i].nChunkLen = 8;
}

struct FrameStamp {
    uint32_t number;
    uint32_t triggerIndex;
    uint64_t deviceNs;
    int64_t hostNs;
};

void FillFrame(const Session& s, const FrameSettings& cfg, const FrameStamp& stamp, Chunks& chunks,
               QX_FRAME_OUT_INFO& info) {
    info = QX_FRAME_OUT_INFO{};
    info.width = static_cast<uint16_t>(std::min<uint32_t>(s.width, 0xFFFF));
    info.height = static_cast<uint16_t>(std::min<uint32_t>(s.height, 0xFFFF));
    info.pixelType = s.pixelFormat;
    info.frameNum = stamp.number;
    info.devTimeStampHigh = static_cast<uint32_t>(stamp.deviceNs >> 32);
    info.devTimeStampLow = static_cast<uint32_t>(stamp.deviceNs);
    info.hostTimeStamp = stamp.hostNs;
    info.frameLen = static_cast<uint32_t>(std::min<size_t>(s.pattern.FrameBytes(), 0xFFFFFFFFu));
    info.gain = static_cast<float>(cfg.gainDb);
    info.exposureTime = static_cast<float>(cfg.exposureUs);
    info.frameCounter = stamp.number;
    info.triggerIndex = stamp.triggerIndex;
    info.offsetX = static_cast<uint16_t>(std::min<uint32_t>(s.offsetX, 0xFFFF));
    info.offsetY = static_cast<uint16_t>(std::min<uint32_t>(s.offsetY, 0xFFFF));
    info.ExtendWidth = s.width;
    info.ExtendHeight = s.height;
    chunks.count = 0;
    if (!cfg.chunkMode) return;
    info.chunkWidth = info.width;
    info.chunkHeight = info.height;
    for (uint32_t kind = 0; kind < kChunkKinds; ++kind) {
        if ((cfg.chunkMask >> kind & 1u) == 0) continue;
        uint64_t integer = 0;
        double real = 0;
        bool isReal = false;
        switch (kind) {
            case kChunkTimestamp: integer = stamp.deviceNs; break;
            case kChunkFrameID: integer = stamp.number; break;
            case kChunkExposureTime: real = cfg.exposureUs; isReal = true; break;
            case kChunkGain: real = cfg.gainDb; isReal = true; break;
            case kChunkWidth: integer = s.width; break;
            case kChunkHeight: integer = s.height; break;
            case kChunkOffsetX: integer = s.offsetX; break;
            case kChunkOffsetY: integer = s.offsetY; break;
            case kChunkPixelFormat: integer = s.pixelFormat; break;
            default: break;
        }
        if (isReal) {
            PutChunk(chunks, kind, &real);
        } else {
            PutChunk(chunks, kind, &integer);
        }
    }
    info.UnparsedChunkNum = chunks.count;
    info.chunkList = chunks.count > 0 ? chunks.entries : nullptr;
}

// The chunks of a frame a copying fetch hands out: they belong to the calling thread and stay
// valid until its next fetch, whatever happens to the pool buffer meanwhile.
thread_local Chunks t_fetchedChunks;

void HandOutChunks(const Chunks& source, QX_FRAME_OUT_INFO& info) {
    Chunks& kept = t_fetchedChunks;
    kept = source;
    for (uint32_t i = 0; i < kept.count; ++i) kept.entries[i].ChunkData = kept.bytes[i];
    info.chunkList = kept.count > 0 ? kept.entries : nullptr;
}

// A KD session's frame: the pattern's image rendered and encoded into `out` (the frame's buffer,
// `s.frameBytes` long), with the frame's information embedded; the record's frameLen becomes the
// encoded length. False when the encoding failed: the frame is lost.
bool EncodeKd(Session& s, uint32_t frameNumber, uint8_t* out, QX_FRAME_OUT_INFO& info) {
    const uint32_t carried = KdCarriedFormat(s.pixelFormat);
    s.pattern.Render(frameNumber, s.kdImage.data());
    const QX_CC_FRAME_SPEC_INFO frameStamp = KdFrameSpec(info, carried, s.kdImage.data());
    const size_t length = EncodeKdFrame(s.kdImage.data(), carried, s.width, s.height, frameStamp, out, s.frameBytes);
    info.frameLen = static_cast<uint32_t>(length);
    return length != 0;
}

// ---- sessions ----------------------------------------------------------------------------------

// The handle was destroyed (or the SDK finalised): its token no longer resolves.
bool HandleGone(void* token) {
    HandleRef handle;
    return ResolveHandle(token, handle) != QXSIM_OK;
}

// Ends the running acquisition of the stream, if there is one: frames waiting are dropped, the
// device is free to grab again, and the thread is stopped and waited for, or, when this is the
// thread itself (a stop, close or destroy from inside a callback), left to finish on its own.
// Returns whether an acquisition was running.
//
// The wait also ends once the handle is being destroyed: a destroy from inside a callback on the
// acquisition thread waits for every call of the handle under way on other threads, which may be
// this very stop (or close) from an event callback on the event thread; waiting on for the
// acquisition thread would then never end. The thread is left to the destroy, which waits for it
// unless the destroy runs on it.
bool EndSession(Stream& st, bool unplugged) {
    std::shared_ptr<Session> s;
    const bool self = [&] {
        std::lock_guard<std::mutex> lock(st.mutex);
        s = st.session;
        if (!s) return false;
        st.session.reset();
        s->unplugged = unplugged;
        s->stop = true;
        DropQueuedLocked(st);
        s->device->grabbing = false;
        const bool onThread = s->threadId == std::this_thread::get_id();
        if (onThread) st.detached.push_back(s);
        return onThread;
    }();
    if (!s) return false;
    st.poolChanged.notify_all();
    st.frameQueued.notify_all();
    WakeTriggerWait(*s->device);
    if (self) {
        s->thread.detach();
        return true;
    }
    std::unique_lock<std::mutex> lock(st.mutex);
    while (!st.threadDone.wait_for(lock, kSlice, [&] { return s->done; })) {
        lock.unlock();
        const bool gone = HandleGone(s->token);
        lock.lock();
        if (gone && !s->done) {
            st.detached.push_back(s);
            lock.unlock();
            st.threadDone.notify_all();
            s->thread.detach();
            return true;
        }
    }
    lock.unlock();
    s->thread.join();  // done: it only returns now
    return true;
}

// Waits until the threads that were left to finish on their own have done so (but the caller's).
void WaitForDetached(Stream& st) {
    const std::thread::id me = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(st.mutex);
    st.threadDone.wait(lock, [&] {
        return std::all_of(st.detached.begin(), st.detached.end(),
                           [me](const std::shared_ptr<Session>& s) { return s->threadId == me; });
    });
}

class AcquisitionExtension : public HandleExtension {
public:
    std::shared_ptr<Stream> stream = std::make_shared<Stream>();

    ~AcquisitionExtension() override { EndSession(*stream, false); }

    void OnClose(Handle&) override { EndSession(*stream, false); }
    void OnDestroy(Handle&) override {
        stream->destroyed = true;
        EndSession(*stream, false);
        WaitForDetached(*stream);
    }
    void OnConnectionChanged(Handle&, bool connected) override {
        if (!connected) EndSession(*stream, true);
    }
    void OnAccessLost(Handle&) override { EndSession(*stream, false); }
};

void Raise(const Stream& st, Handle& handle, const char* name, uint64_t blockId, uint64_t timestamp,
           const void* data, uint32_t size) {
    if (st.destroyed) return;
    RaiseDeviceEvent(handle, name, DeviceEventId(name), 0, blockId, timestamp, data, size);
}

// Hands a frame to the image callback, one at a time per handle (a thread that a callback stopped
// may still be inside it while the next acquisition's thread has a frame). A stop while waiting
// for the turn drops the frame. Returns whether the callback got it.
bool Deliver(Stream& st, Session& s, Handle& handle, QX_FRAME_OUT_INFO& info) {
    {
        std::unique_lock<std::mutex> lock(st.mutex);
        st.poolChanged.wait(lock, [&] { return !st.delivering || s.stop; });
        if (s.stop || st.destroyed) return false;
        st.delivering = true;
    }
    DeliverImage(handle, s.callbackFrame.get(), &info);
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        st.delivering = false;
    }
    st.poolChanged.notify_all();
    return true;
}

// ---- statistics ---------------------------------------------------------------------------------

// Takes one frame of the device's injected loss (lose_frames), if any is left.
bool TakeInjectedLoss(VirtualDevice& device) {
    SimState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (device.settings.loseFrames == 0) return false;
    --device.settings.loseFrames;
    return true;
}

void CountReceived(StreamStatistics& stats, uint64_t bytes) {
    stats.framesReceived.fetch_add(1, std::memory_order_relaxed);
    stats.bytesReceived.fetch_add(bytes, std::memory_order_relaxed);
}

// A frame that never reached the host: on a USB3 link it failed in transfer, which the USB
// statistics report as an error frame.
void CountLost(StreamStatistics& stats, const Session& s, bool onTheLink, uint32_t frames = 1) {
    stats.framesLost.fetch_add(frames, std::memory_order_relaxed);
    if (onTheLink && s.usbLink) stats.errorFrames.fetch_add(frames, std::memory_order_relaxed);
}

// The acquisition thread.
void Run(std::shared_ptr<Stream> stream, std::shared_ptr<Session> session, HandleRef handle) {
    Stream& st = *stream;
    Session& s = *session;
    VirtualDevice& device = *s.device;
    Raise(st, *handle, "AcquisitionStart", 0, DeviceClockNs(), nullptr, 0);
    StreamStatistics& stats = StatisticsOf(*handle);
    uint32_t frameNumber = 0;
    uint32_t triggers = 0;
    bool finished = false;  // a SingleFrame or MultiFrame acquisition delivered its frames
    Clock::time_point deadline = Clock::now();
    while (!s.stop) {
        FrameSettings cfg = ReadSettings(device);
        if (!device.Reachable()) {
            EndSession(st, true);
            break;
        }
        if (finished) {
            std::unique_lock<std::mutex> lock(st.mutex);
            st.poolChanged.wait_for(lock, kSlice, [&] { return s.stop.load(); });
            continue;
        }
        const bool toCallback = !st.destroyed && HasImageCallback(*handle);
        // Pacing: a trigger, the frame clock, or (free-running) room for the frame. A trigger
        // stays pending until its frame is queued, delivered or lost, so a client that sees no
        // pending trigger knows every frame it triggered is done.
        bool triggered = false;
        if (cfg.triggerMode) {
            std::unique_lock<std::mutex> lock(device.triggerMutex);
            if (!device.triggerSignal.wait_for(lock, kSlice, [&] { return device.pendingTriggers > 0 || s.stop; })) {
                continue;
            }
            if (s.stop) break;
            triggered = true;
            ++triggers;
        } else if (cfg.frameRateEnable) {
            const Clock::time_point now = Clock::now();
            if (now < deadline) {
                std::unique_lock<std::mutex> lock(st.mutex);
                st.poolChanged.wait_until(lock, std::min(deadline, now + kSlice), [&] { return s.stop.load(); });
                continue;
            }
            const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(cfg.frameRateHz, 0.001)));
            deadline += period;
            if (deadline + period < now) deadline = now;  // fell behind: start the clock again
        } else if (!toCallback) {
            std::unique_lock<std::mutex> lock(st.mutex);
            if (!RoomLocked(st)) {
                st.poolChanged.wait_for(lock, kSlice, [&] { return s.stop || RoomLocked(st); });
                continue;
            }
        }

        if (triggered) {
            // The trigger may have come long after the settings were read: the frame takes the
            // exposure, gain and chunks in force when it was triggered.
            const bool triggerMode = cfg.triggerMode;
            cfg = ReadSettings(device);
            cfg.triggerMode = triggerMode;
        }
        const uint64_t clock = DeviceClockNs();
        const FrameStamp stamp{++frameNumber, cfg.triggerMode ? triggers : 0,
                               clock > cfg.clockOriginNs ? clock - cfg.clockOriginNs : 0, HostClockNs()};
        const uint64_t exposureNs = cfg.exposureUs > 0 ? static_cast<uint64_t>(cfg.exposureUs * 1000.0) : 0;
        const uint64_t frameId = stamp.number;
        Raise(st, *handle, "FrameStart", frameId, stamp.deviceNs, &frameId, sizeof frameId);
        Raise(st, *handle, "ExposureStart", frameId, stamp.deviceNs, &frameId, sizeof frameId);
        Raise(st, *handle, "ExposureEnd", frameId, stamp.deviceNs + exposureNs, &frameId, sizeof frameId);
        Raise(st, *handle, "FrameEnd", frameId, stamp.deviceNs + exposureNs, &frameId, sizeof frameId);
        if (s.stop) break;  // an event callback stopped the acquisition

        // The frame's way to the host over a USB3 link (nothing for other transports): its
        // transfers take their time, and a paced camera faster than the link drops the frames it
        // makes meanwhile, their numbers skipped.
        const UsbCarriage carriage =
            s.usbLink ? CarryFrameOverUsb(*handle, cfg.usbLink, s.pattern.FrameBytes(),
                                          cfg.frameRateEnable && !cfg.triggerMode ? 1.0 / std::max(cfg.frameRateHz, 0.001) : 0.0)
                      : UsbCarriage{};
        if (carriage.duration.count() > 0) {
            std::unique_lock<std::mutex> lock(st.mutex);
            st.poolChanged.wait_for(lock, carriage.duration, [&] { return s.stop.load(); });
        }
        if (s.stop) break;
        frameNumber += carriage.dropped;
        if (carriage.dropped > 0) CountLost(stats, s, true, carriage.dropped);

        // Over a GigE link (nothing for other transports) the frame may wait for resent packets,
        // arrive with packets missing, or be lost, its number skipped.
        GigETransit transit = CarryGigEFrame(*handle, device, s.pattern.FrameBytes());
        if (transit.delayMs > 0) {
            std::unique_lock<std::mutex> lock(st.mutex);
            st.poolChanged.wait_for(lock, std::chrono::milliseconds(transit.delayMs), [&] { return s.stop.load(); });
        }
        if (s.stop) break;

        if (cfg.injectedLoss && TakeInjectedLoss(device)) {
            CountLost(stats, s, true);  // lost on the link: its number is skipped
        } else if (!transit.deliver) {
            // lost on the GigE link; the link model counted it
        } else if (toCallback) {
            QX_FRAME_OUT_INFO info;
            FillFrame(s, cfg, stamp, s.callbackChunks, info);
            info.lostPacket = transit.lostPackets;
            bool encoded = true;
            if (!s.kd) {
                s.pattern.Render(stamp.number, s.callbackFrame.get());
                transit.gaps.Blank(s.callbackFrame.get(), s.pattern.FrameBytes());
            } else {
                // Lost packets of a KD frame hit its encoded bytes: the frame no longer decodes.
                encoded = EncodeKd(s, stamp.number, s.callbackFrame.get(), info);
                transit.gaps.Blank(s.callbackFrame.get(), info.frameLen);
            }
            if (encoded && Deliver(st, s, *handle, info)) CountReceived(stats, info.frameLen);
        } else {
            PoolNode* node = nullptr;
            {
                std::lock_guard<std::mutex> lock(st.mutex);
                node = TakeNodeLocked(st);
            }
            // No buffer to take it (one-by-one with every buffer full or lent): the frame is lost,
            // its number skipped.
            if (node != nullptr) {
                node->frameNumber = stamp.number;  // its pixels: RenderTaken, by the reader
                node->rendered = false;
                FillFrame(s, cfg, stamp, node->chunks, node->info);
                // A KD frame's length is known only once it is encoded: the thread encodes it
                // here, so it goes out rendered.
                const bool lost = s.kd && !EncodeKd(s, stamp.number, node->data.get(), node->info);
                node->rendered = s.kd;
                const uint32_t frameLen = node->info.frameLen;  // once queued, the node is the taker's
                node->info.lostPacket = transit.lostPackets;
                if (s.kd) transit.gaps.Blank(node->data.get(), frameLen);  // encoded: blanked at once
                node->gaps = std::move(transit.gaps);
                bool queued = false;
                {
                    std::lock_guard<std::mutex> lock(st.mutex);
                    if (s.stop || node->retired || lost) {
                        ReleaseNodeLocked(st, node);
                    } else {
                        PushLocked(st, node);
                        queued = true;
                    }
                }
                if (queued) CountReceived(stats, frameLen);
                st.frameQueued.notify_all();
            } else {
                CountLost(stats, s, false);
            }
        }

        if (triggered) {
            std::lock_guard<std::mutex> lock(device.triggerMutex);
            if (device.pendingTriggers > 0) --device.pendingTriggers;
        }
        const uint32_t frames = cfg.acquisitionMode == kAcquisitionSingleFrame ? 1u
                                : cfg.acquisitionMode == kAcquisitionMultiFrame ? std::max(cfg.frameCount, 1u)
                                                                                 : 0u;
        if (frames != 0 && frameNumber >= frames) {
            finished = true;
            Raise(st, *handle, "AcquisitionEnd", 0, DeviceClockNs(), nullptr, 0);
        }
        if (cfg.disconnectAfter != 0 && frameNumber >= cfg.disconnectAfter) {
            // Unplugs through the same path as QXSIM_SetDeviceConnected: the hooks of every
            // handle on the device run here, this handle's own ends this acquisition.
            UnplugItself(s.device);
            break;
        }
    }
    bool unplugged = false;
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        unplugged = s.unplugged;
    }
    if (!unplugged && !finished) Raise(st, *handle, "AcquisitionEnd", 0, DeviceClockNs(), nullptr, 0);
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        s.done = true;
        st.detached.erase(std::remove(st.detached.begin(), st.detached.end(), session), st.detached.end());
    }
    st.threadDone.notify_all();
}

// ---- entry checks ------------------------------------------------------------------------------

struct Target {
    HandleRef handle;
    std::shared_ptr<Stream> stream;
};

// The acquisition state of a device handle that is open with access and reachable.
int32_t ResolveStream(void* token, Target& out) {
    const int32_t status = ResolveOpenDevice(token, out.handle);
    if (status != QXSIM_OK) return status;
    out.stream = out.handle->Extension<AcquisitionExtension>().stream;
    return QXSIM_OK;
}

// Waits for the frame at the front of the queue (stream mutex held through `lock`).
int32_t WaitFrontLocked(Stream& st, std::unique_lock<std::mutex>& lock, uint32_t timeoutMs, PoolNode*& out) {
    const std::shared_ptr<Session> s = st.session;
    if (!s) return QXSIM_E_CALL_ORDER;
    if (st.strategy == QX_GRAB_STRATEGY_UPCOMING_IMAGE && !st.frontHeld && !st.queue.empty()) {
        DropQueuedLocked(st);  // only a frame that arrives from now on
        st.poolChanged.notify_all();
    }
    auto ready = [&] { return !st.queue.empty() || st.session != s; };
    if (timeoutMs == kInfiniteTimeout) {
        st.frameQueued.wait(lock, ready);
    } else {
        st.frameQueued.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    }
    if (st.session != s) return s->unplugged ? QXSIM_E_NOT_CONNECTED : QXSIM_E_CALL_ORDER;
    if (st.queue.empty()) return QXSIM_E_TIMEOUT;
    out = st.queue.front();
    return QXSIM_OK;
}

bool IsMonitor(const Handle& handle) {
    SimState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return handle.access.mode == kAccessMonitor;
}

}  // namespace

uint64_t DeviceClockNs() {
    static const Clock::time_point epoch = Clock::now();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - epoch).count());
}

int32_t StartGrabbing(void* token) {
    Target t;
    int32_t status = ResolveStream(token, t);
    if (status != QXSIM_OK) return status;
    if (IsMonitor(*t.handle)) return QXSIM_E_ACCESS_DENIED;  // starting a stream writes to the device
    Stream& st = *t.stream;
    const std::shared_ptr<VirtualDevice>& device = t.handle->Device();
    auto s = std::make_shared<Session>();
    s->device = device;
    uint32_t pattern = 0;
    uint32_t nodes = 0;
    {
        std::unique_lock<std::mutex> lock(st.mutex);
        if (st.session) return QXSIM_E_CALL_ORDER;
        if (device->grabbing.exchange(true)) return QXSIM_E_BUSY;  // another handle grabs the device
        {
            SimState& state = State();
            std::lock_guard<std::mutex> stateLock(state.mutex);
            const DeviceSettings& cfg = device->settings;
            s->width = cfg.width;
            s->height = cfg.height;
            s->pixelFormat = cfg.pixelFormat;
            s->offsetX = cfg.offsetX;
            s->offsetY = cfg.offsetY;
            s->usbLink = LayoutOf(device->record.transportLayerType) == RecordLayout::kUsb3;
            pattern = cfg.testPattern;
        }
        const uint32_t carried = KdCarriedFormat(s->pixelFormat);
        s->kd = IsKdFormat(s->pixelFormat);
        const size_t imageBytes = PatternFrameBytes(carried, s->width, s->height);
        const size_t frameBytes = s->kd && imageBytes != 0 ? KdMaxFrameBytes(carried, s->width, s->height) : imageBytes;
        s->frameBytes = frameBytes;
        if (s->width == 0 || s->height == 0) {
            status = QXSIM_E_PARAMETER;
        } else if (!PatternSupports(carried)) {
            status = QXSIM_E_NOT_SUPPORTED;
        } else if (frameBytes == 0) {
            status = QXSIM_E_RESOURCE;  // more pixels than a frame can have
        } else {
            try {
                s->pattern.Prepare(pattern, carried, s->width, s->height);
                if (s->kd) s->kdImage.resize(imageBytes);
                s->callbackFrame.reset(new uint8_t[frameBytes]);
                PreparePoolLocked(st, frameBytes);
                {
                    std::lock_guard<std::mutex> triggerLock(device->triggerMutex);
                    device->pendingTriggers = 0;  // triggers before the start are gone
                }
                s->token = token;
                s->thread = std::thread(Run, t.stream, s, t.handle);
                s->threadId = s->thread.get_id();
                st.session = s;
                nodes = st.nodeCount;
            } catch (const std::bad_alloc&) {
                status = QXSIM_E_RESOURCE;
            } catch (const std::system_error&) {
                status = QXSIM_E_RESOURCE;
            }
        }
        if (status != QXSIM_OK) device->grabbing = false;
    }
    if (t.handle->sdkLog) {
        if (status == QXSIM_OK) {
            SdkLogLine("QX_CC_StartGrabbing: handle %p, %u x %u, pixel format 0x%08x, %u buffers", token, s->width,
                       s->height, s->pixelFormat, nodes);
        } else {
            SdkLogLine("QX_CC_StartGrabbing: handle %p failed with 0x%08x", token, static_cast<uint32_t>(status));
        }
    }
    return status;
}

int32_t StopGrabbing(void* token) {
    HandleRef handle;
    const int32_t status = ResolveOpenDevice(token, handle);
    if (status != QXSIM_OK) return status;
    AcquisitionExtension* ext = handle->FindExtension<AcquisitionExtension>();
    if (ext == nullptr || !EndSession(*ext->stream, false)) return QXSIM_E_CALL_ORDER;
    if (handle->sdkLog) SdkLogLine("QX_CC_StopGrabbing: handle %p stopped", token);
    return QXSIM_OK;
}

int32_t ClearImageBuffer(void* token) {
    Target t;
    const int32_t status = ResolveStream(token, t);
    if (status != QXSIM_OK) return status;
    {
        std::lock_guard<std::mutex> lock(t.stream->mutex);
        DropQueuedLocked(*t.stream);
    }
    t.stream->poolChanged.notify_all();
    return QXSIM_OK;
}

int32_t SetImageNodeNum(void* token, uint32_t count) {
    Target t;
    const int32_t status = ResolveStream(token, t);
    if (status != QXSIM_OK) return status;
    if (count == 0 || count > kMaxImageNodes) return QXSIM_E_PARAMETER;
    std::lock_guard<std::mutex> lock(t.stream->mutex);
    if (t.stream->session) return QXSIM_E_CALL_ORDER;  // the pool is fixed while grabbing
    t.stream->nodeCount = count;
    return QXSIM_OK;
}

int32_t SetOutputQueueSize(void* token, uint32_t size) {
    Target t;
    const int32_t status = ResolveStream(token, t);
    if (status != QXSIM_OK) return status;
    if (size == 0 || size > kMaxOutputQueue) return QXSIM_E_PARAMETER;
    {
        std::lock_guard<std::mutex> lock(t.stream->mutex);
        t.stream->queueSize = size;
    }
    t.stream->poolChanged.notify_all();
    return QXSIM_OK;
}

int32_t SetGrabStrategy(void* token, uint32_t strategy) {
    Target t;
    const int32_t status = ResolveStream(token, t);
    if (status != QXSIM_OK) return status;
    if (strategy > QX_GRAB_STRATEGY_UPCOMING_IMAGE) return QXSIM_E_PARAMETER;
    {
        std::lock_guard<std::mutex> lock(t.stream->mutex);
        t.stream->strategy = strategy;
    }
    t.stream->poolChanged.notify_all();
    return QXSIM_OK;
}

int32_t GetValidImageNum(void* token, uint32_t* count) {
    Target t;
    const int32_t status = ResolveStream(token, t);
    if (status != QXSIM_OK) return status;
    if (count == nullptr) return QXSIM_E_PARAMETER;
    std::lock_guard<std::mutex> lock(t.stream->mutex);
    *count = static_cast<uint32_t>(t.stream->queue.size());
    return QXSIM_OK;
}

int32_t FetchFrame(void* token, FetchAs as, uint8_t* data, uint32_t capacity, QX_FRAME_OUT_INFO* info,
                   uint32_t timeoutMs) {
    Target t;
    int32_t status = ResolveStream(token, t);
    if (status != QXSIM_OK) return status;
    if (data == nullptr || info == nullptr) return QXSIM_E_PARAMETER;
    Stream& st = *t.stream;
    std::unique_lock<std::mutex> lock(st.mutex);
    PoolNode* node = nullptr;
    status = WaitFrontLocked(st, lock, timeoutMs, node);
    if (status != QXSIM_OK) return status;
    const uint32_t from = node->info.pixelType;
    const uint32_t to = as == FetchAs::kRgb ? QX_GVSP_PIX_RGB8_PACKED : as == FetchAs::kBgr ? QX_GVSP_PIX_BGR8_PACKED : from;
    const uint32_t width = node->info.ExtendWidth;
    const uint32_t height = node->info.ExtendHeight;
    if (from != to && !CanConvert(from, to)) return QXSIM_E_NOT_SUPPORTED;
    const uint64_t needed = from == to ? node->info.frameLen : ImageBytes(to, width, height);
    // The record describes what the caller gets, also when it does not fit (the size it needs).
    *info = node->info;
    info->pixelType = to;
    info->frameLen = static_cast<uint32_t>(std::min<uint64_t>(needed, 0xFFFFFFFFu));
    HandOutChunks(node->chunks, *info);
    if (capacity < needed) {
        st.frontHeld = true;  // kept for the next fetch, whatever the strategy
        return QXSIM_E_BUFFER_TOO_SMALL;
    }
    st.queue.pop_front();
    st.frontHeld = false;
    node->state = NodeState::kReading;
    const std::shared_ptr<Session> session = st.session;
    lock.unlock();
    int32_t result = QXSIM_OK;
    const uint8_t* pixels = RenderForFetch(session->pattern, *node);
    if (from == to) {
        std::memcpy(data, pixels, needed);
        // An RGB or BGR fetch of a frame already in that format gets the handle's processing too
        // (tone, overlays), like a converted one; without any it stays a plain copy.
        if (as != FetchAs::kRaw && needed >= ImageBytes(to, width, height) && HasHandleProcessing(*t.handle)) {
            ApplyHandleProcessing(*t.handle, ConvertedImage{data, width, height, to, from});
        }
    } else {
        result = ConvertForHandle(*t.handle, pixels, from, width, height, data, to);
    }
    lock.lock();
    if (result != QXSIM_OK && !node->retired && st.session == session && session) {
        node->state = NodeState::kQueued;  // a failed conversion keeps the frame
        st.queue.push_front(node);
    } else {
        ReleaseNodeLocked(st, node);
    }
    lock.unlock();
    st.poolChanged.notify_all();
    return result;
}

int32_t LendFrame(void* token, QX_FRAME_BUFFER* frame, uint32_t timeoutMs) {
    Target t;
    int32_t status = ResolveStream(token, t);
    if (status != QXSIM_OK) return status;
    if (frame == nullptr) return QXSIM_E_PARAMETER;
    Stream& st = *t.stream;
    PoolNode* node = nullptr;
    std::shared_ptr<Session> session;
    bool room = false;
    {
        std::unique_lock<std::mutex> lock(st.mutex);
        status = WaitFrontLocked(st, lock, timeoutMs, node);
        if (status != QXSIM_OK) return status;
        st.queue.pop_front();
        st.frontHeld = false;
        node->state = NodeState::kLent;
        session = st.session;
        room = RoomLocked(st);
        // The frame goes out in the buffer that the last lend rendered, given back since and
        // still in the caller's cache, rather than in the pool's next one in turn: buffers carry
        // no frame until a taker renders them, so one whose frame is not rendered yet (free, or
        // still waiting in the queue) can trade places with it.
        PoolNode* warm = st.warmest;
        if (warm != nullptr && warm != node && !node->rendered && !warm->retired && !node->retired &&
            warm->capacity == node->capacity &&
            (warm->state == NodeState::kFree || (warm->state == NodeState::kQueued && !warm->rendered))) {
            std::swap(warm->data, node->data);
        }
        st.warmest = node;
        *frame = QX_FRAME_BUFFER{};
        frame->bufAddr = node->data.get();
        frame->qxFrameOutInfo = node->info;  // its chunk list lives in the buffer until it comes back
    }
    // A shorter queue matters to the thread only where it makes room (a queue limit); lending
    // frees no buffer, so one by one the thread would only wake to wait again.
    if (room) st.poolChanged.notify_all();
    // Lent, the buffer is the caller's alone (a new pool only retires it), so its pixels are
    // rendered outside the lock while the thread goes on queueing frames.
    RenderTaken(session->pattern, *node);
    return QXSIM_OK;
}

int32_t ReturnFrame(void* token, const QX_FRAME_BUFFER* frame) {
    HandleRef handle;
    const int32_t status = ResolveHandle(token, handle);  // also once the device is closed or gone
    if (status != QXSIM_OK) return status;
    if (frame == nullptr || frame->bufAddr == nullptr) return QXSIM_E_PARAMETER;
    AcquisitionExtension* ext = handle->FindExtension<AcquisitionExtension>();
    if (ext == nullptr) return QXSIM_E_PARAMETER;
    Stream& st = *ext->stream;
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        auto it = std::find_if(st.nodes.begin(), st.nodes.end(), [frame](const std::unique_ptr<PoolNode>& n) {
            return n->data.get() == frame->bufAddr && n->state == NodeState::kLent;
        });
        if (it == st.nodes.end()) return QXSIM_E_PARAMETER;  // not lent by this handle, or given back already
        ReleaseNodeLocked(st, it->get());
    }
    st.poolChanged.notify_all();
    return QXSIM_OK;
}

}  // namespace sim
