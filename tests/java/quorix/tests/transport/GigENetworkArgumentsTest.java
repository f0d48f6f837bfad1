package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.BooleanHolder;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_GIGE_IP_CONFIG_TYPE;
import QuorixWrapper.QuorixDefines.QX_GIGE_TRANSMISSION_TYPE;
import QuorixWrapper.QuorixDefines.QX_NETTRANS_INFO;
import QuorixWrapper.QuorixDefines.QX_TRANSMISSION_TYPE;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** The GigE network natives against the call log: argument order, record bytes, checks and write-backs. */
class GigENetworkArgumentsTest extends SdkTest {
    private static final int INVALID_HANDLE = Quorix.STATUS_INVALID_HANDLE;
    private static final int INVALID_PARAMETER = Quorix.STATUS_INVALID_PARAMETER;
    private static final int FAILURE = SimControl.E_UNKNOWN;

    private Handle h;
    private long sdkHandle;

    @BeforeEach
    void openCamera() throws Exception {
        h = GigE.open(GigE.BUILT_IN);
        sdkHandle = h.handle;
        SimControl.clearCalls();
    }

    @SuppressWarnings("removal")
    private static Boolean freshBoolean(boolean value) {
        return new Boolean(value);
    }

    @Test
    void forceIpTextsReachTheSdkAsAddressesInTheirOrder() {
        assertEquals(0, Quorix.QX_GIGE_ForceIp(h, "192.168.10.77", "255.255.255.0", "192.168.10.1"));
        assertArrayEquals(new long[] {sdkHandle, 0xC0A80A4DL, 0xFFFFFF00L, 0xC0A80A01L},
                SimControl.callArgs("QX_GIGE_ForceIpEx", -1));
        // A text that does not parse is passed on as 0 (the SDK refuses the address).
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_ForceIp(h, "camera", "", "x.1"));
        assertArrayEquals(new long[] {sdkHandle, 0, 0, 0}, SimControl.callArgs("QX_GIGE_ForceIpEx", -1));
        assertEquals(0, Quorix.QX_GIGE_ForceIp(h, "192.168.1.10", "255.255.0.0", "192.168.1.1"));
        assertEquals(0xC0A8010AL, SimControl.callArgs("QX_GIGE_ForceIpEx", -1)[1], "bytes 192, 168, 1, 10 from the top");
        // Parts are not masked: the ninth bit of 300 spills into the third byte, which already has it.
        Quorix.QX_GIGE_ForceIp(h, "1.2.3.300", "255.255.255.0", "1.2.3.1");
        assertEquals(0x0102032CL, SimControl.callArgs("QX_GIGE_ForceIpEx", -1)[1]);
        // Over-long and malformed texts are converted without harm and still reach the SDK.
        int calls = SimControl.callCount("QX_GIGE_ForceIpEx");
        Quorix.QX_GIGE_ForceIp(h, "9".repeat(100_000), "1.2.3.4.5.6" + ".7".repeat(50_000), "\u00e9\u0000\ud800");
        assertEquals(calls + 1, SimControl.callCount("QX_GIGE_ForceIpEx"));
        assertEquals(0x01020304L, SimControl.callArgs("QX_GIGE_ForceIpEx", -1)[2], "the first four parts only");
        assertEquals(0, SimControl.callArgs("QX_GIGE_ForceIpEx", -1)[3], "no number at the start");
    }

    @Test
    void forceIpExPassesTheValuesUnchanged() {
        assertEquals(0, Quorix.QX_GIGE_ForceIpEx(h, GigE.ipv4("192.168.10.90"), GigE.ipv4("255.255.255.0"), GigE.ipv4("192.168.10.1")));
        assertArrayEquals(new long[] {sdkHandle, 0xC0A80A5AL, 0xFFFFFF00L, 0xC0A80A01L},
                SimControl.callArgs("QX_GIGE_ForceIpEx", -1));
    }

    /** Calls refused before the SDK: the native, its expected status, the SDK function not called. */
    static Stream<Arguments> refusedCalls() {
        QX_TRANSMISSION_TYPE noType = new QX_TRANSMISSION_TYPE();
        return Stream.of(
                Arguments.of("ForceIp null handle", (Refused) h -> Quorix.QX_GIGE_ForceIp(null, "1.2.3.4", "255.0.0.0", "1.2.3.1"), INVALID_HANDLE, "QX_GIGE_ForceIpEx"),
                Arguments.of("ForceIp null ip", (Refused) h -> Quorix.QX_GIGE_ForceIp(h, null, "255.0.0.0", "1.2.3.1"), INVALID_PARAMETER, "QX_GIGE_ForceIpEx"),
                Arguments.of("ForceIp null mask", (Refused) h -> Quorix.QX_GIGE_ForceIp(h, "1.2.3.4", null, "1.2.3.1"), INVALID_PARAMETER, "QX_GIGE_ForceIpEx"),
                Arguments.of("ForceIp null gateway", (Refused) h -> Quorix.QX_GIGE_ForceIp(h, "1.2.3.4", "255.0.0.0", null), INVALID_PARAMETER, "QX_GIGE_ForceIpEx"),
                Arguments.of("ForceIpEx null handle", (Refused) h -> Quorix.QX_GIGE_ForceIpEx(null, 1, 1, 1), INVALID_HANDLE, "QX_GIGE_ForceIpEx"),
                Arguments.of("ForceIpEx ip 0", (Refused) h -> Quorix.QX_GIGE_ForceIpEx(h, 0, -256, 1), INVALID_PARAMETER, "QX_GIGE_ForceIpEx"),
                Arguments.of("ForceIpEx mask 0", (Refused) h -> Quorix.QX_GIGE_ForceIpEx(h, 5, 0, 1), INVALID_PARAMETER, "QX_GIGE_ForceIpEx"),
                Arguments.of("ForceIpEx gateway 0", (Refused) h -> Quorix.QX_GIGE_ForceIpEx(h, 5, -256, 0), INVALID_PARAMETER, "QX_GIGE_ForceIpEx"),
                Arguments.of("SetIpConfig null handle", (Refused) h -> Quorix.QX_GIGE_SetIpConfig(null, QX_GIGE_IP_CONFIG_TYPE.QX_IP_CFG_DHCP), INVALID_HANDLE, "QX_GIGE_SetIpConfig"),
                Arguments.of("SetIpConfig null type", (Refused) h -> Quorix.QX_GIGE_SetIpConfig(h, null), INVALID_PARAMETER, "QX_GIGE_SetIpConfig"),
                Arguments.of("SetNetTransMode null handle", (Refused) h -> Quorix.QX_GIGE_SetNetTransMode(null, 1), INVALID_HANDLE, "QX_GIGE_SetNetTransMode"),
                Arguments.of("GetNetTransInfo null handle", (Refused) h -> Quorix.QX_GIGE_GetNetTransInfo(null, null), INVALID_HANDLE, "QX_GIGE_GetNetTransInfo"),
                Arguments.of("GetNetTransInfo null record", (Refused) h -> Quorix.QX_GIGE_GetNetTransInfo(h, null), INVALID_PARAMETER, "QX_GIGE_GetNetTransInfo"),
                Arguments.of("SetEnumDevTimeout -1", (Refused) h -> Quorix.QX_GIGE_SetEnumDevTimeout(-1), INVALID_PARAMETER, "QX_GIGE_SetEnumDevTimeout"),
                Arguments.of("GetOptimalPacketSize null handle", (Refused) h -> Quorix.QX_CC_GetOptimalPacketSize(null), INVALID_HANDLE, "QX_CC_GetOptimalPacketSize"),
                Arguments.of("SetTransmissionType null handle", (Refused) h -> Quorix.QX_GIGE_SetTransmissionType(null, noType), INVALID_HANDLE, "QX_GIGE_SetTransmissionType"),
                Arguments.of("SetTransmissionType null record", (Refused) h -> Quorix.QX_GIGE_SetTransmissionType(h, null), INVALID_PARAMETER, "QX_GIGE_SetTransmissionType"),
                Arguments.of("SetTransmissionType null type", (Refused) h -> Quorix.QX_GIGE_SetTransmissionType(h, noType), INVALID_PARAMETER, "QX_GIGE_SetTransmissionType"),
                Arguments.of("GetMulticastStatus null record", (Refused) h -> Quorix.QX_GIGE_GetMulticastStatus(null, freshBoolean(false)), INVALID_PARAMETER, "QX_GIGE_GetMulticastStatus"),
                Arguments.of("GetMulticastStatus null holder", (Refused) h -> Quorix.QX_GIGE_GetMulticastStatus(new QX_CC_DEVICE_INFO(), null), INVALID_PARAMETER, "QX_GIGE_GetMulticastStatus"),
                Arguments.of("GetMulticastStatusEx null record", (Refused) h -> Quorix.QX_GIGE_GetMulticastStatusEx(null, new BooleanHolder()), INVALID_PARAMETER, "QX_GIGE_GetMulticastStatus"),
                Arguments.of("GetMulticastStatusEx null holder", (Refused) h -> Quorix.QX_GIGE_GetMulticastStatusEx(new QX_CC_DEVICE_INFO(), null), INVALID_PARAMETER, "QX_GIGE_GetMulticastStatus"),
                Arguments.of("GetMulticastStatus USB3 record", (Refused) h -> Quorix.QX_GIGE_GetMulticastStatus(typed(4, true), freshBoolean(false)), Quorix.STATUS_NOT_SUPPORTED, "QX_GIGE_GetMulticastStatus"),
                Arguments.of("GetMulticastStatusEx USB3 record", (Refused) h -> Quorix.QX_GIGE_GetMulticastStatusEx(typed(4, true), new BooleanHolder()), INVALID_PARAMETER, "QX_GIGE_GetMulticastStatus"),
                Arguments.of("GetMulticastStatusEx null gigEInfo", (Refused) h -> Quorix.QX_GIGE_GetMulticastStatusEx(typed(1, false), new BooleanHolder()), INVALID_PARAMETER, "QX_GIGE_GetMulticastStatus"));
    }

    interface Refused {
        int call(Handle h) throws Exception;
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusedCalls")
    void argumentFailuresReturnBeforeTheSdk(String name, Refused call, int status, String sdkFunction) throws Exception {
        assertEquals(status, call.call(h));
        assertEquals(0, SimControl.callCount(sdkFunction), sdkFunction + " not called");
    }

    private static QX_CC_DEVICE_INFO typed(int transportLayerType, boolean withGigE) {
        QX_CC_DEVICE_INFO info = new QX_CC_DEVICE_INFO();
        info.transportLayerType = transportLayerType;
        if (!withGigE) info.gigEInfo = null;
        return info;
    }

    @Test
    void setIpConfigPassesTheNumberOfTheConstant() {
        assertEquals(0, Quorix.QX_GIGE_SetIpConfig(h, QX_GIGE_IP_CONFIG_TYPE.QX_IP_CFG_DHCP));
        assertArrayEquals(new long[] {sdkHandle, 2}, SimControl.callArgs("QX_GIGE_SetIpConfig", -1));
    }

    @Test
    void integerArgumentsCrossAsTheirBitPatterns() {
        SimControl.scriptStatus("QX_GIGE_SetNetTransMode", FAILURE, 1);
        assertEquals(FAILURE, Quorix.QX_GIGE_SetNetTransMode(h, -1));
        assertArrayEquals(new long[] {sdkHandle, 0xFFFFFFFFL}, SimControl.callArgs("QX_GIGE_SetNetTransMode", -1));
        SimControl.scriptStatus("QX_GIGE_SetDiscoveryMode", FAILURE, 1);
        assertEquals(FAILURE, Quorix.QX_GIGE_SetDiscoveryMode(7));
        assertArrayEquals(new long[] {7}, SimControl.callArgs("QX_GIGE_SetDiscoveryMode", -1));
        SimControl.scriptStatus("QX_CC_GetOptimalPacketSize", 0x12345678, 1);
        assertEquals(0x12345678, Quorix.QX_CC_GetOptimalPacketSize(h), "the SDK's value unchanged");
    }

    @Test
    void enumerationTimeoutWritesItsTraceLineFirst() {
        assertEquals(INVALID_PARAMETER, Quorix.QX_GIGE_SetEnumDevTimeout(-1));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_SetEnumDevTimeout(0), "0 reaches the SDK");
        assertArrayEquals(new long[] {0}, SimControl.callArgs("QX_GIGE_SetEnumDevTimeout", -1));
        assertEquals(Arrays.asList("Enter QX_1GIGE_1SetEnumDevTimeout.", "Enter QX_1GIGE_1SetEnumDevTimeout."),
                trace.lines());
    }

    @Test
    void netTransInfoIsWrittenWhateverTheStatusAsLow32BitsSigned() {
        ByteBuffer record = GigE.le(new byte[32]);
        record.putLong(0, 0x1_8000_0001L).putInt(8, -3).putInt(12, 0xFFFFFFFE).putLong(16, 0x7FFF_FFFF_0000_0005L)
                .putLong(24, 0xFFFF_FFFFL);
        SimControl.scriptStatus("QX_GIGE_GetNetTransInfo", 0, 1);
        SimControl.scriptOutput("QX_GIGE_GetNetTransInfo", 1, record.array());
        QX_NETTRANS_INFO info = new QX_NETTRANS_INFO();
        assertEquals(0, Quorix.QX_GIGE_GetNetTransInfo(h, info));
        assertEquals(0xFFFF_FFFF_8000_0001L, info.receiveDataSize);
        assertEquals(-3, info.throwFrameCount);
        assertEquals(-2, info.netRecvFrameCount);
        assertEquals(5, info.requestResendPacketCount);
        assertEquals(-1, info.resendPacketCount);

        SimControl.scriptStatus("QX_GIGE_GetNetTransInfo", FAILURE, 1);
        assertEquals(FAILURE, Quorix.QX_GIGE_GetNetTransInfo(h, info));
        assertEquals(0, info.receiveDataSize, "the zeroed record after a failure");
        assertEquals(0, info.throwFrameCount);
        assertEquals(0, info.resendPacketCount);
    }

    @Test
    void transmissionTypeRecordCarriesTypeAddressAndPort() {
        QX_TRANSMISSION_TYPE type = new QX_TRANSMISSION_TYPE();
        type.transmissionType = QX_GIGE_TRANSMISSION_TYPE.QX_GIGE_TRANSTYPE_UNICAST_DEFINED_PORT;
        type.nDestIp = 0x1_C0A8_0A02L;  // only the low 32 bits count
        type.nDestPort = -1;
        assertEquals(0, Quorix.QX_GIGE_SetTransmissionType(h, type));
        byte[] sent = SimControl.callBlob("QX_GIGE_SetTransmissionType", -1, 0);
        assertEquals(140, sent.length);
        ByteBuffer bytes = GigE.le(sent);
        assertEquals(5, bytes.getInt(0));
        assertEquals(0xC0A80A02, bytes.getInt(4));
        assertEquals((short) 0xFFFF, bytes.getShort(8));
        for (int i = 10; i < 140; i++) assertEquals(0, sent[i], "reserved byte " + i);
        assertEquals(sdkHandle, SimControl.callArgs("QX_GIGE_SetTransmissionType", -1)[0]);
    }

    private static QX_CC_DEVICE_INFO builtInRecord() throws Exception {
        return GigE.find(GigE.serialOf(GigE.BUILT_IN));
    }

    @Test
    void multicastRecordCarriesHeaderAndGigEFieldsAtTheirOffsets() throws Exception {
        QX_CC_DEVICE_INFO info = builtInRecord();
        info.gigEInfo.ipCfgCurrent = 4;
        info.gigEInfo.manufacturerName = "M".repeat(32);  // fills its field without a terminator
        info.gigEInfo.Reserved1 = 0x11223344;
        BooleanHolder holder = new BooleanHolder();
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatusEx(info, holder));
        byte[] sent = SimControl.callBlob("QX_GIGE_GetMulticastStatus", -1, 0);
        assertEquals(636, sent.length);
        ByteBuffer bytes = GigE.le(sent);
        assertEquals(info.macAddrLow, bytes.getInt(8));
        assertEquals(1, bytes.getInt(12));
        assertEquals(4, bytes.getInt(36), "ipCfgCurrent");
        assertEquals(GigE.ipv4(GigE.BUILT_IN_IP), bytes.getInt(40), "current IP");
        assertEquals(GigE.ipv4("255.255.255.0"), bytes.getInt(44));
        assertEquals("M".repeat(32), new String(sent, 52, 32, StandardCharsets.US_ASCII));
        assertEquals('Q', sent[84], "model name follows at 84");
        assertEquals(GigE.ipv4("192.168.10.2"), bytes.getInt(228), "netExport");
        assertEquals(0x11223344, bytes.getInt(236));
        for (int i = 240; i < 636; i++) assertEquals(0, sent[i], "zeroed byte " + i);
    }

    @Test
    void multicastHoldersAreWrittenOnSuccessOnly() throws Exception {
        QX_CC_DEVICE_INFO info = builtInRecord();
        Boolean plain = freshBoolean(true);
        BooleanHolder holder = new BooleanHolder();
        holder.value = true;
        SimControl.scriptStatus("QX_GIGE_GetMulticastStatus", FAILURE, 2);
        assertEquals(FAILURE, Quorix.QX_GIGE_GetMulticastStatus(info, plain));
        assertEquals(FAILURE, Quorix.QX_GIGE_GetMulticastStatusEx(info, holder));
        assertTrue(plain);
        assertTrue(holder.value);
        // Any byte but 0 is true.
        SimControl.scriptStatus("QX_GIGE_GetMulticastStatus", 0, 1);
        SimControl.scriptOutput("QX_GIGE_GetMulticastStatus", 1, new byte[] {2});
        Boolean fresh = freshBoolean(false);
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatus(info, fresh));
        assertTrue(fresh);
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatusEx(info, holder));
        assertFalse(holder.value, "the unicast stream of the built-in camera");
        SimControl.scriptOutput("QX_GIGE_GetMulticastStatus", 1, new byte[] {(byte) 0x80});
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatusEx(info, holder));
        assertTrue(holder.value, "the Ex holder reads any byte but 0 as true too");
    }

    @Test
    void overLongMulticastTextLeavesItsFieldEmptyAndTheQueryGoesOn() throws Exception {
        QX_CC_DEVICE_INFO info = builtInRecord();
        info.gigEInfo.manufacturerName = "M".repeat(33);
        info.gigEInfo.manufacturerSpecificInfo = "S".repeat(100_000);
        Boolean plain = freshBoolean(true);
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatus(info, plain));
        assertFalse(plain);
        byte[] sent = SimControl.callBlob("QX_GIGE_GetMulticastStatus", -1, 0);
        for (int i = 52; i < 84; i++) assertEquals(0, sent[i], "manufacturerName cleared at " + i);
        for (int i = 148; i < 196; i++) assertEquals(0, sent[i], "manufacturerSpecificInfo cleared at " + i);
        assertEquals('Q', sent[84], "the fields around them are copied");
        assertEquals(Arrays.asList("ZFL_MEMCPY_S return error 34", "ZFL_MEMCPY_S return error 34"), trace.lines());
    }

    @Test
    void exHolderWithoutABooleanValueThrowsInsteadOfCrashing() throws Exception {
        QX_CC_DEVICE_INFO info = builtInRecord();
        Integer notABooleanHolder = Integer.valueOf(1000);
        assertThrows(NoSuchFieldError.class, () -> Quorix.QX_GIGE_GetMulticastStatusEx(info, notABooleanHolder));
        assertEquals(1000, notABooleanHolder.intValue());
        // A java.lang.Boolean serves as well: it has the field.
        @SuppressWarnings("removal")
        Boolean holder = new Boolean(true);
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatusEx(info, holder));
        assertFalse(holder);
    }

    @Test
    void plainMulticastQueryGoesOnWithoutGigEInfo() throws Exception {
        QX_CC_DEVICE_INFO info = builtInRecord();
        info.gigEInfo = null;
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatus(info, freshBoolean(true)), "found by its MAC");
        byte[] sent = SimControl.callBlob("QX_GIGE_GetMulticastStatus", -1, 0);
        for (int i = 32; i < 636; i++) assertEquals(0, sent[i], "GigE part zero at " + i);
        // Null texts of gigEInfo read as empty texts.
        info = builtInRecord();
        info.gigEInfo.modelName = null;
        info.gigEInfo.currentIp = null;
        assertEquals(0, Quorix.QX_GIGE_GetMulticastStatusEx(info, new BooleanHolder()));
        sent = SimControl.callBlob("QX_GIGE_GetMulticastStatus", -1, 0);
        assertEquals(0, GigE.le(sent).getInt(40));
        assertEquals(0, sent[84]);
    }
}
