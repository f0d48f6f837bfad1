// The control functions of the acquisition engine: shape a device's stream without its feature
// nodes, trigger it, and predict the bytes it streams.
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "QuorixSimControl.h"
#include "acquisition/pattern.h"
#include "core/state.h"
#include "nodes/node_table.h"
#include "transport/gige_settings.h"

namespace {

// Converting a double outside the target's range is undefined in C++, so the value is clamped
// first: -3 gives 0, 2.9 gives 2 and 5e9 gives 4294967295. The negated comparison also sends NaN
// to 0.
uint32_t Unsigned(double value) {
    if (!(value > 0)) return 0;
    return value >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

// Applies one named setting; false for an unknown name.
bool Apply(sim::DeviceSettings& s, const char* name, double value) {
    struct UnsignedField {
        const char* name;
        uint32_t sim::DeviceSettings::*field;
    };
    // Maps each setting name to a member of the settings, so another unsigned setting needs only
    // one more row.
    static const UnsignedField kUnsigned[] = {
        {"width", &sim::DeviceSettings::width},
        {"height", &sim::DeviceSettings::height},
        {"pixel_format", &sim::DeviceSettings::pixelFormat},
        {"offset_x", &sim::DeviceSettings::offsetX},
        {"offset_y", &sim::DeviceSettings::offsetY},
        {"trigger_source", &sim::DeviceSettings::triggerSource},
        {"test_pattern", &sim::DeviceSettings::testPattern},
        {"chunk_enable_mask", &sim::DeviceSettings::chunkEnableMask},
        {"acquisition_mode", &sim::DeviceSettings::acquisitionMode},
        {"acquisition_frame_count", &sim::DeviceSettings::acquisitionFrameCount},
        {"disconnect_after_frames", &sim::DeviceSettings::disconnectAfterFrames},
        {"reconnect_after_ms", &sim::DeviceSettings::reconnectAfterMs},
        {"usb_link_mbps", &sim::DeviceSettings::usbLinkMbps},
        {"usb_turnaround_us", &sim::DeviceSettings::usbTurnaroundUs},
        {"usb_response_ms", &sim::DeviceSettings::usbResponseMs},
        {"baud_rates", &sim::DeviceSettings::supportedBaudRates},
        {"lose_frames", &sim::DeviceSettings::loseFrames},
        {"foreign_access", &sim::DeviceSettings::foreignAccess},
    };
    struct FlagField {
        const char* name;
        bool sim::DeviceSettings::*field;
    };
    static const FlagField kFlags[] = {
        {"frame_rate_enable", &sim::DeviceSettings::frameRateEnable},
        {"trigger_mode", &sim::DeviceSettings::triggerMode},
        {"chunk_mode", &sim::DeviceSettings::chunkModeActive},
    };
    for (const UnsignedField& f : kUnsigned) {
        if (std::strcmp(f.name, name) == 0) {
            s.*f.field = Unsigned(value);
            // Keeps the maximum at or above the current value: a width of 5000 with a maximum of
            // 4096 raises the maximum to 5000. For the other fields these two lines change
            // nothing.
            if (s.widthMax < s.width) s.widthMax = s.width;
            if (s.heightMax < s.height) s.heightMax = s.height;
            return true;
        }
    }
    for (const FlagField& f : kFlags) {
        if (std::strcmp(f.name, name) == 0) {
            // Every value but 0 switches the flag on, negative numbers and fractions included.
            s.*f.field = value != 0;
            return true;
        }
    }
    if (std::strcmp(name, "exposure_time") == 0) {
        s.exposureTimeUs = value;
    } else if (std::strcmp(name, "gain") == 0) {
        s.gainDb = value;
    } else if (std::strcmp(name, "frame_rate") == 0) {
        s.frameRateHz = value;
    } else {
        // The reason text is dropped; the caller learns only that the setting was refused.
        std::string why;  // GigE link settings (transport/gige_settings.h)
        return sim::ApplyGigESetting(s, name, value, why);
    }
    return true;
}

}  // namespace

QXSIM_API int QXSIM_SetDeviceSetting(int index, const char* name, double value) {
    // NaN is refused for every setting before any lock is taken; infinities pass, and unsigned
    // fields clamp them.
    if (name == nullptr || std::isnan(value)) return -1;
    sim::SimState& state = sim::State();
    std::shared_ptr<sim::VirtualDevice> device;
    {
        // The acquisition thread reads the settings under this same mutex for every frame.
        // Exposure or gain therefore changes on a running stream, while size and pixel format are
        // fixed when grabbing starts and wait for the next start.
        std::lock_guard<std::mutex> lock(state.mutex);
        device = state.DeviceAtLocked(index);
        if (!device || !Apply(device->settings, name, value)) return -1;
    }
    // A thread waiting for a trigger reads the settings again (trigger mode switched).
    sim::WakeTriggerWait(*device);
    return 0;
}

// Succeeds for any existing device, grabbing or not. StartGrabbing sets the pending count to 0, so
// a trigger fired before it yields no frame.
QXSIM_API int QXSIM_FireTrigger(int index) {
    sim::SimState& state = sim::State();
    std::shared_ptr<sim::VirtualDevice> device;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        device = state.DeviceAtLocked(index);
    }
    if (!device) return -1;
    sim::AddPendingTrigger(*device);
    return 0;
}

QXSIM_API int64_t QXSIM_FillExpectedFrame(uint32_t pattern, uint32_t pixelFormat, uint32_t width, uint32_t height,
                                          uint32_t frameNumber, void* buffer, size_t capacity) {
    if (!sim::PatternSupports(pixelFormat)) return -1;
    if (buffer == nullptr && capacity != 0) return -1;
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    if (static_cast<uint64_t>(width) * height > sim::kMaxPatternPixels) return -1;
    const size_t bytes = sim::PatternFrameBytes(pixelFormat, width, height);
    // A buffer that is too small is left untouched and is no error. The size is returned all the
    // same, so the caller has to compare it with its capacity.
    if (buffer != nullptr && capacity >= bytes) {
        sim::RenderPatternReference(pattern, pixelFormat, width, height, frameNumber, static_cast<uint8_t*>(buffer));
    }
    return static_cast<int64_t>(bytes);
}
