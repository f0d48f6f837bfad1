import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_FRAME_BUFFER;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_GENTL_DEV_INFO;
import QuorixWrapper.QuorixDefines.QX_GENTL_IF_INFO;
import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;

/**
 * A camera of a GenTL producer: the SDK loads the producer library given by its path, lists its
 * interfaces and the cameras behind them, opens the first camera through an ordinary handle, grabs
 * frames through the SDK's frame buffers with a frames-per-second line, saves one frame as a bitmap
 * and unloads the producer again.
 *
 * <pre>
 * scripts/demo.sh GenTLExample [producer .cti path] [frames, default 100]
 * </pre>
 *
 * Without a path it takes the {@code viky.cti} producer of the genicam package that the set-up
 * installs into {@code build/pyenv} (three virtual cameras, 400 x 400 RGBa8).
 */
public final class GenTLExample {
    private static final int TIMEOUT_MS = 5000;
    private static final Path BITMAP = Paths.get("gentl-frame.bmp");

    private GenTLExample() {}

    public static void main(String[] args) throws CameraControlException, IOException {
        String producer = args.length > 0 && !args[0].isEmpty() ? args[0] : defaultProducer();
        int frames = args.length > 1 ? Integer.parseInt(args[1]) : 100;
        if (producer == null) {
            System.err.println("No producer given and no viky.cti under build/pyenv (run scripts/python-env.sh build).");
            System.exit(1);
        }
        ExampleSupport.initialize();
        ArrayList<QX_GENTL_IF_INFO> interfaces = Quorix.QX_CC_EnumInterfacesByGenTL(producer);
        System.out.println("Producer " + producer + ": " + interfaces.size() + " interface(s)");
        QX_GENTL_DEV_INFO chosen = null;
        for (QX_GENTL_IF_INFO iface : interfaces) {
            System.out.println("  " + iface.interfaceID + " (" + iface.TLType + ") " + iface.displayName);
            for (QX_GENTL_DEV_INFO device : Quorix.QX_CC_EnumDevicesByGenTL(iface)) {
                System.out.println("    " + device.deviceID + ": " + device.vendorName + " " + device.modelName
                        + ", serial " + device.serialNumber + ", version " + device.deviceVersion);
                if (chosen == null) chosen = device;
            }
        }
        if (chosen == null) {
            System.err.println("The producer lists no camera.");
            Quorix.QX_CC_UnloadGenTLLibrary(producer);
            Quorix.QX_CC_Finalize();
            System.exit(1);
        }

        Handle handle = Quorix.QX_CC_CreateHandleByGenTL(chosen);
        ExampleSupport.check("QX_CC_OpenDevice", Quorix.QX_CC_OpenDevice(handle));
        System.out.println("Opened " + chosen.deviceID + ": " + ExampleSupport.intNode(handle, "Width") + " x "
                + ExampleSupport.intNode(handle, "Height") + ", " + ExampleSupport.enumNode(handle, "PixelFormat")
                + ", AcquisitionFrameRate " + ExampleSupport.floatNode(handle, "AcquisitionFrameRate"));

        ExampleSupport.check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(handle));
        ExampleSupport.RateMeter meter = new ExampleSupport.RateMeter("GenTL frame buffers");
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();  // its array is reused frame after frame
        for (int i = 0; i < frames; i++) {
            int status = Quorix.QX_CC_GetImageBuffer(handle, frame, TIMEOUT_MS);
            if (status != 0) {
                System.out.println("QX_CC_GetImageBuffer: " + ExampleSupport.status(status));
                break;
            }
            meter.frame(frame.qxFrameOutInfo.frameLen, frame.qxFrameOutInfo.frameNum);
            Quorix.QX_CC_FreeImageBuffer(handle, frame);
            meter.tick();
        }
        meter.summary();
        saveBitmap(handle);
        ExampleSupport.tryCall("QX_CC_StopGrabbing", Quorix.QX_CC_StopGrabbing(handle));
        Quorix.QX_CC_CloseDevice(handle);
        Quorix.QX_CC_DestroyHandle(handle);
        ExampleSupport.tryCall("QX_CC_UnloadGenTLLibrary", Quorix.QX_CC_UnloadGenTLLibrary(producer));
        Quorix.QX_CC_Finalize();
    }

    /** The next frame as a bitmap file, written to gentl-frame.bmp. */
    private static void saveBitmap(Handle handle) throws IOException {
        long width = ExampleSupport.intValue(handle, "Width");
        long height = ExampleSupport.intValue(handle, "Height");
        if (width <= 0 || height <= 0) {
            System.out.println("Bitmap: frame size unknown, not saved");
            return;
        }
        byte[] file = new byte[(int) Math.max(54 + ((width * 3 + 3) & ~3L) * height, ExampleSupport.frameCapacity(handle))];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        int status = Quorix.QX_CC_GetBitmapTimeout(handle, file, info, TIMEOUT_MS);
        if (status != 0) {
            System.out.println("Bitmap: QX_CC_GetBitmapTimeout failed (" + ExampleSupport.status(status) + "), not saved");
            return;
        }
        int length = Math.min(info.frameLen, file.length);
        Files.write(BITMAP, Arrays.copyOf(file, length));
        System.out.println("Bitmap: frame #" + Integer.toUnsignedLong(info.frameNum) + ", " + length + " bytes saved to "
                + BITMAP.toAbsolutePath());
    }

    /** viky.cti in the Python environment under the build folder (QUORIX_BUILD_DIR, default build). */
    private static String defaultProducer() throws IOException {
        String build = System.getenv().getOrDefault("QUORIX_BUILD_DIR", "build");
        Path lib = Paths.get(build, "pyenv", "lib");
        if (!Files.isDirectory(lib)) return null;
        try (DirectoryStream<Path> pythons = Files.newDirectoryStream(lib, "python3*")) {
            for (Path python : pythons) {
                Path viky = python.resolve("site-packages/genicam/viky.cti");
                if (Files.isRegularFile(viky)) return viky.toString();
            }
        }
        return null;
    }
}
