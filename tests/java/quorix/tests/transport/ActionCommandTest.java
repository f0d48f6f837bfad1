package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_ACTION_CMD_INFO;
import QuorixWrapper.QuorixDefines.QX_ACTION_CMD_RESULT;
import QuorixWrapper.QuorixDefines.QX_ACTION_CMD_RESULT_LIST;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import java.nio.ByteBuffer;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Collectors;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * Action commands: the record the native builds, the result list it fills, and the virtual GigE
 * cameras that a command reaches, acknowledges and triggers by their action keys.
 */
class ActionCommandTest extends SdkTest {
    private static final int DEVICE_KEY = 0x5158;
    private static final int GROUP_KEY = 0x10;

    /** Three cameras besides the built-in one: two in group 0x1, one in group 0x2, all on 192.168.10.0/24. */
    private final List<Handle> handles = new ArrayList<>();
    private final String[] ips = {"192.168.10.31", "192.168.10.32", "192.168.10.33"};
    private int frameBytes;

    @BeforeEach
    void cameras() throws Exception {
        for (int i = 0; i < ips.length; i++) {
            int index = GigE.addCamera("QACT0000" + i, 0x025158AC0000L + i, ips[i], "192.168.10.2");
            frameBytes = GigE.smallStream(index, 1);
            Handle h = GigE.open(index);
            keys(h, DEVICE_KEY, GROUP_KEY, i < 2 ? 0x1 : 0x2);
            assertEquals(0, Quorix.QX_CC_SetEnumValueByString(h, "TriggerMode", "On"));
            assertEquals(0, Quorix.QX_CC_SetEnumValueByString(h, "TriggerSource", "Action1"));
            assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
            handles.add(h);
        }
        SimControl.clearCalls();
    }

    @AfterEach
    void closeCameras() {
        for (Handle h : handles) Quorix.QX_CC_DestroyHandle(h);
    }

    private static void keys(Handle h, int deviceKey, int groupKey, int groupMask) {
        assertEquals(0, Quorix.QX_CC_SetIntValue(h, "ActionDeviceKey", deviceKey));
        assertEquals(0, Quorix.QX_CC_SetIntValue(h, "ActionSelector", 1));
        assertEquals(0, Quorix.QX_CC_SetIntValue(h, "ActionGroupKey", groupKey));
        assertEquals(0, Quorix.QX_CC_SetIntValue(h, "ActionGroupMask", groupMask));
    }

    private static QX_ACTION_CMD_INFO command(int groupMask, String broadcast, int timeoutMs) {
        QX_ACTION_CMD_INFO info = new QX_ACTION_CMD_INFO();
        info.nDeviceKey = DEVICE_KEY;
        info.nGroupKey = GROUP_KEY;
        info.nGroupMask = groupMask;
        info.pBroadcastAddress = broadcast;
        info.nTimeOut = timeoutMs;
        return info;
    }

    private static List<String> addresses(QX_ACTION_CMD_RESULT_LIST results) {
        return results.pResults.stream().map(r -> r.strDeviceAddress).sorted().collect(Collectors.toList());
    }

    /** The frame number of the next frame within the timeout, or -1. */
    private int nextFrame(Handle h, int timeoutMs) {
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        return GigE.fetch(h, frameBytes, info, timeoutMs) == 0 ? info.frameNum : -1;
    }

    /** The device time stamp of the next frame within the timeout, or -1. */
    private long nextFrameTime(Handle h, int timeoutMs) {
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        return GigE.fetch(h, frameBytes, info, timeoutMs) == 0 ? info.devTimeStamp() : -1;
    }

    @Test
    void recordCarriesEveryFieldAtItsOffset() {
        QX_ACTION_CMD_INFO info = command(0x7, "255.255.255.255", 0);
        info.bActionTimeEnable = 0;
        info.nActionTime = -1;
        info.bSpecialNetEnable = 0;
        info.nSpecialNetIP = 0xC0A80A02;
        QX_ACTION_CMD_RESULT_LIST results = new QX_ACTION_CMD_RESULT_LIST();
        assertEquals(0, Quorix.QX_GIGE_IssueActionCommand(info, results));
        byte[] sent = SimControl.callBlob("QX_GIGE_IssueActionCommand", -1, 0);
        assertEquals(104, sent.length);
        ByteBuffer bytes = GigE.le(sent);
        assertEquals(DEVICE_KEY, bytes.getInt(0));
        assertEquals(GROUP_KEY, bytes.getInt(4));
        assertEquals(0x7, bytes.getInt(8));
        assertEquals(-1L, bytes.getLong(16), "nActionTime sign-extended to 64 bits");
        assertTrue(bytes.getLong(24) != 0, "address of the broadcast text");
        assertEquals(0xC0A80A02, bytes.getInt(40));
        for (int i = 44; i < 104; i++) assertEquals(0, sent[i], "reserved byte " + i);
        assertEquals("255.255.255.255", new String(SimControl.callBlob("QX_GIGE_IssueActionCommand", -1, 1)));
    }

    @Test
    void matchingDevicesAcknowledgeAndTakeOneFrameEach() {
        QX_ACTION_CMD_RESULT_LIST results = new QX_ACTION_CMD_RESULT_LIST();
        for (int i = 0; i < 5; i++) results.pResults.add(new QX_ACTION_CMD_RESULT());  // earlier entries go
        assertEquals(0, Quorix.QX_GIGE_IssueActionCommand(command(0x1, "255.255.255.255", 50), results));
        assertEquals(2, results.nNumResults);
        assertEquals(List.of(ips[0], ips[1]), addresses(results));
        for (QX_ACTION_CMD_RESULT r : results.pResults) assertEquals(0, r.nStatus);
        assertEquals(1, nextFrame(handles.get(0), 1000));
        assertEquals(1, nextFrame(handles.get(1), 1000));
        assertEquals(-1, nextFrame(handles.get(2), 100), "the third camera is in another group");

        // Mask 0x3 reaches all three; a directed command reaches one address only.
        assertEquals(0, Quorix.QX_GIGE_IssueActionCommand(command(0x3, "192.168.10.255", 50), results));
        assertEquals(List.of(ips[0], ips[1], ips[2]), addresses(results));
        assertEquals(0, Quorix.QX_GIGE_IssueActionCommand(command(0x3, ips[2], 50), results));
        assertEquals(List.of(ips[2]), addresses(results));
        assertEquals(2, nextFrame(handles.get(0), 1000));
        assertEquals(1, nextFrame(handles.get(2), 1000));
        assertEquals(2, nextFrame(handles.get(2), 1000));
    }

    @Test
    void commandsToNobodyOrWithoutAcknowledgementLeaveAnEmptyList() {
        QX_ACTION_CMD_RESULT_LIST results = new QX_ACTION_CMD_RESULT_LIST();
        results.pResults.add(new QX_ACTION_CMD_RESULT());
        QX_ACTION_CMD_INFO wrongKey = command(0x3, "255.255.255.255", 30);
        wrongKey.nDeviceKey = 0x1234;
        assertEquals(0, Quorix.QX_GIGE_IssueActionCommand(wrongKey, results));
        assertEquals(0, results.nNumResults);
        assertEquals(0, results.pResults.size());
        assertEquals(0, Quorix.QX_GIGE_IssueActionCommand(command(0x3, "10.0.0.255", 30), results), "another subnet");
        assertEquals(0, results.nNumResults);
        // Timeout 0 asks for no acknowledgements, but the devices act.
        assertEquals(0, Quorix.QX_GIGE_IssueActionCommand(command(0x2, "255.255.255.255", 0), results));
        assertEquals(0, results.nNumResults);
        assertEquals(1, nextFrame(handles.get(2), 1000));
    }

    @Test
    void scheduledActionsFireAtTheirDeviceTimeOrLateAtOnce() {
        for (Handle h : handles) assertEquals(0, Quorix.QX_CC_SetCommandValue(h, "GevTimestampControlReset"));
        QX_ACTION_CMD_INFO info = command(0x1, "255.255.255.255", 20);
        info.bActionTimeEnable = 1;
        info.nActionTime = 400_000_000;  // 0.4 s after the reset
        QX_ACTION_CMD_RESULT_LIST results = new QX_ACTION_CMD_RESULT_LIST();
        long sent = System.nanoTime();
        assertEquals(0, Quorix.QX_GIGE_IssueActionCommand(info, results));
        assertEquals(2, results.nNumResults);
        assertEquals(0, results.pResults.get(0).nStatus);
        for (int i = 0; i < 2; i++) {
            long stamp = nextFrameTime(handles.get(i), 2000);
            assertTrue(stamp >= 400_000_000L && stamp < 1_400_000_000L, "taken at the scheduled device time: " + stamp);
        }
        assertTrue(System.nanoTime() - sent > 300_000_000L, "the frames waited for the scheduled time");
        // A time that has passed: acted on at once, acknowledged as late.
        info.nActionTime = 1;
        assertEquals(0, Quorix.QX_GIGE_IssueActionCommand(info, results));
        assertEquals(0x8016, results.pResults.get(0).nStatus);
        assertEquals(2, nextFrame(handles.get(0), 1000));
        assertEquals(2, nextFrame(handles.get(1), 1000));
    }

    @Test
    void badInputIsRefusedWithoutACrash() {
        QX_ACTION_CMD_RESULT_LIST results = new QX_ACTION_CMD_RESULT_LIST();
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_GIGE_IssueActionCommand(null, results));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_GIGE_IssueActionCommand(command(1, "1.2.3.4", 0), null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_GIGE_IssueActionCommand(command(1, null, 0), results));
        assertEquals(0, SimControl.callCount("QX_GIGE_IssueActionCommand"));
        for (String bad : new String[] {"", "255.255.255", "256.1.1.1", "255.255.255.255.255", "x"}) {
            assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_IssueActionCommand(command(1, bad, 0), results), bad);
        }
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_IssueActionCommand(command(1, "255.255.255.255", -1), results),
                "a timeout of 0xFFFFFFFF ms");
        // A failure leaves the result object alone; a successful command without a list still sets the count.
        results.nNumResults = 9;
        SimControl.scriptStatus("QX_GIGE_IssueActionCommand", SimControl.E_UNKNOWN, 1);
        assertEquals(SimControl.E_UNKNOWN, Quorix.QX_GIGE_IssueActionCommand(command(1, "255.255.255.255", 10), results));
        assertEquals(9, results.nNumResults);
        results.pResults = null;
        assertEquals(Quorix.STATUS_INVALID_PARAMETER,
                Quorix.QX_GIGE_IssueActionCommand(command(0x1, "255.255.255.255", 20), results));
        assertEquals(2, results.nNumResults);
        assertNull(results.pResults);
        // A count without entries from the SDK: the count is set, nothing is read through the null address.
        results.pResults = new ArrayList<>(List.of(new QX_ACTION_CMD_RESULT()));
        SimControl.scriptOutput("QX_GIGE_IssueActionCommand", 1, new byte[] {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        assertEquals(Quorix.STATUS_RESOURCE_FAILURE,
                Quorix.QX_GIGE_IssueActionCommand(command(0x1, "255.255.255.255", 20), results));
        assertEquals(3, results.nNumResults);
        assertEquals(0, results.pResults.size(), "cleared before the entries are read");
    }
}
