/*
 * Loads GenTL producer libraries, lists their interfaces and devices, and takes them down in
 * order. LoadProducer resolves the library's functions, opens its system module and enters the
 * Producer in a process-wide registry, where FindProducer later looks it up by index. Two kinds of
 * lock are in play: the registry's mutex guards the set of producers, and each producer's own
 * mutex guards its handles, records and clients. Dropping a producer first removes it from the
 * registry and only then unloads it, so callers still holding a reference get QXSIM_E_UNLOADED
 * from then on.
 */
#include "gentl/producer.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "QuorixSimStatus.h"
#include "core/sdk_log.h"
#include "core/state.h"

namespace sim::gentl {

namespace {

// How long an update of the interface or device list may take.
constexpr uint64_t kUpdateTimeoutMs = 1000;

// Indexes are handed out from loaded, which never goes down: load two producers (0 and 1), drop
// the first, and the next one gets 2. A ctiIndex in an old record therefore does not come to name
// a different producer.
struct Registry {
    std::mutex mutex;
    std::vector<ProducerRef> producers;  // guarded by mutex
    uint32_t loaded = 0;                 // producers loaded so far: the next one's index
};

// The static local is created on first use, and its initialisation is thread-safe in C++.
Registry& Producers() {
    static Registry* registry = new Registry;  // outlives every static destructor that may unload
    return *registry;
}

// Resolves every function the SDK calls; false when one is missing.
bool Resolve(void* library, Functions& fn) {
    bool complete = true;
    // Looks up one symbol and casts it to the member's own function-pointer type. Once complete is
    // false it stays false, though the remaining names are still looked up.
    auto take = [&](auto& pointer, const char* name) {
        void* symbol = dlsym(library, name);
        complete = complete && symbol != nullptr;
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(symbol);
    };
// The member name doubles as the exported symbol name, so a member of Functions must be spelled
// exactly as the producer exports it.
#define QX_GENTL_RESOLVE(name) take(fn.name, #name)
    QX_GENTL_RESOLVE(GCInitLib);
    QX_GENTL_RESOLVE(GCCloseLib);
    QX_GENTL_RESOLVE(GCReadPort);
    QX_GENTL_RESOLVE(GCWritePort);
    QX_GENTL_RESOLVE(GCGetNumPortURLs);
    QX_GENTL_RESOLVE(GCGetPortURLInfo);
    QX_GENTL_RESOLVE(GCRegisterEvent);
    QX_GENTL_RESOLVE(GCUnregisterEvent);
    QX_GENTL_RESOLVE(EventGetData);
    QX_GENTL_RESOLVE(EventFlush);
    QX_GENTL_RESOLVE(EventKill);
    QX_GENTL_RESOLVE(TLOpen);
    QX_GENTL_RESOLVE(TLClose);
    QX_GENTL_RESOLVE(TLUpdateInterfaceList);
    QX_GENTL_RESOLVE(TLGetNumInterfaces);
    QX_GENTL_RESOLVE(TLGetInterfaceID);
    QX_GENTL_RESOLVE(TLGetInterfaceInfo);
    QX_GENTL_RESOLVE(TLOpenInterface);
    QX_GENTL_RESOLVE(IFClose);
    QX_GENTL_RESOLVE(IFUpdateDeviceList);
    QX_GENTL_RESOLVE(IFGetNumDevices);
    QX_GENTL_RESOLVE(IFGetDeviceID);
    QX_GENTL_RESOLVE(IFGetDeviceInfo);
    QX_GENTL_RESOLVE(IFOpenDevice);
    QX_GENTL_RESOLVE(DevClose);
    QX_GENTL_RESOLVE(DevGetPort);
    QX_GENTL_RESOLVE(DevGetNumDataStreams);
    QX_GENTL_RESOLVE(DevGetDataStreamID);
    QX_GENTL_RESOLVE(DevOpenDataStream);
    QX_GENTL_RESOLVE(DSClose);
    QX_GENTL_RESOLVE(DSGetInfo);
    QX_GENTL_RESOLVE(DSAnnounceBuffer);
    QX_GENTL_RESOLVE(DSRevokeBuffer);
    QX_GENTL_RESOLVE(DSQueueBuffer);
    QX_GENTL_RESOLVE(DSFlushQueue);
    QX_GENTL_RESOLVE(DSStartAcquisition);
    QX_GENTL_RESOLVE(DSStopAcquisition);
    QX_GENTL_RESOLVE(DSGetBufferInfo);
#undef QX_GENTL_RESOLVE
    return complete;
}

// An ID list entry (TLGetInterfaceID, IFGetDeviceID) as a string; empty when the call fails.
template <class Query>
std::string IdAt(Query query) {
    char id[1024] = {0};
    // Capacity on entry; the producer overwrites it with the length it used.
    size_t size = sizeof id;
    if (query(id, &size) != GC_ERR_SUCCESS) return {};
    // Forces a terminator in case the producer filled the whole buffer without one.
    id[sizeof id - 1] = 0;
    return id;
}

// Swaps the list out under the lock and unloads outside it, because a client's shutdown may take
// time or call back into the registry. The count of loaded producers is kept, so indexes go on
// rising.
void UnloadAll() {
    std::vector<ProducerRef> producers;
    {
        Registry& registry = Producers();
        std::lock_guard<std::mutex> lock(registry.mutex);
        producers.swap(registry.producers);
    }
    for (const ProducerRef& producer : producers) producer->Unload();
}

// QX_CC_Finalize and QXSIM_Reset drop every producer, after the handles are gone.
const GlobalHooks kHooks(UnloadAll, UnloadAll);

}  // namespace

// Returns the status so that callers can log and leave in one statement.
int32_t ProducerFailure(const char* function, GC_ERROR error) {
    SdkLogLine("GenTL: %s failed with %d", function, static_cast<int>(error));
    return QXSIM_E_PRODUCER;
}

Producer::Producer(std::string path, void* library, const Functions& functions, uint32_t index)
    : path_(std::move(path)), library_(library), fn_(functions), index_(index) {}

// On failure nothing stays open: a failed TLOpen is followed by GCCloseLib to balance GCInitLib.
// The library itself is closed by LoadProducer.
int32_t Producer::Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    GC_ERROR error = fn_.GCInitLib();
    if (error != GC_ERR_SUCCESS) return ProducerFailure("GCInitLib", error);
    error = fn_.TLOpen(&tl_);
    if (error != GC_ERR_SUCCESS) {
        tl_ = nullptr;
        fn_.GCCloseLib();
        return ProducerFailure("TLOpen", error);
    }
    return QXSIM_OK;
}

// The list receives pointers into interfaceRecords_, not copies, so they hold only until the next
// listing clears the records. A failed update or count returns before the clear and leaves the
// earlier records in place.
int32_t Producer::ListInterfaces(QX_GENTL_IF_LIST& list) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (unloaded_) return QXSIM_E_UNLOADED;
    bool8_t changed = 0;
    GC_ERROR error = fn_.TLUpdateInterfaceList(tl_, &changed, kUpdateTimeoutMs);
    if (error != GC_ERR_SUCCESS) return ProducerFailure("TLUpdateInterfaceList", error);
    uint32_t count = 0;
    error = fn_.TLGetNumInterfaces(tl_, &count);
    if (error != GC_ERR_SUCCESS) return ProducerFailure("TLGetNumInterfaces", error);
    interfaceRecords_.clear();
    // Bounded by the number of records, not by i: an entry whose ID cannot be read is skipped and
    // does not use up a slot in the caller's array.
    for (uint32_t i = 0; i < count && interfaceRecords_.size() < QX_MAX_GENTL_IF_NUM; ++i) {
        const std::string id = IdAt([&](char* text, size_t* size) { return fn_.TLGetInterfaceID(tl_, i, text, size); });
        if (id.empty()) continue;
        // Each record is allocated on its own, so its address stays fixed when the vector grows.
        auto record = std::make_unique<QX_GENTL_IF_INFO>();
        *record = QX_GENTL_IF_INFO{};
        // Binds a command and yields the three-argument query InfoText expects. It captures id by
        // reference and must not outlive this pass of the loop.
        auto info = [&](int32_t command) {
            return [&, command](int32_t* type, void* buffer, size_t* size) {
                return fn_.TLGetInterfaceInfo(tl_, id.c_str(), command, type, buffer, size);
            };
        };
        // Copies at most one byte less than the field; the record was zeroed above, so a long ID
        // is cut but still terminated.
        std::strncpy(record->interfaceID, id.c_str(), sizeof record->interfaceID - 1);
        InfoText(info(INTERFACE_INFO_TLTYPE), record->TLType, sizeof record->TLType);
        InfoText(info(INTERFACE_INFO_DISPLAYNAME), record->displayName, sizeof record->displayName);
        // Lets a caller get from a record back to this producer through FindProducer.
        record->ctiIndex = index_;
        interfaceRecords_.push_back(std::move(record));
    }
    list.interfaceNum = static_cast<uint32_t>(interfaceRecords_.size());
    for (size_t i = 0; i < interfaceRecords_.size(); ++i) list.ifInfo[i] = interfaceRecords_[i].get();
    return QXSIM_OK;
}

int32_t Producer::Interface(const std::string& id, Handle& out) {
    // The caller holds mutex_.
    if (unloaded_) return QXSIM_E_UNLOADED;
    // A linear search by ID. An interface found here is reused, which keeps one open handle per ID
    // until Unload.
    for (const auto& entry : interfaces_) {
        if (entry.first == id) {
            out = entry.second;
            return QXSIM_OK;
        }
    }
    Handle iface = nullptr;
    const GC_ERROR error = fn_.TLOpenInterface(tl_, id.c_str(), &iface);
    // Told apart from other failures because the ID came from the caller; it is not logged as a
    // producer failure.
    if (error == GC_ERR_INVALID_ID) return QXSIM_E_PARAMETER;
    if (error != GC_ERR_SUCCESS) return ProducerFailure("TLOpenInterface", error);
    // Recorded only after a successful open, so that Unload closes just the handles that exist.
    interfaces_.emplace_back(id, iface);
    out = iface;
    return QXSIM_OK;
}

// Interface also makes the unloaded check, under the lock taken here. The device records are
// shared by all interfaces of the producer: listing a second interface invalidates the pointers
// handed out for the first.
int32_t Producer::ListDevices(const char* interfaceId, QX_GENTL_DEV_LIST& list) {
    std::lock_guard<std::mutex> lock(mutex_);
    Handle iface = nullptr;
    int32_t status = Interface(interfaceId, iface);
    if (status != QXSIM_OK) return status;
    bool8_t changed = 0;
    GC_ERROR error = fn_.IFUpdateDeviceList(iface, &changed, kUpdateTimeoutMs);
    if (error != GC_ERR_SUCCESS) return ProducerFailure("IFUpdateDeviceList", error);
    uint32_t count = 0;
    error = fn_.IFGetNumDevices(iface, &count);
    if (error != GC_ERR_SUCCESS) return ProducerFailure("IFGetNumDevices", error);
    deviceRecords_.clear();
    // The same bound as for interfaces: at most QX_MAX_GENTL_DEV_NUM records, with unreadable
    // entries skipped.
    for (uint32_t i = 0; i < count && deviceRecords_.size() < QX_MAX_GENTL_DEV_NUM; ++i) {
        const std::string id = IdAt([&](char* text, size_t* size) { return fn_.IFGetDeviceID(iface, i, text, size); });
        if (id.empty()) continue;
        auto record = std::make_unique<QX_GENTL_DEV_INFO>();
        *record = QX_GENTL_DEV_INFO{};
        auto info = [&](int32_t command) {
            return [&, command](int32_t* type, void* buffer, size_t* size) {
                return fn_.IFGetDeviceInfo(iface, id.c_str(), command, type, buffer, size);
            };
        };
        // The interface ID is stored with the device ID because opening a device takes both the
        // interface and the device's ID.
        std::strncpy(record->interfaceID, interfaceId, sizeof record->interfaceID - 1);
        std::strncpy(record->deviceID, id.c_str(), sizeof record->deviceID - 1);
        InfoText(info(DEVICE_INFO_VENDOR), record->vendorName, sizeof record->vendorName);
        InfoText(info(DEVICE_INFO_MODEL), record->modelName, sizeof record->modelName);
        InfoText(info(DEVICE_INFO_TLTYPE), record->TLType, sizeof record->TLType);
        InfoText(info(DEVICE_INFO_DISPLAYNAME), record->displayName, sizeof record->displayName);
        InfoText(info(DEVICE_INFO_USER_DEFINED_NAME), record->userDefinedName, sizeof record->userDefinedName);
        InfoText(info(DEVICE_INFO_SERIAL_NUMBER), record->serialNumber, sizeof record->serialNumber);
        InfoText(info(DEVICE_INFO_VERSION), record->deviceVersion, sizeof record->deviceVersion);
        record->ctiIndex = index_;
        deviceRecords_.push_back(std::move(record));
    }
    list.deviceNum = static_cast<uint32_t>(deviceRecords_.size());
    for (size_t i = 0; i < deviceRecords_.size(); ++i) list.deviceInfo[i] = deviceRecords_[i].get();
    return QXSIM_OK;
}

// Only a weak reference is kept, so booking a client does not keep it alive. A false result means
// that the client will get no ProducerUnloading call.
bool Producer::AddClient(const std::shared_ptr<ProducerClient>& client) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (unloaded_) return false;
    // Drops clients that have since been destroyed, which keeps the list from growing with every
    // open and close.
    clients_.erase(std::remove_if(clients_.begin(), clients_.end(),
                                  [](const std::weak_ptr<ProducerClient>& c) { return c.expired(); }),
                   clients_.end());
    clients_.push_back(client);
    return true;
}

// Runs in two locked stages with the client shutdown between them. The order inside is fixed:
// clients, interfaces, system module, GCCloseLib, dlclose. Each step needs the code or the handles
// that a later one removes.
void Producer::Unload() {
    std::vector<std::weak_ptr<ProducerClient>> clients;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        unloaded_ = true;  // no new clients, interfaces or listings
        clients.swap(clients_);
    }
    // The mutex is free here, so a client may call methods that lock it. One that is already
    // destroyed yields an empty pointer and is skipped.
    for (const auto& weak : clients) {
        if (auto client = weak.lock()) client->ProducerUnloading();
    }
    // Taken again so that a WithInterface call still running finishes before its interface handle
    // is closed.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : interfaces_) fn_.IFClose(entry.second);
    interfaces_.clear();
    if (tl_ != nullptr) fn_.TLClose(tl_);
    tl_ = nullptr;
    fn_.GCCloseLib();
    // From here the pointers in fn_ lead into unmapped code unless something else holds the
    // library; unloaded_ keeps the methods that check it away from them.
    dlclose(library_);
    library_ = nullptr;
    SdkLogLine("GenTL: unloaded %s", path_.c_str());
}

// Sets out only on success. The registry lock is held from the search to the insertion, so two
// threads asking for the same file cannot both load it.
int32_t LoadProducer(const char* path, ProducerRef& out) {
    if (path == nullptr || path[0] == 0) return QXSIM_E_PARAMETER;
    // The file itself, by its canonical path: the same producer named two ways is loaded once,
    // and dlopen never searches the library path for a bare name.
    char canonical[PATH_MAX];
    struct stat info {};
    // The S_ISREG test rejects directories and devices, which realpath alone would accept.
    if (realpath(path, canonical) == nullptr || stat(canonical, &info) != 0 || !S_ISREG(info.st_mode)) {
        return QXSIM_E_FILE;
    }
    Registry& registry = Producers();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const ProducerRef& producer : registry.producers) {
        if (producer->Path() == canonical) {
            out = producer;
            return QXSIM_OK;
        }
    }
    // RTLD_NOW makes unresolved references fail here instead of at a later call, and RTLD_LOCAL
    // keeps one producer's exports, which have the same names as another's, out of global symbol
    // lookup.
    void* library = dlopen(canonical, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror describes the most recent failure, so it is read before any further dl call.
        SdkLogLine("GenTL: %s is no loadable library: %s", canonical, dlerror());
        return QXSIM_E_NOT_A_PRODUCER;
    }
    Functions functions{};
    if (!Resolve(library, functions)) {
        dlclose(library);
        SdkLogLine("GenTL: %s lacks GenTL functions", canonical);
        return QXSIM_E_NOT_A_PRODUCER;
    }
    // Takes its own copy of the function table, and the next free index, which is used up only if
    // Open succeeds.
    auto producer = std::make_shared<Producer>(canonical, library, functions, registry.loaded);
    const int32_t status = producer->Open();
    if (status != QXSIM_OK) {
        // Producer has no destructor that closes the library, so it is done here.
        dlclose(library);
        return status;
    }
    ++registry.loaded;
    registry.producers.push_back(producer);
    SdkLogLine("GenTL: loaded %s as producer %u", canonical, producer->Index());
    out = producer;
    return QXSIM_OK;
}

// The reference returned keeps the object alive but not the library: the producer may be unloaded
// at any later moment, which its methods then report.
ProducerRef FindProducer(uint32_t index) {
    Registry& registry = Producers();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const ProducerRef& producer : registry.producers) {
        if (producer->Index() == index) return producer;
    }
    return nullptr;
}

// Resolves the path in the same way as LoadProducer, so any spelling that leads to the same file,
// such as one through a symbolic link, matches.
int32_t UnloadProducer(const char* path) {
    if (path == nullptr || path[0] == 0) return QXSIM_E_PARAMETER;
    char canonical[PATH_MAX];
    if (realpath(path, canonical) == nullptr) return QXSIM_E_PARAMETER;
    ProducerRef producer;
    {
        Registry& registry = Producers();
        std::lock_guard<std::mutex> lock(registry.mutex);
        auto it = std::find_if(registry.producers.begin(), registry.producers.end(),
                               [&](const ProducerRef& p) { return p->Path() == canonical; });
        if (it == registry.producers.end()) return QXSIM_E_PARAMETER;
        // Holds a reference across the erase, which would otherwise be able to destroy the object.
        producer = *it;
        registry.producers.erase(it);
    }
    // Called after the registry lock is released, so other producers can be looked up and loaded
    // while this one's clients shut down.
    producer->Unload();
    return QXSIM_OK;
}

}  // namespace sim::gentl
