// Names of the SDK functions the virtual SDK implements.
//
// Each API family defines one FunctionId per SDK function it implements, at namespace scope in its
// own source file. The id registers the name (so scripts and the call log can refer to it) and the
// 0-based C argument indices of the function's output arguments (the ones a scripted output may
// overwrite). Registration happens while the library loads; afterwards the registry is read-only.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace sim {

struct FunctionInfo {
    const char* name;
    std::vector<int> outputArgs;  // argument indices that QXSIM_ScriptOutput may target

    bool HasOutputArg(int index) const;
};

class FunctionId {
public:
    explicit FunctionId(const char* name, std::initializer_list<int> outputArgs = {});

    int Index() const { return index_; }
    const char* Name() const;

private:
    int index_;
};

// All registered functions, by index.
const std::vector<FunctionInfo>& Functions();

// The index of a function by name, or -1 for a name no family registered (or a null name).
int FindFunction(const char* name);

}  // namespace sim
