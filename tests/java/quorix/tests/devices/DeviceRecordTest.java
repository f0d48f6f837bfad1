package quorix.tests.devices;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_GIGE_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_USB3_DEVICE_INFO;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;
import quorix.sim.DeviceRecord;
import quorix.sim.DeviceRecord.CamL;
import quorix.sim.DeviceRecord.FrameGrabber;
import quorix.sim.DeviceRecord.GigE;
import quorix.sim.DeviceRecord.Usb3;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * The device record both ways: SDK bytes to the Java object (through enumeration) and the Java
 * object to SDK bytes (through the record QX_CC_CreateHandle hands the SDK).
 */
class DeviceRecordTest extends SdkTest {

    @BeforeEach
    void onlyCraftedDevices() throws Exception {
        Quorix.QX_CC_EnumDevices(1); // installs the safe-copy handler of the process
        SimControl.clearDevices();
        SimControl.clearCalls();
        trace = quorix.tests.Trace.fromNow();
    }

    private static QX_CC_DEVICE_INFO enumerate(DeviceRecord record) throws Exception {
        SimControl.clearDevices();
        SimControl.addDevice(record.toBytes());
        List<QX_CC_DEVICE_INFO> devices = Quorix.QX_CC_EnumDevices(0xFFFFFFFF);
        assertEquals(1, devices.size());
        return devices.get(0);
    }

    /** The 636 bytes the library builds from a Java record. */
    private static DeviceRecord sent(QX_CC_DEVICE_INFO info) {
        SimControl.clearCalls();
        try {
            Quorix.QX_CC_CreateHandle(info);
        } catch (QuorixWrapper.CameraControlException e) {
            // a record that names no virtual device: the SDK refuses it, the bytes are logged all the same
        }
        byte[] bytes = SimControl.callBlob("QX_CC_CreateHandle", 0, 0);
        assertNotNull(bytes);
        assertEquals(DeviceRecord.SIZE, bytes.length);
        return new DeviceRecord(bytes);
    }

    @ParameterizedTest
    @ValueSource(ints = {1, 16, 64})
    void gigeTypesFillTheGigEVariantAndComeBackAsTheSameBytes(int type) throws Exception {
        DeviceRecord record = DeviceRecord.gige("QX-G2050M", "QG2050M0001", 0x00A0B1C2D3E4L, "192.168.1.10")
                .setU32(DeviceRecord.TRANSPORT_LAYER_TYPE, type)
                .setU16(DeviceRecord.MAJOR_VER, 2).setU16(DeviceRecord.MINOR_VER, 0x8001)
                .setU32(DeviceRecord.DEV_TYPE_INFO, 0x01020304)
                .setU32(GigE.IP_CFG_OPTION, 7).setU32(GigE.IP_CFG_CURRENT, 4)
                .setIp(GigE.CURRENT_SUBNET_MASK, "255.255.255.0").setIp(GigE.DEFAULT_GATEWAY, "192.168.1.1")
                .setIp(GigE.NET_EXPORT, "192.168.1.2")
                .setText(GigE.MANUFACTURER_NAME, GigE.NAME_WIDTH, "Quorix")
                .setText(GigE.DEVICE_VERSION, GigE.NAME_WIDTH, "1.4.2")
                .setText(GigE.MANUFACTURER_SPECIFIC_INFO, GigE.SPECIFIC_INFO_WIDTH, "area scan")
                .setText(GigE.USER_DEFINED_NAME, GigE.SHORT_TEXT_WIDTH, "line-3 é")
                .setU32(GigE.RESERVED0, 0xDEADBEEF).setU32(GigE.RESERVED1, 9);
        QX_CC_DEVICE_INFO info = enumerate(record);
        QX_GIGE_DEVICE_INFO g = info.gigEInfo;
        assertEquals(type, info.transportLayerType);
        assertEquals((short) 0x8001, info.minorVer);
        assertEquals(0x01020304, info.devTypeInfo);
        assertEquals(7, g.ipCfgOption);
        assertEquals(4, g.ipCfgCurrent);
        assertEquals("192.168.1.10", g.currentIp);
        assertEquals("255.255.255.0", g.currentSubNetMask);
        assertEquals("192.168.1.1", g.defultGateWay);
        assertEquals("192.168.1.2", g.netExport);
        assertEquals("Quorix", g.manufacturerName);
        assertEquals("QX-G2050M", g.modelName);
        assertEquals("1.4.2", g.deviceVersion);
        assertEquals("area scan", g.manufacturerSpecificInfo);
        assertEquals("QG2050M0001", g.serialNumber);
        assertEquals("line-3 é", g.userDefinedName);
        assertEquals(0xDEADBEEF, g.Reserved0);
        assertEquals("", info.usb3VInfo.serialNumber, "other variants untouched");

        assertEquals(record, sent(info), "Java to C restores every byte");
    }

    @ParameterizedTest
    @ValueSource(ints = {4, 32})
    void usbTypesFillTheUsb3Variant(int type) throws Exception {
        DeviceRecord record = DeviceRecord.usb3("QX-U1240C", "QU1240C0007")
                .setU32(DeviceRecord.TRANSPORT_LAYER_TYPE, type)
                .setU8(Usb3.CTRL_IN_ENDPOINT, 0x81).setU8(Usb3.CTRL_OUT_ENDPOINT, 0x01)
                .setU8(Usb3.STREAM_ENDPOINT, 0x82).setU8(Usb3.EVENT_ENDPOINT, 0x83)
                .setU16(Usb3.ID_VENDOR, 0x8A1E).setU16(Usb3.ID_PRODUCT, 0x0102)
                .setU32(Usb3.DEVICE_NUMBER, 5).setU32(Usb3.BCD_USB, 0x00010300)
                .setU32(Usb3.DEVICE_ADDRESS, 12).setU32(Usb3.RESERVED0, 1).setU32(Usb3.RESERVED1, 2)
                .setText(Usb3.DEVICE_GUID, DeviceRecord.TEXT_WIDTH, "{0b5e-77}")
                .setText(Usb3.FAMILY_NAME, DeviceRecord.TEXT_WIDTH, "U-series")
                .setText(Usb3.USER_DEFINED_NAME, DeviceRecord.TEXT_WIDTH, "top");
        QX_CC_DEVICE_INFO info = enumerate(record);
        QX_USB3_DEVICE_INFO u = info.usb3VInfo;
        assertEquals(129, u.crtlInEndPoint);
        assertEquals(0x83, u.eventEndPoint);
        assertTrue(u.idVendor < 0, "a vendor id with its top bit set reads as a negative short");
        assertEquals((short) 0x8A1E, u.idVendor);
        assertEquals(0x00010300, u.bcdUSB, "all 32 bits towards Java");
        assertEquals("{0b5e-77}", u.deviceGUID);
        assertEquals("U-series", u.familyName);
        assertEquals("QX-U1240C", u.modelName);
        assertEquals(12, u.nDeviceAddress);

        DeviceRecord back = sent(info);
        assertEquals(0x0300, back.u32(Usb3.BCD_USB), "only the low 16 bits go back");
        record.setU32(Usb3.BCD_USB, 0x0300);
        assertEquals(record, back, "every other byte restored");
    }

    @Test
    void cameraLinkCarriesItsSixTexts() throws Exception {
        DeviceRecord record = DeviceRecord.cameraLink("QX-CL4K", "QCL4K0003", "/dev/ttyS1")
                .setText(CamL.FAMILY_NAME, DeviceRecord.TEXT_WIDTH, "line scan")
                .setText(CamL.DEVICE_VERSION, DeviceRecord.TEXT_WIDTH, "3.0");
        QX_CC_DEVICE_INFO info = enumerate(record);
        assertEquals("/dev/ttyS1", info.camLinfo.portID);
        assertEquals("line scan", info.camLinfo.familyName);
        assertEquals("QX-CL4K", info.camLinfo.modelName);
        assertEquals(record, sent(info));
    }

    @ParameterizedTest
    @ValueSource(ints = {128, 256, 512})
    void frameGrabberTypesShareOneLayoutButCmlLosesTwoTextsOnTheWayBack(int type) throws Exception {
        DeviceRecord record = DeviceRecord.frameGrabber(type, "QX-X25", "QX250009")
                .setText(FrameGrabber.INTERFACE_ID, DeviceRecord.TEXT_WIDTH, "if-0")
                .setText(FrameGrabber.VENDOR_NAME, DeviceRecord.TEXT_WIDTH, "Quorix")
                .setText(FrameGrabber.MANUFACTURER_INFO, DeviceRecord.TEXT_WIDTH, "grabber")
                .setText(FrameGrabber.DEVICE_VERSION, DeviceRecord.TEXT_WIDTH, "2.2")
                .setText(FrameGrabber.USER_DEFINED_NAME, DeviceRecord.TEXT_WIDTH, "cam-a")
                .setText(FrameGrabber.DEVICE_ID, DeviceRecord.TEXT_WIDTH, "dev-9");
        QX_CC_DEVICE_INFO info = enumerate(record);
        Object f = type == 128 ? info.cmlInfo : type == 256 ? info.cxpInfo : info.xofInfo;
        assertEquals("if-0", text(f, "interfaceID"));
        assertEquals("Quorix", text(f, "vendorName"));
        assertEquals("QX-X25", text(f, "modelName"));
        assertEquals("grabber", text(f, "manufacturerInfo"));
        assertEquals("2.2", text(f, "deviceVersion"));
        assertEquals("QX250009", text(f, "serialNumber"));
        assertEquals("cam-a", text(f, "userDefinedName"));
        assertEquals("dev-9", text(f, "DeviceID"));

        DeviceRecord back = sent(info);
        if (type == 128) {
            assertEquals("", back.text(FrameGrabber.VENDOR_NAME, 64));
            assertEquals("", back.text(FrameGrabber.MANUFACTURER_INFO, 64));
            record.setText(FrameGrabber.VENDOR_NAME, 64, "").setText(FrameGrabber.MANUFACTURER_INFO, 64, "");
        }
        assertEquals(record, back);
    }

    /** The three frame-grabber classes have the same fields but no common type. */
    private static String text(Object variant, String field) throws ReflectiveOperationException {
        return (String) variant.getClass().getField(field).get(variant);
    }

    @Test
    void userDefinedNamesAreCutAtTheFirstByteThatStartsNoWholeSequence() throws Exception {
        byte[][] names = {
            {'C', 'a', 'm', (byte) 0xFF, '0', '1'},
            {'A', (byte) 0xF0, (byte) 0x9F, (byte) 0x98, (byte) 0x80, 'B'},
            "é€x".getBytes(StandardCharsets.UTF_8),
        };
        String[] expected = {"Cam", "A", "é€x"};
        for (int i = 0; i < names.length; i++) {
            QX_CC_DEVICE_INFO usb = enumerate(DeviceRecord.usb3("U", "S")
                    .setTextBytes(Usb3.USER_DEFINED_NAME, DeviceRecord.TEXT_WIDTH, names[i]));
            assertEquals(expected[i], usb.usb3VInfo.userDefinedName);
            QX_CC_DEVICE_INFO gige = enumerate(DeviceRecord.gige("G", "S", 1, "1.2.3.4")
                    .setTextBytes(GigE.USER_DEFINED_NAME, GigE.SHORT_TEXT_WIDTH, names[i]));
            assertEquals(expected[i], gige.gigEInfo.userDefinedName);
        }
    }

    @Test
    void textsFillingTheirWholeFieldAreReadUpToItsEndOnly() throws Exception {
        byte[] sixteen = "ABCDEFGHIJKLMNOP".getBytes(StandardCharsets.US_ASCII);
        byte[] thirtyTwo = "0123456789abcdef0123456789ABCDEF".getBytes(StandardCharsets.US_ASCII);
        QX_CC_DEVICE_INFO gige = enumerate(DeviceRecord.gige("G", "S", 1, "1.2.3.4")
                .setTextBytes(GigE.MODEL_NAME, GigE.NAME_WIDTH, thirtyTwo)
                .setTextBytes(GigE.SERIAL_NUMBER, GigE.SHORT_TEXT_WIDTH, sixteen)
                .setTextBytes(GigE.USER_DEFINED_NAME, GigE.SHORT_TEXT_WIDTH, sixteen));
        assertEquals(new String(thirtyTwo, StandardCharsets.US_ASCII), gige.gigEInfo.modelName);
        assertEquals("ABCDEFGHIJKLMNOP", gige.gigEInfo.serialNumber);
        assertEquals("ABCDEFGHIJKLMNOP", gige.gigEInfo.userDefinedName);
    }

    @Test
    void aTextTooLongForItsFieldLeavesItEmptyAndIsReported() throws Exception {
        QX_CC_DEVICE_INFO info = new QX_CC_DEVICE_INFO();
        info.transportLayerType = Quorix.QX_GIGE_DEVICE;
        info.gigEInfo.serialNumber = "0123456789ABCDEF";  // 16 characters: no room for the terminator
        info.gigEInfo.modelName = "fits";
        info.gigEInfo.userDefinedName = "fifteen-chars-x";
        DeviceRecord back = sent(info);
        assertEquals("", back.text(GigE.SERIAL_NUMBER, 16));
        assertEquals("fits", back.text(GigE.MODEL_NAME, 32), "the copy goes on with the next field");
        assertEquals("fifteen-chars-x", back.text(GigE.USER_DEFINED_NAME, 16), "15 characters fit");
        assertEquals(List.of("ZFL_STRCPY_S return error 34"), trace.lines());
    }

    @Test
    void nullStringsAndNestedObjectsLeaveTheirFieldsZero() throws Exception {
        QX_CC_DEVICE_INFO info = new QX_CC_DEVICE_INFO();
        info.transportLayerType = Quorix.QX_GIGE_DEVICE;
        info.macAddrLow = 0x11223344;
        info.gigEInfo.modelName = null;
        info.gigEInfo.currentIp = null;
        info.gigEInfo.serialNumber = "S";
        DeviceRecord back = sent(info);
        assertEquals("", back.text(GigE.MODEL_NAME, 32));
        assertEquals(0, back.u32(GigE.CURRENT_IP));
        assertEquals("S", back.text(GigE.SERIAL_NUMBER, 16));

        info.usb3VInfo = null;
        info.transportLayerType = Quorix.QX_USB_DEVICE;
        back = sent(info);
        assertEquals(0x11223344, back.u32(DeviceRecord.MAC_ADDR_LOW), "the header is copied");
        byte[] union = Arrays.copyOfRange(back.toBytes(), DeviceRecord.SPECIAL_INFO, DeviceRecord.SIZE);
        assertArrayEquals(new byte[DeviceRecord.SIZE - DeviceRecord.SPECIAL_INFO], union);
    }

    @Test
    void addressesThatAreNotNumbersBecomeZeroAndTypeTwoSendsOnlyItsHeader() throws Exception {
        QX_CC_DEVICE_INFO info = new QX_CC_DEVICE_INFO();
        info.transportLayerType = Quorix.QX_GIGE_DEVICE;
        info.gigEInfo.currentIp = "camera";
        info.gigEInfo.defultGateWay = "1.2.3.300";
        DeviceRecord back = sent(info);
        assertEquals(0, back.u32(GigE.CURRENT_IP));
        assertEquals(0x0102032C, back.u32(GigE.DEFAULT_GATEWAY), "parts are not range-checked");

        info.transportLayerType = 2;
        info.majorVer = 3;
        info.gigEInfo.modelName = "ignored";
        back = sent(info);
        assertEquals(2, back.transportLayerType());
        assertEquals(3, back.u16(DeviceRecord.MAJOR_VER));
        assertEquals("", back.text(GigE.MODEL_NAME, 32), "no variant for type 2");
        assertEquals(1, SimControl.callCount("QX_CC_CreateHandle"), "the SDK is called all the same");
    }
}
