package quorix.tests.acquisition;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.CameraImageCallBack;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_FRAME_BUFFER;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_GRAB_STRATEGY;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.lang.management.ManagementFactory;
import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;
import java.util.function.BooleanSupplier;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * The acquisition natives end to end over the virtual camera's real streaming engine: fetches that
 * time out, the grab strategies seen from Java, a pool whose buffers are all lent, node writes
 * while grabbing, and a process that exits while frames flow into an image callback. The camera
 * runs in software-trigger mode, so every frame a test fetches is one it asked for.
 */
class StreamingBehaviourTest extends SdkTest {
    private static final int W = 16;
    private static final int H = 8;
    private static final int MONO16 = 0x01100007;
    private static final long WAIT_NS = 5_000_000_000L;
    private Handle h;
    private int device;

    @BeforeEach
    void openTriggeredCamera() throws Exception {
        h = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        device = deviceOf(SimControl.callBlob("QX_CC_CreateHandle", -1, 0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(h));
        assertEquals(0, SimControl.setDeviceSetting(device, "width", W));
        assertEquals(0, SimControl.setDeviceSetting(device, "height", H));
        assertEquals(0, SimControl.setDeviceSetting(device, "pixel_format", Frames.MONO8));
        assertEquals(0, SimControl.setDeviceSetting(device, "trigger_mode", 1));
        assertEquals(0, SimControl.setDeviceSetting(device, "trigger_source", 0));
    }

    @AfterEach
    void closeCamera() {
        Quorix.QX_CC_StopGrabbing(h);
        Quorix.QX_CC_CloseDevice(h);
        Quorix.QX_CC_DestroyHandle(h);
    }

    private static int deviceOf(byte[] record) {
        for (int i = 0; i < SimControl.deviceCount(); i++) {
            if (Arrays.equals(SimControl.device(i), record)) return i;
        }
        throw new AssertionError("the opened device is not among the virtual devices");
    }

    private static void await(BooleanSupplier condition, String what) {
        long deadline = System.nanoTime() + WAIT_NS;
        while (!condition.getAsBoolean()) {
            if (System.nanoTime() > deadline) throw new AssertionError("never happened: " + what);
            Thread.onSpinWait();
        }
    }

    /** Fires n software triggers and waits until the engine has made (queued or lost) their frames. */
    private void trigger(int n) {
        for (int i = 0; i < n; i++) assertEquals(0, SimControl.fireTrigger(device));
        await(() -> SimControl.pendingTriggers(device) == 0, n + " triggers used");
    }

    private void start(QX_GRAB_STRATEGY strategy, int pool, int queue) {
        assertEquals(0, Quorix.QX_CC_SetImageNodeNum(h, pool));
        assertEquals(0, Quorix.QX_CC_SetGrabStrategy(h, strategy));
        assertEquals(0, Quorix.QX_CC_SetOutputQueueSize(h, queue));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
    }

    @SuppressWarnings("removal") // a fresh Integer per call, as the holder native writes its value
    private int waiting() {
        Integer count = new Integer(-1);
        assertEquals(0, Quorix.QX_CC_GetValidImageNum(h, count));
        return count.intValue();
    }

    /** Fetches with timeout 0 until the SDK times out; the frame numbers in fetch order. */
    private List<Integer> drain() {
        List<Integer> numbers = new ArrayList<>();
        while (true) {
            QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
            int status = Quorix.QX_CC_GetOneFrameTimeout(h, new byte[W * H], info, 0);
            if (status == SimControl.E_TIMEOUT) return numbers;
            assertEquals(0, status, "fetch after " + numbers);
            numbers.add(info.frameNum);
            assertTrue(numbers.size() <= 64, "the queue never empties: " + numbers);
        }
    }

    /** Every public instance field of an object, arrays by content, for before/after comparisons. */
    private static String fieldsOf(Object object) {
        StringBuilder text = new StringBuilder();
        for (Field field : object.getClass().getFields()) {
            if (Modifier.isStatic(field.getModifiers())) continue;
            try {
                Object value = field.get(object);
                if (value instanceof byte[]) value = Arrays.toString((byte[]) value) + "@" + System.identityHashCode(value);
                if (value instanceof QX_FRAME_OUT_INFO) value = "{" + fieldsOf(value) + "}";
                text.append(field.getName()).append('=').append(value).append(' ');
            } catch (IllegalAccessException e) {
                throw new AssertionError(e);
            }
        }
        return text.toString();
    }

    // ---- timeouts -----------------------------------------------------------------------------

    interface Fetch {
        int call(Handle handle, int timeoutMs);
    }

    @Test
    void fetchesWithNothingToDeliverTimeOutAndTouchNothingTheyPromiseToKeep() {
        start(QX_GRAB_STRATEGY.QX_GrabStrategy_OneByOne, 3, 1);
        byte[] data = new byte[W * H * 3];
        Arrays.fill(data, (byte) 0x5A);
        QX_FRAME_OUT_INFO info = Frames.filledInfo();
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        frame.qxFrameOutInfo = Frames.filledInfo();
        frame.buffer = new byte[] {1, 2, 3};
        frame.bufAddr = 0x77;
        Object[][] cases = {
            // name, fetch, SDK function, object that must stay as it was
            {"copy", (Fetch) (hh, t) -> Quorix.QX_CC_GetOneFrameTimeout(hh, data, info, t), "QX_CC_GetOneFrameTimeout", info},
            {"borrow", (Fetch) (hh, t) -> Quorix.QX_CC_GetImageBuffer(hh, frame, t), "QX_CC_GetImageBuffer", frame},
            {"rgb", (Fetch) (hh, t) -> Quorix.QX_CC_GetImageForRGB(hh, data, 0, info, t), "QX_CC_GetImageForRGB", null},
        };
        for (Object[] c : cases) {
            Fetch fetch = (Fetch) c[1];
            for (int timeout : new int[] {0, 30}) {
                String label = c[0] + " with timeout " + timeout;
                String before = c[3] == null ? "" : fieldsOf(c[3]);
                SimControl.clearCalls();
                assertEquals(SimControl.E_TIMEOUT, fetch.call(h, timeout), label);
                assertEquals(timeout, SimControl.callArgs((String) c[2], -1)["borrow".equals(c[0]) ? 2 : 4], label);
                if (c[3] != null) assertEquals(before, fieldsOf(c[3]), label + " leaves Java alone");
                for (byte b : data) assertEquals(0x5A, b, label + " leaves the array alone");
            }
        }
        // The converted fetch writes the information whatever the status: the zeroed record's values.
        assertEquals(0, info.width);
        assertEquals(0, info.height);
        assertEquals(0, info.frameNum);
        assertEquals(0, info.frameLen);
        assertEquals(QxGvspPixelType.PixelType_Gvsp_Undefined, info.pixelType);

        // The copying fetches refuse a negative timeout before the SDK sees it.
        SimControl.clearCalls();
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_GetOneFrameTimeout(h, data, info, -1));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_GetImageForRGB(h, data, 0, info, -1));
        assertEquals(0, SimControl.callCount(null));
    }

    @Test
    void aNegativeBorrowTimeoutWaitsWithoutLimitForATriggerFromAnotherThread() throws Exception {
        start(QX_GRAB_STRATEGY.QX_GrabStrategy_OneByOne, 3, 1);
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        AtomicInteger status = new AtomicInteger(1);
        SimControl.clearCalls();
        Thread borrower = new Thread(() -> status.set(Quorix.QX_CC_GetImageBuffer(h, frame, -1)));
        borrower.start();
        await(() -> SimControl.callCount("QX_CC_GetImageBuffer") == 1, "the borrow reaches the SDK");
        assertEquals(0xFFFFFFFFL, SimControl.callArgs("QX_CC_GetImageBuffer", 0)[2], "-1 as its 32-bit pattern");
        Thread.sleep(100);  // a limit misread as 0 (or short) would have ended the borrow by now
        assertTrue(borrower.isAlive(), "still waiting, status " + status.get());
        Thread trigger = new Thread(() -> SimControl.fireTrigger(device));
        trigger.start();
        trigger.join();
        borrower.join(TimeUnit.NANOSECONDS.toMillis(WAIT_NS));
        if (borrower.isAlive()) {
            Quorix.QX_CC_StopGrabbing(h);  // ends the wait, so that a failure does not hang the run
            borrower.join();
        }
        assertEquals(0, status.get());
        assertEquals(1, frame.qxFrameOutInfo.frameNum);
        assertArrayEquals(SimControl.expectedFrame(0, Frames.MONO8, W, H, 1), frame.buffer);
        assertEquals(0, Quorix.QX_CC_FreeImageBuffer(h, frame));
    }

    // ---- grab strategies ----------------------------------------------------------------------

    @Test
    void eachStrategyHandsJavaTheFramesItPromises() {
        Object[][] cases = {
            // strategy, pool, output queue size, triggers, frames fetched afterwards
            {QX_GRAB_STRATEGY.QX_GrabStrategy_OneByOne, 3, 1, 5, List.of(1, 2, 3)},
            {QX_GRAB_STRATEGY.QX_GrabStrategy_OneByOne, 8, 1, 5, List.of(1, 2, 3, 4, 5)},
            {QX_GRAB_STRATEGY.QX_GrabStrategy_LatestImagesOnly, 3, 1, 5, List.of(5)},
            {QX_GRAB_STRATEGY.QX_GrabStrategy_LatestImages, 4, 2, 5, List.of(4, 5)},
            {QX_GRAB_STRATEGY.QX_GrabStrategy_LatestImages, 4, 3, 6, List.of(4, 5, 6)},
            {QX_GRAB_STRATEGY.QX_GrabStrategy_LatestImages, 2, 5, 6, List.of(5, 6)},
        };
        for (Object[] c : cases) {
            String label = Arrays.toString(c);
            start((QX_GRAB_STRATEGY) c[0], (Integer) c[1], (Integer) c[2]);
            trigger((Integer) c[3]);
            List<?> expected = (List<?>) c[4];
            assertEquals(expected.size(), waiting(), label + ": waiting count");
            assertEquals(expected, drain(), label);
            assertEquals(0, waiting(), label + ": nothing left");
            assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
        }
    }

    @Test
    void anUpcomingImageIsOnlyAFrameTriggeredAfterTheRequest() throws Exception {
        start(QX_GRAB_STRATEGY.QX_GrabStrategy_UpcomingImage, 3, 1);
        trigger(3);
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        AtomicInteger status = new AtomicInteger(1);
        SimControl.clearCalls();
        Thread fetcher = new Thread(() -> status.set(Quorix.QX_CC_GetOneFrameTimeout(h, new byte[W * H], info, 5000)));
        fetcher.start();
        await(() -> SimControl.callCount("QX_CC_GetOneFrameTimeout") == 1, "the fetch reaches the SDK");
        // Triggers until the fetch returns: one fired before its drop only makes it wait for the next.
        while (fetcher.isAlive()) {
            SimControl.fireTrigger(device);
            fetcher.join(20);
        }
        assertEquals(0, status.get());
        assertTrue(info.frameNum > 3, "a frame after the request, got " + info.frameNum);
    }

    @Test
    void clearingDropsTheWaitingFramesAndTheStreamGoesOn() {
        start(QX_GRAB_STRATEGY.QX_GrabStrategy_OneByOne, 4, 1);
        trigger(3);
        assertEquals(3, waiting());
        assertEquals(0, Quorix.QX_CC_ClearImageBuffer(h));
        assertEquals(0, waiting());
        assertEquals(List.of(), drain());
        trigger(1);
        assertEquals(List.of(4), drain());
        assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
        assertEquals(0, waiting(), "not grabbing: nothing waits");
    }

    // ---- the pool -----------------------------------------------------------------------------

    private int borrow(QX_FRAME_BUFFER frame) {
        return Quorix.QX_CC_GetImageBuffer(h, frame, 0);
    }

    @Test
    void lentBuffersEmptyThePoolUntilGivenBackOnceEach() {
        final int k = 3;
        start(QX_GRAB_STRATEGY.QX_GrabStrategy_OneByOne, k, 1);
        trigger(k);
        QX_FRAME_BUFFER[] lent = new QX_FRAME_BUFFER[k];
        for (int i = 0; i < k; i++) {
            lent[i] = new QX_FRAME_BUFFER();
            assertEquals(0, borrow(lent[i]));
            assertEquals(i + 1, lent[i].qxFrameOutInfo.frameNum);
            for (int j = 0; j < i; j++) assertNotEquals(lent[j].bufAddr, lent[i].bufAddr);
        }
        trigger(1);  // no free buffer: frame k + 1 is lost
        QX_FRAME_BUFFER next = new QX_FRAME_BUFFER();
        assertEquals(SimControl.E_TIMEOUT, borrow(next));
        assertEquals(0L, next.bufAddr);

        assertEquals(0, Quorix.QX_CC_FreeImageBuffer(h, lent[0]));
        trigger(1);
        assertEquals(0, borrow(next));
        assertEquals(k + 2, next.qxFrameOutInfo.frameNum, "the lost frame leaves a gap");
        assertEquals(lent[0].bufAddr, next.bufAddr, "the buffer given back");
        assertArrayEquals(SimControl.expectedFrame(0, Frames.MONO8, W, H, 1), lent[0].buffer,
                "the Java copy outlives the buffer");

        // Refusals: an address already given back, addresses never lent; nothing changes in Java.
        QX_FRAME_BUFFER stale = new QX_FRAME_BUFFER();
        stale.qxFrameOutInfo = lent[0].qxFrameOutInfo;
        stale.bufAddr = lent[0].bufAddr;
        assertEquals(0, Quorix.QX_CC_FreeImageBuffer(h, next));
        long[] foreign = {lent[1].bufAddr + 1, 0x1234, 0, -1};
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_FreeImageBuffer(h, stale), "given back twice");
        for (long address : foreign) {
            QX_FRAME_BUFFER bogus = new QX_FRAME_BUFFER();
            bogus.qxFrameOutInfo = lent[1].qxFrameOutInfo;
            bogus.bufAddr = address;
            String before = fieldsOf(bogus);
            assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_FreeImageBuffer(h, bogus), Long.toHexString(address));
            assertEquals(before, fieldsOf(bogus));
        }
        // Lent buffers may come back after the stop, each once.
        assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
        for (int i = 1; i < k; i++) assertEquals(0, Quorix.QX_CC_FreeImageBuffer(h, lent[i]));
        for (int i = 1; i < k; i++) assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_FreeImageBuffer(h, lent[i]));
    }

    // ---- nodes while grabbing -----------------------------------------------------------------

    interface NodeWrite {
        int call(Handle handle);
    }

    @Test
    void geometryAndFormatAreLockedWhileGrabbing() {
        NodeWrite[] writes = {
            hh -> Quorix.QX_CC_SetIntValue(hh, "Width", W + 16),
            hh -> Quorix.QX_CC_SetIntValue(hh, "Height", H + 8),
            hh -> Quorix.QX_CC_SetIntValue(hh, "OffsetX", 4),
            hh -> Quorix.QX_CC_SetEnumValue(hh, "PixelFormat", MONO16),
            hh -> Quorix.QX_CC_SetEnumValueByString(hh, "PixelFormat", "Mono16"),
        };
        start(QX_GRAB_STRATEGY.QX_GrabStrategy_OneByOne, 3, 1);
        for (int i = 0; i < writes.length; i++) {
            assertEquals(SimControl.E_ACCESS_DENIED, writes[i].call(h), "write " + i + " while grabbing");
        }
        trigger(1);
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(h, new byte[W * H], info, 0));
        assertEquals(W, info.width);
        assertEquals(H, info.height);
        assertEquals(QxGvspPixelType.PixelType_Gvsp_Mono8, info.pixelType);

        assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
        for (int i = 0; i < writes.length; i++) assertEquals(0, writes[i].call(h), "write " + i + " once stopped");
    }

    /**
     * Changes ExposureTime and Gain through the nodes while grabbing and fetches the frames of the
     * next triggers: from the first of them on when firstFrame is set, else from the second on
     * (the first must then carry either the old or the new values).
     */
    private void changeExposureAndGainWhileStreaming(boolean firstFrame) {
        float[][] settings = {{1500f, 6.5f}, {40000f, 12.25f}, {20f, 0f}, {250.5f, 24f}};
        start(QX_GRAB_STRATEGY.QX_GrabStrategy_OneByOne, 3, 1);
        float[] old = {10000f, 0f};
        for (float[] s : settings) {
            String label = Arrays.toString(s);
            assertEquals(0, Quorix.QX_CC_SetFloatValue(h, "ExposureTime", s[0]), label);
            assertEquals(0, Quorix.QX_CC_SetFloatValue(h, "Gain", s[1]), label);
            for (int frame = 0; frame < 3; frame++) {
                trigger(1);
                QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
                assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(h, new byte[W * H], info, 0), label);
                String where = label + " frame " + info.frameNum + " (" + frame + " after the change)";
                boolean current = info.exposureTime == s[0] && info.gain == s[1];
                boolean previous = info.exposureTime == old[0] && info.gain == old[1];
                assertTrue(current || (frame == 0 && !firstFrame && previous),
                        where + ": exposure " + info.exposureTime + ", gain " + info.gain);
            }
            old = s;
        }
    }

    @Test
    void exposureAndGainChangedWhileStreamingShowInTheFollowingFrames() {
        changeExposureAndGainWhileStreaming(false);
    }

    @Test
    void exposureAndGainChangedWhileStreamingShowInTheVeryNextFrame() {
        changeExposureAndGainWhileStreaming(true);
    }

    // ---- exit while streaming -----------------------------------------------------------------

    /** A child JVM's program: streams into an image callback and exits while frames flow. */
    static final class ExitWhileStreaming {
        public static void main(String[] args) throws Exception {
            long delayMs = Long.parseLong(args[0]);
            Quorix.QX_CC_Initialize();
            Handle handle = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
            if (Quorix.QX_CC_OpenDevice(handle) != 0) System.exit(2);
            AtomicLong frames = new AtomicLong();
            CountDownLatch first = new CountDownLatch(1);
            CameraImageCallBack callback = (data, info) -> {
                frames.incrementAndGet();
                first.countDown();
                return 0;
            };
            if (Quorix.QX_CC_RegisterImageCallBack(handle, callback) != 0) System.exit(3);
            if (Quorix.QX_CC_StartGrabbing(handle) != 0) System.exit(4);
            if (!first.await(5, TimeUnit.SECONDS)) System.exit(5);
            Thread.sleep(delayMs);
            System.out.println("exiting after " + frames.get() + " frames");
            System.exit(0);
        }
    }

    private static String readAll(InputStream in) throws Exception {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        in.transferTo(out);
        return out.toString(StandardCharsets.UTF_8);
    }

    @Test
    void aProcessExitingWhileFramesFlowIntoACallbackExitsCleanly() throws Exception {
        List<String> command = new ArrayList<>();
        command.add(System.getProperty("java.home") + "/bin/java");
        for (String option : ManagementFactory.getRuntimeMXBean().getInputArguments()) {
            if (option.startsWith("-D") || option.startsWith("-X")) command.add(option);
        }
        command.addAll(List.of("-cp", System.getProperty("java.class.path"), ExitWhileStreaming.class.getName()));
        for (int delayMs : new int[] {0, 3, 20, 60}) {
            List<String> run = new ArrayList<>(command);
            run.add(Integer.toString(delayMs));
            ProcessBuilder builder = new ProcessBuilder(run).redirectErrorStream(true);
            builder.environment().remove("QUORIX_TRACE");  // keep the child's lines out of this run's trace
            Process child = builder.start();
            child.getOutputStream().close();
            String[] output = new String[1];
            Thread reader = new Thread(() -> {
                try {
                    output[0] = readAll(child.getInputStream());
                } catch (Exception e) {
                    output[0] = e.toString();
                }
            });
            reader.start();
            boolean ended = child.waitFor(20, TimeUnit.SECONDS);
            if (!ended) child.destroyForcibly().waitFor();
            reader.join();
            String label = "delay " + delayMs + " ms, output:\n" + output[0];
            assertTrue(ended, "the child hangs at exit; " + label);
            assertEquals(0, child.exitValue(), label);
            assertTrue(output[0].contains("exiting after "), label);
            assertFalse(output[0].contains("WARNING in native method:") || output[0].contains("WARNING: JNI local refs:"),
                    label);
        }
    }
}
