package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.BooleanHolder;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_GIGE_IP_CONFIG_TYPE;
import QuorixWrapper.QuorixDefines.QX_GIGE_TRANSMISSION_TYPE;
import QuorixWrapper.QuorixDefines.QX_TRANSMISSION_TYPE;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Addressing of the virtual GigE cameras as enumeration and opening see it. */
class GigEAddressingTest extends SdkTest {
    private static QX_CC_DEVICE_INFO builtIn() throws Exception {
        QX_CC_DEVICE_INFO info = GigE.find(GigE.serialOf(GigE.BUILT_IN));
        assertNotNull(info);
        return info;
    }

    @Test
    void forcedAddressIsWhatTheNextEnumerationShows() throws Exception {
        Handle h = GigE.handle(GigE.BUILT_IN);
        assertEquals(0, Quorix.QX_GIGE_ForceIp(h, "192.168.10.77", "255.255.255.0", "192.168.10.254"));
        QX_CC_DEVICE_INFO info = builtIn();
        assertEquals("192.168.10.77", info.gigEInfo.currentIp);
        assertEquals("255.255.255.0", info.gigEInfo.currentSubNetMask);
        assertEquals("192.168.10.254", info.gigEInfo.defultGateWay);
        assertEquals(1, info.gigEInfo.ipCfgCurrent, "a forced address is a static one");
        // The old record still names the device (by its MAC): a new handle opens it at its new address.
        Handle again = Quorix.QX_CC_CreateHandle(info);
        assertEquals(0, Quorix.QX_CC_OpenDevice(again));
        Quorix.QX_CC_DestroyHandle(again);
        Quorix.QX_CC_DestroyHandle(h);
    }

    @Test
    void addressOffTheHostSubnetCannotBeOpenedUntilReaddressed() throws Exception {
        Handle open = GigE.open(GigE.BUILT_IN);
        Handle later = GigE.handle(GigE.BUILT_IN);
        assertEquals(0, Quorix.QX_GIGE_ForceIp(open, "10.1.2.3", "255.255.0.0", "0.0.0.0"));
        assertNotNull(GigE.find(GigE.serialOf(GigE.BUILT_IN)), "discovery still finds it");
        // The handle opened before keeps its control channel.
        assertEquals(0, Quorix.QX_CC_SetIntValue(open, "Width", 1024));
        assertTrue(Quorix.QX_CC_IsDeviceConnected(open));
        assertEquals(0, Quorix.QX_CC_CloseDevice(open));
        assertEquals(SimControl.E_NOT_CONNECTED, Quorix.QX_CC_OpenDevice(later));
        assertEquals(0, Quorix.QX_GIGE_ForceIp(later, "192.168.10.50", "255.255.255.0", "192.168.10.1"));
        assertEquals(0, Quorix.QX_CC_OpenDevice(later));
        Quorix.QX_CC_DestroyHandle(open);
        Quorix.QX_CC_DestroyHandle(later);
    }

    @ParameterizedTest(name = "{0} / {1} via {2}")
    @CsvSource({
        "0.0.0.0, 255.255.255.0, 0.0.0.0",
        "192.168.10.0, 255.255.255.0, 0.0.0.0",    // the network's own address
        "192.168.10.255, 255.255.255.0, 0.0.0.0",  // its broadcast address
        "127.0.0.5, 255.0.0.0, 0.0.0.0",
        "224.0.0.9, 255.255.255.0, 0.0.0.0",
        "192.168.10.9, 255.0.255.0, 0.0.0.0",      // a mask with a gap
        "192.168.10.9, 0.0.0.0, 0.0.0.0",
        "192.168.10.9, 255.255.255.255, 0.0.0.0",
        "192.168.10.9, 255.255.255.0, 192.168.11.1",  // gateway off the subnet
        "192.168.10.9, 255.255.255.0, 192.168.10.9",  // gateway is the address
        "1111111111111111111111111111111111111111.1.1.1, 255.255.255.0, 0.0.0.0",  // over-long text
        "192.168.10.9, 255.255.255.0, 255.255.255.255",
        "'', '', ''",
    })
    void invalidAddressSetsAreRefusedAndChangeNothing(String ip, String mask, String gateway) throws Exception {
        Handle h = GigE.handle(GigE.BUILT_IN);
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_ForceIp(h, ip, mask, gateway));
        assertEquals(GigE.BUILT_IN_IP, builtIn().gigEInfo.currentIp);
        Quorix.QX_CC_DestroyHandle(h);
    }

    @Test
    void ipConfigMethodsGiveTheirAddresses() throws Exception {
        Handle h = GigE.open(GigE.BUILT_IN);
        assertEquals(0, Quorix.QX_GIGE_SetIpConfig(h, QX_GIGE_IP_CONFIG_TYPE.QX_IP_CFG_DHCP));
        QX_CC_DEVICE_INFO info = builtIn();
        assertEquals(2 | 4, info.gigEInfo.ipCfgOption);
        assertEquals(2, info.gigEInfo.ipCfgCurrent);
        assertTrue(info.gigEInfo.currentIp.startsWith("192.168.10."), "from the host subnet's DHCP server");
        assertEquals(0, Quorix.QX_GIGE_SetIpConfig(h, QX_GIGE_IP_CONFIG_TYPE.QX_IP_CFG_LLA));
        info = builtIn();
        assertEquals(4, info.gigEInfo.ipCfgOption);
        assertEquals(4, info.gigEInfo.ipCfgCurrent);
        assertTrue(info.gigEInfo.currentIp.startsWith("169.254."));
        assertEquals("255.255.0.0", info.gigEInfo.currentSubNetMask);
        assertEquals(0, Quorix.QX_GIGE_SetIpConfig(h, QX_GIGE_IP_CONFIG_TYPE.QX_IP_CFG_STATIC));
        info = builtIn();
        assertEquals(1 | 4, info.gigEInfo.ipCfgOption);
        assertEquals(1, info.gigEInfo.ipCfgCurrent);
        assertTrue(info.gigEInfo.currentIp.startsWith("169.254."), "the address in use becomes the persistent one");
        // Link-local is off the host's subnet: closed, the camera cannot be opened again.
        Quorix.QX_CC_CloseDevice(h);
        assertEquals(SimControl.E_NOT_CONNECTED, Quorix.QX_CC_OpenDevice(h));
        Quorix.QX_CC_DestroyHandle(h);
    }

    @Test
    void optimalPacketSizeFollowsTheHostMtuAndTheDevice() throws Exception {
        Handle h = GigE.open(GigE.BUILT_IN);
        assertEquals(1500, Quorix.QX_CC_GetOptimalPacketSize(h));
        SimControl.setInterfaceSetting(GigE.HOST_PORT, "mtu", 9000);
        assertEquals(9000, Quorix.QX_CC_GetOptimalPacketSize(h), "jumbo frames");
        SimControl.setDeviceSetting(GigE.BUILT_IN, "packet_size_max", 8001);
        assertEquals(8000, Quorix.QX_CC_GetOptimalPacketSize(h), "the device's largest on its grid");
        Quorix.QX_CC_CloseDevice(h);
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_GetOptimalPacketSize(h), "needs the device open");
        Quorix.QX_CC_DestroyHandle(h);
    }

    @Test
    void multicastStatusIsSeenFromAnotherRecordUntilTheOwnerCloses() throws Exception {
        Handle owner = GigE.handle(GigE.BUILT_IN);
        assertEquals(0, Quorix.QX_CC_OpenDevice(owner, 3, (short) 0), "control, monitors may join");
        QX_CC_DEVICE_INFO other = builtIn();
        BooleanHolder multicast = new BooleanHolder();
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatusEx(other, multicast));
        assertFalse(multicast.value);
        QX_TRANSMISSION_TYPE type = new QX_TRANSMISSION_TYPE();
        type.transmissionType = QX_GIGE_TRANSMISSION_TYPE.QX_GIGE_TRANSTYPE_MULTICAST;
        type.nDestIp = 0xC0A80A02L;
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_SetTransmissionType(owner, type), "not a multicast group");
        type.nDestIp = 0xEF0A0A0AL;  // 239.10.10.10
        assertEquals(0, Quorix.QX_GIGE_SetTransmissionType(owner, type));
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatusEx(other, multicast));
        assertTrue(multicast.value);
        // A second handle, a monitor, sees the multicast stream but may not change it.
        Handle monitor = GigE.handle(GigE.BUILT_IN);
        assertEquals(0, Quorix.QX_CC_OpenDevice(monitor, 6, (short) 0));
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatusEx(builtIn(), multicast));
        assertTrue(multicast.value);
        type.transmissionType = QX_GIGE_TRANSMISSION_TYPE.QX_GIGE_TRANSTYPE_UNICAST;
        assertEquals(SimControl.E_ACCESS_DENIED, Quorix.QX_GIGE_SetTransmissionType(monitor, type));
        assertEquals(0, Quorix.QX_CC_CloseDevice(owner));
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatusEx(other, multicast));
        assertFalse(multicast.value, "unicast again once its owner closed");
        other.macAddrLow ^= 1;
        other.gigEInfo.serialNumber = "NOBODY";
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_GetMulticastStatusEx(other, multicast), "no such device");
        Quorix.QX_CC_DestroyHandle(monitor);
        Quorix.QX_CC_DestroyHandle(owner);
    }

    @Test
    void discoveryModeAndEnumerationTimeoutDecideWhoIsListed() throws Exception {
        int far = GigE.addCamera("QFAR00001", 0x025158FA0001L, "10.0.0.5", "192.168.10.2");
        int slow = GigE.addCamera("QSLOW0001", 0x025158510001L, "192.168.10.60", "192.168.10.2");
        SimControl.setDeviceSetting(slow, "discovery_latency_ms", 300);
        assertNotNull(GigE.find(GigE.serialOf(far)), "all devices on the link by default");
        assertNotNull(GigE.find(GigE.serialOf(slow)), "the default timeout waits for it");
        assertEquals(0, Quorix.QX_GIGE_SetDiscoveryMode(1));
        assertNull(GigE.find(GigE.serialOf(far)), "only reachable devices");
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_SetDiscoveryMode(2));
        assertEquals(0, Quorix.QX_GIGE_SetEnumDevTimeout(100));
        long start = System.nanoTime();
        assertNull(GigE.find(GigE.serialOf(slow)), "answers after the timeout");
        assertTrue(System.nanoTime() - start >= 90_000_000L, "the enumeration waited for its timeout");
        assertNotNull(GigE.find(GigE.serialOf(GigE.BUILT_IN)));
    }
}
