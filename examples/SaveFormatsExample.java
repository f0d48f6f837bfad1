import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_SAVE_FILE_INFO_EX;
import QuorixWrapper.QuorixDefines.QX_SAVE_IAMGE_TYPE;
import QuorixWrapper.QuorixDefines.QX_SAVE_IMAGE_INFO_EX;
import java.io.File;

/**
 * Grabs one frame and saves it in every file format the SDK writes: BMP, JPEG, PNG and TIFF, each
 * once straight to a file ({@code QX_CC_SaveImageToFileEx}) and, for JPEG, also into a byte array
 * ({@code QX_CC_SaveImageEx3}) at three qualities to show what the quality does to the size.
 *
 * <pre>
 * scripts/demo.sh SaveFormatsExample [serial number] [pixel format, e.g. BayerRG8] [folder]
 * </pre>
 *
 * The pixel format, when given, is set before grabbing; Bayer frames are demosaiced on saving (with
 * the handle's Bayer quality, set here to the edge-aware one), deep Mono frames stay 16-bit in PNG
 * and TIFF. The files go to the folder given, else to the temporary folder.
 */
public final class SaveFormatsExample {
    private static final int TIMEOUT_MS = 2000;
    private static final int EDGE_AWARE = 2;

    private SaveFormatsExample() {}

    public static void main(String[] args) throws CameraControlException {
        ExampleSupport.Camera camera = ExampleSupport.start(args);
        Handle handle = camera.handle;
        if (args.length > 1 && !args[1].isEmpty()) {
            ExampleSupport.tryCall("PixelFormat = " + args[1], Quorix.QX_CC_SetEnumValueByString(handle, "PixelFormat", args[1]));
        }
        File folder = new File(args.length > 2 ? args[2] : System.getProperty("java.io.tmpdir"));
        ExampleSupport.tryCall("QX_CC_SetBayerCvtQuality edge-aware", Quorix.QX_CC_SetBayerCvtQuality(handle, EDGE_AWARE));

        // One frame, as the camera sends it.
        byte[] frame = new byte[ExampleSupport.frameCapacity(handle)];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        ExampleSupport.check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(handle));
        int grabbed = Quorix.QX_CC_GetOneFrameTimeout(handle, frame, info, TIMEOUT_MS);
        ExampleSupport.tryCall("QX_CC_StopGrabbing", Quorix.QX_CC_StopGrabbing(handle));
        ExampleSupport.check("QX_CC_GetOneFrameTimeout", grabbed);
        int width = info.width & 0xFFFF;
        int height = info.height & 0xFFFF;
        System.out.println("  frame " + info.frameNum + ": " + width + " x " + height + " " + info.pixelType
                + ", " + info.frameLen + " bytes");

        String[] extensions = {"bmp", "jpg", "png", "tif"};
        QX_SAVE_IAMGE_TYPE[] types = {QX_SAVE_IAMGE_TYPE.QX_Image_Bmp, QX_SAVE_IAMGE_TYPE.QX_Image_Jpeg,
            QX_SAVE_IAMGE_TYPE.QX_Image_Png, QX_SAVE_IAMGE_TYPE.QX_Image_Tif};
        for (int i = 0; i < types.length; i++) {
            File file = new File(folder, "quorix-frame-" + info.frameNum + "." + extensions[i]);
            QX_SAVE_FILE_INFO_EX save = new QX_SAVE_FILE_INFO_EX();
            save.data = frame;
            save.dataLen = info.frameLen;
            save.width = width;
            save.height = height;
            save.pixelType = info.pixelType;
            save.imageType = types[i];
            save.jpgQuality = 90;
            save.imagePath = file.getPath();
            int status = Quorix.QX_CC_SaveImageToFileEx(handle, save);
            System.out.println("  " + types[i] + ": " + (status == 0 ? file + " (" + file.length() + " bytes)"
                    : "not saved, " + ExampleSupport.status(status)));
        }

        // JPEG into memory: the SDK says how long the file is, also when the array is too short.
        QX_SAVE_IMAGE_INFO_EX jpeg = new QX_SAVE_IMAGE_INFO_EX();
        jpeg.data = frame;
        jpeg.dataLen = info.frameLen;
        jpeg.width = width;
        jpeg.height = height;
        jpeg.pixelType = info.pixelType;
        jpeg.imageType = QX_SAVE_IAMGE_TYPE.QX_Image_Jpeg;
        for (int quality : new int[] {50, 75, 95}) {
            jpeg.jpgQuality = quality;
            jpeg.imageBuffer = null;
            int status = Quorix.QX_CC_SaveImageEx3(handle, jpeg);  // asks for the size first
            if (status == Quorix.STATUS_BUFFER_TOO_SMALL) {
                jpeg.imageBuffer = new byte[jpeg.imageLen];
                status = Quorix.QX_CC_SaveImageEx3(handle, jpeg);
            }
            System.out.println("  JPEG quality " + quality + ": "
                    + (status == 0 ? jpeg.imageLen + " bytes in memory" : ExampleSupport.status(status)));
        }
        camera.close();
        Quorix.QX_CC_Finalize();
    }
}
