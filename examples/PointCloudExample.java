import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_ENUMVALUE;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_POINT_CLOUD_INFO;
import QuorixWrapper.QuorixDefines.QX_SAVE_POINT_CLOUD_FILE_TYPE;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.Arrays;

/**
 * Writes a point cloud from a 3D camera: one depth map ({@code Coord3D_C16}) is grabbed and
 * {@code QX_CC_SavePointCloudData} turns it, with the camera's calibration (the {@code Scan3d}
 * nodes), into a PLY file in memory, which the program saves.
 *
 * <pre>
 * scripts/demo.sh PointCloudExample [serial number] [file, default quorix-cloud.ply in the temporary folder] [ascii|binary]
 * </pre>
 *
 * Without a serial number it takes the first camera that streams depth maps (the virtual SDK's 3D
 * camera, QX-G3D640). The SDK ends the file with a NUL byte, which marks its length in the array.
 */
public final class PointCloudExample {
    private static final int TIMEOUT_MS = 2000;

    private PointCloudExample() {}

    public static void main(String[] args) throws CameraControlException, IOException {
        String serial = args.length > 0 && !args[0].isEmpty() ? args[0] : null;
        String path = args.length > 1 ? args[1] : new File(System.getProperty("java.io.tmpdir"), "quorix-cloud.ply").getPath();
        boolean binary = args.length > 2 && args[2].equals("binary");
        ExampleSupport.initialize();
        ExampleSupport.Camera camera = serial != null ? ExampleSupport.openCamera(serial) : openDepthCamera();
        if (camera == null) {
            Quorix.QX_CC_Finalize();
            System.exit(1);
        }
        Handle handle = camera.handle;
        System.out.println("Opened " + camera.name);
        for (String node : new String[] {"Scan3dCoordinateScale", "Scan3dCoordinateOffset", "Scan3dFocalLength",
                "Scan3dPrincipalPointU", "Scan3dPrincipalPointV"}) {
            System.out.println("  " + node + " " + ExampleSupport.floatNode(handle, node));
        }
        ExampleSupport.tryCall("PointCloudPlyFormat", Quorix.QX_CC_SetEnumValueByString(handle, "PointCloudPlyFormat",
                binary ? "BinaryLittleEndian" : "Ascii"));

        ExampleSupport.check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(handle));
        byte[] depth = new byte[ExampleSupport.frameCapacity(handle)];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        ExampleSupport.check("QX_CC_GetOneFrameTimeout", Quorix.QX_CC_GetOneFrameTimeout(handle, depth, info, TIMEOUT_MS));
        Quorix.QX_CC_StopGrabbing(handle);
        int width = info.width & 0xFFFF, height = info.height & 0xFFFF;
        System.out.println("  depth map " + width + " x " + height + " " + info.pixelType + ", frame " + info.frameNum);

        // Room for every pixel as an ASCII line of three coordinates.
        byte[] cloud = new byte[width * height * 40 + 4096];
        QX_POINT_CLOUD_INFO request = new QX_POINT_CLOUD_INFO();
        request.data = depth;
        request.SrcDataLen = info.frameLen;
        request.LinePntNum = width;
        request.LineNum = height;
        request.pixelType = info.pixelType;
        request.pDstBuf = cloud;
        request.DstBufLen = cloud.length;
        request.PointCloudFileType = QX_SAVE_POINT_CLOUD_FILE_TYPE.QX_PointCloudFile_PLY;
        ExampleSupport.check("QX_CC_SavePointCloudData", Quorix.QX_CC_SavePointCloudData(handle, request));

        byte[] file = Arrays.copyOf(cloud, fileLength(cloud));
        Files.write(new File(path).toPath(), file);
        String header = new String(file, 0, Math.min(file.length, 400), StandardCharsets.US_ASCII);
        String vertices = header.lines().filter(l -> l.startsWith("element vertex ")).findFirst().orElse("?");
        System.out.println("  " + vertices.substring("element ".length()) + " points, " + file.length
                + " bytes written to " + path);
        camera.close();
        Quorix.QX_CC_Finalize();
    }

    /** The first camera whose pixel format is a depth map, opened; null when there is none. */
    private static ExampleSupport.Camera openDepthCamera() throws CameraControlException {
        for (QX_CC_DEVICE_INFO device : Quorix.QX_CC_EnumDevices(ExampleSupport.ALL_TRANSPORTS)) {
            ExampleSupport.Camera camera = ExampleSupport.open(device);
            if (camera == null) continue;
            QXCC_ENUMVALUE format = new QXCC_ENUMVALUE();
            if (Quorix.QX_CC_GetEnumValue(camera.handle, "PixelFormat", format) == 0
                    && format.curValue == QxGvspPixelType.PixelType_Gvsp_Coord3D_C16.getnValue()) {
                return camera;
            }
            camera.close();
        }
        System.err.println("No camera streams depth maps.");
        return null;
    }

    /**
     * The file's length: a binary PLY by its header (the vertex count times 12 bytes after
     * end_header), a text file up to the NUL the SDK puts after it.
     */
    private static int fileLength(byte[] cloud) {
        String start = new String(cloud, 0, Math.min(cloud.length, 400), StandardCharsets.US_ASCII);
        int end = start.indexOf("end_header\n");
        if (start.contains("format binary_little_endian") && end >= 0) {
            String count = start.lines().filter(l -> l.startsWith("element vertex ")).findFirst().orElse("element vertex 0");
            return end + "end_header\n".length() + 12 * Integer.parseInt(count.substring("element vertex ".length()).trim());
        }
        int length = 0;
        while (length < cloud.length && cloud[length] != 0) length++;
        return length;
    }
}
