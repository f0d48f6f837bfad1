import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_NETTRANS_INFO;

/**
 * Packet resend on a GigE link that loses packets: grabs for a few seconds with resend off, then
 * with resend on, and counts the frames that arrived whole, the frames that arrived with packets
 * missing ({@code lostPacket}) and the frames the SDK threw away, next to the link statistics of
 * {@code QX_GIGE_GetNetTransInfo}. Without resend the network transfer mode 1 hands incomplete
 * frames on so that their missing packets show; with resend every lost packet is asked for again,
 * at the cost of the frame waiting for it.
 *
 * <pre>
 * QUORIX_SIM_CONFIG=examples/gige.ini scripts/demo.sh ResendExample [serial number] [seconds per run, default 3]
 * </pre>
 *
 * {@code examples/gige.ini} gives the first GigE camera a lossy link (packet_loss_rate); the
 * built-in camera's link loses nothing, so both runs come out the same on it.
 */
public final class ResendExample {
    private static final int RESEND_RETRIES = 5;
    private static final int RESEND_INTERVAL_MS = 10;

    private ResendExample() {}

    public static void main(String[] args) throws CameraControlException {
        String serial = args.length > 0 && !args[0].isEmpty() ? args[0] : null;
        double seconds = ExampleSupport.seconds(args, 3);
        ExampleSupport.initialize();
        ExampleSupport.Camera camera = ExampleSupport.open(ForceIpExample.findGigE(serial));
        if (camera == null) {
            Quorix.QX_CC_Finalize();
            System.exit(1);
        }
        System.out.println("Opened " + camera.name);
        // Incomplete frames are delivered with their lostPacket count rather than dropped.
        ExampleSupport.tryCall("QX_GIGE_SetNetTransMode", Quorix.QX_GIGE_SetNetTransMode(camera.handle, 1));

        ExampleSupport.check("QX_GIGE_SetResend", Quorix.QX_GIGE_SetResend(camera.handle, 0, RESEND_RETRIES, RESEND_INTERVAL_MS));
        run(camera, "resend off", seconds);
        ExampleSupport.check("QX_GIGE_SetResend", Quorix.QX_GIGE_SetResend(camera.handle, 1, RESEND_RETRIES, RESEND_INTERVAL_MS));
        run(camera, "resend on ", seconds);
        camera.close();
        Quorix.QX_CC_Finalize();
    }

    private static void run(ExampleSupport.Camera camera, String label, double seconds) {
        QX_NETTRANS_INFO before = statistics(camera);
        byte[] frame = new byte[ExampleSupport.frameCapacity(camera.handle)];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        long whole = 0, incomplete = 0, missingPackets = 0;
        ExampleSupport.check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(camera.handle));
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            if (Quorix.QX_CC_GetOneFrameTimeout(camera.handle, frame, info, 1000) != 0) continue;
            if (info.lostPacket == 0) {
                whole++;
            } else {
                incomplete++;
                missingPackets += Integer.toUnsignedLong(info.lostPacket);
            }
        }
        Quorix.QX_CC_StopGrabbing(camera.handle);
        QX_NETTRANS_INFO after = statistics(camera);
        System.out.printf("%s: %d frames whole, %d incomplete (%d packets missing), %d thrown away; "
                        + "%d resend requests, %d packets resent%n",
                label, whole, incomplete, missingPackets, after.throwFrameCount - before.throwFrameCount,
                after.requestResendPacketCount - before.requestResendPacketCount,
                after.resendPacketCount - before.resendPacketCount);
    }

    private static QX_NETTRANS_INFO statistics(ExampleSupport.Camera camera) {
        QX_NETTRANS_INFO info = new QX_NETTRANS_INFO();
        ExampleSupport.tryCall("QX_GIGE_GetNetTransInfo", Quorix.QX_GIGE_GetNetTransInfo(camera.handle, info));
        return info;
    }
}
