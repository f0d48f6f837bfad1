// The frame of every SDK function: record the call, honour scripted statuses and outputs.
//
//   QX_API int32_t QX_CC_Something(void* handle, uint32_t value, QX_RECORD* out) {
//       sim::SdkCall call(kSomething, {sim::Arg(handle), sim::Arg(value), sim::Arg(out)});
//       if (call.Scripted()) return call.ScriptedStatus();   // work skipped, outputs untouched
//       int32_t status = ...the work...;
//       return call.Finish(status, {sim::Output(2, out, sizeof *out)});
//   }
//
// Constructing the call sets up the simulator on first use, appends the log entry (arguments and
// copies of the input blobs, taken before any work) and takes the function's first queued status.
// Finish copies queued output bytes over the named output arguments, whatever the status of the
// work, up to each argument's capacity, and returns the status.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "core/call_log.h"
#include "core/function_registry.h"

namespace sim {

struct Output {
    int argIndex;
    void* target;     // null: nothing is written (the queued bytes are still used up)
    size_t capacity;  // bytes the caller gave for the argument

    Output(int index, void* pointer, size_t size) : argIndex(index), target(pointer), capacity(size) {}
};

class SdkCall {
public:
    SdkCall(const FunctionId& function, std::initializer_list<int64_t> args, std::initializer_list<Blob> blobs = {});

    // A non-zero status was queued: return it without doing the work.
    bool Scripted() const { return scripted_ != 0; }
    int32_t ScriptedStatus() const { return scripted_; }

    int32_t Finish(int32_t status, std::initializer_list<Output> outputs = {}) const;

private:
    int function_;
    int32_t scripted_ = 0;
};

}  // namespace sim
