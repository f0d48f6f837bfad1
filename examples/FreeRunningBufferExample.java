import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_FRAME_BUFFER;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;

/**
 * Free-running acquisition through the SDK's own frame buffers: the camera streams without a
 * trigger or frame-rate limit, and the program borrows each frame with {@code QX_CC_GetImageBuffer}, works on the copy
 * that the library puts into {@code frame.buffer}, and gives the buffer back with
 * {@code QX_CC_FreeImageBuffer} at once, so that the SDK's pool never runs dry.
 *
 * <pre>
 * scripts/demo.sh FreeRunningBufferExample [serial number] [seconds, default 3]
 * </pre>
 *
 * One {@code QX_FRAME_BUFFER} serves every frame: its {@code buffer} array is reused whenever it is
 * long enough, so the loop allocates nothing per frame.
 */
public final class FreeRunningBufferExample {
    private static final int TIMEOUT_MS = 1000;

    private FreeRunningBufferExample() {}

    public static void main(String[] args) throws CameraControlException {
        ExampleSupport.Camera camera = ExampleSupport.start(args);
        double seconds = ExampleSupport.seconds(args, 3.0);
        Handle handle = camera.handle;
        System.out.println("  " + ExampleSupport.intNode(handle, "Width") + " x " + ExampleSupport.intNode(handle, "Height")
                + ", " + ExampleSupport.enumNode(handle, "PixelFormat"));

        // Free-running: no trigger and no frame-rate limit, so the camera delivers as fast as the
        // program takes its frames.
        ExampleSupport.tryCall("TriggerMode = Off", Quorix.QX_CC_SetEnumValueByString(handle, "TriggerMode", "Off"));
        ExampleSupport.tryCall("AcquisitionMode = Continuous",
                Quorix.QX_CC_SetEnumValueByString(handle, "AcquisitionMode", "Continuous"));
        ExampleSupport.tryCall("AcquisitionFrameRateEnable = false",
                Quorix.QX_CC_SetBoolValue(handle, "AcquisitionFrameRateEnable", false));
        System.out.println("  ResultingFrameRate " + ExampleSupport.floatNode(handle, "ResultingFrameRate"));
        ExampleSupport.tryCall("QX_CC_SetImageNodeNum 8", Quorix.QX_CC_SetImageNodeNum(handle, 8));

        ExampleSupport.check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(handle));
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        ExampleSupport.RateMeter meter = new ExampleSupport.RateMeter("QX_CC_GetImageBuffer");
        long brightnessSum = 0;
        int failures = 0;
        while (meter.elapsed() < seconds) {
            int status = Quorix.QX_CC_GetImageBuffer(handle, frame, TIMEOUT_MS);
            if (status != 0) {
                if (++failures <= 3) System.out.println("  no frame: " + ExampleSupport.status(status));
                meter.tick();
                continue;
            }
            QX_FRAME_OUT_INFO info = frame.qxFrameOutInfo;
            brightnessSum += meanOfSample(frame.buffer, info.frameLen);
            meter.frame(info.frameLen, info.frameNum);
            // The copy in frame.buffer stays ours; the SDK's buffer goes back right away.
            int freed = Quorix.QX_CC_FreeImageBuffer(handle, frame);
            if (freed != 0) {
                System.out.println("  QX_CC_FreeImageBuffer failed: " + ExampleSupport.status(freed));
                break;
            }
            meter.tick();
        }
        ExampleSupport.tryCall("QX_CC_StopGrabbing", Quorix.QX_CC_StopGrabbing(handle));
        meter.summary();
        if (meter.frames() > 0) {
            System.out.println("  last frame: " + frame.qxFrameOutInfo + ", mean of sampled bytes "
                    + brightnessSum / meter.frames());
        }
        camera.close();
        Quorix.QX_CC_Finalize();
    }

    /** Mean of every 97th byte of the frame: a cheap look at each frame's content. */
    private static long meanOfSample(byte[] data, int length) {
        long sum = 0;
        int count = 0;
        for (int i = 0; i < length && i < data.length; i += 97) {
            sum += data[i] & 0xFF;
            count++;
        }
        return count == 0 ? 0 : sum / count;
    }
}
