// Image transforms: rotation by 90, 180 or 270 degrees clockwise (QX_CC_RotateImage), flipping
// (QX_CC_FlipImage) and contrast (QX_CC_ImageContrast) of a caller's image in any streamed format.
//
// Checks, the first failing one decides: initialised and a valid device handle (it need not be
// open); record, source and destination not null, width and height not 0, a known angle or flip
// direction, a contrast factor up to 10000 (QXSIM_E_PARAMETER); a known pixel format whose pixel
// groups suit the width, and for 90 and 270 degrees the result's width too (QXSIM_E_NOT_SUPPORTED);
// a source length of at least the image's size (QXSIM_E_PARAMETER); a destination capacity of at
// least that size (QXSIM_E_BUFFER_TOO_SMALL, the size needed left in the record's result length);
// source and destination not overlapping, except that contrast may work in place
// (QXSIM_E_PARAMETER). On success the destination holds the image and the record its length (and,
// for rotation and flipping, the result's width and height).
#include <cstdint>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/handles.h"
#include "core/sdk_call.h"
#include "imaging/buffers.h"
#include "imaging/convert.h"
#include "imaging/transform.h"

namespace {

const sim::FunctionId kRotateImage{"QX_CC_RotateImage", {1}};
const sim::FunctionId kFlipImage{"QX_CC_FlipImage", {1}};
const sim::FunctionId kImageContrast{"QX_CC_ImageContrast", {1}};

// The size checks both record kinds share; `bytes` receives the image's size.
int32_t CheckSizes(uint32_t format, uint32_t width, uint32_t height, uint32_t sourceLength, uint32_t capacity,
                   uint32_t& resultLength, uint64_t& bytes) {
    bytes = sim::ImageBytes(format, width, height);
    if (sourceLength < bytes) return QXSIM_E_PARAMETER;
    if (capacity < bytes) {
        resultLength = static_cast<uint32_t>(bytes);  // below the capacity field's range: fits
        return QXSIM_E_BUFFER_TOO_SMALL;
    }
    return QXSIM_OK;
}

bool TransformOf(const QX_ROTATION_INFO& record, sim::Transform& t) {
    switch (record.enRotationAngle) {
        case QX_IMG_ROTATION_90: t = sim::Transform::kRotate90; return true;
        case QX_IMG_ROTATION_180: t = sim::Transform::kRotate180; return true;
        case QX_IMG_ROTATION_270: t = sim::Transform::kRotate270; return true;
        default: return false;
    }
}

bool TransformOf(const QX_FLIP_INFO& record, sim::Transform& t) {
    switch (record.enFlipType) {
        case QX_IMG_FLIP_VERTICAL: t = sim::Transform::kFlipVertical; return true;
        case QX_IMG_FLIP_HORIZONTAL: t = sim::Transform::kFlipHorizontal; return true;
        default: return false;
    }
}

// QX_ROTATION_INFO and QX_FLIP_INFO differ only in the operation field.
template <typename Record>
int32_t Transform(void* handle, Record* r) {
    sim::HandleRef resolved;
    int32_t status = sim::ResolveCameraHandle(handle, resolved);
    if (status != QXSIM_OK) return status;
    if (r == nullptr || r->pSrcData == nullptr || r->pDstBuf == nullptr) return QXSIM_E_PARAMETER;
    sim::Transform transform{};
    if (r->nWidth == 0 || r->nHeight == 0 || !TransformOf(*r, transform)) return QXSIM_E_PARAMETER;
    sim::PixelFormatInfo format{};
    const uint32_t resultWidth = sim::SwapsSides(transform) ? r->nHeight : r->nWidth;
    const uint32_t resultHeight = sim::SwapsSides(transform) ? r->nWidth : r->nHeight;
    if (!sim::DescribePixelFormat(r->enPixelType, &format) || !sim::WidthFits(r->enPixelType, r->nWidth) ||
        !sim::WidthFits(r->enPixelType, resultWidth)) {
        return QXSIM_E_NOT_SUPPORTED;
    }
    uint64_t bytes = 0;
    status = CheckSizes(r->enPixelType, r->nWidth, r->nHeight, r->nSrcDataLen, r->nDstBufSize, r->nDstBufLen, bytes);
    if (status != QXSIM_OK) return status;
    if (sim::BuffersOverlap(r->pSrcData, bytes, r->pDstBuf, bytes)) return QXSIM_E_PARAMETER;
    status = sim::TransformImage(r->pSrcData, r->enPixelType, r->nWidth, r->nHeight, transform, r->pDstBuf);
    if (status != QXSIM_OK) return status;
    r->nDstBufLen = static_cast<uint32_t>(bytes);
    r->nWidth = resultWidth;
    r->nHeight = resultHeight;
    return QXSIM_OK;
}

int32_t Contrast(void* handle, QX_CONTRAST_INFO* r) {
    sim::HandleRef resolved;
    int32_t status = sim::ResolveCameraHandle(handle, resolved);
    if (status != QXSIM_OK) return status;
    if (r == nullptr || r->data == nullptr || r->pDstBuf == nullptr) return QXSIM_E_PARAMETER;
    if (r->width == 0 || r->height == 0 || r->ContrastFactor > sim::kMaxContrastFactor) return QXSIM_E_PARAMETER;
    sim::PixelFormatInfo format{};
    if (!sim::DescribePixelFormat(r->pixelType, &format) || !sim::WidthFits(r->pixelType, r->width)) {
        return QXSIM_E_NOT_SUPPORTED;
    }
    uint64_t bytes = 0;
    status = CheckSizes(r->pixelType, r->width, r->height, r->SrcBufLen, r->nDstBufSize, r->dstLen, bytes);
    if (status != QXSIM_OK) return status;
    if (r->data != r->pDstBuf && sim::BuffersOverlap(r->data, bytes, r->pDstBuf, bytes)) return QXSIM_E_PARAMETER;
    status = sim::AdjustContrast(r->data, r->pixelType, r->width, r->height, r->ContrastFactor, r->pDstBuf);
    if (status != QXSIM_OK) return status;
    r->dstLen = static_cast<uint32_t>(bytes);
    return QXSIM_OK;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_RotateImage(void* handle, QX_ROTATION_INFO* rotation) {
    sim::SdkCall call(kRotateImage, {sim::Arg(handle), sim::Arg(rotation)}, {sim::Blob::Bytes(rotation, sizeof *rotation)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Transform(handle, rotation), {sim::Output(1, rotation, sizeof *rotation)});
}

QX_API int32_t QX_CC_FlipImage(void* handle, QX_FLIP_INFO* flip) {
    sim::SdkCall call(kFlipImage, {sim::Arg(handle), sim::Arg(flip)}, {sim::Blob::Bytes(flip, sizeof *flip)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Transform(handle, flip), {sim::Output(1, flip, sizeof *flip)});
}

QX_API int32_t QX_CC_ImageContrast(void* handle, QX_CONTRAST_INFO* contrast) {
    sim::SdkCall call(kImageContrast, {sim::Arg(handle), sim::Arg(contrast)}, {sim::Blob::Bytes(contrast, sizeof *contrast)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Contrast(handle, contrast), {sim::Output(1, contrast, sizeof *contrast)});
}

QX_EXTERN_C_END
