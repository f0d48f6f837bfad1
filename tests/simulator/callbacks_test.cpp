// Callbacks of the virtual SDK as a plain C client sees them: registration, device events with their
// notification switches, the exception on an unplugged device, and that no callback runs once
// QX_CC_DestroyHandle has returned, whichever thread destroys.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"
#include "QuorixSimStatus.h"
#include "open_device.h"

namespace {

using namespace std::chrono_literals;

// An upper bound, not a delay: the waits that use it end as soon as their condition holds, so a
// passing test does not spend the full five seconds.
constexpr auto kPatience = 5s;  // how long a test waits for something that must happen

// What a callback saw.
struct Seen {
    std::string kind;  // "named", "all", "exception", "image"
    std::string name;
    // A plain copy of the struct, so eventData in it is still the SDK's pointer. Tests may compare
    // it with null, but the bytes to check are in `data`, copied while the callback ran.
    QX_EVENT_OUT_INFO record{};
    std::vector<uint8_t> data;
    uint32_t messageType = 0;
    std::thread::id thread;
    // Stays null unless a Java variant filled it in, so null means either a plain callback or a
    // Java callback that got no environment.
    JNIEnv* env = nullptr;
};

// The user pointer of every callback: records calls and can hold a call until released.
struct Recorder {
    // Guards the fields below while callbacks run. The tests set holdCalls and destroyFromCallback
    // without it, which works because they do so before the first event is raised or the
    // acquisition starts.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Seen> seen;
    bool holdCalls = false;  // a call waits in the callback until released
    // Stays true once set, so a released recorder lets every later call pass straight through even
    // though holdCalls is still on.
    bool released = false;
    // Calls that have been recorded but have not yet reached the end of Record. It rises under the
    // same lock as the entry is added, so a test that has seen the entry cannot mistake the call
    // for finished.
    int inside = 0;
    // Taken by swapping it with null under the lock, so one call destroys the handle and later
    // calls find nothing to do.
    void* destroyFromCallback = nullptr;  // a handle the next callback destroys
    // -1 until the destroy inside the callback has returned, so a destroy that hangs cannot pass
    // for QXSIM_OK.
    int32_t destroyStatus = -1;

    // Runs on the thread that delivers the callback, in a fixed order: record the entry, wait if
    // calls are held, destroy the handle if asked to, then count itself out. The entry is visible
    // to WaitFor before the hold begins, which lets a test know that a callback is under way and
    // act while it is stuck there.
    void Record(Seen entry) {
        void* toDestroy = nullptr;
        {
            // The lock lives in its own block so that it is gone before QX_CC_DestroyHandle is
            // called. The destroy may wait for other callbacks, and those need this mutex to
            // finish.
            std::unique_lock<std::mutex> lock(mutex);
            entry.thread = std::this_thread::get_id();
            seen.push_back(std::move(entry));
            ++inside;
            changed.notify_all();
            // Waiting gives the mutex up, so the test can still call WaitFor, Snapshot and Release
            // during the hold. The predicate also covers a Release that came before this call: the
            // wait then returns at once.
            if (holdCalls) changed.wait(lock, [&] { return released; });
            std::swap(toDestroy, destroyFromCallback);
        }
        if (toDestroy != nullptr) {
            const int32_t status = QX_CC_DestroyHandle(toDestroy);
            std::lock_guard<std::mutex> lock(mutex);
            // Stored before `inside` drops, so a test that has seen WaitIdle succeed reads the
            // final status.
            destroyStatus = status;
        }
        std::lock_guard<std::mutex> lock(mutex);
        --inside;
        changed.notify_all();
    }

    // Waits until `count` calls were recorded; false after kPatience.
    bool WaitFor(size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        // Counts calls since the recorder was made, not since the last wait, so successive waits
        // in one test pass growing totals. A recorded call may still be inside the callback;
        // WaitIdle tells when it has left.
        return changed.wait_for(lock, kPatience, [&] { return seen.size() >= count; });
    }
    // Waits until no call is between its recording and its end. It is also true when no call has
    // begun, so tests wait with WaitFor first.
    bool WaitIdle() {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, kPatience, [&] { return inside == 0; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
    // Returns a copy, so a test can look through the entries while SDK threads go on adding more.
    std::vector<Seen> Snapshot() {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }
};

// Copies name and data out of the record during the callback, so the checks made later on the test
// thread do not depend on the SDK's buffers.
Seen EventSeen(const char* kind, const QX_EVENT_OUT_INFO* info) {
    Seen s;
    s.kind = kind;
    s.record = *info;
    // The name field may be full and then has no terminator, so the length is bounded by the
    // field's size: a name of 140 characters arrives as 128, and an unbounded read would run past
    // the field.
    s.name.assign(info->eventName, strnlen(info->eventName, sizeof info->eventName));
    // A record can carry a size without data: the "NoData" event has size 64 and a null pointer.
    // `data` then stays empty instead of being read from null.
    if (info->eventData != nullptr) s.data.assign(info->eventData, info->eventData + info->eventDataSize);
    return s;
}

// The user pointer of these callbacks must be a Recorder, since the cast is unchecked. Tests that
// need other state register callbacks of their own.
void OnNamed(QX_EVENT_OUT_INFO* info, void* user) { static_cast<Recorder*>(user)->Record(EventSeen("named", info)); }
void OnAll(QX_EVENT_OUT_INFO* info, void* user) { static_cast<Recorder*>(user)->Record(EventSeen("all", info)); }
void OnAllJava(QX_EVENT_OUT_INFO* info, JNIEnv* env, void* user) {
    Seen s = EventSeen("all", info);
    s.env = env;
    static_cast<Recorder*>(user)->Record(std::move(s));
}
void OnNamedJava(QX_EVENT_OUT_INFO* info, JNIEnv* env, void* user) {
    Seen s = EventSeen("named", info);
    s.env = env;
    static_cast<Recorder*>(user)->Record(std::move(s));
}
void OnException(uint32_t type, void* user) {
    Seen s;
    s.kind = "exception";
    s.messageType = type;
    static_cast<Recorder*>(user)->Record(std::move(s));
}
// Notes only that an image came; pixels and frame information are ignored.
void OnImage(uint8_t*, QX_FRAME_OUT_INFO*, void* user) {
    Seen s;
    s.kind = "image";
    static_cast<Recorder*>(user)->Record(std::move(s));
}
// Serves as a non-null function pointer for the registration test, which never starts the
// acquisition.
void OnImageJava(uint8_t*, QX_FRAME_OUT_INFO*, JNIEnv*, void*) {}

// Raises an event on device `index` with fixed fields; returns what the control function returns.
int Raise(int index, const char* name, const void* data = nullptr, uint32_t size = 0) {
    // The two 64-bit values have different upper and lower halves, so swapped halves would show in
    // the record: 0x0000000100000002 must arrive as high 1 and low 2.
    return QXSIM_RaiseDeviceEvent(index, name, 0x9005, 3, 0x0000000100000002ull, 0x0000000A0000000Bull, data, size);
}

// Gives each test a reset simulator, an opened device 0 and a recorder of its own. The recorder is
// a member, so it outlives the test body and the reset in TearDown.
class Callbacks : public ::testing::Test {
protected:
    static constexpr int kGigE = 0;  // built-in device 0
    static constexpr int kUsb3 = 1;

    void SetUp() override {
        QXSIM_Reset();
        // A fatal failure here makes GoogleTest skip the test body, so tests can rely on `handle`
        // being open.
        ASSERT_EQ(QX_CC_Initialize(), QXSIM_OK);
        handle = OpenDevice(kGigE);
        ASSERT_NE(handle, nullptr);
    }
    void TearDown() override { QXSIM_Reset(); }

    static void* OpenDevice(int index, uint32_t mode = 1) { return OpenSimDevice(index, mode); }

    void* handle = nullptr;
    Recorder recorder;
};

// ---- Registration ---------------------------------------------------------------------------------

TEST_F(Callbacks, EveryRegistrationChecksInitialisationAndHandle) {
    using Registrar = int32_t (*)(void* handle, void* user);
    // Lambdas without captures convert to plain function pointers, so registration functions with
    // different signatures fit one table and run through the same checks.
    struct Case {
        const char* label;
        Registrar registrar;
    };
    const Case cases[] = {
        {"image Java", [](void* h, void* u) { return QX_CC_RegisterImageCallBackExJava(h, OnImageJava, u); }},
        {"image", [](void* h, void* u) { return QX_CC_RegisterImageCallBackEx(h, OnImage, u); }},
        {"named Java", [](void* h, void* u) { return QX_CC_RegisterEventCallBackExJava(h, "ExposureEnd", OnNamedJava, u); }},
        {"named", [](void* h, void* u) { return QX_CC_RegisterEventCallBackEx(h, "ExposureEnd", OnNamed, u); }},
        {"all Java", [](void* h, void* u) { return QX_CC_RegisterAllEventCallBackJava(h, OnAllJava, u); }},
        {"all", [](void* h, void* u) { return QX_CC_RegisterAllEventCallBack(h, OnAll, u); }},
        {"exception", [](void* h, void* u) { return QX_CC_RegisterExceptionCallBack(h, OnException, u); }},
    };
    // Its address is a valid non-null pointer that the SDK never gave out as a handle, which tests
    // more than the null check.
    int bogus = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.registrar(handle, &recorder), QXSIM_OK) << c.label;
        EXPECT_EQ(c.registrar(nullptr, &recorder), QXSIM_E_HANDLE) << c.label;
        EXPECT_EQ(c.registrar(&bogus, &recorder), QXSIM_E_HANDLE) << c.label;
    }
    // A closed device keeps its registrations and takes new ones.
    ASSERT_EQ(QX_CC_CloseDevice(handle), QXSIM_OK);
    for (const Case& c : cases) EXPECT_EQ(c.registrar(handle, &recorder), QXSIM_OK) << c.label;
    ASSERT_EQ(QX_CC_Finalize(), QXSIM_OK);
    // The handle is the same as before, yet the missing initialisation is what gets reported.
    for (const Case& c : cases) EXPECT_EQ(c.registrar(handle, &recorder), QXSIM_E_NOT_INITIALIZED) << c.label;
}

TEST_F(Callbacks, NamedRegistrationsNeedAName) {
    EXPECT_EQ(QX_CC_RegisterEventCallBackEx(handle, nullptr, OnNamed, &recorder), QXSIM_E_PARAMETER);
    EXPECT_EQ(QX_CC_RegisterEventCallBackExJava(handle, "", OnNamedJava, &recorder), QXSIM_E_PARAMETER);
    // A null callback means deregistering, and that needs a name too.
    EXPECT_EQ(QX_CC_RegisterEventCallBackEx(handle, nullptr, nullptr, nullptr), QXSIM_E_PARAMETER);
    // Handle and name are both bad here; the handle's status wins, which pins the order of the
    // checks.
    EXPECT_EQ(QX_CC_RegisterEventCallBackEx(nullptr, nullptr, nullptr, nullptr), QXSIM_E_HANDLE);
}

TEST_F(Callbacks, ScriptedStatusesSkipTheRegistration) {
    ASSERT_EQ(QXSIM_ScriptStatus("QX_CC_RegisterAllEventCallBack", static_cast<int32_t>(0x80000042), 1), 0);
    // The cast keeps the bit pattern: 0x80000042 does not fit a positive int32_t and becomes
    // -2147483582, the form in which the call returns it.
    EXPECT_EQ(QX_CC_RegisterAllEventCallBack(handle, OnAll, &recorder), static_cast<int32_t>(0x80000042));
    EXPECT_EQ(Raise(kGigE, "TestEvent"), 0) << "nothing was registered";
    int64_t args[4] = {};
    // The call's arguments are logged although its status was scripted. The array has room for
    // four, so the result 3 is the call's own number of arguments and not the limit of the buffer.
    ASSERT_EQ(QXSIM_GetCallArgs("QX_CC_RegisterAllEventCallBack", -1, args, 4), 3);
    EXPECT_EQ(args[0], reinterpret_cast<intptr_t>(handle));
    EXPECT_EQ(args[2], reinterpret_cast<intptr_t>(&recorder));
}

// ---- Device events ------------------------------------------------------------------------------

TEST_F(Callbacks, NamedAndAllEventCallbacksFollowTheNotificationSwitches) {
    ASSERT_EQ(QX_CC_RegisterEventCallBackEx(handle, "ExposureEnd", OnNamed, &recorder), QXSIM_OK);
    ASSERT_EQ(QX_CC_RegisterAllEventCallBack(handle, OnAll, &recorder), QXSIM_OK);

    EXPECT_EQ(Raise(kGigE, "ExposureEnd"), 0) << "notification is off after opening";
    ASSERT_EQ(QX_CC_EventNotificationOn(handle, "ExposureEnd"), QXSIM_OK);
    ASSERT_EQ(QX_CC_EventNotificationOn(handle, "FrameStart"), QXSIM_OK);
    // The result is 1 although both the named and the all-event callback will run, so it does not
    // count callbacks.
    EXPECT_EQ(Raise(kGigE, "ExposureEnd"), 1);
    EXPECT_EQ(Raise(kGigE, "FrameStart"), 1);
    EXPECT_EQ(Raise(kGigE, "AcquisitionEnd"), 0) << "its notification is off";
    EXPECT_EQ(Raise(kGigE, "TestEvent"), 1) << "a name outside the device's list is always raised";
    // Three accepted events make four calls: ExposureEnd reaches the named and the all-event
    // callback, FrameStart and TestEvent only the latter. Waiting here also lets these deliveries
    // happen before the registrations change.
    ASSERT_TRUE(recorder.WaitFor(4));
    ASSERT_EQ(QX_CC_EventNotificationOff(handle, "ExposureEnd"), QXSIM_OK);
    EXPECT_EQ(Raise(kGigE, "ExposureEnd"), 0);

    // Deregistering the named callback leaves the all-event callback.
    ASSERT_EQ(QX_CC_RegisterEventCallBackExJava(handle, "FrameStart", nullptr, nullptr), QXSIM_OK);
    // FrameStart never had a named callback, and removing it still succeeded. ExposureEnd did have
    // one, so after this line only the all-event callback can produce the fifth call.
    ASSERT_EQ(QX_CC_RegisterEventCallBackEx(handle, "ExposureEnd", nullptr, nullptr), QXSIM_OK);
    ASSERT_EQ(QX_CC_EventNotificationOn(handle, "ExposureEnd"), QXSIM_OK);
    EXPECT_EQ(Raise(kGigE, "ExposureEnd"), 1);
    ASSERT_TRUE(recorder.WaitFor(5));
    ASSERT_EQ(QX_CC_RegisterAllEventCallBack(handle, nullptr, nullptr), QXSIM_OK);
    EXPECT_EQ(Raise(kGigE, "ExposureEnd"), 0) << "no event callback left";

    // Compares the whole sequence, which shows that events keep the order of raising and that the
    // named callback comes before the all-event callback for the same event.
    std::vector<std::pair<std::string, std::string>> order;
    for (const Seen& s : recorder.Snapshot()) order.emplace_back(s.kind, s.name);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"named", "ExposureEnd"}, {"all", "ExposureEnd"}, {"all", "FrameStart"}, {"all", "TestEvent"},
        {"all", "ExposureEnd"}};
    EXPECT_EQ(order, expected);
}

TEST_F(Callbacks, NotificationSwitchesCheckHandleNameAndAccess) {
    struct Case {
        const char* name;
        int32_t status;
    };
    // A name unknown to the device cannot be switched, although an event with such a name can be
    // raised without any switch.
    const Case names[] = {{nullptr, QXSIM_E_PARAMETER},     {"", QXSIM_E_PARAMETER},
                          {"NoSuchEvent", QXSIM_E_NOT_SUPPORTED}, {"AcquisitionStart", QXSIM_OK},
                          {"FrameTriggerMissed", QXSIM_OK}};
    for (const Case& c : names) {
        EXPECT_EQ(QX_CC_EventNotificationOn(handle, c.name), c.status) << (c.name ? c.name : "null");
        EXPECT_EQ(QX_CC_EventNotificationOff(handle, c.name), c.status) << (c.name ? c.name : "null");
    }
    EXPECT_EQ(QX_CC_EventNotificationOn(nullptr, "FrameEnd"), QXSIM_E_HANDLE);
    // The switch is the device's, the one the EventNotification node shows.
    ASSERT_EQ(QX_CC_EventNotificationOn(handle, "FrameEnd"), QXSIM_OK);
    // Asks by device index rather than by handle, so it proves that the call changed the device's
    // own state.
    EXPECT_EQ(QXSIM_IsEventNotified(kGigE, "FrameEnd"), 1);
    ASSERT_EQ(QX_CC_EventNotificationOff(handle, "FrameEnd"), QXSIM_OK);
    EXPECT_EQ(QXSIM_IsEventNotified(kGigE, "FrameEnd"), 0);

    // Opened with mode 6 instead of the default 1. Such a handle is valid but may not change the
    // switches.
    void* monitor = OpenDevice(kUsb3, 6);
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(QX_CC_EventNotificationOn(monitor, "FrameEnd"), QXSIM_E_ACCESS_DENIED);

    ASSERT_EQ(QX_CC_CloseDevice(handle), QXSIM_OK);
    // The handle still exists, so the status is about call order and not about the handle.
    // Registrations, in contrast, are accepted on a closed device.
    EXPECT_EQ(QX_CC_EventNotificationOn(handle, "FrameEnd"), QXSIM_E_CALL_ORDER);
}

TEST_F(Callbacks, EventRecordCarriesEveryFieldOnAnSdkThread) {
    ASSERT_EQ(QX_CC_RegisterAllEventCallBack(handle, OnAll, &recorder), QXSIM_OK);
    // 250 is above the range of a signed char, so a sign error in copying the bytes would show.
    const uint8_t payload[5] = {1, 2, 3, 4, 250};
    ASSERT_EQ(Raise(kGigE, "TestEvent", payload, sizeof payload), 1);
    // Longer than the 128 characters of the name field, to exercise the cut.
    const std::string longName(140, 'x');
    ASSERT_EQ(Raise(kGigE, longName.c_str()), 1);
    ASSERT_EQ(Raise(kGigE, "NoData", nullptr, 64), 1);
    ASSERT_TRUE(recorder.WaitFor(3));
    const std::vector<Seen> seen = recorder.Snapshot();

    const QX_EVENT_OUT_INFO& first = seen[0].record;
    EXPECT_STREQ(first.eventName, "TestEvent");
    EXPECT_EQ(first.eventID, 0x9005);
    EXPECT_EQ(first.streamChannel, 3);
    EXPECT_EQ(first.blockIdHigh, 1u);
    EXPECT_EQ(first.blockIdLow, 2u);
    EXPECT_EQ(first.timestampHigh, 0xAu);
    EXPECT_EQ(first.timestampLow, 0xBu);
    EXPECT_EQ(first.eventDataSize, sizeof payload);
    EXPECT_EQ(seen[0].data, std::vector<uint8_t>(payload, payload + sizeof payload));
    EXPECT_NE(seen[0].thread, std::this_thread::get_id()) << "delivered on an SDK thread";

    EXPECT_EQ(seen[1].name, std::string(128, 'x')) << "a long name fills the field, without terminator";
    EXPECT_EQ(seen[2].record.eventData, nullptr);
    EXPECT_EQ(seen[2].record.eventDataSize, 64u);
    // The two events were raised one after the other, and equal thread ids show that no thread was
    // started per event.
    EXPECT_EQ(seen[1].thread, seen[0].thread) << "one event thread per handle";

    // An unknown device and a null name give -1, distinct from the 0 of an event that nobody
    // receives.
    EXPECT_EQ(QXSIM_RaiseDeviceEvent(99, "TestEvent", 0, 0, 0, 0, nullptr, 0), -1);
    EXPECT_EQ(QXSIM_RaiseDeviceEvent(kGigE, nullptr, 0, 0, 0, 0, nullptr, 0), -1);
}

// Attach and detach functions that stand in for the Java VM's.
std::atomic<int> g_attaches{0};
// Atomic because attach and detach run on SDK threads while the test thread resets and reads the
// counters.
std::atomic<int> g_detaches{0};
// Made-up addresses that are only passed on and compared here; dereferencing them would crash.
JNIEnv* const kFakeEnv = reinterpret_cast<JNIEnv*>(uintptr_t{0x1000});
JavaVM* const kFakeVm = reinterpret_cast<JavaVM*>(uintptr_t{0x2000});
JNIEnv* FakeAttach(JavaVM* vm) {
    // Counts only calls with the registered VM pointer, so the expected count also proves that the
    // pointer was handed through.
    if (vm == kFakeVm) ++g_attaches;
    return kFakeEnv;
}
int FakeDetach(JavaVM* vm) {
    if (vm == kFakeVm) ++g_detaches;
    return 0;
}

TEST_F(Callbacks, JavaCallbacksGetTheEnvOfAnEventThreadAttachedOnceForItsLife) {
    // Without attach functions the Java variant is still called, with no environment.
    ASSERT_EQ(QX_CC_RegisterAllEventCallBackJava(handle, OnAllJava, &recorder), QXSIM_OK);
    ASSERT_EQ(Raise(kGigE, "TestEvent"), 1);
    ASSERT_TRUE(recorder.WaitFor(1));
    EXPECT_EQ(recorder.Snapshot()[0].env, nullptr);

    // The first handle's event thread already ran without attach functions. A second handle brings
    // a new thread, which starts after they are registered.
    void* second = OpenDevice(kUsb3);
    ASSERT_NE(second, nullptr);
    g_attaches = 0;
    g_detaches = 0;
    ASSERT_EQ(QX_CC_RegisterJavaAttachDetach(FakeAttach, FakeDetach, kFakeVm), QXSIM_OK);
    ASSERT_EQ(QX_CC_RegisterAllEventCallBackJava(second, OnAllJava, &recorder), QXSIM_OK);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Raise(kUsb3, "TestEvent"), 1);
    // One call from the first handle plus three from the second, all in the same recorder.
    ASSERT_TRUE(recorder.WaitFor(4));
    // Detaching happens as the thread ends, so the counters are read only after the destroy has
    // returned.
    ASSERT_EQ(QX_CC_DestroyHandle(second), QXSIM_OK);  // ends its event thread
    EXPECT_EQ(g_attaches.load(), 1);
    EXPECT_EQ(g_detaches.load(), 1);
    // Entry 0 came from the first handle, without an environment, so the check starts at 1.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(recorder.Snapshot()[i].env, kFakeEnv);
    // The attach functions are not tied to a handle, so destroying `second` does not remove them.
    ASSERT_EQ(QX_CC_RegisterJavaAttachDetach(nullptr, nullptr, nullptr), QXSIM_OK);
}

// ---- Exceptions and the connection --------------------------------------------------------------

TEST_F(Callbacks, UnpluggingRaisesTheDisconnectExceptionAndReconnectingLetsTheHandleReopen) {
    ASSERT_EQ(QX_CC_RegisterExceptionCallBack(handle, OnException, &recorder), QXSIM_OK);
    ASSERT_EQ(QXSIM_SetDeviceConnected(kGigE, 0), 0);
    ASSERT_TRUE(recorder.WaitFor(1));
    EXPECT_EQ(recorder.Snapshot()[0].messageType, QX_EXCEPTION_DEV_DISCONNECT);
    // The exception does not run inside the control call that unplugged the device, but on another
    // thread.
    EXPECT_NE(recorder.Snapshot()[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(QX_CC_IsDeviceConnected(handle));
    EXPECT_EQ(QX_CC_EventNotificationOn(handle, "FrameEnd"), QXSIM_E_NOT_CONNECTED);
    EXPECT_EQ(QXSIM_RaiseException(kGigE, 0x1234), 0) << "an unplugged device reports nothing";

    ASSERT_EQ(QXSIM_SetDeviceConnected(kGigE, 1), 0);
    // The same handle is closed and opened again, not replaced, so the callback registered at the
    // start can be tested for survival.
    ASSERT_EQ(QX_CC_CloseDevice(handle), QXSIM_OK);
    ASSERT_EQ(QX_CC_OpenDevice(handle, 1, 0), QXSIM_OK);
    EXPECT_TRUE(QX_CC_IsDeviceConnected(handle));
    EXPECT_EQ(QXSIM_RaiseException(kGigE, 0x1234), 1) << "the registration survived close and reopen";
    ASSERT_TRUE(recorder.WaitFor(2));
    EXPECT_EQ(recorder.Snapshot()[1].messageType, 0x1234u);

    ASSERT_EQ(QX_CC_RegisterExceptionCallBack(handle, nullptr, nullptr), QXSIM_OK);
    EXPECT_EQ(QXSIM_RaiseException(kGigE, 0x1234), 0);
    // As with events, a bad device index gives -1, while a device without a callback gives 0.
    EXPECT_EQ(QXSIM_RaiseException(-1, 0x1234), -1);
}

// ---- Destroying while callbacks run ---------------------------------------------------------------

TEST_F(Callbacks, DestroyFromInsideACallbackReturnsAndEndsTheCallbacks) {
    ASSERT_EQ(QX_CC_RegisterAllEventCallBack(handle, OnAll, &recorder), QXSIM_OK);
    ASSERT_EQ(QX_CC_RegisterExceptionCallBack(handle, OnException, &recorder), QXSIM_OK);
    // Set together with the hold, so that the destroy happens on the callback's own thread at a
    // moment when a second event is known to be waiting.
    recorder.destroyFromCallback = handle;
    recorder.holdCalls = true;  // the first call destroys once the second event is queued
    ASSERT_EQ(Raise(kGigE, "TestEvent"), 1);
    ASSERT_EQ(Raise(kGigE, "TestEvent"), 1);  // queued behind the first: never delivered
    ASSERT_TRUE(recorder.WaitFor(1));
    recorder.Release();
    // Fails after kPatience if the destroy waits for the callback it was called from, since that
    // callback could then never finish.
    ASSERT_TRUE(recorder.WaitIdle());
    EXPECT_EQ(recorder.destroyStatus, QXSIM_OK);
    EXPECT_EQ(Raise(kGigE, "TestEvent"), 0);
    // The exception callback was registered as well, so unplugging would add an entry if the
    // destroyed handle could still report.
    EXPECT_EQ(QXSIM_SetDeviceConnected(kGigE, 0), 0);
    std::this_thread::sleep_for(50ms);  // time for a wrong delivery to show
    // One entry accounts for the first event alone: neither the queued event nor the exception was
    // delivered.
    EXPECT_EQ(recorder.Snapshot().size(), 1u);
    EXPECT_EQ(QX_CC_DestroyHandle(handle), QXSIM_E_HANDLE);
}

TEST_F(Callbacks, DestroyOnAnotherThreadWaitsForTheCallbackUnderWay) {
    ASSERT_EQ(QX_CC_RegisterAllEventCallBack(handle, OnAll, &recorder), QXSIM_OK);
    recorder.holdCalls = true;
    ASSERT_EQ(Raise(kGigE, "TestEvent"), 1);
    ASSERT_EQ(Raise(kGigE, "TestEvent"), 1);
    ASSERT_TRUE(recorder.WaitFor(1));

    std::atomic<bool> destroyed{false};
    // Needs no atomic because it is read after the join; `destroyed` is read while the thread
    // still runs and does.
    int insideWhenDestroyReturned = -1;
    std::thread destroyer([&] {
        EXPECT_EQ(QX_CC_DestroyHandle(handle), QXSIM_OK);
        std::lock_guard<std::mutex> lock(recorder.mutex);
        // Record lowers `inside` before the callback returns, so a destroy that waited for the
        // callback must find 0 here. A value of 1 would mean it returned too early.
        insideWhenDestroyReturned = recorder.inside;
        destroyed = true;
    });
    // Gives the other thread time to enter the destroy; the callback is still held, so the destroy
    // must not have returned.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(destroyed.load()) << "destroy returned while a callback ran";
    // Must come before the join: the destroyer waits for the held callback, so joining first would
    // block for good.
    recorder.Release();
    destroyer.join();
    EXPECT_EQ(insideWhenDestroyReturned, 0);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(recorder.Snapshot().size(), 1u) << "the queued event died with the handle";
}

TEST_F(Callbacks, ABlockedCallbackHoldsUpNoOtherHandle) {
    void* other = OpenDevice(kUsb3);
    ASSERT_NE(other, nullptr);
    // A recorder of its own, so that holding the first handle's call does not hold the second's.
    // It is a local and dies before TearDown, hence the destroy at the end of the test.
    Recorder blocked;
    blocked.holdCalls = true;
    ASSERT_EQ(QX_CC_RegisterAllEventCallBack(handle, OnAll, &blocked), QXSIM_OK);
    ASSERT_EQ(QX_CC_RegisterAllEventCallBack(other, OnAll, &recorder), QXSIM_OK);
    ASSERT_EQ(Raise(kGigE, "TestEvent"), 1);
    ASSERT_TRUE(blocked.WaitFor(1));
    ASSERT_EQ(Raise(kUsb3, "TestEvent"), 1);
    // Succeeds while the other handle's callback is still held, which it could not if both handles
    // shared a delivery thread.
    EXPECT_TRUE(recorder.WaitFor(1));
    blocked.Release();
    EXPECT_EQ(QX_CC_DestroyHandle(handle), QXSIM_OK);  // waits for the released call
}

TEST_F(Callbacks, DestroyFromInsideAnImageCallback) {
    ASSERT_EQ(QX_CC_RegisterImageCallBackEx(handle, OnImage, &recorder), QXSIM_OK);
    // Without a hold, the first image destroys the handle at once, on the thread that delivers
    // images.
    recorder.destroyFromCallback = handle;
    const int32_t started = QX_CC_StartGrabbing(handle);
    if (started == QXSIM_E_NOT_SUPPORTED) GTEST_SKIP() << "needs the acquisition engine";
    ASSERT_EQ(started, QXSIM_OK);
    ASSERT_TRUE(recorder.WaitFor(1));
    ASSERT_TRUE(recorder.WaitIdle());
    EXPECT_EQ(recorder.destroyStatus, QXSIM_OK);
    std::this_thread::sleep_for(100ms);  // several frame periods
    EXPECT_EQ(recorder.Snapshot().size(), 1u);
}

// An event callback that stops the acquisition of the handle in its user pointer, after the
// acquisition thread has had time to raise events of its own behind it.
std::atomic<int32_t> g_stopStatus{1};
// The user pointer is the device handle here, not a Recorder.
void OnAllStopsGrabbing(QX_EVENT_OUT_INFO* info, void* user) {
    // FrameStart events arrive here too; without this filter each of them would sleep and try to
    // stop.
    if (std::strcmp(info->eventName, "Stop") != 0) return;
    std::this_thread::sleep_for(150ms);  // several frames, each raising FrameStart
    g_stopStatus = QX_CC_StopGrabbing(user);
}

TEST_F(Callbacks, StoppingFromAnEventCallbackDoesNotWaitForTheEventsItHoldsUp) {
    ASSERT_EQ(QX_CC_RegisterAllEventCallBack(handle, OnAllStopsGrabbing, handle), QXSIM_OK);
    ASSERT_EQ(QX_CC_EventNotificationOn(handle, "FrameStart"), QXSIM_OK);
    const int32_t started = QX_CC_StartGrabbing(handle);
    if (started == QXSIM_E_NOT_SUPPORTED) GTEST_SKIP() << "needs the acquisition engine";
    ASSERT_EQ(started, QXSIM_OK);
    // 1 means that the stop has not returned yet. It is set before the event is raised, so the
    // callback's result cannot be overwritten.
    g_stopStatus = 1;
    ASSERT_EQ(Raise(kGigE, "Stop"), 1);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (g_stopStatus == 1 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    // Still 1 if the stop waited for events that cannot be delivered until this callback ends.
    EXPECT_EQ(g_stopStatus.load(), QXSIM_OK);
}

}  // namespace

namespace {

// An event queued while an event callback runs on the acquisition thread comes before the
// acquisition thread's next event, also when the event thread is already waiting for the lane.
TEST_F(Callbacks, AnEventQueuedWhileTheAcquisitionThreadDeliversIsNotOvertaken) {
    ASSERT_EQ(QX_CC_RegisterAllEventCallBack(handle, OnAll, &recorder), QXSIM_OK);
    ASSERT_EQ(QX_CC_EventNotificationOn(handle, "FrameStart"), QXSIM_OK);
    ASSERT_EQ(QX_CC_EventNotificationOn(handle, "ExposureStart"), QXSIM_OK);
    recorder.holdCalls = true;
    const int32_t started = QX_CC_StartGrabbing(handle);
    if (started == QXSIM_E_NOT_SUPPORTED) GTEST_SKIP() << "needs the acquisition engine";
    ASSERT_EQ(started, QXSIM_OK);
    ASSERT_TRUE(recorder.WaitFor(1));  // the first FrameStart holds the acquisition thread
    // Raised from the test thread, so it is queued for the event thread while the acquisition
    // thread is stuck in its callback.
    ASSERT_EQ(Raise(kGigE, "Mark"), 1);
    std::this_thread::sleep_for(100ms);  // the event thread is up and waits for the lane
    recorder.Release();
    // One Release is enough for all three calls, because the recorder does not hold again
    // afterwards.
    ASSERT_TRUE(recorder.WaitFor(3));
    const std::vector<Seen> seen = recorder.Snapshot();
    EXPECT_EQ(seen[0].name, "FrameStart");
    EXPECT_EQ(seen[1].name, "Mark");
    // The acquisition thread's next event after FrameStart. If it came second, it would have
    // overtaken the queued "Mark".
    EXPECT_EQ(seen[2].name, "ExposureStart");
    EXPECT_EQ(QX_CC_StopGrabbing(handle), QXSIM_OK);
}


// An image callback that destroys its handle while an event callback on the event thread stops
// the acquisition: the destroy waits for the event callback, which waits in the stop for the
// acquisition thread. Both must return.
struct CrossedEnds {
    // Set before the callbacks are registered and not changed after, so both threads can read it
    // without a lock.
    void* handle = nullptr;
    std::atomic<bool> stopping{false};
    std::atomic<int> images{0};
    // As in g_stopStatus, 1 in either status means that the call has not returned.
    std::atomic<int32_t> stopStatus{1};
    std::atomic<int32_t> destroyStatus{1};
};
void OnImageDestroysOnceStopping(uint8_t*, QX_FRAME_OUT_INFO*, void* user) {
    auto* ends = static_cast<CrossedEnds*>(user);
    // Later images are counted but do nothing else, so the handle is destroyed once and the count
    // still reveals an image that came too late.
    if (++ends->images != 1) return;
    while (!ends->stopping) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);  // the stop on the event thread now waits for this thread
    ends->destroyStatus = QX_CC_DestroyHandle(ends->handle);
}
void OnAllStops(QX_EVENT_OUT_INFO*, void* user) {
    auto* ends = static_cast<CrossedEnds*>(user);
    // Announced before the stop, because the stop cannot finish while the image callback is
    // waiting for this flag.
    ends->stopping = true;
    ends->stopStatus = QX_CC_StopGrabbing(ends->handle);
}

TEST_F(Callbacks, AnImageCallbackDestroysWhileAnEventCallbackStops) {
    CrossedEnds ends;
    ends.handle = handle;
    ASSERT_EQ(QX_CC_RegisterImageCallBackEx(handle, OnImageDestroysOnceStopping, &ends), QXSIM_OK);
    ASSERT_EQ(QX_CC_RegisterAllEventCallBack(handle, OnAllStops, &ends), QXSIM_OK);
    const int32_t started = QX_CC_StartGrabbing(handle);
    if (started == QXSIM_E_NOT_SUPPORTED) GTEST_SKIP() << "needs the acquisition engine";
    ASSERT_EQ(started, QXSIM_OK);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (ends.images == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    // Raised after the first image has arrived, so the acquisition thread is already inside its
    // callback and the two calls are sure to cross.
    ASSERT_EQ(Raise(kGigE, "Stop"), 1);
    // Uses the same deadline as the wait for the first image, so both waits together are bounded
    // by kPatience. A deadlock ends the loop with a status still at 1.
    while ((ends.stopStatus == 1 || ends.destroyStatus == 1) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(ends.stopStatus.load(), QXSIM_OK);
    EXPECT_EQ(ends.destroyStatus.load(), QXSIM_OK);
    EXPECT_EQ(ends.images.load(), 1);
}

}  // namespace
