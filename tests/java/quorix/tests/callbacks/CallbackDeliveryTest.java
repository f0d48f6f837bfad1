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
import QuorixWrapper.QuorixDefines.ExceptionCallBack;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.ImageCallBack;
import QuorixWrapper.QuorixDefines.QX_EVENT_OUT_INFO;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.ValueSource;
import quorix.sim.SimControl;

/**
 * Callbacks delivered by the virtual SDK on its own threads: device events and exceptions raised
 * through the control interface or by unplugging the device, and streamed frames.
 */
class CallbackDeliveryTest extends CallbackTest {
    private static final int DEVICE = 0; // the first GigE device of the default set
    private static final String EVENT = "ExposureEnd";
    private static final long WAIT_SECONDS = 10;

    /** One delivered frame or exception call: what it received and where it ran. */
    record Call(String what, Handle handle, int size, byte[] data, Thread thread) {}

    private static int raise(String name, byte[] data) {
        return SimControl.raiseDeviceEvent(DEVICE, name, 0x9001, 1, 0x100000002L, 0x300000004L, data);
    }

    // ---- events ----

    @ParameterizedTest(name = "{0}")
    @EnumSource(EventRecorder.Form.class)
    void aDeviceEventReachesTheMethodOfItsKindAndForm(EventRecorder.Form form) throws Exception {
        EventRecorder events = new EventRecorder();
        assertEquals(0, form.register(handle, EVENT, events));
        assertEquals(0, Quorix.QX_CC_EventNotificationOn(handle, EVENT));
        assertEquals(1, raise(EVENT, new byte[] {9, 8, 7}));

        EventRecorder.Call call = events.next();
        assertEquals(form.method(), call.method());
        assertSame(form.withHandle() ? handle : null, call.handle());
        assertEquals(EVENT, call.name());
        assertEquals(0x9001, Short.toUnsignedInt(call.info().eventID));
        assertEquals(3, call.size());
        assertArrayEquals(new byte[] {9, 8, 7, 0, 0}, Arrays.copyOf(call.data(), 5));
        assertNotSame(Thread.currentThread(), call.thread());
    }

    @Test
    void notificationOffStopsTheEventAndOnBringsItBack() throws Exception {
        EventRecorder events = new EventRecorder();
        assertEquals(0, EventRecorder.Form.NAMED.register(handle, EVENT, events));
        assertEquals(0, Quorix.QX_CC_EventNotificationOn(handle, EVENT));
        assertEquals(0, Quorix.QX_CC_EventNotificationOff(handle, EVENT));
        assertEquals(0, raise(EVENT, null));
        assertEquals(0, Quorix.QX_CC_EventNotificationOn(handle, EVENT));
        assertEquals(1, raise(EVENT, null));
        assertEquals(0, events.next().size());
    }

    @Test
    void aNullCallbackStopsTheDeliveryAndTheNextRegistrationResumesIt() throws Exception {
        EventRecorder events = new EventRecorder();
        assertEquals(0, EventRecorder.Form.ALL.register(handle, EVENT, events));
        long context = handle.eventCallParam;
        assertEquals(0, Quorix.QX_CC_RegisterAllEventCallBack(handle, (CameraAllEventCallBack) null));
        assertEquals(0, raise("TestEvent", null), "nothing registered any more");
        assertEquals(context, handle.eventCallParam);
        assertEquals(0, EventRecorder.Form.ALL_WITH_HANDLE.register(handle, EVENT, events));
        assertEquals(1, raise("TestEvent", null));
        assertSame(handle, events.next().handle());
        assertTrue(events.calls().isEmpty());
    }

    @Test
    void oversizedEventDataArriveZeroedWithTheirTrueSize() throws Exception {
        EventRecorder events = new EventRecorder();
        assertEquals(0, EventRecorder.Form.ALL.register(handle, EVENT, events));
        byte[] large = new byte[QX_EVENT_OUT_INFO.EVENT_DATA_CAPACITY + 904];
        Arrays.fill(large, (byte) 1);
        assertEquals(1, raise("TestEventLarge", large));
        EventRecorder.Call call = events.next();
        assertEquals(large.length, call.size());
        assertArrayEquals(new byte[QX_EVENT_OUT_INFO.EVENT_DATA_CAPACITY], call.data());
        assertTrue(trace.lines().contains("ZFL_MEMCPY_S return error 34"), trace.lines().toString());
    }

    @Test
    void aThrowingEventCallbackDoesNotStopTheEventsThatFollow() throws Exception {
        AtomicInteger calls = new AtomicInteger();
        CountDownLatch three = new CountDownLatch(3);
        Quorix.QX_CC_RegisterAllEventCallBack(handle, (CameraAllEventCallBack) info -> {
            calls.incrementAndGet();
            three.countDown();
            throw new IllegalStateException("event callback fails on purpose");
        });
        for (int n = 0; n < 3; n++) assertEquals(1, raise("TestEvent" + n, null));
        assertTrue(three.await(WAIT_SECONDS, TimeUnit.SECONDS));
        assertEquals(3, calls.get());
    }

    @Test
    void destroyingFromInsideAnEventCallbackReturnsAndReleasesTheContexts() throws Exception {
        BlockingQueue<Integer> status = new LinkedBlockingQueue<>();
        Quorix.QX_CC_RegisterAllEventCallBack(handle, (AllEventCallBack) (info, h) -> {
            status.add(Quorix.QX_CC_DestroyHandle(h));
            return 0;
        });
        assertEquals(1, raise("TestEvent", null));
        assertEquals(0, status.poll(WAIT_SECONDS, TimeUnit.SECONDS));
        assertEquals(0L, handle.eventCallParam);
    }

    @Test
    void destroyingWhileEventsAreDeliveredNeverCrashes() throws Exception {
        AtomicInteger calls = new AtomicInteger();
        Quorix.QX_CC_RegisterAllEventCallBack(handle, (CameraAllEventCallBack) info -> calls.incrementAndGet());
        AtomicBoolean stop = new AtomicBoolean();
        Thread raiser = new Thread(() -> {
            while (!stop.get()) raise("TestEvent", new byte[64]);
        });
        raiser.start();
        long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(WAIT_SECONDS);
        while (calls.get() < 10 && System.nanoTime() < deadline) Thread.sleep(5);
        assertEquals(0, Quorix.QX_CC_DestroyHandle(handle));
        int afterDestroy = calls.get();
        Thread.sleep(50);
        stop.set(true);
        raiser.join();
        assertEquals(afterDestroy, calls.get(), "no event after the destroy returned");
        assertTrue(afterDestroy >= 10);
    }

    // ---- exceptions ----

    @ParameterizedTest(name = "with Handle: {0}")
    @ValueSource(booleans = {false, true})
    void unpluggingTheDeviceReachesTheExceptionCallback(boolean withHandle) throws Exception {
        BlockingQueue<Call> calls = new LinkedBlockingQueue<>();
        if (withHandle) {
            Quorix.QX_CC_RegisterExceptionCallBack(handle, (ExceptionCallBack) (m, h) -> {
                calls.add(new Call(Integer.toHexString(m), h, 0, null, Thread.currentThread()));
                return 0;
            });
        } else {
            Quorix.QX_CC_RegisterExceptionCallBack(handle, (CameraExceptionCallBack) m -> {
                calls.add(new Call(Integer.toHexString(m), null, 0, null, Thread.currentThread()));
                return 0;
            });
        }
        assertEquals(1, SimControl.raiseException(DEVICE, 0x1234));
        Call raised = calls.poll(WAIT_SECONDS, TimeUnit.SECONDS);
        assertNotNull(raised);
        assertEquals("1234", raised.what());
        assertEquals(0, SimControl.setDeviceConnected(DEVICE, false));
        Call unplugged = calls.poll(WAIT_SECONDS, TimeUnit.SECONDS);
        assertNotNull(unplugged);
        assertEquals(Integer.toHexString(SimControl.EXCEPTION_DEV_DISCONNECT), unplugged.what());
        assertSame(withHandle ? handle : null, unplugged.handle());
        assertNotSame(Thread.currentThread(), unplugged.thread());
    }

    @Test
    void aThrowingExceptionCallbackAndADestroyFromInsideItAreSafe() throws Exception {
        BlockingQueue<Integer> status = new LinkedBlockingQueue<>();
        Quorix.QX_CC_RegisterExceptionCallBack(handle, (ExceptionCallBack) (m, h) -> {
            if (m == 1) throw new IllegalStateException("exception callback fails on purpose");
            status.add(Quorix.QX_CC_DestroyHandle(h));
            return 0;
        });
        assertEquals(1, SimControl.raiseException(DEVICE, 1));
        assertEquals(1, SimControl.raiseException(DEVICE, 2));
        assertEquals(0, status.poll(WAIT_SECONDS, TimeUnit.SECONDS));
        assertEquals(0L, handle.exceptionCallParam);
    }

    // ---- frames ----

    /** Collects frame calls. */
    static final class Frames implements CameraImageCallBack, ImageCallBack {
        final BlockingQueue<Call> calls = new LinkedBlockingQueue<>();

        @Override
        public int OnImageCallBack(byte[] data, QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO info) {
            return OnImageCallBack(data, info, null);
        }

        @Override
        public int OnImageCallBack(byte[] data, QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO info, Handle h) {
            calls.add(new Call("OnImageCallBack", h, info.frameLen, Arrays.copyOf(data, 16),
                    Thread.currentThread()));
            return 0;
        }
    }

    @ParameterizedTest(name = "with Handle: {0}")
    @ValueSource(booleans = {false, true})
    void streamedFramesReachTheImageCallback(boolean withHandle) throws Exception {
        Frames frames = new Frames();
        assertEquals(0, withHandle ? Quorix.QX_CC_RegisterImageCallBack(handle, (ImageCallBack) frames)
                : Quorix.QX_CC_RegisterImageCallBack(handle, (CameraImageCallBack) frames));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        List<Call> calls = new ArrayList<>();
        for (int n = 0; n < 3; n++) {
            Call call = frames.calls.poll(WAIT_SECONDS, TimeUnit.SECONDS);
            assertNotNull(call, "frame " + n);
            calls.add(call);
        }
        assertEquals(0, Quorix.QX_CC_StopGrabbing(handle));
        for (Call call : calls) {
            assertEquals(2048 * 1536, call.size());
            assertSame(withHandle ? handle : null, call.handle());
            assertNotSame(Thread.currentThread(), call.thread());
        }
    }

    @Test
    void aThrowingFrameCallbackDoesNotStopTheStream() throws Exception {
        CountDownLatch five = new CountDownLatch(5);
        Quorix.QX_CC_RegisterImageCallBack(handle, (CameraImageCallBack) (data, info) -> {
            five.countDown();
            throw new IllegalStateException("frame callback fails on purpose");
        });
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        assertTrue(five.await(WAIT_SECONDS, TimeUnit.SECONDS));
        assertEquals(0, Quorix.QX_CC_StopGrabbing(handle));
    }

    @Test
    void destroyingWhileStreamingStopsTheFramesWithoutACrash() throws Exception {
        AtomicInteger calls = new AtomicInteger();
        CountDownLatch first = new CountDownLatch(1);
        Quorix.QX_CC_RegisterImageCallBack(handle, (ImageCallBack) (data, info, h) -> {
            calls.incrementAndGet();
            first.countDown();
            return 0;
        });
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        assertTrue(first.await(WAIT_SECONDS, TimeUnit.SECONDS));
        assertEquals(0, Quorix.QX_CC_DestroyHandle(handle));
        int afterDestroy = calls.get();
        Thread.sleep(200);
        assertEquals(afterDestroy, calls.get(), "no frame after the destroy returned");
        assertEquals(0L, handle.imageCallParam);
    }

    @Test
    void stopAndDestroyFromInsideTheFrameCallbackReturn() throws Exception {
        BlockingQueue<String> results = new LinkedBlockingQueue<>();
        Quorix.QX_CC_RegisterImageCallBack(handle, (ImageCallBack) (data, info, h) -> {
            if (results.isEmpty()) {
                results.add("stop " + Quorix.QX_CC_StopGrabbing(h));
                results.add("destroy " + Quorix.QX_CC_DestroyHandle(h));
            }
            return 0;
        });
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        assertEquals("stop 0", results.poll(WAIT_SECONDS, TimeUnit.SECONDS));
        assertEquals("destroy 0", results.poll(WAIT_SECONDS, TimeUnit.SECONDS));
        assertNull(results.poll(200, TimeUnit.MILLISECONDS));
        assertEquals(0L, handle.imageCallParam);
    }
}
