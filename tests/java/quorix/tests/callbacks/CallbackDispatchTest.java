package quorix.tests.callbacks;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.CameraAllEventCallBack;
import QuorixWrapper.CameraExceptionCallBack;
import QuorixWrapper.CameraImageCallBack;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.AllEventCallBack;
import QuorixWrapper.QuorixDefines.EventCallBack;
import QuorixWrapper.QuorixDefines.ExceptionCallBack;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.ImageCallBack;
import QuorixWrapper.QuorixDefines.QX_EVENT_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.ValueSource;
import quorix.sim.SimControl;

/**
 * The exported callback functions, driven the way the SDK drives them: each test registers through
 * the natives, takes the dispatch function and context the library handed the SDK from the call
 * log, and calls them from a native thread of its own ({@link SdkThread}).
 */
class CallbackDispatchTest extends CallbackTest {
    private static final String EVENT = "ExposureEnd";

    /** The function and user pointer of the latest logged call of a registration function. */
    record Registered(long function, long context) {
        static Registered latest(String fn, boolean named) {
            long[] args = SimControl.callArgs(fn, -1);
            assertNotNull(args, fn + " was not called");
            return named ? new Registered(args[2], args[3]) : new Registered(args[1], args[2]);
        }
    }

    private static Registered image() {
        return Registered.latest("QX_CC_RegisterImageCallBackExJava", false);
    }

    private static Registered namedEvent() {
        return Registered.latest("QX_CC_RegisterEventCallBackExJava", true);
    }

    private static Registered allEvents() {
        return Registered.latest("QX_CC_RegisterAllEventCallBackJava", false);
    }

    private static Registered exception() {
        return Registered.latest("QX_CC_RegisterExceptionCallBack", false);
    }

    /** What one frame call handed to Java. */
    record Frame(byte[] array, int arrayLength, byte[] contents, QX_FRAME_OUT_INFO info, int frameLen, Handle handle,
            Thread thread) {}

    /** Records every frame call, with or without the Handle. */
    static final class FrameRecorder implements CameraImageCallBack, ImageCallBack {
        final List<Frame> frames = new ArrayList<>();

        @Override
        public int OnImageCallBack(byte[] data, QX_FRAME_OUT_INFO info) {
            return OnImageCallBack(data, info, null);
        }

        @Override
        public int OnImageCallBack(byte[] data, QX_FRAME_OUT_INFO info, Handle h) {
            frames.add(new Frame(data, data.length, data.clone(), info, info.frameLen, h, Thread.currentThread()));
            return 0;
        }
    }

    private static int runFrames(int... lengths) {
        return SdkThread.frames(image().function(), image().context(), new SdkThread.FrameRecord().array(), lengths, 1);
    }

    // ---- frames ----

    @ParameterizedTest(name = "with Handle: {0}")
    @ValueSource(booleans = {false, true})
    void aFrameReachesTheMethodOfItsFormWithItsBytesAndEveryField(boolean withHandle) {
        FrameRecorder recorder = new FrameRecorder();
        if (withHandle) {
            Quorix.QX_CC_RegisterImageCallBack(handle, (ImageCallBack) recorder);
        } else {
            Quorix.QX_CC_RegisterImageCallBack(handle, (CameraImageCallBack) recorder);
        }
        byte[] record = new SdkThread.FrameRecord()
                .u16(0, 0xF123).u16(2, 480).u32(4, 0x01080001).u32(12, 0x80000001).u32(16, 0x80000002)
                .i64(24, 0x1122334455667788L).u32(36, 36).u32(40, 40).u32(44, 44).f32(48, 1.5f).f32(52, 2500f)
                .u32(56, 56).u32(60, 60).u32(64, 64).u32(68, 68).u32(72, 72).u32(76, 76).u32(80, 80).u32(84, 84)
                .u16(88, 88).u16(90, 90).u16(92, 92).u16(94, 94).u32(96, 96)
                .u32(100, 3) // chunks announced, but the frame callback passes none
                .u32(112, 70000).u32(116, 80000).array();
        assertEquals(1, SdkThread.frames(image().function(), image().context(), record, new int[] {100}, 1));

        assertEquals(1, recorder.frames.size());
        Frame f = recorder.frames.get(0);
        assertEquals(withHandle ? handle : null, f.handle());
        assertNotSame(Thread.currentThread(), f.thread());
        byte[] expected = new byte[100];
        for (int j = 0; j < 100; j++) expected[j] = SdkThread.frameByte(0, j);
        assertArrayEquals(expected, f.contents());

        QX_FRAME_OUT_INFO i = f.info();
        assertEquals((short) 0xF123, i.width);
        assertEquals(480, i.height);
        assertEquals(QxGvspPixelType.PixelType_Gvsp_Mono8, i.pixelType);
        assertEquals(0, i.frameNum);
        assertEquals(0x80000001L, i.devTimeStampHigh, "unsigned halves in long fields");
        assertEquals(0x80000002L, i.devTimeStampLow);
        assertEquals(0x1122334455667788L, i.hostTimeStamp);
        assertEquals(100, i.frameLen);
        assertEquals(List.of(36, 40, 44), List.of(i.secondCount, i.cycleCount, i.cycleOffset));
        assertEquals(1.5f, i.gain);
        assertEquals(2500f, i.exposureTime);
        assertEquals(List.of(56, 60, 64, 68, 72, 76, 80, 84),
                List.of(i.averageBrightness, i.red, i.green, i.blue, i.frameCounter, i.triggerIndex, i.input, i.output));
        assertEquals(List.of((short) 88, (short) 90, (short) 92, (short) 94),
                List.of(i.offsetX, i.offsetY, i.chunkWidth, i.chunkHeight));
        assertEquals(96, i.lostPacket);
        assertEquals(70000, i.ExtendWidth);
        assertEquals(80000, i.ExtendHeight);
        assertEquals(0, i.UnparsedChunkNum, "no chunk data on the callback path");
        assertTrue(i.chuckInfos.isEmpty());
    }

    @Test
    void theDataArrayGrowsToTheLargestFrameAndNeverShrinks() {
        FrameRecorder recorder = new FrameRecorder();
        Quorix.QX_CC_RegisterImageCallBack(handle, (CameraImageCallBack) recorder);
        assertEquals(4, runFrames(1000, 500, 2000, 10));

        List<Frame> f = recorder.frames;
        assertEquals(List.of(1000, 1000, 2000, 2000), f.stream().map(Frame::arrayLength).toList());
        assertEquals(List.of(1000, 500, 2000, 10), f.stream().map(Frame::frameLen).toList());
        assertSame(f.get(0).array(), f.get(1).array(), "a shorter frame reuses the array");
        assertNotSame(f.get(1).array(), f.get(2).array(), "a longer frame gets a new one");
        assertSame(f.get(2).array(), f.get(3).array());
        f.forEach(frame -> assertSame(f.get(0).info(), frame.info(), "one cached information object"));

        // The 500-byte frame overwrote the first 500 bytes; the rest is the 1000-byte frame's.
        byte[] second = f.get(1).contents();
        for (int j = 0; j < 1000; j++) {
            assertEquals(SdkThread.frameByte(j < 500 ? 1 : 0, j), second[j], "byte " + j);
        }
    }

    @Test
    void reRegistrationReplacesTheCallbackAndItsFormAndKeepsTheCachedObjects() {
        FrameRecorder first = new FrameRecorder();
        FrameRecorder second = new FrameRecorder();
        Quorix.QX_CC_RegisterImageCallBack(handle, (CameraImageCallBack) first);
        runFrames(300);
        Quorix.QX_CC_RegisterImageCallBack(handle, (ImageCallBack) second);
        runFrames(200);

        assertEquals(1, first.frames.size());
        assertEquals(1, second.frames.size());
        Frame before = first.frames.get(0);
        Frame after = second.frames.get(0);
        assertNull(before.handle());
        assertSame(handle, after.handle(), "the second form receives the Handle");
        assertSame(before.array(), after.array());
        assertSame(before.info(), after.info());
    }

    @Test
    void aThrowingFrameCallbackDoesNotStopTheFramesThatFollow() {
        AtomicInteger calls = new AtomicInteger();
        Quorix.QX_CC_RegisterImageCallBack(handle, (CameraImageCallBack) (data, info) -> {
            if (calls.incrementAndGet() % 2 == 1) throw new IllegalStateException("frame " + info.frameNum);
            return 0;
        });
        assertEquals(6, runFrames(64, 64, 64, 64, 64, 64));
        assertEquals(6, calls.get());
    }

    @Test
    void aLongRunOnOneSdkThreadKeepsReusingTheSameObjects() {
        // Under -Xcheck:jni a reference left behind per call shows as a JNI local refs warning.
        AtomicInteger calls = new AtomicInteger();
        byte[][] arrays = new byte[2][];
        QX_FRAME_OUT_INFO[] infos = new QX_FRAME_OUT_INFO[2];
        Quorix.QX_CC_RegisterImageCallBack(handle, (ImageCallBack) (data, info, h) -> {
            int n = calls.getAndIncrement();
            arrays[n == 0 ? 0 : 1] = data;
            infos[n == 0 ? 0 : 1] = info;
            return 0;
        });
        Registered r = image();
        int frames = SdkThread.frames(r.function(), r.context(), new SdkThread.FrameRecord().u32(4, 0x01080001).array(),
                new int[] {4096}, 20000);
        assertEquals(20000, frames);
        assertEquals(20000, calls.get());
        assertSame(arrays[0], arrays[1]);
        assertSame(infos[0], infos[1]);
    }

    @Test
    void destroyingTheHandleFromInsideItsFrameCallbackIsSafe() {
        AtomicInteger status = new AtomicInteger(-1);
        Quorix.QX_CC_RegisterImageCallBack(handle, (ImageCallBack) (data, info, h) -> {
            status.set(Quorix.QX_CC_DestroyHandle(h));
            return 0;
        });
        assertEquals(1, runFrames(128));
        assertEquals(0, status.get());
        assertEquals(0L, handle.imageCallParam);
    }

    // ---- events ----

    private Registered register(EventRecorder.Form form, EventRecorder r) {
        form.register(handle, EVENT, r);
        return form.all() ? allEvents() : namedEvent();
    }

    @ParameterizedTest(name = "{0}")
    @EnumSource(EventRecorder.Form.class)
    void anEventReachesTheMethodOfItsKindAndFormWithEveryField(EventRecorder.Form form) {
        EventRecorder recorder = new EventRecorder();
        Registered r = register(form, recorder);
        byte[] payload = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        assertEquals(0, SdkThread.event(r.function(), r.context(), SdkThread.eventRecord(EVENT, 16), payload));

        List<EventRecorder.Call> calls = recorder.calls();
        assertEquals(1, calls.size());
        EventRecorder.Call call = calls.get(0);
        assertEquals(form.method(), call.method());
        assertSame(form.withHandle() ? handle : null, call.handle());
        assertNotSame(Thread.currentThread(), call.thread());
        QX_EVENT_OUT_INFO i = call.info();
        assertEquals(EVENT, call.name());
        assertEquals((short) 0x9001, i.eventID);
        assertEquals(2, i.streamChannel);
        assertEquals(List.of(5, 6, 7, 8), List.of(i.blockIdHigh, i.blockIdLow, i.timestampHigh, i.timestampLow));
        assertEquals(16, call.size());
        byte[] expected = new byte[QX_EVENT_OUT_INFO.EVENT_DATA_CAPACITY];
        System.arraycopy(payload, 0, expected, 0, 16);
        assertArrayEquals(expected, call.data(), "the data in the object's own array");
    }

    @Test
    void eventsReuseOneCachedObjectAndTheLatestRegistrationOfEitherKindServesBoth() {
        EventRecorder first = new EventRecorder();
        EventRecorder second = new EventRecorder();
        Registered named = register(EventRecorder.Form.NAMED, first);
        SdkThread.event(named.function(), named.context(), SdkThread.eventRecord(EVENT, 0), null);
        Registered all = register(EventRecorder.Form.ALL_WITH_HANDLE, second);
        assertEquals(named.context(), all.context(), "one shared context");

        SdkThread.event(named.function(), named.context(), SdkThread.eventRecord(EVENT, 0), null);
        SdkThread.event(all.function(), all.context(), SdkThread.eventRecord("FrameStart", 0), null);
        assertEquals(List.of("OnEventCallBack"), first.calls().stream().map(EventRecorder.Call::method).toList());
        List<EventRecorder.Call> calls = second.calls();
        assertEquals(List.of("OnEventCallBack", "OnAllEventCallBack"),
                calls.stream().map(EventRecorder.Call::method).toList());
        assertEquals(Arrays.asList(handle, handle), calls.stream().map(EventRecorder.Call::handle).toList(),
                "with the latest registration's form");
        assertSame(first.calls().get(0).info(), calls.get(0).info());
        assertSame(calls.get(0).info(), calls.get(1).info());
    }

    @Test
    void anObjectLackingTheOtherKindsMethodIsSkippedQuietly() {
        AtomicInteger allCalls = new AtomicInteger();
        Registered r = register(EventRecorder.Form.NAMED, new EventRecorder());
        // The all-event object takes over the shared context; named events then find no method.
        Quorix.QX_CC_RegisterAllEventCallBack(handle, (CameraAllEventCallBack) info -> allCalls.incrementAndGet());
        assertEquals(0, SdkThread.event(r.function(), r.context(), SdkThread.eventRecord(EVENT, 0), null));
        assertEquals(0, allCalls.get());
        Registered all = allEvents();
        SdkThread.event(all.function(), all.context(), SdkThread.eventRecord(EVENT, 0), null);
        assertEquals(1, allCalls.get());
    }

    @Test
    void eventDataLargerThanTheArrayArriveZeroedWithTheirTrueSizeAndAreReported() {
        EventRecorder recorder = new EventRecorder();
        Registered r = register(EventRecorder.Form.ALL, recorder);
        byte[] small = new byte[8];
        Arrays.fill(small, (byte) 0x55);
        SdkThread.event(r.function(), r.context(), SdkThread.eventRecord(EVENT, 8), small);
        int tooLarge = QX_EVENT_OUT_INFO.EVENT_DATA_CAPACITY + 1;
        byte[] large = new byte[tooLarge];
        Arrays.fill(large, (byte) 0x77);
        SdkThread.event(r.function(), r.context(), SdkThread.eventRecord(EVENT, tooLarge), large);

        List<EventRecorder.Call> calls = recorder.calls();
        assertEquals(0x55, calls.get(0).data()[7]);
        assertArrayEquals(new byte[QX_EVENT_OUT_INFO.EVENT_DATA_CAPACITY], calls.get(1).data());
        assertEquals(tooLarge, calls.get(1).size());
        assertEquals(List.of("ZFL_MEMCPY_S return error 34"), trace.lines());
    }

    @Test
    void aJavaProgramThatDropsTheDataArrayStillGetsTheSize() {
        List<Integer> sizes = new ArrayList<>();
        Quorix.QX_CC_RegisterAllEventCallBack(handle, (CameraAllEventCallBack) info -> {
            sizes.add(info.eventDataSize);
            info.eventData = null;
            return 0;
        });
        Registered r = allEvents();
        SdkThread.event(r.function(), r.context(), SdkThread.eventRecord(EVENT, 4), new byte[] {1, 2, 3, 4});
        SdkThread.event(r.function(), r.context(), SdkThread.eventRecord(EVENT, 3), new byte[] {1, 2, 3});
        assertEquals(List.of(4, 3), sizes);
        assertEquals(List.of(), trace.lines());
    }

    @Test
    void eventNamesAreCutAtABrokenSequenceAndNeverReadPastTheirField() {
        EventRecorder recorder = new EventRecorder();
        Registered r = register(EventRecorder.Form.ALL, recorder);
        byte[] broken = {'A', 'b', 'c', (byte) 0xE9, 'd', 'e', 'f'};
        SdkThread.event(r.function(), r.context(), SdkThread.eventRecord(broken, 1, 0, 0, 0, 0), null);
        byte[] unterminated = new byte[128];
        Arrays.fill(unterminated, (byte) 'x');
        SdkThread.event(r.function(), r.context(), SdkThread.eventRecord(unterminated, 1, 0, 0, 0, 0), null);
        byte[] accented = "Événement".getBytes(StandardCharsets.UTF_8);
        SdkThread.event(r.function(), r.context(), SdkThread.eventRecord(accented, 1, 0, 0, 0, 0), null);

        assertEquals(List.of("Abc", "x".repeat(127), "Événement"),
                recorder.calls().stream().map(EventRecorder.Call::name).toList());
    }

    @Test
    void aThrowingEventCallbackLeavesTheThreadUsable() {
        AtomicInteger calls = new AtomicInteger();
        Quorix.QX_CC_RegisterEventCallBack(handle, EVENT, (EventCallBack) (info, h) -> {
            calls.incrementAndGet();
            throw new IllegalStateException("event");
        });
        Registered r = namedEvent();
        for (int n = 0; n < 3; n++) SdkThread.event(r.function(), r.context(), SdkThread.eventRecord(EVENT, 0), null);
        assertEquals(3, calls.get());
    }

    @Test
    void destroyingTheHandleFromInsideItsEventCallbackIsSafe() {
        AtomicInteger status = new AtomicInteger(-1);
        Quorix.QX_CC_RegisterAllEventCallBack(handle, (AllEventCallBack) (info, h) -> {
            status.set(Quorix.QX_CC_DestroyHandle(h));
            return 0;
        });
        Registered r = allEvents();
        SdkThread.event(r.function(), r.context(), SdkThread.eventRecord(EVENT, 0), null);
        assertEquals(0, status.get());
        assertEquals(0L, handle.eventCallParam);
    }

    // ---- exceptions ----

    @ParameterizedTest(name = "thread attached before: {0}")
    @ValueSource(booleans = {false, true})
    void anExceptionReachesBothFormsAndLeavesTheThreadAsItWas(boolean attachedBefore) {
        List<String> calls = new ArrayList<>();
        Quorix.QX_CC_RegisterExceptionCallBack(handle, (CameraExceptionCallBack) m -> {
            calls.add("plain " + Integer.toHexString(m));
            return 0;
        });
        Registered plain = exception();
        assertEquals(attachedBefore ? 0 : -2,
                SdkThread.exception(plain.function(), plain.context(), 0x8001, attachedBefore));

        Quorix.QX_CC_RegisterExceptionCallBack(handle, (ExceptionCallBack) (m, h) -> {
            calls.add("handle " + Integer.toHexString(m) + " " + (h == handle));
            return 0;
        });
        Registered withHandle = exception();
        assertEquals(plain.context(), withHandle.context());
        assertEquals(attachedBefore ? 0 : -2,
                SdkThread.exception(withHandle.function(), withHandle.context(), 0x80000002, attachedBefore));
        assertEquals(List.of("plain 8001", "handle 80000002 true"), calls);
    }

    @Test
    void aThrowingExceptionCallbackAndADestroyFromInsideItAreSafe() {
        AtomicInteger status = new AtomicInteger(-1);
        Quorix.QX_CC_RegisterExceptionCallBack(handle, (ExceptionCallBack) (m, h) -> {
            if (m == 1) throw new IllegalStateException("exception");
            status.set(Quorix.QX_CC_DestroyHandle(h));
            return 0;
        });
        Registered r = exception();
        assertEquals(-2, SdkThread.exception(r.function(), r.context(), 1, false));
        assertEquals(-2, SdkThread.exception(r.function(), r.context(), 2, false));
        assertEquals(0, status.get());
        assertEquals(0L, handle.exceptionCallParam);
    }
}
