// Virtual devices: what the simulator enumerates and opens.
//
// A device is its enumeration record (kept byte for byte as configured or added) plus the settings
// that the later subsystems (feature nodes, acquisition) start from. Devices live in the state's
// device registry (core/state.h) and are shared with the handles made for them, so a handle keeps
// its device even after the device has been removed from the registry.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "QuorixSDK.h"
#include "core/interfaces.h"

namespace sim {

class Handle;
class DeviceStorage;  // files/device_storage.h

// Settings a device starts from. Subsystems that need more add a field here, a default, and a key
// in core/config.cpp; unknown keys in a configuration file are reported and ignored.
//
// The feature nodes (nodes/) read and write the live copy in VirtualDevice::settings under the state
// mutex; the acquisition engine (acquisition/) takes a snapshot under the same mutex when grabbing
// starts and again for each frame (exposure, gain and rate may change while streaming; the image
// geometry and pixel format are locked while grabbing).
struct DeviceSettings {
    uint32_t width = 1280;
    uint32_t height = 1024;
    uint32_t pixelFormat = QX_GVSP_PIX_MONO8;
    uint32_t widthMax = 0;   // sensor size; 0: the configured width (height) at start-up
    uint32_t heightMax = 0;
    uint32_t offsetX = 0;
    uint32_t offsetY = 0;
    double exposureTimeUs = 10000.0;
    double gainDb = 0.0;
    bool frameRateEnable = true;  // false: free-running, frames as fast as the client takes them
    double frameRateHz = 30.0;
    bool triggerMode = false;     // true: one frame per trigger
    uint32_t triggerSource = 0;   // index into the TriggerSource entries; 0 is Software
    uint32_t testPattern = 0;     // index into the TestPattern entries
    bool chunkModeActive = false;
    uint32_t chunkEnableMask = 0; // bit per ChunkSelector entry
    uint32_t packetSize = 1500;   // GevSCPSPacketSize (GigE)
    // Values of further feature nodes (nodes/node_table.h names the enumeration values).
    uint32_t exposureAuto = 0;    // ExposureAuto: 0 Off, 2 Continuous (Once adjusts and returns to Off)
    uint32_t gainAuto = 0;        // GainAuto, as ExposureAuto
    uint32_t acquisitionMode = 0; // 0 Continuous, 1 SingleFrame, 2 MultiFrame
    uint32_t acquisitionFrameCount = 10;  // frames of a MultiFrame acquisition
    uint32_t chunkSelector = 0;   // the ChunkSelector entry that ChunkEnable addresses
    uint32_t eventSelector = 0x9000;  // the EventSelector entry (event ID) that EventNotification addresses
    std::string deviceUserId;     // DeviceUserID of a device whose record has no user-defined name
    uint32_t disconnectAfterFrames = 0;  // 0: never; else the device unplugs itself after N frames
    uint32_t reconnectAfterMs = 0;       // 0: a device that unplugged itself stays out; else it is
                                         // plugged in again after this many milliseconds
    // ---- 3D cameras: the Scan3d* nodes are present where `scan3d` is set. A depth value d of a
    // Coord3D_C16 frame at column u, line v is the point Z = d * scale + offset (mm),
    // X = (u - principalPointU) * Z / focalLength, Y = (v - principalPointV) * Z / focalLength.
    bool scan3d = false;
    double scan3dCoordinateScale = 1.0;
    double scan3dCoordinateOffset = 0.0;
    double scan3dFocalLength = 0.0;       // pixels; 0 without a lens model: X = u, Y = v
    double scan3dPrincipalPointU = 0.0;
    double scan3dPrincipalPointV = 0.0;
    uint32_t scan3dInvalidDataValue = 0;  // a depth value that is no point
    uint32_t pointCloudPlyFormat = 0;     // PointCloudPlyFormat: 0 ASCII, 1 binary little-endian
    // GigE transport (transport/gige_*.h; docs/simulator.md, "GigE addressing", "GigE stream",
    // "Action commands").
    uint32_t packetSizeMax = 9000;   // GevSCPSPacketSize maximum the device supports
    uint32_t discoveryLatencyMs = 0; // how long the device takes to answer a discovery
    uint32_t transmissionType = 0;   // QX_GIGE_TRANSMISSION_TYPE of the stream
    uint32_t destIp = 0;             // its destination address and port
    uint32_t destPort = 0;
    const void* transmissionOwner = nullptr;  // token of the handle that set a multicast stream
    double packetLossRate = 0.0;     // probability that a burst of lost stream packets starts
    uint32_t packetLossBurst = 1;    // packets lost in a row per burst
    uint32_t packetLossSeed = 1;     // seed of the loss's random numbers
    uint32_t lostPacketResendFails = 0;  // resends of a scripted lost packet that are lost as well
    std::vector<uint64_t> lostPackets;   // scripted: numbers of stream packets lost (sorted, from 1)
    uint64_t packetsSent = 0;        // stream packets sent since the start or the last script
    uint32_t controlLossCount = 0;   // the next N control packets to the device are lost
    double controlLossRate = 0.0;    // probability that a control packet is lost
    uint32_t actionDeviceKey = 0;    // ActionDeviceKey
    uint32_t actionSelector = 1;     // ActionSelector (1 .. kActionCount)
    uint32_t actionGroupKey[2] = {0, 0};   // ActionGroupKey per action
    uint32_t actionGroupMask[2] = {0, 0};  // ActionGroupMask per action
    uint64_t timestampOriginNs = 0;  // device clock at the last GevTimestampControlReset
    uint64_t timestampLatchNs = 0;   // GevTimestampValue, as GevTimestampControlLatch took it
    // USB3 link (transport/usb_transfer.h).
    uint32_t usbLinkMbps = 3200;     // payload rate of the link in Mb/s (SuperSpeed); 0: unlimited
    uint32_t usbTurnaroundUs = 125;  // host time from a transfer's completion to its next submission
    uint32_t usbResponseMs = 0;      // the device's answer time to a synchronous control transfer
    // Camera Link serial link (transport/serial_link.h).
    uint32_t baudRate = 9600;              // the rate a Camera Link device powers up with
    uint32_t supportedBaudRates = 0xFF;    // QX_CAML_BAUDRATE_* bits: 9600 up to 921600
    // Stream statistics and access (docs/simulator.md, "Statistics", "Accessibility").
    uint32_t loseFrames = 0;     // the next N frames the device sends are lost on the link
    uint32_t foreignAccess = 0;  // access mode another process holds the device in; 0 none
};

// A device as the default set, the configuration file or QXSIM_AddDevice describes it.
struct DeviceTemplate {
    QX_CC_DEVICE_INFO record{};
    DeviceSettings settings;
    bool connected = true;  // plugged in when the registry is (re)built
};

class VirtualDevice {
public:
    explicit VirtualDevice(const DeviceTemplate& tmpl)
        : record(tmpl.record), settings(tmpl.settings), connected(tmpl.connected) {
        // The sensor is at least as large as the configured image.
        if (settings.widthMax < settings.width) settings.widthMax = settings.width;
        if (settings.heightMax < settings.height) settings.heightMax = settings.height;
    }

    QX_CC_DEVICE_INFO record;  // guarded by the state mutex once enumerable
    DeviceSettings settings;   // guarded by the state mutex

    // Plugged in (QXSIM_SetDeviceConnected); read by SDK threads without the state mutex.
    std::atomic<bool> connected{true};
    // Taken out of the registry (QXSIM_ClearDevices, QXSIM_Reset); handles on it see it unplugged.
    std::atomic<bool> removed{false};

    bool Reachable() const { return connected.load() && !removed.load(); }

    // Acquisition running on the device: set by the acquisition engine, read by the feature nodes
    // (geometry and pixel format refuse writes while it is set).
    std::atomic<bool> grabbing{false};

    // Software triggers: TriggerSoftware (and any other trigger source) adds one and notifies; the
    // acquisition thread waits on the signal while it is in trigger mode.
    std::mutex triggerMutex;
    std::condition_variable triggerSignal;
    uint32_t pendingTriggers = 0;  // guarded by triggerMutex

    // Device events whose notification is on (QX_CC_EventNotificationOn, EventSelector and
    // EventNotification nodes), by SFNC name; guarded by the state mutex.
    std::set<std::string> notifiedEvents;

    // The handles that have it open, guarded by the state mutex. A handle takes itself out when it
    // closes, is destroyed or loses its access to a takeover.
    std::vector<Handle*> holders;

    // The files kept on the device and the progress of its transfers and upgrades; made on first
    // use (files/device_storage.h, StorageOf).
    std::shared_ptr<DeviceStorage> storage;
};

// The built-in device set used when QUORIX_SIM_CONFIG is not set: one GigE, USB3, Camera Link,
// CML, CXP and XOF camera.
std::vector<DeviceTemplate> DefaultDeviceTemplates();

// The built-in device of a transport type (its family's camera with that type); for a type without
// a record variant, a record holding only the type.
DeviceTemplate TemplateFor(uint32_t transportLayerType);

// What a configuration file gives: devices and SDK-wide values.
struct Configuration {
    std::vector<DeviceTemplate> devices;
    bool hasVersion = false;
    uint32_t version = 0;
    bool hasEnumerateTls = false;
    int32_t enumerateTls = 0;
    bool recordCalls = true;  // the call log starts on (tests read it); off for long benchmark runs
    // The host's serial ports (transport/serial_link.h); empty: /dev/ttyS0 to /dev/ttyS3 and the
    // port of every configured Camera Link device.
    std::vector<std::string> serialPorts;
    // [interface] sections; none: the built-in interfaces (core/interfaces.h).
    std::vector<InterfaceTemplate> interfaces;
};

// Reads the configuration file named by QUORIX_SIM_CONFIG, or the built-in set when it is unset.
// Problems are reported on stderr; an unreadable file gives the built-in set.
Configuration LoadConfiguration();

// Parses a configuration text (exposed for the loader); `origin` names it in warnings.
Configuration ParseConfiguration(const std::string& text, const std::string& origin);

}  // namespace sim
