// SDK functions of the nodes family that are not implemented yet (see api/unimplemented.h). Each one
// moves out of this file when the family implements it.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;
using sim::FloatArg;

// In the calls that read a node, the parameters are handle 0, key 1 and the destination 2, hence
// {2}. The calls that set a node also have their value at position 2, but there it is an input, so
// their sets are empty.
const sim::FunctionId kQX_CC_GetIntValueEx("QX_CC_GetIntValueEx", {2});
const sim::FunctionId kQX_CC_SetIntValueEx("QX_CC_SetIntValueEx", {});
const sim::FunctionId kQX_CC_GetEnumValue("QX_CC_GetEnumValue", {2});
const sim::FunctionId kQX_CC_SetEnumValue("QX_CC_SetEnumValue", {});
const sim::FunctionId kQX_CC_SetEnumValueByString("QX_CC_SetEnumValueByString", {});
const sim::FunctionId kQX_CC_GetEnumEntrySymbolic("QX_CC_GetEnumEntrySymbolic", {2});
const sim::FunctionId kQX_CC_GetFloatValue("QX_CC_GetFloatValue", {2});
const sim::FunctionId kQX_CC_SetFloatValue("QX_CC_SetFloatValue", {});
const sim::FunctionId kQX_CC_GetBoolValue("QX_CC_GetBoolValue", {2});
const sim::FunctionId kQX_CC_SetBoolValue("QX_CC_SetBoolValue", {});
const sim::FunctionId kQX_CC_GetStringValue("QX_CC_GetStringValue", {2});
const sim::FunctionId kQX_CC_SetStringValue("QX_CC_SetStringValue", {});
const sim::FunctionId kQX_CC_SetCommandValue("QX_CC_SetCommandValue", {});
// This is the one call of the group that takes no key; its handle is the only argument.
const sim::FunctionId kQX_CC_InvalidateNodes("QX_CC_InvalidateNodes", {});

}  // namespace

extern "C" {

// The key is needed as text as well as an address, since the pointer value does not say which node
// was asked for. The destination is the caller's own record, named by the pair {2, value} to match
// the id.
QX_API int32_t QX_CC_GetIntValueEx(void*handle, const char*key, QXCC_INTVALUE_EX*value) {
    int32_t status = Unimplemented(kQX_CC_GetIntValueEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), sim::Arg(reinterpret_cast<const void*>(value))}, {sim::Blob::Text(key)}, {{2, value}});
    return status;
}

// value is handed to Arg as a 64-bit integer, without narrowing. Position 2 is the number itself
// here, while in the getter it is the address of a record.
QX_API int32_t QX_CC_SetIntValueEx(void*handle, const char*key, int64_t value) {
    int32_t status = Unimplemented(kQX_CC_SetIntValueEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), sim::Arg(value)}, {sim::Blob::Text(key)}, {});
    return status;
}

QX_API int32_t QX_CC_GetEnumValue(void*handle, const char*key, QXCC_ENUMVALUE*value) {
    int32_t status = Unimplemented(kQX_CC_GetEnumValue, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), sim::Arg(reinterpret_cast<const void*>(value))}, {sim::Blob::Text(key)}, {{2, value}});
    return status;
}

// The entry is chosen by its number, so only the key becomes a blob. Choosing it by name goes
// through QX_CC_SetEnumValueByString, which has a second text to capture.
QX_API int32_t QX_CC_SetEnumValue(void*handle, const char*key, uint32_t value) {
    int32_t status = Unimplemented(kQX_CC_SetEnumValue, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), sim::Arg(value)}, {sim::Blob::Text(key)}, {});
    return status;
}

// Blob order follows parameter order: key is blob 0 and symbolic is blob 1. With key "PixelFormat"
// and symbolic "Mono8", blob 0 holds "PixelFormat" and blob 1 holds "Mono8", while arguments 1 and
// 2 hold just the two addresses. Swapping the blobs would compile, as both are plain text.
QX_API int32_t QX_CC_SetEnumValueByString(void*handle, const char*key, const char*symbolic) {
    int32_t status = Unimplemented(kQX_CC_SetEnumValueByString, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), sim::Arg(reinterpret_cast<const void*>(symbolic))}, {sim::Blob::Text(key), sim::Blob::Text(symbolic)}, {});
    return status;
}

// entry is not const and is treated purely as an output. Anything the caller has filled in
// beforehand is not captured, only the address of the record and the text of the key.
QX_API int32_t QX_CC_GetEnumEntrySymbolic(void*handle, const char*key, QXCC_ENUMENTRY*entry) {
    int32_t status = Unimplemented(kQX_CC_GetEnumEntrySymbolic, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), sim::Arg(reinterpret_cast<const void*>(entry))}, {sim::Blob::Text(key)}, {{2, entry}});
    return status;
}

QX_API int32_t QX_CC_GetFloatValue(void*handle, const char*key, QXCC_FLOATVALUE*value) {
    int32_t status = Unimplemented(kQX_CC_GetFloatValue, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), sim::Arg(reinterpret_cast<const void*>(value))}, {sim::Blob::Text(key)}, {{2, value}});
    return status;
}

// The float goes through FloatArg, unlike the integer and bool setters, which use Arg. Keep that
// distinction when copying one of these functions for another value type.
QX_API int32_t QX_CC_SetFloatValue(void*handle, const char*key, float value) {
    int32_t status = Unimplemented(kQX_CC_SetFloatValue, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), FloatArg(value)}, {sim::Blob::Text(key)}, {});
    return status;
}

// The destination is a plain bool of the caller and not a value record as in the other getters,
// yet it keeps position 2 and is paired in the same way.
QX_API int32_t QX_CC_GetBoolValue(void*handle, const char*key, bool*value) {
    int32_t status = Unimplemented(kQX_CC_GetBoolValue, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), sim::Arg(reinterpret_cast<const void*>(value))}, {sim::Blob::Text(key)}, {{2, value}});
    return status;
}

// The bool is passed by value, so there is no pointer to pair and the output list is empty, in
// line with the empty set in its id.
QX_API int32_t QX_CC_SetBoolValue(void*handle, const char*key, bool value) {
    int32_t status = Unimplemented(kQX_CC_SetBoolValue, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), sim::Arg(value)}, {sim::Blob::Text(key)}, {});
    return status;
}

QX_API int32_t QX_CC_GetStringValue(void*handle, const char*key, QXCC_STRINGVALUE*value) {
    int32_t status = Unimplemented(kQX_CC_GetStringValue, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), sim::Arg(reinterpret_cast<const void*>(value))}, {sim::Blob::Text(key)}, {{2, value}});
    return status;
}

// The new value is text, so it needs a blob of its own after the key: blob 0 is the key, blob 1
// the value. Neither pointer is tested for null before it is handed to Text.
QX_API int32_t QX_CC_SetStringValue(void*handle, const char*key, const char*value) {
    int32_t status = Unimplemented(kQX_CC_SetStringValue, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key)), sim::Arg(reinterpret_cast<const void*>(value))}, {sim::Blob::Text(key), sim::Blob::Text(value)}, {});
    return status;
}

// A command node has no value to pass, so the key is all that identifies the request.
QX_API int32_t QX_CC_SetCommandValue(void*handle, const char*key) {
    int32_t status = Unimplemented(kQX_CC_SetCommandValue, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(key))}, {sim::Blob::Text(key)}, {});
    return status;
}

QX_API int32_t QX_CC_InvalidateNodes(void*handle) {
    int32_t status = Unimplemented(kQX_CC_InvalidateNodes, {sim::Arg(reinterpret_cast<const void*>(handle))}, {}, {});
    return status;
}

}  // extern "C"
