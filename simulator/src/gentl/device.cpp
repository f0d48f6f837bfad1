/*
 * Connects an SDK handle to a camera reached through a GenTL producer. CreateDeviceHandle checks
 * the device and ties a GenTLDevice to a new handle; Open gets the device and its node map, and
 * StartGrabbing announces buffers and starts a thread. A buffer goes from the producer to Run,
 * then to the image callback or the queue, on to Fetch or Lend, and back through Requeue. The
 * device's mutex_ may be held while a stream's mutex is taken but not the other way round, so code
 * holding a stream's mutex releases it before requeuing.
 */
#include "gentl/device.h"

#include <arv.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "QuorixSimStatus.h"
#include "callbacks/delivery.h"
#include "core/backend.h"
#include "core/sdk_log.h"
#include "core/state.h"
#include "gentl/genapi.h"
#include "gentl/producer.h"
#include "imaging/convert.h"
#include "imaging/handle_processing.h"

namespace sim::gentl {

namespace {

// How long the stream thread waits for a new buffer before it looks at its stop flag again.
constexpr uint64_t kEventSliceMs = 50;

// The takeover and switchover modes ask the producer for the same access as their plain forms. A
// mode with no mapping gives 0, which Open reports as a parameter error.
int32_t AccessFlag(uint32_t mode) {
    switch (mode) {
        case kAccessExclusive:
        case kAccessExclusiveTakeover: return DEVICE_ACCESS_EXCLUSIVE;
        case kAccessControl:
        case kAccessControlTakeover:
        case kAccessControlSwitchoverEnabled: return DEVICE_ACCESS_CONTROL;
        case kAccessMonitor: return DEVICE_ACCESS_READONLY;
        default: return 0;
    }
}

// A frame in one of the stream's buffers.
struct Frame {
    // The producer's handle for the buffer, needed to queue it again. A Frame does not own its
    // pixels, so copying one copies only the pointer and the record.
    Handle buffer = nullptr;
    uint8_t* data = nullptr;  // the image's first byte
    QX_FRAME_OUT_INFO info{};
};

// One acquisition: the data stream, its buffers (our memory, announced to the producer) and the
// thread that takes new buffers.
struct Stream {
    // Null until the data stream has been opened and again once it is closed; CloseStream goes by
    // it.
    Handle ds = nullptr;
    Handle event = nullptr;
    // The pixels that queued and lent frames point into, freed with the Stream. It therefore has
    // to outlive both the producer's use of the buffers and the caller's use of lent frames.
    std::vector<std::unique_ptr<uint8_t[]>> memory;
    std::vector<Handle> buffers;
    // Atomic because the stream thread tests it without a lock between waits.
    std::atomic<bool> stop{false};
    std::thread thread;
    // Lets EndStreamLocked tell a stop made from inside an image callback, which runs on this very
    // thread, from one made elsewhere.
    std::thread::id threadId;

    std::mutex mutex;  // guards the queue and the lent frames
    std::condition_variable ready;
    std::deque<Frame> queue;   // filled, waiting for a fetch
    bool frontHeld = false;    // the front frame did not fit a fetch: kept for the next one
    std::vector<Frame> lent;   // out by QX_CC_GetImageBuffer
    bool ended = false;        // stopped: fetches end
};

// `value` must have the type GenTL defines for the command, since its size is what the producer is
// told it may fill: size_t for widths and offsets, uint64_t for frame ids and timestamps.
template <class T>
bool BufferInfo(const Functions& fn, Handle ds, Handle buffer, int32_t command, T& value) {
    int32_t type = 0;
    size_t size = sizeof value;
    return fn.DSGetBufferInfo(ds, buffer, command, &type, &value, &size) == GC_ERR_SUCCESS;
}

// Wall-clock time, so two frames can show a jump when the host's clock is set.
int64_t HostClockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The bytes of an image of that format and size, from the bits per pixel its code carries.
uint64_t FrameBytes(uint32_t pixelFormat, uint64_t width, uint64_t height) {
    const uint64_t known = ImageBytes(pixelFormat, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    if (known != 0) return known;
    // Bits 16 to 23 of a pixel format code give the bits per pixel: 0x010C0006 carries 0x0C, so
    // 12. Five such pixels are 60 bits, and (60 + 7) / 8 rounds up to 8 bytes.
    const uint64_t bits = (pixelFormat >> 16) & 0xFF;
    return (width * height * bits + 7) / 8;
}

// The frame in a buffer the producer delivered. False for a buffer without an image.
bool ReadFrame(const Functions& fn, Handle ds, Handle buffer, Frame& out) {
    void* base = nullptr;
    size_t filled = 0, width = 0, height = 0, offsetX = 0, offsetY = 0, imageOffset = 0;
    uint64_t frameId = 0, timestamp = 0, pixelFormat = 0;
    // The address and the filled size are required. The properties read after them are optional:
    // their results are ignored, and one that the producer does not offer keeps its starting zero.
    if (!BufferInfo(fn, ds, buffer, BUFFER_INFO_BASE, base) || base == nullptr) return false;
    if (!BufferInfo(fn, ds, buffer, BUFFER_INFO_SIZE_FILLED, filled)) return false;
    BufferInfo(fn, ds, buffer, BUFFER_INFO_WIDTH, width);
    BufferInfo(fn, ds, buffer, BUFFER_INFO_HEIGHT, height);
    BufferInfo(fn, ds, buffer, BUFFER_INFO_XOFFSET, offsetX);
    BufferInfo(fn, ds, buffer, BUFFER_INFO_YOFFSET, offsetY);
    BufferInfo(fn, ds, buffer, BUFFER_INFO_IMAGEOFFSET, imageOffset);
    BufferInfo(fn, ds, buffer, BUFFER_INFO_FRAMEID, frameId);
    BufferInfo(fn, ds, buffer, BUFFER_INFO_TIMESTAMP, timestamp);
    BufferInfo(fn, ds, buffer, BUFFER_INFO_PIXELFORMAT, pixelFormat);
    // Without this test the subtraction below would wrap to a huge length.
    if (imageOffset > filled) return false;
    // A buffer that was filled only in part reports what arrived: a 1000-byte image with 600 bytes
    // filled and no offset gives 600.
    const uint64_t bytes = std::min<uint64_t>(FrameBytes(static_cast<uint32_t>(pixelFormat), width, height),
                                              filled - imageOffset);
    out.buffer = buffer;
    out.data = static_cast<uint8_t*>(base) + imageOffset;
    QX_FRAME_OUT_INFO& info = out.info;
    info = QX_FRAME_OUT_INFO{};
    // The 16-bit fields stop at their maximum instead of wrapping, so 70000 becomes 65535.
    // ExtendWidth and ExtendHeight below carry the size in 32 bits, and the conversions here use
    // those.
    info.width = static_cast<uint16_t>(std::min<size_t>(width, 0xFFFF));
    info.height = static_cast<uint16_t>(std::min<size_t>(height, 0xFFFF));
    info.pixelType = static_cast<uint32_t>(pixelFormat);
    // Keeps the low 32 bits, so the number starts again from 0 after 4294967295.
    info.frameNum = static_cast<uint32_t>(frameId);
    info.frameCounter = static_cast<uint32_t>(frameId);
    info.devTimeStampHigh = static_cast<uint32_t>(timestamp >> 32);
    info.devTimeStampLow = static_cast<uint32_t>(timestamp);
    // The moment the buffer is read here, not the moment of exposure.
    info.hostTimeStamp = HostClockNs();
    info.frameLen = static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xFFFFFFFFu));
    info.offsetX = static_cast<uint16_t>(std::min<size_t>(offsetX, 0xFFFF));
    info.offsetY = static_cast<uint16_t>(std::min<size_t>(offsetY, 0xFFFF));
    info.ExtendWidth = static_cast<uint32_t>(width);
    info.ExtendHeight = static_cast<uint32_t>(height);
    return true;
}

// The backend of one handle. It has to be owned by a shared_ptr, because StartGrabbing hands
// shared_from_this to the stream thread, which keeps the device alive until Run returns. A device
// that is closed can be opened again, but once `unloaded_` is set there is no way back: the
// methods that need the producer then answer QXSIM_E_UNLOADED.
class GenTLDevice : public DeviceBackend, public ProducerClient, public std::enable_shared_from_this<GenTLDevice> {
public:
    GenTLDevice(ProducerRef producer, std::string interfaceId, std::string deviceId, std::weak_ptr<sim::Handle> handle)
        : producer_(std::move(producer)),
          interfaceId_(std::move(interfaceId)),
          deviceId_(std::move(deviceId)),
          handle_(std::move(handle)) {}

    // ---- handle life -------------------------------------------------------------------------

    int32_t Open(uint32_t accessMode) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (unloaded_) return QXSIM_E_UNLOADED;
        const int32_t flag = AccessFlag(accessMode);
        if (flag == 0) return QXSIM_E_PARAMETER;
        // A second Open without a Close is refused, which also keeps the device handle from being
        // overwritten.
        if (device_ != nullptr) return QXSIM_E_CALL_ORDER;
        Handle device = nullptr;
        int32_t status = producer_->WithInterface(interfaceId_, [&](const Functions& fn, Handle iface) {
            const GC_ERROR error = fn.IFOpenDevice(iface, deviceId_.c_str(), flag, &device);
            // Three different producer errors that come to the same for the caller: the device is
            // in use.
            if (error == GC_ERR_ACCESS_DENIED || error == GC_ERR_RESOURCE_IN_USE || error == GC_ERR_BUSY) {
                return QXSIM_E_BUSY;
            }
            if (error == GC_ERR_INVALID_ID) return QXSIM_E_NOT_CONNECTED;  // gone from the interface
            if (error == GC_ERR_NOT_IMPLEMENTED) return QXSIM_E_NOT_SUPPORTED;  // no such access offered
            return error == GC_ERR_SUCCESS ? QXSIM_OK : ProducerFailure("IFOpenDevice", error);
        });
        if (status != QXSIM_OK) return status;
        const Functions& fn = producer_->Fn();
        Handle port = nullptr;
        const GC_ERROR error = fn.DevGetPort(device, &port);
        // The node map reads the camera through this port, so it can only be made once the port is
        // known.
        status = error == GC_ERR_SUCCESS ? NodeMap::Create(fn, port, nodes_) : ProducerFailure("DevGetPort", error);
        if (status != QXSIM_OK) {
            // Undoes the opening, so a failed Open leaves `device_` null and can be tried again.
            fn.DevClose(device);
            return status;
        }
        // Set last, since a non-null `device_` is what CheckOpen takes as open.
        device_ = device;
        accessMode_ = accessMode;
        SdkLogLine("QX_CC_OpenDevice: GenTL device %s opened, access mode %u", deviceId_.c_str(), accessMode);
        return QXSIM_OK;
    }

    int32_t Close() override {
        // A unique_lock, because ending a stream may have to release the mutex for a while.
        std::unique_lock<std::mutex> lock(mutex_);
        if (unloaded_) return QXSIM_E_UNLOADED;
        if (device_ == nullptr) return QXSIM_E_CALL_ORDER;
        CloseLocked(lock);
        SdkLogLine("QX_CC_CloseDevice: GenTL device %s closed", deviceId_.c_str());
        return QXSIM_OK;
    }

    bool Connected() override {
        std::lock_guard<std::mutex> lock(mutex_);
        // Tells whether the handle is open; the camera itself is not asked.
        return !unloaded_ && device_ != nullptr;
    }

    // May be called on a device that is closed or already unloaded: it then only sets the flag.
    void Destroy() override {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!unloaded_ && device_ != nullptr) CloseLocked(lock);
        unloaded_ = true;  // nothing more goes to the producer
    }

    // Ends a running acquisition and closes the device before the producer goes, because its
    // functions cannot be called afterwards. Frames still lent keep their memory, which belongs to
    // this side.
    void ProducerUnloading() override {
        std::unique_lock<std::mutex> lock(mutex_);
        if (unloaded_) return;
        if (device_ != nullptr) CloseLocked(lock);
        unloaded_ = true;
        SdkLogLine("GenTL: device %s closed, its producer is unloaded", deviceId_.c_str());
    }

    // ---- acquisition -------------------------------------------------------------------------

    int32_t StartGrabbing() override {
        std::unique_lock<std::mutex> lock(mutex_);
        int32_t status = CheckOpen();
        if (status != QXSIM_OK) return status;
        // Monitor access is read-only, and starting an acquisition writes to the camera.
        if (accessMode_ == kAccessMonitor) return QXSIM_E_ACCESS_DENIED;
        if (stream_) return QXSIM_E_CALL_ORDER;
        // Shared, because the stream thread, fetches in progress and the list of retired streams
        // may each need it longer than `stream_` does.
        auto stream = std::make_shared<Stream>();
        status = OpenStream(*stream);
        if (status != QXSIM_OK) {
            // OpenStream can fail at any step; CloseStream takes back what it had done up to
            // there.
            CloseStream(*stream);
            return status;
        }
        try {
            // The thread gets its own shared pointers to the device and the stream. It may run at
            // once, but its first need of mutex_ waits until this method has set `stream_` and
            // returned, so its buffers are not mistaken for those of an ended stream.
            stream->thread = std::thread(&GenTLDevice::Run, shared_from_this(), stream);
            stream->threadId = stream->thread.get_id();
        } catch (const std::system_error&) {
            CloseStream(*stream);
            return QXSIM_E_RESOURCE;
        }
        stream_ = stream;
        SdkLogLine("QX_CC_StartGrabbing: GenTL device %s, %zu buffers", deviceId_.c_str(), stream->buffers.size());
        return QXSIM_OK;
    }

    int32_t StopGrabbing() override {
        std::unique_lock<std::mutex> lock(mutex_);
        const int32_t status = CheckOpen();
        if (status != QXSIM_OK) return status;
        if (!stream_) return QXSIM_E_CALL_ORDER;
        EndStreamLocked(lock);
        SdkLogLine("QX_CC_StopGrabbing: GenTL device %s stopped", deviceId_.c_str());
        return QXSIM_OK;
    }

    int32_t SetImageNodeNum(uint32_t count) override {
        std::lock_guard<std::mutex> lock(mutex_);
        const int32_t status = CheckOpen();
        if (status != QXSIM_OK) return status;
        if (count == 0 || count > kMaxImageNodes) return QXSIM_E_PARAMETER;
        // The count is used when a stream announces its buffers, so it can change only between
        // acquisitions.
        if (stream_) return QXSIM_E_CALL_ORDER;
        bufferCount_ = count;
        return QXSIM_OK;
    }

    int32_t SetOutputQueueSize(uint32_t size) override {
        std::shared_ptr<Stream> stream;
        // A missing stream is fine here: the size is kept for the next acquisition.
        const int32_t status = CurrentStream(stream, false);
        if (status != QXSIM_OK) return status;
        if (size == 0 || size > kMaxOutputQueue) return QXSIM_E_PARAMETER;
        queueSize_ = size;
        // Takes effect at once. With five frames queued under the latest-images strategy and a new
        // size of 2, the three oldest go back to the producer.
        if (stream) RequeueAll(stream, TrimQueue(*stream));
        return QXSIM_OK;
    }

    int32_t SetGrabStrategy(uint32_t strategy) override {
        std::shared_ptr<Stream> stream;
        const int32_t status = CurrentStream(stream, false);
        if (status != QXSIM_OK) return status;
        if (strategy > QX_GRAB_STRATEGY_UPCOMING_IMAGE) return QXSIM_E_PARAMETER;
        strategy_ = strategy;
        // Frames already queued are held to the new strategy too: a change from one-by-one to
        // latest-image leaves just the newest, plus a front frame being kept for a repeated fetch.
        if (stream) RequeueAll(stream, TrimQueue(*stream));
        return QXSIM_OK;
    }

    int32_t ClearImageBuffer() override {
        std::shared_ptr<Stream> stream;
        const int32_t status = CurrentStream(stream, true);
        if (status != QXSIM_OK) return status;
        std::vector<Handle> dropped;
        {
            // The buffers are collected under the stream's mutex and given back after it is
            // released, because Requeue takes mutex_. Lent frames are not in the queue and stay
            // with the caller.
            std::lock_guard<std::mutex> lock(stream->mutex);
            for (const Frame& frame : stream->queue) dropped.push_back(frame.buffer);
            stream->queue.clear();
            stream->frontHeld = false;
        }
        RequeueAll(stream, dropped);
        return QXSIM_OK;
    }

    int32_t GetValidImageNum(uint32_t* count) override {
        std::shared_ptr<Stream> stream;
        const int32_t status = CurrentStream(stream, false);
        if (status != QXSIM_OK) return status;
        if (count == nullptr) return QXSIM_E_PARAMETER;
        *count = 0;
        // An open device that is not grabbing has 0 images; that is no error. Lent frames are not
        // counted either.
        if (!stream) return QXSIM_OK;
        std::lock_guard<std::mutex> lock(stream->mutex);
        *count = static_cast<uint32_t>(stream->queue.size());
        return QXSIM_OK;
    }

    // A fetched frame into the caller's buffer: raw frames as they are, RGB/BGR ones converted with
    // the handle's settings and run through its processing (tone, overlays), as for a virtual device.
    int32_t ConvertFetched(const Frame& frame, uint32_t from, uint32_t to, uint8_t* data, uint64_t needed, FetchAs as) {
        const uint32_t width = frame.info.ExtendWidth, height = frame.info.ExtendHeight;
        // Left null for raw fetches, which bypasses the handle's settings and processing. It is
        // also null when the handle no longer exists, and the plain conversion is used then.
        const HandleRef handle = as == FetchAs::kRaw ? nullptr : handle_.lock();
        if (from != to) {
            return handle ? ConvertForHandle(*handle, frame.data, from, width, height, data, to)
                          : ConvertImage(frame.data, from, width, height, data, to);
        }
        // Without a conversion `needed` is the frame's own length, so no more is copied than the
        // producer filled.
        std::memcpy(data, frame.data, needed);
        // Processing works on a whole image, so a frame cut short is handed over as it was copied.
        if (handle && needed >= ImageBytes(to, width, height) && HasHandleProcessing(*handle)) {
            ApplyHandleProcessing(*handle, ConvertedImage{data, width, height, to, from});
        }
        return QXSIM_OK;
    }

    int32_t Fetch(FetchAs as, uint8_t* data, uint32_t capacity, QX_FRAME_OUT_INFO* info, uint32_t timeoutMs) override {
        std::shared_ptr<Stream> stream;
        // Takes a shared pointer to the stream and releases mutex_ again, so a long wait for a
        // frame does not hold up the other calls.
        int32_t status = CurrentStream(stream, true);
        if (status != QXSIM_OK) return status;
        if (data == nullptr || info == nullptr) return QXSIM_E_PARAMETER;
        Frame frame;
        {
            std::unique_lock<std::mutex> lock(stream->mutex);
            status = WaitFront(stream, lock, timeoutMs);
            if (status != QXSIM_OK) return status;
            const Frame& front = stream->queue.front();
            const uint32_t from = front.info.pixelType;
            const uint32_t to = as == FetchAs::kRgb   ? QX_GVSP_PIX_RGB8_PACKED
                                : as == FetchAs::kBgr ? QX_GVSP_PIX_BGR8_PACKED
                                                      : from;
            // Refused before the frame is taken out, so it stays queued and can still be fetched
            // raw.
            if (from != to && !CanConvert(from, to)) return QXSIM_E_NOT_SUPPORTED;
            // The output size: a 640 x 480 Mono8 frame fetched as RGB8 needs 640 * 480 * 3 =
            // 921600 bytes, whatever the raw length was.
            const uint64_t needed = from == to ? front.info.frameLen : ImageBytes(to, front.info.ExtendWidth, front.info.ExtendHeight);
            *info = front.info;
            // The record is filled before the capacity test, so a caller whose buffer is too small
            // learns the size to provide.
            info->pixelType = to;
            info->frameLen = static_cast<uint32_t>(std::min<uint64_t>(needed, 0xFFFFFFFFu));
            if (capacity < needed) {
                // Keeps this very frame for the retry: WaitFront does not discard it under the
                // upcoming-image strategy, and TrimQueue passes over it.
                stream->frontHeld = true;
                return QXSIM_E_BUFFER_TOO_SMALL;
            }
            // Copied before the pop, which ends the life of the element that `front` refers to.
            frame = front;
            stream->queue.pop_front();
            stream->frontHeld = false;
            // Copied outside the lock: the buffer is ours until it is queued again.
            lock.unlock();
            status = ConvertFetched(frame, from, to, data, needed, as);
        }
        // Done even when the conversion failed, or the producer would lose a buffer each time.
        // Requeue takes mutex_, which is why the stream's mutex was released first. If the
        // acquisition stopped meanwhile it does nothing, and `stream` has kept the memory alive
        // during the copy.
        Requeue(stream, frame.buffer);
        return status;
    }

    int32_t Lend(QX_FRAME_BUFFER* out, uint32_t timeoutMs) override {
        std::shared_ptr<Stream> stream;
        int32_t status = CurrentStream(stream, true);
        if (status != QXSIM_OK) return status;
        if (out == nullptr) return QXSIM_E_PARAMETER;
        std::unique_lock<std::mutex> lock(stream->mutex);
        status = WaitFront(stream, lock, timeoutMs);
        if (status != QXSIM_OK) return status;
        const Frame frame = stream->queue.front();
        stream->queue.pop_front();
        stream->frontHeld = false;
        // The buffer stays out of the producer's hands until Return, so frames held for long leave
        // fewer buffers to fill; with all of them lent no new image can arrive.
        stream->lent.push_back(frame);
        *out = QX_FRAME_BUFFER{};
        // Points straight into the stream's memory, with no copy and no conversion.
        out->bufAddr = frame.data;
        out->qxFrameOutInfo = frame.info;
        return QXSIM_OK;
    }

    // Finds the frame by its data address among the lent frames of the running stream and of the
    // retired ones. Only an unloaded device is refused, so a frame can still be given back after
    // the acquisition was stopped or the device closed.
    int32_t Return(const QX_FRAME_BUFFER* frame) override {
        if (frame == nullptr || frame->bufAddr == nullptr) return QXSIM_E_PARAMETER;
        std::vector<std::shared_ptr<Stream>> streams;
        {
            // The copied shared pointers keep the streams alive while they are searched without
            // mutex_.
            std::lock_guard<std::mutex> lock(mutex_);
            if (unloaded_) return QXSIM_E_UNLOADED;
            if (stream_) streams.push_back(stream_);
            streams.insert(streams.end(), retired_.begin(), retired_.end());
        }
        for (const auto& stream : streams) {
            Handle buffer = nullptr;
            bool drained = false;
            {
                std::lock_guard<std::mutex> lock(stream->mutex);
                auto it = std::find_if(stream->lent.begin(), stream->lent.end(),
                                       [frame](const Frame& f) { return f.data == frame->bufAddr; });
                if (it == stream->lent.end()) continue;
                buffer = it->buffer;
                stream->lent.erase(it);
                // True for the last lent frame of an ended stream, when nothing needs its memory
                // any longer.
                drained = stream->ended && stream->lent.empty();
            }
            if (drained) {
                std::lock_guard<std::mutex> lock(mutex_);
                // Drops this list's reference; the memory goes with the last one, here the local
                // list's unless another thread still holds the stream.
                retired_.erase(std::remove(retired_.begin(), retired_.end(), stream), retired_.end());
            } else {
                // For an ended stream with other frames still out this does nothing, since Requeue
                // accepts buffers of the current stream only.
                Requeue(stream, buffer);
            }
            return QXSIM_OK;
        }
        return QXSIM_E_PARAMETER;  // not lent by this handle, or given back already
    }

    // ---- feature nodes -----------------------------------------------------------------------

    int32_t GetInt(const char* name, QXCC_INTVALUE_EX* value) override {
        // The getters share this pattern: they fill a local record, make each further read only
        // while no error is set, as GLib wants a null GError going in, and copy the record out on
        // success. After a failure the caller's record is unchanged.
        return OnNode(name, value != nullptr, false, [&](ArvGcNode* node) {
            if (!IsInteger(node)) return QXSIM_E_NODE_TYPE;
            ArvGcInteger* integer = ARV_GC_INTEGER(node);
            GError* error = nullptr;
            QXCC_INTVALUE_EX result{};
            result.curValue = arv_gc_integer_get_value(integer, &error);
            if (error == nullptr) result.max = arv_gc_integer_get_max(integer, &error);
            if (error == nullptr) result.min = arv_gc_integer_get_min(integer, &error);
            if (error == nullptr) result.inc = arv_gc_integer_get_inc(integer, &error);
            const int32_t status = StatusOf(error);
            if (status == QXSIM_OK) *value = result;
            return status;
        });
    }

    int32_t SetInt(const char* name, int64_t value) override {
        return OnNode(name, true, true, [&](ArvGcNode* node) {
            if (!IsInteger(node)) return QXSIM_E_NODE_TYPE;
            GError* error = nullptr;
            arv_gc_integer_set_value(ARV_GC_INTEGER(node), value, &error);
            return Logged(StatusOf(error), "QX_CC_SetIntValueEx", name);
        });
    }

    int32_t GetEnum(const char* name, QXCC_ENUMVALUE* value) override {
        return OnNode(name, value != nullptr, false, [&](ArvGcNode* node) {
            if (!ARV_IS_GC_ENUMERATION(node)) return QXSIM_E_NODE_TYPE;
            ArvGcEnumeration* enumeration = ARV_GC_ENUMERATION(node);
            GError* error = nullptr;
            QXCC_ENUMVALUE result{};
            result.curValue = static_cast<uint32_t>(arv_gc_enumeration_get_int_value(enumeration, &error));
            guint count = 0;
            // The library returns a new array that has to be freed here; g_free accepts the null
            // of the error case.
            gint64* values = error == nullptr ? arv_gc_enumeration_dup_available_int_values(enumeration, &count, &error)
                                              : nullptr;
            // Never more entries than the record holds.
            for (guint i = 0; i < count && result.nSupportedNum < QX_MAX_ENUM_SUPPORT_NUM; ++i) {
                result.supportValue[result.nSupportedNum++] = static_cast<uint32_t>(values[i]);
            }
            g_free(values);
            const int32_t status = StatusOf(error);
            if (status == QXSIM_OK) *value = result;
            return status;
        });
    }

    int32_t SetEnum(const char* name, uint32_t value) override {
        return OnNode(name, true, true, [&](ArvGcNode* node) {
            if (!ARV_IS_GC_ENUMERATION(node)) return QXSIM_E_NODE_TYPE;
            GError* error = nullptr;
            arv_gc_enumeration_set_int_value(ARV_GC_ENUMERATION(node), value, &error);
            return Logged(StatusOf(error), "QX_CC_SetEnumValue", name);
        });
    }

    int32_t SetEnumByString(const char* name, const char* symbolic) override {
        return OnNode(name, symbolic != nullptr, true, [&](ArvGcNode* node) {
            if (!ARV_IS_GC_ENUMERATION(node)) return QXSIM_E_NODE_TYPE;
            GError* error = nullptr;
            arv_gc_enumeration_set_string_value(ARV_GC_ENUMERATION(node), symbolic, &error);
            return Logged(StatusOf(error), "QX_CC_SetEnumValueByString", name);
        });
    }

    int32_t GetEnumEntrySymbolic(const char* name, QXCC_ENUMENTRY* entry) override {
        return OnNode(name, entry != nullptr, false, [&](ArvGcNode* node) {
            if (!ARV_IS_GC_ENUMERATION(node)) return QXSIM_E_NODE_TYPE;
            // Searches the entries by value, because the caller knows the number and wants its
            // name.
            for (const GSList* item = arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(node)); item != nullptr;
                 item = item->next) {
                ArvGcEnumEntry* candidate = ARV_GC_ENUM_ENTRY(item->data);
                GError* error = nullptr;
                const gint64 value = arv_gc_enum_entry_get_value(candidate, &error);
                if (error != nullptr) {
                    // An entry whose value cannot be read is passed over; the error is freed and
                    // the search goes on.
                    g_error_free(error);
                    continue;
                }
                if (value != entry->Value) continue;
                // The entry's value is the caller's input and stays; only the name is written.
                const char* symbolic = arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(candidate));
                // Cleared first and filled to one byte less than its size, so the name is
                // terminated even when it is cut.
                std::memset(entry->Symbolic, 0, sizeof entry->Symbolic);
                std::strncpy(entry->Symbolic, symbolic != nullptr ? symbolic : "", sizeof entry->Symbolic - 1);
                return QXSIM_OK;
            }
            // No readable entry has that value.
            return QXSIM_E_OUT_OF_RANGE;
        });
    }

    int32_t GetFloat(const char* name, QXCC_FLOATVALUE* value) override {
        return OnNode(name, value != nullptr, false, [&](ArvGcNode* node) {
            if (!IsFloat(node)) return QXSIM_E_NODE_TYPE;
            ArvGcFloat* real = ARV_GC_FLOAT(node);
            GError* error = nullptr;
            QXCC_FLOATVALUE result{};
            result.curValue = static_cast<float>(arv_gc_float_get_value(real, &error));
            if (error == nullptr) result.max = static_cast<float>(arv_gc_float_get_max(real, &error));
            if (error == nullptr) result.min = static_cast<float>(arv_gc_float_get_min(real, &error));
            const int32_t status = StatusOf(error);
            if (status == QXSIM_OK) *value = result;
            return status;
        });
    }

    int32_t SetFloat(const char* name, float value) override {
        return OnNode(name, true, true, [&](ArvGcNode* node) {
            if (!IsFloat(node)) return QXSIM_E_NODE_TYPE;
            GError* error = nullptr;
            arv_gc_float_set_value(ARV_GC_FLOAT(node), value, &error);
            return Logged(StatusOf(error), "QX_CC_SetFloatValue", name);
        });
    }

    int32_t GetBool(const char* name, bool* value) override {
        return OnNode(name, value != nullptr, false, [&](ArvGcNode* node) {
            if (!ARV_IS_GC_BOOLEAN(node)) return QXSIM_E_NODE_TYPE;
            GError* error = nullptr;
            const bool result = arv_gc_boolean_get_value(ARV_GC_BOOLEAN(node), &error) != FALSE;
            const int32_t status = StatusOf(error);
            if (status == QXSIM_OK) *value = result;
            return status;
        });
    }

    int32_t SetBool(const char* name, bool value) override {
        return OnNode(name, true, true, [&](ArvGcNode* node) {
            if (!ARV_IS_GC_BOOLEAN(node)) return QXSIM_E_NODE_TYPE;
            GError* error = nullptr;
            arv_gc_boolean_set_value(ARV_GC_BOOLEAN(node), value ? TRUE : FALSE, &error);
            return Logged(StatusOf(error), "QX_CC_SetBoolValue", name);
        });
    }

    int32_t GetString(const char* name, QXCC_STRINGVALUE* value) override {
        return OnNode(name, value != nullptr, false, [&](ArvGcNode* node) {
            if (!IsString(node)) return QXSIM_E_NODE_TYPE;
            ArvGcString* text = ARV_GC_STRING(node);
            GError* error = nullptr;
            QXCC_STRINGVALUE result{};
            const char* current = arv_gc_string_get_value(text, &error);
            if (error == nullptr && current != nullptr) {
                // At most the field less its terminator, whatever the text.
                std::strncpy(result.curValue, current, sizeof result.curValue - 1);
            }
            if (error == nullptr) result.maxLength = arv_gc_string_get_max_length(text, &error);
            const int32_t status = StatusOf(error);
            if (status == QXSIM_OK) *value = result;
            return status;
        });
    }

    int32_t SetString(const char* name, const char* value) override {
        return OnNode(name, value != nullptr, true, [&](ArvGcNode* node) {
            if (!IsString(node)) return QXSIM_E_NODE_TYPE;
            GError* error = nullptr;
            arv_gc_string_set_value(ARV_GC_STRING(node), value, &error);
            return Logged(StatusOf(error), "QX_CC_SetStringValue", name);
        });
    }

    int32_t Command(const char* name) override {
        return OnNode(name, true, true, [&](ArvGcNode* node) {
            if (!ARV_IS_GC_COMMAND(node)) return QXSIM_E_NODE_TYPE;
            GError* error = nullptr;
            arv_gc_command_execute(ARV_GC_COMMAND(node), &error);
            return Logged(StatusOf(error), "QX_CC_SetCommandValue", name);
        });
    }

    int32_t InvalidateNodes() override {
        // Node values are read through the port on every access: there is no cache to drop.
        std::lock_guard<std::mutex> lock(mutex_);
        return CheckOpen();
    }

private:
    // The node kinds, each node of exactly one (an enumeration also answers as an integer).
    static bool IsInteger(ArvGcNode* node) {
        // Enumerations and booleans answer as integers as well. Without these exclusions the
        // integer functions would accept them and the type error would be missed.
        return ARV_IS_GC_INTEGER(node) && !ARV_IS_GC_ENUMERATION(node) && !ARV_IS_GC_BOOLEAN(node);
    }
    // A node that answers both as a float and as an integer counts as an integer.
    static bool IsFloat(ArvGcNode* node) { return ARV_IS_GC_FLOAT(node) && !IsInteger(node) && !ARV_IS_GC_ENUMERATION(node); }
    // Strings come last: any other kind the node answers to takes precedence.
    static bool IsString(ArvGcNode* node) {
        return ARV_IS_GC_STRING(node) && !IsInteger(node) && !IsFloat(node) && !ARV_IS_GC_ENUMERATION(node);
    }

    // The caller holds mutex_. Unloaded is tested before closed, because unloading also closes the
    // device and would otherwise look like a missing Open.
    int32_t CheckOpen() const {
        if (unloaded_) return QXSIM_E_UNLOADED;
        return device_ != nullptr ? QXSIM_OK : QXSIM_E_CALL_ORDER;
    }

    // Hands the status through, so a setter can log and return in one statement; only successful
    // writes are logged.
    int32_t Logged(int32_t status, const char* function, const char* name) const {
        if (status == QXSIM_OK) SdkLogLine("%s: GenTL device %s: %s written", function, deviceId_.c_str(), name);
        return status;
    }

    // Runs `work(node)` under the mutex once the handle is open and the node exists; a write also
    // needs more than monitor access.
    template <class Work>
    int32_t OnNode(const char* name, bool present, bool write, Work work) {
        // Held until `work` returns, so the device cannot be closed and its nodes detached during
        // the access. `work` must therefore not call a method that takes mutex_ itself.
        std::lock_guard<std::mutex> lock(mutex_);
        const int32_t status = CheckOpen();
        if (status != QXSIM_OK) return status;
        // `present` is the caller's test of its own pointer argument. Passing it in keeps the
        // order of errors the same for the node functions: handle state, arguments, node, access,
        // then the node's type.
        if (name == nullptr || !present) return QXSIM_E_PARAMETER;
        ArvGcNode* node = nodes_->Find(name);
        if (node == nullptr || !ARV_IS_GC_FEATURE_NODE(node)) return QXSIM_E_NODE_NOT_FOUND;
        if (write && accessMode_ == kAccessMonitor) return QXSIM_E_ACCESS_DENIED;
        return work(node);
    }

    // Executes a command of the remote device, if it has it (mutex_ held).
    void ExecuteLocked(const char* name) {
        // A camera without the command, or one that fails it, does not hold up the start or stop:
        // nothing is reported to the caller.
        ArvGcNode* node = nodes_ ? nodes_->Find(name) : nullptr;
        if (node == nullptr || !ARV_IS_GC_COMMAND(node)) return;
        GError* error = nullptr;
        arv_gc_command_execute(ARV_GC_COMMAND(node), &error);
        StatusOf(error);
    }

    // TLParamsLocked is the standard GenICam node that tells the camera's description to block
    // changes to stream-related features, such as the image size, during an acquisition. Like
    // ExecuteLocked it passes over a missing node and drops a failure. The caller holds mutex_.
    void SetLockedLocked(bool locked) {
        ArvGcNode* node = nodes_ ? nodes_->Find("TLParamsLocked") : nullptr;
        if (node == nullptr || !IsInteger(node)) return;
        GError* error = nullptr;
        arv_gc_integer_set_value(ARV_GC_INTEGER(node), locked ? 1 : 0, &error);
        StatusOf(error);
    }

    // Opens the first data stream, announces and queues the buffers and starts it (mutex_ held).
    int32_t OpenStream(Stream& s) {
        // A failure returns at once and leaves in `s` what has been opened so far; StartGrabbing
        // then passes `s` to CloseStream.
        const Functions& fn = producer_->Fn();
        uint32_t streams = 0;
        GC_ERROR error = fn.DevGetNumDataStreams(device_, &streams);
        if (error != GC_ERR_SUCCESS) return ProducerFailure("DevGetNumDataStreams", error);
        if (streams == 0) return QXSIM_E_NOT_SUPPORTED;
        char id[512] = {0};
        size_t size = sizeof id;
        error = fn.DevGetDataStreamID(device_, 0, id, &size);
        if (error != GC_ERR_SUCCESS) return ProducerFailure("DevGetDataStreamID", error);
        // Ends the text whatever the producer wrote into the array.
        id[sizeof id - 1] = 0;
        error = fn.DevOpenDataStream(device_, id, &s.ds);
        if (error != GC_ERR_SUCCESS) {
            // Leaves nothing for CloseStream to close, whatever the failed call put there.
            s.ds = nullptr;
            return ProducerFailure("DevOpenDataStream", error);
        }
        size_t payload = 0;
        int32_t type = 0;
        size = sizeof payload;
        error = fn.DSGetInfo(s.ds, STREAM_INFO_PAYLOAD_SIZE, &type, &payload, &size);
        // Not every producer knows the payload size. The camera's own PayloadSize node is asked
        // then, and without a size from either the buffers cannot be made.
        if (error != GC_ERR_SUCCESS || payload == 0) {
            ArvGcNode* node = nodes_->Find("PayloadSize");
            GError* failure = nullptr;
            if (node != nullptr && IsInteger(node)) payload = static_cast<size_t>(arv_gc_integer_get_value(ARV_GC_INTEGER(node), &failure));
            if (StatusOf(failure) != QXSIM_OK || payload == 0) return ProducerFailure("DSGetInfo(PAYLOAD_SIZE)", error);
        }
        for (uint32_t i = 0; i < bufferCount_; ++i) {
            // The nothrow form turns a lack of memory into a status instead of an exception.
            std::unique_ptr<uint8_t[]> memory(new (std::nothrow) uint8_t[payload]);
            if (!memory) return QXSIM_E_RESOURCE;
            Handle buffer = nullptr;
            error = fn.DSAnnounceBuffer(s.ds, memory.get(), payload, nullptr, &buffer);
            if (error != GC_ERR_SUCCESS) return ProducerFailure("DSAnnounceBuffer", error);
            // Kept once the producer has accepted it. If the announcement fails, the local pointer
            // frees the memory again.
            s.memory.push_back(std::move(memory));
            s.buffers.push_back(buffer);
            error = fn.DSQueueBuffer(s.ds, buffer);
            if (error != GC_ERR_SUCCESS) return ProducerFailure("DSQueueBuffer", error);
        }
        // Registered before the acquisition starts, so the first buffer already has an event to
        // arrive on.
        error = fn.GCRegisterEvent(s.ds, EVENT_NEW_BUFFER, &s.event);
        if (error != GC_ERR_SUCCESS) {
            s.event = nullptr;
            return ProducerFailure("GCRegisterEvent", error);
        }
        // Runs until it is stopped, with no set number of frames.
        error = fn.DSStartAcquisition(s.ds, ACQ_START_FLAGS_DEFAULT, GENTL_INFINITE);
        if (error != GC_ERR_SUCCESS) return ProducerFailure("DSStartAcquisition", error);
        // The receiving side is running by now. The parameters are locked next, and the camera is
        // told to send only at the end, so no image arrives before the stream can take it.
        SetLockedLocked(true);
        ExecuteLocked("AcquisitionStart");
        return QXSIM_OK;
    }

    // Stops and closes what OpenStream opened, as far as it got (mutex_ held, thread ended).
    void CloseStream(Stream& s) {
        const Functions& fn = producer_->Fn();
        // Nothing was opened, or the stream is already closed.
        if (s.ds == nullptr) return;
        // Takes the start apart from the camera inwards: first the images stop, then the
        // parameters are unlocked, then the receiving side ends. The node map is needed for the
        // first two steps, so it must still exist.
        ExecuteLocked("AcquisitionStop");
        SetLockedLocked(false);
        fn.DSStopAcquisition(s.ds, ACQ_STOP_FLAGS_KILL);
        // Takes the buffers out of the producer's queues, as a buffer still queued cannot be
        // revoked.
        fn.DSFlushQueue(s.ds, ACQ_QUEUE_ALL_DISCARD);
        if (s.event != nullptr) fn.GCUnregisterEvent(s.ds, EVENT_NEW_BUFFER);
        s.event = nullptr;
        // After this the producer no longer knows the buffers. Their memory stays with the Stream,
        // so lent frames remain readable.
        for (Handle buffer : s.buffers) fn.DSRevokeBuffer(s.ds, buffer, nullptr, nullptr);
        fn.DSClose(s.ds);
        s.ds = nullptr;
    }

    // Ends the running acquisition: the thread is stopped and waited for (or left to finish when
    // this is the thread itself, a stop from inside a callback), then the stream is closed. The
    // stream's memory stays while frames of it are lent.
    void EndStreamLocked(std::unique_lock<std::mutex>& lock) {
        // Emptying `stream_` first makes Requeue turn down the buffers of this stream, and lets a
        // second stop find nothing to do.
        std::shared_ptr<Stream> s = std::move(stream_);
        if (!s) return;
        s->stop = true;
        {
            // Set under the stream's mutex so that a fetch about to wait cannot miss it. From here
            // on WaitFront fails, so no further frame can be lent and the test for retiring the
            // stream stays valid.
            std::lock_guard<std::mutex> queueLock(s->mutex);
            s->ended = true;
            s->queue.clear();
            s->frontHeld = false;
            if (!s->lent.empty()) retired_.push_back(s);
        }
        s->ready.notify_all();
        if (s->threadId == std::this_thread::get_id()) {
            // A thread cannot join itself. Run sees `stop` once the callback returns and ends by
            // itself, and its own shared pointers keep the device and the stream alive until then.
            s->thread.detach();
        } else if (s->thread.joinable()) {
            lock.unlock();  // the thread may be waiting for the mutex to requeue a buffer
            s->thread.join();
            lock.lock();
        }
        // With the thread joined, or on that thread itself, nobody is waiting on the event that is
        // now unregistered.
        CloseStream(*s);
    }

    // The order matters: ending the stream still uses the nodes and the device, and the nodes read
    // through the device's port, so the device is closed last. The lock may be released for a
    // while inside EndStreamLocked.
    void CloseLocked(std::unique_lock<std::mutex>& lock) {
        EndStreamLocked(lock);
        if (nodes_) nodes_->Detach();
        nodes_.reset();
        if (device_ != nullptr) producer_->Fn().DevClose(device_);
        device_ = nullptr;
    }

    // The running stream, or (`running` false) the stream if there is one.
    int32_t CurrentStream(std::shared_ptr<Stream>& out, bool running) {
        std::lock_guard<std::mutex> lock(mutex_);
        const int32_t status = CheckOpen();
        if (status != QXSIM_OK) return status;
        // May be null; a caller that passes `running` as false has to test it.
        out = stream_;
        return out || !running ? QXSIM_OK : QXSIM_E_CALL_ORDER;
    }

    // Waits for a frame at the front of the queue (stream mutex held through `lock`). Under the
    // upcoming-image strategy only a frame that arrives from now on counts.
    int32_t WaitFront(const std::shared_ptr<Stream>& stream, std::unique_lock<std::mutex>& lock, uint32_t timeoutMs) {
        Stream& s = *stream;
        // Frames queued before this call are too old for the strategy and go back to the producer,
        // except one held after a fetch with too small a buffer.
        if (strategy_ == QX_GRAB_STRATEGY_UPCOMING_IMAGE && !s.frontHeld && !s.queue.empty()) {
            std::vector<Handle> dropped;
            for (const Frame& frame : s.queue) dropped.push_back(frame.buffer);
            s.queue.clear();
            lock.unlock();  // the producer is called under mutex_ alone
            RequeueAll(stream, dropped);
            lock.lock();
        }
        // Used as the predicate of both waits, so a spurious wake-up goes on waiting, and a frame
        // already queued is returned even with a timeout of 0.
        auto ready = [&] { return !s.queue.empty() || s.ended; };
        if (timeoutMs == kInfiniteTimeout) {
            s.ready.wait(lock, ready);
        } else {
            s.ready.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
        }
        if (s.ended) return QXSIM_E_CALL_ORDER;  // stopped meanwhile
        return s.queue.empty() ? QXSIM_E_TIMEOUT : QXSIM_OK;
    }

    // How many frames the queue keeps under the grab strategy.
    size_t QueueLimit() const {
        switch (strategy_.load()) {
            // No limit of its own: the queue can grow only as far as there are announced buffers.
            case QX_GRAB_STRATEGY_ONE_BY_ONE: return SIZE_MAX;
            case QX_GRAB_STRATEGY_LATEST_IMAGES: return queueSize_;
            default: return 1;  // latest image only, upcoming image
        }
    }

    // Takes the oldest frames beyond the queue's limit out of it (a frame held for the next fetch
    // stays) and returns their buffers.
    std::vector<Handle> TrimQueue(Stream& s) {
        std::vector<Handle> dropped;
        std::lock_guard<std::mutex> lock(s.mutex);
        // With A held and B and C behind it and a limit of 1, B at index 1 is dropped and A and C
        // stay. A held frame is in the queue by definition, since the flag is cleared when the
        // front is taken or the queue emptied, so the subtraction below cannot wrap.
        const size_t held = s.frontHeld ? 1 : 0;
        const size_t limit = QueueLimit();
        while (s.queue.size() - held > limit) {
            dropped.push_back(s.queue[held].buffer);
            s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(held));
        }
        // Returned instead of requeued here, because the stream's mutex is still held and Requeue
        // takes mutex_.
        return dropped;
    }

    void RequeueAll(const std::shared_ptr<Stream>& s, const std::vector<Handle>& buffers) {
        for (Handle buffer : buffers) Requeue(s, buffer);
    }

    // Gives a buffer back to the stream, while the stream still runs.
    void Requeue(const std::shared_ptr<Stream>& s, Handle buffer) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Buffers of an earlier stream have been revoked, so their handles must not reach the
        // producer again.
        if (unloaded_ || stream_ != s || s->stop) return;
        const GC_ERROR error = producer_->Fn().DSQueueBuffer(s->ds, buffer);
        // The failure is only reported; the buffer then stays out of use for the rest of the
        // acquisition.
        if (error != GC_ERR_SUCCESS) ProducerFailure("DSQueueBuffer", error);
    }

    // The stream thread: new buffers to the image callback or into the queue.
    void Run(std::shared_ptr<Stream> s) {
        // Ends when `stop` or `ended` is seen or the device is unloaded. Whatever it takes from
        // the producer goes to the callback, into the queue, or back.
        const Functions& fn = producer_->Fn();
        while (!s->stop) {
            EventNewBuffer event{};
            size_t size = sizeof event;
            // Waits without mutex_, so other calls can go on. The short slice bounds how long a
            // stop has to wait for this thread when no images arrive.
            const GC_ERROR error = fn.EventGetData(s->event, &event, &size, kEventSliceMs);
            if (s->stop) break;
            if (error == GC_ERR_TIMEOUT) continue;
            if (error != GC_ERR_SUCCESS) {
                ProducerFailure("EventGetData", error);
                // A lasting error returns at once, so without this pause the loop would spin and
                // flood the log.
                std::this_thread::sleep_for(std::chrono::milliseconds(kEventSliceMs));
                continue;
            }
            Frame frame;
            bool valid = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Tested again under mutex_, because the stream may have been stopped since the
                // wait and the buffer must not be queried then.
                if (unloaded_ || s->stop) break;
                valid = ReadFrame(fn, s->ds, event.bufferHandle, frame);
            }
            if (!valid) {
                Requeue(s, event.bufferHandle);
                continue;
            }
            // Looked up anew for each frame, so a callback set or removed during the acquisition
            // counts from the next frame.
            const HandleRef handle = handle_.lock();
            if (handle && HasImageCallback(*handle)) {
                // Runs on this thread with neither mutex held, so the callback may call back into
                // the device, even to stop grabbing. The next buffer is not taken until it
                // returns, and the pixels are valid only until then because the buffer is requeued
                // right after.
                DeliverImage(*handle, frame.data, &frame.info);
                Requeue(s, frame.buffer);
                continue;
            }
            {
                std::lock_guard<std::mutex> lock(s->mutex);
                // The stop has already cleared the queue, so a frame added now would be left
                // behind.
                if (s->ended) break;
                s->queue.push_back(frame);
            }
            s->ready.notify_all();
            // Trimmed after the push, so the new frame is the one that stays: under the
            // latest-image strategy an unfetched predecessor goes back to the producer here.
            RequeueAll(s, TrimQueue(*s));
        }
    }

    std::mutex mutex_;  // guards what follows and every call into the producer
    ProducerRef producer_;
    const std::string interfaceId_;
    const std::string deviceId_;
    // Weak, so the device does not keep its handle alive; each use locks it and copes with null.
    const std::weak_ptr<sim::Handle> handle_;
    bool unloaded_ = false;  // the producer went (or the handle was destroyed)
    Handle device_ = nullptr;
    uint32_t accessMode_ = 0;
    // Read when a stream is opened, so it holds for the next acquisition.
    uint32_t bufferCount_ = kDefaultImageNodes;
    // Read by the stream thread and the fetches without mutex_.
    std::atomic<uint32_t> strategy_{QX_GRAB_STRATEGY_ONE_BY_ONE};
    // Has an effect only under the latest-images strategy.
    std::atomic<uint32_t> queueSize_{1};
    // Exists from a successful Open until CloseLocked, so OnNode may use it once CheckOpen has
    // passed.
    std::unique_ptr<NodeMap> nodes_;
    // Null whenever no acquisition is running; the start, stop and requeue checks go by that.
    std::shared_ptr<Stream> stream_;
    std::vector<std::shared_ptr<Stream>> retired_;  // ended streams with frames still lent
};

}  // namespace

int32_t CreateDeviceHandle(void** handleOut, const QX_GENTL_DEV_INFO* info) {
    if (!Locked(&SimState::initialized)) return QXSIM_E_NOT_INITIALIZED;
    if (handleOut == nullptr || info == nullptr) return QXSIM_E_PARAMETER;
    // The fields are fixed arrays that may be filled to the last byte, so the length is bounded by
    // the array and not by a terminator.
    const std::string interfaceId(info->interfaceID, strnlen(info->interfaceID, sizeof info->interfaceID));
    const std::string deviceId(info->deviceID, strnlen(info->deviceID, sizeof info->deviceID));
    const ProducerRef producer = FindProducer(info->ctiIndex);
    if (!producer || deviceId.empty()) return QXSIM_E_PARAMETER;
    // The device must be one the interface lists.
    const int32_t status = producer->WithInterface(interfaceId, [&](const Functions& fn, Handle iface) {
        char id[512] = {0};
        size_t size = sizeof id;
        int32_t type = 0;
        // Serves as a test of existence: the id text that comes back is not used.
        return fn.IFGetDeviceInfo(iface, deviceId.c_str(), DEVICE_INFO_ID, &type, id, &size) == GC_ERR_SUCCESS
                   ? QXSIM_OK
                   : QXSIM_E_PARAMETER;
    });
    if (status != QXSIM_OK) return status;
    auto handle = std::make_shared<sim::Handle>(HandleKind::kGenTLDevice, nullptr);
    auto device = std::make_shared<GenTLDevice>(producer, interfaceId, deviceId, handle);
    // Makes the producer tell the device when it is unloaded. It fails when the producer was
    // unloaded after the lookup above.
    if (!producer->AddClient(device)) return QXSIM_E_UNLOADED;
    // Done before the handle is entered in the table, so no call can find a handle that has no
    // backend yet.
    AttachBackend(*handle, device);
    void* token = nullptr;
    {
        SimState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        // Tested again under the state's mutex, since the SDK may have been shut down since the
        // first test. The new handle and device are then released on return.
        if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
        // The handle becomes known to the SDK here, and the caller's pointer is written only after
        // this, so the failures above leave it as it was.
        token = state.handles.Add(handle);
    }
    *handleOut = token;
    SdkLogLine("QX_CC_CreateHandleByGenTL: handle %p for GenTL device %s of %s", token, deviceId.c_str(),
               producer->Path().c_str());
    return QXSIM_OK;
}

}  // namespace sim::gentl
