// GenTL producers: the interfaces of a producer (loaded on first use), the devices behind one of
// them, a handle for such a device, and dropping a producer. The work is gentl/'s: producer.h loads
// and lists, device.h serves the handle.
#include <cstring>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/sdk_call.h"
#include "core/state.h"
#include "gentl/device.h"
#include "gentl/producer.h"

namespace {

// Each exported function follows the same path: it opens an SdkCall with its arguments, returns at
// once with the scripted status if the call is scripted, and otherwise does the work and passes
// the status through Finish. The records chain the calls together: EnumInterfaces loads a producer
// and lists its interfaces, EnumDevices takes one of those records back and finds the producer
// again by its ctiIndex, and CreateDeviceHandle takes a device record. Where an id carries a
// number in braces, it is the position of the argument that Finish receives as an Output.
const sim::FunctionId kEnumInterfacesByGenTL{"QX_CC_EnumInterfacesByGenTL", {0}};
const sim::FunctionId kEnumDevicesByGenTL{"QX_CC_EnumDevicesByGenTL", {1}};
const sim::FunctionId kCreateHandleByGenTL{"QX_CC_CreateHandleByGenTL", {0}};
const sim::FunctionId kUnloadGenTLLibrary{"QX_CC_UnloadGenTLLibrary"};

int32_t EnumInterfaces(QX_GENTL_IF_LIST* list, const char* producer) {
    // This comes before the null check, so a null list before initialization gives
    // QXSIM_E_NOT_INITIALIZED, not QXSIM_E_PARAMETER.
    if (!sim::Locked(&sim::SimState::initialized)) return QXSIM_E_NOT_INITIALIZED;
    if (list == nullptr) return QXSIM_E_PARAMETER;
    sim::gentl::ProducerRef loaded;
    int32_t status = sim::gentl::LoadProducer(producer, loaded);
    if (status != QXSIM_OK) return status;
    // Filled locally and copied out only on success, so a failed listing leaves the caller's list
    // as it was.
    QX_GENTL_IF_LIST result{};
    status = loaded->ListInterfaces(result);
    if (status == QXSIM_OK) *list = result;
    return status;
}

int32_t EnumDevices(const QX_GENTL_IF_INFO* info, QX_GENTL_DEV_LIST* list) {
    if (!sim::Locked(&sim::SimState::initialized)) return QXSIM_E_NOT_INITIALIZED;
    if (info == nullptr || list == nullptr) return QXSIM_E_PARAMETER;
    // The index is the record's only tie to its producer; one that finds none counts as a bad
    // parameter, and nothing is loaded here.
    const sim::gentl::ProducerRef producer = sim::gentl::FindProducer(info->ctiIndex);
    if (!producer) return QXSIM_E_PARAMETER;
    // The field may be full with no terminator. The extra zeroed byte ends the string in that
    // case: were the field 64 bytes and all used, 64 would be copied and id[64] would stay 0.
    char id[sizeof info->interfaceID + 1] = {0};
    std::memcpy(id, info->interfaceID, strnlen(info->interfaceID, sizeof info->interfaceID));
    QX_GENTL_DEV_LIST result{};
    const int32_t status = producer->ListDevices(id, result);
    if (status == QXSIM_OK) *list = result;
    return status;
}

int32_t Unload(const char* producer) {
    if (!sim::Locked(&sim::SimState::initialized)) return QXSIM_E_NOT_INITIALIZED;
    // The name goes on as given, so a null or unknown one is answered by UnloadProducer.
    return sim::gentl::UnloadProducer(producer);
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_CC_EnumInterfacesByGenTL(QX_GENTL_IF_LIST* interfaceList, const char* producer) {
    sim::SdkCall call(kEnumInterfacesByGenTL, {sim::Arg(interfaceList), sim::Arg(producer)}, {sim::Blob::Text(producer)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = EnumInterfaces(interfaceList, producer);
    // The output is handed over whatever the status; sizeof does not evaluate its operand, so a
    // null list is not dereferenced here.
    return call.Finish(status, {sim::Output(0, interfaceList, sizeof *interfaceList)});
}

QX_API int32_t QX_CC_EnumDevicesByGenTL(const QX_GENTL_IF_INFO* interfaceInfo, QX_GENTL_DEV_LIST* deviceList) {
    sim::SdkCall call(kEnumDevicesByGenTL, {sim::Arg(interfaceInfo), sim::Arg(deviceList)},
                      {sim::Blob::Bytes(interfaceInfo, sizeof *interfaceInfo)});
    if (call.Scripted()) return call.ScriptedStatus();
    const int32_t status = EnumDevices(interfaceInfo, deviceList);
    return call.Finish(status, {sim::Output(1, deviceList, sizeof *deviceList)});
}

QX_API int32_t QX_CC_CreateHandleByGenTL(void** handle, const QX_GENTL_DEV_INFO* deviceInfo) {
    sim::SdkCall call(kCreateHandleByGenTL, {sim::Arg(handle), sim::Arg(deviceInfo)},
                      {sim::Blob::Bytes(deviceInfo, sizeof *deviceInfo)});
    if (call.Scripted()) return call.ScriptedStatus();
    // Both pointers go on as given, and the status for a null one is CreateDeviceHandle's to
    // choose.
    const int32_t status = sim::gentl::CreateDeviceHandle(handle, deviceInfo);
    return call.Finish(status, {sim::Output(0, handle, sizeof *handle)});
}

QX_API int32_t QX_CC_UnloadGenTLLibrary(const char* producer) {
    sim::SdkCall call(kUnloadGenTLLibrary, {sim::Arg(producer)}, {sim::Blob::Text(producer)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Unload(producer));
}

QX_EXTERN_C_END
