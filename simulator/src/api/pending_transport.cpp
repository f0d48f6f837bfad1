// SDK functions of USB3 and Camera Link transport control that the virtual SDK does not implement yet (see
// api/unimplemented.h). Implementing one removes it from this file; an emptied file is deleted.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;

// The USB calls come in pairs: the getter has its destination at position 1 and so declares {1},
// while the setter has a plain number there and declares nothing.
const sim::FunctionId kQX_USB_GetTransferSize("QX_USB_GetTransferSize", {1});
const sim::FunctionId kQX_USB_SetTransferSize("QX_USB_SetTransferSize", {});
const sim::FunctionId kQX_USB_GetTransferWays("QX_USB_GetTransferWays", {1});
const sim::FunctionId kQX_USB_SetTransferWays("QX_USB_SetTransferWays", {});
const sim::FunctionId kQX_USB_GetSyncTimeOut("QX_USB_GetSyncTimeOut", {1});
const sim::FunctionId kQX_USB_SetSyncTimeOut("QX_USB_SetSyncTimeOut", {});
const sim::FunctionId kQX_USB_SetEventNodeNum("QX_USB_SetEventNodeNum", {});
// The port list call takes no handle, so its only parameter is position 0, unlike the {1} of the
// other getters here.
const sim::FunctionId kQX_CAML_GetSerialPortList("QX_CAML_GetSerialPortList", {0});
// It takes the same list type as QX_CAML_GetSerialPortList, but through a const pointer: the list
// is an input here and the set stays empty.
const sim::FunctionId kQX_CAML_SetEnumSerialPorts("QX_CAML_SetEnumSerialPorts", {});
const sim::FunctionId kQX_CAML_GetDeviceBaudrate("QX_CAML_GetDeviceBaudrate", {1});
const sim::FunctionId kQX_CAML_SetDeviceBaudrate("QX_CAML_SetDeviceBaudrate", {});
const sim::FunctionId kQX_CAML_GetSupportBaudrates("QX_CAML_GetSupportBaudrates", {1});
const sim::FunctionId kQX_CAML_SetGenCPTimeOut("QX_CAML_SetGenCPTimeOut", {});

}  // namespace

extern "C" {

// Argument 1 is the address of the caller's variable, and the pair {1, transferSize} names that
// same variable as the place for a scripted value.
QX_API int32_t QX_USB_GetTransferSize(void*handle, uint32_t*transferSize) {
    int32_t status = Unimplemented(kQX_USB_GetTransferSize, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(transferSize))}, {}, {{1, transferSize}});
    return status;
}

// Argument 1 is the number itself: a call with 1048576 passes 1048576, where the getter would pass
// an address. No limit is applied in this function.
QX_API int32_t QX_USB_SetTransferSize(void*handle, uint32_t transferSize) {
    int32_t status = Unimplemented(kQX_USB_SetTransferSize, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(transferSize)}, {}, {});
    return status;
}

// The destination is a uint32_t just as in QX_USB_GetTransferSize, so the compiler would not
// notice the two ids being exchanged.
QX_API int32_t QX_USB_GetTransferWays(void*handle, uint32_t*transferWays) {
    int32_t status = Unimplemented(kQX_USB_GetTransferWays, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(transferWays))}, {}, {{1, transferWays}});
    return status;
}

QX_API int32_t QX_USB_SetTransferWays(void*handle, uint32_t transferWays) {
    int32_t status = Unimplemented(kQX_USB_SetTransferWays, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(transferWays)}, {}, {});
    return status;
}

// timeoutMs is a pointer here and a plain number in the matching setter. The shared name does not
// make the two interchangeable: this one is an output.
QX_API int32_t QX_USB_GetSyncTimeOut(void*handle, uint32_t*timeoutMs) {
    int32_t status = Unimplemented(kQX_USB_GetSyncTimeOut, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(timeoutMs))}, {}, {{1, timeoutMs}});
    return status;
}

// The timeout is only a value to pass on; this function does no waiting of its own.
QX_API int32_t QX_USB_SetSyncTimeOut(void*handle, uint32_t timeoutMs) {
    int32_t status = Unimplemented(kQX_USB_SetSyncTimeOut, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(timeoutMs)}, {}, {});
    return status;
}

// This setter has no getter beside it in the group, so nothing here reads the number back.
QX_API int32_t QX_USB_SetEventNodeNum(void*handle, uint32_t eventNodeNum) {
    int32_t status = Unimplemented(kQX_USB_SetEventNodeNum, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(eventNodeNum)}, {}, {});
    return status;
}

// The list is both argument 0 and output 0. Its content on entry is not captured, in contrast to
// QX_CAML_SetEnumSerialPorts.
QX_API int32_t QX_CAML_GetSerialPortList(QX_CAML_SERIAL_PORT_LIST*portList) {
    int32_t status = Unimplemented(kQX_CAML_GetSerialPortList, {sim::Arg(reinterpret_cast<const void*>(portList))}, {}, {{0, portList}});
    return status;
}

// The whole list record is captured as blob 0, with its size taken from the type, so the blob has
// the same length however many ports the caller has filled in.
QX_API int32_t QX_CAML_SetEnumSerialPorts(const QX_CAML_SERIAL_PORT_LIST*portList) {
    int32_t status = Unimplemented(kQX_CAML_SetEnumSerialPorts, {sim::Arg(reinterpret_cast<const void*>(portList))}, {sim::Blob::Bytes(portList, sizeof(*portList))}, {});
    return status;
}

// The rate is returned through output 1 as a uint32_t, the same type that
// QX_CAML_SetDeviceBaudrate takes by value.
QX_API int32_t QX_CAML_GetDeviceBaudrate(void*handle, uint32_t*baudrate) {
    int32_t status = Unimplemented(kQX_CAML_GetDeviceBaudrate, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(baudrate))}, {}, {{1, baudrate}});
    return status;
}

QX_API int32_t QX_CAML_SetDeviceBaudrate(void*handle, uint32_t baudrate) {
    int32_t status = Unimplemented(kQX_CAML_SetDeviceBaudrate, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(baudrate)}, {}, {});
    return status;
}

// The signature equals that of QX_CAML_GetDeviceBaudrate, including the single uint32_t
// destination, so the right id matters here too.
QX_API int32_t QX_CAML_GetSupportBaudrates(void*handle, uint32_t*baudrates) {
    int32_t status = Unimplemented(kQX_CAML_GetSupportBaudrates, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(baudrates))}, {}, {{1, baudrates}});
    return status;
}

// The handle comes first as in the other device calls, so timeoutMs is argument 1. It is an input
// and is passed on unchecked, 0 included.
QX_API int32_t QX_CAML_SetGenCPTimeOut(void*handle, uint32_t timeoutMs) {
    int32_t status = Unimplemented(kQX_CAML_SetGenCPTimeOut, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(timeoutMs)}, {}, {});
    return status;
}

}  // extern "C"
