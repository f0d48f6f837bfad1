// The feature nodes of a GenTL device: its own GenICam XML, read from the remote device port,
// evaluated by Aravis's GenApi (ArvGc). The node map's device is an ArvDevice of ours whose memory
// reads and writes go through the producer's GCReadPort and GCWritePort.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gentl/gentl_abi.h"

typedef struct _ArvGc ArvGc;
typedef struct _ArvGcNode ArvGcNode;
typedef struct _GError GError;

namespace sim::gentl {

class NodeMap {
public:
    // Reads the XML the port's first URL names ("local:" with the file's name, address and length in
    // hexadecimal, the file possibly zipped) and builds the node map over the port. QXSIM_E_PRODUCER
    // when the port cannot be read, QXSIM_E_NOT_SUPPORTED for a URL of another scheme (a file or
    // the vendor's web site), QXSIM_E_FILE for an XML that GenApi cannot use.
    static int32_t Create(const Functions& fn, Handle port, std::unique_ptr<NodeMap>& out);
    ~NodeMap();
    NodeMap(const NodeMap&) = delete;
    NodeMap& operator=(const NodeMap&) = delete;

    // The node of that name, or null.
    ArvGcNode* Find(const char* name) const;
    // Stops every further port access (the producer is going): reads and writes then fail.
    void Detach();

    struct Port;  // the port the ArvDevice reads and writes through

private:
    NodeMap() = default;
    std::unique_ptr<Port> port_;
    void* device_ = nullptr;  // the ArvDevice (GObject reference)
    ArvGc* gc_ = nullptr;
};

// The QXSIM_ status for a GenApi error (null: success); frees the error.
int32_t StatusOf(GError* error);

}  // namespace sim::gentl
