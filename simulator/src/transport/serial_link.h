// Camera Link serial links: the host's virtual serial ports, the ports that enumeration probes, and
// the link between the host and a Camera Link device, over which every control call travels as one
// GenCP request and its reply at the link's baud rate. docs/simulator.md, "Camera Link serial
// links", gives the rules and numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QuorixSDK.h"
#include "core/devices.h"
#include "core/handles.h"

namespace sim {

// ---- baud rates ------------------------------------------------------------------------------

// The QX_CAML_BAUDRATE_* bit of a rate in bits per second; 0 for a rate the links do not know.
uint32_t BaudRateBit(uint32_t rate);
// The rate of one QX_CAML_BAUDRATE_* bit; 0 for anything else.
uint32_t BaudRateOfBit(uint32_t bit);

// ---- ports -------------------------------------------------------------------------------------

// The host's serial ports, in order: the configuration's serial_ports, or /dev/ttyS0 to /dev/ttyS3
// followed by the port of every Camera Link device that is not among them. Caller holds the state
// mutex.
std::vector<std::string> HostSerialPortsLocked();

// Whether enumeration probes the port a Camera Link device sits on: a host port, among the ports
// QX_CAML_SetEnumSerialPorts named (all host ports when it named none). True for devices of every
// other transport. Caller holds the state mutex.
bool SerialPortProbedLocked(const VirtualDevice& device);

// QX_CAML_SetEnumSerialPorts: the ports enumeration probes from now on (none: every host port).
// QXSIM_E_PARAMETER for a count above 64 or a name that fills its field without a terminator.
int32_t SetEnumSerialPorts(const QX_CAML_SERIAL_PORT_LIST& list);

// ---- the link of an open device ----------------------------------------------------------------

int32_t GetDeviceBaudRate(void* token, uint32_t* rate);
int32_t SetDeviceBaudRate(void* token, uint32_t rate);
int32_t GetSupportedBaudRates(void* token, uint32_t* rates);
int32_t SetGenCpTimeout(void* token, uint32_t timeoutMs);

// One GenCP exchange over the link of a Camera Link handle: a request of `requestBytes` and a reply
// of `replyBytes`. The caller's thread spends the time the bytes take at the link's rate; a reply
// that would end after the handle's GenCP timeout gives QXSIM_E_TIMEOUT once the timeout has run.
int32_t SerialExchange(Handle& handle, uint32_t requestBytes, uint32_t replyBytes);

}  // namespace sim
