package quorix.tests.devices;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_MATCH_INFO_NET_DETECT;
import QuorixWrapper.QuorixDefines.QX_MATCH_INFO_QUERY;
import QuorixWrapper.QuorixDefines.QX_MATCH_INFO_USB_DETECT;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import org.junit.jupiter.api.Test;
import quorix.sim.DeviceRecord;
import quorix.sim.DeviceRecord.FrameGrabber;
import quorix.sim.DeviceRecord.Usb3;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** The device queries: a handle's device record, accessibility, and transfer statistics. */
class DeviceQueriesTest extends SdkTest {
    static final int GIGE = 0, USB3 = 1, CXP = 4;  // built-in devices, by registry index

    /** The Java record of registry device {@code index}, through enumeration (registry order). */
    static QX_CC_DEVICE_INFO enumerated(int index) throws Exception {
        return Quorix.QX_CC_EnumDevices(0xFFFFFFFF).get(index);
    }

    /** The 636 bytes the library makes of a Java record (the record the accessibility query hands the SDK). */
    static byte[] bytesOf(QX_CC_DEVICE_INFO info) {
        int before = SimControl.callCount("QX_CC_IsDeviceAccessible");
        Quorix.QX_CC_IsDeviceAccessible(info, 6);
        return SimControl.callBlob("QX_CC_IsDeviceAccessible", before, 0);
    }

    static Handle open(int device, int mode) throws Exception {
        Handle h = Quorix.QX_CC_CreateHandle(enumerated(device));
        assertEquals(0, Quorix.QX_CC_OpenDevice(h, mode, (short) 0));
        return h;
    }

    // ---- QX_CC_GetDeviceInfo ------------------------------------------------------------------

    @Test
    void getDeviceInfoChecksTheHandleFirstThenTheRecord() throws Exception {
        Handle h = Quorix.QX_CC_CreateHandle(enumerated(GIGE));
        SimControl.clearCalls();
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_GetDeviceInfo(null, null));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_GetDeviceInfo(null, new QX_CC_DEVICE_INFO()));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_GetDeviceInfo(h, null));
        assertEquals(0, SimControl.callCount(null), "the SDK is not called");
    }

    @Test
    void getDeviceInfoFillsTheCallersRecordForEveryTransport() throws Exception {
        for (int device = 0; device < SimControl.deviceCount(); device++) {
            Handle h = Quorix.QX_CC_CreateHandle(enumerated(device));
            QX_CC_DEVICE_INFO info = new QX_CC_DEVICE_INFO();
            assertEquals(0, Quorix.QX_CC_GetDeviceInfo(h, info), "device " + device);
            assertEquals(h.handle, SimControl.callArgs("QX_CC_GetDeviceInfo", -1)[0]);
            assertArrayEquals(bytesOf(enumerated(device)), bytesOf(info), "device " + device + ": as enumerated");
        }
    }

    @Test
    void getDeviceInfoKeepsEachTextInItsOwnField() throws Exception {
        SimControl.clearDevices();
        SimControl.addDevice(DeviceRecord.frameGrabber(DeviceRecord.CXP, "QX-X", "X1")
                .setText(FrameGrabber.USER_DEFINED_NAME, 64, "the user name")
                .setText(FrameGrabber.DEVICE_ID, 64, "the device id").toBytes());
        String fortyAscii = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
        SimControl.addDevice(DeviceRecord.usb3("QX-U", "U1").setText(Usb3.USER_DEFINED_NAME, 64, fortyAscii).toBytes());

        QX_CC_DEVICE_INFO cxp = new QX_CC_DEVICE_INFO();
        assertEquals(0, Quorix.QX_CC_GetDeviceInfo(Quorix.QX_CC_CreateHandle(enumerated(0)), cxp));
        assertEquals("the user name", cxp.cxpInfo.userDefinedName);
        assertEquals("the device id", cxp.cxpInfo.DeviceID);
        QX_CC_DEVICE_INFO usb = new QX_CC_DEVICE_INFO();
        assertEquals(0, Quorix.QX_CC_GetDeviceInfo(Quorix.QX_CC_CreateHandle(enumerated(1)), usb));
        assertEquals(fortyAscii, usb.usb3VInfo.userDefinedName);

        // A null nested object gets nothing and is not created.
        QX_CC_DEVICE_INFO bare = new QX_CC_DEVICE_INFO();
        bare.usb3VInfo = null;
        assertEquals(0, Quorix.QX_CC_GetDeviceInfo(Quorix.QX_CC_CreateHandle(enumerated(1)), bare));
        assertEquals(DeviceRecord.USB3, bare.transportLayerType);
        assertEquals(null, bare.usb3VInfo);
    }

    @Test
    void aFailedGetDeviceInfoLeavesTheRecordUntouched() throws Exception {
        Handle h = Quorix.QX_CC_CreateHandle(enumerated(GIGE));
        QX_CC_DEVICE_INFO info = new QX_CC_DEVICE_INFO();
        info.devTypeInfo = 77;
        info.gigEInfo.modelName = "mine";
        SimControl.scriptStatus("QX_CC_GetDeviceInfo", 0x80000006, 1);
        assertEquals(0x80000006, Quorix.QX_CC_GetDeviceInfo(h, info));
        assertEquals(77, info.devTypeInfo);
        assertEquals("mine", info.gigEInfo.modelName);
        Handle iface = Quorix.QX_CC_CreateInterfaceByID("NIC-192.168.10.2");
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_GetDeviceInfo(iface, info), "an interface handle is no device handle");
        assertEquals(77, info.devTypeInfo);
    }

    // ---- QX_CC_IsDeviceAccessible ---------------------------------------------------------------

    @Test
    void accessibilityOfANullRecordIsFalseWithoutTheSdk() {
        assertFalse(Quorix.QX_CC_IsDeviceAccessible(null, 1));
        assertEquals(0, SimControl.callCount(null));
    }

    @Test
    void accessibilityHandsTheRecordAndTheModeOverUnchanged() throws Exception {
        QX_CC_DEVICE_INFO gige = enumerated(GIGE);
        SimControl.clearCalls();
        assertFalse(Quorix.QX_CC_IsDeviceAccessible(gige, -1));
        assertEquals(0xFFFFFFFFL, SimControl.callArgs("QX_CC_IsDeviceAccessible", 0)[1]);
        assertArrayEquals(SimControl.device(GIGE), SimControl.callBlob("QX_CC_IsDeviceAccessible", 0, 0));
        // A type without a variant: the header alone, and the SDK finds no such device.
        QX_CC_DEVICE_INFO bare = new QX_CC_DEVICE_INFO();
        bare.transportLayerType = 2;
        bare.gigEInfo.modelName = "not copied";
        assertFalse(Quorix.QX_CC_IsDeviceAccessible(bare, 1));
        byte[] sent = SimControl.callBlob("QX_CC_IsDeviceAccessible", 1, 0);
        assertEquals(2, new DeviceRecord(sent).transportLayerType());
        assertArrayEquals(new byte[DeviceRecord.SIZE - DeviceRecord.SPECIAL_INFO],
                java.util.Arrays.copyOfRange(sent, DeviceRecord.SPECIAL_INFO, DeviceRecord.SIZE));
    }

    @Test
    void accessibilityFollowsTheOtherHandlesAndProcessesAndThePlug() throws Exception {
        QX_CC_DEVICE_INFO gige = enumerated(GIGE);
        // holder's mode in this process, another process's mode, then accessibility for modes 1..6
        Object[][] cases = {
            {0, 0, "111111"},
            {1, 0, "000000"},
            {3, 0, "000001"},
            {5, 0, "010101"},
            {6, 0, "001111"},
            {0, 1, "000000"},
            {0, 3, "000001"},
            {0, 6, "001111"},
        };
        for (Object[] c : cases) {
            int held = (Integer) c[0];
            int foreign = (Integer) c[1];
            Handle holder = held != 0 ? open(GIGE, held) : null;
            assertEquals(0, SimControl.setDeviceSetting(GIGE, "foreign_access", foreign));
            StringBuilder got = new StringBuilder();
            for (int mode = 1; mode <= 6; mode++) got.append(Quorix.QX_CC_IsDeviceAccessible(gige, mode) ? '1' : '0');
            assertEquals(c[2], got.toString(), "held " + held + ", elsewhere " + foreign);
            // The answer is what opening finds.
            Handle second = Quorix.QX_CC_CreateHandle(gige);
            assertEquals(got.charAt(0) == '1', Quorix.QX_CC_OpenDevice(second, 1, (short) 0) == 0);
            Quorix.QX_CC_DestroyHandle(second);
            if (holder != null) Quorix.QX_CC_DestroyHandle(holder);
        }
        assertEquals(0, SimControl.setDeviceSetting(GIGE, "foreign_access", 0));
        assertTrue(Quorix.QX_CC_IsDeviceAccessible(gige, 1));
        assertFalse(Quorix.QX_CC_IsDeviceAccessible(gige, 0), "no such access mode");
        SimControl.setDeviceConnected(GIGE, false);
        assertFalse(Quorix.QX_CC_IsDeviceAccessible(gige, 1), "unplugged");
        assertFalse(Quorix.QX_CC_IsDeviceAccessible(gige, 6));
    }

    // ---- QX_CC_GetAllMatchInfo ------------------------------------------------------------------

    static QX_MATCH_INFO_QUERY query(int type) {
        QX_MATCH_INFO_QUERY q = new QX_MATCH_INFO_QUERY();
        q.type = type;
        return q;
    }

    @Test
    void statisticsArgumentsAreCheckedBeforeTheSdk() throws Exception {
        Handle h = open(GIGE, 1);
        SimControl.clearCalls();
        Object[][] cases = {
            {null, query(1), Quorix.STATUS_INVALID_HANDLE},
            {null, null, Quorix.STATUS_INVALID_HANDLE},
            {h, null, Quorix.STATUS_INVALID_PARAMETER},
            {h, query(0), Quorix.STATUS_INVALID_PARAMETER},
            {h, query(3), Quorix.STATUS_INVALID_PARAMETER},
            {h, query(-1), Quorix.STATUS_INVALID_PARAMETER},
        };
        for (Object[] c : cases) {
            assertEquals((int) (Integer) c[2], Quorix.QX_CC_GetAllMatchInfo((Handle) c[0], (QX_MATCH_INFO_QUERY) c[1]));
        }
        assertEquals(0, SimControl.callCount(null), "the SDK is not called");
    }

    @Test
    void theRequestPointsAtARecordOfTheTypesSize() throws Exception {
        Handle h = open(GIGE, 1);
        for (int type = 1; type <= 2; type++) {
            Quorix.QX_CC_GetAllMatchInfo(h, query(type));
            long[] args = SimControl.callArgs("QX_CC_GetAllMatchInfo", -1);
            assertEquals(h.handle, args[0]);
            ByteBuffer request = ByteBuffer.wrap(SimControl.callBlob("QX_CC_GetAllMatchInfo", -1, 0))
                    .order(ByteOrder.LITTLE_ENDIAN);
            assertEquals(24, request.capacity());
            assertEquals(type, request.getInt(0));
            assertEquals(0, request.getInt(4));
            assertNotEquals(0L, request.getLong(8));
            assertEquals(type == 1 ? 40 : 24, request.getInt(16));
            assertEquals(0, request.getInt(20));
        }
    }

    static byte[] littleEndian(int size, long... words) {
        ByteBuffer b = ByteBuffer.allocate(size).order(ByteOrder.LITTLE_ENDIAN);
        for (long w : words) b.putLong(w);
        return b.array();
    }

    @Test
    void networkStatisticsKeepTheLowThirtyTwoBitsSigned() throws Exception {
        Handle h = open(GIGE, 1);
        // slot 0: 1 in the upper half, all ones in the lower; slot 2 holds the two unsigned 32-bit counts
        byte[] record = littleEndian(40, 0x1_FFFFFFFFL, 0x7FFF_FFFF_8000_0000L, 0xFFFFFFFE_00000005L,
                0x0000_0000_7FFF_FFFFL, 0x1234_5678_0000_0010L);
        SimControl.scriptOutput("QX_CC_GetAllMatchInfo", 1, record);
        QX_MATCH_INFO_QUERY q = query(1);
        QX_MATCH_INFO_USB_DETECT usb = q.matchInfoUsbDetect;
        usb.receivedFrameCount = 99;
        assertEquals(0, Quorix.QX_CC_GetAllMatchInfo(h, q));
        QX_MATCH_INFO_NET_DETECT net = q.matchInfoNetDetect;
        assertEquals(-1L, net.receiveDataSize);
        assertEquals(Integer.MIN_VALUE, net.lostPacketCount);
        assertEquals(5, net.lostFrameCount);
        assertEquals(-2, net.netRecvFrameCount, "an unsigned 32-bit count, bit for bit");
        assertEquals(Integer.MAX_VALUE, net.requestResendPacketCount);
        assertEquals(16L, net.resendPacketCount);
        assertEquals(99, usb.receivedFrameCount, "the other type's object is not touched");
    }

    @Test
    void usbStatisticsWriteTheirThreeFieldsOnly() throws Exception {
        Handle h = open(USB3, 1);
        SimControl.scriptOutput("QX_CC_GetAllMatchInfo", 1, littleEndian(24, 0xABCD_0000_0000_0400L, 0x00000003_00000007L, -1L));
        QX_MATCH_INFO_QUERY q = query(2);
        q.matchInfoNetDetect = null;  // not read for type 2
        assertEquals(0, Quorix.QX_CC_GetAllMatchInfo(h, q));
        assertEquals(0x400L, q.matchInfoUsbDetect.receiveDataSize);
        assertEquals(7, q.matchInfoUsbDetect.receivedFrameCount);
        assertEquals(3, q.matchInfoUsbDetect.errorFrameCount);
    }

    @Test
    void aMissingTargetDropsTheSdkStatusAndAFailureStillWritesTheRecord() throws Exception {
        Handle h = open(GIGE, 1);
        QX_MATCH_INFO_QUERY q = query(1);
        q.matchInfoNetDetect = null;
        SimControl.clearCalls();
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_GetAllMatchInfo(h, q));
        assertEquals(1, SimControl.callCount("QX_CC_GetAllMatchInfo"), "checked after the SDK call");

        // A failing SDK call: the object gets what the record holds, zeros where nothing was written.
        q = query(1);
        q.matchInfoNetDetect.netRecvFrameCount = 42;
        q.matchInfoNetDetect.receiveDataSize = 42;
        SimControl.scriptStatus("QX_CC_GetAllMatchInfo", 0x80000006, 1);
        assertEquals(0x80000006, Quorix.QX_CC_GetAllMatchInfo(h, q));
        assertEquals(0, q.matchInfoNetDetect.netRecvFrameCount);
        assertEquals(0L, q.matchInfoNetDetect.receiveDataSize);

        // The type of the wrong transport: the virtual SDK's status, with the bytes it was given.
        SimControl.scriptOutput("QX_CC_GetAllMatchInfo", 1, littleEndian(24, 9L, 0L, 0L));
        q = query(2);
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_GetAllMatchInfo(h, q));
        assertEquals(9L, q.matchInfoUsbDetect.receiveDataSize);
    }

    /** Fires triggers at a device and waits until the engine has handled each. */
    static void trigger(int device, int count) throws InterruptedException {
        for (int i = 0; i < count; i++) assertEquals(0, SimControl.fireTrigger(device));
        long end = System.nanoTime() + 5_000_000_000L;
        while (SimControl.pendingTriggers(device) != 0) {
            assertTrue(System.nanoTime() < end, "triggers not handled");
            Thread.sleep(1);
        }
    }

    /** A triggered stream of 32 x 4 Mono8 frames into a pool of two buffers. */
    static Handle startTriggered(int device) throws Exception {
        SimControl.setDeviceSetting(device, "pixel_format", 0x01080001);
        SimControl.setDeviceSetting(device, "width", 32);
        SimControl.setDeviceSetting(device, "height", 4);
        SimControl.setDeviceSetting(device, "trigger_mode", 1);
        Handle h = open(device, 1);
        assertEquals(0, Quorix.QX_CC_SetImageNodeNum(h, 2));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        return h;
    }

    @Test
    void networkStatisticsCountTheFramesTakenAndDropped() throws Exception {
        Handle h = startTriggered(GIGE);
        trigger(GIGE, 5);  // two fill the pool, three find no buffer
        SimControl.setDeviceSetting(GIGE, "lose_frames", 2);
        trigger(GIGE, 2);  // lost on the link
        byte[] frame = new byte[128];
        assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(h, frame, new QX_FRAME_OUT_INFO(), 1000));
        trigger(GIGE, 1);  // into the buffer the fetch gave back

        QX_MATCH_INFO_QUERY q = query(1);
        assertEquals(0, Quorix.QX_CC_GetAllMatchInfo(h, q));
        QX_MATCH_INFO_NET_DETECT net = q.matchInfoNetDetect;
        assertEquals(3, net.netRecvFrameCount);
        assertEquals(5, net.lostFrameCount);
        assertEquals(3 * 128L, net.receiveDataSize);
        assertEquals(0L, net.lostPacketCount);
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_GetAllMatchInfo(h, query(2)), "no USB statistics on GigE");
    }

    @Test
    void usbStatisticsCountLinkLossesAsErrorFrames() throws Exception {
        Handle h = startTriggered(USB3);
        SimControl.setDeviceSetting(USB3, "lose_frames", 3);
        trigger(USB3, 5);  // three lost on the link, two into the pool
        trigger(USB3, 1);  // the pool is full: lost, no error frame
        QX_MATCH_INFO_QUERY q = query(2);
        assertEquals(0, Quorix.QX_CC_GetAllMatchInfo(h, q));
        assertEquals(2, q.matchInfoUsbDetect.receivedFrameCount);
        assertEquals(3, q.matchInfoUsbDetect.errorFrameCount);
        assertEquals(2 * 128L, q.matchInfoUsbDetect.receiveDataSize);
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_GetAllMatchInfo(h, query(1)), "no network statistics on USB3");
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_GetAllMatchInfo(open(CXP, 1), query(1)));
    }

    @Test
    void statisticsOfAnInterfaceHandleAreRefused() throws Exception {
        Handle iface = Quorix.QX_CC_CreateInterfaceByID("USB3-HC-0");
        QX_MATCH_INFO_QUERY q = query(2);
        QX_MATCH_INFO_USB_DETECT target = q.matchInfoUsbDetect;
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_GetAllMatchInfo(iface, q));
        assertSame(target, q.matchInfoUsbDetect);
        assertNotNull(target);
    }
}
