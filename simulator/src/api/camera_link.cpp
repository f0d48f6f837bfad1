// Camera Link serial settings: the host's serial ports, the ports enumeration probes, and the baud
// rate, supported baud rates and GenCP timeout of an open Camera Link device's serial link
// (transport/serial_link.h does the work).
//
// The handle-less calls need an initialised SDK (QXSIM_E_NOT_INITIALIZED) and a list
// (QXSIM_E_PARAMETER). The others check the handle (open with access, reachable;
// QXSIM_E_NOT_SUPPORTED for a device of another transport), then a null output (QXSIM_E_PARAMETER),
// a rate outside the device's set (QXSIM_E_NOT_SUPPORTED; a monitor handle QXSIM_E_ACCESS_DENIED) or a
// timeout outside 1 to 60000 ms (QXSIM_E_OUT_OF_RANGE). Outputs are written only on success.
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "api/setting_call.h"
#include "core/device_record.h"
#include "core/sdk_call.h"
#include "core/state.h"
#include "transport/serial_link.h"

namespace {

const sim::FunctionId kGetSerialPortList("QX_CAML_GetSerialPortList", {0});
const sim::FunctionId kSetEnumSerialPorts("QX_CAML_SetEnumSerialPorts");
const sim::FunctionId kGetDeviceBaudrate("QX_CAML_GetDeviceBaudrate", {1});
const sim::FunctionId kSetDeviceBaudrate("QX_CAML_SetDeviceBaudrate");
const sim::FunctionId kGetSupportBaudrates("QX_CAML_GetSupportBaudrates", {1});
const sim::FunctionId kSetGenCPTimeOut("QX_CAML_SetGenCPTimeOut");

int32_t ListPorts(QX_CAML_SERIAL_PORT_LIST* list) {
    std::vector<std::string> ports;
    {
        sim::SimState& state = sim::State();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.initialized) return QXSIM_E_NOT_INITIALIZED;
        if (list == nullptr) return QXSIM_E_PARAMETER;
        ports = sim::HostSerialPortsLocked();
    }
    std::memset(list, 0, sizeof *list);
    for (const std::string& port : ports) {
        if (list->portNum == QX_MAX_SERIAL_PORT_NUM) break;
        sim::SetFieldText(list->serialPort[list->portNum++].serialPort, port);
    }
    return QXSIM_OK;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CAML_GetSerialPortList(QX_CAML_SERIAL_PORT_LIST* portList) {
    sim::SdkCall call(kGetSerialPortList, {sim::Arg(portList)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(ListPorts(portList), {sim::Output(0, portList, sizeof *portList)});
}

QX_API int32_t QX_CAML_SetEnumSerialPorts(const QX_CAML_SERIAL_PORT_LIST* portList) {
    sim::SdkCall call(kSetEnumSerialPorts, {sim::Arg(portList)}, {sim::Blob::Bytes(portList, sizeof *portList)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (portList == nullptr) {
        const bool initialized = sim::Locked(&sim::SimState::initialized);
        return call.Finish(initialized ? QXSIM_E_PARAMETER : QXSIM_E_NOT_INITIALIZED);
    }
    return call.Finish(sim::SetEnumSerialPorts(*portList));
}

QX_API int32_t QX_CAML_GetDeviceBaudrate(void* handle, uint32_t* baudrate) {
    return sim::SettingGetterCall(kGetDeviceBaudrate, handle, baudrate, sim::GetDeviceBaudRate);
}

QX_API int32_t QX_CAML_SetDeviceBaudrate(void* handle, uint32_t baudrate) {
    return sim::SettingSetterCall(kSetDeviceBaudrate, handle, baudrate, sim::SetDeviceBaudRate);
}

QX_API int32_t QX_CAML_GetSupportBaudrates(void* handle, uint32_t* baudrates) {
    return sim::SettingGetterCall(kGetSupportBaudrates, handle, baudrates, sim::GetSupportedBaudRates);
}

QX_API int32_t QX_CAML_SetGenCPTimeOut(void* handle, uint32_t timeoutMs) {
    return sim::SettingSetterCall(kSetGenCPTimeOut, handle, timeoutMs, sim::SetGenCpTimeout);
}

QX_EXTERN_C_END
