package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_ENUMENTRY;
import QuorixWrapper.QuorixDefines.QXCC_ENUMVALUE;
import QuorixWrapper.QuorixDefines.QXCC_FLOATVALUE;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import QuorixWrapper.QuorixDefines.QXCC_STRINGVALUE;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Supplier;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * The checks every node native makes before it reaches the SDK, and what it hands the SDK: the
 * handle value, the node name, the value of a setter; the SDK's status coming back unchanged.
 */
class NodeArgumentsTest extends SdkTest {

    interface NodeCall {
        int call(Handle h, String node);
    }

    /** One native overload; {@code state} describes the Java objects it may write. */
    static final class Case {
        final String label;
        final String sdkFunction;
        final NodeCall call;
        final NodeCall withNullObject;  // null where the overload takes no object or second text
        final Supplier<String> state;

        Case(String label, String sdkFunction, NodeCall call, NodeCall withNullObject, Supplier<String> state) {
            this.label = label;
            this.sdkFunction = sdkFunction;
            this.call = call;
            this.withNullObject = withNullObject;
            this.state = state;
        }
    }

    /** Every overload that takes a node name, each with its own objects preset to non-zero values. */
    static List<Case> cases() {
        List<Case> cases = new ArrayList<>();
        QXCC_INTVALUE intValue = new QXCC_INTVALUE();
        intValue.curValue = 7;
        intValue.max = 8;
        cases.add(new Case("GetIntValue(record)", "QX_CC_GetIntValueEx",
                (h, n) -> Quorix.QX_CC_GetIntValue(h, n, intValue),
                (h, n) -> Quorix.QX_CC_GetIntValue(h, n, (QXCC_INTVALUE) null),
                () -> intValue.curValue + "/" + intValue.max + "/" + intValue.min + "/" + intValue.inc));
        Integer intHolder = Nodes.freshInteger(41);
        cases.add(new Case("GetIntValue(Integer)", "QX_CC_GetIntValueEx",
                (h, n) -> Quorix.QX_CC_GetIntValue(h, n, intHolder),
                (h, n) -> Quorix.QX_CC_GetIntValue(h, n, (Integer) null),
                () -> String.valueOf(intHolder.intValue())));
        cases.add(new Case("SetIntValue", "QX_CC_SetIntValueEx", (h, n) -> Quorix.QX_CC_SetIntValue(h, n, 5L), null,
                () -> ""));
        QXCC_ENUMVALUE enumValue = new QXCC_ENUMVALUE();
        enumValue.curValue = 3;
        enumValue.nSupportedNum = 1;
        enumValue.supportValue.add(99);
        cases.add(new Case("GetEnumValue(record)", "QX_CC_GetEnumValue",
                (h, n) -> Quorix.QX_CC_GetEnumValue(h, n, enumValue),
                (h, n) -> Quorix.QX_CC_GetEnumValue(h, n, (QXCC_ENUMVALUE) null),
                () -> enumValue.curValue + "/" + enumValue.nSupportedNum + "/" + enumValue.supportValue));
        Integer enumHolder = Nodes.freshInteger(42);
        cases.add(new Case("GetEnumValue(Integer)", "QX_CC_GetEnumValue",
                (h, n) -> Quorix.QX_CC_GetEnumValue(h, n, enumHolder),
                (h, n) -> Quorix.QX_CC_GetEnumValue(h, n, (Integer) null),
                () -> String.valueOf(enumHolder.intValue())));
        cases.add(new Case("SetEnumValue", "QX_CC_SetEnumValue", (h, n) -> Quorix.QX_CC_SetEnumValue(h, n, 2), null,
                () -> ""));
        cases.add(new Case("SetEnumValueByString", "QX_CC_SetEnumValueByString",
                (h, n) -> Quorix.QX_CC_SetEnumValueByString(h, n, "On"),
                (h, n) -> Quorix.QX_CC_SetEnumValueByString(h, n, null), () -> ""));
        QXCC_ENUMENTRY entry = new QXCC_ENUMENTRY();
        entry.Value = 9;
        entry.Symbolic = "Nine";
        cases.add(new Case("GetEnumEntrySymbolic", "QX_CC_GetEnumEntrySymbolic",
                (h, n) -> Quorix.QX_CC_GetEnumEntrySymbolic(h, n, entry),
                (h, n) -> Quorix.QX_CC_GetEnumEntrySymbolic(h, n, null),
                () -> entry.Value + "/" + entry.Symbolic));
        QXCC_FLOATVALUE floatValue = new QXCC_FLOATVALUE();
        floatValue.curValue = 1.5f;
        floatValue.min = -1f;
        cases.add(new Case("GetFloatValue(record)", "QX_CC_GetFloatValue",
                (h, n) -> Quorix.QX_CC_GetFloatValue(h, n, floatValue),
                (h, n) -> Quorix.QX_CC_GetFloatValue(h, n, (QXCC_FLOATVALUE) null),
                () -> floatValue.curValue + "/" + floatValue.max + "/" + floatValue.min));
        Float floatHolder = Nodes.freshFloat(2.5f);
        cases.add(new Case("GetFloatValue(Float)", "QX_CC_GetFloatValue",
                (h, n) -> Quorix.QX_CC_GetFloatValue(h, n, floatHolder),
                (h, n) -> Quorix.QX_CC_GetFloatValue(h, n, (Float) null),
                () -> String.valueOf(floatHolder.floatValue())));
        cases.add(new Case("SetFloatValue", "QX_CC_SetFloatValue", (h, n) -> Quorix.QX_CC_SetFloatValue(h, n, 1f),
                null, () -> ""));
        Boolean boolHolder = Nodes.freshBoolean(true);
        cases.add(new Case("GetBoolValue", "QX_CC_GetBoolValue",
                (h, n) -> Quorix.QX_CC_GetBoolValue(h, n, boolHolder),
                (h, n) -> Quorix.QX_CC_GetBoolValue(h, n, null),
                () -> String.valueOf(boolHolder.booleanValue())));
        Boolean boolExHolder = Nodes.freshBoolean(true);
        cases.add(new Case("GetBoolValueEx", "QX_CC_GetBoolValue",
                (h, n) -> Quorix.QX_CC_GetBoolValueEx(h, n, boolExHolder),
                (h, n) -> Quorix.QX_CC_GetBoolValueEx(h, n, null),
                () -> String.valueOf(boolExHolder.booleanValue())));
        cases.add(new Case("SetBoolValue", "QX_CC_SetBoolValue", (h, n) -> Quorix.QX_CC_SetBoolValue(h, n, true),
                null, () -> ""));
        QXCC_STRINGVALUE stringValue = new QXCC_STRINGVALUE();
        stringValue.curValue = "before";
        stringValue.maxLength = 12;
        cases.add(new Case("GetStringValue", "QX_CC_GetStringValue",
                (h, n) -> Quorix.QX_CC_GetStringValue(h, n, stringValue),
                (h, n) -> Quorix.QX_CC_GetStringValue(h, n, null),
                () -> stringValue.curValue + "/" + stringValue.maxLength));
        cases.add(new Case("SetStringValue", "QX_CC_SetStringValue",
                (h, n) -> Quorix.QX_CC_SetStringValue(h, n, "text"),
                (h, n) -> Quorix.QX_CC_SetStringValue(h, n, null), () -> ""));
        cases.add(new Case("SetCommandValue", "QX_CC_SetCommandValue", (h, n) -> Quorix.QX_CC_SetCommandValue(h, n),
                null, () -> ""));
        return cases;
    }

    private static Handle handleOf(long value) {
        Handle h = new Handle();
        h.handle = value;
        return h;
    }

    @Test
    void nullArgumentsAreRefusedBeforeTheSdkAndChangeNothing() {
        Handle h = handleOf(0x1234);
        for (Case c : cases()) {
            String before = c.state.get();
            assertEquals(Quorix.STATUS_INVALID_HANDLE, c.call.call(null, "Width"), c.label + ": null Handle");
            assertEquals(Quorix.STATUS_INVALID_HANDLE, c.call.call(null, null), c.label + ": the Handle is checked first");
            assertEquals(Quorix.STATUS_INVALID_PARAMETER, c.call.call(h, null), c.label + ": null node name");
            if (c.withNullObject != null) {
                assertEquals(Quorix.STATUS_INVALID_PARAMETER, c.withNullObject.call(h, "Width"), c.label + ": null object");
                assertEquals(Quorix.STATUS_INVALID_HANDLE, c.withNullObject.call(null, "Width"), c.label);
            }
            assertEquals(before, c.state.get(), c.label + ": no Java object changed");
        }
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_InvalidateNodes(null));
        assertEquals(0, SimControl.callCount(null), "no SDK call at all");
    }

    @Test
    void theSdkGetsTheHandleValueAndTheNameAndItsStatusComesBack() {
        String name = "Gr\u00fc\u00dfeNode";  // modified UTF-8 is plain UTF-8 for these characters
        for (Case c : cases()) {
            SimControl.clearCalls();
            SimControl.scriptStatus(c.sdkFunction, 0x80000042, 1);
            assertEquals(0x80000042, c.call.call(handleOf(0xABCDEF0123L), name), c.label + ": the SDK's status");
            assertEquals(1, SimControl.callCount(c.sdkFunction), c.label);
            assertEquals(1, SimControl.callCount(null), c.label + ": one SDK call and no other");
            assertEquals(0xABCDEF0123L, SimControl.callArgs(c.sdkFunction, 0)[0], c.label + ": the handle value as it is");
            assertEquals(name, Nodes.sentName(c.sdkFunction), c.label);
        }
        // A handle of 0 is not tested: it reaches the SDK as null.
        SimControl.clearCalls();
        SimControl.scriptStatus("QX_CC_InvalidateNodes", 0x80000043, 1);
        assertEquals(0x80000043, Quorix.QX_CC_InvalidateNodes(handleOf(0)));
        assertEquals(0L, SimControl.callArgs("QX_CC_InvalidateNodes", 0)[0]);
        assertEquals(1, SimControl.callArgs("QX_CC_InvalidateNodes", 0).length, "only the handle");
    }

    @Test
    void settersPassTheirValueThrough() {
        Handle h = handleOf(0x77);
        String[] setters = {"QX_CC_SetIntValueEx", "QX_CC_SetEnumValue", "QX_CC_SetFloatValue", "QX_CC_SetBoolValue",
            "QX_CC_SetEnumValueByString", "QX_CC_SetStringValue", "QX_CC_SetCommandValue"};
        for (String fn : setters) SimControl.scriptStatus(fn, 0x80000042, 8);

        Quorix.QX_CC_SetIntValue(h, "A", Long.MIN_VALUE);
        Quorix.QX_CC_SetIntValue(h, "A", 0x123456789AL);
        assertEquals(Long.MIN_VALUE, SimControl.callArgs("QX_CC_SetIntValueEx", 0)[2], "signed 64 bits");
        assertEquals(0x123456789AL, SimControl.callArgs("QX_CC_SetIntValueEx", 1)[2]);

        Quorix.QX_CC_SetEnumValue(h, "A", -1);
        assertEquals(0xFFFFFFFFL, SimControl.callArgs("QX_CC_SetEnumValue", 0)[2], "an unsigned 32-bit value");

        Quorix.QX_CC_SetFloatValue(h, "A", -2.75f);
        assertEquals(Float.floatToIntBits(-2.75f) & 0xFFFFFFFFL, SimControl.callArgs("QX_CC_SetFloatValue", 0)[2]);

        Quorix.QX_CC_SetBoolValue(h, "A", true);
        Quorix.QX_CC_SetBoolValue(h, "A", false);
        assertEquals(1L, SimControl.callArgs("QX_CC_SetBoolValue", 0)[2], "the byte 1 for true");
        assertEquals(0L, SimControl.callArgs("QX_CC_SetBoolValue", 1)[2]);

        Quorix.QX_CC_SetEnumValueByString(h, "TriggerMode", "On");
        assertEquals("TriggerMode", Nodes.sentName("QX_CC_SetEnumValueByString"));
        assertArrayEquals(Nodes.ascii("On"), SimControl.callBlob("QX_CC_SetEnumValueByString", 0, 1));

        // Strings travel as modified UTF-8: U+0000 as C0 80, a supplementary character as two
        // three-byte surrogates.
        Quorix.QX_CC_SetStringValue(h, "DeviceUserID", "a\u0000\u00e9\ud83d\ude00");
        byte[] sent = SimControl.callBlob("QX_CC_SetStringValue", 0, 1);
        assertNotNull(sent);
        assertArrayEquals(new byte[] {'a', (byte) 0xC0, (byte) 0x80, (byte) 0xC3, (byte) 0xA9, (byte) 0xED,
            (byte) 0xA0, (byte) 0xBD, (byte) 0xED, (byte) 0xB8, (byte) 0x80}, sent);

        Quorix.QX_CC_SetCommandValue(h, "TriggerSoftware");
        assertEquals("TriggerSoftware", Nodes.sentName("QX_CC_SetCommandValue"));
        assertEquals(2, SimControl.callArgs("QX_CC_SetCommandValue", 0).length, "no value");
        assertEquals("DeviceUserID", new String(SimControl.callBlob("QX_CC_SetStringValue", 0, 0), StandardCharsets.UTF_8));
    }
}
