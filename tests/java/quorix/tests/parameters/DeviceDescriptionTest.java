package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_XML_AccessMode;
import QuorixWrapper.QuorixDefines.QX_XML_InterfaceType;
import java.io.ByteArrayInputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import javax.xml.parsers.DocumentBuilderFactory;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * The device description natives: the XML into a caller's array and as a string, and the access
 * mode and interface type of its nodes, against the call log and the virtual cameras' own answers.
 */
class DeviceDescriptionTest extends SdkTest {
    private static final int XML_CAPACITY = 0x300000;
    private Handle h;

    @BeforeEach
    void open() throws Exception {
        h = Nodes.openFirstGigE();
    }

    private static Handle nullHandle() {
        return null;
    }

    @Test
    void descriptionIntoAnArrayReportsItsLengthAndMatchesTheStringForm() throws Exception {
        String xml = Quorix.QX_XML_GetGenICamXMLEx(h);
        byte[] expected = xml.getBytes(StandardCharsets.UTF_8);
        long[] exArgs = SimControl.callArgs("QX_XML_GetGenICamXML", -1);
        assertEquals(h.handle, exArgs[0]);
        assertEquals(XML_CAPACITY, exArgs[2], "the string form offers 0x300000 bytes");

        byte[] data = new byte[expected.length + 16];
        Integer length = Nodes.freshInteger(-1);
        assertEquals(0, Quorix.QX_XML_GetGenICamXML(h, data, length));
        assertEquals(expected.length, length.intValue());
        assertArrayEquals(expected, Arrays.copyOf(data, expected.length));
        long[] args = SimControl.callArgs("QX_XML_GetGenICamXML", -1);
        assertEquals(h.handle, args[0]);
        assertTrue(args[1] != 0 && args[3] != 0);
        assertEquals(data.length, args[2], "the array's length is the capacity");

        // An exactly fitting array takes the text without a terminator.
        byte[] exact = new byte[expected.length];
        assertEquals(0, Quorix.QX_XML_GetGenICamXML(h, exact, Nodes.freshInteger(0)));
        assertArrayEquals(expected, exact);
    }

    @Test
    void tooSmallOrEmptyArraysGetTheStatusAndStillTheLength() throws Exception {
        int full = Quorix.QX_XML_GetGenICamXMLEx(h).getBytes(StandardCharsets.UTF_8).length;
        for (int size : new int[] {0, 1, 100, full - 1}) {
            byte[] data = new byte[size];
            Integer length = Nodes.freshInteger(-1);
            assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_XML_GetGenICamXML(h, data, length), "size " + size);
            assertEquals(full, length.intValue(), "the holder says how much is needed, size " + size);
            assertArrayEquals(new byte[size], data, "nothing written into a too small array");
            assertEquals(size, SimControl.callArgs("QX_XML_GetGenICamXML", -1)[2]);
        }
        // A failed call that reports no length still writes the holder: with 0.
        assertEquals(0, Quorix.QX_CC_CloseDevice(h));
        Integer length = Nodes.freshInteger(-1);
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_XML_GetGenICamXML(h, new byte[full], length));
        assertEquals(0, length.intValue());
    }

    @Test
    void nullArgumentsOfTheArrayFormNeverReachTheSdk() {
        Integer length = Nodes.freshInteger(5);
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_XML_GetGenICamXML(null, new byte[4], length));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_XML_GetGenICamXML(h, null, length));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_XML_GetGenICamXML(h, new byte[4], null));
        assertEquals(5, length.intValue());
        assertEquals(0, SimControl.callCount("QX_XML_GetGenICamXML"));
    }

    @Test
    void stringFormThrowsOnlyForANullHandle() throws Exception {
        CameraControlException e = assertThrows(CameraControlException.class,
                () -> Quorix.QX_XML_GetGenICamXMLEx(nullHandle()));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, e.errCode);
        assertEquals("handle Failed!", e.errMsg);
        assertEquals(0, SimControl.callCount("QX_XML_GetGenICamXML"));

        // A failing SDK call yields the empty text.
        assertEquals(0, SimControl.scriptStatus("QX_XML_GetGenICamXML", SimControl.E_NOT_CONNECTED, 1));
        assertEquals("", Quorix.QX_XML_GetGenICamXMLEx(h));
        assertEquals(0, Quorix.QX_CC_CloseDevice(h));
        assertEquals("", Quorix.QX_XML_GetGenICamXMLEx(h));
    }

    @Test
    void stringFormStopsAtTheBufferEndWithoutATerminator() throws Exception {
        byte[] filled = new byte[XML_CAPACITY];
        Arrays.fill(filled, (byte) 'A');
        assertEquals(0, SimControl.scriptStatus("QX_XML_GetGenICamXML", 0, 1));
        assertEquals(0, SimControl.scriptOutput("QX_XML_GetGenICamXML", 1, filled));
        String text = Quorix.QX_XML_GetGenICamXMLEx(h);
        assertEquals(XML_CAPACITY, text.length());
        assertTrue(text.chars().allMatch(c -> c == 'A'));
    }

    @Test
    void descriptionIsAGenICamDocumentOfTheDevicesNodes() throws Exception {
        String xml = Quorix.QX_XML_GetGenICamXMLEx(h);
        Document document = DocumentBuilderFactory.newInstance().newDocumentBuilder()
                .parse(new ByteArrayInputStream(xml.getBytes(StandardCharsets.UTF_8)));
        Element root = document.getDocumentElement();
        assertEquals("RegisterDescription", root.getTagName());
        assertEquals("1", root.getAttribute("SchemaMajorVersion"));
        assertEquals("1", root.getAttribute("SchemaMinorVersion"));
        assertEquals("QX-G2050M", root.getAttribute("ModelName"));
        for (String attribute : new String[] {"VendorName", "StandardNameSpace", "MajorVersion", "MinorVersion",
                "SubMinorVersion", "ProductGuid", "VersionGuid", "SchemaSubMinorVersion"}) {
            assertTrue(root.hasAttribute(attribute), attribute);
        }
        assertTrue(names(document, "Category").containsAll(List.of("Root", "ImageFormatControl", "AcquisitionControl")));
        assertTrue(names(document, "Integer").containsAll(List.of("Width", "Height", "GevSCPSPacketSize")));
        assertTrue(names(document, "Float").contains("ExposureTime"));
        assertTrue(names(document, "Enumeration").contains("PixelFormat"));
        assertTrue(names(document, "Boolean").contains("AcquisitionFrameRateEnable"));
        assertTrue(names(document, "Command").contains("TriggerSoftware"));
        assertTrue(names(document, "StringReg").contains("DeviceUserID"));
        assertTrue(names(document, "MaskedIntReg").contains("AcquisitionFrameRateEnable_Reg"));
        assertTrue(names(document, "FloatReg").contains("ExposureTime_Reg"));
        assertEquals(List.of("Device"), names(document, "Port"));

        // The USB3 camera has no GigE packet size.
        Handle usb = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_USB_DEVICE).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(usb));
        String usbXml = Quorix.QX_XML_GetGenICamXMLEx(usb);
        assertTrue(usbXml.contains("ModelName=\"QX-U1220C\"") && !usbXml.contains("GevSCPSPacketSize"));
        Quorix.QX_CC_DestroyHandle(usb);
    }

    private static List<String> names(Document document, String element) {
        List<String> names = new ArrayList<>();
        NodeList nodes = document.getElementsByTagName(element);
        for (int i = 0; i < nodes.getLength(); ++i) names.add(((Element) nodes.item(i)).getAttribute("Name"));
        return names;
    }

    /** Node, access mode idle, access mode while grabbing, interface type. */
    private static final Object[][] NODES = {
        {"Width", QX_XML_AccessMode.AM_RW, QX_XML_AccessMode.AM_RO, QX_XML_InterfaceType.IFT_IInteger},
        {"WidthMax", QX_XML_AccessMode.AM_RO, QX_XML_AccessMode.AM_RO, QX_XML_InterfaceType.IFT_IInteger},
        {"PixelFormat", QX_XML_AccessMode.AM_RW, QX_XML_AccessMode.AM_RO, QX_XML_InterfaceType.IFT_IEnumeration},
        {"ExposureTime", QX_XML_AccessMode.AM_RW, QX_XML_AccessMode.AM_RW, QX_XML_InterfaceType.IFT_IFloat},
        {"AcquisitionFrameRateEnable", QX_XML_AccessMode.AM_RW, QX_XML_AccessMode.AM_RW,
            QX_XML_InterfaceType.IFT_IBoolean},
        {"ChunkModeActive", QX_XML_AccessMode.AM_RW, QX_XML_AccessMode.AM_RO, QX_XML_InterfaceType.IFT_IBoolean},
        {"TriggerSoftware", QX_XML_AccessMode.AM_WO, QX_XML_AccessMode.AM_WO, QX_XML_InterfaceType.IFT_ICommand},
        {"DeviceUserID", QX_XML_AccessMode.AM_RW, QX_XML_AccessMode.AM_RW, QX_XML_InterfaceType.IFT_IString},
        {"DeviceModelName", QX_XML_AccessMode.AM_RO, QX_XML_AccessMode.AM_RO, QX_XML_InterfaceType.IFT_IString},
        {"ImageFormatControl", QX_XML_AccessMode.AM_RO, QX_XML_AccessMode.AM_RO, QX_XML_InterfaceType.IFT_ICategory},
        {"Root", QX_XML_AccessMode.AM_RO, QX_XML_AccessMode.AM_RO, QX_XML_InterfaceType.IFT_ICategory},
        {"Device", QX_XML_AccessMode.AM_RW, QX_XML_AccessMode.AM_RW, QX_XML_InterfaceType.IFT_IPort},
        {"Width_Reg", QX_XML_AccessMode.AM_RW, QX_XML_AccessMode.AM_RW, QX_XML_InterfaceType.IFT_IInteger},
        {"ExposureTime_MaxReg", QX_XML_AccessMode.AM_RO, QX_XML_AccessMode.AM_RO, QX_XML_InterfaceType.IFT_IFloat},
        {"EnumEntry_PixelFormat_Mono8", QX_XML_AccessMode.AM_RO, QX_XML_AccessMode.AM_RO,
            QX_XML_InterfaceType.IFT_IEnumEntry},
    };

    @Test
    void accessModesAndInterfaceTypesFollowTheDevicesState() throws Exception {
        for (Object[] row : NODES) {
            String node = (String) row[0];
            assertEquals(row[1], Quorix.QX_XML_GetNodeAccessMode(h, node), node);
            assertEquals(node, Nodes.sentName("QX_XML_GetNodeAccessMode"));
            assertEquals(h.handle, SimControl.callArgs("QX_XML_GetNodeAccessMode", -1)[0]);
            assertEquals(row[3], Quorix.QX_XML_GetNodeInterfaceType(h, node), node);
            assertEquals(node, Nodes.sentName("QX_XML_GetNodeInterfaceType"));
        }
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        try {
            for (Object[] row : NODES) assertEquals(row[2], Quorix.QX_XML_GetNodeAccessMode(h, (String) row[0]));
        } finally {
            assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
        }
        // The device's own locks: a trigger source other than Software, an auto mode that owns the value.
        assertEquals(0, Quorix.QX_CC_SetEnumValueByString(h, "TriggerSource", "Line0"));
        assertEquals(QX_XML_AccessMode.AM_NA, Quorix.QX_XML_GetNodeAccessMode(h, "TriggerSoftware"));
        assertEquals(0, Quorix.QX_CC_SetEnumValueByString(h, "ExposureAuto", "Continuous"));
        assertEquals(QX_XML_AccessMode.AM_RO, Quorix.QX_XML_GetNodeAccessMode(h, "ExposureTime"));

        // A monitor may only read.
        assertEquals(0, Quorix.QX_CC_CloseDevice(h));
        assertEquals(0, Quorix.QX_CC_OpenDevice(h, 3, (short) 0));
        Handle monitor = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(monitor, 6, (short) 0));
        assertEquals(QX_XML_AccessMode.AM_RO, Quorix.QX_XML_GetNodeAccessMode(monitor, "Gain"));
        assertEquals(QX_XML_AccessMode.AM_RO, Quorix.QX_XML_GetNodeAccessMode(monitor, "Device"));
        Quorix.QX_CC_DestroyHandle(monitor);
    }

    interface Query {
        Object call(Handle h, String node) throws CameraControlException;
    }

    @Test
    void failuresThrowWithTheirCodeAndMessage() {
        Object[][] queries = {
            {"QX_XML_GetNodeAccessMode", "GetNodeAccessMode fail", (Query) Quorix::QX_XML_GetNodeAccessMode},
            {"QX_XML_GetNodeInterfaceType", "GetNodeInterfaceType fail", (Query) Quorix::QX_XML_GetNodeInterfaceType},
        };
        String overLong = "W".repeat(100_000);
        for (Object[] row : queries) {
            String fn = (String) row[0];
            String message = (String) row[1];
            Query query = (Query) row[2];
            Object[][] cases = {
                {null, "Width", Quorix.STATUS_INVALID_HANDLE, false},
                {h, null, Quorix.STATUS_INVALID_PARAMETER, false},
                {h, "NoSuchNode", SimControl.E_NODE_NOT_FOUND, true},
                {h, "", SimControl.E_NODE_NOT_FOUND, true},
                {h, "Width\u00e9", SimControl.E_NODE_NOT_FOUND, true},
                {h, overLong, SimControl.E_NODE_NOT_FOUND, true},
            };
            for (Object[] c : cases) {
                SimControl.clearCalls();
                CameraControlException e = assertThrows(CameraControlException.class,
                        () -> query.call((Handle) c[0], (String) c[1]), fn + " " + c[1]);
                assertEquals((int) c[2], e.errCode, fn);
                assertEquals(message, e.errMsg);
                assertEquals((boolean) c[3] ? 1 : 0, SimControl.callCount(fn), fn + " reaches the SDK");
            }
            assertTrue(overLong.equals(Nodes.sentName(fn)), "the whole name reaches the SDK");

            // An SDK failure passes its status.
            assertEquals(0, SimControl.scriptStatus(fn, SimControl.E_NOT_CONNECTED, 1));
            CameraControlException e = assertThrows(CameraControlException.class, () -> query.call(h, "Width"));
            assertEquals(SimControl.E_NOT_CONNECTED, e.errCode);

            // A number no constant carries gives null, without a throw.
            for (int value : new int[] {77, -1, 12}) {
                assertEquals(0, SimControl.scriptStatus(fn, 0, 1));
                assertEquals(0, SimControl.scriptOutput(fn, 2, Nodes.record(4).putInt(value).array()));
                assertNull(assertDoesNotThrowValue(query), fn + " " + value);
            }
        }
    }

    private Object assertDoesNotThrowValue(Query query) {
        try {
            return query.call(h, "Width");
        } catch (CameraControlException e) {
            throw new AssertionError("unexpected throw " + e, e);
        }
    }
}
