package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.CameraAllEventCallBack;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.IntHolder;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_MATCH_INFO_QUERY;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * What the USB3 transfer settings do to a virtual camera: frames travel in transfers of the set
 * size with the set number in flight, a paced camera faster than its link loses frames and counts
 * them, control calls wait for the device within the synchronous-transfer timeout, and events
 * beyond the event nodes are lost. Rates are compared with each other, never with the clock alone.
 */
class UsbTransferBehaviourTest extends SdkTest {
    static final int WIDTH = 640;
    static final int HEIGHT = 480;  // 307200 bytes of Mono8 per frame

    /** The USB3 camera, small frames, opened. */
    private Handle openSmallUsbCamera(boolean paced, double rate) throws Exception {
        assertEquals(0, SimControl.setDeviceSetting(Devices.USB3, "width", WIDTH));
        assertEquals(0, SimControl.setDeviceSetting(Devices.USB3, "height", HEIGHT));
        assertEquals(0, SimControl.setDeviceSetting(Devices.USB3, "pixel_format", 0x01080001));
        assertEquals(0, SimControl.setDeviceSetting(Devices.USB3, "frame_rate_enable", paced ? 1 : 0));
        assertEquals(0, SimControl.setDeviceSetting(Devices.USB3, "frame_rate", rate));
        return Devices.open(Quorix.QX_USB_DEVICE);
    }

    /** Frames fetched during a window, with their frame numbers. */
    private static List<Integer> grab(Handle h, long millis) {
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        byte[] data = new byte[WIDTH * HEIGHT];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        List<Integer> numbers = new ArrayList<>();
        long end = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(millis);
        while (System.nanoTime() < end) {
            if (Quorix.QX_CC_GetOneFrameTimeout(h, data, info, 100) == 0) numbers.add(info.frameNum);
        }
        assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
        return numbers;
    }

    private static void setTransfers(Handle h, int size, int ways) {
        assertEquals(0, Quorix.QX_USB_SetTransferSize(h, size));
        assertEquals(0, Quorix.QX_USB_SetTransferWays(h, ways));
    }

    private static QX_MATCH_INFO_QUERY statistics(Handle h) {
        QX_MATCH_INFO_QUERY query = new QX_MATCH_INFO_QUERY();
        query.type = QX_MATCH_INFO_QUERY.TYPE_USB;
        assertEquals(0, Quorix.QX_CC_GetAllMatchInfo(h, query));
        return query;
    }

    @Test
    void fewSmallTransfersInFlightCarryFewerFrames() throws Exception {
        Handle h = openSmallUsbCamera(false, 30);
        IntHolder size = new IntHolder();
        IntHolder ways = new IntHolder();
        assertEquals(0, Quorix.QX_USB_GetTransferSizeEx(h, size));
        assertEquals(0, Quorix.QX_USB_GetTransferWaysEx(h, ways));
        assertEquals(1 << 20, size.value, "1 MiB by default");
        assertEquals(8, ways.value);

        int wide = grab(h, 1000).size();
        // 1 KiB transfers one at a time: each waits for the host's turnaround, about 8 MB/s.
        setTransfers(h, 1024, 1);
        int narrow = grab(h, 1000).size();
        // The same small transfers, 64 in flight, fill the link again.
        setTransfers(h, 1024, 64);
        int manyInFlight = grab(h, 1000).size();

        assertTrue(narrow <= 45, "the model carries about 26 frames/s of 300 KB, got " + narrow);
        assertTrue(narrow >= 3, "frames still arrive, got " + narrow);
        assertTrue(wide >= 3 * narrow, "default transfers " + wide + " vs 1 KiB one at a time " + narrow);
        assertTrue(manyInFlight >= 3 * narrow, "1 KiB with 64 in flight " + manyInFlight + " vs " + narrow);
    }

    @Test
    void aFrameRateTheTransfersCannotCarryLosesFramesAndCountsThem() throws Exception {
        Handle h = openSmallUsbCamera(true, 100);
        assertEquals(0, Quorix.QX_CC_SetImageNodeNum(h, 64));  // a slow client loses no frame to a full pool
        List<Integer> carried = grab(h, 1000);  // 1 MiB transfers carry 100 frames/s easily
        assertTrue(carried.size() >= 20, "frames at the camera's rate: " + carried.size());
        QX_MATCH_INFO_QUERY before = statistics(h);
        assertEquals(0, before.matchInfoUsbDetect.errorFrameCount, "nothing lost on a link that keeps up");

        setTransfers(h, 1024, 1);  // about 26 frames/s
        List<Integer> got = grab(h, 1500);
        QX_MATCH_INFO_QUERY after = statistics(h);
        int received = after.matchInfoUsbDetect.receivedFrameCount - before.matchInfoUsbDetect.receivedFrameCount;
        int lost = after.matchInfoUsbDetect.errorFrameCount;
        assertTrue(received >= got.size(), "every fetched frame was received: " + received + " vs " + got.size());
        assertTrue(lost >= received, "most frames the camera made found the link busy: lost " + lost + ", received "
                + received);
        assertTrue(got.size() >= 5 && got.size() <= 70, "the link's rate, not the camera's: " + got.size());
        int gaps = 0;
        for (int i = 1; i < got.size(); i++) {
            if (got.get(i) - got.get(i - 1) > 1) gaps++;
        }
        assertTrue(gaps >= got.size() / 2, "the numbers of lost frames are skipped: " + got);
        int span = got.get(got.size() - 1) - got.get(0);
        assertTrue(span >= 2 * (got.size() - 1), "numbers advance at the camera's rate: " + got);
    }

    @Test
    void aControlCallTheDeviceAnswersTooLateForTheSyncTimeoutTimesOut() throws Exception {
        assertEquals(0, SimControl.setDeviceSetting(Devices.USB3, "usb_response_ms", 40));
        Handle h = Devices.open(Quorix.QX_USB_DEVICE);
        QXCC_INTVALUE width = new QXCC_INTVALUE();
        assertEquals(0, Quorix.QX_CC_GetIntValue(h, "Width", width), "1000 ms by default");
        assertEquals(0, Quorix.QX_USB_SetSyncTimeOut(h, 10));
        IntHolder timeout = new IntHolder();
        assertEquals(0, Quorix.QX_USB_GetSyncTimeOutEx(h, timeout));
        assertEquals(10, timeout.value);
        assertEquals(SimControl.E_TIMEOUT, Quorix.QX_CC_GetIntValue(h, "Width", width));
        assertEquals(SimControl.E_TIMEOUT, Quorix.QX_CC_SetIntValue(h, "Width", 320));
        assertEquals(0, Quorix.QX_USB_SetSyncTimeOut(h, 100));
        assertEquals(0, Quorix.QX_CC_GetIntValue(h, "Width", width));
        assertEquals(1920, width.curValue, "the timed-out write changed nothing");
    }

    @Test
    void eventsBeyondTheEventNodesAreLost() throws Exception {
        for (int nodes : new int[] {2, 16}) {
            Handle h = Devices.open(Quorix.QX_USB_DEVICE);
            if (nodes != 16) assertEquals(0, Quorix.QX_USB_SetEventNodeNum(h, nodes));
            CountDownLatch entered = new CountDownLatch(1);
            CountDownLatch release = new CountDownLatch(1);
            AtomicInteger delivered = new AtomicInteger();
            assertEquals(0, Quorix.QX_CC_RegisterAllEventCallBack(h, (CameraAllEventCallBack) info -> {
                delivered.incrementAndGet();
                entered.countDown();
                try {
                    release.await(5, TimeUnit.SECONDS);
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                }
                return 0;
            }));
            assertEquals(1, SimControl.raiseDeviceEvent(Devices.USB3, "Burst", 1, 0, 0, 0, null));
            assertTrue(entered.await(5, TimeUnit.SECONDS));
            int taken = 0;
            for (int i = 0; i < 5; i++) taken += SimControl.raiseDeviceEvent(Devices.USB3, "Burst", 1, 0, i, 0, null);
            assertEquals(Math.min(nodes, 5), taken, nodes + " event nodes: events taken while the callback is busy");
            release.countDown();
            long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(5);
            while (delivered.get() < 1 + taken && System.nanoTime() < end) Thread.sleep(5);
            assertEquals(1 + taken, delivered.get());
            Quorix.QX_CC_CloseDevice(h);
            Quorix.QX_CC_DestroyHandle(h);
        }
    }

    /** One refused call: its label, what it does, the status the virtual SDK documents. */
    record Refusal(String label, java.util.function.ToIntFunction<Handle> call, int status) {}

    @Test
    void theVirtualSdkRefusesValuesOutsideTheHostsRangesAndOtherTransports() throws Exception {
        Handle usb = Devices.open(Quorix.QX_USB_DEVICE);
        List<Refusal> refusals = List.of(
                new Refusal("size off the 1024-byte packets", h -> Quorix.QX_USB_SetTransferSize(h, 1500),
                        SimControl.E_OUT_OF_RANGE),
                new Refusal("size below 1 KiB", h -> Quorix.QX_USB_SetTransferSize(h, 512), SimControl.E_OUT_OF_RANGE),
                new Refusal("size above 16 MiB", h -> Quorix.QX_USB_SetTransferSize(h, (16 << 20) + 1024),
                        SimControl.E_OUT_OF_RANGE),
                new Refusal("size -1", h -> Quorix.QX_USB_SetTransferSize(h, -1), SimControl.E_OUT_OF_RANGE),
                new Refusal("65 transfers", h -> Quorix.QX_USB_SetTransferWays(h, 65), SimControl.E_OUT_OF_RANGE),
                new Refusal("-1 transfers", h -> Quorix.QX_USB_SetTransferWays(h, -1), SimControl.E_OUT_OF_RANGE),
                new Refusal("timeout 0", h -> Quorix.QX_USB_SetSyncTimeOut(h, 0), SimControl.E_OUT_OF_RANGE),
                new Refusal("timeout 60001", h -> Quorix.QX_USB_SetSyncTimeOut(h, 60001), SimControl.E_OUT_OF_RANGE),
                new Refusal("257 event nodes", h -> Quorix.QX_USB_SetEventNodeNum(h, 257), SimControl.E_OUT_OF_RANGE));
        for (Refusal r : refusals) assertEquals(r.status(), r.call().applyAsInt(usb), r.label());
        IntHolder size = new IntHolder();
        assertEquals(0, Quorix.QX_USB_GetTransferSizeEx(usb, size));
        assertEquals(1 << 20, size.value, "nothing refused was kept");

        assertEquals(0, Quorix.QX_CC_StartGrabbing(usb));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_USB_SetTransferSize(usb, 4096), "fixed while grabbing");
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_USB_SetTransferWays(usb, 4));
        assertEquals(0, Quorix.QX_USB_SetSyncTimeOut(usb, 500), "not part of the stream");
        assertEquals(0, Quorix.QX_CC_StopGrabbing(usb));
        assertEquals(0, Quorix.QX_CC_CloseDevice(usb));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_USB_SetTransferWays(usb, 4), "closed");

        // Handles of other transports.
        for (int transport : new int[] {Quorix.QX_GIGE_DEVICE, Quorix.QX_CAMERALINK_DEVICE}) {
            Handle other = Devices.open(transport);
            assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_USB_SetTransferSize(other, 4096));
            assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_USB_SetEventNodeNum(other, 4));
            assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_USB_GetSyncTimeOutEx(other, new IntHolder()));
            Quorix.QX_CC_CloseDevice(other);
        }
    }
}
