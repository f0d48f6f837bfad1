// The acquisition engine: one SDK thread per grabbing handle that produces frames of the test
// pattern, a pool of frame buffers with a grab strategy, and the fetches that hand frames out.
//
// Per handle (an extension, so its hooks stop the thread when the device closes, is unplugged,
// loses its access, or the handle is destroyed):
//   - the pool: QX_CC_SetImageNodeNum buffers of one frame each, allocated at StartGrabbing;
//   - the output queue of filled buffers, trimmed by the grab strategy;
//   - a session per StartGrabbing: the thread, the geometry and pixel format taken at the start
//     (locked while grabbing), and the pattern prepared for them.
// Frames are paced by the frame rate (AcquisitionFrameRateEnable), by triggers (TriggerMode), or,
// free-running, by the client: the thread fills a buffer whenever the queue has room, so it is
// never what limits the rate. With an image callback registered, frames go to the callback on the
// thread instead of into the pool, one at a time.
//
// Every function returns a QXSIM_ status; docs/simulator.md, "Acquisition", has the rules.
#pragma once

#include <cstdint>

#include "QuorixSDK.h"

namespace sim {

constexpr uint32_t kDefaultImageNodes = 3;
constexpr uint32_t kMaxImageNodes = 1024;
constexpr uint32_t kMaxOutputQueue = 1024;
constexpr uint32_t kInfiniteTimeout = 0xFFFFFFFFu;

// The ChunkID of the chunk a ChunkSelector value (nodes/node_table.h) names.
constexpr uint32_t kChunkIdBase = 0x51580000u;  // + the selector value
constexpr uint32_t kChunkKinds = 9;             // Timestamp .. PixelFormat

int32_t StartGrabbing(void* token);
int32_t StopGrabbing(void* token);
int32_t ClearImageBuffer(void* token);
int32_t SetImageNodeNum(void* token, uint32_t count);
int32_t SetOutputQueueSize(void* token, uint32_t size);
int32_t SetGrabStrategy(void* token, uint32_t strategy);
int32_t GetValidImageNum(void* token, uint32_t* count);

// What a copying fetch delivers: the frame as it is, or converted to 24-bit colour.
enum class FetchAs : uint8_t { kRaw, kRgb, kBgr };
int32_t FetchFrame(void* token, FetchAs as, uint8_t* data, uint32_t capacity, QX_FRAME_OUT_INFO* info,
                   uint32_t timeoutMs);

// QX_CC_GetImageBuffer and QX_CC_FreeImageBuffer.
int32_t LendFrame(void* token, QX_FRAME_BUFFER* frame, uint32_t timeoutMs);
int32_t ReturnFrame(void* token, const QX_FRAME_BUFFER* frame);

// The device clock that time stamps frames and events: nanoseconds since the simulator started.
uint64_t DeviceClockNs();

}  // namespace sim
