import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;

/**
 * The demo: initialise the SDK, list every camera on every transport with its details and try a
 * handle on each one (create, open, test, close, destroy). Then open the first camera, print its
 * main features, set exposure, gain and pixel format, grab frames by polling for about three seconds
 * with a frames-per-second line, save one frame as a bitmap file, and close.
 *
 * <pre>
 * scripts/demo.sh [QuorixDemo] [bitmap path, default quorix-frame.bmp in the temporary folder]
 * </pre>
 *
 * A feature that the camera lacks is reported ("n/a" with the SDK's status) and the demo goes on.
 */
public final class QuorixDemo {
    private static final String[] INT_FEATURES = {"Width", "Height", "OffsetX", "OffsetY", "PayloadSize"};
    private static final String[] FLOAT_FEATURES = {"ExposureTime", "Gain", "AcquisitionFrameRate"};
    private static final String[] ENUM_FEATURES = {"PixelFormat", "TriggerMode"};
    private static final String[] STRING_FEATURES = {"DeviceVendorName", "DeviceModelName", "DeviceSerialNumber",
        "DeviceUserID"};
    private static final float EXPOSURE_US = 8000f;
    private static final float GAIN_DB = 2f;
    private static final String PIXEL_FORMAT = "Mono8";
    private static final double GRAB_SECONDS = 3.0;
    private static final int TIMEOUT_MS = 1000;

    private QuorixDemo() {}

    public static void main(String[] args) throws CameraControlException {
        Path bitmap = args.length > 0 ? Paths.get(args[0])
                : Paths.get(System.getProperty("java.io.tmpdir"), "quorix-frame.bmp");
        ExampleSupport.initialize();
        System.out.println("Quorix SDK " + Quorix.QX_CC_GetSDKVersion()
                + ", transport layers 0x" + Integer.toHexString(Quorix.QX_CC_EnumerateTls()));

        ArrayList<QX_CC_DEVICE_INFO> devices = Quorix.QX_CC_EnumDevices(ExampleSupport.ALL_TRANSPORTS);
        System.out.println(devices.size() + " camera(s) found");
        for (int i = 0; i < devices.size(); i++) {
            System.out.println();
            System.out.println("[" + i + "] " + ExampleSupport.describe(devices.get(i)));
        }

        System.out.println();
        for (QX_CC_DEVICE_INFO device : devices) {
            exercise(device);
        }

        if (!devices.isEmpty()) {
            ExampleSupport.Camera camera = ExampleSupport.open(devices.get(0));
            if (camera != null) {
                System.out.println();
                System.out.println("Opened " + camera.name);
                printFeatures(camera.handle);
                configure(camera.handle);
                grab(camera.handle, bitmap);
                camera.close();
                System.out.println("Closed " + camera.name);
            }
        }
        ExampleSupport.check("QX_CC_Finalize", Quorix.QX_CC_Finalize());
    }

    /** Creates, opens, tests, closes and destroys a handle on one camera. */
    private static void exercise(QX_CC_DEVICE_INFO device) throws CameraControlException {
        String name = ExampleSupport.transportName(device.transportLayerType) + " " + ExampleSupport.modelOf(device);
        Handle handle = Quorix.QX_CC_CreateHandle(device);
        int open = Quorix.QX_CC_OpenDevice(handle);
        boolean connected = Quorix.QX_CC_IsDeviceConnected(handle);
        int close = open == 0 ? Quorix.QX_CC_CloseDevice(handle) : 0;
        int destroy = Quorix.QX_CC_DestroyHandle(handle);
        System.out.printf("%-32s open %s, connected %s, close %s, destroy %s%n", name, ExampleSupport.status(open),
                connected ? "yes" : "no", ExampleSupport.status(close), ExampleSupport.status(destroy));
    }

    private static void printFeatures(Handle handle) {
        System.out.println("Features:");
        for (String node : STRING_FEATURES) {
            System.out.printf("  %-22s %s%n", node, ExampleSupport.stringNode(handle, node));
        }
        for (String node : INT_FEATURES) {
            System.out.printf("  %-22s %s%n", node, ExampleSupport.intNode(handle, node));
        }
        for (String node : ENUM_FEATURES) {
            System.out.printf("  %-22s %s%n", node, ExampleSupport.enumNode(handle, node));
        }
        for (String node : FLOAT_FEATURES) {
            System.out.printf("  %-22s %s%n", node, ExampleSupport.floatNode(handle, node));
        }
    }

    /** Sets exposure, gain and pixel format, and reads each back. */
    private static void configure(Handle handle) {
        System.out.println("Settings:");
        if (ExampleSupport.tryCall("ExposureTime = " + EXPOSURE_US,
                Quorix.QX_CC_SetFloatValue(handle, "ExposureTime", EXPOSURE_US))) {
            System.out.println("  ExposureTime is now " + ExampleSupport.floatNode(handle, "ExposureTime"));
        }
        if (ExampleSupport.tryCall("Gain = " + GAIN_DB, Quorix.QX_CC_SetFloatValue(handle, "Gain", GAIN_DB))) {
            System.out.println("  Gain is now " + ExampleSupport.floatNode(handle, "Gain"));
        }
        if (ExampleSupport.tryCall("PixelFormat = " + PIXEL_FORMAT,
                Quorix.QX_CC_SetEnumValueByString(handle, "PixelFormat", PIXEL_FORMAT))) {
            System.out.println("  PixelFormat is now " + ExampleSupport.enumNode(handle, "PixelFormat"));
        }
    }

    /** Polls frames for a few seconds, then saves the next one as a bitmap file. */
    private static void grab(Handle handle, Path bitmap) {
        int capacity = ExampleSupport.frameCapacity(handle);
        byte[] data = new byte[capacity];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        if (!ExampleSupport.tryCall("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(handle))) {
            return;
        }
        System.out.printf("Grabbing by polling for %.0f s:%n", GRAB_SECONDS);
        ExampleSupport.RateMeter meter = new ExampleSupport.RateMeter("QX_CC_GetOneFrameTimeout");
        int failures = 0;
        while (meter.elapsed() < GRAB_SECONDS) {
            int status = Quorix.QX_CC_GetOneFrameTimeout(handle, data, info, TIMEOUT_MS);
            if (status == 0) {
                meter.frame(info.frameLen, info.frameNum);
            } else if (++failures <= 3) {
                System.out.println("  no frame: " + ExampleSupport.status(status));
            }
            meter.tick();
        }
        meter.summary();
        if (meter.frames() > 0) {
            System.out.println("  last frame: " + info);
        }
        saveBitmap(handle, bitmap, info);
        ExampleSupport.tryCall("QX_CC_StopGrabbing", Quorix.QX_CC_StopGrabbing(handle));
    }

    /**
     * Takes the next frame as a 24-bit bitmap file made in memory by the SDK and writes it out. The
     * array has room for the 54-byte header and rows padded to 4 bytes.
     */
    private static void saveBitmap(Handle handle, Path path, QX_FRAME_OUT_INFO last) {
        long width = ExampleSupport.intValue(handle, "Width");
        long height = ExampleSupport.intValue(handle, "Height");
        if (width <= 0 || height <= 0) {
            width = Short.toUnsignedLong(last.width) != 0 ? Short.toUnsignedLong(last.width) : last.ExtendWidth;
            height = Short.toUnsignedLong(last.height) != 0 ? Short.toUnsignedLong(last.height) : last.ExtendHeight;
        }
        if (width <= 0 || height <= 0) {
            System.out.println("Bitmap: frame size unknown, not saved");
            return;
        }
        long size = 54 + ((width * 3 + 3) & ~3L) * height;
        byte[] file = new byte[(int) Math.max(size, ExampleSupport.frameCapacity(handle))];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        int status = Quorix.QX_CC_GetBitmapTimeout(handle, file, info, TIMEOUT_MS);
        if (status != 0) {
            System.out.println("Bitmap: QX_CC_GetBitmapTimeout failed (" + ExampleSupport.status(status) + "), not saved");
            return;
        }
        int length = Math.min(info.frameLen, file.length);
        try {
            Files.write(path, java.util.Arrays.copyOf(file, length));
            System.out.println("Bitmap: frame #" + Integer.toUnsignedLong(info.frameNum) + ", "
                    + Short.toUnsignedInt(info.width) + " x " + Short.toUnsignedInt(info.height) + ", " + length
                    + " bytes saved to " + path.toAbsolutePath());
        } catch (IOException e) {
            System.out.println("Bitmap: cannot write " + path + ": " + e.getMessage());
        }
    }
}
