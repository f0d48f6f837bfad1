package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_ENUMENTRY;
import QuorixWrapper.QuorixDefines.QXCC_ENUMVALUE;
import java.nio.ByteBuffer;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * Enumeration nodes: the 280-byte value record with its supported values, the Integer holder, and
 * the 84-byte entry record with its symbolic name.
 */
class EnumNodesTest extends SdkTest {
    private Handle h;

    @BeforeEach
    void open() throws Exception {
        h = Nodes.openFirstGigE();
    }

    /** A value record whose count says {@code count} and whose entries are {@code entries}. */
    private static byte[] enumRecord(int current, int count, int... entries) {
        ByteBuffer b = Nodes.record(Nodes.ENUM_RECORD);
        b.putInt(0, current).putInt(4, count);
        for (int i = 0; i < entries.length; i++) b.putInt(8 + 4 * i, entries[i]);
        return b.array();
    }

    private static byte[] entryRecord(int value, byte[] symbolic) {
        ByteBuffer b = Nodes.record(Nodes.ENTRY_RECORD);
        b.putInt(0, value);
        for (int i = 0; i < symbolic.length && i < 80; i++) b.put(4 + i, symbolic[i]);
        return b.array();
    }

    private static QXCC_ENUMVALUE enumValueHolding(Integer... entries) {
        QXCC_ENUMVALUE value = new QXCC_ENUMVALUE();
        value.curValue = 1234;
        value.nSupportedNum = 77;
        value.supportValue.addAll(Arrays.asList(entries));
        return value;
    }

    @Test
    void supportedValuesAreAppendedAfterWhatTheListHolds() {
        Nodes.answer("QX_CC_GetEnumValue", enumRecord(0x01080001, 3, 0x01080001, 0x01100003, -1));
        QXCC_ENUMVALUE value = enumValueHolding(99);
        assertEquals(0, Quorix.QX_CC_GetEnumValue(h, Nodes.ENUM_NODE, value));
        assertEquals(0x01080001, value.curValue);
        assertEquals(3, value.nSupportedNum);
        assertEquals(List.of(99, 0x01080001, 0x01100003, -1), value.supportValue, "unsigned values bit for bit");

        Nodes.answer("QX_CC_GetEnumValue", enumRecord(5, 0, 8, 9));
        assertEquals(0, Quorix.QX_CC_GetEnumValue(h, Nodes.ENUM_NODE, value));
        assertEquals(5, value.curValue);
        assertEquals(0, value.nSupportedNum);
        assertEquals(4, value.supportValue.size(), "a count of 0 leaves the list as it was");
    }

    @Test
    void neverMoreEntriesThanFitInTheRecord() {
        int[] entries = new int[Nodes.ENUM_ENTRIES];
        for (int i = 0; i < entries.length; i++) entries[i] = 100 + i;
        List<Integer> expected = new ArrayList<>();
        for (int e : entries) expected.add(e);
        // Counts above the record's room, among them one that is negative as a Java int.
        for (int count : new int[] {Nodes.ENUM_ENTRIES, Nodes.ENUM_ENTRIES + 1, 1000, -1}) {
            Nodes.answer("QX_CC_GetEnumValue", enumRecord(7, count, entries));
            QXCC_ENUMVALUE value = enumValueHolding();
            assertEquals(0, Quorix.QX_CC_GetEnumValue(h, Nodes.ENUM_NODE, value), "count " + count);
            assertEquals(expected, value.supportValue, "count " + count);
            assertEquals(Nodes.ENUM_ENTRIES, value.nSupportedNum, "Java is told how many entries it got");
        }
    }

    @Test
    void aFailedReadWritesZerosAndAddsNothing() {
        QXCC_ENUMVALUE value = enumValueHolding(1, 2);
        Integer holder = Nodes.freshInteger(5);
        SimControl.scriptStatus("QX_CC_GetEnumValue", SimControl.E_NODE_TYPE, 2);
        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_GetEnumValue(h, "Width", value));
        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_GetEnumValue(h, "Width", holder));
        assertEquals(0, value.curValue);
        assertEquals(0, value.nSupportedNum);
        assertEquals(List.of(1, 2), value.supportValue);
        assertEquals(0, holder.intValue());
    }

    @Test
    void aRecordWithoutAListTakesNoEntries() {
        QXCC_ENUMVALUE value = enumValueHolding();
        value.supportValue = null;
        Nodes.answer("QX_CC_GetEnumValue", enumRecord(3, 0));
        assertEquals(0, Quorix.QX_CC_GetEnumValue(h, Nodes.ENUM_NODE, value), "no entries need no list");
        assertEquals(3, value.curValue);

        Nodes.answer("QX_CC_GetEnumValue", enumRecord(4, 2, 10, 11));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_GetEnumValue(h, Nodes.ENUM_NODE, value));
        assertEquals(4, value.curValue, "the value is written before the entries");
        assertEquals(2, value.nSupportedNum);
    }

    @Test
    void anIntegerHolderGetsTheCurrentValue() {
        Nodes.answer("QX_CC_GetEnumValue", enumRecord(0x80000001, 1, 6));
        Integer holder = Nodes.freshInteger(5);
        assertEquals(0, Quorix.QX_CC_GetEnumValue(h, Nodes.ENUM_NODE, holder));
        assertEquals(0x80000001, holder.intValue());
    }

    @Test
    void theEntryValueGoesInAndNameAndValueComeBack() {
        Nodes.answer("QX_CC_GetEnumEntrySymbolic", entryRecord(0xFFFFFFF0, Nodes.ascii("Other")));
        QXCC_ENUMENTRY entry = new QXCC_ENUMENTRY();
        entry.Value = Nodes.ENUM_ENTRY_ON;
        entry.Symbolic = "old";
        assertEquals(0, Quorix.QX_CC_GetEnumEntrySymbolic(h, Nodes.ENUM_NODE, entry));
        assertEquals("Other", entry.Symbolic);
        assertEquals(0xFFFFFFF0, entry.Value, "the value the SDK leaves in the record");

        byte[] sent = SimControl.callBlob("QX_CC_GetEnumEntrySymbolic", 0, 1);
        assertArrayEquals(entryRecord(Nodes.ENUM_ENTRY_ON, new byte[0]), sent, "the value, the rest zeroed");
    }

    @Test
    void symbolicNamesNeverRunPastTheirFieldAndStayWellFormed() {
        byte[] full = new byte[80];  // 64 bytes of name with no terminator, then the reserved words
        Arrays.fill(full, (byte) 'x');
        String[][] cases = {
            {"64 bytes, no NUL", new String(full, 0, 63)},
            {"invalid byte", "ab"},
            {"two- and three-byte sequences", "\u00e9\u20ac!"},
            {"cut three-byte sequence at the field's end", ""},
        };
        byte[][] names = {
            full,
            {'a', 'b', (byte) 0xFF, 'c'},
            {(byte) 0xC3, (byte) 0xA9, (byte) 0xE2, (byte) 0x82, (byte) 0xAC, '!'},
            null,
        };
        byte[] cut = new byte[64];
        Arrays.fill(cut, 0, 62, (byte) 'y');
        cut[62] = (byte) 0xE2;  // a three-byte lead whose second continuation would be the 64th byte
        cut[63] = (byte) 0x82;
        names[3] = cut;
        cases[3][1] = new String(cut, 0, 62);
        for (int i = 0; i < cases.length; i++) {
            Nodes.answer("QX_CC_GetEnumEntrySymbolic", entryRecord(1, names[i]));
            QXCC_ENUMENTRY entry = new QXCC_ENUMENTRY();
            entry.Value = Nodes.ENUM_ENTRY_ON;
            assertEquals(0, Quorix.QX_CC_GetEnumEntrySymbolic(h, Nodes.ENUM_NODE, entry), cases[i][0]);
            assertEquals(cases[i][1], entry.Symbolic, cases[i][0]);
        }
    }

    @Test
    void aFailedEntryReadGivesTheEmptyNameAndValueZero() {
        QXCC_ENUMENTRY entry = new QXCC_ENUMENTRY();
        entry.Value = 12;
        entry.Symbolic = "old";
        SimControl.scriptStatus("QX_CC_GetEnumEntrySymbolic", SimControl.E_OUT_OF_RANGE, 1);
        assertEquals(SimControl.E_OUT_OF_RANGE, Quorix.QX_CC_GetEnumEntrySymbolic(h, Nodes.ENUM_NODE, entry));
        assertEquals("", entry.Symbolic);
        assertEquals(12, entry.Value, "the record kept the value it was given");
    }
}
