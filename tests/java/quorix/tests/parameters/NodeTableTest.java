package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_ENUMENTRY;
import QuorixWrapper.QuorixDefines.QXCC_ENUMVALUE;
import QuorixWrapper.QuorixDefines.QXCC_FLOATVALUE;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import QuorixWrapper.QuorixDefines.QXCC_STRINGVALUE;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Reading and writing the virtual camera's own feature nodes, round trip through the library. */
class NodeTableTest extends SdkTest {
    private static final int MONO8 = 0x01080001;
    private Handle h;

    @BeforeEach
    void open() throws Exception {
        h = Nodes.openFirstGigE();
    }

    @Test
    void integerNodesRoundTrip() {
        QXCC_INTVALUE width = new QXCC_INTVALUE();
        assertEquals(0, Quorix.QX_CC_GetIntValue(h, "Width", width));
        assertTrue(width.min <= width.curValue && width.curValue <= width.max, width.toString());
        assertTrue(width.inc > 0);
        long wanted = width.min + width.inc;
        assertEquals(0, Quorix.QX_CC_SetIntValue(h, "Width", wanted));
        Integer holder = Nodes.freshInteger(-1);
        assertEquals(0, Quorix.QX_CC_GetIntValue(h, "Width", holder));
        assertEquals(wanted, holder.intValue());
        assertEquals(SimControl.E_OUT_OF_RANGE, Quorix.QX_CC_SetIntValue(h, "Width", width.max + width.inc));
    }

    @Test
    void enumerationNodesRoundTrip() {
        QXCC_ENUMVALUE format = new QXCC_ENUMVALUE();
        assertEquals(0, Quorix.QX_CC_GetEnumValue(h, "PixelFormat", format));
        assertEquals(MONO8, format.curValue, "the virtual cameras start in Mono8");
        assertEquals(format.nSupportedNum, format.supportValue.size());
        assertTrue(format.supportValue.contains(MONO8));

        QXCC_ENUMENTRY entry = new QXCC_ENUMENTRY();
        entry.Value = MONO8;
        assertEquals(0, Quorix.QX_CC_GetEnumEntrySymbolic(h, "PixelFormat", entry));
        assertEquals("Mono8", entry.Symbolic);
        assertEquals(MONO8, entry.Value);

        assertEquals(0, Quorix.QX_CC_SetEnumValueByString(h, "TriggerMode", "On"));
        Integer mode = Nodes.freshInteger(-1);
        assertEquals(0, Quorix.QX_CC_GetEnumValue(h, "TriggerMode", mode));
        assertEquals(Nodes.ENUM_ENTRY_ON, mode.intValue());
        assertEquals(0, Quorix.QX_CC_SetEnumValue(h, "TriggerMode", 0));
        assertEquals(0, Quorix.QX_CC_GetEnumValue(h, "TriggerMode", mode));
        assertEquals(0, mode.intValue());
        assertEquals(SimControl.E_OUT_OF_RANGE, Quorix.QX_CC_SetEnumValueByString(h, "TriggerMode", "Sometimes"));
    }

    @Test
    void floatBooleanStringAndCommandNodesRoundTrip() {
        QXCC_FLOATVALUE exposure = new QXCC_FLOATVALUE();
        assertEquals(0, Quorix.QX_CC_GetFloatValue(h, "ExposureTime", exposure));
        assertTrue(exposure.min < exposure.max);
        float wanted = exposure.min + (exposure.max - exposure.min) / 4;
        assertEquals(0, Quorix.QX_CC_SetFloatValue(h, "ExposureTime", wanted));
        Float holder = Nodes.freshFloat(-1f);
        assertEquals(0, Quorix.QX_CC_GetFloatValue(h, "ExposureTime", holder));
        assertEquals(wanted, holder.floatValue(), Math.ulp(wanted) * 4);

        for (boolean on : new boolean[] {true, false}) {
            assertEquals(0, Quorix.QX_CC_SetBoolValue(h, "AcquisitionFrameRateEnable", on));
            Boolean flag = Nodes.freshBoolean(!on);
            assertEquals(0, Quorix.QX_CC_GetBoolValue(h, "AcquisitionFrameRateEnable", flag));
            assertEquals(on, flag.booleanValue());
            Boolean flagEx = Nodes.freshBoolean(!on);
            assertEquals(0, Quorix.QX_CC_GetBoolValueEx(h, "AcquisitionFrameRateEnable", flagEx));
            assertEquals(on, flagEx.booleanValue());
        }

        String name = "Line A \u00e9";
        assertEquals(0, Quorix.QX_CC_SetStringValue(h, "DeviceUserID", name));
        QXCC_STRINGVALUE userId = new QXCC_STRINGVALUE();
        assertEquals(0, Quorix.QX_CC_GetStringValue(h, "DeviceUserID", userId));
        assertEquals(name, userId.curValue);
        assertTrue(userId.maxLength > 0);

        assertEquals(0, Quorix.QX_CC_SetEnumValueByString(h, "TriggerMode", "On"));
        assertEquals(0, Quorix.QX_CC_SetEnumValueByString(h, "TriggerSource", "Software"));
        assertEquals(0, Quorix.QX_CC_SetCommandValue(h, "TriggerSoftware"));
        assertEquals(0, Quorix.QX_CC_InvalidateNodes(h));
    }

    @Test
    void unknownNodesAndWrongTypesPassTheSdkStatusAndWriteZeros() {
        QXCC_INTVALUE value = new QXCC_INTVALUE();
        value.curValue = 5;
        value.max = 6;
        assertEquals(SimControl.E_NODE_NOT_FOUND, Quorix.QX_CC_GetIntValue(h, "NoSuchNode", value));
        assertEquals(0, value.curValue);
        assertEquals(0, value.max);
        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_GetIntValue(h, "ExposureTime", value));

        QXCC_FLOATVALUE floatValue = new QXCC_FLOATVALUE();
        floatValue.curValue = 2f;
        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_GetFloatValue(h, "Width", floatValue));
        assertEquals(0f, floatValue.curValue);

        QXCC_ENUMVALUE enumValue = new QXCC_ENUMVALUE();
        enumValue.supportValue.add(1);
        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_GetEnumValue(h, "DeviceUserID", enumValue));
        assertEquals(1, enumValue.supportValue.size());

        QXCC_STRINGVALUE text = new QXCC_STRINGVALUE();
        text.curValue = "x";
        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_GetStringValue(h, "PixelFormat", text));
        assertEquals("", text.curValue);

        Boolean flag = Nodes.freshBoolean(true);
        assertEquals(SimControl.E_NODE_NOT_FOUND, Quorix.QX_CC_GetBoolValue(h, "ReverseZ", flag));
        assertFalse(flag.booleanValue());

        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_SetIntValue(h, "PixelFormat", 1));
        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_SetCommandValue(h, "Width"));
        assertEquals(SimControl.E_NODE_NOT_FOUND, Quorix.QX_CC_SetStringValue(h, "NoSuchNode", "v"));
    }
}
