// SDK functions of device description and register memory that the virtual SDK does not implement yet (see
// api/unimplemented.h). Implementing one removes it from this file; an emptied file is deleted.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;

// The positions are handle 0, data 1, dataSize 2 and dataLen 3. Both the buffer and the length are
// filled for the caller, which gives {1, 3}; dataSize is an input.
const sim::FunctionId kQX_XML_GetGenICamXML("QX_XML_GetGenICamXML", {1, 3});
const sim::FunctionId kQX_XML_GetNodeAccessMode("QX_XML_GetNodeAccessMode", {2});
const sim::FunctionId kQX_XML_GetNodeInterfaceType("QX_XML_GetNodeInterfaceType", {2});
const sim::FunctionId kQX_CC_ReadMemory("QX_CC_ReadMemory", {});
const sim::FunctionId kQX_CC_WriteMemory("QX_CC_WriteMemory", {});

}  // namespace

extern "C" {

// dataSize and dataLen are different things: the first is the caller's capacity, passed by value,
// the second a pointer through which a length can be returned. Only dataLen appears among the
// outputs.
QX_API int32_t QX_XML_GetGenICamXML(void*handle, uint8_t*data, uint32_t dataSize, uint32_t*dataLen) {
    int32_t status = Unimplemented(kQX_XML_GetGenICamXML, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(data)), sim::Arg(dataSize), sim::Arg(reinterpret_cast<const void*>(dataLen))}, {}, {{1, data}, {3, dataLen}});
    return status;
}

// The node name is argument 1 but blob 0, because blobs are listed separately from the arguments.
QX_API int32_t QX_XML_GetNodeAccessMode(void*handle, const char*name, uint32_t*accessMode) {
    int32_t status = Unimplemented(kQX_XML_GetNodeAccessMode, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(name)), sim::Arg(reinterpret_cast<const void*>(accessMode))}, {sim::Blob::Text(name)}, {{2, accessMode}});
    return status;
}

// This has the same shape as QX_XML_GetNodeAccessMode, down to a uint32_t destination at position
// 2, so the id is what distinguishes the two calls.
QX_API int32_t QX_XML_GetNodeInterfaceType(void*handle, const char*name, uint32_t*interfaceType) {
    int32_t status = Unimplemented(kQX_XML_GetNodeInterfaceType, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(name)), sim::Arg(reinterpret_cast<const void*>(interfaceType))}, {sim::Blob::Text(name)}, {{2, interfaceType}});
    return status;
}

// The buffer comes before the address, so address is argument 2 and length argument 3. Both are
// int64_t, and swapping them would compile without a warning.
QX_API int32_t QX_CC_ReadMemory(void*handle, void*buffer, int64_t address, int64_t length) {
    int32_t status = Unimplemented(kQX_CC_ReadMemory, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(buffer)), sim::Arg(address), sim::Arg(length)}, {}, {});
    return status;
}

// buffer is const here, unlike in QX_CC_ReadMemory, but the argument order is the same. It is
// passed on as an address, with no blob of the bytes behind it.
QX_API int32_t QX_CC_WriteMemory(void*handle, const void*buffer, int64_t address, int64_t length) {
    int32_t status = Unimplemented(kQX_CC_WriteMemory, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(buffer)), sim::Arg(address), sim::Arg(length)}, {}, {});
    return status;
}

}  // extern "C"
