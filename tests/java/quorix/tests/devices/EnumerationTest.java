package quorix.tests.devices;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.Set;
import org.junit.jupiter.api.Test;
import quorix.sim.DeviceRecord;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** The three enumeration natives and the list they build. */
class EnumerationTest extends SdkTest {
    static final int ALL = 0x3FD;

    @Test
    void theDefaultVirtualCamerasCoverTheMainTransports() throws Exception {
        ArrayList<QX_CC_DEVICE_INFO> devices = Quorix.QX_CC_EnumDevices(ALL);
        Set<Integer> types = new HashSet<>();
        for (QX_CC_DEVICE_INFO d : devices) types.add(d.transportLayerType);
        assertTrue(types.containsAll(Set.of(Quorix.QX_GIGE_DEVICE, Quorix.QX_USB_DEVICE,
                Quorix.QX_CAMERALINK_DEVICE, Quorix.QX_GENTL_CXP_DEVICE)), types.toString());
        QX_CC_DEVICE_INFO gige = Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0);
        assertFalse(gige.gigEInfo.serialNumber.isEmpty());
        assertFalse(gige.gigEInfo.modelName.isEmpty());
        assertNotNull(gige.gigEInfo.currentIp);
        assertEquals(1, Quorix.QX_CC_EnumDevices(Quorix.QX_USB_DEVICE).size(), "the mask selects transports");
    }

    @Test
    void noDevicesGiveAnEmptyListAndTheSdkOrderIsKept() throws Exception {
        SimControl.clearDevices();
        assertTrue(Quorix.QX_CC_EnumDevices(ALL).isEmpty());
        for (String serial : new String[] {"S-C", "S-A", "S-B"}) {
            SimControl.addDevice(DeviceRecord.usb3("QX-U1", serial).toBytes());
        }
        ArrayList<QX_CC_DEVICE_INFO> devices = Quorix.QX_CC_EnumDevices(ALL);
        assertEquals(3, devices.size());
        assertEquals("S-C", devices.get(0).usb3VInfo.serialNumber);
        assertEquals("S-A", devices.get(1).usb3VInfo.serialNumber);
        assertEquals("S-B", devices.get(2).usb3VInfo.serialNumber);
    }

    @Test
    void aTypeWithoutVariantYieldsOnlyTheHeader() throws Exception {
        SimControl.clearDevices();
        SimControl.addDevice(DeviceRecord.gige("QX-G", "G1", 0x0011223344L, "10.0.0.2").toBytes());
        SimControl.addDevice(new DeviceRecord().setU32(DeviceRecord.TRANSPORT_LAYER_TYPE, 2)
                .setU16(DeviceRecord.MAJOR_VER, 0xFFFF).setU32(DeviceRecord.DEV_TYPE_INFO, 0x80000001).toBytes());
        ArrayList<QX_CC_DEVICE_INFO> devices = Quorix.QX_CC_EnumDevices(0xFFFFFFFF);
        assertEquals(2, devices.size());
        assertEquals("QX-G", devices.get(0).gigEInfo.modelName);
        QX_CC_DEVICE_INFO bare = devices.get(1);
        assertEquals(2, bare.transportLayerType);
        assertEquals((short) -1, bare.majorVer, "unsigned 16 bits arrive bit for bit");
        assertEquals(0x80000001, bare.devTypeInfo);
        assertEquals("", bare.gigEInfo.modelName, "nested objects untouched");
        assertEquals("", bare.usb3VInfo.serialNumber);
    }

    @Test
    void sdkFailureThrowsWithItsStatus() {
        SimControl.scriptStatus("QX_CC_EnumDevices", 0x80000006, 1);
        CameraControlException e = assertThrows(CameraControlException.class, () -> Quorix.QX_CC_EnumDevices(ALL));
        assertEquals(0x80000006, e.errCode);
        assertEquals("EnumDevices Failed!", e.errMsg);

        SimControl.scriptStatus("QX_CC_EnumDevicesEx2", 0x80000011, 1);
        e = assertThrows(CameraControlException.class, () -> Quorix.QX_CC_EnumDevicesEx2(ALL, "", 0));
        assertEquals(0x80000011, e.errCode);
        assertEquals("EnumDevices Failed!", e.errMsg);
    }

    @Test
    void theExFormsRefuseANullTextBeforeTheSdk() {
        for (int ex = 1; ex <= 2; ex++) {
            final int which = ex;
            CameraControlException e = assertThrows(CameraControlException.class, () -> {
                if (which == 1) Quorix.QX_CC_EnumDevicesEx(ALL, null);
                else Quorix.QX_CC_EnumDevicesEx2(ALL, null, 3);
            });
            assertEquals(Quorix.STATUS_INVALID_PARAMETER, e.errCode);
            assertEquals("EnumDevices Failed!", e.errMsg);
        }
        assertEquals(0, SimControl.callCount(null));
    }

    @Test
    void theExFormsHandTheirArgumentsToTheSdkUnchanged() throws Exception {
        Quorix.QX_CC_EnumDevicesEx(0x104, "Quorix é");
        long[] args = SimControl.callArgs("QX_CC_EnumDevicesEx", 0);
        assertEquals(0x104L, args[0]);
        assertArrayEquals("Quorix é".getBytes(StandardCharsets.UTF_8), SimControl.callBlob("QX_CC_EnumDevicesEx", 0, 0));

        Quorix.QX_CC_EnumDevicesEx2(-1, "", -5);
        args = SimControl.callArgs("QX_CC_EnumDevicesEx2", 0);
        assertEquals(0xFFFFFFFFL, args[0]);
        assertEquals(0xFFFFFFFBL, args[3]);
    }
}
