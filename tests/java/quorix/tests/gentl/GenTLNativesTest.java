package quorix.tests.gentl;

import static org.junit.jupiter.api.Assertions.*;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_GENTL_DEV_INFO;
import QuorixWrapper.QuorixDefines.QX_GENTL_IF_INFO;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * The four GenTL natives against the call log: what reaches the SDK (records byte for byte at their
 * offsets, the producer text), the statuses and messages of each failure, the trace lines, and the
 * objects written back.
 */
class GenTLNativesTest extends SdkTest {
    static final String SIXTY_FOUR = "x".repeat(64);

    @AfterEach
    void unload() {
        Quorix.QX_CC_UnloadGenTLLibrary(VikyProducerTest.viky());
    }

    static String text(byte[] record, int offset) {
        int end = offset;
        while (end < offset + 64 && record[end] != 0) end++;
        return new String(record, offset, end - offset, StandardCharsets.UTF_8);
    }

    static int int32(byte[] record, int offset) {
        return ByteBuffer.wrap(record).order(ByteOrder.LITTLE_ENDIAN).getInt(offset);
    }

    // `count` lines of the trace from the first that starts with `start` (the safe-copy hook may
    // have traced the over-long text before).
    static String traceFrom(List<String> lines, String start, int count) {
        for (int i = 0; i < lines.size(); i++) {
            if (lines.get(i).startsWith(start)) return String.join("\n", lines.subList(i, Math.min(lines.size(), i + count)));
        }
        return "";
    }

    static void assertThrowsWith(int code, String message, Executable call) {
        CameraControlException e = assertThrows(CameraControlException.class, call);
        assertEquals(code, e.errCode);
        assertEquals(message, e.errMsg);
    }

    static QX_GENTL_IF_INFO vikyInterface() throws CameraControlException {
        return Quorix.QX_CC_EnumInterfacesByGenTL(VikyProducerTest.viky()).get(0);
    }

    static QX_GENTL_DEV_INFO sampleDevice() {
        QX_GENTL_DEV_INFO d = new QX_GENTL_DEV_INFO();
        d.interfaceID = "if0";
        d.deviceID = "dev0";
        d.vendorName = "vendor";
        d.modelName = "model";
        d.TLType = "Custom";
        d.displayName = "display";
        d.userDefinedName = "user";
        d.serialNumber = "serial";
        d.deviceVersion = "1.0";
        d.ctiIndex = 7;
        return d;
    }

    @Test
    void nullArgumentsThrowWithoutCallingTheSdk() {
        assertThrowsWith(Quorix.STATUS_INVALID_PARAMETER, "NULL parameter", () -> Quorix.QX_CC_EnumInterfacesByGenTL(null));
        assertThrowsWith(Quorix.STATUS_INVALID_PARAMETER, "NULL parameter", () -> Quorix.QX_CC_EnumDevicesByGenTL(null));
        assertThrowsWith(Quorix.STATUS_INVALID_PARAMETER, "NULL parameter", () -> Quorix.QX_CC_CreateHandleByGenTL(null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_UnloadGenTLLibrary(null));
        assertEquals(0, SimControl.callCount(null));
    }

    @Test
    void sdkFailuresThrowTheirStatusWithTheNativesMessage() {
        SimControl.scriptStatus("QX_CC_EnumInterfacesByGenTL", 0x80000031, 1);
        assertThrowsWith(0x80000031, "EnumInterfacesByGenTL error", () -> Quorix.QX_CC_EnumInterfacesByGenTL("some.cti"));
        assertArrayEquals("some.cti".getBytes(StandardCharsets.UTF_8), SimControl.callBlob("QX_CC_EnumInterfacesByGenTL", 0, 0));

        SimControl.scriptStatus("QX_CC_EnumDevicesByGenTL", 0x80000004, 1);
        trace = quorix.tests.Trace.fromNow();
        assertThrowsWith(0x80000004, "EnumDevicesByGenTL failed", () -> Quorix.QX_CC_EnumDevicesByGenTL(new QX_GENTL_IF_INFO()));
        assertEquals(List.of("0 devices on this interface: "), trace.lines(), "the count line comes first, whatever the status");

        SimControl.scriptStatus("QX_CC_CreateHandleByGenTL", 0x80000006, 1);
        trace = quorix.tests.Trace.fromNow();
        assertThrowsWith(0x80000006, "Create handle failed", () -> Quorix.QX_CC_CreateHandleByGenTL(sampleDevice()));
        List<String> lines = trace.lines();
        assertEquals("CreateHandle fail", lines.get(lines.size() - 1));
        assertEquals(0, SimControl.callCount("QX_CC_DestroyHandle"), "no SDK handle to take down");

        SimControl.scriptStatus("QX_CC_UnloadGenTLLibrary", 0x80000032, 1);
        assertEquals(0x80000032, Quorix.QX_CC_UnloadGenTLLibrary("other.cti"));
        assertArrayEquals("other.cti".getBytes(StandardCharsets.UTF_8), SimControl.callBlob("QX_CC_UnloadGenTLLibrary", 0, 0));
    }

    @Test
    void theInterfaceRecordReachesTheSdkAtItsOffsets() {
        QX_GENTL_IF_INFO iface = new QX_GENTL_IF_INFO();
        iface.interfaceID = "if-7";
        iface.TLType = "GEV";
        iface.displayName = SIXTY_FOUR;  // too long for its field: sent empty
        iface.ctiIndex = 0x01020304;
        SimControl.scriptStatus("QX_CC_EnumDevicesByGenTL", 0x80000004, 1);
        assertThrows(CameraControlException.class, () -> Quorix.QX_CC_EnumDevicesByGenTL(iface));
        byte[] sent = SimControl.callBlob("QX_CC_EnumDevicesByGenTL", 0, 0);
        assertEquals(228, sent.length);
        assertEquals("if-7", text(sent, 0));
        assertEquals("GEV", text(sent, 64));
        assertEquals("", text(sent, 128));
        assertEquals(0x01020304, int32(sent, 192));
        for (int i = 196; i < 228; i++) assertEquals(0, sent[i], "reserved byte " + i);
    }

    @Test
    void theDeviceRecordReachesTheSdkAtItsOffsetsAndIsTraced() {
        QX_GENTL_DEV_INFO device = sampleDevice();
        device.serialNumber = SIXTY_FOUR;
        SimControl.scriptStatus("QX_CC_CreateHandleByGenTL", 0x80000004, 1);
        assertThrows(CameraControlException.class, () -> Quorix.QX_CC_CreateHandleByGenTL(device));
        byte[] sent = SimControl.callBlob("QX_CC_CreateHandleByGenTL", 0, 0);
        assertEquals(612, sent.length);
        String[] expected = {"if0", "dev0", "vendor", "model", "Custom", "display", "user", "", "1.0"};
        for (int i = 0; i < expected.length; i++) assertEquals(expected[i], text(sent, i * 64), "text at " + i * 64);
        assertEquals(7, int32(sent, 576));
        for (int i = 580; i < 612; i++) assertEquals(0, sent[i], "reserved byte " + i);
        assertEquals("interfaceID: if0\t, DeviceID: dev0\t, vendorName: vendor\t, modelName: model\nTLType: Custom\t, "
                + "displayName: display\t, userDefinedName: user\t, serialNumber: \t, deviceVersion: 1.0",
                traceFrom(trace.lines(), "interfaceID: ", 2));
    }

    @Test
    void listsAreBuiltFromTheSdksRecords() throws Exception {
        QX_GENTL_IF_INFO iface = vikyInterface();
        trace = quorix.tests.Trace.fromNow();
        ArrayList<QX_GENTL_DEV_INFO> devices = Quorix.QX_CC_EnumDevicesByGenTL(iface);
        assertEquals(3, devices.size());
        List<String> lines = trace.lines();
        assertEquals("3 devices on this interface: ", lines.get(0));
        for (int i = 0; i < 3; i++) {
            QX_GENTL_DEV_INFO d = devices.get(i);
            assertEquals("deviceID; " + d.deviceID + ", deviceVersion: " + d.deviceVersion + ", displayName: "
                    + d.displayName + ", serialNumber: " + d.serialNumber, lines.get(1 + i));
        }
        // The interface record the SDK got is the Java object as listed.
        byte[] sent = SimControl.callBlob("QX_CC_EnumDevicesByGenTL", -1, 0);
        assertEquals(iface.interfaceID, text(sent, 0));
        assertEquals(iface.TLType, text(sent, 64));
        assertEquals(iface.displayName, text(sent, 128));
    }

    @Test
    void anEmptyListIsAnEmptyArrayListAndOverlongCountsStopAtTheListsCapacity() throws Exception {
        String viky = VikyProducerTest.viky();
        SimControl.scriptOutput("QX_CC_EnumInterfacesByGenTL", 0, new byte[2056]);
        assertTrue(Quorix.QX_CC_EnumInterfacesByGenTL(viky).isEmpty());
        byte[] count = new byte[8];
        ByteBuffer.wrap(count).order(ByteOrder.LITTLE_ENDIAN).putInt(0, 100000);
        SimControl.scriptOutput("QX_CC_EnumInterfacesByGenTL", 0, count);
        // A count beyond the list's 256 entries reads no further than the list.
        assertEquals(256, Quorix.QX_CC_EnumInterfacesByGenTL(viky).size());
    }

    @Test
    void theHandleCarriesTheSdkHandle() throws Exception {
        QX_GENTL_DEV_INFO device = Quorix.QX_CC_EnumDevicesByGenTL(vikyInterface()).get(1);
        Handle handle = Quorix.QX_CC_CreateHandleByGenTL(device);
        long[] args = SimControl.callArgs("QX_CC_CreateHandleByGenTL", -1);
        assertNotEquals(0L, handle.handle);
        assertEquals(0L, handle.imageCallParam);
        assertEquals(0, Quorix.QX_CC_DestroyHandle(handle));
        assertNotEquals(0L, args[0]);
    }

    @Test
    void aHandleOfTheWrongKindIsRefused() throws Exception {
        Handle gentl = Quorix.QX_CC_CreateHandleByGenTL(Quorix.QX_CC_EnumDevicesByGenTL(vikyInterface()).get(0));
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_OpenDeviceForUpgrade(gentl, 1, (short) 0));
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_OpenParamsGUI(gentl));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_SetGrabStrategy(gentl, QuorixWrapper.QuorixDefines.QX_GRAB_STRATEGY.QX_GrabStrategy_OneByOne), "not open yet");
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_StartGrabbing(gentl), "not open yet");
        // A record naming no device of a loaded producer makes no handle.
        QX_GENTL_DEV_INFO unknown = sampleDevice();
        assertThrowsWith(SimControl.E_PARAMETER, "Create handle failed", () -> Quorix.QX_CC_CreateHandleByGenTL(unknown));
        assertEquals(0, Quorix.QX_CC_DestroyHandle(gentl));
    }
}
