/*
 * Ties a device backend to a handle as a handle extension, finds it again from the client's token,
 * and destroys it through the extension's hook when the handle is invalidated.
 */
#include "core/backend.h"

#include "QuorixSimStatus.h"

namespace sim {

namespace {

class BackendExtension : public HandleExtension {
public:
    std::shared_ptr<DeviceBackend> backend;

    void OnDestroy(Handle&) override {
        if (backend) backend->Destroy();
    }
};

}  // namespace

BackendRef BackendOf(const void* token) {
    BackendRef out;
    HandleRef handle;
    if (ResolveHandle(token, handle, HandleKind::kGenTLDevice) != QXSIM_OK) return out;
    BackendExtension* extension = handle->FindExtension<BackendExtension>();
    if (extension == nullptr || !extension->backend) return out;
    out.handle = handle;
    // The raw pointer stays valid because out.handle keeps the extension, and with it the backend,
    // alive.
    out.backend = extension->backend.get();
    return out;
}

void AttachBackend(Handle& handle, std::shared_ptr<DeviceBackend> backend) {
    handle.Extension<BackendExtension>().backend = std::move(backend);
}

}  // namespace sim
