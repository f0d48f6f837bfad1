/*
 * Models the serial link to Camera Link devices: which host ports an enumeration probes, the baud
 * rate, and the time a control exchange takes on the wire. The baud rate belongs to the device and
 * is shared by its handles, while the GenCP timeout belongs to one handle. The port functions
 * ending in Locked expect the caller to hold the state mutex; the functions that take a token or a
 * handle lock it themselves for short reads and writes, so they must be called without it.
 */
#include "transport/serial_link.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "QuorixSimStatus.h"
#include "core/device_record.h"
#include "core/sdk_log.h"
#include "core/state.h"

namespace sim {

namespace {

// The position in this table is the bit number in a baud-rate mask, so reordering or inserting
// entries would change the meaning of stored masks.
constexpr uint32_t kBaudRates[] = {9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};

// A serial byte on the wire: start bit, 8 data bits, stop bit (8N1).
constexpr uint32_t kBitsPerByte = 10;

constexpr uint32_t kDefaultGenCpTimeoutMs = 1000;
constexpr uint32_t kMaxGenCpTimeoutMs = 60000;

// The ports QX_CAML_SetEnumSerialPorts named, guarded by the state mutex; empty: every host port.
std::vector<std::string> g_enumPorts;

void ForgetEnumPorts() {
    std::lock_guard<std::mutex> lock(State().mutex);
    g_enumPorts.clear();
}
// Both hooks clear the port list, and ForgetEnumPorts takes the state mutex, so they must not run
// with it held.
const GlobalHooks g_hooks(ForgetEnumPorts, ForgetEnumPorts);

// The GenCP timeout of a handle's serial link.
struct SerialLinkExtension : HandleExtension {
    std::atomic<uint32_t> genCpTimeoutMs{kDefaultGenCpTimeoutMs};
};

bool IsCameraLink(const Handle& handle) {
    return handle.Device() && handle.Device()->record.transportLayerType == QX_CAMERALINK_DEVICE;
}

// An open Camera Link device handle (QXSIM_E_NOT_SUPPORTED for a device of another transport).
int32_t ResolveSerialDevice(void* token, HandleRef& out) {
    const int32_t status = ResolveOpenDevice(token, out);
    if (status != QXSIM_OK) return status;
    return IsCameraLink(*out) ? QXSIM_OK : QXSIM_E_NOT_SUPPORTED;
}

std::string PortOf(const VirtualDevice& device) { return FieldText(device.record.specialInfo.camLinfo.portID); }

uint32_t SettingOf(const Handle& handle, uint32_t DeviceSettings::*field) {
    // Released on return, so SerialExchange does not hold it while it sleeps.
    std::lock_guard<std::mutex> lock(State().mutex);
    return handle.Device()->settings.*field;
}

// A setting of an open Camera Link device's link, read into `out`.
int32_t GetLinkSetting(void* token, uint32_t* out, uint32_t DeviceSettings::*field) {
    HandleRef handle;
    const int32_t status = ResolveSerialDevice(token, handle);
    if (status != QXSIM_OK) return status;
    // Checked after the handle, so a bad handle is reported even when `out` is null as well.
    if (out == nullptr) return QXSIM_E_PARAMETER;
    *out = SettingOf(*handle, field);
    return QXSIM_OK;
}

}  // namespace

uint32_t BaudRateBit(uint32_t rate) {
    for (size_t i = 0; i < sizeof kBaudRates / sizeof kBaudRates[0]; ++i) {
        // 115200 stands at position 4 and gives 16. A rate that is not in the table gives 0, which
        // SetDeviceBaudRate relies on to refuse it.
        if (kBaudRates[i] == rate) return 1u << i;
    }
    return 0;
}

uint32_t BaudRateOfBit(uint32_t bit) {
    for (size_t i = 0; i < sizeof kBaudRates / sizeof kBaudRates[0]; ++i) {
        // Matches one whole bit only: 16 gives 115200, while 0 or a combination such as 24 gives
        // 0.
        if (bit == 1u << i) return kBaudRates[i];
    }
    return 0;
}

std::vector<std::string> HostSerialPortsLocked() {
    const SimState& state = State();
    // Configured ports replace the built-in list entirely, so a device on a port outside them is
    // not found by SerialPortProbedLocked.
    if (!state.configuration.serialPorts.empty()) return state.configuration.serialPorts;
    std::vector<std::string> ports = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
    for (const auto& device : state.devices) {
        if (device->record.transportLayerType != QX_CAMERALINK_DEVICE) continue;
        const std::string port = PortOf(*device);
        // A full list takes no more ports, which keeps the default list within
        // QX_MAX_SERIAL_PORT_NUM.
        if (port.empty() || ports.size() == QX_MAX_SERIAL_PORT_NUM) continue;
        if (std::find(ports.begin(), ports.end(), port) == ports.end()) ports.push_back(port);
    }
    return ports;
}

bool SerialPortProbedLocked(const VirtualDevice& device) {
    if (device.record.transportLayerType != QX_CAMERALINK_DEVICE) return true;
    const std::string port = PortOf(device);
    const std::vector<std::string> host = HostSerialPortsLocked();
    if (std::find(host.begin(), host.end(), port) == host.end()) return false;  // not on this host
    // The list chosen by SetEnumSerialPorts only narrows the host's ports: a name in it that the
    // host lacks has already failed above.
    return g_enumPorts.empty() || std::find(g_enumPorts.begin(), g_enumPorts.end(), port) != g_enumPorts.end();
}

int32_t SetEnumSerialPorts(const QX_CAML_SERIAL_PORT_LIST& list) {
    if (list.portNum > QX_MAX_SERIAL_PORT_NUM) return QXSIM_E_PARAMETER;
    std::vector<std::string> ports;
    for (uint32_t i = 0; i < list.portNum; ++i) {
        const char* name = list.serialPort[i].serialPort;
        // Bounded by the field's size, so a name without a terminator is noticed instead of being
        // read past its end.
        const size_t length = strnlen(name, sizeof list.serialPort[i].serialPort);
        if (length == sizeof list.serialPort[i].serialPort) return QXSIM_E_PARAMETER;  // unterminated
        if (length > 0) ports.emplace_back(name, length);  // an empty entry names no port
    }
    SimState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
    // Replaces the list in one step after every entry has passed, so a refused call keeps the old
    // one. A list with no names left restores probing of every host port.
    g_enumPorts = std::move(ports);
    return QXSIM_OK;
}

int32_t GetDeviceBaudRate(void* token, uint32_t* rate) { return GetLinkSetting(token, rate, &DeviceSettings::baudRate); }

int32_t SetDeviceBaudRate(void* token, uint32_t rate) {
    HandleRef handle;
    const int32_t status = ResolveSerialDevice(token, handle);
    if (status != QXSIM_OK) return status;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        // The access mode and the supported rates are checked under the same lock as the write, so
        // neither can change in between.
        if (handle->access.mode == kAccessMonitor) return QXSIM_E_ACCESS_DENIED;
        DeviceSettings& settings = handle->Device()->settings;
        if ((BaudRateBit(rate) & settings.supportedBaudRates) == 0) return QXSIM_E_NOT_SUPPORTED;
        settings.baudRate = rate;
    }
    if (handle->sdkLog) SdkLogLine("QX_CAML_SetDeviceBaudrate: handle %p, serial link at %u baud", token, rate);
    return QXSIM_OK;
}

int32_t GetSupportedBaudRates(void* token, uint32_t* rates) {
    return GetLinkSetting(token, rates, &DeviceSettings::supportedBaudRates);
}

int32_t SetGenCpTimeout(void* token, uint32_t timeoutMs) {
    HandleRef handle;
    const int32_t status = ResolveSerialDevice(token, handle);
    if (status != QXSIM_OK) return status;
    // The timeout concerns this handle alone, so there is no monitor check as there is for the
    // baud rate.
    if (timeoutMs == 0 || timeoutMs > kMaxGenCpTimeoutMs) return QXSIM_E_OUT_OF_RANGE;
    handle->Extension<SerialLinkExtension>().genCpTimeoutMs = timeoutMs;
    return QXSIM_OK;
}

int32_t SerialExchange(Handle& handle, uint32_t requestBytes, uint32_t replyBytes) {
    if (!IsCameraLink(handle)) return QXSIM_OK;
    const uint32_t rate = SettingOf(handle, &DeviceSettings::baudRate);
    const uint32_t timeoutMs = handle.Extension<SerialLinkExtension>().genCpTimeoutMs;
    // 96 bytes in total at 9600 baud are 960 bits, or 0.1 s. The lower bound of 1 keeps a rate of
    // 0 from dividing by zero.
    const double seconds = static_cast<double>(requestBytes + replyBytes) * kBitsPerByte / std::max(rate, 1u);
    const auto exchange = std::chrono::duration<double>(seconds);
    const auto timeout = std::chrono::milliseconds(timeoutMs);
    // An exchange that would overrun waits only until the timeout and then fails; one that takes
    // exactly the timeout succeeds. At 9600 baud and the default 1000 ms the limit is 960 bytes,
    // request and reply together.
    if (exchange > timeout) {
        std::this_thread::sleep_for(timeout);
        return QXSIM_E_TIMEOUT;
    }
    std::this_thread::sleep_for(exchange);
    return QXSIM_OK;
}

}  // namespace sim
