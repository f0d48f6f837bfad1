// Devices the virtual SDK does not model itself (the cameras of a GenTL producer) are served by a
// device backend. A handle made for such a device carries its backend; the SDK functions of the
// handle's life, of acquisition and of feature nodes ask BackendOf first and hand the call over when
// the handle has one, so the handle is used like any other. The backend returns QXSIM_ statuses.
#pragma once

#include <cstdint>
#include <memory>

#include "QuorixSDK.h"
#include "acquisition/engine.h"
#include "core/handles.h"

namespace sim {

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;

    // Handle life. Destroy runs when the handle is invalidated; afterwards no callback of the
    // handle runs and the backend makes no further call into what serves it.
    virtual int32_t Open(uint32_t accessMode) = 0;
    virtual int32_t Close() = 0;
    virtual bool Connected() = 0;
    virtual void Destroy() = 0;

    // Acquisition.
    virtual int32_t StartGrabbing() = 0;
    virtual int32_t StopGrabbing() = 0;
    virtual int32_t SetImageNodeNum(uint32_t count) = 0;
    virtual int32_t SetOutputQueueSize(uint32_t size) = 0;
    virtual int32_t SetGrabStrategy(uint32_t strategy) = 0;
    virtual int32_t ClearImageBuffer() = 0;
    virtual int32_t GetValidImageNum(uint32_t* count) = 0;
    virtual int32_t Fetch(FetchAs as, uint8_t* data, uint32_t capacity, QX_FRAME_OUT_INFO* info, uint32_t timeoutMs) = 0;
    virtual int32_t Lend(QX_FRAME_BUFFER* frame, uint32_t timeoutMs) = 0;
    virtual int32_t Return(const QX_FRAME_BUFFER* frame) = 0;

    // Feature nodes; outputs are written only on success.
    virtual int32_t GetInt(const char* name, QXCC_INTVALUE_EX* value) = 0;
    virtual int32_t SetInt(const char* name, int64_t value) = 0;
    virtual int32_t GetEnum(const char* name, QXCC_ENUMVALUE* value) = 0;
    virtual int32_t SetEnum(const char* name, uint32_t value) = 0;
    virtual int32_t SetEnumByString(const char* name, const char* symbolic) = 0;
    virtual int32_t GetEnumEntrySymbolic(const char* name, QXCC_ENUMENTRY* entry) = 0;
    virtual int32_t GetFloat(const char* name, QXCC_FLOATVALUE* value) = 0;
    virtual int32_t SetFloat(const char* name, float value) = 0;
    virtual int32_t GetBool(const char* name, bool* value) = 0;
    virtual int32_t SetBool(const char* name, bool value) = 0;
    virtual int32_t GetString(const char* name, QXCC_STRINGVALUE* value) = 0;
    virtual int32_t SetString(const char* name, const char* value) = 0;
    virtual int32_t Command(const char* name) = 0;
    virtual int32_t InvalidateNodes() = 0;
};

// A handle with its backend; the reference keeps both alive for the length of a call.
struct BackendRef {
    HandleRef handle;
    DeviceBackend* backend = nullptr;
    explicit operator bool() const { return backend != nullptr; }
    DeviceBackend* operator->() const { return backend; }
};

// The backend of an initialised SDK's handle that has one; empty for every other token (virtual
// devices, unknown or destroyed handles), which the virtual SDK's own path then judges.
BackendRef BackendOf(const void* token);

// Gives `handle` its backend (before the handle is published). The handle's destroy hook calls
// the backend's Destroy.
void AttachBackend(Handle& handle, std::shared_ptr<DeviceBackend> backend);

}  // namespace sim
