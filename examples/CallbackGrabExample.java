import QuorixWrapper.CameraControlException;
import QuorixWrapper.CameraImageCallBack;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;

/**
 * Grabbing by image callback: the SDK pushes every frame to a Java object on its own thread, and
 * the main thread only prints a frames-per-second line until the time is up.
 *
 * <pre>
 * scripts/demo.sh CallbackGrabExample [serial number] [seconds, default 3]
 * </pre>
 *
 * The byte array and the {@code QX_FRAME_OUT_INFO} handed to the callback are the same objects for
 * every frame and are refilled by the next one, so the callback copies what it keeps before it
 * returns. It should return quickly: the next frame of the handle waits for it.
 */
public final class CallbackGrabExample {
    private CallbackGrabExample() {}

    /** Keeps a copy of the newest frame and counts frames. */
    private static final class FrameReceiver implements CameraImageCallBack {
        final ExampleSupport.RateMeter meter = new ExampleSupport.RateMeter("image callback");
        byte[] latest = new byte[0];

        @Override
        public int OnImageCallBack(byte[] data, QX_FRAME_OUT_INFO info) {
            int length = Math.min(info.frameLen, data.length);
            if (latest.length < length) {
                latest = new byte[length];  // only when a larger frame comes
            }
            System.arraycopy(data, 0, latest, 0, length);
            meter.frame(length, info.frameNum);
            return 0;
        }
    }

    public static void main(String[] args) throws CameraControlException, InterruptedException {
        ExampleSupport.Camera camera = ExampleSupport.start(args);
        double seconds = ExampleSupport.seconds(args, 3.0);
        Handle handle = camera.handle;
        System.out.println("  " + ExampleSupport.intNode(handle, "Width") + " x " + ExampleSupport.intNode(handle, "Height")
                + ", " + ExampleSupport.enumNode(handle, "PixelFormat") + ", AcquisitionFrameRate "
                + ExampleSupport.floatNode(handle, "AcquisitionFrameRate"));
        ExampleSupport.tryCall("TriggerMode = Off", Quorix.QX_CC_SetEnumValueByString(handle, "TriggerMode", "Off"));

        FrameReceiver receiver = new FrameReceiver();
        ExampleSupport.check("QX_CC_RegisterImageCallBack", Quorix.QX_CC_RegisterImageCallBack(handle, receiver));
        ExampleSupport.check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(handle));
        while (receiver.meter.elapsed() < seconds) {
            Thread.sleep(50);
            receiver.meter.tick();
        }
        ExampleSupport.tryCall("QX_CC_StopGrabbing", Quorix.QX_CC_StopGrabbing(handle));
        // A null callback only stops the calls; the handle's context goes with QX_CC_DestroyHandle.
        Quorix.QX_CC_RegisterImageCallBack(handle, (CameraImageCallBack) null);
        receiver.meter.summary();
        camera.close();
        Quorix.QX_CC_Finalize();
    }
}
