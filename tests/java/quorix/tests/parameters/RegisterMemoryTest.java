package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_FLOATVALUE;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import QuorixWrapper.QuorixDefines.QXCC_STRINGVALUE;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * Register memory through the library: the arguments it checks and hands the SDK, and the virtual
 * camera's register map behind its nodes (big-endian words at the documented addresses).
 */
class RegisterMemoryTest extends SdkTest {
    // Blocks of the register map (docs/simulator.md, "Register memory").
    static final long NUMERIC_BASE = 0x10000;
    static final long WIDTH_MAX = 0x10000;
    static final long WIDTH = 0x10040;
    static final long HEIGHT = 0x10060;
    static final long PIXEL_FORMAT = 0x100C0;
    static final long EXPOSURE_TIME = 0x10220;
    static final long FRAME_RATE_ENABLE = 0x10160;
    static final long GEV_PACKET_SIZE = 0x10360;
    static final long NUMERIC_END = 0x10480;  // after the GigE action and time-stamp nodes
    static final long TRIGGER_SOFTWARE = 0x10200;
    static final long USER_ID = 0x18100;
    static final int MONO16 = 0x01100007;

    private Handle h;

    @BeforeEach
    void open() throws Exception {
        h = Nodes.openFirstGigE();
    }

    private int readWord(long address) {
        byte[] word = new byte[4];
        assertEquals(0, Quorix.QX_CC_ReadMemory(h, word, address, 4), "read 0x" + Long.toHexString(address));
        return ByteBuffer.wrap(word).getInt();  // big-endian
    }

    private int writeWord(long address, int value) {
        return Quorix.QX_CC_WriteMemory(h, ByteBuffer.allocate(4).putInt(value).array(), address, 4);
    }

    private long intNode(String name) {
        QXCC_INTVALUE value = new QXCC_INTVALUE();
        assertEquals(0, Quorix.QX_CC_GetIntValue(h, name, value));
        return value.curValue;
    }

    @Test
    void registersReadWhatTheNodesGive() {
        assertEquals(intNode("Width"), readWord(WIDTH));
        assertEquals(intNode("WidthMax"), readWord(WIDTH_MAX));
        QXCC_INTVALUE width = new QXCC_INTVALUE();
        assertEquals(0, Quorix.QX_CC_GetIntValue(h, "Width", width));
        assertEquals(width.min, readWord(WIDTH + 4));
        assertEquals(width.max, readWord(WIDTH + 8));
        assertEquals(width.inc, readWord(WIDTH + 12));

        assertEquals(0, Quorix.QX_CC_SetIntValue(h, "Height", 480));
        assertEquals(480, readWord(HEIGHT));
        assertEquals(0, Quorix.QX_CC_SetFloatValue(h, "ExposureTime", 1234.5f));
        assertEquals(1234.5f, Float.intBitsToFloat(readWord(EXPOSURE_TIME)));
        assertEquals(0, Quorix.QX_CC_SetBoolValue(h, "AcquisitionFrameRateEnable", false));
        assertEquals(0, readWord(FRAME_RATE_ENABLE));
        assertEquals(0, Quorix.QX_CC_SetStringValue(h, "DeviceUserID", "Cell-7"));
        byte[] userId = new byte[16];
        assertEquals(0, Quorix.QX_CC_ReadMemory(h, userId, USER_ID, 16));
        assertArrayEquals(Arrays.copyOf("Cell-7".getBytes(StandardCharsets.US_ASCII), 16), userId);

        // The lock word follows the grabbing state.
        assertEquals(0, readWord(WIDTH + 0x10));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        assertEquals(1, readWord(WIDTH + 0x10));
        assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
    }

    @Test
    void registerWritesChangeTheNodesAndTheNextFrames() {
        assertEquals(0, writeWord(WIDTH, 640));
        assertEquals(0, writeWord(HEIGHT, 480));
        assertEquals(0, writeWord(PIXEL_FORMAT, MONO16));
        assertEquals(640, intNode("Width"));
        assertEquals(480, intNode("Height"));
        Integer format = Nodes.freshInteger(0);
        assertEquals(0, Quorix.QX_CC_GetEnumValue(h, "PixelFormat", format));
        assertEquals(MONO16, format.intValue());
        assertEquals(0, Quorix.QX_CC_WriteMemory(h, ByteBuffer.allocate(4).putFloat(5000f).array(), EXPOSURE_TIME, 4));
        QXCC_FLOATVALUE exposure = new QXCC_FLOATVALUE();
        assertEquals(0, Quorix.QX_CC_GetFloatValue(h, "ExposureTime", exposure));
        assertEquals(5000f, exposure.curValue);
        byte[] name = Arrays.copyOf("Line-B".getBytes(StandardCharsets.US_ASCII), 8);
        assertEquals(0, Quorix.QX_CC_WriteMemory(h, name, USER_ID, 8));
        QXCC_STRINGVALUE userId = new QXCC_STRINGVALUE();
        assertEquals(0, Quorix.QX_CC_GetStringValue(h, "DeviceUserID", userId));
        assertEquals("Line-B", userId.curValue);

        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        try {
            QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
            assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(h, new byte[640 * 480 * 2], info, 5000));
            assertEquals(640, info.width);
            assertEquals(480, info.height);
            assertEquals(SimControl.E_ACCESS_DENIED, writeWord(WIDTH, 320), "the geometry locks while grabbing");
        } finally {
            assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
        }
        assertEquals(640, intNode("Width"));
    }

    @Test
    void writingOneToACommandRegisterExecutesItOnceTheWholeWriteSucceeded() {
        assertEquals(0, SimControl.pendingTriggers(0));
        assertEquals(0, writeWord(TRIGGER_SOFTWARE, 1));
        assertEquals(1, SimControl.pendingTriggers(0));
        assertEquals(0, writeWord(TRIGGER_SOFTWARE, 0), "0 does nothing");
        assertEquals(SimControl.E_OUT_OF_RANGE, writeWord(TRIGGER_SOFTWARE, 2));
        assertEquals(0, readWord(TRIGGER_SOFTWARE), "a command register reads 0");
        byte[] commandAndRange = ByteBuffer.allocate(8).putInt(1).putInt(1).array();
        assertEquals(SimControl.E_ACCESS_DENIED, Quorix.QX_CC_WriteMemory(h, commandAndRange, TRIGGER_SOFTWARE, 8));
        assertEquals(0, Quorix.QX_CC_SetEnumValueByString(h, "TriggerSource", "Line1"));
        assertEquals(SimControl.E_ACCESS_DENIED, writeWord(TRIGGER_SOFTWARE, 1), "locked by the trigger source");
        assertEquals(1, SimControl.pendingTriggers(0), "no refused write triggered");
    }

    @Test
    void argumentsReachTheSdkAsGivenAndDataLandsInTheArray() {
        byte[] four = new byte[4];
        assertEquals(0, Quorix.QX_CC_ReadMemory(h, four, WIDTH, 4));
        long[] args = SimControl.callArgs("QX_CC_ReadMemory", -1);
        assertEquals(h.handle, args[0]);
        assertEquals(WIDTH, args[2]);
        assertEquals(4, args[3]);
        assertEquals(2048, ByteBuffer.wrap(four).getInt(), "all 4 bytes filled");

        byte[] data = ByteBuffer.allocate(8).putInt(1024).putInt(0x7777).array();
        assertEquals(0, Quorix.QX_CC_WriteMemory(h, data, WIDTH, 4), "a length below the array's");
        args = SimControl.callArgs("QX_CC_WriteMemory", -1);
        assertEquals(h.handle, args[0]);
        assertEquals(WIDTH, args[2]);
        assertEquals(4, args[3]);
        assertArrayEquals(Arrays.copyOf(data, 4), SimControl.callBlob("QX_CC_WriteMemory", -1, 0));

        // A length of 0 is a call that moves nothing.
        assertEquals(0, Quorix.QX_CC_ReadMemory(h, new byte[0], WIDTH, 0));
        assertEquals(0, SimControl.callArgs("QX_CC_ReadMemory", -1)[3]);
    }

    interface MemoryCall {
        int call(Handle h, byte[] buffer, long address, long length);
    }

    @Test
    void argumentFailuresNeverReachTheSdk() {
        MemoryCall[] calls = {Quorix::QX_CC_ReadMemory, Quorix::QX_CC_WriteMemory};
        String[] functions = {"QX_CC_ReadMemory", "QX_CC_WriteMemory"};
        for (int i = 0; i < calls.length; ++i) {
            Object[][] cases = {
                {null, new byte[4], 4L, Quorix.STATUS_INVALID_HANDLE},
                {h, null, 4L, Quorix.STATUS_INVALID_PARAMETER},
                {h, new byte[4], -1L, Quorix.STATUS_INVALID_PARAMETER},
                {h, new byte[4], Long.MIN_VALUE, Quorix.STATUS_INVALID_PARAMETER},
                {h, new byte[4], 8L, Quorix.STATUS_BUFFER_TOO_SMALL},
                {h, new byte[0], 1L, Quorix.STATUS_BUFFER_TOO_SMALL},
                {h, new byte[4], Long.MAX_VALUE, Quorix.STATUS_BUFFER_TOO_SMALL},
            };
            for (Object[] c : cases) {
                byte[] buffer = (byte[]) c[1];
                assertEquals((int) c[3], calls[i].call((Handle) c[0], buffer, WIDTH, (long) c[2]), functions[i]);
                if (buffer != null) assertArrayEquals(new byte[buffer.length], buffer);
            }
            assertEquals(0, SimControl.callCount(functions[i]));
        }
        // An SDK failure comes back unchanged.
        assertEquals(0, SimControl.scriptStatus("QX_CC_ReadMemory", SimControl.E_NOT_CONNECTED, 1));
        assertEquals(SimControl.E_NOT_CONNECTED, Quorix.QX_CC_ReadMemory(h, new byte[4], WIDTH, 4));
    }

    @Test
    void theMapRefusesWhatIsOutsideUnalignedReadOnlyOrOutOfRange() throws Exception {
        // Address, length, status of a read, status of a write (of zeros).
        Object[][] cases = {
            {0L, 4L, SimControl.E_ADDRESS, SimControl.E_ADDRESS},
            {NUMERIC_END, 4L, SimControl.E_ADDRESS, SimControl.E_ADDRESS},
            {NUMERIC_END - 4, 8L, SimControl.E_ADDRESS, SimControl.E_ADDRESS},
            {0x7FFFFFFFFFFFFFFCL, 4L, SimControl.E_ADDRESS, SimControl.E_ADDRESS},
            {-4L, 4L, SimControl.E_PARAMETER, SimControl.E_PARAMETER},
            {WIDTH + 1, 4L, SimControl.E_ALIGNMENT, SimControl.E_ALIGNMENT},
            {WIDTH, 3L, SimControl.E_ALIGNMENT, SimControl.E_ALIGNMENT},
            {NUMERIC_BASE, NUMERIC_END - NUMERIC_BASE, SimControl.OK, SimControl.E_ACCESS_DENIED},
        };
        for (Object[] c : cases) {
            long address = (long) c[0];
            int length = (int) (long) c[1];
            String at = "at 0x" + Long.toHexString(address);
            byte[] buffer = new byte[length];
            assertEquals((int) c[2], Quorix.QX_CC_ReadMemory(h, buffer, address, length), "read " + at);
            assertEquals((int) c[3], Quorix.QX_CC_WriteMemory(h, new byte[length], address, length), "write " + at);
        }
        assertEquals(SimControl.E_ACCESS_DENIED, writeWord(WIDTH_MAX, 1024), "a read-only node");
        assertEquals(SimControl.E_ACCESS_DENIED, writeWord(WIDTH + 8, 1024), "a range word");
        assertEquals(SimControl.E_OUT_OF_RANGE, writeWord(WIDTH, 2047), "off the increment");
        assertEquals(SimControl.E_OUT_OF_RANGE, writeWord(PIXEL_FORMAT, 0x12345678), "not an entry");
        assertEquals(SimControl.E_OUT_OF_RANGE, writeWord(FRAME_RATE_ENABLE, 2), "a boolean is bit 0");
        byte[] tooLong = new byte[0x40];
        Arrays.fill(tooLong, (byte) 'x');
        assertEquals(SimControl.E_OUT_OF_RANGE, Quorix.QX_CC_WriteMemory(h, tooLong, USER_ID, 0x40));
        assertEquals(2048, intNode("Width"));

        // A write is all or nothing: a refused word leaves the Width written before it as it was.
        byte[] valueAndRange = ByteBuffer.allocate(8).putInt(1024).putInt(16).array();
        assertEquals(SimControl.E_ACCESS_DENIED, Quorix.QX_CC_WriteMemory(h, valueAndRange, WIDTH, 8));
        assertEquals(2048, intNode("Width"));

        // Transport-specific blocks exist only where the node does.
        assertEquals(1500, readWord(GEV_PACKET_SIZE));
        Handle usb = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_USB_DEVICE).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(usb));
        assertEquals(SimControl.E_ADDRESS, Quorix.QX_CC_ReadMemory(usb, new byte[4], GEV_PACKET_SIZE, 4));
        Quorix.QX_CC_DestroyHandle(usb);
    }
}
