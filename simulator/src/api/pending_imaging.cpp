// SDK functions of saving, transforms and tone that the virtual SDK does not implement yet (see
// api/unimplemented.h). Implementing one removes it from this file; an emptied file is deleted.
#include "api/unimplemented.h"

namespace {

using sim::Unimplemented;
using sim::FloatArg;

const sim::FunctionId kQX_CC_SaveImageEx2("QX_CC_SaveImageEx2", {1});
const sim::FunctionId kQX_CC_SaveImageEx3("QX_CC_SaveImageEx3", {1});
const sim::FunctionId kQX_CC_SaveImageToFile("QX_CC_SaveImageToFile", {1});
const sim::FunctionId kQX_CC_SaveImageToFileEx("QX_CC_SaveImageToFileEx", {1});
const sim::FunctionId kQX_CC_RotateImage("QX_CC_RotateImage", {1});
const sim::FunctionId kQX_CC_FlipImage("QX_CC_FlipImage", {1});
const sim::FunctionId kQX_CC_ImageContrast("QX_CC_ImageContrast", {1});
const sim::FunctionId kQX_CC_SetBayerGammaParam("QX_CC_SetBayerGammaParam", {});
const sim::FunctionId kQX_CC_SetGammaValue("QX_CC_SetGammaValue", {});
const sim::FunctionId kQX_CC_SetBayerGammaValue("QX_CC_SetBayerGammaValue", {});
const sim::FunctionId kQX_CC_SetBayerCvtQuality("QX_CC_SetBayerCvtQuality", {});
const sim::FunctionId kQX_CC_SetBayerFilterEnable("QX_CC_SetBayerFilterEnable", {});

}  // namespace

extern "C" {

QX_API int32_t QX_CC_SaveImageEx2(void*handle, QX_SAVE_IMAGE_INFO*saveInfo) {
    int32_t status = Unimplemented(kQX_CC_SaveImageEx2, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(saveInfo))}, {}, {{1, saveInfo}});
    return status;
}

QX_API int32_t QX_CC_SaveImageEx3(void*handle, QX_SAVE_IMAGE_INFO_EX*saveInfo) {
    int32_t status = Unimplemented(kQX_CC_SaveImageEx3, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(saveInfo))}, {}, {{1, saveInfo}});
    return status;
}

QX_API int32_t QX_CC_SaveImageToFile(void*handle, QX_SAVE_FILE_INFO*saveInfo) {
    int32_t status = Unimplemented(kQX_CC_SaveImageToFile, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(saveInfo))}, {}, {{1, saveInfo}});
    return status;
}

QX_API int32_t QX_CC_SaveImageToFileEx(void*handle, QX_SAVE_FILE_INFO_EX*saveInfo) {
    int32_t status = Unimplemented(kQX_CC_SaveImageToFileEx, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(saveInfo))}, {}, {{1, saveInfo}});
    return status;
}

QX_API int32_t QX_CC_RotateImage(void*handle, QX_ROTATION_INFO*rotation) {
    int32_t status = Unimplemented(kQX_CC_RotateImage, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(rotation))}, {}, {{1, rotation}});
    return status;
}

QX_API int32_t QX_CC_FlipImage(void*handle, QX_FLIP_INFO*flip) {
    int32_t status = Unimplemented(kQX_CC_FlipImage, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(flip))}, {}, {{1, flip}});
    return status;
}

QX_API int32_t QX_CC_ImageContrast(void*handle, QX_CONTRAST_INFO*contrast) {
    int32_t status = Unimplemented(kQX_CC_ImageContrast, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(contrast))}, {}, {{1, contrast}});
    return status;
}

QX_API int32_t QX_CC_SetBayerGammaParam(void*handle, const QX_GAMMA_INFO*gamma) {
    int32_t status = Unimplemented(kQX_CC_SetBayerGammaParam, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(reinterpret_cast<const void*>(gamma))}, {sim::Blob::Bytes(gamma, sizeof(*gamma))}, {});
    return status;
}

QX_API int32_t QX_CC_SetGammaValue(void*handle, uint32_t pixelType, float gamma) {
    int32_t status = Unimplemented(kQX_CC_SetGammaValue, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(pixelType), FloatArg(gamma)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_SetBayerGammaValue(void*handle, float gamma) {
    int32_t status = Unimplemented(kQX_CC_SetBayerGammaValue, {sim::Arg(reinterpret_cast<const void*>(handle)), FloatArg(gamma)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_SetBayerCvtQuality(void*handle, uint32_t quality) {
    int32_t status = Unimplemented(kQX_CC_SetBayerCvtQuality, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(quality)}, {}, {});
    return status;
}

QX_API int32_t QX_CC_SetBayerFilterEnable(void*handle, bool enable) {
    int32_t status = Unimplemented(kQX_CC_SetBayerFilterEnable, {sim::Arg(reinterpret_cast<const void*>(handle)), sim::Arg(enable)}, {}, {});
    return status;
}

}  // extern "C"
