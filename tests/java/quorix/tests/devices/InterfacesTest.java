package quorix.tests.devices;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_INTERFACE_INFO;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.Semaphore;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Interfaces: listing, interface handles, the cameras behind each, and bad input. */
class InterfacesTest extends SdkTest {
    static final int ALL = 0xFFFFFFFF;
    static final String NIC = "NIC-192.168.10.2";

    static CameraControlException thrown(Executable call) {
        return assertThrows(CameraControlException.class, call);
    }

    static Handle openInterface(String id) throws Exception {
        Handle h = Quorix.QX_CC_CreateInterfaceByID(id);
        assertEquals(0, Quorix.QX_CC_OpenInterface(h));
        return h;
    }

    @Test
    void theBuiltInInterfacesComeInTheSdksOrderWithAllTheirFields() throws Exception {
        ArrayList<QX_INTERFACE_INFO> all = Quorix.QX_CC_EnumInterfaces(ALL);
        assertEquals(0xFFFFFFFFL, SimControl.callArgs("QX_CC_EnumInterfaces", 0)[0], "the types go over unchanged");
        // id, TLayerType, PCIEInfo, display name, serial, model
        Object[][] expected = {
            {NIC, 0x1, 0x02000102, "Ethernet 192.168.10.2/24 MTU 1500", "02:51:58:0a:00:02", "QX-NIC1G"},
            {"USB3-HC-0", 0x4, 0x00A00103, "USB3 host controller 5158:3000 00:14.0 x1", "QXH0001", "QX-XHCI"},
            {"QXF-CLS-0", 0x8, 0x03000402, "Camera Link 5158:c100 03:00.0 x4", "QXFCLS0003", "QXF-CLS"},
            {"QXF-CL2-0", 0x80, 0x04000403, "CML 5158:c200 04:00.0 x4", "QXFCL20011", "QXF-CL2"},
            {"QXF-CXP4-0", 0x100, 0x05000803, "CoaXPress 5158:c400 05:00.0 x8", "QXFCXP0042", "QXF-CXP4"},
            {"QXF-XOF2-0", 0x200, 0x06001004, "CoaXPress over Fiber 5158:c600 06:00.0 x16", "QXFXOF0007", "QXF-XOF2"},
        };
        assertEquals(expected.length, all.size());
        for (int i = 0; i < expected.length; i++) {
            QX_INTERFACE_INFO info = all.get(i);
            Object[] e = expected[i];
            assertEquals(e[0], info.InterfaceID);
            assertEquals(e[1], info.TLayerType, info.InterfaceID);
            assertEquals(e[2], info.PCIEInfo, info.InterfaceID);
            assertEquals(e[3], info.displayName);
            assertEquals(e[4], info.serialNumber);
            assertEquals(e[5], info.modelName);
            assertEquals("Quorix", info.manufacturer);
            assertTrue(!info.deviceVersion.isEmpty(), info.InterfaceID);
            assertEquals("", info.userDefinedName);
        }
        assertEquals(List.of("USB3-HC-0", "QXF-CXP4-0"), ids(Quorix.QX_CC_EnumInterfaces(0x100 | 0x20)),
                "a virtual USB3 type lists the USB3 controller");
        assertEquals(List.of(NIC), ids(Quorix.QX_CC_EnumInterfaces(0x40)));
        assertTrue(Quorix.QX_CC_EnumInterfaces(0x400).isEmpty());
    }

    static List<String> ids(List<QX_INTERFACE_INFO> list) {
        List<String> out = new ArrayList<>();
        for (QX_INTERFACE_INFO info : list) out.add(info.InterfaceID);
        return out;
    }

    @Test
    void sdkFailuresThrowWithEachNativesMessage() throws Exception {
        Object[][] cases = {
            {"QX_CC_EnumInterfaces", "EnumInterfaces Failed!", (Executable) () -> Quorix.QX_CC_EnumInterfaces(ALL)},
            {"QX_CC_CreateInterface", "CreateInterface fail",
                (Executable) () -> Quorix.QX_CC_CreateInterface(Quorix.QX_CC_EnumInterfaces(ALL).get(0))},
            {"QX_CC_CreateInterfaceByID", "CreateInterface fail", (Executable) () -> Quorix.QX_CC_CreateInterfaceByID(NIC)},
            {"QX_CC_EnumDevicesByInterface", "EnumDevicesByInterface failed!",
                (Executable) () -> Quorix.QX_CC_EnumDevicesByInterface(openInterface(NIC))},
        };
        for (Object[] c : cases) {
            SimControl.scriptStatus((String) c[0], 0x80000011, 1);
            CameraControlException e = thrown((Executable) c[2]);
            assertEquals(0x80000011, e.errCode, (String) c[0]);
            assertEquals(c[1], e.errMsg);
        }
    }

    @Test
    void createInterfaceHandsTheRecordOverAndGivesAHandle() throws Exception {
        QX_INTERFACE_INFO info = new QX_INTERFACE_INFO();
        info.TLayerType = 0x100;
        info.PCIEInfo = -2;
        info.InterfaceID = "QXF-CXP4-0";
        info.displayName = "shown";
        info.serialNumber = null;  // leaves its field zero
        info.userDefinedName = "u";
        Handle h = Quorix.QX_CC_CreateInterface(info);
        assertNotEquals(0L, h.handle);
        assertEquals(0L, h.exceptionCallParam);
        ByteBuffer sent = ByteBuffer.wrap(SimControl.callBlob("QX_CC_CreateInterface", 0, 0)).order(ByteOrder.LITTLE_ENDIAN);
        assertEquals(712, sent.capacity());
        assertEquals(0x100, sent.getInt(0));
        assertEquals(-2, sent.getInt(4));
        assertEquals("QXF-CXP4-0", text(sent, 8));
        assertEquals("shown", text(sent, 72));
        assertEquals("", text(sent, 136));
        assertEquals("u", text(sent, 392));
        long handleVariable = SimControl.callArgs("QX_CC_CreateInterface", 0)[0];
        assertNotEquals(0L, handleVariable);
        assertEquals(0, Quorix.QX_CC_DestroyInterface(h));
    }

    static String text(ByteBuffer record, int offset) {
        byte[] field = Arrays.copyOfRange(record.array(), offset, offset + 64);
        int end = 0;
        while (end < 64 && field[end] != 0) end++;
        return new String(field, 0, end, StandardCharsets.UTF_8);
    }

    @Test
    void badIdentifiersAreRefusedWithoutACrash() throws Exception {
        // A null record or identifier never reaches the SDK.
        CameraControlException e = thrown(() -> Quorix.QX_CC_CreateInterface(null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, e.errCode);
        assertEquals("Interface info is null", e.errMsg);
        e = thrown(() -> Quorix.QX_CC_CreateInterfaceByID(null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, e.errCode);
        assertEquals("CreateInterface fail", e.errMsg);
        assertEquals(0, SimControl.callCount(null));

        // A 70-character identifier does not fit: the SDK gets an empty one and refuses it.
        QX_INTERFACE_INFO tooLong = new QX_INTERFACE_INFO();
        tooLong.InterfaceID = "I".repeat(70);
        e = thrown(() -> Quorix.QX_CC_CreateInterface(tooLong));
        assertEquals(SimControl.E_PARAMETER, e.errCode);
        assertEquals("CreateInterface fail", e.errMsg);
        assertEquals("", text(ByteBuffer.wrap(SimControl.callBlob("QX_CC_CreateInterface", 0, 0)), 8));

        for (String id : new String[] {"I".repeat(100), "", "no-such-interface", "nic-192.168.10.2"}) {
            e = thrown(() -> Quorix.QX_CC_CreateInterfaceByID(id));
            assertEquals(SimControl.E_PARAMETER, e.errCode, id);
            assertEquals("CreateInterface fail", e.errMsg);
            assertArrayEquals(id.getBytes(StandardCharsets.UTF_8), SimControl.callBlob("QX_CC_CreateInterfaceByID", -1, 0));
        }
    }

    @Test
    void theStatusNativesCheckTheHandleAndPassANullConfiguration() throws Exception {
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_OpenInterface(null));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_CloseInterface(null));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_DestroyInterface(null));
        CameraControlException e = thrown(() -> Quorix.QX_CC_EnumDevicesByInterface(null));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, e.errCode);
        assertEquals("Handle is null!", e.errMsg);
        assertEquals(0, SimControl.callCount(null));

        Handle h = Quorix.QX_CC_CreateInterfaceByID(NIC);
        e = thrown(() -> Quorix.QX_CC_EnumDevicesByInterface(h));
        assertEquals(SimControl.E_CALL_ORDER, e.errCode, "not open yet");
        assertEquals(0, Quorix.QX_CC_OpenInterface(h));
        long[] args = SimControl.callArgs("QX_CC_OpenInterface", 0);
        assertEquals(h.handle, args[0]);
        assertEquals(0L, args[1], "no configuration");
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_OpenInterface(h));
        assertEquals(0, Quorix.QX_CC_CloseInterface(h));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_CloseInterface(h));
        assertEquals(h.handle, SimControl.callArgs("QX_CC_CloseInterface", 0)[0]);
        assertEquals(0, Quorix.QX_CC_DestroyInterface(h));
        assertEquals(h.handle, SimControl.callArgs("QX_CC_DestroyInterface", 0)[0]);
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_OpenInterface(h), "destroyed");
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_DestroyInterface(h));
    }

    @Test
    void handlesOfTheOtherKindAreRefusedBothWays() throws Exception {
        Handle camera = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        Handle iface = openInterface(NIC);
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_OpenInterface(camera));
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_CloseInterface(camera));
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_DestroyInterface(camera));
        assertEquals(SimControl.E_HANDLE, thrown(() -> Quorix.QX_CC_EnumDevicesByInterface(camera)).errCode);
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_OpenDevice(iface));
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_StartGrabbing(iface));
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_DestroyHandle(iface));
        assertEquals(2, Quorix.QX_CC_EnumDevicesByInterface(iface).size(), "both still work (the NIC serves the GigE and the 3D camera)");
        assertEquals(0, Quorix.QX_CC_OpenDevice(camera));
    }

    @Test
    void aGenTLCameraHandleIsNoInterfaceHandle() throws Exception {
        String viky = System.getProperty("quorix.gentl.viky", "");
        assertTrue(!viky.isEmpty() && java.nio.file.Files.isRegularFile(java.nio.file.Paths.get(viky)),
                "viky.cti is missing: the test command installs it with scripts/python-env.sh BUILD_DIR");
        Handle camera = Quorix.QX_CC_CreateHandleByGenTL(
                Quorix.QX_CC_EnumDevicesByGenTL(Quorix.QX_CC_EnumInterfacesByGenTL(viky).get(0)).get(0));
        try {
            assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_OpenInterface(camera));
            assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_CloseInterface(camera));
            assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_DestroyInterface(camera));
            assertEquals(SimControl.E_HANDLE, thrown(() -> Quorix.QX_CC_EnumDevicesByInterface(camera)).errCode);
            assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_GetDeviceInfo(camera, new QX_CC_DEVICE_INFO()));
            QuorixWrapper.QuorixDefines.QX_MATCH_INFO_QUERY query = new QuorixWrapper.QuorixDefines.QX_MATCH_INFO_QUERY();
            query.type = 1;
            assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_GetAllMatchInfo(camera, query));
            assertEquals(0, Quorix.QX_CC_OpenDevice(camera), "the camera handle is unharmed");
        } finally {
            Quorix.QX_CC_DestroyHandle(camera);
            Quorix.QX_CC_UnloadGenTLLibrary(viky);
        }
    }

    @Test
    void eachInterfaceListsExactlyTheCamerasBehindIt() throws Exception {
        SimControl.addDevice(quorix.sim.DeviceRecord.gige("QX-G2", "G2", 0x025158990001L, "192.168.10.40")
                .setIp(quorix.sim.DeviceRecord.GigE.NET_EXPORT, "192.168.10.2").toBytes());
        SimControl.addDevice(quorix.sim.DeviceRecord.usb3("QX-U2", "U2").toBytes());
        SimControl.setDeviceConnected(1, false);  // the built-in USB3 camera is unplugged

        Set<String> seen = new HashSet<>();
        int behind = 0;
        for (QX_INTERFACE_INFO info : Quorix.QX_CC_EnumInterfaces(ALL)) {
            Handle h = Quorix.QX_CC_CreateInterface(info);
            assertEquals(0, Quorix.QX_CC_OpenInterface(h));
            for (QX_CC_DEVICE_INFO device : Quorix.QX_CC_EnumDevicesByInterface(h)) {
                assertTrue(seen.add(key(device)), "one interface per device: " + key(device));
                behind++;
            }
            assertEquals(0, Quorix.QX_CC_DestroyInterface(h));
        }
        Set<String> enumerated = new HashSet<>();
        for (QX_CC_DEVICE_INFO device : Quorix.QX_CC_EnumDevices(ALL)) enumerated.add(key(device));
        assertEquals(enumerated, seen, "the same cameras as the device enumeration, the unplugged one in neither");
        assertEquals(8, behind);

        Handle nic = openInterface(NIC);
        List<String> gige = new ArrayList<>();
        for (QX_CC_DEVICE_INFO d : Quorix.QX_CC_EnumDevicesByInterface(nic)) gige.add(d.gigEInfo.serialNumber);
        assertEquals(List.of("QG2050M00001", "QG3D64000003", "G2"), gige);
    }

    /** A device's identity in the tests: the bytes the library makes of it. */
    static String key(QX_CC_DEVICE_INFO device) {
        return Arrays.toString(DeviceQueriesTest.bytesOf(device));
    }

    @Test
    void aGigECameraOnAnotherSubnetGetsAHostPortOfItsOwn() throws Exception {
        assertEquals(0, SimControl.setInterfaceSetting(NIC, "mtu", 9000));
        assertEquals(-1, SimControl.setInterfaceSetting(NIC, "mtu", 100));
        assertEquals("Ethernet 192.168.10.2/24 MTU 9000", Quorix.QX_CC_EnumInterfaces(1).get(0).displayName);
        SimControl.addDevice(quorix.sim.DeviceRecord.gige("QX-G3", "G3", 0x025158990003L, "10.1.2.3")
                .setIp(quorix.sim.DeviceRecord.GigE.NET_EXPORT, "10.1.0.1")
                .setIp(quorix.sim.DeviceRecord.GigE.CURRENT_SUBNET_MASK, "255.255.0.0").toBytes());
        ArrayList<QX_INTERFACE_INFO> nics = Quorix.QX_CC_EnumInterfaces(1);
        assertEquals(2, nics.size());
        assertEquals("NIC-10.1.0.1", nics.get(1).InterfaceID);
        assertEquals("Ethernet 10.1.0.1/16 MTU 1500", nics.get(1).displayName);
        Handle port = openInterface("NIC-10.1.0.1");
        ArrayList<QX_CC_DEVICE_INFO> behind = Quorix.QX_CC_EnumDevicesByInterface(port);
        assertEquals(1, behind.size());
        assertEquals("G3", behind.get(0).gigEInfo.serialNumber);
    }

    @Test
    void destroyingAnInterfaceReleasesItsCallbackContextsAfterTheSdk() throws Exception {
        Handle plain = Quorix.QX_CC_CreateInterfaceByID(NIC);
        SimControl.clearCalls();
        assertEquals(0, Quorix.QX_CC_DestroyInterface(plain));
        assertEquals(0L, plain.exceptionCallParam);
        assertEquals(1, SimControl.callCount(null), "without contexts only the SDK is called");
        assertEquals("QX_CC_DestroyInterface", SimControl.callName(0));

        Handle h = Quorix.QX_CC_CreateInterfaceByID(NIC);
        // The virtual SDK refuses callbacks on an interface; the library keeps the contexts anyway.
        Quorix.QX_CC_RegisterExceptionCallBack(h, msgType -> 0);
        Quorix.QX_CC_RegisterAllEventCallBack(h, info -> 0);
        Quorix.QX_CC_RegisterImageCallBack(h, (data, info) -> 0);
        assertNotEquals(0L, h.exceptionCallParam);
        assertNotEquals(0L, h.eventCallParam);
        assertNotEquals(0L, h.imageCallParam);
        long[] contexts = {h.exceptionCallParam, h.eventCallParam, h.imageCallParam};
        SimControl.scriptStatus("QX_CC_DestroyInterface", 0x80000006, 1);
        assertEquals(0x80000006, Quorix.QX_CC_DestroyInterface(h));
        assertArrayEquals(contexts, new long[] {h.exceptionCallParam, h.eventCallParam, h.imageCallParam},
                "a failed destroy leaves the interface alive, and its contexts with it");
        assertEquals(0, Quorix.QX_CC_DestroyInterface(h), "the interface itself is still there");
        assertEquals(0L, h.exceptionCallParam, "released once the destroy succeeded");
        assertEquals(0L, h.eventCallParam);
        assertEquals(0L, h.imageCallParam);
    }

    @Test
    void destroyingACamerasHandleAsAnInterfaceLeavesItStreamingIntoItsCallback() throws Exception {
        Handle camera = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(camera));
        Semaphore frames = new Semaphore(0);
        assertEquals(0, Quorix.QX_CC_RegisterImageCallBack(camera, (data, info) -> {
            frames.release();
            return 0;
        }));
        assertEquals(0, Quorix.QX_CC_RegisterExceptionCallBack(camera, msgType -> 0));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(camera));
        assertTrue(frames.tryAcquire(5, TimeUnit.SECONDS));
        long image = camera.imageCallParam, exception = camera.exceptionCallParam;

        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_DestroyInterface(camera));
        assertEquals(image, camera.imageCallParam, "the camera still calls back with its contexts");
        assertEquals(exception, camera.exceptionCallParam);
        frames.drainPermits();
        assertTrue(frames.tryAcquire(3, 5, TimeUnit.SECONDS), "frames still arrive");
        assertEquals(0, Quorix.QX_CC_StopGrabbing(camera));
        assertEquals(0, Quorix.QX_CC_DestroyHandle(camera));
        assertEquals(0L, camera.imageCallParam);
        assertEquals(0L, camera.exceptionCallParam);
    }

    @Test
    void destroyingAnInterfaceWithAStreamingCameraBehindItLeavesTheCameraWorking() throws Exception {
        Handle nic = openInterface(NIC);
        QX_CC_DEVICE_INFO device = Quorix.QX_CC_EnumDevicesByInterface(nic).get(0);
        Handle camera = Quorix.QX_CC_CreateHandle(device);
        assertEquals(0, Quorix.QX_CC_OpenDevice(camera));
        SimControl.setDeviceSetting(0, "width", 64);
        SimControl.setDeviceSetting(0, "height", 8);
        assertEquals(0, Quorix.QX_CC_StartGrabbing(camera));
        assertEquals(0, Quorix.QX_CC_DestroyInterface(nic));
        byte[] frame = new byte[64 * 8];
        assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(camera, frame, new QX_FRAME_OUT_INFO(), 2000));
        assertEquals(SimControl.E_HANDLE, thrown(() -> Quorix.QX_CC_EnumDevicesByInterface(nic)).errCode);
        assertEquals(0, Quorix.QX_CC_StopGrabbing(camera));
        assertEquals(0, Quorix.QX_CC_DestroyHandle(camera));
        assertNull(SimControl.deviceInterface(99));
    }
}
