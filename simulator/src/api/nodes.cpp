// Feature nodes: reading and writing one node of an open device by its SFNC name (integer, float,
// enumeration, boolean, string and command nodes) and dropping cached node values.
//
// Every call checks, in this order: the handle (ResolveOpenDevice: initialised, known, open, with
// access, plugged in), null pointers (QXSIM_E_PARAMETER), the node's name (QXSIM_E_NODE_NOT_FOUND,
// also for a node this device lacks) and type (QXSIM_E_NODE_TYPE); a write then the access
// (QXSIM_E_ACCESS_DENIED: a read-only node, a monitor handle, a node locked while grabbing, or one
// its device locks now) and the value (QXSIM_E_OUT_OF_RANGE). Outputs are written only on success.
// The node table (nodes/node_table.h) does the reading and writing under the state mutex.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/backend.h"
#include "core/sdk_call.h"
#include "core/sdk_log.h"
#include "core/state.h"
#include "nodes/node_table.h"
#include "transport/control_channel.h"

namespace {

// The number is the zero-based position of the argument that can take scripted output: handle is
// 0, key is 1 and the caller's record is 2. The setters, the command and the invalidation list
// none, since they return a status alone.
const sim::FunctionId kGetIntValueEx{"QX_CC_GetIntValueEx", {2}};
const sim::FunctionId kSetIntValueEx{"QX_CC_SetIntValueEx"};
const sim::FunctionId kGetEnumValue{"QX_CC_GetEnumValue", {2}};
const sim::FunctionId kSetEnumValue{"QX_CC_SetEnumValue"};
const sim::FunctionId kSetEnumValueByString{"QX_CC_SetEnumValueByString"};
const sim::FunctionId kGetEnumEntrySymbolic{"QX_CC_GetEnumEntrySymbolic", {2}};
const sim::FunctionId kGetFloatValue{"QX_CC_GetFloatValue", {2}};
const sim::FunctionId kSetFloatValue{"QX_CC_SetFloatValue"};
const sim::FunctionId kGetBoolValue{"QX_CC_GetBoolValue", {2}};
const sim::FunctionId kSetBoolValue{"QX_CC_SetBoolValue"};
const sim::FunctionId kGetStringValue{"QX_CC_GetStringValue", {2}};
const sim::FunctionId kSetStringValue{"QX_CC_SetStringValue"};
const sim::FunctionId kSetCommandValue{"QX_CC_SetCommandValue"};
const sim::FunctionId kInvalidateNodes{"QX_CC_InvalidateNodes"};

// A float argument as the call log keeps it: its bit pattern.
int64_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Widening from unsigned keeps the log value positive: 1.0f has the bits 0x3F800000 and is
    // logged as 1065353216, and -1.0f becomes 3212836864. Copying the bytes avoids reading a float
    // through an integer pointer.
    return bits;
}

// Chooses how far OnNode goes: a read returns while still under the mutex, a write passes the
// access checks first and has its after-effects once the mutex is free.
enum class Use { kRead, kWrite };

// Runs `work(node, device)` under the state mutex once the entry checks have passed, and for a
// successful write what follows it outside the mutex: a command runs, a trigger waiter is woken,
// the SDK log gets a line. `present` is false when a required pointer besides the name is null.
template <class Work>
int32_t OnNode(void* token, const char* name, bool present, sim::NodeType type, Use use, const char* function,
               Work work) {
    // The handle is resolved before the pointers are looked at, so a bad handle wins over a null
    // name when both are wrong.
    sim::HandleRef handle;
    int32_t status = sim::ResolveOpenDevice(token, handle);
    if (status != QXSIM_OK) return status;
    if (name == nullptr || !present) return QXSIM_E_PARAMETER;
    // The device answers over its link: a serial exchange, a synchronous USB transfer.
    status = sim::ControlRoundTrip(*handle, type, use == Use::kWrite);
    // The exchange comes before the lookup, so an unknown name still costs a round trip and a link
    // failure hides a wrong name. It also comes before the lock, so a slow link does not hold up
    // other threads that need the state.
    if (status != QXSIM_OK) return status;
    sim::VirtualDevice& device = *handle->Device();
    // The node pointer and the value text are declared outside the locked block because the
    // follow-up steps use them after the mutex is released.
    const sim::Node* node = nullptr;
    std::string value;
    {
        std::lock_guard<std::mutex> lock(sim::State().mutex);
        // Closed or taken over since the entry check.
        if (!handle->access.open) return QXSIM_E_CALL_ORDER;
        if (handle->access.lost) return QXSIM_E_ACCESS_DENIED;
        node = sim::FindNode(name, device);
        if (node == nullptr) return QXSIM_E_NODE_NOT_FOUND;
        // This test is what lets `work` use the accessors of its own type without checking: an
        // integer call on a float node stops here and does not reach getInt.
        if (node->type != type) return QXSIM_E_NODE_TYPE;
        if (use == Use::kWrite) {
            // The handle's own rights come before the node's, so a monitor handle gets the same
            // answer for a writable node as for a locked one.
            if (handle->access.mode == sim::kAccessMonitor) return QXSIM_E_ACCESS_DENIED;
            status = sim::CheckWritable(*node, device);
            if (status != QXSIM_OK) return status;
        }
        // `work` runs with the state mutex held, so it must not lock that mutex itself or do
        // anything slow.
        status = work(*node, device);
        // Reads leave here, and so do refused writes: a value out of range wakes no waiter and
        // leaves no line in the SDK log.
        if (status != QXSIM_OK || use == Use::kRead) return status;
        // The text is taken from the node after the write, still under the lock, so the log line
        // shows what the node holds and another thread cannot change it in between.
        value = sim::ValueText(*node, device);
    }
    // For a command, `work` has done nothing; this is where it takes effect, outside the mutex.
    // The call still returns QXSIM_OK, whatever the command leads to.
    if (type == sim::NodeType::kCommand) sim::ExecuteCommand(*node, device);
    // Waking comes after the new value is stored and the lock released, so a woken waiter can take
    // the mutex and see the change.
    if (node->wakesTriggerWait) sim::WakeTriggerWait(device);
    // Logging of writes is switched per handle; with the flag off the write itself is the same.
    if (handle->sdkLog) {
        if (type == sim::NodeType::kCommand) {
            sim::SdkLogLine("%s: handle %p executed %s", function, token, node->name);
        } else {
            sim::SdkLogLine("%s: handle %p set %s to %s", function, token, node->name, value.c_str());
        }
    }
    return QXSIM_OK;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_GetIntValueEx(void* handle, const char* key, QXCC_INTVALUE_EX* value) {
    // The call is recorded before any check, so refused calls are in the log too. The key goes in
    // twice: its address as an argument and its text as a blob.
    sim::SdkCall call(kGetIntValueEx, {sim::Arg(handle), sim::Arg(key), sim::Arg(value)}, {sim::Blob::Text(key)});
    // A scripted call ends here with the script's status, before the backend or the node table is
    // asked.
    if (call.Scripted()) return call.ScriptedStatus();
    // A handle that has a backend is served by it completely: the key and the record go over as
    // given, and none of OnNode's checks apply on this path.
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->GetInt(key, value), {sim::Output(2, value, sizeof *value)});
    QXCC_INTVALUE_EX result{};
    // The function name is empty because OnNode uses it just for the log line of a write, which a
    // read does not reach.
    const int32_t status = OnNode(handle, key, value != nullptr, sim::NodeType::kInteger, Use::kRead, "",
                                  [&result](const sim::Node& node, sim::VirtualDevice& device) {
                                      // The range is asked of the device at each call, under the
                                      // same lock as the current value, so value and limits belong
                                      // to one moment.
                                      const sim::IntRange range = node.intRange(device);
                                      result.curValue = node.getInt(device);
                                      result.max = range.max;
                                      result.min = range.min;
                                      result.inc = range.inc;
                                      return QXSIM_OK;
                                  });
    // The answer is built in a local and copied over in one step, so a failed call leaves the
    // caller's record untouched. A status of OK also proves that the pointer is not null, as
    // OnNode has tested it.
    if (status == QXSIM_OK) *value = result;
    // sizeof does not evaluate its operand, so naming *value here reads nothing even when the
    // pointer is null.
    return call.Finish(status, {sim::Output(2, value, sizeof *value)});
}

QX_API int32_t QX_CC_SetIntValueEx(void* handle, const char* key, int64_t value) {
    sim::SdkCall call(kSetIntValueEx, {sim::Arg(handle), sim::Arg(key), sim::Arg(value)}, {sim::Blob::Text(key)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->SetInt(key, value));
    // `present` is plain true because the key is the sole pointer to test, and OnNode tests it
    // itself.
    return call.Finish(OnNode(handle, key, true, sim::NodeType::kInteger, Use::kWrite, "QX_CC_SetIntValueEx",
                              [value](const sim::Node& node, sim::VirtualDevice& device) {
                                  return sim::WriteInteger(node, device, value);
                              }));
}

QX_API int32_t QX_CC_GetEnumValue(void* handle, const char* key, QXCC_ENUMVALUE* value) {
    sim::SdkCall call(kGetEnumValue, {sim::Arg(handle), sim::Arg(key), sim::Arg(value)}, {sim::Blob::Text(key)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->GetEnum(key, value), {sim::Output(2, value, sizeof *value)});
    // Zeroing the record starts the entry count at 0 and leaves the unused slots zero. An
    // enumeration of three entries fills slots 0 to 2 and reports a count of 3.
    QXCC_ENUMVALUE result{};
    const int32_t status = OnNode(handle, key, value != nullptr, sim::NodeType::kEnumeration, Use::kRead, "",
                                  [&result](const sim::Node& node, sim::VirtualDevice& device) {
                                      result.curValue = node.getEnum(device);
                                      // Never more entries than the record holds.
                                      for (const sim::EnumEntry& entry : *node.entries) {
                                          // Entries past the record's capacity are dropped without
                                          // an error, so a full count may mean that the node has
                                          // more.
                                          if (result.nSupportedNum == QX_MAX_ENUM_SUPPORT_NUM) break;
                                          result.supportValue[result.nSupportedNum++] = entry.value;
                                      }
                                      return QXSIM_OK;
                                  });
    if (status == QXSIM_OK) *value = result;
    return call.Finish(status, {sim::Output(2, value, sizeof *value)});
}

QX_API int32_t QX_CC_SetEnumValue(void* handle, const char* key, uint32_t value) {
    sim::SdkCall call(kSetEnumValue, {sim::Arg(handle), sim::Arg(key), sim::Arg(value)}, {sim::Blob::Text(key)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->SetEnum(key, value));
    return call.Finish(OnNode(handle, key, true, sim::NodeType::kEnumeration, Use::kWrite, "QX_CC_SetEnumValue",
                              [value](const sim::Node& node, sim::VirtualDevice& device) {
                                  return sim::WriteEnumeration(node, device, value);
                              }));
}

QX_API int32_t QX_CC_SetEnumValueByString(void* handle, const char* key, const char* symbolic) {
    sim::SdkCall call(kSetEnumValueByString, {sim::Arg(handle), sim::Arg(key), sim::Arg(symbolic)},
                      {sim::Blob::Text(key), sim::Blob::Text(symbolic)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->SetEnumByString(key, symbolic));
    // A null symbolic makes `present` false and ends in QXSIM_E_PARAMETER, so the write below can
    // rely on a real string.
    return call.Finish(OnNode(handle, key, symbolic != nullptr, sim::NodeType::kEnumeration, Use::kWrite,
                              "QX_CC_SetEnumValueByString",
                              [symbolic](const sim::Node& node, sim::VirtualDevice& device) {
                                  return sim::WriteEnumerationSymbolic(node, device, symbolic);
                              }));
}

QX_API int32_t QX_CC_GetEnumEntrySymbolic(void* handle, const char* key, QXCC_ENUMENTRY* entry) {
    // Unlike the other getters, this one logs the record's bytes as input, because the caller
    // passes the wanted number in its Value field.
    sim::SdkCall call(kGetEnumEntrySymbolic, {sim::Arg(handle), sim::Arg(key), sim::Arg(entry)},
                      {sim::Blob::Text(key), sim::Blob::Bytes(entry, sizeof *entry)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->GetEnumEntrySymbolic(key, entry), {sim::Output(2, entry, sizeof *entry)});
    // The input is read before OnNode has tested the pointer, hence the test here. The 0 used for
    // a null entry has no effect, since OnNode returns before the lookup.
    const uint32_t wanted = entry != nullptr ? entry->Value : 0;
    char symbolic[sizeof entry->Symbolic] = {};
    const int32_t status = OnNode(handle, key, entry != nullptr, sim::NodeType::kEnumeration, Use::kRead, "",
                                  [wanted, &symbolic](const sim::Node& node, sim::VirtualDevice&) {
                                      const sim::EnumEntry* found = sim::FindEntry(node, wanted);
                                      // A number that the enumeration does not have is a bad value
                                      // and not a missing node, so it gets the range error.
                                      if (found == nullptr) return QXSIM_E_OUT_OF_RANGE;
                                      // strncpy adds no terminator when the name fills the limit.
                                      // The last byte is left out of the copy and is already zero,
                                      // so a name that is too long is cut but still ends properly.
                                      std::strncpy(symbolic, found->symbolic, sizeof symbolic - 1);
                                      return QXSIM_OK;
                                  });
    // The entry's value is the caller's input and stays; only the name is written.
    if (status == QXSIM_OK) std::memcpy(entry->Symbolic, symbolic, sizeof symbolic);
    return call.Finish(status, {sim::Output(2, entry, sizeof *entry)});
}

QX_API int32_t QX_CC_GetFloatValue(void* handle, const char* key, QXCC_FLOATVALUE* value) {
    sim::SdkCall call(kGetFloatValue, {sim::Arg(handle), sim::Arg(key), sim::Arg(value)}, {sim::Blob::Text(key)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->GetFloat(key, value), {sim::Output(2, value, sizeof *value)});
    QXCC_FLOATVALUE result{};
    const int32_t status = OnNode(handle, key, value != nullptr, sim::NodeType::kFloat, Use::kRead, "",
                                  [&result](const sim::Node& node, sim::VirtualDevice& device) {
                                      const sim::FloatRange range = node.floatRange(device);
                                      // The record holds floats, so a value or limit with more
                                      // precision is rounded here and may differ slightly from the
                                      // one the node works with.
                                      result.curValue = static_cast<float>(node.getFloat(device));
                                      result.max = static_cast<float>(range.max);
                                      result.min = static_cast<float>(range.min);
                                      return QXSIM_OK;
                                  });
    if (status == QXSIM_OK) *value = result;
    return call.Finish(status, {sim::Output(2, value, sizeof *value)});
}

QX_API int32_t QX_CC_SetFloatValue(void* handle, const char* key, float value) {
    // The log keeps arguments as integers, so a plain conversion would turn 0.5 into 0; the bit
    // pattern keeps the exact value.
    sim::SdkCall call(kSetFloatValue, {sim::Arg(handle), sim::Arg(key), FloatBits(value)}, {sim::Blob::Text(key)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->SetFloat(key, value));
    return call.Finish(OnNode(handle, key, true, sim::NodeType::kFloat, Use::kWrite, "QX_CC_SetFloatValue",
                              [value](const sim::Node& node, sim::VirtualDevice& device) {
                                  return sim::WriteFloat(node, device, value);
                              }));
}

QX_API int32_t QX_CC_GetBoolValue(void* handle, const char* key, bool* value) {
    sim::SdkCall call(kGetBoolValue, {sim::Arg(handle), sim::Arg(key), sim::Arg(value)}, {sim::Blob::Text(key)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->GetBool(key, value), {sim::Output(2, value, sizeof *value)});
    // The flag goes into a local first, so the caller's bool changes just on success, as with the
    // larger records.
    bool result = false;
    const int32_t status = OnNode(handle, key, value != nullptr, sim::NodeType::kBoolean, Use::kRead, "",
                                  [&result](const sim::Node& node, sim::VirtualDevice& device) {
                                      result = node.getBool(device);
                                      return QXSIM_OK;
                                  });
    if (status == QXSIM_OK) *value = result;
    return call.Finish(status, {sim::Output(2, value, sizeof *value)});
}

QX_API int32_t QX_CC_SetBoolValue(void* handle, const char* key, bool value) {
    sim::SdkCall call(kSetBoolValue, {sim::Arg(handle), sim::Arg(key), sim::Arg(value)}, {sim::Blob::Text(key)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->SetBool(key, value));
    return call.Finish(OnNode(handle, key, true, sim::NodeType::kBoolean, Use::kWrite, "QX_CC_SetBoolValue",
                              [value](const sim::Node& node, sim::VirtualDevice& device) {
                                  return sim::WriteBoolean(node, device, value);
                              }));
}

QX_API int32_t QX_CC_GetStringValue(void* handle, const char* key, QXCC_STRINGVALUE* value) {
    sim::SdkCall call(kGetStringValue, {sim::Arg(handle), sim::Arg(key), sim::Arg(value)}, {sim::Blob::Text(key)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->GetString(key, value), {sim::Output(2, value, sizeof *value)});
    // The zeroed record also supplies the string's terminator, since the copy below brings none.
    QXCC_STRINGVALUE result{};
    const int32_t status = OnNode(handle, key, value != nullptr, sim::NodeType::kString, Use::kRead, "",
                                  [&result](const sim::Node& node, sim::VirtualDevice& device) {
                                      // At most the field less its terminator, whatever the text.
                                      const std::string text = node.getString(device);
                                      // For a field of 64 bytes, a text of 100 characters would
                                      // keep 63 and one of 10 would keep all 10. The cut is not
                                      // reported.
                                      const size_t length = std::min(text.size(), sizeof result.curValue - 1);
                                      std::memcpy(result.curValue, text.data(), length);
                                      // This is the limit the node sets for its text, not the
                                      // length of the text just copied.
                                      result.maxLength = static_cast<int64_t>(node.maxLength(device));
                                      return QXSIM_OK;
                                  });
    if (status == QXSIM_OK) *value = result;
    return call.Finish(status, {sim::Output(2, value, sizeof *value)});
}

QX_API int32_t QX_CC_SetStringValue(void* handle, const char* key, const char* value) {
    sim::SdkCall call(kSetStringValue, {sim::Arg(handle), sim::Arg(key), sim::Arg(value)},
                      {sim::Blob::Text(key), sim::Blob::Text(value)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->SetString(key, value));
    // A null text is refused like a null key; an empty one is passed on, and WriteString decides
    // about it.
    return call.Finish(OnNode(handle, key, value != nullptr, sim::NodeType::kString, Use::kWrite,
                              "QX_CC_SetStringValue", [value](const sim::Node& node, sim::VirtualDevice& device) {
                                  return sim::WriteString(node, device, value);
                              }));
}

QX_API int32_t QX_CC_SetCommandValue(void* handle, const char* key) {
    sim::SdkCall call(kSetCommandValue, {sim::Arg(handle), sim::Arg(key)}, {sim::Blob::Text(key)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->Command(key));
    // The empty `work` is intended: the command needs the write checks under the lock, and OnNode
    // then runs it after the lock is released. An executing step placed in this lambda would run
    // with the mutex held.
    return call.Finish(OnNode(handle, key, true, sim::NodeType::kCommand, Use::kWrite, "QX_CC_SetCommandValue",
                              [](const sim::Node&, sim::VirtualDevice&) { return QXSIM_OK; }));
}

QX_API int32_t QX_CC_InvalidateNodes(void* handle) {
    sim::SdkCall call(kInvalidateNodes, {sim::Arg(handle)});
    if (call.Scripted()) return call.ScriptedStatus();
    if (const sim::BackendRef backend = sim::BackendOf(handle)) return call.Finish(backend->InvalidateNodes());
    // Node values are read from the device on every call: there is no cache to drop.
    sim::HandleRef resolved;
    // The resolved handle is not used; what counts is the status, so a closed or unknown handle is
    // still reported as an error.
    return call.Finish(sim::ResolveOpenDevice(handle, resolved));
}

QX_EXTERN_C_END
