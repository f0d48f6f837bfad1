// JPEG encoding speed of the camera SDK's saving from plain C++, and of TurboJPEG itself on the
// same image: bench/jpeg.sh runs it beside the Java benchmark (bench/java/JpegBench.java).
//
//   qx_jpeg_bench --serial BENCH-5MP-Mono8 [--quality 90] [--seconds 1.0] [--runs 3] [--warmup 0.5]
//
// Grabs one frame of the camera, then encodes it again and again at the quality:
//   save       QX_CC_SaveImageEx2 into a buffer of 3 bytes per pixel (TurboJPEG's worst case, so
//              the SDK encodes straight into it); Bayer frames are demosaiced by the SDK on the way
//   turbojpeg  tjCompress2 of the image the SDK encodes (the frame itself, or its RGB8 conversion
//              made once beforehand), 4:2:0 (grey for Mono8), into a preallocated buffer
// Each prints "RESULT C <case> <what> <encodes/s> <bytes>", the median of the timed runs, or
// "ERROR C <case> <what> <what failed>".
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "QuorixSDK.h"
#include "bench_cameras.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string serial;
    int quality = 90;
    double seconds = 1.0;
    int runs = 3;
    double warmup = 0.5;
};

// Encodes per second: the median over the runs, each counting calls for `seconds`. `encode`
// returns the encoded size, or 0 for a failure.
double Rate(const Options& options, const std::function<uint64_t()>& encode, uint64_t& bytes) {
    const Clock::time_point warmEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                         std::chrono::duration<double>(options.warmup));
    do {
        bytes = encode();
        if (bytes == 0) return 0;
    } while (Clock::now() < warmEnd);
    std::vector<double> rates;
    for (int run = 0; run < options.runs; run++) {
        const Clock::time_point start = Clock::now();
        int count = 0;
        double elapsed = 0;
        do {
            if (encode() == 0) return 0;
            count++;
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        } while (elapsed < options.seconds);
        rates.push_back(count / elapsed);
    }
    std::sort(rates.begin(), rates.end());
    return rates[rates.size() / 2];
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--serial") options.serial = value;
        else if (key == "--quality") options.quality = std::atoi(value);
        else if (key == "--seconds") options.seconds = std::atof(value);
        else if (key == "--runs") options.runs = std::atoi(value);
        else if (key == "--warmup") options.warmup = std::atof(value);
        else return false;
    }
    return argc % 2 == 1 && !options.serial.empty() && options.seconds > 0 && options.runs > 0;
}

// One frame of the camera, grabbed free-running.
bool GrabFrame(void* handle, std::vector<uint8_t>& frame, QX_FRAME_OUT_INFO& info) {
    QX_CC_SetBoolValue(handle, "AcquisitionFrameRateEnable", false);
    QXCC_INTVALUE_EX payload{};
    if (QX_CC_GetIntValueEx(handle, "PayloadSize", &payload) != 0 || payload.curValue <= 0) return false;
    frame.assign(static_cast<size_t>(payload.curValue), 0);
    if (QX_CC_StartGrabbing(handle) != 0) return false;
    std::memset(&info, 0, sizeof info);
    const int32_t status = QX_CC_GetOneFrameTimeout(handle, frame.data(), static_cast<uint32_t>(frame.size()), &info, 2000);
    QX_CC_StopGrabbing(handle);
    return status == 0;
}

void Measure(void* handle, const Options& options, const std::string& name) {
    std::vector<uint8_t> frame;
    QX_FRAME_OUT_INFO info;
    if (!GrabFrame(handle, frame, info)) {
        std::printf("ERROR C %s all no frame\n", name.c_str());
        return;
    }
    const uint32_t width = info.ExtendWidth;
    const uint32_t height = info.ExtendHeight;
    std::vector<uint8_t> jpeg(static_cast<size_t>(width) * height * 3 + 65536);

    QX_SAVE_IMAGE_INFO save{};
    uint64_t bytes = 0;
    const double saves = Rate(options, [&]() -> uint64_t {
        std::memset(&save, 0, sizeof save);
        save.data = frame.data();
        save.dataLen = info.frameLen;
        save.pixelType = info.pixelType;
        save.width = static_cast<uint16_t>(width);
        save.height = static_cast<uint16_t>(height);
        save.imageBuffer = jpeg.data();
        save.imageBufferSize = static_cast<uint32_t>(jpeg.size());
        save.imageType = QX_SAVE_IMAGE_TYPE_JPEG;
        save.jpgQuality = static_cast<uint32_t>(options.quality);
        return QX_CC_SaveImageEx2(handle, &save) == 0 ? save.imageLen : 0;
    }, bytes);
    if (saves > 0) {
        std::printf("RESULT C %s save %.2f %llu\n", name.c_str(), saves, static_cast<unsigned long long>(bytes));
    } else {
        std::printf("ERROR C %s save QX_CC_SaveImageEx2 failed\n", name.c_str());
    }

    // The image TurboJPEG gets: the frame itself for Mono8, else the SDK's RGB8 conversion.
    const bool grey = info.pixelType == QX_GVSP_PIX_MONO8;
    std::vector<uint8_t> rgb;
    const uint8_t* pixels = frame.data();
    if (!grey) {
        rgb.assign(static_cast<size_t>(width) * height * 3, 0);
        QX_CONVERSION_INFO_EX convert{};
        convert.width = width;
        convert.height = height;
        convert.srcPixelType = info.pixelType;
        convert.srcData = frame.data();
        convert.srcDataLen = info.frameLen;
        convert.dstPixelType = QX_GVSP_PIX_RGB8_PACKED;
        convert.dstBuffer = rgb.data();
        convert.dstBufferSize = static_cast<uint32_t>(rgb.size());
        if (QX_CC_ConvertPixelTypeEx(handle, &convert) != 0) {
            std::printf("ERROR C %s turbojpeg no RGB8 conversion\n", name.c_str());
            return;
        }
        pixels = rgb.data();
    }
    tjhandle compressor = tjInitCompress();
    const int subsampling = grey ? TJSAMP_GRAY : TJSAMP_420;
    unsigned long capacity = tjBufSize(static_cast<int>(width), static_cast<int>(height), subsampling);
    unsigned char* buffer = tjAlloc(static_cast<int>(capacity));
    const double raw = Rate(options, [&]() -> uint64_t {
        unsigned char* out = buffer;
        unsigned long size = capacity;
        const int rc = tjCompress2(compressor, pixels, static_cast<int>(width), 0, static_cast<int>(height),
                                   grey ? TJPF_GRAY : TJPF_RGB, &out, &size, subsampling, options.quality,
                                   TJFLAG_NOREALLOC);
        return rc == 0 ? size : 0;
    }, bytes);
    if (raw > 0) {
        std::printf("RESULT C %s turbojpeg %.2f %llu\n", name.c_str(), raw, static_cast<unsigned long long>(bytes));
    } else {
        std::printf("ERROR C %s turbojpeg tjCompress2 failed\n", name.c_str());
    }
    tjFree(buffer);
    tjDestroy(compressor);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s --serial SERIAL [--quality Q] [--seconds S] [--runs N] [--warmup S]\n", argv[0]);
        return 2;
    }
    const std::string name = bench::CaseName(options.serial);
    if (QX_CC_Initialize() != 0) {
        std::printf("ERROR C %s all QX_CC_Initialize\n", name.c_str());
        return 1;
    }
    QX_CC_DEVICE_LIST list;
    const QX_CC_DEVICE_INFO* device = bench::FindCamera(options.serial, list);
    void* handle = nullptr;
    if (device == nullptr) {
        std::printf("ERROR C %s all no USB3 camera with serial %s\n", name.c_str(), options.serial.c_str());
    } else if (QX_CC_CreateHandle(&handle, device) != 0 || QX_CC_OpenDevice(handle, 1, 0) != 0) {
        std::printf("ERROR C %s all create or open failed\n", name.c_str());
    } else {
        Measure(handle, options, name);
        QX_CC_CloseDevice(handle);
    }
    if (handle != nullptr) QX_CC_DestroyHandle(handle);
    QX_CC_Finalize();
    return 0;
}
