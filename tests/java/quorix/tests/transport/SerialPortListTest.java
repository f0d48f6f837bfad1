package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.QX_CAML_SERIAL_PORT;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * The two handle-less serial-port natives: the port list the SDK gives back as Java objects, and
 * the list of ports to enumerate as the SDK receives it, byte for byte.
 */
class SerialPortListTest extends SdkTest {
    static final int LIST_BYTES = 5140;
    static final int ENTRY_BYTES = 80;
    static final int NAME_BYTES = 64;

    static byte[] portList(int count, String... names) {
        ByteBuffer list = ByteBuffer.allocate(LIST_BYTES).order(ByteOrder.LITTLE_ENDIAN);
        list.putInt(0, count);
        for (int i = 0; i < names.length; i++) {
            byte[] name = names[i].getBytes(StandardCharsets.UTF_8);
            list.put(4 + i * ENTRY_BYTES, name, 0, Math.min(name.length, NAME_BYTES));
        }
        return list.array();
    }

    static List<String> names(List<QX_CAML_SERIAL_PORT> ports) {
        List<String> names = new ArrayList<>();
        for (QX_CAML_SERIAL_PORT port : ports) names.add(port.serialPort);
        return names;
    }

    /** The name in entry {@code i} of the list the latest QX_CAML_SetEnumSerialPorts received. */
    static String sentName(byte[] list, int i) {
        int start = 4 + i * ENTRY_BYTES;
        int end = start;
        while (end < start + NAME_BYTES && list[end] != 0) end++;
        return new String(list, start, end - start, StandardCharsets.UTF_8);
    }

    static int sentCount(byte[] list) {
        return ByteBuffer.wrap(list).order(ByteOrder.LITTLE_ENDIAN).getInt(0);
    }

    static byte[] sentList() {
        byte[] list = SimControl.callBlob("QX_CAML_SetEnumSerialPorts", -1, 0);
        assertEquals(LIST_BYTES, list.length, "the whole record");
        return list;
    }

    @Test
    void theListHoldsOneObjectPerPortInTheSdksOrder() throws Exception {
        String[][] cases = {{}, {"/dev/ttyS7", "COM3", "/dev/ttyUSB0"}};
        for (String[] ports : cases) {
            SimControl.scriptStatus("QX_CAML_GetSerialPortList", 0, 1);
            SimControl.scriptOutput("QX_CAML_GetSerialPortList", 0, portList(ports.length, ports));
            assertEquals(Arrays.asList(ports), names(Quorix.QX_CAML_GetSerialPortList()));
        }
        // A count beyond the 64 entries stops at the last entry; a name filling its field without a
        // terminator ends at the field.
        String[] full = new String[64];
        Arrays.fill(full, "P");
        full[63] = "N".repeat(NAME_BYTES);
        SimControl.scriptStatus("QX_CAML_GetSerialPortList", 0, 1);
        SimControl.scriptOutput("QX_CAML_GetSerialPortList", 0, portList(1000, full));
        List<String> got = names(Quorix.QX_CAML_GetSerialPortList());
        assertEquals(64, got.size());
        assertEquals("N".repeat(NAME_BYTES), got.get(63));
    }

    @Test
    void theVirtualHostListsItsPorts() throws Exception {
        assertEquals(List.of("/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"),
                names(Quorix.QX_CAML_GetSerialPortList()));
        long[] args = SimControl.callArgs("QX_CAML_GetSerialPortList", 0);
        assertEquals(1, args.length, "the list and nothing else");
    }

    @Test
    void aFailingSdkThrowsWithItsStatus() {
        SimControl.scriptStatus("QX_CAML_GetSerialPortList", 0x80000042, 1);
        CameraControlException e = assertThrows(CameraControlException.class, Quorix::QX_CAML_GetSerialPortList);
        assertEquals(0x80000042, e.errCode);
        assertEquals("GetSerialPort Failed!", e.errMsg);
    }

    @Test
    void nullAndEmptyPortsAreSkippedAndTheRestFillTheEntriesInOrder() {
        QX_CAML_SERIAL_PORT nullName = new QX_CAML_SERIAL_PORT();
        nullName.serialPort = null;
        QX_CAML_SERIAL_PORT[] ports = {null, new QX_CAML_SERIAL_PORT("A"), new QX_CAML_SERIAL_PORT(""), nullName,
            new QX_CAML_SERIAL_PORT("B")};
        assertEquals(0, Quorix.QX_CAML_SetEnumSerialPorts(ports));
        byte[] list = sentList();
        assertEquals(2, sentCount(list));
        assertEquals("A", sentName(list, 0));
        assertEquals("B", sentName(list, 1));
        byte[] rest = Arrays.copyOfRange(list, 4 + 2 * ENTRY_BYTES, LIST_BYTES);
        assertArrayEquals(new byte[rest.length], rest, "every other byte zero");
        assertEquals(1, SimControl.callArgs("QX_CAML_SetEnumSerialPorts", 0).length);
    }

    @Test
    void atMost64PortsAreTakenAndAnEmptyArraySendsNone() {
        QX_CAML_SERIAL_PORT[] ports = new QX_CAML_SERIAL_PORT[70];
        for (int i = 0; i < ports.length; i++) ports[i] = new QX_CAML_SERIAL_PORT("/dev/ttyS" + i);
        assertEquals(0, Quorix.QX_CAML_SetEnumSerialPorts(ports));
        byte[] list = sentList();
        assertEquals(64, sentCount(list));
        assertEquals("/dev/ttyS0", sentName(list, 0));
        assertEquals("/dev/ttyS63", sentName(list, 63));

        assertEquals(0, Quorix.QX_CAML_SetEnumSerialPorts(new QX_CAML_SERIAL_PORT[0]));
        assertEquals(0, sentCount(sentList()));
    }

    @Test
    void aNameTooLongForItsFieldLeavesTheEntryEmptyAndIsReported() throws Exception {
        Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE);  // installs the safe-copy handler of the process
        trace = quorix.tests.Trace.fromNow();
        QX_CAML_SERIAL_PORT[] ports = {new QX_CAML_SERIAL_PORT("x".repeat(63)), new QX_CAML_SERIAL_PORT("y".repeat(64)),
            new QX_CAML_SERIAL_PORT("C")};
        assertEquals(0, Quorix.QX_CAML_SetEnumSerialPorts(ports));
        byte[] list = sentList();
        assertEquals(3, sentCount(list), "the long name still takes its entry");
        assertEquals("x".repeat(63), sentName(list, 0));
        assertEquals("", sentName(list, 1));
        assertEquals("C", sentName(list, 2));
        assertEquals(List.of("ZFL_STRCPY_S return error 34"), trace.lines());
    }

    @Test
    void aNullArrayIsRefusedBeforeTheSdkAndTheSdksStatusComesBack() {
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CAML_SetEnumSerialPorts(null));
        assertEquals(0, SimControl.callCount(null));
        SimControl.scriptStatus("QX_CAML_SetEnumSerialPorts", 0x80000042, 1);
        assertEquals(0x80000042, Quorix.QX_CAML_SetEnumSerialPorts(new QX_CAML_SERIAL_PORT[] {new QX_CAML_SERIAL_PORT("A")}));
    }
}
