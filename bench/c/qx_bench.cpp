// Frame-rate and feature-node latency of the camera SDK measured from plain C++, with no JVM and no
// JNI library in between. bench/run.sh runs it beside the Java benchmark (bench/java) on the same
// virtual cameras, so that the Java figures can be read as a fraction of what the SDK itself
// delivers.
//
//   qx_bench_c --serial BENCH-1MP-Mono8 [--modes poll,buffer,rgb,callback,nodes]
//              [--seconds 1.0] [--runs 3] [--warmup 0.5]
//
// Each mode prints one line that run.sh collects:
//   RESULT C <case> <mode> <frames/s> <MB/s> -          (frame modes; MB = 10^6 bytes delivered)
//   RESULT C <case> <node call> <median ns> - -         (GetIntValue, SetFloatValue)
//   ERROR C <case> <mode> <what failed>
// A frame mode takes the median of its timed runs. "Delivered" bytes are what the client receives
// and copies once: the raw frame for poll, buffer and callback, the 24-bit RGB image for rgb.
#include "QuorixSDK.h"
#include "bench_cameras.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kFrameTimeoutMs = 1000;

// The sizes that the case names of bench/bench.ini stand for (<size>-<pixel format>).
struct CaseSize {
    const char* label;
    int64_t width;
    int64_t height;
};
constexpr CaseSize kCaseSizes[] = {{"1MP", 1280, 1024}, {"5MP", 2448, 2048}, {"12MP", 4096, 3000}};

struct Options {
    std::string serial;
    std::string modes = "poll,buffer,rgb,callback,nodes";
    double seconds = 1.0;
    int runs = 3;
    double warmup = 0.5;
};

struct Throughput {
    double fps = 0;
    double mbps = 0;
};

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string Hex(int32_t status) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(status));
    return text;
}

class Bench {
public:
    Bench(void* handle, Options options) : handle_(handle), options_(std::move(options)),
                                           case_(bench::CaseName(options_.serial)) {}

    // Free-running acquisition in the camera's configured size and format. Setting the size and
    // format is tried too, so the case is right even on a camera configured otherwise; a node the
    // SDK lacks leaves the configured value.
    void Configure() {
        QX_CC_SetBoolValue(handle_, "AcquisitionFrameRateEnable", false);
        QX_CC_SetEnumValueByString(handle_, "TriggerMode", "Off");
        size_t dash = case_.find('-');
        if (dash != std::string::npos) {
            std::string size = case_.substr(0, dash);
            for (const CaseSize& known : kCaseSizes) {
                if (size == known.label) {
                    QX_CC_SetIntValueEx(handle_, "OffsetX", 0);
                    QX_CC_SetIntValueEx(handle_, "OffsetY", 0);
                    QX_CC_SetIntValueEx(handle_, "Width", known.width);
                    QX_CC_SetIntValueEx(handle_, "Height", known.height);
                }
            }
            QX_CC_SetEnumValueByString(handle_, "PixelFormat", case_.substr(dash + 1).c_str());
        }
        // Arrays of exactly the frame's size, as a client sizes them: the Java side does the same,
        // and a larger array would cost Java more than C.
        QXCC_INTVALUE_EX width{}, height{}, payload{};
        size_t pixels = size_t{4096} * 3000;  // the largest case, when the nodes cannot tell
        if (QX_CC_GetIntValueEx(handle_, "Width", &width) == 0 &&
            QX_CC_GetIntValueEx(handle_, "Height", &height) == 0 && width.curValue > 0 &&
            height.curValue > 0) {
            pixels = static_cast<size_t>(width.curValue) * static_cast<size_t>(height.curValue);
        }
        bool payloadKnown = QX_CC_GetIntValueEx(handle_, "PayloadSize", &payload) == 0 && payload.curValue > 0;
        raw_.assign(payloadKnown ? static_cast<size_t>(payload.curValue) : pixels * 2, 0);
        rgb_.assign(pixels * 3, 0);
    }

    void Run() {
        size_t start = 0;
        while (start <= options_.modes.size()) {
            size_t end = options_.modes.find(',', start);
            if (end == std::string::npos) end = options_.modes.size();
            std::string mode = options_.modes.substr(start, end - start);
            start = end + 1;
            if (mode == "poll") {
                Polled(mode, [this](int32_t& status) { return Poll(status); });
            } else if (mode == "buffer") {
                Polled(mode, [this](int32_t& status) { return Borrow(status); });
            } else if (mode == "rgb") {
                Polled(mode, [this](int32_t& status) { return Convert(status); });
            } else if (mode == "callback") {
                Callback(mode);
            } else if (mode == "nodes") {
                Nodes();
            } else if (!mode.empty()) {
                std::printf("ERROR C %s %s unknown mode\n", case_.c_str(), mode.c_str());
            }
            std::fflush(stdout);
        }
    }

private:
    // One frame by QX_CC_GetOneFrameTimeout, which copies it into our buffer.
    size_t Poll(int32_t& status) {
        QX_FRAME_OUT_INFO info{};
        status = QX_CC_GetOneFrameTimeout(handle_, raw_.data(), static_cast<uint32_t>(raw_.size()),
                                          &info, kFrameTimeoutMs);
        return status == 0 ? info.frameLen : 0;
    }

    // One frame borrowed from the SDK's pool, copied once into our buffer and given back.
    size_t Borrow(int32_t& status) {
        QX_FRAME_BUFFER frame{};
        status = QX_CC_GetImageBuffer(handle_, &frame, kFrameTimeoutMs);
        if (status != 0) return 0;
        size_t length = std::min<size_t>(frame.qxFrameOutInfo.frameLen, raw_.size());
        std::memcpy(raw_.data(), frame.bufAddr, length);
        status = QX_CC_FreeImageBuffer(handle_, &frame);
        return status == 0 ? length : 0;
    }

    // One frame converted by the SDK into our RGB buffer.
    size_t Convert(int32_t& status) {
        QX_FRAME_OUT_INFO info{};
        status = QX_CC_GetImageForRGB(handle_, rgb_.data(), static_cast<uint32_t>(rgb_.size()), &info,
                                      kFrameTimeoutMs);
        return status == 0 ? size_t{info.width ? info.width : info.ExtendWidth} *
                                 (info.height ? info.height : info.ExtendHeight) * 3
                           : 0;
    }

    template <typename Fetch>
    void Polled(const std::string& mode, Fetch fetch) {
        int32_t status = QX_CC_StartGrabbing(handle_);
        if (status != 0) {
            std::printf("ERROR C %s %s QX_CC_StartGrabbing %s\n", case_.c_str(), mode.c_str(),
                        Hex(status).c_str());
            return;
        }
        std::vector<double> fps, mbps;
        std::string failure;
        auto warm = Clock::now();
        while (SecondsSince(warm) < options_.warmup && failure.empty()) {
            if (fetch(status) == 0) failure = Hex(status);
        }
        for (int run = 0; run < options_.runs && failure.empty(); run++) {
            uint64_t frames = 0, bytes = 0;
            auto start = Clock::now();
            double elapsed = 0;
            while ((elapsed = SecondsSince(start)) < options_.seconds) {
                size_t length = fetch(status);
                if (length == 0) {
                    failure = Hex(status);
                    break;
                }
                frames++;
                bytes += length;
            }
            fps.push_back(frames / elapsed);
            mbps.push_back(bytes / elapsed / 1e6);
        }
        QX_CC_StopGrabbing(handle_);
        if (!failure.empty()) {
            std::printf("ERROR C %s %s frame call %s\n", case_.c_str(), mode.c_str(), failure.c_str());
            return;
        }
        std::printf("RESULT C %s %s %.1f %.1f -\n", case_.c_str(), mode.c_str(), Median(fps), Median(mbps));
    }

    // Each frame pushed by the SDK is copied once into our buffer on the SDK's thread.
    static void OnFrame(uint8_t* data, QX_FRAME_OUT_INFO* info, void* user) {
        auto* self = static_cast<Bench*>(user);
        size_t length = std::min<size_t>(info->frameLen, self->raw_.size());
        std::memcpy(self->raw_.data(), data, length);
        self->callbackBytes_.fetch_add(length, std::memory_order_relaxed);
        self->callbackFrames_.fetch_add(1, std::memory_order_release);
    }

    void Callback(const std::string& mode) {
        int32_t status = QX_CC_RegisterImageCallBackEx(handle_, &Bench::OnFrame, this);
        if (status == 0) status = QX_CC_StartGrabbing(handle_);
        if (status != 0) {
            std::printf("ERROR C %s %s registration or start %s\n", case_.c_str(), mode.c_str(),
                        Hex(status).c_str());
            QX_CC_RegisterImageCallBackEx(handle_, nullptr, nullptr);
            return;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(options_.warmup));
        std::vector<double> fps, mbps;
        for (int run = 0; run < options_.runs; run++) {
            uint64_t frames0 = callbackFrames_.load(std::memory_order_acquire);
            uint64_t bytes0 = callbackBytes_.load(std::memory_order_relaxed);
            auto start = Clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(options_.seconds));
            uint64_t frames = callbackFrames_.load(std::memory_order_acquire) - frames0;
            uint64_t bytes = callbackBytes_.load(std::memory_order_relaxed) - bytes0;
            double elapsed = SecondsSince(start);
            fps.push_back(frames / elapsed);
            mbps.push_back(bytes / elapsed / 1e6);
        }
        QX_CC_StopGrabbing(handle_);
        QX_CC_RegisterImageCallBackEx(handle_, nullptr, nullptr);
        if (callbackFrames_.load() == 0) {
            std::printf("ERROR C %s %s no frame arrived\n", case_.c_str(), mode.c_str());
            return;
        }
        std::printf("RESULT C %s %s %.1f %.1f -\n", case_.c_str(), mode.c_str(), Median(fps), Median(mbps));
    }

    // Median time of one call, over batches of calls (a clock read per call would weigh as much
    // as a short call).
    template <typename Call>
    void Latency(const char* name, Call call) {
        constexpr int kBatch = 64;
        int32_t status = call(0);
        if (status != 0) {
            std::printf("ERROR C %s %s %s\n", case_.c_str(), name, Hex(status).c_str());
            return;
        }
        auto warm = Clock::now();
        for (int i = 0; SecondsSince(warm) < options_.warmup / 2; i++) call(i);
        std::vector<double> perCall;
        auto start = Clock::now();
        for (int batch = 0; SecondsSince(start) < options_.seconds || batch < 10; batch++) {
            auto t0 = Clock::now();
            for (int i = 0; i < kBatch; i++) call(batch * kBatch + i);
            perCall.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kBatch);
        }
        std::printf("RESULT C %s %s %.0f - -\n", case_.c_str(), name, Median(perCall));
    }

    void Nodes() {
        QXCC_INTVALUE_EX value{};
        Latency("GetIntValue", [&](int) { return QX_CC_GetIntValueEx(handle_, "Width", &value); });
        QXCC_FLOATVALUE exposure{};
        float base = QX_CC_GetFloatValue(handle_, "ExposureTime", &exposure) == 0 ? exposure.curValue : 10000.0f;
        Latency("SetFloatValue", [&](int i) {
            return QX_CC_SetFloatValue(handle_, "ExposureTime", base + static_cast<float>(i & 1));
        });
        QX_CC_SetFloatValue(handle_, "ExposureTime", base);
    }

    void* handle_;
    Options options_;
    std::string case_;
    std::vector<uint8_t> raw_;
    std::vector<uint8_t> rgb_;
    std::atomic<uint64_t> callbackFrames_{0};
    std::atomic<uint64_t> callbackBytes_{0};
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--serial") options.serial = value;
        else if (key == "--modes") options.modes = value;
        else if (key == "--seconds") options.seconds = std::atof(value);
        else if (key == "--runs") options.runs = std::atoi(value);
        else if (key == "--warmup") options.warmup = std::atof(value);
        else return false;
    }
    return argc % 2 == 1 && !options.serial.empty() && options.seconds > 0 && options.runs > 0 &&
           options.warmup >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --serial SERIAL [--modes poll,buffer,rgb,callback,nodes] "
                     "[--seconds S] [--runs N] [--warmup S]\n",
                     argv[0]);
        return 2;
    }
    std::string name = bench::CaseName(options.serial);
    int32_t status = QX_CC_Initialize();
    if (status != 0) {
        std::printf("ERROR C %s all QX_CC_Initialize %s\n", name.c_str(), Hex(status).c_str());
        return 1;
    }
    QX_CC_DEVICE_LIST list;
    const QX_CC_DEVICE_INFO* device = bench::FindCamera(options.serial, list);
    void* handle = nullptr;
    if (device == nullptr) {
        std::printf("ERROR C %s all no USB3 camera with serial %s\n", name.c_str(), options.serial.c_str());
    } else if ((status = QX_CC_CreateHandle(&handle, device)) != 0 ||
               (status = QX_CC_OpenDevice(handle, 1, 0)) != 0) {
        std::printf("ERROR C %s all create or open %s\n", name.c_str(), Hex(status).c_str());
    } else {
        Bench bench(handle, options);
        bench.Configure();
        bench.Run();
        QX_CC_CloseDevice(handle);
    }
    if (handle != nullptr) QX_CC_DestroyHandle(handle);
    QX_CC_Finalize();
    return 0;
}
