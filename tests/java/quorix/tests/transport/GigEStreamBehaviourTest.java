package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_NETTRANS_INFO;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * The GigE link of the built-in camera under injected loss: stream packets recovered by resend or
 * missing without it, with the statistics agreeing, and control commands retried after lost
 * control packets.
 */
class GigEStreamBehaviourTest extends SdkTest {
    private static final int PACKETS = 4;  // per frame
    private Handle h;
    private int frameBytes;

    @BeforeEach
    void camera() throws Exception {
        frameBytes = GigE.smallStream(GigE.BUILT_IN, PACKETS);
        h = GigE.open(GigE.BUILT_IN);
        assertEquals(0, Quorix.QX_CC_SetImageNodeNum(h, 32));
    }

    @AfterEach
    void close() {
        Quorix.QX_CC_DestroyHandle(h);
    }

    /** Frame numbers (with their lostPacket) of the frames fetched until {@code count} were lost or kept. */
    private List<int[]> frames(int count) {
        List<int[]> frames = new ArrayList<>();
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        while (frames.isEmpty() || frames.get(frames.size() - 1)[0] < count) {
            assertEquals(0, GigE.fetch(h, frameBytes, info, 3000));
            frames.add(new int[] {info.frameNum, info.lostPacket});
        }
        return frames;
    }

    private QX_NETTRANS_INFO statistics() {
        QX_NETTRANS_INFO info = new QX_NETTRANS_INFO();
        assertEquals(0, Quorix.QX_GIGE_GetNetTransInfo(h, info));
        return info;
    }

    @Test
    void resendRecoversScriptedLossesAtItsInterval() {
        // Packets 2 and 7 are in frames 1 and 2; each needs two requests (one resend lost too).
        SimControl.setLostPackets(GigE.BUILT_IN, new long[] {2, 7});
        SimControl.setDeviceSetting(GigE.BUILT_IN, "lost_packet_resend_fails", 1);
        assertEquals(0, Quorix.QX_GIGE_SetResend(h, 1, 3, 40));
        long start = System.nanoTime();
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        List<int[]> frames = frames(3);
        long elapsed = System.nanoTime() - start;
        assertEquals(3, frames.size(), "every frame delivered whole");
        for (int[] frame : frames) assertEquals(0, frame[1]);
        assertTrue(elapsed >= 2 * 80_000_000L, "two frames waited two intervals each: " + elapsed);
        QX_NETTRANS_INFO stats = statistics();
        assertEquals(4, stats.requestResendPacketCount);
        assertEquals(2, stats.resendPacketCount);
        assertEquals(0, stats.throwFrameCount);
    }

    @Test
    void withoutResendFramesWithLostPacketsAreDroppedOrDeliveredIncomplete() {
        SimControl.setLostPackets(GigE.BUILT_IN, new long[] {2, 3, 7});  // frames 1 (two) and 2 (one)
        assertEquals(0, Quorix.QX_GIGE_SetResend(h, 0, 3, 40));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        List<int[]> frames = frames(3);
        assertEquals(1, frames.size(), "frames 1 and 2 dropped, their numbers skipped");
        assertEquals(3, frames.get(0)[0]);
        QX_NETTRANS_INFO stats = statistics();
        assertEquals(2, stats.throwFrameCount);
        assertEquals(0, stats.requestResendPacketCount);
        assertEquals(0, Quorix.QX_CC_StopGrabbing(h));

        // Net transfer mode 1 hands incomplete frames on, with their missing packets counted.
        assertEquals(0, Quorix.QX_GIGE_SetNetTransMode(h, 1));
        SimControl.setLostPackets(GigE.BUILT_IN, new long[] {2, 3, 7});
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        frames = frames(3);
        assertEquals(3, frames.size());
        assertEquals(2, frames.get(0)[1]);
        assertEquals(1, frames.get(1)[1]);
        assertEquals(0, frames.get(2)[1]);
        assertEquals(2, statistics().throwFrameCount, "counted since the handle's first start");
    }

    @Test
    void retriesRunOutAndTheFrameIsLost() {
        SimControl.setLostPackets(GigE.BUILT_IN, new long[] {1});
        SimControl.setDeviceSetting(GigE.BUILT_IN, "lost_packet_resend_fails", 5);
        assertEquals(0, Quorix.QX_GIGE_SetResend(h, 1, 3, 10));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        List<int[]> frames = frames(2);
        assertEquals(1, frames.size());
        assertEquals(2, frames.get(0)[0]);
        QX_NETTRANS_INFO stats = statistics();
        assertEquals(3, stats.requestResendPacketCount);
        assertEquals(0, stats.resendPacketCount);
        assertEquals(1, stats.throwFrameCount);
    }

    @Test
    void randomLossWithResendKeepsEveryFrameAndTheCountersAgree() {
        SimControl.setDeviceSetting(GigE.BUILT_IN, "packet_loss_rate", 0.05);
        SimControl.setDeviceSetting(GigE.BUILT_IN, "packet_loss_burst", 2);
        assertEquals(0, Quorix.QX_GIGE_SetResend(h, 1, 20, 1));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        List<int[]> frames = frames(40);
        assertEquals(40, frames.size(), "no frame lost");
        assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
        QX_NETTRANS_INFO stats = statistics();
        assertTrue(stats.resendPacketCount > 0, "some packets were lost and resent");
        assertTrue(stats.requestResendPacketCount >= stats.resendPacketCount);
        assertEquals(0, stats.throwFrameCount);
    }

    @Test
    void packetsLargerThanTheHostMtuNeverArrive() {
        assertEquals(0, Quorix.QX_CC_SetIntValue(h, "GevSCPSPacketSize", 9000));
        assertEquals(0, Quorix.QX_GIGE_SetResend(h, 0, 0, 0));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        assertEquals(SimControl.E_TIMEOUT, GigE.fetch(h, frameBytes, new QX_FRAME_OUT_INFO(), 300));
        assertTrue(statistics().throwFrameCount > 0);
        assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
        SimControl.setInterfaceSetting(GigE.HOST_PORT, "mtu", 9000);  // jumbo frames on the host
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        assertEquals(0, GigE.fetch(h, frameBytes, new QX_FRAME_OUT_INFO(), 1000));
    }

    @Test
    void controlCommandsAreRetriedAfterLostPackets() {
        assertEquals(0, Quorix.QX_GIGE_SetGvcpTimeout(h, 50));
        assertEquals(0, Quorix.QX_GIGE_SetRetryGvcpTimes(h, 3));
        SimControl.setDeviceSetting(GigE.BUILT_IN, "control_loss_count", 2);
        QXCC_INTVALUE width = new QXCC_INTVALUE();
        long start = System.nanoTime();
        assertEquals(0, Quorix.QX_CC_GetIntValue(h, "Width", width), "the third try answers");
        assertTrue(System.nanoTime() - start >= 100_000_000L, "two timeouts passed");
        assertEquals(frameBytes / 8, width.curValue);
        SimControl.setDeviceSetting(GigE.BUILT_IN, "control_loss_count", 4);
        assertEquals(SimControl.E_TIMEOUT, Quorix.QX_CC_SetIntValue(h, "Width", 64), "every try lost");
        assertEquals(0, Quorix.QX_CC_GetIntValue(h, "Width", width));
        assertEquals(frameBytes / 8, width.curValue, "the lost write changed nothing");
    }
}
