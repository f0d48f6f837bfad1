// SDK functions of the conversion family that are not implemented yet (see api/unimplemented.h). Each one
// moves out of this file when the family implements it.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;

const sim::FunctionId kQX_CC_ConvertPixelType("QX_CC_ConvertPixelType", {1});
const sim::FunctionId kQX_CC_ConvertPixelTypeEx("QX_CC_ConvertPixelTypeEx", {1});

}  // namespace

extern "C" {

QX_API int32_t QX_CC_ConvertPixelType(void*handle, QX_CONVERSION_INFO*conversion) {
    int32_t status = Unimplemented(kQX_CC_ConvertPixelType, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(conversion))}, {}, {{1, conversion}});
    return status;
}

QX_API int32_t QX_CC_ConvertPixelTypeEx(void*handle, QX_CONVERSION_INFO_EX*conversion) {
    int32_t status = Unimplemented(kQX_CC_ConvertPixelTypeEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(conversion))}, {}, {{1, conversion}});
    return status;
}

}  // extern "C"
