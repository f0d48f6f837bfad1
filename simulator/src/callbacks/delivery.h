// What the SDK's own threads push to the callbacks a client registered on a handle.
//
// The acquisition engine and the device-event and connection machinery call these; the callbacks
// family (callbacks/) keeps the registrations (QX_CC_RegisterImageCallBackEx and the other
// registration functions) as a handle extension and makes the calls.
//
// The Deliver and Raise functions run the client's function on the calling thread, which must be an
// SDK thread the simulator started (the Java VM's environment comes from AttachedJavaEnv,
// core/java_threads.h), never with the state mutex held, and at most one image callback at a time
// per handle. A caller that is not such a thread (an SDK function running on the client's thread,
// a control function) uses the Post functions, which queue to the handle's event thread. None of
// them calls anything after the handle's OnDestroy hooks have returned. The caller holds a
// reference to the handle (HandleRef) for the length of the call.
#pragma once

#include <cstdint>

#include "QuorixSDK.h"
#include "core/handles.h"

namespace sim {

// The message type of the exception raised when an open handle's device is unplugged.
constexpr uint32_t kExceptionDeviceDisconnected = QX_EXCEPTION_DEV_DISCONNECT;

// An image callback is registered on the handle (the engine then hands frames to it instead of
// queuing them in the pool).
bool HasImageCallback(Handle& handle);

// Calls the registered image callback with the frame; false when none is registered.
bool DeliverImage(Handle& handle, const uint8_t* data, QX_FRAME_OUT_INFO* info);

// A device event by SFNC name (AcquisitionStart, AcquisitionEnd, FrameStart, ExposureEnd,
// FrameTriggerMissed, ...). Delivered to the named callback of that event and to the all-event
// callback. An event of the device's event list (nodes/node_table.h, DeviceEvents) is delivered only
// while its notification is on (VirtualDevice::notifiedEvents); any other name is delivered as it is.
void RaiseDeviceEvent(Handle& handle, const char* eventName, uint16_t eventId, uint16_t streamChannel,
                      uint64_t blockId, uint64_t timestamp, const void* data, uint32_t dataSize);

// An exception of the handle (for example the device was unplugged): calls the exception callback
// with the message type (QX_EXCEPTION_* in docs/simulator.md).
void RaiseException(Handle& handle, uint32_t messageType);

// As RaiseDeviceEvent and RaiseException, from any thread: the notification is checked now, the
// event (its data copied) is delivered on the handle's event thread. Returns whether it was queued
// (some callback is registered and, for an event, its notification is on and, on a USB3 handle, an
// event node is free).
bool PostDeviceEvent(Handle& handle, const char* eventName, uint16_t eventId, uint16_t streamChannel,
                     uint64_t blockId, uint64_t timestamp, const void* data, uint32_t dataSize);
bool PostException(Handle& handle, uint32_t messageType);

}  // namespace sim
