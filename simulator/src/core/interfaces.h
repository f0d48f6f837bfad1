// Virtual interfaces: the host ports behind which the virtual devices are found.
//
//   network   one per GigE subnet: a host address, a subnet mask and an MTU; GigE devices (also
//             virtual and GenTL GigE) sit behind the port whose address is their record's
//             net_export, else the port whose subnet holds their address;
//   usb3      a USB3 host controller: every USB3 device;
//   caml      a Camera Link frame grabber with serial ports: Camera Link devices;
//   cml, cxp, xof  frame grabbers: devices whose record names the grabber in its interface ID,
//             else the first grabber of their kind.
// Every interface but a network port of a host without a PCIe card sits on PCIe: vendor and device
// IDs, bus, slot, function, link width and generation. docs/simulator.md, "Interfaces", shows how
// these reach QX_INTERFACE_INFO.
//
// The interfaces come from the configuration file's [interface] sections, or the built-in set when
// it has none. A device that no interface covers gets one made for it (marked automatic), so every
// device with a transport variant has exactly one interface.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QuorixSDK.h"

namespace sim {

class VirtualDevice;
struct SimState;

enum class InterfaceKind : uint8_t { kNetwork, kUsb3, kCameraLink, kCml, kCxp, kXof };

constexpr uint32_t kDefaultMtu = 1500;
constexpr uint32_t kMinMtu = 576;
constexpr uint32_t kMaxMtu = 9000;  // jumbo frames

struct PcieLocation {
    uint16_t vendorId = 0;
    uint16_t deviceId = 0;
    uint8_t bus = 0;
    uint8_t slot = 0;      // device number on the bus, 0..31
    uint8_t function = 0;  // 0..7
    uint8_t linkWidth = 0; // lanes: 1, 2, 4, 8, 16; 0 for no PCIe
    uint8_t linkGeneration = 0;
};

struct InterfaceTemplate {
    InterfaceKind kind = InterfaceKind::kNetwork;
    std::string id;  // the interface identifier, at most 63 bytes
    std::string displayName;  // empty: made from the kind, address or PCIe place
    std::string serialNumber;
    std::string modelName;
    std::string manufacturer;
    std::string deviceVersion;
    std::string userDefinedName;
    // Network ports.
    uint32_t hostAddress = 0;  // first number of the dotted text in the most significant byte
    uint32_t subnetMask = 0xFFFFFF00u;
    uint32_t mtu = kDefaultMtu;
    PcieLocation pcie;
    bool automatic = false;  // made for a device that no configured interface covers
};

class VirtualInterface {
public:
    explicit VirtualInterface(InterfaceTemplate tmpl) : description(std::move(tmpl)) {}

    InterfaceTemplate description;  // guarded by the state mutex
    // Taken out of the state (QXSIM_Reset): handles on it answer QXSIM_E_HANDLE.
    std::atomic<bool> removed{false};
};

// The built-in interfaces: one network port (192.168.10.2/24), a USB3 host controller and the
// Camera Link, CML, CXP and XOF frame grabbers the built-in devices sit behind.
std::vector<InterfaceTemplate> DefaultInterfaceTemplates();

// The transport-layer type an interface reports (TLayerType), and the device types it serves
// (QX_CC_EnumInterfaces lists it when the caller's types share a bit with these).
uint32_t InterfaceTransportType(InterfaceKind kind);
uint32_t InterfaceServedTypes(InterfaceKind kind);

// The interface record: texts cut to their fields, PCIEInfo packed as docs/simulator.md says.
QX_INTERFACE_INFO InterfaceRecordOf(const InterfaceTemplate& description);
uint32_t PackPcieInfo(const PcieLocation& pcie);

// The interface `device` sits behind; made (automatic) when none covers it. Null only for a device
// whose transport has no record variant. The caller holds the state mutex.
std::shared_ptr<VirtualInterface> InterfaceOfLocked(SimState& state, const VirtualDevice& device);

// Makes sure every device of the registry has its interface (automatic ones are added); the
// caller holds the state mutex.
void CoverAllDevicesLocked(SimState& state);

// The interface with this identifier, or null. The caller holds the state mutex.
std::shared_ptr<VirtualInterface> FindInterfaceLocked(const SimState& state, const std::string& id);

// ---- The host network port of a GigE device -----------------------------------------------------

struct HostInterface {
    std::string id;
    uint32_t address = 0;
    uint32_t mask = 0;
    uint32_t mtu = kDefaultMtu;
};

// The network port a GigE device is seen on (its address, subnet mask and MTU). False for a
// device without a GigE record. HostInterfaceOf takes the state mutex; the Locked form expects
// the caller to hold it.
bool HostInterfaceOf(const VirtualDevice& device, HostInterface& out);
bool HostInterfaceOfLocked(SimState& state, const VirtualDevice& device, HostInterface& out);

// Whether a GigE device's current address lies in its host port's subnet (it answers on the
// port's subnet); true for devices of other transports.
bool SubnetReachable(const VirtualDevice& device);

}  // namespace sim
