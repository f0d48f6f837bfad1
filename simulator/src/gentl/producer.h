// GenTL producers the virtual SDK has loaded: one per library path, loaded with dlopen on the first
// enumeration of its interfaces and kept until QX_CC_UnloadGenTLLibrary (or QX_CC_Finalize,
// QXSIM_Reset) drops it.
//
// A producer holds its system module (TLOpen), the interfaces opened so far (by ID, kept open until
// the producer is dropped) and the devices opened from it. Every call into the producer's code
// happens while the producer is loaded: a device opened from it is shut down (its stream stopped,
// its device closed) before the producer closes its modules and the library is unloaded, and a
// handle of it then answers QXSIM_E_UNLOADED.
//
// Producer functions report through QXSIM_ statuses: a failing GenTL call gives QXSIM_E_PRODUCER
// and an SDK log line with the function and its GC_ERROR.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "QuorixSDK.h"
#include "gentl/gentl_abi.h"

namespace sim::gentl {

// Something opened from a producer that must be closed before the producer goes (a device).
class ProducerClient {
public:
    virtual ~ProducerClient() = default;
    // Closes everything the client opened from the producer; afterwards it makes no further call
    // into the producer. Runs without the producer's mutex held.
    virtual void ProducerUnloading() = 0;
};

class Producer {
public:
    Producer(std::string path, void* library, const Functions& functions, uint32_t index);

    const std::string& Path() const { return path_; }
    uint32_t Index() const { return index_; }
    const Functions& Fn() const { return fn_; }

    // Opens the system module and updates its interface list (the load's own set-up).
    int32_t Open();
    // Updates and lists the interfaces into the producer's records.
    int32_t ListInterfaces(QX_GENTL_IF_LIST& list);
    // Opens the interface (once) and lists its devices into the producer's records.
    int32_t ListDevices(const char* interfaceId, QX_GENTL_DEV_LIST& list);

    // Books a client to shut down before the producer goes; false once it is going.
    bool AddClient(const std::shared_ptr<ProducerClient>& client);

    // Runs `work(functions)` with the producer's mutex held while it is loaded; QXSIM_E_UNLOADED
    // once it is going.
    template <class Work>
    int32_t WithInterface(const std::string& id, Work work) {
        std::lock_guard<std::mutex> lock(mutex_);
        Handle iface = nullptr;
        const int32_t status = Interface(id, iface);
        return status != 0 ? status : work(fn_, iface);
    }

    // Shuts the clients down, closes the interfaces and the system module, closes the library
    // (GCCloseLib) and unloads it.
    void Unload();

private:
    // The interface's handle, opened on first use (mutex_ held).
    int32_t Interface(const std::string& id, Handle& out);

    std::string path_;
    void* library_;
    Functions fn_;
    uint32_t index_;
    std::mutex mutex_;
    // Guarded by mutex_:
    bool unloaded_ = false;
    Handle tl_ = nullptr;
    std::vector<std::pair<std::string, Handle>> interfaces_;
    std::vector<std::weak_ptr<ProducerClient>> clients_;
    std::vector<std::unique_ptr<QX_GENTL_IF_INFO>> interfaceRecords_;  // what the last listing handed out
    std::vector<std::unique_ptr<QX_GENTL_DEV_INFO>> deviceRecords_;
};

using ProducerRef = std::shared_ptr<Producer>;

// The producer loaded from `path`, loading it on first use: QXSIM_E_PARAMETER for an empty path,
// QXSIM_E_FILE for a path that names no file, QXSIM_E_NOT_A_PRODUCER for a file that is no
// loadable library or lacks a GenTL function the SDK calls, QXSIM_E_PRODUCER when GCInitLib or
// TLOpen fails (the library is unloaded again).
int32_t LoadProducer(const char* path, ProducerRef& out);
// A loaded producer by the index its records carry (ctiIndex), or null.
ProducerRef FindProducer(uint32_t index);
// Drops the producer loaded from `path`: QXSIM_E_PARAMETER when none is.
int32_t UnloadProducer(const char* path);

// A failed GenTL call: the SDK log line and QXSIM_E_PRODUCER.
int32_t ProducerFailure(const char* function, GC_ERROR error);

// A text information value (TLGetInterfaceInfo, IFGetDeviceInfo and the like) into a record field
// of `capacity` bytes: at most capacity - 1 bytes, terminated. A command the producer does not
// answer leaves the field empty.
template <class Query>
void InfoText(Query query, char* field, size_t capacity) {
    int32_t type = 0;
    std::vector<char> text(1024, 0);
    size_t size = text.size();
    if (query(&type, text.data(), &size) != GC_ERR_SUCCESS) return;
    text.back() = 0;
    size_t length = 0;
    while (length + 1 < capacity && text[length] != 0) ++length;
    for (size_t i = 0; i < length; ++i) field[i] = text[i];
    field[length] = 0;
}

}  // namespace sim::gentl
