package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertEquals;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import quorix.sim.SimControl;

/**
 * Fixtures of the node suites: a handle on an open virtual camera, fresh holders, the SDK's node
 * records built byte by byte, and scripted answers of the node functions.
 */
final class Nodes {
    private Nodes() {}

    static final int INT_RECORD = 96;
    static final int ENUM_RECORD = 280;
    static final int FLOAT_RECORD = 28;
    static final int ENTRY_RECORD = 84;
    static final int STRING_RECORD = 272;
    /** Supported values that fit in the enumeration record after its two leading words. */
    static final int ENUM_ENTRIES = (ENUM_RECORD - 8) / 4;

    // Nodes of each type on the virtual cameras; scripted answers use them so that the call also
    // succeeds where the virtual SDK serves the node itself before the scripted bytes replace its
    // answer.
    static final String INT_NODE = "Width";
    static final String ENUM_NODE = "TriggerMode";
    /** The value of TriggerMode's entry "On". */
    static final int ENUM_ENTRY_ON = 1;
    static final String FLOAT_NODE = "ExposureTime";
    static final String BOOL_NODE = "AcquisitionFrameRateEnable";
    static final String STRING_NODE = "DeviceUserID";

    /** A handle on the first GigE device, opened exclusively. */
    static Handle openFirstGigE() throws Exception {
        Handle h = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(h));
        SimControl.clearCalls();
        return h;
    }

    // Holders are fresh objects, never the boxing caches' shared instances.
    @SuppressWarnings("removal")
    static Integer freshInteger(int value) {
        return new Integer(value);
    }

    @SuppressWarnings("removal")
    static Float freshFloat(float value) {
        return new Float(value);
    }

    @SuppressWarnings("removal")
    static Boolean freshBoolean(boolean value) {
        return new Boolean(value);
    }

    static ByteBuffer record(int size) {
        return ByteBuffer.allocate(size).order(ByteOrder.LITTLE_ENDIAN);
    }

    /** Lets the next call of {@code fn} run and then writes {@code bytes} over its output argument 2. */
    static void answer(String fn, byte[] bytes) {
        assertEquals(0, SimControl.scriptStatus(fn, 0, 1));
        assertEquals(0, SimControl.scriptOutput(fn, 2, bytes));
    }

    static byte[] ascii(String text) {
        return text.getBytes(StandardCharsets.US_ASCII);
    }

    /** The node name the latest call of {@code fn} handed the SDK, as text. */
    static String sentName(String fn) {
        byte[] name = SimControl.callBlob(fn, -1, 0);
        return name == null ? null : new String(name, StandardCharsets.UTF_8);
    }
}
