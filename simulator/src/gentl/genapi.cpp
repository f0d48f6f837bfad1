/*
 * Turns a GenTL port into a set of GenApi nodes. NodeMap::Create asks the producer for the port's
 * description URL, reads the bytes it points at, unzips them if needed and hands the XML to Aravis
 * together with a small ArvDevice subclass. From then on, node evaluation calls that device's
 * memory and register functions, which go through Port to GCReadPort and GCWritePort. Port is
 * shared by the map, which owns it, and the device, which borrows it, so Detach on the map cuts
 * off the device as well.
 */
#include "gentl/genapi.h"

#include <arv.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "QuorixSimStatus.h"
#include "core/sdk_log.h"
#include "gentl/producer.h"

namespace sim::gentl {

// The one gateway to the producer's port. Both pointers are borrowed: the function table and the
// port handle must stay valid until attached is cleared.
struct NodeMap::Port {
    const Functions* fn = nullptr;
    Handle port = nullptr;
    std::atomic<bool> attached{true};

    bool Read(uint64_t address, void* buffer, size_t size) const {
        // Tested before fn is touched, so that after Detach no producer code is entered.
        if (!attached) return false;
        // Carries the wanted byte count in and the moved count out. A short transfer counts as a
        // failure: 4 bytes asked and 2 delivered gives false.
        size_t done = size;
        return fn->GCReadPort(port, address, buffer, &done) == GC_ERR_SUCCESS && done == size;
    }
    bool Write(uint64_t address, const void* buffer, size_t size) const {
        if (!attached) return false;
        size_t done = size;
        return fn->GCWritePort(port, address, buffer, &done) == GC_ERR_SUCCESS && done == size;
    }
};

}  // namespace sim::gentl

// ---- the ArvDevice over a GenTL port ---------------------------------------------------------------

typedef struct {
    // Must stay the first member: GObject's casts and Self treat a pointer to the device and a
    // pointer to this struct as the same address.
    ArvDevice parent;
    // Borrowed from NodeMap::port_, which is destroyed after the destructor body has released the
    // device.
    sim::gentl::NodeMap::Port* port;
    // Borrowed from NodeMap::gc_, with no reference taken here. Null until Create has a usable
    // node map.
    ArvGc* gc;
} QxGenTLDevice;

typedef struct {
    ArvDeviceClass parent_class;
} QxGenTLDeviceClass;

// Generates qx_gentl_device_get_type and expects qx_gentl_device_init and
// qx_gentl_device_class_init under exactly these names.
G_DEFINE_TYPE(QxGenTLDevice, qx_gentl_device, ARV_TYPE_DEVICE)

namespace {

QxGenTLDevice* Self(ArvDevice* device) { return reinterpret_cast<QxGenTLDevice*>(device); }

// Aravis's read hook. A false from Port::Read becomes a GError in the ARV_DEVICE_ERROR domain,
// which StatusOf later turns into QXSIM_E_PRODUCER.
gboolean ReadMemory(ArvDevice* device, guint64 address, guint32 size, void* buffer, GError** error) {
    if (Self(device)->port->Read(address, buffer, size)) return TRUE;
    g_set_error(error, ARV_DEVICE_ERROR, ARV_DEVICE_ERROR_TRANSFER_ERROR, "GCReadPort failed at 0x%llx",
                static_cast<unsigned long long>(address));
    return FALSE;
}

gboolean WriteMemory(ArvDevice* device, guint64 address, guint32 size, void* buffer, GError** error) {
    if (Self(device)->port->Write(address, buffer, size)) return TRUE;
    g_set_error(error, ARV_DEVICE_ERROR, ARV_DEVICE_ERROR_TRANSFER_ERROR, "GCWritePort failed at 0x%llx",
                static_cast<unsigned long long>(address));
    return FALSE;
}

// A register is a four-byte memory read; the bytes land in value as the port delivers them, with
// no byte order conversion.
gboolean ReadRegister(ArvDevice* device, guint64 address, guint32* value, GError** error) {
    return ReadMemory(device, address, sizeof *value, value, error);
}

gboolean WriteRegister(ArvDevice* device, guint64 address, guint32 value, GError** error) {
    return WriteMemory(device, address, sizeof value, &value, error);
}

ArvGc* Genicam(ArvDevice* device) { return Self(device)->gc; }

}  // namespace

static void qx_gentl_device_init(QxGenTLDevice* self) {
    self->port = nullptr;
    self->gc = nullptr;
}

// Overrides the ArvDevice virtual functions for the class, so every instance shares these hooks
// and differs only in its port and gc.
static void qx_gentl_device_class_init(QxGenTLDeviceClass* klass) {
    ArvDeviceClass* device = ARV_DEVICE_CLASS(klass);
    device->read_memory = ReadMemory;
    device->write_memory = WriteMemory;
    device->read_register = ReadRegister;
    device->write_register = WriteRegister;
    device->get_genicam = Genicam;
}

namespace sim::gentl {

namespace {

struct LocalUrl {
    std::string file;
    uint64_t address = 0;
    uint64_t length = 0;
};

// "local:[///]name.ext;address;length[?query]", address and length in hexadecimal.
bool ParseLocalUrl(const std::string& url, LocalUrl& out) {
    // Compared without regard to case, so "Local:" is accepted too.
    const std::string scheme = "local:";
    if (url.size() < scheme.size() || strncasecmp(url.c_str(), scheme.c_str(), scheme.size()) != 0) return false;
    std::string rest = url.substr(scheme.size());
    while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    const size_t query = rest.find('?');
    if (query != std::string::npos) rest.resize(query);
    const size_t first = rest.find(';');
    const size_t second = first == std::string::npos ? std::string::npos : rest.find(';', first + 1);
    if (second == std::string::npos) return false;
    out.file = rest.substr(0, first);
    char* end = nullptr;
    const std::string address = rest.substr(first + 1, second - first - 1);
    out.address = std::strtoull(address.c_str(), &end, 16);
    // The end pointer must reach the terminator, so trailing characters reject the URL; the empty
    // check is needed because strtoull also stops at the terminator of an empty string.
    if (address.empty() || *end != 0) return false;
    const std::string length = rest.substr(second + 1);
    out.length = std::strtoull(length.c_str(), &end, 16);
    return !length.empty() && *end == 0 && out.length > 0;
}

bool EndsWith(const std::string& text, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

// The XML out of a zipped file: its first entry that ends in ".xml".
bool Unzip(const std::vector<char>& zipped, std::vector<char>& xml) {
    ArvZip* zip = arv_zip_new(zipped.data(), zipped.size());
    if (zip == nullptr) return false;
    bool found = false;
    // An entry that matches but cannot be extracted is passed over, and the search goes on to the
    // next one.
    for (const GSList* item = arv_zip_get_file_list(zip); item != nullptr && !found; item = item->next) {
        const char* name = arv_zip_file_get_name(static_cast<ArvZipFile*>(item->data));
        if (name == nullptr || !EndsWith(name, ".xml")) continue;
        size_t size = 0;
        void* data = arv_zip_get_file(zip, name, &size);
        if (data != nullptr) {
            // Copied into the vector because the extracted block belongs to GLib's allocator and
            // is freed right after.
            xml.assign(static_cast<char*>(data), static_cast<char*>(data) + size);
            g_free(data);
            found = true;
        }
    }
    arv_zip_free(zip);
    return found;
}

// The largest description file the SDK reads.
constexpr uint64_t kMaxXmlBytes = 64ull << 20;

}  // namespace

// Sets out only on success. Each earlier return destroys the partly built map, whose destructor
// copes with a null device_ or gc_. The map keeps the address of fn, so the table must outlive
// every port access.
int32_t NodeMap::Create(const Functions& fn, Handle port, std::unique_ptr<NodeMap>& out) {
    uint32_t urls = 0;
    GC_ERROR error = fn.GCGetNumPortURLs(port, &urls);
    if (error != GC_ERR_SUCCESS) return ProducerFailure("GCGetNumPortURLs", error);
    if (urls == 0) return QXSIM_E_NOT_SUPPORTED;
    char text[2048] = {0};
    size_t size = sizeof text;
    int32_t type = 0;
    error = fn.GCGetPortURLInfo(port, 0, URL_INFO_URL, &type, text, &size);
    if (error != GC_ERR_SUCCESS) return ProducerFailure("GCGetPortURLInfo", error);
    text[sizeof text - 1] = 0;
    LocalUrl url;
    if (!ParseLocalUrl(text, url)) {
        SdkLogLine("GenTL: description URL %s is not read (only local: URLs are)", text);
        return QXSIM_E_NOT_SUPPORTED;
    }
    // Checked before the buffer is allocated, since the length comes from the producer's text; the
    // limit is 67108864 bytes.
    if (url.length > kMaxXmlBytes) return QXSIM_E_FILE;

    std::unique_ptr<NodeMap> map(new NodeMap);
    map->port_ = std::make_unique<Port>();
    map->port_->fn = &fn;
    map->port_->port = port;
    std::vector<char> file(url.length);
    // Port::Read reports only true or false, so GC_ERR_IO stands in for the producer's own code in
    // the log line.
    if (!map->port_->Read(url.address, file.data(), file.size())) return ProducerFailure("GCReadPort", GC_ERR_IO);
    std::vector<char> xml;
    if (EndsWith(url.file, ".zip")) {
        if (!Unzip(file, xml)) return QXSIM_E_FILE;
    } else {
        xml.swap(file);
        while (!xml.empty() && xml.back() == 0) xml.pop_back();  // a NUL-padded register block
    }

    QxGenTLDevice* device = static_cast<QxGenTLDevice*>(g_object_new(qx_gentl_device_get_type(), nullptr));
    // The port has to be set before arv_gc_new receives the device, so that a node read made
    // through it finds a port.
    device->port = map->port_.get();
    map->device_ = device;
    map->gc_ = arv_gc_new(ARV_DEVICE(device), xml.data(), xml.size());
    // A parsed document without a "Root" node is refused here as well.
    if (map->gc_ == nullptr || arv_gc_get_node(map->gc_, "Root") == nullptr) return QXSIM_E_FILE;
    device->gc = map->gc_;
    // With both policies enabled, Aravis reports out-of-range values and forbidden accesses as
    // errors, which StatusOf maps to QXSIM_ statuses.
    arv_gc_set_range_check_policy(map->gc_, ARV_RANGE_CHECK_POLICY_ENABLE);
    arv_gc_set_access_check_policy(map->gc_, ARV_ACCESS_CHECK_POLICY_ENABLE);
    out = std::move(map);
    return QXSIM_OK;
}

NodeMap::~NodeMap() {
    // Cleared first, so the device never returns a node map that has already been released.
    if (device_ != nullptr) Self(ARV_DEVICE(device_))->gc = nullptr;
    if (gc_ != nullptr) g_object_unref(gc_);
    if (device_ != nullptr) g_object_unref(device_);
}

ArvGcNode* NodeMap::Find(const char* name) const { return arv_gc_get_node(gc_, name); }

void NodeMap::Detach() { port_->attached = false; }

// Starts from QXSIM_E_PRODUCER, which remains the answer for any domain or code not listed. A
// write to a read-only node, for example, arrives as ARV_GC_ERROR_READ_ONLY and leaves as
// QXSIM_E_ACCESS_DENIED.
int32_t StatusOf(GError* error) {
    if (error == nullptr) return QXSIM_OK;
    int32_t status = QXSIM_E_PRODUCER;
    if (error->domain == ARV_GC_ERROR) {
        switch (error->code) {
            case ARV_GC_ERROR_OUT_OF_RANGE:
            case ARV_GC_ERROR_ENUM_ENTRY_NOT_FOUND:
            case ARV_GC_ERROR_INVALID_LENGTH: status = QXSIM_E_OUT_OF_RANGE; break;
            case ARV_GC_ERROR_READ_ONLY: status = QXSIM_E_ACCESS_DENIED; break;
            case ARV_GC_ERROR_NODE_NOT_FOUND: status = QXSIM_E_NODE_NOT_FOUND; break;
            default: break;
        }
    } else if (error->domain == ARV_DEVICE_ERROR) {
        switch (error->code) {
            case ARV_DEVICE_ERROR_FEATURE_NOT_FOUND: status = QXSIM_E_NODE_NOT_FOUND; break;
            case ARV_DEVICE_ERROR_WRONG_FEATURE: status = QXSIM_E_NODE_TYPE; break;
            case ARV_DEVICE_ERROR_PROTOCOL_ERROR_ACCESS_DENIED:
            case ARV_DEVICE_ERROR_PROTOCOL_ERROR_WRITE_PROTECT: status = QXSIM_E_ACCESS_DENIED; break;
            default: break;
        }
    }
    // The message belongs to the error, so it is logged before the error is freed.
    SdkLogLine("GenTL: GenApi: %s", error->message);
    g_error_free(error);
    return status;
}

}  // namespace sim::gentl
