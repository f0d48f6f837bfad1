// Image saving: a raw image encoded as BMP, JPEG, PNG or TIFF into the caller's buffer
// (QX_CC_SaveImageEx2 with 16-bit, QX_CC_SaveImageEx3 with 32-bit width and height) or into a file
// (QX_CC_SaveImageToFile with the path in the record, QX_CC_SaveImageToFileEx with a pointer to it).
//
// Checks, the first failing one decides: initialised and a valid device handle (it need not be
// open); record and source not null, a null destination only with capacity 0, a non-empty path
// (QXSIM_E_PARAMETER); then imaging/image_encoding.h's checks of the request; source and destination
// not overlapping (QXSIM_E_PARAMETER). A buffer too small for the file gives
// QXSIM_E_BUFFER_TOO_SMALL with imageLen set to the bytes needed and the buffer untouched; a file
// that cannot be written gives QXSIM_E_FILE and leaves nothing at the path (core/file_output.h).
// Bayer sources are demosaiced with the handle's Bayer quality and filter; tone curves and overlays
// do not apply to saved files, which keep the image as captured.
#include <cstdint>
#include <string>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/file_output.h"
#include "core/handles.h"
#include "core/sdk_call.h"
#include "imaging/buffers.h"
#include "imaging/handle_processing.h"
#include "imaging/image_encoding.h"

namespace {

const sim::FunctionId kSaveImageEx2{"QX_CC_SaveImageEx2", {1}};
const sim::FunctionId kSaveImageEx3{"QX_CC_SaveImageEx3", {1}};
const sim::FunctionId kSaveImageToFile{"QX_CC_SaveImageToFile"};
const sim::FunctionId kSaveImageToFileEx{"QX_CC_SaveImageToFileEx"};

// The request a save record describes, with the handle's conversion options; large Bayer frames
// are demosaiced on a few threads, since the encoder waits for the whole image.
template <typename Record>
sim::EncodeRequest RequestOf(const Record& record, sim::Handle& handle) {
    sim::ConversionOptions options = sim::HandleConversionOptions(handle);
    options.bandedBayer = true;
    return sim::EncodeRequest{record.data,   record.dataLen,   record.pixelType,  record.width, record.height,
                              record.imageType, record.jpgQuality, record.methodValue, options};
}

// QX_SAVE_IMAGE_INFO and QX_SAVE_IMAGE_INFO_EX differ only in the width of `width` and `height`.
template <typename Record>
int32_t SaveToBuffer(void* handle, Record* save) {
    sim::HandleRef resolved;
    int32_t status = sim::ResolveCameraHandle(handle, resolved);
    if (status != QXSIM_OK) return status;
    if (save == nullptr || save->data == nullptr) return QXSIM_E_PARAMETER;
    if (save->imageBuffer == nullptr && save->imageBufferSize != 0) return QXSIM_E_PARAMETER;
    const sim::EncodeRequest request = RequestOf(*save, *resolved);
    status = sim::CheckEncodeRequest(request);
    if (status != QXSIM_OK) return status;
    if (sim::BuffersOverlap(save->data, save->dataLen, save->imageBuffer, save->imageBufferSize)) return QXSIM_E_PARAMETER;
    uint64_t length = 0;
    status = sim::EncodeImage(request, save->imageBuffer, save->imageBufferSize, length);
    if (status == QXSIM_OK || status == QXSIM_E_BUFFER_TOO_SMALL) {
        save->imageLen = static_cast<uint32_t>(length > 0xFFFFFFFFu ? 0xFFFFFFFFu : length);
    }
    return status;
}

template <typename Record>
int32_t SaveToFile(void* handle, const Record* save, const char* pathText) {
    sim::HandleRef resolved;
    int32_t status = sim::ResolveCameraHandle(handle, resolved);
    if (status != QXSIM_OK) return status;
    if (save == nullptr || save->data == nullptr) return QXSIM_E_PARAMETER;
    std::string path;
    if (!sim::PathFromModifiedUtf8(pathText, path)) return QXSIM_E_PARAMETER;
    const sim::EncodeRequest request = RequestOf(*save, *resolved);
    status = sim::CheckEncodeRequest(request);
    if (status != QXSIM_OK) return status;
    std::vector<uint8_t> file;
    uint64_t length = 0;
    status = sim::EncodeImage(request, nullptr, 0, length, &file);
    if (status != QXSIM_OK) return status;
    return sim::WriteFileWhole(path, file.data(), file.size());
}

// The path field of QX_SAVE_FILE_INFO, read no further than the field (a path without its NUL
// is not a path).
const char* PathInRecord(const QX_SAVE_FILE_INFO* save) {
    if (save == nullptr) return nullptr;
    for (char c : save->imagePath) {
        if (c == '\0') return save->imagePath;
    }
    return nullptr;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_SaveImageEx2(void* handle, QX_SAVE_IMAGE_INFO* saveInfo) {
    sim::SdkCall call(kSaveImageEx2, {sim::Arg(handle), sim::Arg(saveInfo)},
                      {sim::Blob::Bytes(saveInfo, sizeof *saveInfo)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SaveToBuffer(handle, saveInfo), {sim::Output(1, saveInfo, sizeof *saveInfo)});
}

QX_API int32_t QX_CC_SaveImageEx3(void* handle, QX_SAVE_IMAGE_INFO_EX* saveInfo) {
    sim::SdkCall call(kSaveImageEx3, {sim::Arg(handle), sim::Arg(saveInfo)},
                      {sim::Blob::Bytes(saveInfo, sizeof *saveInfo)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SaveToBuffer(handle, saveInfo), {sim::Output(1, saveInfo, sizeof *saveInfo)});
}

QX_API int32_t QX_CC_SaveImageToFile(void* handle, QX_SAVE_FILE_INFO* saveInfo) {
    sim::SdkCall call(kSaveImageToFile, {sim::Arg(handle), sim::Arg(saveInfo)},
                      {sim::Blob::Bytes(saveInfo, sizeof *saveInfo)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SaveToFile(handle, saveInfo, PathInRecord(saveInfo)));
}

QX_API int32_t QX_CC_SaveImageToFileEx(void* handle, QX_SAVE_FILE_INFO_EX* saveInfo) {
    const char* path = saveInfo != nullptr ? saveInfo->imagePath : nullptr;
    sim::SdkCall call(kSaveImageToFileEx, {sim::Arg(handle), sim::Arg(saveInfo)},
                      {sim::Blob::Bytes(saveInfo, sizeof *saveInfo), sim::Blob::Text(path)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(SaveToFile(handle, saveInfo, path));
}

QX_EXTERN_C_END
