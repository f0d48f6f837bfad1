/*
 * Keeps the addresses, discovery rules and stream destination of virtual GigE devices. An address
 * is a 32-bit number with its first dotted part in the top byte, so subnet tests are plain
 * masking. Addresses are written to the device record and transmission settings to DeviceSettings,
 * both under the state mutex, while the discovery mode and timeout are process-wide atomics.
 * DiscoveredLocked brings these together for an enumeration. ForceIpLocked stores what it is
 * given, so CheckIpConfig has to accept the values first.
 */
#include "transport/gige_network.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

#include "QuorixSimStatus.h"
#include "core/device_record.h"
#include "core/interfaces.h"
#include "core/state.h"

namespace sim {

namespace {

constexpr uint32_t Ipv4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

constexpr uint32_t kLinkLocalNetwork = Ipv4(169, 254, 0, 0);
constexpr uint32_t kLinkLocalMask = Ipv4(255, 255, 0, 0);
constexpr uint32_t kDhcpFirstHost = 100;  // the virtual DHCP server hands out .100 and up

std::atomic<uint32_t> g_discoveryMode{kDiscoveryAllDevices};
std::atomic<uint32_t> g_enumTimeoutMs{kDefaultEnumTimeoutMs};

// Only the second hook is given; it puts both discovery values back to their defaults and needs no
// lock, as they are atomics.
const GlobalHooks kDiscoveryHooks(nullptr, [] {
    g_discoveryMode = kDiscoveryAllDevices;
    g_enumTimeoutMs = kDefaultEnumTimeoutMs;
});

QX_GIGE_DEVICE_INFO& GigE(VirtualDevice& device) { return device.record.specialInfo.gigEInfo; }
const QX_GIGE_DEVICE_INFO& GigE(const VirtualDevice& device) { return device.record.specialInfo.gigEInfo; }

bool ContiguousMask(uint32_t mask) { return mask != 0 && (~mask & (~mask + 1)) == 0; }

bool SameSubnet(uint32_t a, uint32_t b, uint32_t mask) { return (a & mask) == (b & mask); }

}  // namespace

bool IsGigEDevice(const VirtualDevice& device) {
    return LayoutOf(device.record.transportLayerType) == RecordLayout::kGigE;
}

int32_t ResolveGigEHandle(const void* token, HandleRef& out, GigEAccess access) {
    const int32_t status = access == GigEAccess::kHandle ? ResolveHandle(token, out) : ResolveOpenDevice(token, out);
    if (status != QXSIM_OK) return status;
    if (!IsGigEDevice(*out->Device())) return QXSIM_E_NOT_SUPPORTED;
    // The access mode is read under the state mutex, which is taken here, so a caller must not
    // hold it already.
    if (access == GigEAccess::kControl) {
        std::lock_guard<std::mutex> lock(State().mutex);
        if (out->access.mode == kAccessMonitor) return QXSIM_E_ACCESS_DENIED;
    }
    return QXSIM_OK;
}

std::string DottedIp(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, address >> 16 & 255u, address >> 8 & 255u,
                  address & 255u);
    return text;
}

// Writes `address` only once the whole text has passed, so a failed parse leaves the caller's
// value as it was.
bool ParseDottedIp(const char* text, uint32_t& address) {
    if (text == nullptr) return false;
    uint32_t value = 0;
    const char* p = text;
    for (int part = 0; part < 4; ++part) {
        if (part > 0 && *p++ != '.') return false;
        // Each part needs at least one digit, which refuses "1..2.3" and an empty text.
        if (*p < '0' || *p > '9') return false;
        uint32_t number = 0;
        int digits = 0;
        while (*p >= '0' && *p <= '9') {
            number = number * 10 + static_cast<uint32_t>(*p++ - '0');
            // Checked after each digit, so `number` cannot overflow: 256 fails at its third digit,
            // 0001 at its fourth.
            if (++digits > 3 || number > 255) return false;
        }
        value = value << 8 | number;
    }
    if (*p != '\0') return false;
    address = value;
    return true;
}

int32_t CheckIpConfig(uint32_t ip, uint32_t mask, uint32_t gateway) {
    // ContiguousMask lets a mask of all ones through, but it leaves no bits for a host.
    if (!ContiguousMask(mask) || mask == 0xFFFFFFFFu) return QXSIM_E_PARAMETER;
    const uint32_t first = ip >> 24;
    if (first == 0 || first == 127 || first >= 224) return QXSIM_E_PARAMETER;  // this net, loopback, multicast
    if ((ip & ~mask) == 0 || (ip & ~mask) == ~mask) return QXSIM_E_PARAMETER;  // network or broadcast address
    if (gateway != 0 && (gateway == ip || !SameSubnet(gateway, ip, mask) || (gateway & ~mask) == ~mask)) {
        return QXSIM_E_PARAMETER;
    }
    return QXSIM_OK;
}

bool AddressReachableLocked(const VirtualDevice& device) {
    HostInterface port;
    if (!HostInterfaceOfLocked(State(), device, port)) return true;  // not a GigE device
    // A device that has the host port's own address counts as unreachable, although the subnets
    // match.
    return SameSubnet(GigE(device).currentIp, port.address, port.mask) && GigE(device).currentIp != port.address;
}

void ForceIpLocked(VirtualDevice& device, uint32_t ip, uint32_t mask, uint32_t gateway) {
    QX_GIGE_DEVICE_INFO& gige = GigE(device);
    gige.currentIp = ip;
    gige.currentSubNetMask = mask;
    gige.defultGateWay = gateway;
    gige.ipCfgCurrent = QX_GIGE_IP_CONFIG_STATIC;
}

int32_t SetIpConfigLocked(VirtualDevice& device, uint32_t methods) {
    const uint32_t all = QX_GIGE_IP_CONFIG_STATIC | QX_GIGE_IP_CONFIG_DHCP | QX_GIGE_IP_CONFIG_LLA;
    if (methods == 0 || (methods & ~all) != 0) return QXSIM_E_PARAMETER;
    QX_GIGE_DEVICE_INFO& gige = GigE(device);
    HostInterface port;
    // The DHCP branch uses ~port.mask as its range of host numbers, which works only for a
    // contiguous mask; without one the device is treated as having no DHCP server.
    const bool cabled = HostInterfaceOfLocked(State(), device, port) && ContiguousMask(port.mask);
    // Link-local addressing is always on, as GigE Vision requires.
    gige.ipCfgOption = methods | QX_GIGE_IP_CONFIG_LLA;
    // When several methods are set, static wins over DHCP and DHCP over link-local.
    if (methods & QX_GIGE_IP_CONFIG_STATIC) {
        gige.ipCfgCurrent = QX_GIGE_IP_CONFIG_STATIC;  // the address in use becomes the persistent one
        return QXSIM_OK;
    }
    const uint32_t macLow = device.record.macAddrLow;
    if ((methods & QX_GIGE_IP_CONFIG_DHCP) && cabled) {
        // The virtual DHCP server on the host port's subnet: .100 and up, by the MAC.
        const uint32_t hosts = ~port.mask;
        uint32_t host = (kDhcpFirstHost + macLow % 100) & hosts;
        // Steps aside from the network address, the broadcast address and the host port's own
        // number: the device takes host 1, or 2 when the port itself is 1.
        if (host == 0 || host == hosts || (port.address & hosts) == host) host = (port.address & hosts) == 1 ? 2 : 1;
        gige.currentIp = (port.address & port.mask) | host;
        gige.currentSubNetMask = port.mask;
        gige.defultGateWay = 0;
        gige.ipCfgCurrent = QX_GIGE_IP_CONFIG_DHCP;
        return QXSIM_OK;
    }
    // No DHCP server (or only link-local asked for): 169.254.x.y from the MAC, x and y in 1 .. 254.
    const uint32_t x = 1 + (macLow >> 8 & 255u) % 254;
    // The modulo and the added 1 keep both parts off 0 and 255: a low MAC byte of 0x34 gives 53,
    // 254 gives 1 and 255 gives 2.
    const uint32_t y = 1 + (macLow & 255u) % 254;
    gige.currentIp = kLinkLocalNetwork | x << 8 | y;
    gige.currentSubNetMask = kLinkLocalMask;
    gige.defultGateWay = 0;
    gige.ipCfgCurrent = QX_GIGE_IP_CONFIG_LLA;
    return QXSIM_OK;
}

int32_t SetDiscoveryMode(uint32_t mode) {
    if (mode != kDiscoveryAllDevices && mode != kDiscoveryReachableOnly) return QXSIM_E_PARAMETER;
    g_discoveryMode = mode;
    return QXSIM_OK;
}

int32_t SetEnumTimeout(uint32_t timeoutMs) {
    if (timeoutMs == 0 || timeoutMs > 60000) return QXSIM_E_PARAMETER;
    g_enumTimeoutMs = timeoutMs;
    return QXSIM_OK;
}

bool DiscoveredLocked(const VirtualDevice& device, uint32_t& waitMs) {
    waitMs = 0;
    if (!IsGigEDevice(device)) return true;
    if (g_discoveryMode == kDiscoveryReachableOnly && !AddressReachableLocked(device)) return false;
    // Read once, so that the wait and the verdict use the same timeout even if SetEnumTimeout runs
    // meanwhile.
    const uint32_t timeout = g_enumTimeoutMs;
    const uint32_t latency = device.settings.discoveryLatencyMs;
    // A device that answers too late still costs the full timeout: latency 1500 with timeout 1000
    // waits 1000 ms and is not listed, while latency 300 waits 300 ms and is.
    waitMs = std::min(latency, timeout);
    return latency <= timeout;
}

int32_t SetTransmissionLocked(VirtualDevice& device, const void* ownerToken, const QX_TRANSMISSION_TYPE& type) {
    const uint32_t first = type.nDestIp >> 24;
    switch (type.transmissionType) {
        case QX_GIGE_TRANSTYPE_MULTICAST:
            if (first < 224 || first > 239) return QXSIM_E_PARAMETER;  // not a multicast group
            break;
        case QX_GIGE_TRANSTYPE_UNICAST_DEFINED_PORT:
            if (type.nDestPort == 0) return QXSIM_E_PARAMETER;
            break;
        case QX_GIGE_TRANSTYPE_UNICAST:
        case QX_GIGE_TRANSTYPE_LIMITED_BROADCAST:
        case QX_GIGE_TRANSTYPE_SUBNET_BROADCAST:
        case QX_GIGE_TRANSTYPE_CAMERA_DEFINED: break;
        default: return QXSIM_E_PARAMETER;
    }
    // Reached only with a valid type, so a refused call leaves the previous destination and owner
    // in place.
    DeviceSettings& s = device.settings;
    s.transmissionType = type.transmissionType;
    s.destIp = type.nDestIp;
    s.destPort = type.nDestPort;
    // The last handle to set a type, of whatever kind, is the owner; DropTransmissionOwnerLocked
    // compares against it.
    s.transmissionOwner = ownerToken;
    return QXSIM_OK;
}

void DropTransmissionOwnerLocked(VirtualDevice& device, const void* ownerToken) {
    DeviceSettings& s = device.settings;
    // The closing of a handle that is not the owner must not reset a stream another handle has
    // configured.
    if (s.transmissionOwner != ownerToken) return;
    s.transmissionType = QX_GIGE_TRANSTYPE_UNICAST;
    s.destIp = 0;
    s.destPort = 0;
    s.transmissionOwner = nullptr;
}

bool MulticastLocked(const VirtualDevice& device) {
    return device.settings.transmissionType == QX_GIGE_TRANSTYPE_MULTICAST;
}

int32_t OptimalPacketSizeLocked(const VirtualDevice& device) {
    constexpr uint32_t kMin = 576, kInc = 4;
    HostInterface port;
    const uint32_t mtu = HostInterfaceOfLocked(State(), device, port) ? port.mtu : kDefaultMtu;
    const uint32_t limit = std::min(mtu, device.settings.packetSizeMax);
    if (limit < kMin) return static_cast<int32_t>(kMin);
    // Rounds down to a step of 4 counted from 576: a limit of 1500 stays 1500, and 1499 gives 576
    // + 920 = 1496.
    return static_cast<int32_t>(kMin + (limit - kMin) / kInc * kInc);
}

}  // namespace sim
