// The part of the GenICam GenTL producer interface (GenTL standard, version 1.5) that the virtual
// SDK calls, declared from the standard's text: the function signatures a producer exports with C
// linkage and the values of the enumerations used. On Linux the calling convention is the
// platform's default one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim::gentl {

using GC_ERROR = int32_t;
using bool8_t = uint8_t;
using Handle = void*;  // TL, interface, device, data stream, port, buffer and event handles

// Callers compare against this value alone for success; any other code is treated as a failure.
constexpr GC_ERROR GC_ERR_SUCCESS = 0;
constexpr GC_ERROR GC_ERR_ERROR = -1001;
constexpr GC_ERROR GC_ERR_NOT_INITIALIZED = -1002;
constexpr GC_ERROR GC_ERR_NOT_IMPLEMENTED = -1003;
constexpr GC_ERROR GC_ERR_RESOURCE_IN_USE = -1004;
constexpr GC_ERROR GC_ERR_ACCESS_DENIED = -1005;
constexpr GC_ERROR GC_ERR_INVALID_HANDLE = -1006;
// Producer::Interface singles this code out: an unknown interface ID is the caller's mistake and
// gives QXSIM_E_PARAMETER, not QXSIM_E_PRODUCER.
constexpr GC_ERROR GC_ERR_INVALID_ID = -1007;
constexpr GC_ERROR GC_ERR_NO_DATA = -1008;
constexpr GC_ERROR GC_ERR_INVALID_PARAMETER = -1009;
// Also used on the SDK's side: NodeMap::Create logs it when the description cannot be read in
// full.
constexpr GC_ERROR GC_ERR_IO = -1010;
constexpr GC_ERROR GC_ERR_TIMEOUT = -1011;
constexpr GC_ERROR GC_ERR_ABORT = -1012;
constexpr GC_ERROR GC_ERR_INVALID_BUFFER = -1013;
constexpr GC_ERROR GC_ERR_NOT_AVAILABLE = -1014;
// The codes are not contiguous, so a new one needs its own value and cannot be counted on from its
// neighbour.
constexpr GC_ERROR GC_ERR_BUFFER_TOO_SMALL = -1016;
constexpr GC_ERROR GC_ERR_BUSY = -1022;

// INFO_DATATYPE
constexpr int32_t INFO_DATATYPE_STRING = 1;
// A producer reports one of these through the type argument of an information call, telling how
// the bytes it wrote are to be read.
constexpr int32_t INFO_DATATYPE_UINT32 = 6;
constexpr int32_t INFO_DATATYPE_INT64 = 7;
constexpr int32_t INFO_DATATYPE_UINT64 = 8;
constexpr int32_t INFO_DATATYPE_PTR = 10;
constexpr int32_t INFO_DATATYPE_BOOL8 = 11;
constexpr int32_t INFO_DATATYPE_SIZET = 12;

// INTERFACE_INFO_CMD
constexpr int32_t INTERFACE_INFO_ID = 0;
// Numbers restart in each command group: the display name is 1 for an interface but 4 for a
// device. All are plain int32_t, so the compiler does not catch a command passed to the wrong
// function.
constexpr int32_t INTERFACE_INFO_DISPLAYNAME = 1;
constexpr int32_t INTERFACE_INFO_TLTYPE = 2;

// DEVICE_INFO_CMD
constexpr int32_t DEVICE_INFO_ID = 0;
// Producer::ListDevices asks for the text values of this group one by one, each filling its own
// field of the device record.
constexpr int32_t DEVICE_INFO_VENDOR = 1;
constexpr int32_t DEVICE_INFO_MODEL = 2;
constexpr int32_t DEVICE_INFO_TLTYPE = 3;
constexpr int32_t DEVICE_INFO_DISPLAYNAME = 4;
constexpr int32_t DEVICE_INFO_ACCESS_STATUS = 5;
constexpr int32_t DEVICE_INFO_USER_DEFINED_NAME = 6;
constexpr int32_t DEVICE_INFO_SERIAL_NUMBER = 7;
constexpr int32_t DEVICE_INFO_VERSION = 8;

// DEVICE_ACCESS_FLAGS
constexpr int32_t DEVICE_ACCESS_READONLY = 2;
// Passed as accessFlags to IFOpenDevice.
constexpr int32_t DEVICE_ACCESS_CONTROL = 3;
constexpr int32_t DEVICE_ACCESS_EXCLUSIVE = 4;

// EVENT_TYPE, and the data of a new-buffer event
constexpr int32_t EVENT_NEW_BUFFER = 1;
// Filled by the producer through EventGetData's untyped buffer, so the order and types of the
// members are part of the binary interface and must not change.
struct EventNewBuffer {
    Handle bufferHandle;
    // The pointer given to DSAnnounceBuffer for this buffer, which lets the receiver find its own
    // bookkeeping without a search by handle.
    void* userPointer;
};

// ACQ_START_FLAGS, ACQ_STOP_FLAGS, ACQ_QUEUE_TYPE
constexpr int32_t ACQ_START_FLAGS_DEFAULT = 0;
// Start and stop flags are separate sets that share the value 0 for their defaults.
constexpr int32_t ACQ_STOP_FLAGS_DEFAULT = 0;
constexpr int32_t ACQ_STOP_FLAGS_KILL = 1;
// Goes to DSFlushQueue as its operation, not to the start or stop calls.
constexpr int32_t ACQ_QUEUE_ALL_DISCARD = 4;
// All 64 bits set. It fits the uint64_t timeout and count parameters, where it means no limit.
constexpr uint64_t GENTL_INFINITE = 0xFFFFFFFFFFFFFFFFull;

// STREAM_INFO_CMD
constexpr int32_t STREAM_INFO_PAYLOAD_SIZE = 7;
constexpr int32_t STREAM_INFO_DEFINES_PAYLOADSIZE = 9;

// BUFFER_INFO_CMD
constexpr int32_t BUFFER_INFO_BASE = 0;
// Only the commands the SDK needs are declared, hence the gaps in the numbers.
constexpr int32_t BUFFER_INFO_TIMESTAMP = 3;
constexpr int32_t BUFFER_INFO_IS_INCOMPLETE = 7;
constexpr int32_t BUFFER_INFO_SIZE_FILLED = 9;
constexpr int32_t BUFFER_INFO_WIDTH = 10;
constexpr int32_t BUFFER_INFO_HEIGHT = 11;
constexpr int32_t BUFFER_INFO_XOFFSET = 12;
constexpr int32_t BUFFER_INFO_YOFFSET = 13;
constexpr int32_t BUFFER_INFO_FRAMEID = 16;
constexpr int32_t BUFFER_INFO_IMAGEOFFSET = 18;
constexpr int32_t BUFFER_INFO_PIXELFORMAT = 20;
// Tells which of the namespaces below the pixel format code belongs to; the code alone is
// ambiguous without it.
constexpr int32_t BUFFER_INFO_PIXELFORMAT_NAMESPACE = 21;
constexpr int32_t BUFFER_INFO_DATA_SIZE = 27;

// PIXELFORMAT_NAMESPACE_ID: the codes of the pixel-format naming convention
constexpr uint64_t PIXELFORMAT_NAMESPACE_GEV = 1;
constexpr uint64_t PIXELFORMAT_NAMESPACE_PFNC_32BIT = 5;

// URL_INFO_CMD
constexpr int32_t URL_INFO_URL = 0;
// NodeMap::Create does not need these two, as it takes the address and length from the URL text
// itself.
constexpr int32_t URL_INFO_FILE_REGISTER_ADDRESS = 7;
constexpr int32_t URL_INFO_FILE_SIZE = 8;

// The producer's functions, as the function-pointer types the loader resolves.
struct Functions {
    // Each member needs a matching line in Resolve in producer.cpp; without one the pointer stays
    // null, and the library is still accepted. GCInitLib comes before the other calls and
    // GCCloseLib after them.
    GC_ERROR (*GCInitLib)();
    GC_ERROR (*GCCloseLib)();
    // In the port calls size is the wanted byte count on entry and the moved count on return,
    // which Port compares.
    GC_ERROR (*GCReadPort)(Handle port, uint64_t address, void* buffer, size_t* size);
    GC_ERROR (*GCWritePort)(Handle port, uint64_t address, const void* buffer, size_t* size);
    GC_ERROR (*GCGetNumPortURLs)(Handle port, uint32_t* count);
    // Here size is the buffer's capacity on entry. The index runs from 0 to the count from
    // GCGetNumPortURLs less one.
    GC_ERROR (*GCGetPortURLInfo)(Handle port, uint32_t index, int32_t command, int32_t* type, void* buffer,
                                 size_t* size);
    GC_ERROR (*GCRegisterEvent)(Handle source, int32_t eventType, Handle* event);
    GC_ERROR (*GCUnregisterEvent)(Handle source, int32_t eventType);
    // The layout of the data depends on the event type; for EVENT_NEW_BUFFER it is EventNewBuffer.
    GC_ERROR (*EventGetData)(Handle event, void* buffer, size_t* size, uint64_t timeoutMs);
    GC_ERROR (*EventFlush)(Handle event);
    GC_ERROR (*EventKill)(Handle event);
    GC_ERROR (*TLOpen)(Handle* tl);
    GC_ERROR (*TLClose)(Handle tl);
    // Refreshes the list that the count and ID calls below then read, so it is called before them.
    GC_ERROR (*TLUpdateInterfaceList)(Handle tl, bool8_t* changed, uint64_t timeoutMs);
    GC_ERROR (*TLGetNumInterfaces)(Handle tl, uint32_t* count);
    GC_ERROR (*TLGetInterfaceID)(Handle tl, uint32_t index, char* id, size_t* size);
    GC_ERROR (*TLGetInterfaceInfo)(Handle tl, const char* id, int32_t command, int32_t* type, void* buffer,
                                   size_t* size);
    // The handle returned is released with IFClose, and that must happen before TLClose.
    GC_ERROR (*TLOpenInterface)(Handle tl, const char* id, Handle* iface);
    GC_ERROR (*IFClose)(Handle iface);
    // The same pattern one level down: update, count, then an ID for each index.
    GC_ERROR (*IFUpdateDeviceList)(Handle iface, bool8_t* changed, uint64_t timeoutMs);
    GC_ERROR (*IFGetNumDevices)(Handle iface, uint32_t* count);
    GC_ERROR (*IFGetDeviceID)(Handle iface, uint32_t index, char* id, size_t* size);
    GC_ERROR (*IFGetDeviceInfo)(Handle iface, const char* id, int32_t command, int32_t* type, void* buffer,
                                size_t* size);
    GC_ERROR (*IFOpenDevice)(Handle iface, const char* id, int32_t accessFlags, Handle* device);
    GC_ERROR (*DevClose)(Handle device);
    // Gives the port of the remote device, the kind of handle that NodeMap::Create reads the
    // description from.
    GC_ERROR (*DevGetPort)(Handle device, Handle* remotePort);
    GC_ERROR (*DevGetNumDataStreams)(Handle device, uint32_t* count);
    GC_ERROR (*DevGetDataStreamID)(Handle device, uint32_t index, char* id, size_t* size);
    GC_ERROR (*DevOpenDataStream)(Handle device, const char* id, Handle* stream);
    GC_ERROR (*DSClose)(Handle stream);
    GC_ERROR (*DSGetInfo)(Handle stream, int32_t command, int32_t* type, void* buffer, size_t* size);
    // The memory stays the caller's; the handle returned is what the queue, revoke and information
    // calls take.
    GC_ERROR (*DSAnnounceBuffer)(Handle stream, void* buffer, size_t size, void* userPointer, Handle* bufferHandle);
    GC_ERROR (*DSRevokeBuffer)(Handle stream, Handle bufferHandle, void** buffer, void** userPointer);
    GC_ERROR (*DSQueueBuffer)(Handle stream, Handle bufferHandle);
    GC_ERROR (*DSFlushQueue)(Handle stream, int32_t operation);
    // Count limits the number of buffers to acquire; GENTL_INFINITE runs until stopped.
    GC_ERROR (*DSStartAcquisition)(Handle stream, int32_t flags, uint64_t count);
    GC_ERROR (*DSStopAcquisition)(Handle stream, int32_t flags);
    GC_ERROR (*DSGetBufferInfo)(Handle stream, Handle bufferHandle, int32_t command, int32_t* type, void* buffer,
                                size_t* size);
};

}  // namespace sim::gentl
