import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_NODE_NAME;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;

/**
 * Saving and restoring a camera's settings: saves the persistable feature values to a file, changes
 * a few of them, loads the file back and shows that the values are restored. It also saves only the
 * image geometry to a second file, as a partial settings file.
 *
 * <pre>
 * scripts/demo.sh FeatureFileExample [serial number] [settings file, default camera-settings.txt]
 * </pre>
 *
 * <p>A load that cannot set every value of the file (a file of another model, a value out of this
 * camera's range) still sets the others: the status says that some were left, the SDK's log names
 * them. {@code QX_CC_FeatureLoadEx} reports the same as an exception.
 */
public final class FeatureFileExample {
    private static final String[] SHOWN = {"Width", "Height", "OffsetX", "PixelFormat", "ExposureTime", "Gain"};

    private FeatureFileExample() {}

    public static void main(String[] args) throws CameraControlException, IOException {
        ExampleSupport.Camera camera = ExampleSupport.start(args);
        File settings = new File(args.length > 1 ? args[1] : "camera-settings.txt");
        Handle handle = camera.handle;
        try {
            show("Current settings", handle);
            ExampleSupport.check("QX_CC_FeatureSave", Quorix.QX_CC_FeatureSave(handle, settings.getPath()));
            System.out.println("Saved to " + settings.getAbsolutePath() + " (" + settings.length() + " bytes)");

            // Only the geometry, as a partial settings file.
            File geometry = new File(settings.getPath() + ".geometry");
            QXCC_NODE_NAME[] nodes = {new QXCC_NODE_NAME("Width"), new QXCC_NODE_NAME("Height"),
                new QXCC_NODE_NAME("OffsetX"), new QXCC_NODE_NAME("OffsetY")};
            if (ExampleSupport.tryCall("QX_CC_FeatureSaveEx", Quorix.QX_CC_FeatureSaveEx(handle, geometry.getPath(), nodes))) {
                System.out.println("Geometry alone saved to " + geometry.getPath() + ":");
                for (String line : Files.readAllLines(geometry.toPath())) System.out.println("  " + line);
            }

            change(handle);
            show("Changed settings", handle);

            int status = Quorix.QX_CC_FeatureLoad(handle, settings.getPath());
            System.out.println("QX_CC_FeatureLoad: " + (status == 0 ? "every value restored"
                    : ExampleSupport.status(status) + " (values the camera did not take are named in the SDK log)"));
            show("Restored settings", handle);

            // The throwing form: an empty list on success, an exception with the status otherwise.
            try {
                Quorix.QX_CC_FeatureLoadEx(handle, settings.getPath());
                System.out.println("QX_CC_FeatureLoadEx: loaded again");
            } catch (CameraControlException e) {
                System.out.println("QX_CC_FeatureLoadEx: " + e.errMsg + " " + ExampleSupport.status(e.errCode));
            }
        } finally {
            camera.close();
            Quorix.QX_CC_Finalize();
        }
    }

    /** Halves the image, moves it and changes exposure and gain. */
    private static void change(Handle handle) {
        ExampleSupport.tryCall("Width", Quorix.QX_CC_SetIntValue(handle, "Width", 640));
        ExampleSupport.tryCall("Height", Quorix.QX_CC_SetIntValue(handle, "Height", 480));
        ExampleSupport.tryCall("OffsetX", Quorix.QX_CC_SetIntValue(handle, "OffsetX", 128));
        ExampleSupport.tryCall("ExposureTime", Quorix.QX_CC_SetFloatValue(handle, "ExposureTime", 2500f));
        ExampleSupport.tryCall("Gain", Quorix.QX_CC_SetFloatValue(handle, "Gain", 6f));
    }

    private static void show(String title, Handle handle) {
        System.out.println(title + ":");
        for (String node : SHOWN) {
            String value;
            switch (node) {
                case "PixelFormat":
                    value = ExampleSupport.enumNode(handle, node);
                    break;
                case "ExposureTime":
                case "Gain":
                    value = ExampleSupport.floatNode(handle, node);
                    break;
                default:
                    value = ExampleSupport.intNode(handle, node);
            }
            System.out.println("  " + node + ": " + value);
        }
    }
}
