package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertEquals;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_STRINGVALUE;
import java.nio.ByteBuffer;
import java.util.Arrays;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** String nodes: the 256-byte value field and the 64-bit maximum length of the 272-byte record. */
class StringNodesTest extends SdkTest {
    private Handle h;

    @BeforeEach
    void open() throws Exception {
        h = Nodes.openFirstGigE();
    }

    private static byte[] stringRecord(byte[] text, long maxLength) {
        ByteBuffer b = Nodes.record(Nodes.STRING_RECORD);
        for (int i = 0; i < text.length && i < 256; i++) b.put(i, text[i]);
        b.putLong(256, maxLength);
        return b.array();
    }

    private static byte[] repeat(char c, int n) {
        byte[] bytes = new byte[n];
        Arrays.fill(bytes, (byte) c);
        return bytes;
    }

    @Test
    void theValueAndTheLow32BitsOfItsMaximumLengthReachJava() {
        Object[][] cases = {
            {"short text", Nodes.ascii("Camera-1"), "Camera-1"},
            {"255 bytes of ASCII reach Java whole", repeat('a', 255), new String(repeat('a', 255))},
            {"256 bytes with no NUL: never past the field", repeat('b', 256), new String(repeat('b', 255))},
            {"an invalid byte ends the text", new byte[] {'o', 'k', (byte) 0x80, 'n', 'o'}, "ok"},
            {"a four-byte sequence ends the text", new byte[] {'x', (byte) 0xF0, (byte) 0x9F, (byte) 0x98, (byte) 0x80}, "x"},
            {"whole UTF-8 sequences pass", new byte[] {(byte) 0xC3, (byte) 0xBC, (byte) 0xE2, (byte) 0x82, (byte) 0xAC}, "\u00fc\u20ac"},
        };
        for (Object[] c : cases) {
            Nodes.answer("QX_CC_GetStringValue", stringRecord((byte[]) c[1], 0x100000040L));
            QXCC_STRINGVALUE value = new QXCC_STRINGVALUE();
            assertEquals(0, Quorix.QX_CC_GetStringValue(h, Nodes.STRING_NODE, value), (String) c[0]);
            assertEquals(c[2], value.curValue, (String) c[0]);
            assertEquals(0x40, value.maxLength, "low 32 bits of the maximum");
        }
    }

    @Test
    void aFailedReadGivesTheEmptyTextAndLengthZero() {
        QXCC_STRINGVALUE value = new QXCC_STRINGVALUE();
        value.curValue = "before";
        value.maxLength = 9;
        SimControl.scriptStatus("QX_CC_GetStringValue", SimControl.E_NOT_CONNECTED, 1);
        assertEquals(SimControl.E_NOT_CONNECTED, Quorix.QX_CC_GetStringValue(h, Nodes.STRING_NODE, value));
        assertEquals("", value.curValue);
        assertEquals(0, value.maxLength);
    }
}
