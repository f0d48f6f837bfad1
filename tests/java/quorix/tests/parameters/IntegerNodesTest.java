package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertEquals;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import java.nio.ByteBuffer;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Integer nodes: what the SDK writes into its 96-byte record reaches the Java record or holder. */
class IntegerNodesTest extends SdkTest {
    private Handle h;

    @BeforeEach
    void open() throws Exception {
        h = Nodes.openFirstGigE();
    }

    private static byte[] intRecord(long cur, long max, long min, long inc) {
        ByteBuffer b = Nodes.record(Nodes.INT_RECORD);
        b.putLong(0, cur).putLong(8, max).putLong(16, min).putLong(24, inc);
        for (int i = 32; i < Nodes.INT_RECORD; i++) b.put(i, (byte) 0xEE);  // reserved words are not read
        return b.array();
    }

    @Test
    void theFourValuesOfTheRecordReachTheJavaRecord() {
        Nodes.answer("QX_CC_GetIntValueEx", intRecord(-5, 1L << 40, -(1L << 40), 16));
        QXCC_INTVALUE value = new QXCC_INTVALUE();
        assertEquals(0, Quorix.QX_CC_GetIntValue(h, Nodes.INT_NODE, value));
        assertEquals(-5, value.curValue);
        assertEquals(1L << 40, value.max);
        assertEquals(-(1L << 40), value.min);
        assertEquals(16, value.inc);
        assertEquals(Nodes.INT_NODE, Nodes.sentName("QX_CC_GetIntValueEx"));
    }

    @Test
    void anIntegerHolderKeepsTheLow32Bits() {
        long[][] cases = {{(1L << 32) + 5, 5}, {-1, -1}, {0x7FFFFFFFL, Integer.MAX_VALUE}, {0x80000000L, Integer.MIN_VALUE}};
        for (long[] c : cases) {
            Nodes.answer("QX_CC_GetIntValueEx", intRecord(c[0], 0, 0, 0));
            Integer holder = Nodes.freshInteger(99);
            assertEquals(0, Quorix.QX_CC_GetIntValue(h, Nodes.INT_NODE, holder));
            assertEquals((int) c[1], holder.intValue(), "current value " + Long.toHexString(c[0]));
        }
    }

    @Test
    void aFailedReadPassesTheStatusAndWritesTheZeroedRecord() {
        QXCC_INTVALUE value = new QXCC_INTVALUE();
        value.curValue = 1;
        value.max = 2;
        value.min = 3;
        value.inc = 4;
        Integer holder = Nodes.freshInteger(99);
        SimControl.scriptStatus("QX_CC_GetIntValueEx", SimControl.E_NODE_NOT_FOUND, 2);
        assertEquals(SimControl.E_NODE_NOT_FOUND, Quorix.QX_CC_GetIntValue(h, "NoSuchNode", value));
        assertEquals(SimControl.E_NODE_NOT_FOUND, Quorix.QX_CC_GetIntValue(h, "NoSuchNode", holder));
        assertEquals(0, value.curValue);
        assertEquals(0, value.max);
        assertEquals(0, value.min);
        assertEquals(0, value.inc);
        assertEquals(0, holder.intValue());
    }

    @Test
    void whatTheSdkWroteBeforeFailingStillReachesJava() {
        // The virtual SDK refuses the unknown node, then the scripted bytes land in the record.
        assertEquals(0, SimControl.scriptOutput("QX_CC_GetIntValueEx", 2, intRecord(11, 12, 13, 14)));
        QXCC_INTVALUE value = new QXCC_INTVALUE();
        assertEquals(SimControl.E_NODE_NOT_FOUND, Quorix.QX_CC_GetIntValue(h, "NoSuchNode", value));
        assertEquals(11, value.curValue);
        assertEquals(12, value.max);
        assertEquals(13, value.min);
        assertEquals(14, value.inc);
    }
}
