/*
 * Wraps an SDK call in two steps: the constructor logs it and takes a scripted status, and Finish
 * lays scripted bytes over the outputs.
 */
#include "core/sdk_call.h"

#include <cstring>

#include "core/scripts.h"
#include "core/state.h"

namespace sim {

SdkCall::SdkCall(const FunctionId& function, std::initializer_list<int64_t> args, std::initializer_list<Blob> blobs)
    : function_(function.Index()) {
    State();  // sets the simulator up on the first call
    Calls().Record(function_, args.begin(), args.size(), blobs.begin(), blobs.size());
    const std::optional<int32_t> status = ScriptQueue().TakeStatus(function_);
    // A queued 0 is used up but leaves Scripted() false, so 0, 0, 5 lets two calls work and
    // scripts the third.
    if (status) scripted_ = *status;
}

int32_t SdkCall::Finish(int32_t status, std::initializer_list<Output> outputs) const {
    for (const Output& output : outputs) {
        const std::optional<std::vector<uint8_t>> bytes = ScriptQueue().TakeOutput(function_, output.argIndex);
        if (!bytes || output.target == nullptr || bytes->empty()) continue;
        std::memcpy(output.target, bytes->data(), bytes->size() < output.capacity ? bytes->size() : output.capacity);
    }
    return status;
}

}  // namespace sim
