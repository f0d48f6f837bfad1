// The frame of an SDK function that reads or sets one unsigned 32-bit setting of a handle (the
// USB3 and Camera Link settings): the call is logged with the handle and the value (or the value's
// address), a scripted status short-circuits it, and a getter's output may be scripted.
#pragma once

#include <cstdint>

#include "core/sdk_call.h"

namespace sim {

inline int32_t SettingGetterCall(const FunctionId& id, void* handle, uint32_t* value,
                                 int32_t (*get)(void*, uint32_t*)) {
    SdkCall call(id, {Arg(handle), Arg(value)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(get(handle, value), {Output(1, value, sizeof *value)});
}

inline int32_t SettingSetterCall(const FunctionId& id, void* handle, uint32_t value,
                                 int32_t (*set)(void*, uint32_t)) {
    SdkCall call(id, {Arg(handle), Arg(value)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(set(handle, value));
}

}  // namespace sim
