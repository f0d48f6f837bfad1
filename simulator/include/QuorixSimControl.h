/*
 * Control interface of the virtual camera SDK (libQuorix.so built from simulator/).
 *
 * Tests use it to script what SDK calls return or write, to inject faults, and to read back what
 * the caller handed the SDK. The JNI library never calls it: it exists only in the simulator.
 *
 * Call log: every SDK function records one entry per call (while recording is on): its name, its
 * scalar arguments and pointer values as 64-bit integers in argument order, and a copy of every
 * input record or text it was given ("blobs", in argument order; a null pointer gives a null blob,
 * length -1). Each SDK function's entry is documented in docs/simulator.md.
 *
 * Scripts: QXSIM_ScriptStatus queues statuses for a function. A call takes the first queued
 * status: a non-zero one is returned at once without doing the call's work (outputs untouched);
 * a queued 0 lets the call run normally. QXSIM_ScriptOutput queues bytes that a call copies over
 * one of its output arguments after its work, before returning (up to the capacity it was given).
 */
#ifndef QUORIX_SIM_CONTROL_H
#define QUORIX_SIM_CONTROL_H

#include <stddef.h>
#include <stdint.h>

#include "QuorixSDK.h"

#ifdef __cplusplus
extern "C" {
#endif

#define QXSIM_API __attribute__((visibility("default")))

/* Back to the state after loading: the configured device set, the default version, no scripts,
 * no handles' devices open, an empty call log, recording on. Handles made before stay invalid. */
QXSIM_API void QXSIM_Reset(void);

/* ---- scripting ----------------------------------------------------------------------------- */

/* Queues `count` copies of `status` for `function` (an SDK function name such as
 * "QX_CC_OpenDevice"). Returns 0, or -1 for an unknown function name. */
QXSIM_API int QXSIM_ScriptStatus(const char* function, int32_t status, int count);

/* Queues bytes that the next call of `function` copies over its output argument number
 * `argIndex` (0-based, in the C argument order) after its work. Returns 0 or -1. */
QXSIM_API int QXSIM_ScriptOutput(const char* function, int argIndex, const void* bytes, size_t length);

/* Drops every queued status and output. */
QXSIM_API void QXSIM_ClearScripts(void);

/* The value QX_CC_GetSDKVersion returns. */
QXSIM_API void QXSIM_SetSDKVersion(uint32_t version);

/* The value QX_CC_EnumerateTls returns (by default the bit set of the transports of the devices). */
QXSIM_API void QXSIM_SetEnumerateTls(int32_t value);

/* ---- devices ------------------------------------------------------------------------------- */

/* Removes every virtual device (open handles on them become disconnected). */
QXSIM_API void QXSIM_ClearDevices(void);

/* Adds a device described by a 636-byte record, byte for byte as it is to be enumerated; returns
 * its index. The record's transport type decides which transports list it. */
QXSIM_API int QXSIM_AddDevice(const QX_CC_DEVICE_INFO* info);

/* The number of virtual devices. */
QXSIM_API int QXSIM_GetDeviceCount(void);

/* Copies the record of device `index`; returns 0 or -1. */
QXSIM_API int QXSIM_GetDevice(int index, QX_CC_DEVICE_INFO* info);

/* Marks device `index` as unplugged (connected = 0) or plugged in again (1). Returns 0 or -1. */
QXSIM_API int QXSIM_SetDeviceConnected(int index, int connected);

/* Software triggers of device `index` not yet used by an acquisition (each TriggerSoftware adds
 * one); -1 for an unknown index. */
QXSIM_API int QXSIM_GetPendingTriggers(int index);

/* 1 when notification of the device event `eventName` (SFNC name) is on for device `index`, 0 when
 * it is off, -1 for an unknown index or a null name. */
QXSIM_API int QXSIM_IsEventNotified(int index, const char* eventName);

/* ---- acquisition --------------------------------------------------------------------------- */

/* Sets one of device `index`'s settings, as its feature nodes would, but without their range and
 * grabbing checks (an acquisition that runs keeps the geometry and pixel format it started with).
 * Names: "width", "height", "pixel_format" (the code), "offset_x", "offset_y", "exposure_time"
 * (us), "gain" (dB), "frame_rate_enable" (0/1), "frame_rate" (Hz), "trigger_mode" (0/1),
 * "trigger_source", "test_pattern", "chunk_mode" (0/1), "chunk_enable_mask", "acquisition_mode",
 * "acquisition_frame_count", "disconnect_after_frames", "reconnect_after_ms", "lose_frames" (the
 * next N frames are lost on the link, docs/simulator.md "Statistics"), "foreign_access" (the access
 * mode another process holds the device in, 0 none; docs/simulator.md "Accessibility"). Returns 0,
 * or -1 for an unknown index or name (or a NaN value). */
QXSIM_API int QXSIM_SetDeviceSetting(int index, const char* name, double value);

/* Sends device `index` a trigger, as TriggerSoftware does. Returns 0 or -1. */
QXSIM_API int QXSIM_FireTrigger(int index);

/* The bytes of frame `frameNumber` (from 1) of test pattern `pattern` (a TestPattern value, 0 the
 * device's own) in a pixel format: exactly what the virtual cameras stream (docs/simulator.md,
 * "Test patterns"). Writes them when `capacity` holds them all, nothing otherwise. Returns the
 * frame's size in bytes, or -1 for a pixel format the patterns do not know, more than 2^32 - 1
 * pixels, or a null buffer with a capacity. */
QXSIM_API int64_t QXSIM_FillExpectedFrame(uint32_t pattern, uint32_t pixelFormat, uint32_t width, uint32_t height,
                                          uint32_t frameNumber, void* buffer, size_t capacity);

/* ---- interfaces ---------------------------------------------------------------------------- */

/* Sets one value of the interface with identifier `interfaceId` (docs/simulator.md, "Interfaces"):
 * "mtu" (576..9000, network ports), "host_ip" and "mask" (network ports; the address as an
 * unsigned 32-bit value, first number of the dotted text in the most significant byte). Returns
 * 0, or -1 for an unknown interface or name, a value out of range or a null argument. */
QXSIM_API int QXSIM_SetInterfaceSetting(const char* interfaceId, const char* name, double value);

/* Copies the identifier of the interface device `index` sits behind (terminated, cut to
 * `capacity` - 1 bytes) and returns its full length; -1 for an unknown index, a device without an
 * interface or a null buffer with a capacity. */
QXSIM_API int QXSIM_GetDeviceInterface(int index, char* interfaceId, size_t capacity);

/* ---- device events and exceptions ---------------------------------------------------------- */

/* Device `index` raises an event for every handle that has it open (none while it is unplugged).
 * Each handle gets it on its event thread, never on the caller's: its named callback of that
 * name, then its all-event callback. The record carries the fields as given (`eventName` up to
 * 127 bytes; a longer name fills all 128 bytes of the field without a terminator; `data` null
 * gives a null data address with `dataSize` as given). An event of the device's event list
 * (docs/simulator.md, "Callbacks and events") is raised only while its notification is on; any
 * other name always. Returns the number of handles it was queued for (0 when its notification is
 * off or no event callback is registered), -1 for an unknown index or a null name. */
QXSIM_API int QXSIM_RaiseDeviceEvent(int deviceIndex, const char* eventName, uint16_t eventId, uint16_t streamChannel,
                                     uint64_t blockId, uint64_t timestamp, const void* data, uint32_t dataSize);

/* Device `index` reports an exception with `messageType` (QX_EXCEPTION_DEV_DISCONNECT or any
 * value) to the exception callback of every handle that has it open, on each handle's event
 * thread. Returns the number of handles it was queued for, -1 for an unknown index. */
QXSIM_API int QXSIM_RaiseException(int deviceIndex, uint32_t messageType);

/* ---- GigE link ----------------------------------------------------------------------------- */

/* Scripts the stream packets of device `index` that are lost on their first sending: `count`
 * packet numbers from 1, counted over the device's stream from this call on (a null list or a
 * count of 0 clears the script). Each one's resends are lost `lost_packet_resend_fails` times
 * (QXSIM_SetDeviceSetting). Returns 0, or -1 for an unknown index, a number 0, or a null list
 * with a count. */
QXSIM_API int QXSIM_SetLostPackets(int index, const uint64_t* packets, int count);

/* ---- call log ------------------------------------------------------------------------------ */

/* Recording on (1) or off (0); benchmarks switch it off. */
QXSIM_API void QXSIM_SetRecording(int on);

/* Empties the call log. */
QXSIM_API void QXSIM_ClearCalls(void);

/* Number of logged calls of `function`, or of all functions when `function` is null. */
QXSIM_API int QXSIM_GetCallCount(const char* function);

/* Name of the logged call number `sequence` (0-based, over all functions, in call order);
 * null when out of range. The text stays valid until the log is cleared. */
QXSIM_API const char* QXSIM_GetCallName(int sequence);

/* Arguments of the `index`-th logged call of `function` (0-based; -1 the latest): copies up to
 * `capacity` of them into `args` and returns how many the call recorded, or -1. */
QXSIM_API int QXSIM_GetCallArgs(const char* function, int index, int64_t* args, int capacity);

/* Blob number `blobIndex` of that call: copies up to `capacity` bytes into `out` and returns its
 * full length, -1 for a null pointer or an absent call or blob. */
QXSIM_API int64_t QXSIM_GetCallBlob(const char* function, int index, int blobIndex, void* out, size_t capacity);

#ifdef __cplusplus
}
#endif

#endif /* QUORIX_SIM_CONTROL_H */
