// GigE addressing and discovery: the rules of forced and configured addresses, which host
// interface reaches a device, the discovery mode and enumeration timeout of the SDK, the stream's
// transmission type and the recommended packet size. docs/simulator.md, "GigE addressing".
//
// Functions named ...Locked expect the state mutex held (they read or write DeviceSettings and the
// record).
#pragma once

#include <cstdint>
#include <string>

#include "QuorixSDK.h"
#include "core/devices.h"
#include "core/handles.h"

namespace sim {

// A device whose record has the GigE layout (types 1, 16, 64).
bool IsGigEDevice(const VirtualDevice& device);

// The entry check of the GigE functions: ResolveHandle's statuses (or ResolveOpenDevice's when the
// device must be open), then QXSIM_E_NOT_SUPPORTED for a device of another transport.
enum class GigEAccess { kHandle, kOpen, kControl };  // kControl: open, and not as a monitor
int32_t ResolveGigEHandle(const void* token, HandleRef& out, GigEAccess access);

// Dotted text of an address, and the strict parse of one ("a.b.c.d", each 0 .. 255, nothing else).
std::string DottedIp(uint32_t address);
bool ParseDottedIp(const char* text, uint32_t& address);

// QXSIM_OK, or QXSIM_E_PARAMETER for an address set a host cannot use: a mask that is 0 or not a
// run of ones from the top, an address that is 0, loopback, multicast or reserved, or the
// network's or broadcast address of its subnet, a gateway (0 is none) outside the subnet or
// equal to the address.
int32_t CheckIpConfig(uint32_t ip, uint32_t mask, uint32_t gateway);

// Whether the host interface the device is cabled to shares a subnet with the device's address
// (always true when the interface is unknown); a device outside it cannot be opened.
bool AddressReachableLocked(const VirtualDevice& device);

// Re-addresses the device (QX_GIGE_ForceIpEx, after CheckIpConfig); the method in use becomes the
// static one.
void ForceIpLocked(VirtualDevice& device, uint32_t ip, uint32_t mask, uint32_t gateway);

// Applies an IP configuration method (QX_GIGE_SetIpConfig): a non-zero OR of STATIC, DHCP and LLA,
// else QXSIM_E_PARAMETER. The device takes the address the method gives at once.
int32_t SetIpConfigLocked(VirtualDevice& device, uint32_t methods);

// The SDK-wide discovery settings (QX_GIGE_SetDiscoveryMode, QX_GIGE_SetEnumDevTimeout).
constexpr uint32_t kDiscoveryAllDevices = 0;   // every device on the links, whatever its address
constexpr uint32_t kDiscoveryReachableOnly = 1;  // only devices in their interface's subnet
constexpr uint32_t kDefaultEnumTimeoutMs = 1000;
int32_t SetDiscoveryMode(uint32_t mode);
int32_t SetEnumTimeout(uint32_t timeoutMs);

// What an enumeration sees of GigE devices: whether it lists this one, and (through `waitMs`) how
// long the enumeration has to wait for its answer, at most the enumeration timeout.
bool DiscoveredLocked(const VirtualDevice& device, uint32_t& waitMs);

// QX_GIGE_SetTransmissionType's rules: QXSIM_OK, or QXSIM_E_PARAMETER for an unknown type, a
// multicast type without a multicast group address, or a defined-port type without a port.
int32_t SetTransmissionLocked(VirtualDevice& device, const void* ownerToken, const QX_TRANSMISSION_TYPE& type);
// The handle that set a multicast stream closed: the stream is unicast again.
void DropTransmissionOwnerLocked(VirtualDevice& device, const void* ownerToken);
bool MulticastLocked(const VirtualDevice& device);

// The largest GevSCPSPacketSize that the host interface's MTU carries and the device supports.
int32_t OptimalPacketSizeLocked(const VirtualDevice& device);

// Bytes of image data one stream packet carries (the packet size less IP, UDP and GVSP headers).
constexpr uint32_t kPacketHeaderBytes = 36;

}  // namespace sim
