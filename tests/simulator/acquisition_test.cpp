// The acquisition engine of the virtual SDK as a plain C client sees it: the test patterns, frame
// information and chunks, timeouts, grab strategies, the buffer pool, converted frames, software
// triggers, a device that unplugs itself, and stopping or destroying while frames flow.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"
#include "open_device.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kDevice = 0;              // built-in device 0
constexpr auto kPatience = 5s;          // how long a test waits for something that must happen
constexpr uint32_t kMono10p = 0x010A0046u;
constexpr uint32_t kPatternWhite = 2, kPatternHorizontal = 3, kPatternVertical = 4, kPatternGreyMoving = 5;
// A chunk's ID is this base plus its selector number: selector 8 gives 0x51580008.
constexpr uint32_t kChunkIdBase = 0x51580000u;

// Asks for the size with a null buffer first, then has a vector of exactly that size filled. A
// format the simulator doesn't know gives -1 and so an empty vector, which the callers' size
// checks or comparisons turn into a failure.
std::vector<uint8_t> Expected(uint32_t format, uint32_t width, uint32_t height, uint32_t frame, uint32_t pattern = 0) {
    const int64_t size = QXSIM_FillExpectedFrame(pattern, format, width, height, frame, nullptr, 0);
    if (size < 0) return {};
    std::vector<uint8_t> out(static_cast<size_t>(size));
    QXSIM_FillExpectedFrame(pattern, format, width, height, frame, out.data(), out.size());
    return out;
}

// Polls the condition on the calling thread about once per millisecond and gives up after
// kPatience. The condition is tested before the deadline, so one that already holds returns at
// once. A false result means a timeout, which callers wrap in ASSERT_TRUE.
template <class Condition>
bool WaitUntil(Condition condition) {
    const auto end = Clock::now() + kPatience;
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Fires triggers from another thread until stopped (for fetches that want a frame after they ask).
class TriggerStorm {
public:
    TriggerStorm()
        : thread_([this] {
              while (!stop_) {
                  QXSIM_FireTrigger(kDevice);
                  std::this_thread::sleep_for(5ms);
              }
          }) {}
    // Joins before returning, so no trigger from this thread can fire after the scope ends. The
    // wait is short, because the loop looks at the flag again after each 5 ms sleep.
    ~TriggerStorm() {
        stop_ = true;
        thread_.join();
    }

private:
    // Must stay declared before thread_: members are built in declaration order, and the thread
    // reads the flag as soon as it starts.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// What an image callback saw.
struct Frames {
    // Guards the fields below while callbacks can run, since the engine calls OnImage on a thread
    // other than the test's.
    std::mutex mutex;
    std::vector<QX_FRAME_OUT_INFO> infos;
    std::vector<std::vector<uint8_t>> data;
    std::thread::id thread;
    void* stopFromCallback = nullptr;  // the first call stops this handle's acquisition
    // Stays -1 until the stop made inside the callback has returned, so a test can wait for it to
    // change.
    int32_t stopStatus = -1;

    size_t Count() {
        std::lock_guard<std::mutex> lock(mutex);
        return infos.size();
    }
};

// Stores a copy of the information and of the pixels, so that tests can compare them after the
// callback has returned. The chunk list inside the information is copied only as a pointer.
void OnImage(uint8_t* data, QX_FRAME_OUT_INFO* info, void* user) {
    auto* frames = static_cast<Frames*>(user);
    void* toStop = nullptr;
    {
        std::lock_guard<std::mutex> lock(frames->mutex);
        frames->infos.push_back(*info);
        frames->data.emplace_back(data, data + info->frameLen);
        frames->thread = std::this_thread::get_id();
        // Takes the handle and leaves null behind in one step under the lock, so only the first
        // callback stops the acquisition and a later restart runs on.
        std::swap(toStop, frames->stopFromCallback);
    }
    if (toStop != nullptr) {
        // The stop runs without the lock, so a test thread calling Count() isn't held up for as
        // long as the stop takes. The lock is taken again just to store the result.
        const int32_t status = QX_CC_StopGrabbing(toStop);
        std::lock_guard<std::mutex> lock(frames->mutex);
        frames->stopStatus = status;
    }
}

// Gives each test a freshly reset simulator and one open handle on device 0, set to 64 x 8 Mono8.
// A raw frame is therefore 512 bytes, which is why so many tests use buffers of that size. Tests
// change the device through Set and Shape, start the stream themselves, and fetch with Grab or
// receive frames through OnImage.
class AcquisitionTest : public ::testing::Test {
protected:
    // The reset comes first so that settings, handles and frames of the previous test can't leak
    // in. A fatal failure here, also inside Shape or Set, keeps the test body from running, so
    // tests can rely on a valid handle.
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_EQ(QX_CC_Initialize(), QXSIM_OK);
        Shape(QX_GVSP_PIX_MONO8, 64, 8);
        Set("frame_rate_enable", 0);
        handle = Open();
        ASSERT_NE(handle, nullptr);
    }
    // Runs even when a failed ASSERT or a skip leaves a test early, so a stream that is still
    // running is ended here.
    void TearDown() override { QXSIM_Reset(); }

    // ASSERT_EQ in a helper leaves only the helper: a refused setting marks the test as failed,
    // but the calling test goes on to its next line.
    static void Set(const char* name, double value) { ASSERT_EQ(QXSIM_SetDeviceSetting(kDevice, name, value), 0) << name; }

    // Call this while the stream is stopped. The size of a running acquisition is fixed at its
    // start, so the new shape counts from the next QX_CC_StartGrabbing.
    static void Shape(uint32_t format, uint32_t width, uint32_t height) {
        Set("pixel_format", format);
        Set("width", width);
        Set("height", height);
    }

    static void* Open(uint32_t mode = 1) { return OpenSimDevice(kDevice, mode); }

    // Fires `count` triggers and waits until the engine has handled each (its frame queued,
    // delivered or lost).
    static void Trigger(int count) {
        for (int i = 0; i < count; ++i) ASSERT_EQ(QXSIM_FireTrigger(kDevice), 0);
        // Waiting for the pending count to reach 0 is what lets the tests fetch with timeout 0
        // straight after this call and expect exact frame numbers.
        ASSERT_TRUE(WaitUntil([] { return QXSIM_GetPendingTriggers(kDevice) == 0; }));
    }

    // The vector's size is the capacity handed to the SDK, so callers must size it for the frame
    // beforehand. The information is zeroed first, so a failed fetch can't leave values from an
    // earlier frame in it.
    int32_t Grab(std::vector<uint8_t>& data, QX_FRAME_OUT_INFO& info, uint32_t timeoutMs = 1000) {
        info = QX_FRAME_OUT_INFO{};
        return QX_CC_GetOneFrameTimeout(handle, data.data(), static_cast<uint32_t>(data.size()), &info, timeoutMs);
    }

    // The frame numbers that can be fetched right now, oldest first.
    std::vector<uint32_t> DrainFrameNumbers() {
        // The first status other than QXSIM_OK ends the loop. Use it with triggered acquisitions:
        // a free-running stream can keep supplying frames, and then the loop has no natural end.
        std::vector<uint32_t> numbers;
        // 65536 bytes is far above the 512 of the frames drained here, so a short buffer can't end
        // the loop early.
        std::vector<uint8_t> data(1 << 16);
        QX_FRAME_OUT_INFO info;
        while (Grab(data, info, 0) == QXSIM_OK) numbers.push_back(info.frameNum);
        return numbers;
    }

    uint32_t ValidImages() {
        // An odd start value makes a call that reports success without writing the count show up
        // as a wrong number, not as a believable 0.
        uint32_t count = 12345;
        EXPECT_EQ(QX_CC_GetValidImageNum(handle, &count), QXSIM_OK);
        return count;
    }

    void* handle = nullptr;
    Frames frames;  // outlives TearDown, which ends every acquisition
};

// ---- The patterns ---------------------------------------------------------------------------------

struct PixelCase {
    const char* what;
    uint32_t pattern;
    uint32_t format;
    uint32_t width, height, frame;
    // Counted in bytes, not pixels: pixel 260 of a two-byte format lies at 2 * 260.
    size_t offset;
    std::vector<uint8_t> bytes;
};

TEST_F(AcquisitionTest, ExpectedFramesFollowTheDocumentedFormulas) {
    // The basic pattern is x + y + frame number, kept to eight bits: (3, 2) in frame 1 gives 6,
    // and frame 300 starts at 44. Deeper formats put that byte on top and the sum's higher bits
    // below: pixel 260 of Mono12 has the sum 261, or 0x105, and becomes 0x051. In RGB the three
    // channels lie 85 apart: 1, 86, 171.
    const PixelCase cases[] = {
        {"Mono8 t = 1", 0, QX_GVSP_PIX_MONO8, 64, 8, 1, 0, {1}},
        {"Mono8 (3, 2)", 0, QX_GVSP_PIX_MONO8, 64, 8, 1, 2 * 64 + 3, {6}},
        {"Mono8 wraps", 0, QX_GVSP_PIX_MONO8, 64, 8, 300, 0, {44}},
        {"BayerRG8 as Mono8", 0, QX_GVSP_PIX_BAYER_RG8, 4, 1, 1, 0, {1, 2}},
        {"Mono12 t = 1", 0, QX_GVSP_PIX_MONO12, 4, 1, 1, 0, {0x10, 0x00}},
        {"Mono12 low bits", 0, QX_GVSP_PIX_MONO12, 300, 1, 1, 2 * 260, {0x51, 0x00}},
        {"Mono16", 0, QX_GVSP_PIX_MONO16, 4, 1, 1, 0, {0x00, 0x01}},
        {"Mono12Packed", 0, QX_GVSP_PIX_MONO12_PACKED, 4, 1, 257, 0, {0x01, 0x11, 0x02}},
        {"Mono10Packed", 0, QX_GVSP_PIX_MONO10_PACKED, 4, 1, 257, 0, {0x01, 0x11, 0x02}},
        {"Mono10p", 0, kMono10p, 4, 1, 1, 0, {0x04, 0x20, 0xC0, 0x00, 0x04}},
        {"RGB8", 0, QX_GVSP_PIX_RGB8_PACKED, 4, 1, 1, 0, {1, 86, 171}},
        {"BGR8", 0, QX_GVSP_PIX_BGR8_PACKED, 4, 1, 1, 0, {171, 86, 1}},
        {"BGRA8", 0, QX_GVSP_PIX_BGRA8_PACKED, 4, 1, 1, 0, {171, 86, 1, 255}},
        {"YUV422 UYVY", 0, QX_GVSP_PIX_YUV422_PACKED, 4, 1, 1, 0, {128, 1, 128, 2}},
        {"YUV422 YUYV", 0, QX_GVSP_PIX_YUV422_YUYV_PACKED, 4, 1, 1, 0, {1, 128, 2, 128}},
        {"YUV411", 0, QX_GVSP_PIX_YUV411_PACKED, 4, 1, 1, 0, {128, 1, 2, 128, 3, 4}},
        {"YUV444", 0, QX_GVSP_PIX_YUV444_PACKED, 4, 1, 1, 0, {128, 1, 128}},
        {"White Mono12", kPatternWhite, QX_GVSP_PIX_MONO12, 2, 1, 9, 0, {0xFF, 0x0F, 0xFF, 0x0F}},
        {"Black RGB8", 1, QX_GVSP_PIX_RGB8_PACKED, 2, 1, 9, 0, {0, 0, 0, 0, 0, 0}},
        {"horizontal ramp", kPatternHorizontal, QX_GVSP_PIX_MONO8, 8, 2, 7, 8 + 5, {5}},
        {"vertical ramp", kPatternVertical, QX_GVSP_PIX_MONO8, 8, 2, 7, 8 + 5, {1}},
        {"grey moving ramp", kPatternGreyMoving, QX_GVSP_PIX_RGB8_PACKED, 4, 1, 1, 0, {1, 1, 1}},
    };
    // Row "Mono10p" shows the packing: the pixels 4, 8, 12 and 16 are laid end to end from the
    // lowest bit, ten bits each, giving 04 20 C0 00 04. Row "Mono12Packed" puts the low nibbles of
    // 0x011 and 0x021 together in its middle byte, 0x11.
    for (const PixelCase& c : cases) {
        const std::vector<uint8_t> frame = Expected(c.format, c.width, c.height, c.frame, c.pattern);
        // Has to be fatal, because the iterators below would run past the end of a shorter or
        // empty frame.
        ASSERT_GE(frame.size(), c.offset + c.bytes.size()) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(frame.begin() + c.offset, frame.begin() + c.offset + c.bytes.size()), c.bytes)
            << c.what;
    }
    // Sizes, unknown formats, and a capacity too small for the frame.
    EXPECT_EQ(QXSIM_FillExpectedFrame(0, kMono10p, 37, 3, 1, nullptr, 0), (37 * 3 * 10 + 7) / 8);
    EXPECT_EQ(QXSIM_FillExpectedFrame(0, 0x12345678u, 4, 4, 1, nullptr, 0), -1);
    uint8_t small[4] = {7, 7, 7, 7};
    // The full size of 16 is returned although only 4 bytes are offered, and the buffer is left
    // alone: a frame is written whole or not at all.
    EXPECT_EQ(QXSIM_FillExpectedFrame(0, QX_GVSP_PIX_MONO8, 4, 4, 1, small, sizeof small), 16);
    EXPECT_EQ(small[0], 7);
}

struct StreamCase {
    uint32_t format;
    uint32_t width, height;
    uint32_t pattern;
};

// One handle streams all the cases in turn. Each case stops before the next changes the shape, and
// each start counts frames from 1 again, so the loop variable n is also the frame number to
// expect.
TEST_F(AcquisitionTest, StreamedFramesAreTheExpectedFramesInOrder) {
    // A 37-pixel row of Mono10p takes 370 bits, so the second row begins at bit 2 of byte 46. The
    // odd widths of the 12-bit formats also check a last pixel without a partner.
    const StreamCase cases[] = {
        {QX_GVSP_PIX_MONO8, 64, 8, 0},          {QX_GVSP_PIX_MONO12, 33, 5, 0},
        {kMono10p, 64, 4, 0},                   {kMono10p, 37, 3, 0},  // rows not on whole bytes
        {QX_GVSP_PIX_MONO12_PACKED, 31, 3, 0},  {QX_GVSP_PIX_MONO16, 300, 2, 0},
        {QX_GVSP_PIX_RGB8_PACKED, 16, 4, 0},    {QX_GVSP_PIX_BGRA8_PACKED, 5, 5, 0},
        {QX_GVSP_PIX_YUV422_PACKED, 16, 2, 0},  {QX_GVSP_PIX_YUV411_PACKED, 16, 2, 0},
        {QX_GVSP_PIX_MONO12, 16, 2, kPatternWhite}, {QX_GVSP_PIX_BAYER_RG8, 16, 4, kPatternHorizontal},
    };
    std::vector<uint8_t> data(1 << 16);
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.format << std::dec << " " << c.width << " x " << c.height
                                        << " pattern " << c.pattern);
        Shape(c.format, c.width, c.height);
        Set("test_pattern", c.pattern);
        ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
        for (uint32_t n = 1; n <= 3; ++n) {
            QX_FRAME_OUT_INFO info;
            ASSERT_EQ(Grab(data, info), QXSIM_OK);
            EXPECT_EQ(info.frameNum, n);  // free-running loses no frame: the engine waits for room
            const std::vector<uint8_t> expected = Expected(c.format, c.width, c.height, n, c.pattern);
            // Fatal so that memcmp below compares only bytes the fetch has reported as delivered.
            ASSERT_EQ(info.frameLen, expected.size());
            EXPECT_EQ(std::memcmp(data.data(), expected.data(), expected.size()), 0) << "frame " << n;
        }
        ASSERT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
    }
}

// ---- Frame information and chunks -------------------------------------------------------------

TEST_F(AcquisitionTest, FrameInfoDescribesEachFrame) {
    // These values are set before the start, so the first frame already carries them.
    Set("offset_x", 4);
    Set("offset_y", 2);
    Set("exposure_time", 1234.5);
    Set("gain", 6.5);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    Set("width", 32);  // geometry is fixed while grabbing
    // Taken close to the fetches but not in a fixed order with the first frame, which may be
    // stamped earlier or later. The check below therefore uses the absolute difference.
    const int64_t wallNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::vector<uint8_t> data(512);
    QX_FRAME_OUT_INFO first, second;
    ASSERT_EQ(Grab(data, first), QXSIM_OK);
    ASSERT_EQ(Grab(data, second), QXSIM_OK);
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 8);
    EXPECT_EQ(first.ExtendWidth, 64u);
    EXPECT_EQ(first.ExtendHeight, 8u);
    EXPECT_EQ(first.pixelType, QX_GVSP_PIX_MONO8);
    EXPECT_EQ(first.frameLen, 512u);
    EXPECT_EQ(first.frameNum, 1u);
    EXPECT_EQ(first.frameCounter, 1u);
    EXPECT_EQ(second.frameNum, 2u);
    EXPECT_EQ(first.triggerIndex, 0u);
    EXPECT_EQ(first.offsetX, 4);
    EXPECT_EQ(first.offsetY, 2);
    EXPECT_FLOAT_EQ(first.exposureTime, 1234.5f);
    EXPECT_FLOAT_EQ(first.gain, 6.5f);
    EXPECT_EQ(first.lostPacket, 0u);
    EXPECT_EQ(first.UnparsedChunkNum, 0u);
    EXPECT_EQ(first.chunkList, nullptr);
    // The device time comes in two 32-bit halves. The high half is widened before the shift, since
    // shifting a 32-bit value by 32 is undefined in C++.
    const uint64_t t1 = (uint64_t{first.devTimeStampHigh} << 32) | first.devTimeStampLow;
    const uint64_t t2 = (uint64_t{second.devTimeStampHigh} << 32) | second.devTimeStampLow;
    EXPECT_GT(t2, t1);
    // The 60-second window is generous for a slow machine, yet still rules out a wrong unit:
    // milliseconds since 1970 would be off by a factor of a million.
    EXPECT_LT(std::llabs(first.hostTimeStamp - wallNs), int64_t{60} * 1000000000);  // nanoseconds since 1970
}

TEST_F(AcquisitionTest, ChunksCarryTheEnabledValuesInSelectorOrder) {
    Set("chunk_mode", 1);
    // Bits 0 to 3 and bit 8 give the mask 0x10F and thus five chunks. They arrive in rising bit
    // order, so PixelFormat has index 4 in the list although its selector number is 8.
    Set("chunk_enable_mask", (1u << 0) | (1u << 1) | (1u << 2) | (1u << 3) | (1u << 8));  // + PixelFormat
    Set("exposure_time", 500);
    Set("gain", 3);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    std::vector<uint8_t> data(512);
    QX_FRAME_OUT_INFO info;
    ASSERT_EQ(Grab(data, info), QXSIM_OK);
    ASSERT_EQ(info.UnparsedChunkNum, 5u);
    ASSERT_NE(info.chunkList, nullptr);
    const uint32_t kinds[] = {0, 1, 2, 3, 8};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(info.chunkList[i].nChunkID, kChunkIdBase + kinds[i]) << i;
        EXPECT_EQ(info.chunkList[i].nChunkLen, 8u) << i;
    }
    // Each value is eight raw bytes, an integer or a double depending on the chunk. Copying with
    // memcpy reads them without assuming that ChunkData is aligned for those types.
    uint64_t timestamp, frameId, pixelFormat;
    double exposure, gain;
    std::memcpy(&timestamp, info.chunkList[0].ChunkData, 8);
    std::memcpy(&frameId, info.chunkList[1].ChunkData, 8);
    std::memcpy(&exposure, info.chunkList[2].ChunkData, 8);
    std::memcpy(&gain, info.chunkList[3].ChunkData, 8);
    std::memcpy(&pixelFormat, info.chunkList[4].ChunkData, 8);
    // The chunk and the frame information must tell the same device time for one frame.
    EXPECT_EQ(timestamp, (uint64_t{info.devTimeStampHigh} << 32) | info.devTimeStampLow);
    EXPECT_EQ(frameId, 1u);
    EXPECT_DOUBLE_EQ(exposure, 500.0);
    EXPECT_DOUBLE_EQ(gain, 3.0);
    EXPECT_EQ(pixelFormat, QX_GVSP_PIX_MONO8);

    // A lent buffer carries its own chunk list until it is given back.
    QX_FRAME_BUFFER lent{};
    ASSERT_EQ(QX_CC_GetImageBuffer(handle, &lent, 1000), QXSIM_OK);
    ASSERT_EQ(lent.qxFrameOutInfo.UnparsedChunkNum, 5u);
    std::memcpy(&frameId, lent.qxFrameOutInfo.chunkList[1].ChunkData, 8);
    // Compared with the lent frame's own number, not a fixed one, so a list left over from the
    // earlier fetch would be noticed.
    EXPECT_EQ(frameId, lent.qxFrameOutInfo.frameNum);
    EXPECT_EQ(QX_CC_FreeImageBuffer(handle, &lent), QXSIM_OK);
}

// ---- Fetching ---------------------------------------------------------------------------------------

TEST_F(AcquisitionTest, FetchesNeedAnAcquisitionAndWaitUpToTheirTimeout) {
    std::vector<uint8_t> data(512);
    QX_FRAME_OUT_INFO info;
    QX_FRAME_BUFFER lent{};
    // Before the start a fetch is refused as a wrong call order, even with timeout 0, while asking
    // for the number of waiting images succeeds and gives 0.
    EXPECT_EQ(Grab(data, info, 0), QXSIM_E_CALL_ORDER);
    EXPECT_EQ(QX_CC_GetImageBuffer(handle, &lent, 0), QXSIM_E_CALL_ORDER);
    EXPECT_EQ(ValidImages(), 0u);
    // With trigger mode on and no trigger fired no frame can arrive, which makes the timeouts
    // below certain.
    Set("trigger_mode", 1);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    EXPECT_EQ(QX_CC_StartGrabbing(handle), QXSIM_E_CALL_ORDER);
    EXPECT_EQ(QX_CC_GetOneFrameTimeout(handle, nullptr, 512, &info, 0), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_GetOneFrameTimeout(handle, data.data(), 512, nullptr, 0), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_GetImageBuffer(handle, nullptr, 0), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_GetValidImageNum(handle, nullptr), QXSIM_E_PARAMETER);
    // A made-up address must give the handle error, although all the other arguments are valid.
    EXPECT_EQ(QX_CC_GetOneFrameTimeout(reinterpret_cast<void*>(0x10), data.data(), 512, &info, 0), QXSIM_E_HANDLE);
    EXPECT_EQ(Grab(data, info, 0), QXSIM_E_TIMEOUT);
    const auto start = Clock::now();
    EXPECT_EQ(Grab(data, info, 100), QXSIM_E_TIMEOUT);
    // The limit is 90 ms for a 100 ms wait to leave room for clock and timer rounding. There is no
    // upper limit, since a busy machine may wake the thread late.
    EXPECT_GE(Clock::now() - start, 90ms);
    // Queue settings: the pool is fixed while grabbing, the rest is checked.
    EXPECT_EQ(QX_CC_SetImageNodeNum(handle, 5), QXSIM_E_CALL_ORDER);
    EXPECT_EQ(QX_CC_SetGrabStrategy(handle, 4), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_SetOutputQueueSize(handle, 0), QXSIM_E_PARAMETER);
    ASSERT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
    EXPECT_EQ(QX_CC_StopGrabbing(handle), QXSIM_E_CALL_ORDER);
    EXPECT_EQ(QX_CC_SetImageNodeNum(handle, 0), QXSIM_E_PARAMETER);
    // The same value that was refused while grabbing is accepted after the stop, so the earlier
    // refusal came from the state and not from the number.
    EXPECT_EQ(QX_CC_SetImageNodeNum(handle, 5), QXSIM_OK);
    ASSERT_EQ(QX_CC_CloseDevice(handle), QXSIM_OK);
    // Closing keeps the handle valid but not open, hence a call order error and not a handle
    // error.
    EXPECT_EQ(QX_CC_StartGrabbing(handle), QXSIM_E_CALL_ORDER);
    // A monitor watches; it does not start the stream.
    void* monitor = Open(6);
    ASSERT_NE(monitor, nullptr);
    // The monitor is open, so its refusal is one of access and not of call order.
    EXPECT_EQ(QX_CC_StartGrabbing(monitor), QXSIM_E_ACCESS_DENIED);
}

TEST_F(AcquisitionTest, SoftwareTriggersGiveOneFrameEach) {
    Set("trigger_mode", 1);
    // Fired while nothing is grabbing. The pending count of 0 and the timeout below show that the
    // start doesn't pick it up.
    ASSERT_EQ(QXSIM_FireTrigger(kDevice), 0);  // before the start: gone
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    EXPECT_EQ(QXSIM_GetPendingTriggers(kDevice), 0);
    std::vector<uint8_t> data(512);
    QX_FRAME_OUT_INFO info;
    EXPECT_EQ(Grab(data, info, 20), QXSIM_E_TIMEOUT);
    Trigger(1);
    // Timeout 0 is enough, because Trigger has already waited for the frame to be queued.
    ASSERT_EQ(Grab(data, info, 0), QXSIM_OK);
    EXPECT_EQ(info.frameNum, 1u);
    EXPECT_EQ(info.triggerIndex, 1u);
    Trigger(2);
    EXPECT_EQ(ValidImages(), 2u);
    EXPECT_EQ(DrainFrameNumbers(), (std::vector<uint32_t>{2, 3}));
    // Trigger mode off: free-running again.
    Set("trigger_mode", 0);
    // Changing the mode doesn't restart the acquisition: numbering goes on from 3 to 4, while the
    // trigger index is 0 for a frame that no trigger caused.
    ASSERT_EQ(Grab(data, info, 1000), QXSIM_OK);
    EXPECT_EQ(info.frameNum, 4u);
    EXPECT_EQ(info.triggerIndex, 0u);
}

struct StrategyCase {
    uint32_t strategy;
    uint32_t queueSize;
    std::vector<uint32_t> frames;  // what can be fetched after five triggers into three buffers
};

TEST_F(AcquisitionTest, GrabStrategiesKeepTheFramesTheirNamesSay) {
    // Five triggers meet three buffers and nothing is fetched in between. One by one, frames 1 to
    // 3 fill the pool and 4 and 5 are lost. The latest-image strategies give up waiting frames in
    // favour of new ones, so a queue of 2 ends with 4 and 5, and a queue of 5 is held to the three
    // that the pool can store.
    const StrategyCase cases[] = {
        {QX_GRAB_STRATEGY_ONE_BY_ONE, 1, {1, 2, 3}},          // every frame until the pool is full
        {QX_GRAB_STRATEGY_LATEST_IMAGES_ONLY, 1, {5}},
        {QX_GRAB_STRATEGY_LATEST_IMAGES, 2, {4, 5}},
        {QX_GRAB_STRATEGY_LATEST_IMAGES, 5, {3, 4, 5}},        // no more than the pool holds
    };
    Set("trigger_mode", 1);
    // Set once before the loop, while nothing is grabbing: the pool size can't change during an
    // acquisition, and it lasts over the later starts.
    ASSERT_EQ(QX_CC_SetImageNodeNum(handle, 3), QXSIM_OK);
    for (const StrategyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "strategy " << c.strategy << ", queue " << c.queueSize);
        ASSERT_EQ(QX_CC_SetGrabStrategy(handle, c.strategy), QXSIM_OK);
        ASSERT_EQ(QX_CC_SetOutputQueueSize(handle, c.queueSize), QXSIM_OK);
        ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
        Trigger(5);
        // Must be read before the drain, which empties the queue.
        EXPECT_EQ(ValidImages(), c.frames.size());
        EXPECT_EQ(DrainFrameNumbers(), c.frames);
        ASSERT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
    }
}

TEST_F(AcquisitionTest, UpcomingImageDeliversOnlyAFrameAfterTheRequest) {
    Set("trigger_mode", 1);
    ASSERT_EQ(QX_CC_SetGrabStrategy(handle, QX_GRAB_STRATEGY_UPCOMING_IMAGE), QXSIM_OK);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    Trigger(2);
    // Two triggers leave one image waiting: the newer frame has replaced the older one.
    EXPECT_EQ(ValidImages(), 1u);
    std::vector<uint8_t> data(512);
    QX_FRAME_OUT_INFO info;
    EXPECT_EQ(Grab(data, info, 0), QXSIM_E_TIMEOUT);  // frame 2 came before the request
    EXPECT_EQ(ValidImages(), 0u);
    // Grab blocks this thread, so the trigger that follows the request has to come from another
    // one.
    TriggerStorm storm;
    ASSERT_EQ(Grab(data, info, 5000), QXSIM_OK);
    // The storm may have fired several times before the fetch began, so the exact number is open;
    // only frames 1 and 2 are ruled out.
    EXPECT_GE(info.frameNum, 3u);
}

TEST_F(AcquisitionTest, ClearImageBufferDropsTheWaitingFrames) {
    Set("trigger_mode", 1);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    Trigger(2);
    EXPECT_EQ(ValidImages(), 2u);
    EXPECT_EQ(QX_CC_ClearImageBuffer(handle), QXSIM_OK);
    EXPECT_EQ(ValidImages(), 0u);
    Trigger(1);
    // Clearing drops frames 1 and 2 but doesn't reset the numbering, so the next frame is 3.
    EXPECT_EQ(DrainFrameNumbers(), (std::vector<uint32_t>{3}));
}

// The bitmap native probes with a capacity of one byte, then fetches the same frame with timeout 0.
TEST_F(AcquisitionTest, AFrameThatDoesNotFitIsKeptForTheNextFetchWhateverTheStrategy) {
    Set("trigger_mode", 1);
    for (uint32_t strategy : {QX_GRAB_STRATEGY_ONE_BY_ONE, QX_GRAB_STRATEGY_LATEST_IMAGES_ONLY,
                              QX_GRAB_STRATEGY_UPCOMING_IMAGE}) {
        SCOPED_TRACE(testing::Message() << "strategy " << strategy);
        ASSERT_EQ(QX_CC_SetGrabStrategy(handle, strategy), QXSIM_OK);
        ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
        QX_FRAME_OUT_INFO probe{};
        std::vector<uint8_t> data(512);
        QX_FRAME_OUT_INFO info;
        {
            // The inner scope ends the storm before the acquisition is stopped. It also supplies
            // the frame that the upcoming-image strategy waits for after the request.
            TriggerStorm storm;  // newer frames keep arriving behind the kept one
            uint8_t scratch = 0;
            // The refused fetch still fills in the frame's size and number, which is what a caller
            // needs to allocate a buffer and ask again. The scratch byte stays 0, so no part of
            // the frame was written.
            ASSERT_EQ(QX_CC_GetOneFrameTimeout(handle, &scratch, 1, &probe, 5000), QXSIM_E_BUFFER_TOO_SMALL);
            EXPECT_EQ(probe.width, 64);
            EXPECT_EQ(probe.height, 8);
            EXPECT_EQ(probe.frameLen, 512u);
            EXPECT_EQ(scratch, 0);
            // Time for about four more triggers. Without the keeping rule, the latest-images
            // strategy would by now hold a newer frame.
            std::this_thread::sleep_for(20ms);
            // Under the upcoming-image strategy a fetch with timeout 0 otherwise times out, so
            // success here comes from the kept frame.
            ASSERT_EQ(Grab(data, info, 0), QXSIM_OK);
        }
        EXPECT_EQ(info.frameNum, probe.frameNum);
        EXPECT_EQ(data, Expected(QX_GVSP_PIX_MONO8, 64, 8, probe.frameNum));
        ASSERT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
    }
}

TEST_F(AcquisitionTest, LentBuffersComeBackOnceAndOnlyFromTheirHandle) {
    Set("trigger_mode", 1);
    // Two buffers are few enough for the test to hold the whole pool at once.
    ASSERT_EQ(QX_CC_SetImageNodeNum(handle, 2), QXSIM_OK);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    Trigger(2);
    QX_FRAME_BUFFER first{}, second{}, third{};
    ASSERT_EQ(QX_CC_GetImageBuffer(handle, &first, 0), QXSIM_OK);
    ASSERT_EQ(QX_CC_GetImageBuffer(handle, &second, 0), QXSIM_OK);
    EXPECT_EQ(first.qxFrameOutInfo.frameNum, 1u);
    EXPECT_EQ(second.qxFrameOutInfo.frameNum, 2u);
    const std::vector<uint8_t> expected = Expected(QX_GVSP_PIX_MONO8, 64, 8, 1);
    EXPECT_EQ(std::memcmp(first.bufAddr, expected.data(), expected.size()), 0);
    // Every buffer lent: frame 3 has nowhere to go and is lost.
    Trigger(1);
    // The wait runs out although a trigger was handled: with both buffers lent, the frame could
    // not be stored.
    EXPECT_EQ(QX_CC_GetImageBuffer(handle, &third, 50), QXSIM_E_TIMEOUT);
    // Refusals: a foreign address, no address, a second handle's pool.
    uint8_t foreign[16];
    QX_FRAME_BUFFER stranger{};
    stranger.bufAddr = foreign;
    EXPECT_EQ(QX_CC_FreeImageBuffer(handle, &stranger), QXSIM_E_PARAMETER);
    stranger.bufAddr = nullptr;
    EXPECT_EQ(QX_CC_FreeImageBuffer(handle, &stranger), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_FreeImageBuffer(handle, nullptr), QXSIM_E_PARAMETER);
    QX_CC_DEVICE_INFO otherInfo;
    // A handle on another device, created but never opened, is enough to show that a buffer can be
    // returned only through the handle that lent it. The refusal must leave the first buffer lent,
    // as its later return succeeds.
    ASSERT_EQ(QXSIM_GetDevice(1, &otherInfo), 0);
    void* other = nullptr;
    ASSERT_EQ(QX_CC_CreateHandle(&other, &otherInfo), QXSIM_OK);
    EXPECT_EQ(QX_CC_FreeImageBuffer(other, &first), QXSIM_E_PARAMETER);
    // Given back once.
    EXPECT_EQ(QX_CC_FreeImageBuffer(handle, &first), QXSIM_OK);
    // The struct still holds the old address, but the buffer is no longer lent, so a second return
    // is refused.
    EXPECT_EQ(QX_CC_FreeImageBuffer(handle, &first), QXSIM_E_PARAMETER);
    // The single returned buffer is what gives frame 4 a place, while the second one is still out.
    Trigger(1);
    ASSERT_EQ(QX_CC_GetImageBuffer(handle, &third, 0), QXSIM_OK);
    EXPECT_EQ(third.qxFrameOutInfo.frameNum, 4u);  // the lost frame shows as a gap
    // A buffer still lent when the acquisition stops is given back afterwards.
    ASSERT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
    // Stopping doesn't take lent buffers away: both are still known to the handle and are accepted
    // once each.
    EXPECT_EQ(QX_CC_FreeImageBuffer(handle, &second), QXSIM_OK);
    EXPECT_EQ(QX_CC_FreeImageBuffer(handle, &third), QXSIM_OK);
}

// Pixels are rendered by whichever call takes the frame out of the queue, into the lent buffer or
// the fetching thread's own: a pool buffer that was lent, copied or converted before, or a waiting
// frame replaced by a newer one, never hands out an earlier frame's pixels.
TEST_F(AcquisitionTest, EveryWayOfTakingAFrameGivesThatFramesPixels) {
    Set("trigger_mode", 1);
    // A pool of two makes buffers come round again within a few rounds, so leftover pixels would
    // soon show.
    ASSERT_EQ(QX_CC_SetImageNodeNum(handle, 2), QXSIM_OK);
    ASSERT_EQ(QX_CC_SetGrabStrategy(handle, QX_GRAB_STRATEGY_LATEST_IMAGES_ONLY), QXSIM_OK);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    std::vector<uint8_t> data(64 * 8), rgb(64 * 8 * 3);
    uint32_t last = 0;
    // The way of fetching repeats every three rounds and the number of triggers every two, so six
    // rounds pair each way with both one and two triggers. The last three rounds repeat pairs with
    // buffers that have been used more often.
    for (int round = 0; round < 9; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        Trigger(round % 2 == 0 ? 1 : 2);  // two at once: the newer frame replaces the waiting one
        QX_FRAME_OUT_INFO info{};
        std::vector<uint8_t> got;
        switch (round % 3) {
            case 0: {
                QX_FRAME_BUFFER lent{};
                ASSERT_EQ(QX_CC_GetImageBuffer(handle, &lent, 0), QXSIM_OK);
                info = lent.qxFrameOutInfo;
                // Copied before the buffer is returned, because the pool may reuse it afterwards.
                got.assign(lent.bufAddr, lent.bufAddr + data.size());
                ASSERT_EQ(QX_CC_FreeImageBuffer(handle, &lent), QXSIM_OK);
                break;
            }
            case 1:
                ASSERT_EQ(Grab(data, info, 0), QXSIM_OK);
                got = data;
                break;
            default: {
                int32_t status = QX_CC_GetImageForRGB(handle, rgb.data(), static_cast<uint32_t>(rgb.size()), &info, 0);
                if (status == QXSIM_E_NOT_SUPPORTED) GTEST_SKIP() << "needs the pixel conversions";
                ASSERT_EQ(status, QXSIM_OK);
                // Grey converts to three equal channels, so the red byte of each pixel is enough
                // to rebuild the Mono8 frame.
                for (size_t i = 0; i < data.size(); ++i) got.push_back(rgb[3 * i]);
                break;
            }
        }
        // Greater, not exactly one more: in a round with two triggers the replaced frame leaves a
        // gap.
        EXPECT_GT(info.frameNum, last);
        last = info.frameNum;
        EXPECT_EQ(got, Expected(QX_GVSP_PIX_MONO8, 64, 8, info.frameNum));
    }
    ASSERT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
}

TEST_F(AcquisitionTest, ConvertedFramesAreRgbOrBgrAndTooSmallOnesAreKept) {
    std::vector<uint8_t> rgb(64 * 8 * 3);
    QX_FRAME_OUT_INFO info{};
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    int32_t status = QX_CC_GetImageForRGB(handle, rgb.data(), static_cast<uint32_t>(rgb.size()), &info, 1000);
    // A build of the simulator without conversions skips the test here and isn't counted as
    // failed; TearDown ends the stream.
    if (status == QXSIM_E_NOT_SUPPORTED) GTEST_SKIP() << "needs the pixel conversions";
    ASSERT_EQ(status, QXSIM_OK);
    EXPECT_EQ(info.pixelType, QX_GVSP_PIX_RGB8_PACKED);
    EXPECT_EQ(info.frameLen, rgb.size());
    const std::vector<uint8_t> mono = Expected(QX_GVSP_PIX_MONO8, 64, 8, info.frameNum);
    for (size_t i = 0; i < mono.size(); ++i) {
        ASSERT_EQ(rgb[3 * i], mono[i]) << i;
        ASSERT_EQ(rgb[3 * i + 1], mono[i]) << i;
        ASSERT_EQ(rgb[3 * i + 2], mono[i]) << i;
    }
    // Too small for the converted frame: the size it needs, and the same frame next time.
    QX_FRAME_OUT_INFO probe{};
    // One byte short, 1535 of the 1536 needed: the check is against the converted frame, since the
    // 512-byte raw frame would fit.
    EXPECT_EQ(QX_CC_GetImageForBGR(handle, rgb.data(), static_cast<uint32_t>(rgb.size() - 1), &probe, 1000),
              QXSIM_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(probe.frameLen, rgb.size());
    // Timeout 0 and the equal frame number together show that the refused frame was kept, not
    // replaced by the next one of the stream.
    ASSERT_EQ(QX_CC_GetImageForBGR(handle, rgb.data(), static_cast<uint32_t>(rgb.size()), &info, 0), QXSIM_OK);
    EXPECT_EQ(info.frameNum, probe.frameNum);
    EXPECT_EQ(info.pixelType, QX_GVSP_PIX_BGR8_PACKED);
    ASSERT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
    // A colour source: RGB passes as it is, BGR swaps red and blue.
    Shape(QX_GVSP_PIX_RGB8_PACKED, 16, 4);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    std::vector<uint8_t> colour(16 * 4 * 3);
    ASSERT_EQ(QX_CC_GetImageForRGB(handle, colour.data(), static_cast<uint32_t>(colour.size()), &info, 1000), QXSIM_OK);
    EXPECT_EQ(colour, Expected(QX_GVSP_PIX_RGB8_PACKED, 16, 4, info.frameNum));
    // This is a new frame of the running stream, so its expected pixels are computed from its own
    // number.
    ASSERT_EQ(QX_CC_GetImageForBGR(handle, colour.data(), static_cast<uint32_t>(colour.size()), &info, 1000), QXSIM_OK);
    EXPECT_EQ(colour, Expected(QX_GVSP_PIX_BGR8_PACKED, 16, 4, info.frameNum));
}

// An RGB8 camera's frame fetched as RGB is copied, then processed like a converted one: the
// handle's overlays are burned in. Raw fetches stay as the camera sent them, and a handle whose
// overlays are cleared gets the plain copy again.
TEST_F(AcquisitionTest, AFrameFetchedInItsOwnFormatCarriesTheHandlesOverlays) {
    Shape(QX_GVSP_PIX_RGB8_PACKED, 16, 4);
    QX_LINE_INFO line{};
    // The line runs along row 1 over the full width of 16 pixels, in opaque red and one pixel
    // thick.
    line.stStartPoint.fX = 0, line.stStartPoint.fY = 1, line.stEndPoint.fX = 15, line.stEndPoint.fY = 1;
    line.nLineWidth = 1;
    line.stColor.fR = 1, line.stColor.fAlpha = 1;
    ASSERT_EQ(QX_CC_DrawLines(handle, &line), QXSIM_OK);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    std::vector<uint8_t> rgb(16 * 4 * 3);
    QX_FRAME_OUT_INFO info{};
    ASSERT_EQ(QX_CC_GetImageForRGB(handle, rgb.data(), static_cast<uint32_t>(rgb.size()), &info, 1000), QXSIM_OK);
    std::vector<uint8_t> expected = Expected(QX_GVSP_PIX_RGB8_PACKED, 16, 4, info.frameNum);
    for (size_t x = 0; x < 16; ++x) {
        // Row 1 starts at pixel 16, so the overlay replaces bytes 48 to 95 with 255, 0, 0; the
        // other rows must match the camera's frame.
        expected[(16 + x) * 3] = 255, expected[(16 + x) * 3 + 1] = 0, expected[(16 + x) * 3 + 2] = 0;
    }
    EXPECT_EQ(rgb, expected);
    // The overlay is still set here, so this fetch shows that it affects converted output and not
    // the raw frame.
    ASSERT_EQ(QX_CC_GetOneFrameTimeout(handle, rgb.data(), static_cast<uint32_t>(rgb.size()), &info, 1000), QXSIM_OK);
    EXPECT_EQ(rgb, Expected(QX_GVSP_PIX_RGB8_PACKED, 16, 4, info.frameNum));
    QX_LINE_INFO clear{};  // line width 0 clears the overlays
    ASSERT_EQ(QX_CC_DrawLines(handle, &clear), QXSIM_OK);
    // The stream was never stopped in between: clearing the overlays takes effect on a running
    // acquisition.
    ASSERT_EQ(QX_CC_GetImageForRGB(handle, rgb.data(), static_cast<uint32_t>(rgb.size()), &info, 1000), QXSIM_OK);
    EXPECT_EQ(rgb, Expected(QX_GVSP_PIX_RGB8_PACKED, 16, 4, info.frameNum));
    ASSERT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
}

// Every deeper mono format carries the Mono8 pattern in its top 8 bits, so a conversion that
// drops the low bits gives the Mono8 greys: the packing and the unpacking agree.
TEST_F(AcquisitionTest, DeeperMonoFramesConvertToTheMono8Greys) {
    const uint32_t formats[] = {QX_GVSP_PIX_MONO10, QX_GVSP_PIX_MONO12, QX_GVSP_PIX_MONO14, QX_GVSP_PIX_MONO16,
                                QX_GVSP_PIX_MONO10_PACKED, QX_GVSP_PIX_MONO12_PACKED, kMono10p, 0x010C0047u};
    std::vector<uint8_t> rgb(16 * 4 * 3);
    for (uint32_t format : formats) {
        SCOPED_TRACE(testing::Message() << std::hex << format);
        Shape(format, 16, 4);
        ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
        QX_FRAME_OUT_INFO info{};
        const int32_t status = QX_CC_GetImageForRGB(handle, rgb.data(), static_cast<uint32_t>(rgb.size()), &info, 1000);
        if (status == QXSIM_E_NOT_SUPPORTED) GTEST_SKIP() << "needs the pixel conversions";
        ASSERT_EQ(status, QXSIM_OK);
        // The same shape and frame number in Mono8 are the reference. In frame 1 the first Mono12
        // pixel is 0x010; without its low four bits it is 1, the Mono8 value.
        const std::vector<uint8_t> mono = Expected(QX_GVSP_PIX_MONO8, 16, 4, info.frameNum);
        // One channel is enough here, as another test compares all three for grey frames.
        for (size_t i = 0; i < mono.size(); ++i) ASSERT_EQ(rgb[3 * i + 1], mono[i]) << i;
        ASSERT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
    }
}

// ---- Stopping, unplugging, destroying -------------------------------------------------------------

TEST_F(AcquisitionTest, StopOrUnplugOnAnotherThreadEndsAWaitingFetch) {
    // No trigger is ever fired while the fetch waits, so only the stop or the unplugging can end
    // it before its 10-second timeout.
    Set("trigger_mode", 1);
    // The order matters: the stop leaves the device connected for the next round, whereas the
    // unplugging must come last.
    for (bool unplug : {false, true}) {
        SCOPED_TRACE(unplug ? "unplugged" : "stopped");
        ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
        // Written by the waiter and read only after join, which orders the two accesses, so it
        // needs no atomic.
        int32_t status = QXSIM_OK;
        std::thread waiter([&] {
            std::vector<uint8_t> data(512);
            QX_FRAME_OUT_INFO info;
            status = Grab(data, info, 10000);
        });
        // Gives the waiter time to be inside the fetch. If it is late, it meets the same status,
        // because a fetch begun after a stop or an unplugging is refused with that same code.
        std::this_thread::sleep_for(50ms);
        if (unplug) {
            ASSERT_EQ(QXSIM_SetDeviceConnected(kDevice, 0), 0);
        } else {
            ASSERT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
        }
        waiter.join();
        EXPECT_EQ(status, unplug ? QXSIM_E_NOT_CONNECTED : QXSIM_E_CALL_ORDER);
    }
    EXPECT_EQ(QX_CC_StopGrabbing(handle), QXSIM_E_NOT_CONNECTED);
    // Plugged in again: the handle grabs anew, frame numbers from 1.
    ASSERT_EQ(QXSIM_SetDeviceConnected(kDevice, 1), 0);
    // Starts without opening the handle again: it has stayed usable over the unplugging.
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    Trigger(1);
    EXPECT_EQ(DrainFrameNumbers(), (std::vector<uint32_t>{1}));
}

TEST_F(AcquisitionTest, ADeviceSetToDisconnectUnplugsItselfAfterItsFrames) {
    // With a callback the frames are taken as they come, so the device reaches its count without
    // any fetch.
    ASSERT_EQ(QX_CC_RegisterImageCallBackEx(handle, OnImage, &frames), QXSIM_OK);
    Set("disconnect_after_frames", 3);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    ASSERT_TRUE(WaitUntil([&] { return !QX_CC_IsDeviceConnected(handle); }));
    // Exactly 3, read once the device is seen as gone: the last frame has been delivered by then
    // and no further one follows.
    EXPECT_EQ(frames.Count(), 3u);
    std::vector<uint8_t> data(512);
    QX_FRAME_OUT_INFO info;
    EXPECT_EQ(Grab(data, info, 0), QXSIM_E_NOT_CONNECTED);
    EXPECT_EQ(QX_CC_StopGrabbing(handle), QXSIM_E_NOT_CONNECTED);
    // A lost device doesn't stand in the way of destroying its handle.
    EXPECT_EQ(QX_CC_DestroyHandle(handle), QXSIM_OK);
    handle = nullptr;
}

TEST_F(AcquisitionTest, ADeviceSetToReconnectComesBackAndReopens) {
    Set("disconnect_after_frames", 2);
    // Twenty times the 1 ms poll of WaitUntil. A much shorter delay could let the device return
    // before the test has seen it gone.
    Set("reconnect_after_ms", 20);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    // The loss has to be seen first, or the next wait could succeed on the connection from before
    // the unplugging.
    ASSERT_TRUE(WaitUntil([&] { return !QX_CC_IsDeviceConnected(handle); }));
    ASSERT_TRUE(WaitUntil([&] { return QX_CC_IsDeviceConnected(handle); }));
    EXPECT_EQ(QX_CC_CloseDevice(handle), QXSIM_OK);
    // Switched off before the new start, so that this acquisition isn't cut short as well.
    Set("disconnect_after_frames", 0);
    ASSERT_EQ(QX_CC_OpenDevice(handle, 1, 0), QXSIM_OK);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    std::vector<uint8_t> data(512);
    QX_FRAME_OUT_INFO info;
    EXPECT_EQ(Grab(data, info), QXSIM_OK);
    EXPECT_EQ(info.frameNum, 1u);
}

TEST_F(AcquisitionTest, AnImageCallbackTakesTheFramesInsteadOfThePool) {
    ASSERT_EQ(QX_CC_RegisterImageCallBackEx(handle, OnImage, &frames), QXSIM_OK);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    ASSERT_TRUE(WaitUntil([&] { return frames.Count() >= 3; }));
    // No image waits in the pool even though at least three frames have come, as the callback has
    // taken them.
    EXPECT_EQ(ValidImages(), 0u);
    ASSERT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
    // Counted after the stop has returned, then again after a pause in which a free-running stream
    // would have delivered more.
    const size_t seen = frames.Count();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(frames.Count(), seen);  // nothing after the stop returned
    std::lock_guard<std::mutex> lock(frames.mutex);
    EXPECT_NE(frames.thread, std::this_thread::get_id());
    for (size_t i = 0; i < frames.infos.size(); ++i) {
        // Consecutive numbers from 1 show that no frame was lost, repeated or delivered out of
        // order.
        EXPECT_EQ(frames.infos[i].frameNum, i + 1);
        EXPECT_EQ(frames.data[i], Expected(QX_GVSP_PIX_MONO8, 64, 8, frames.infos[i].frameNum)) << i;
    }
}

TEST_F(AcquisitionTest, StopFromInsideTheImageCallbackReturnsAndEndsTheFrames) {
    // Set before the registration and the start, so the very first callback finds it.
    frames.stopFromCallback = handle;
    ASSERT_EQ(QX_CC_RegisterImageCallBackEx(handle, OnImage, &frames), QXSIM_OK);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    // Waits for the stop's status and not for the frame count, which already rises before the
    // callback calls the stop.
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard<std::mutex> lock(frames.mutex);
        return frames.stopStatus != -1;
    }));
    // Read without the lock: the value was seen under the lock just above, and no later callback
    // writes it, because the handle to stop has been taken.
    EXPECT_EQ(frames.stopStatus, QXSIM_OK);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(frames.Count(), 1u);
    EXPECT_EQ(QX_CC_StopGrabbing(handle), QXSIM_E_CALL_ORDER);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);  // and it starts again
    // The count includes the frame from before the stop, so 2 means at least one new frame since
    // the restart.
    ASSERT_TRUE(WaitUntil([&] { return frames.Count() >= 2; }));
    EXPECT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);  // before `frames` goes
}

TEST_F(AcquisitionTest, DestroyWhileFramesFlowEndsEveryUse) {
    // Callbacks: none runs once the destroy has returned.
    ASSERT_EQ(QX_CC_RegisterImageCallBackEx(handle, OnImage, &frames), QXSIM_OK);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    // Makes sure that callbacks are really running when the handle is destroyed.
    ASSERT_TRUE(WaitUntil([&] { return frames.Count() >= 2; }));
    ASSERT_EQ(QX_CC_DestroyHandle(handle), QXSIM_OK);
    const size_t seen = frames.Count();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(frames.Count(), seen);

    // Fetches on other threads, with a buffer still lent: they end, nothing crashes.
    handle = Open();
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(QX_CC_StartGrabbing(handle), QXSIM_OK);
    QX_FRAME_BUFFER lent{};
    ASSERT_EQ(QX_CC_GetImageBuffer(handle, &lent, 1000), QXSIM_OK);
    // Counts over all fetchers while this thread polls it, hence atomic.
    std::atomic<int> fetched{0};
    std::vector<std::thread> fetchers;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the loop variable changes while the threads run.
        // The rest is captured by reference, including the fixture's handle, so that member must
        // keep its value until the threads have been joined.
        fetchers.emplace_back([&, i] {
            std::vector<uint8_t> data(512);
            QX_FRAME_OUT_INFO info;
            QX_FRAME_BUFFER buffer{};
            for (;;) {
                // Thread 0 borrows and returns buffers while the other two copy frames out, so the
                // destroy meets both kinds of fetch. Any status but QXSIM_OK ends a thread, which
                // is how the destroy stops them.
                const int32_t status = i == 0 ? QX_CC_GetImageBuffer(handle, &buffer, 1000) : Grab(data, info, 1000);
                if (status != QXSIM_OK) return;
                if (i == 0 && QX_CC_FreeImageBuffer(handle, &buffer) != QXSIM_OK) return;
                ++fetched;
            }
        });
    }
    // More than 30 successful fetches show a steady flow before the handle goes.
    ASSERT_TRUE(WaitUntil([&] { return fetched > 30; }));
    ASSERT_EQ(QX_CC_DestroyHandle(handle), QXSIM_OK);
    for (std::thread& t : fetchers) t.join();
    // The handle is gone, so even a buffer that was properly lent gets the handle error. The
    // member still holds the old value for this check and is cleared only afterwards.
    EXPECT_EQ(QX_CC_FreeImageBuffer(handle, &lent), QXSIM_E_HANDLE);
    handle = nullptr;
}

}  // namespace
