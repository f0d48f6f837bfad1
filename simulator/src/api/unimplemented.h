// The shared frame of SDK functions that a family has not implemented yet: record the call with its
// arguments and input records, take a scripted status and scripted output bytes, and otherwise
// answer QXSIM_E_NOT_SUPPORTED.
#pragma once
#include <cstring>
#include <initializer_list>
#include <utility>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/call_log.h"
#include "core/function_registry.h"
#include "core/scripts.h"

namespace sim {

inline int32_t Unimplemented(const sim::FunctionId& id, std::initializer_list<int64_t> args,
                      std::initializer_list<sim::Blob> blobs, std::initializer_list<std::pair<int, void*>> outputs) {
    if (sim::Calls().Recording()) {
        sim::Calls().Record(id.Index(), args.begin(), args.size(), blobs.begin(), blobs.size());
    }
    std::optional<int32_t> status = sim::ScriptQueue().TakeStatus(id.Index());
    for (const auto& output : outputs) {
        std::optional<std::vector<uint8_t>> bytes = sim::ScriptQueue().TakeOutput(id.Index(), output.first);
        if (bytes && output.second != nullptr) std::memcpy(output.second, bytes->data(), bytes->size());
    }
    return status ? *status : QXSIM_E_NOT_SUPPORTED;
}

inline int64_t FloatArg(double value) {
    float f = static_cast<float>(value);
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace sim
