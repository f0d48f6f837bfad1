#include "core/function_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sim {

namespace {

std::vector<FunctionInfo>& Registry() {
    // Function-local so that FunctionIds of any translation unit may register during static
    // initialisation regardless of the order in which the units are initialised.
    // Never destroyed: SDK threads may still name functions while the process exits.
    static auto* registry = new std::vector<FunctionInfo>;
    return *registry;
}

}  // namespace

bool FunctionInfo::HasOutputArg(int index) const {
    return std::find(outputArgs.begin(), outputArgs.end(), index) != outputArgs.end();
}

FunctionId::FunctionId(const char* name, std::initializer_list<int> outputArgs) {
    auto& registry = Registry();
    for (size_t i = 0; i < registry.size(); ++i) {
        if (std::strcmp(registry[i].name, name) == 0) {
            // Two families claiming one function is a build mistake; keep the first.
            std::fprintf(stderr, "quorix-sim: SDK function %s registered twice\n", name);
            index_ = static_cast<int>(i);
            return;
        }
    }
    index_ = static_cast<int>(registry.size());
    registry.push_back(FunctionInfo{name, std::vector<int>(outputArgs)});
}

const char* FunctionId::Name() const { return Registry()[static_cast<size_t>(index_)].name; }

const std::vector<FunctionInfo>& Functions() { return Registry(); }

int FindFunction(const char* name) {
    if (name == nullptr) return -1;
    const auto& registry = Registry();
    for (size_t i = 0; i < registry.size(); ++i) {
        if (std::strcmp(registry[i].name, name) == 0) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace sim
