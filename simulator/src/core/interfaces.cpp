/*
 * Decides which host port each virtual device sits behind and builds the records that describe
 * those ports. InterfaceOfLocked is the centre: it tries the interfaces in the state, by name and
 * then by kind or subnet, and appends an automatic one when none fits, so a lookup can change the
 * state. The host port helpers use the same search, and reachability is judged against the port it
 * finds. The Locked functions need the state mutex held, whereas HostInterfaceOf and
 * SubnetReachable take it themselves and would deadlock if called with it held.
 */
#include "core/interfaces.h"

#include <cstdio>
#include <mutex>

#include "core/device_record.h"
#include "core/devices.h"
#include "core/state.h"

namespace sim {

namespace {

constexpr uint32_t Ipv4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

std::string DottedText(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, address >> 16 & 0xFF, address >> 8 & 0xFF,
                  address & 0xFF);
    return text;
}

int PrefixLength(uint32_t mask) {
    int bits = 0;
    while (bits < 32 && (mask << bits & 0x80000000u) != 0) ++bits;
    return bits;
}

InterfaceTemplate Grabber(InterfaceKind kind, const char* id, const char* model, const char* serial,
                          uint16_t deviceId, uint8_t bus, uint8_t lanes, uint8_t generation) {
    InterfaceTemplate t;
    t.kind = kind;
    t.id = id;
    t.modelName = model;
    t.serialNumber = serial;
    t.manufacturer = "Quorix";
    t.deviceVersion = "2.3.0";
    // Filled by position: the two zeros are slot and function, which a caller may change
    // afterwards.
    t.pcie = PcieLocation{0x5158, deviceId, bus, 0, 0, lanes, generation};
    return t;
}

InterfaceKind GrabberKindOf(uint32_t transportLayerType) {
    switch (transportLayerType) {
        case QX_GENTL_CXP_DEVICE: return InterfaceKind::kCxp;
        case QX_GENTL_XOF_DEVICE: return InterfaceKind::kXof;
        default: return InterfaceKind::kCml;
    }
}

// The interface made for a device that none covers.
InterfaceTemplate AutomaticFor(const QX_CC_DEVICE_INFO& record) {
    InterfaceTemplate t;
    t.automatic = true;
    t.manufacturer = "Quorix";
    switch (LayoutOf(record.transportLayerType)) {
        case RecordLayout::kGigE: {
            const auto& gige = record.specialInfo.gigEInfo;
            t.kind = InterfaceKind::kNetwork;
            // A record without a mask is treated as a /24 network.
            t.subnetMask = gige.currentSubNetMask != 0 ? gige.currentSubNetMask : 0xFFFFFF00u;
            // The port the device names, else the first address of the device's subnet.
            t.hostAddress = gige.netExport != 0 ? gige.netExport : ((gige.currentIp & t.subnetMask) | 1u);
            t.id = "NIC-" + DottedText(t.hostAddress);
            t.modelName = "QX-NIC1G";
            break;
        }
        case RecordLayout::kUsb3:
            t.kind = InterfaceKind::kUsb3;
            t.id = "USB3-HC-auto";
            t.modelName = "QX-XHCI";
            break;
        case RecordLayout::kCamL:
            t.kind = InterfaceKind::kCameraLink;
            t.id = "QXF-CLS-auto";
            t.modelName = "QXF-CLS";
            break;
        case RecordLayout::kFrameGrabber: {
            t.kind = GrabberKindOf(record.transportLayerType);
            const std::string named = FieldText(record.specialInfo.cmlInfo.interfaceID);
            // The type number keeps unnamed grabbers of different transport types from sharing an
            // identifier.
            t.id = named.empty() ? "QXF-auto-" + std::to_string(record.transportLayerType) : named;
            t.modelName = "QXF";
            break;
        }
        case RecordLayout::kNone: break;
    }
    return t;
}

// With `byName` a GigE or grabber record must name this very interface; without it the subnet or
// the kind is enough. USB3 and Camera Link records ignore the flag, so they match in the first
// pass already.
bool Covers(const InterfaceTemplate& t, const QX_CC_DEVICE_INFO& record, bool byName) {
    switch (LayoutOf(record.transportLayerType)) {
        case RecordLayout::kGigE: {
            if (t.kind != InterfaceKind::kNetwork) return false;
            const auto& gige = record.specialInfo.gigEInfo;
            // Zero means that the device names no port; without this test it would match an
            // interface whose address is 0.
            if (byName) return gige.netExport != 0 && gige.netExport == t.hostAddress;
            return (gige.currentIp & t.subnetMask) == (t.hostAddress & t.subnetMask);
        }
        case RecordLayout::kUsb3: return t.kind == InterfaceKind::kUsb3;
        case RecordLayout::kCamL: return t.kind == InterfaceKind::kCameraLink;
        case RecordLayout::kFrameGrabber:
            if (t.kind != GrabberKindOf(record.transportLayerType)) return false;
            // In the second pass a grabber of the right kind is accepted even if the record names
            // a different one.
            return !byName || t.id == FieldText(record.specialInfo.cmlInfo.interfaceID);
        case RecordLayout::kNone: break;
    }
    return false;
}

std::string DisplayNameOf(const InterfaceTemplate& t) {
    if (!t.displayName.empty()) return t.displayName;
    char text[96];
    if (t.kind == InterfaceKind::kNetwork) {
        std::snprintf(text, sizeof text, "Ethernet %s/%d MTU %u", DottedText(t.hostAddress).c_str(),
                      PrefixLength(t.subnetMask), t.mtu);
        return text;
    }
    const char* kind = t.kind == InterfaceKind::kUsb3 ? "USB3 host controller"
                       : t.kind == InterfaceKind::kCameraLink ? "Camera Link"
                       : t.kind == InterfaceKind::kCml ? "CML"
                       : t.kind == InterfaceKind::kCxp ? "CoaXPress"
                                                       : "CoaXPress over Fiber";
    if (t.pcie.vendorId == 0 && t.pcie.linkWidth == 0) return kind;  // no PCIe place known
    // The IDs, bus and slot are hexadecimal, the function and lane count decimal: the built-in CML
    // grabber reads "CML 5158:c200 04:00.0 x4".
    std::snprintf(text, sizeof text, "%s %04x:%04x %02x:%02x.%u x%u", kind, t.pcie.vendorId, t.pcie.deviceId,
                  t.pcie.bus, t.pcie.slot, t.pcie.function, t.pcie.linkWidth);
    return text;
}

}  // namespace

// Order matters when interfaces are added: among several that fit a device in the same pass, the
// search takes the first.
std::vector<InterfaceTemplate> DefaultInterfaceTemplates() {
    InterfaceTemplate nic;
    nic.kind = InterfaceKind::kNetwork;
    nic.id = "NIC-192.168.10.2";
    nic.modelName = "QX-NIC1G";
    nic.serialNumber = "02:51:58:0a:00:02";
    nic.manufacturer = "Quorix";
    nic.deviceVersion = "1.0";
    nic.hostAddress = Ipv4(192, 168, 10, 2);
    nic.subnetMask = Ipv4(255, 255, 255, 0);
    nic.pcie = PcieLocation{0x5158, 0x1001, 0x02, 0, 0, 1, 2};

    InterfaceTemplate usb = Grabber(InterfaceKind::kUsb3, "USB3-HC-0", "QX-XHCI", "QXH0001", 0x3000, 0x00, 1, 3);
    usb.pcie.slot = 0x14;  // the chipset's controller
    return {nic,
            usb,
            Grabber(InterfaceKind::kCameraLink, "QXF-CLS-0", "QXF-CLS", "QXFCLS0003", 0xC100, 0x03, 4, 2),
            Grabber(InterfaceKind::kCml, "QXF-CL2-0", "QXF-CL2", "QXFCL20011", 0xC200, 0x04, 4, 3),
            Grabber(InterfaceKind::kCxp, "QXF-CXP4-0", "QXF-CXP4", "QXFCXP0042", 0xC400, 0x05, 8, 3),
            Grabber(InterfaceKind::kXof, "QXF-XOF2-0", "QXF-XOF2", "QXFXOF0007", 0xC600, 0x06, 16, 4)};
}

uint32_t InterfaceTransportType(InterfaceKind kind) {
    switch (kind) {
        case InterfaceKind::kNetwork: return QX_GIGE_DEVICE;
        case InterfaceKind::kUsb3: return QX_USB_DEVICE;
        case InterfaceKind::kCameraLink: return QX_CAMERALINK_DEVICE;
        case InterfaceKind::kCml: return QX_GENTL_CAMERALINK_DEVICE;
        case InterfaceKind::kCxp: return QX_GENTL_CXP_DEVICE;
        case InterfaceKind::kXof: return QX_GENTL_XOF_DEVICE;
    }
    return 0;
}

// Wider than the reported type: a network port reports plain GigE but also serves virtual and
// GenTL GigE devices.
uint32_t InterfaceServedTypes(InterfaceKind kind) {
    switch (kind) {
        case InterfaceKind::kNetwork: return QX_GIGE_DEVICE | QX_VIR_GIGE_DEVICE | QX_GENTL_GIGE_DEVICE;
        case InterfaceKind::kUsb3: return QX_USB_DEVICE | QX_VIR_USB_DEVICE;
        default: return InterfaceTransportType(kind);
    }
}

// From the top: 8 bits of bus, 5 of slot, 3 of function, 8 of link width and 8 of generation. The
// masks stop an oversized slot or function from spilling into its neighbour. The built-in USB3
// controller (slot 0x14, one lane, generation 3) packs to 0x00A00103.
uint32_t PackPcieInfo(const PcieLocation& pcie) {
    return static_cast<uint32_t>(pcie.bus) << 24 | static_cast<uint32_t>(pcie.slot & 0x1F) << 19 |
           static_cast<uint32_t>(pcie.function & 0x7) << 16 | static_cast<uint32_t>(pcie.linkWidth) << 8 |
           pcie.linkGeneration;
}

QX_INTERFACE_INFO InterfaceRecordOf(const InterfaceTemplate& t) {
    QX_INTERFACE_INFO record{};
    record.TLayerType = InterfaceTransportType(t.kind);
    record.PCIEInfo = PackPcieInfo(t.pcie);
    SetFieldText(record.InterfaceID, t.id);
    SetFieldText(record.displayName, DisplayNameOf(t));
    SetFieldText(record.serialNumber, t.serialNumber);
    SetFieldText(record.modelName, t.modelName);
    SetFieldText(record.manufacturer, t.manufacturer);
    SetFieldText(record.deviceVersion, t.deviceVersion);
    SetFieldText(record.userDefinedName, t.userDefinedName);
    return record;
}

std::shared_ptr<VirtualInterface> InterfaceOfLocked(SimState& state, const VirtualDevice& device) {
    const QX_CC_DEVICE_INFO& record = device.record;
    if (LayoutOf(record.transportLayerType) == RecordLayout::kNone) return nullptr;
    // By name first (the host port the device names, the grabber its record names), then by kind
    // or subnet.
    for (bool byName : {true, false}) {
        // The whole list is searched by name before subnets count, so an earlier port whose subnet
        // happens to fit cannot take a device that names a later one.
        for (const auto& iface : state.interfaces) {
            if (Covers(iface->description, record, byName)) return iface;
        }
    }
    InterfaceTemplate made = AutomaticFor(record);
    // The identifier can be taken by an interface that does not cover the device, for instance a
    // port whose address was changed after it was made. The current interface count is then
    // appended, such as "-6" with six present.
    if (FindInterfaceLocked(state, made.id)) made.id += "-" + std::to_string(state.interfaces.size());
    state.interfaces.push_back(std::make_shared<VirtualInterface>(std::move(made)));
    return state.interfaces.back();
}

void CoverAllDevicesLocked(SimState& state) {
    // Called for its side effect; devices that are already covered add nothing.
    for (const auto& device : state.devices) InterfaceOfLocked(state, *device);
}

std::shared_ptr<VirtualInterface> FindInterfaceLocked(const SimState& state, const std::string& id) {
    for (const auto& iface : state.interfaces) {
        if (iface->description.id == id) return iface;
    }
    return nullptr;
}

// When the result is false, `out` is left as it was. A true result may have added an automatic
// interface to the state.
bool HostInterfaceOfLocked(SimState& state, const VirtualDevice& device, HostInterface& out) {
    if (LayoutOf(device.record.transportLayerType) != RecordLayout::kGigE) return false;
    const std::shared_ptr<VirtualInterface> iface = InterfaceOfLocked(state, device);
    if (!iface) return false;
    out.id = iface->description.id;
    out.address = iface->description.hostAddress;
    out.mask = iface->description.subnetMask;
    out.mtu = iface->description.mtu;
    return true;
}

bool HostInterfaceOf(const VirtualDevice& device, HostInterface& out) {
    SimState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return HostInterfaceOfLocked(state, device, out);
}

bool SubnetReachable(const VirtualDevice& device) {
    SimState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    HostInterface port;
    // The Locked form is needed because the mutex is already held here. False means that the
    // device is not GigE, so no subnet can keep it out of reach.
    if (!HostInterfaceOfLocked(state, device, port)) return true;
    const uint32_t ip = device.record.specialInfo.gigEInfo.currentIp;
    return (ip & port.mask) == (port.address & port.mask);
}

}  // namespace sim
