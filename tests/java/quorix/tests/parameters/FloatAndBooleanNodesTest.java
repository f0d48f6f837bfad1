package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_FLOATVALUE;
import java.nio.ByteBuffer;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Float nodes (28-byte record, Float holder) and boolean nodes (one byte, two kinds of holder). */
class FloatAndBooleanNodesTest extends SdkTest {
    private Handle h;

    @BeforeEach
    void open() throws Exception {
        h = Nodes.openFirstGigE();
    }

    /** Any object with a boolean field {@code value} serves the Ex getter. */
    static final class Flag {
        boolean value;
        int other = 17;
    }

    private static byte[] floatRecord(float cur, float max, float min) {
        ByteBuffer b = Nodes.record(Nodes.FLOAT_RECORD);
        b.putFloat(0, cur).putFloat(4, max).putFloat(8, min);
        for (int i = 12; i < Nodes.FLOAT_RECORD; i++) b.put(i, (byte) 0x7F);
        return b.array();
    }

    @Test
    void theThreeValuesOfTheFloatRecordReachJava() {
        Nodes.answer("QX_CC_GetFloatValue", floatRecord(12.5f, 1e6f, -0.25f));
        QXCC_FLOATVALUE value = new QXCC_FLOATVALUE();
        assertEquals(0, Quorix.QX_CC_GetFloatValue(h, Nodes.FLOAT_NODE, value));
        assertEquals(12.5f, value.curValue);
        assertEquals(1e6f, value.max);
        assertEquals(-0.25f, value.min);

        Nodes.answer("QX_CC_GetFloatValue", floatRecord(Float.NaN, 0, 0));
        Float holder = Nodes.freshFloat(3f);
        assertEquals(0, Quorix.QX_CC_GetFloatValue(h, Nodes.FLOAT_NODE, holder));
        assertTrue(Float.isNaN(holder.floatValue()));
        Nodes.answer("QX_CC_GetFloatValue", floatRecord(-7.125f, 0, 0));
        assertEquals(0, Quorix.QX_CC_GetFloatValue(h, Nodes.FLOAT_NODE, holder));
        assertEquals(-7.125f, holder.floatValue());
    }

    @Test
    void aFailedFloatReadWritesZeros() {
        QXCC_FLOATVALUE value = new QXCC_FLOATVALUE();
        value.curValue = 1;
        value.max = 2;
        value.min = 3;
        Float holder = Nodes.freshFloat(4f);
        SimControl.scriptStatus("QX_CC_GetFloatValue", SimControl.E_ACCESS_DENIED, 2);
        assertEquals(SimControl.E_ACCESS_DENIED, Quorix.QX_CC_GetFloatValue(h, Nodes.FLOAT_NODE, value));
        assertEquals(SimControl.E_ACCESS_DENIED, Quorix.QX_CC_GetFloatValue(h, Nodes.FLOAT_NODE, holder));
        assertEquals(0f, value.curValue);
        assertEquals(0f, value.max);
        assertEquals(0f, value.min);
        assertEquals(0f, holder.floatValue());
    }

    @Test
    void anyByteButZeroIsTrueForBothHolders() {
        int[] bytes = {0, 1, 2, 0x80, 0xFF};
        for (int b : bytes) {
            boolean expected = b != 0;
            Nodes.answer("QX_CC_GetBoolValue", new byte[] {(byte) b});
            Boolean holder = Nodes.freshBoolean(!expected);
            assertEquals(0, Quorix.QX_CC_GetBoolValue(h, Nodes.BOOL_NODE, holder), "byte " + b);
            assertEquals(expected, holder.booleanValue(), "byte " + b);

            Nodes.answer("QX_CC_GetBoolValue", new byte[] {(byte) b});
            Flag flag = new Flag();
            flag.value = !expected;
            assertEquals(0, Quorix.QX_CC_GetBoolValueEx(h, Nodes.BOOL_NODE, flag), "byte " + b);
            assertEquals(expected, flag.value, "byte " + b + " through the holder's own class");
            assertEquals(17, flag.other);

            Nodes.answer("QX_CC_GetBoolValue", new byte[] {(byte) b});
            Boolean boxed = Nodes.freshBoolean(!expected);
            assertEquals(0, Quorix.QX_CC_GetBoolValueEx(h, Nodes.BOOL_NODE, boxed), "byte " + b);
            assertEquals(expected, boxed.booleanValue(), "a java.lang.Boolean serves the Ex getter too");
        }
    }

    @Test
    void aFailedBooleanReadGivesFalse() {
        Boolean holder = Nodes.freshBoolean(true);
        Flag flag = new Flag();
        flag.value = true;
        SimControl.scriptStatus("QX_CC_GetBoolValue", SimControl.E_NODE_NOT_FOUND, 2);
        assertEquals(SimControl.E_NODE_NOT_FOUND, Quorix.QX_CC_GetBoolValue(h, "NoSuchNode", holder));
        assertEquals(SimControl.E_NODE_NOT_FOUND, Quorix.QX_CC_GetBoolValueEx(h, "NoSuchNode", flag));
        assertFalse(holder.booleanValue());
        assertFalse(flag.value);
    }
}
