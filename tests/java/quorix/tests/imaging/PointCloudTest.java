package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_FLOATVALUE;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_POINT_CLOUD_INFO;
import QuorixWrapper.QuorixDefines.QX_SAVE_POINT_CLOUD_FILE_TYPE;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Point clouds: the record and trace of the native, and PLY, CSV and OBJ from the virtual 3D camera. */
class PointCloudTest extends SdkTest {
    private static final QxGvspPixelType C16 = QxGvspPixelType.PixelType_Gvsp_Coord3D_C16;
    private static final QX_SAVE_POINT_CLOUD_FILE_TYPE PLY = QX_SAVE_POINT_CLOUD_FILE_TYPE.QX_PointCloudFile_PLY;
    private static final String TRACE = "JNI test QX_CC_SavePointCloudData stSaveImageParam.pImagePath[%d]";

    private static QX_POINT_CLOUD_INFO info(byte[] data, byte[] dst, int points, int lines) {
        QX_POINT_CLOUD_INFO p = new QX_POINT_CLOUD_INFO();
        p.data = data;
        p.SrcDataLen = data == null ? 0 : data.length;
        p.pDstBuf = dst;
        p.DstBufLen = dst == null ? 0 : dst.length;
        p.LinePntNum = points;
        p.LineNum = lines;
        p.pixelType = C16;
        p.PointCloudFileType = PLY;
        return p;
    }

    @Test
    void theRecordTheTraceAndTheRefusals() {
        Handle h = Imaging.gigeHandle();
        SimControl.clearCalls();
        int[][] lengths = {{1000, 40}, {-1, 40}, {25, 25}};
        for (int[] length : lengths) {
            SimControl.scriptStatus("QX_CC_SavePointCloudData", 0x80000042, 1);
            QX_POINT_CLOUD_INFO p = info(new byte[40], new byte[40], -2, 7);
            p.SrcDataLen = length[0];
            p.DstBufLen = length[0];
            p.PointCloudFileType = QX_SAVE_POINT_CLOUD_FILE_TYPE.QX_PointCloudFile_OBJ;
            trace = quorix.tests.Trace.fromNow();
            assertEquals(0x80000042, Quorix.QX_CC_SavePointCloudData(h, p));
            ByteBuffer r = Imaging.sent("QX_CC_SavePointCloudData", 0, 88);
            assertEquals(-2, r.getInt(0), "points per line bit for bit");
            assertEquals(7, r.getInt(4));
            assertEquals(C16.getnValue(), r.getInt(8));
            assertEquals(0, r.getInt(12));
            assertNotEquals(0L, r.getLong(16));
            assertEquals(length[1], r.getInt(24), "source length within the array");
            assertEquals(0, r.getInt(28));
            assertNotEquals(0L, r.getLong(32));
            assertEquals(0, r.getInt(40), "offset 40 is zero");
            assertEquals(length[1], r.getInt(44), "destination length within the array");
            assertEquals(3, r.getInt(48));
            Imaging.assertZero(r, 52, 88, "reserve");
            assertEquals(List.of(String.format(TRACE, 7) + "\r"), trace.lines());
        }
        SimControl.clearCalls();
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_SavePointCloudData(null, info(new byte[2], new byte[2], 1, 1)));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_SavePointCloudData(h, null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_SavePointCloudData(h, info(null, new byte[2], 1, 1)));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_SavePointCloudData(h, info(new byte[2], null, 1, 1)));
        QX_POINT_CLOUD_INFO noType = info(new byte[2], new byte[2], 1, 3);
        noType.pixelType = null;
        trace = quorix.tests.Trace.fromNow();
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_SavePointCloudData(h, noType));
        assertEquals(List.of(String.format(TRACE, 3) + "\r"), trace.lines(), "traced before the enums are read");
        QX_POINT_CLOUD_INFO noFile = info(new byte[2], new byte[2], 1, 1);
        noFile.PointCloudFileType = null;
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_SavePointCloudData(h, noFile));
        assertEquals(0, SimControl.callCount(null), "the SDK is never called");
    }

    /** X, Y, Z of each valid depth pixel as the camera's nodes describe it. */
    private static List<float[]> expectedPoints(Handle h, byte[] depth, int width, int height) {
        double scale = floatNode(h, "Scan3dCoordinateScale"), offset = floatNode(h, "Scan3dCoordinateOffset");
        double f = floatNode(h, "Scan3dFocalLength"), cu = floatNode(h, "Scan3dPrincipalPointU");
        double cv = floatNode(h, "Scan3dPrincipalPointV");
        List<float[]> points = new ArrayList<>();
        for (int v = 0; v < height; v++) {
            for (int u = 0; u < width; u++) {
                int i = 2 * (v * width + u);
                int d = (depth[i] & 0xFF) | (depth[i + 1] & 0xFF) << 8;
                if (d == 0) continue;  // Scan3dInvalidDataValue
                double z = d * scale + offset;
                points.add(new float[] {(float) ((u - cu) * z / f), (float) ((v - cv) * z / f), (float) z});
            }
        }
        return points;
    }

    private static double floatNode(Handle h, String name) {
        QXCC_FLOATVALUE value = new QXCC_FLOATVALUE();
        Imaging.check(Quorix.QX_CC_GetFloatValue(h, name, value), name);
        return value.curValue;
    }

    /** The vertices of a PLY file, as numpy reads it (an independent reader), one x y z row each. */
    private static float[][] readPlyWithNumpy(byte[] file) throws Exception {
        String python = System.getProperty("quorix.python");
        if (python == null || !Files.isExecutable(Path.of(python))) fail("no Python environment (quorix.python): " + python);
        Path work = Path.of(System.getProperty("quorix.test.work", System.getProperty("java.io.tmpdir")));
        Path ply = Files.createTempFile(work, "cloud", ".ply");
        Path out = Files.createTempFile(work, "cloud", ".f32");
        Files.write(ply, file);
        String script = String.join("\n",
                "import sys, numpy as np",
                "data = open(sys.argv[1], 'rb').read()",
                "end = data.index(b'end_header\\n') + len(b'end_header\\n')",
                "header = data[:end].decode('ascii').split('\\n')",
                "assert header[0] == 'ply'",
                "count = int([l for l in header if l.startswith('element vertex ')][0].split()[2])",
                "props = [l.split()[2] for l in header if l.startswith('property float ')]",
                "assert props == ['x', 'y', 'z'], props",
                "if 'format binary_little_endian 1.0' in header:",
                "    pts = np.frombuffer(data, dtype='<f4', count=3 * count, offset=end).reshape(count, 3)",
                "else:",
                "    assert 'format ascii 1.0' in header",
                "    pts = np.loadtxt(data[end:].decode('ascii').splitlines(), dtype=np.float32, ndmin=2)",
                "assert pts.shape == (count, 3), pts.shape",
                "pts.astype('<f4').tofile(sys.argv[2])");
        Process p = new ProcessBuilder(python, "-c", script, ply.toString(), out.toString()).redirectErrorStream(true).start();
        String log = new String(p.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        if (!p.waitFor(60, TimeUnit.SECONDS) || p.exitValue() != 0) fail("numpy could not read the PLY: " + log);
        ByteBuffer floats = ByteBuffer.wrap(Files.readAllBytes(out)).order(ByteOrder.LITTLE_ENDIAN);
        float[][] points = new float[floats.capacity() / 12][3];
        for (float[] point : points) for (int k = 0; k < 3; k++) point[k] = floats.getFloat();
        return points;
    }

    private static void assertPoints(List<float[]> expected, float[][] actual, double tolerance, String what) {
        assertEquals(expected.size(), actual.length, what + ": point count");
        for (int i = 0; i < actual.length; i++) {
            for (int k = 0; k < 3; k++) {
                if (Math.abs(expected.get(i)[k] - actual[i][k]) > tolerance) {
                    fail(what + ": point " + i + " coordinate " + k + " is " + actual[i][k] + ", expected " + expected.get(i)[k]);
                }
            }
        }
    }

    private static byte[] upToNul(byte[] dst) {
        int end = 0;
        while (end < dst.length && dst[end] != 0) end++;
        return java.util.Arrays.copyOf(dst, end);
    }

    @Test
    void aDepthFrameOfTheVirtual3dCameraBecomesThePointsItsCalibrationGives() throws Exception {
        Handle h = Imaging.open(Imaging.DEPTH_CAMERA);
        try {
            Imaging.check(Quorix.QX_CC_StartGrabbing(h), "start");
            QX_FRAME_OUT_INFO frame = new QX_FRAME_OUT_INFO();
            byte[] depth = Imaging.grab(h, 640 * 480 * 2, frame);
            assertEquals(C16, frame.pixelType, "the 3D camera streams depth maps");
            int w = frame.width, ht = frame.height;
            List<float[]> expected = expectedPoints(h, depth, w, ht);
            assertTrue(expected.size() > w * ht / 2, "most pixels are points");

            byte[] dst = new byte[64 << 20];
            assertEquals(0, Quorix.QX_CC_SavePointCloudData(h, info(depth, dst, w, ht)), "ASCII PLY");
            byte[] ascii = upToNul(dst);
            assertTrue(new String(ascii, 0, 40, StandardCharsets.US_ASCII).startsWith("ply\nformat ascii 1.0\n"));
            assertPoints(expected, readPlyWithNumpy(ascii), 0.002, "ASCII PLY");
            // One array as data and destination: the destination's elements go back last.
            byte[] shared = java.util.Arrays.copyOf(depth, dst.length);
            QX_POINT_CLOUD_INFO both = info(shared, shared, w, ht);
            assertEquals(0, Quorix.QX_CC_SavePointCloudData(h, both), "one array for both");
            assertArrayEquals(ascii, upToNul(shared), "the array ends up with the point cloud");

            Imaging.check(Quorix.QX_CC_SetEnumValueByString(h, "PointCloudPlyFormat", "BinaryLittleEndian"), "binary");
            java.util.Arrays.fill(dst, (byte) 0);
            assertEquals(0, Quorix.QX_CC_SavePointCloudData(h, info(depth, dst, w, ht)), "binary PLY");
            String header = new String(dst, 0, 200, StandardCharsets.US_ASCII);
            int end = header.indexOf("end_header\n") + "end_header\n".length();
            byte[] binary = java.util.Arrays.copyOf(dst, end + 12 * expected.size());
            assertPoints(expected, readPlyWithNumpy(binary), 1e-3, "binary PLY");

            QX_POINT_CLOUD_INFO csv = info(depth, dst, w, ht);
            csv.PointCloudFileType = QX_SAVE_POINT_CLOUD_FILE_TYPE.QX_PointCloudFile_CSV;
            assertEquals(0, Quorix.QX_CC_SavePointCloudData(h, csv));
            String[] rows = new String(upToNul(dst), StandardCharsets.US_ASCII).split("\n");
            assertEquals("x,y,z", rows[0]);
            assertEquals(expected.size() + 1, rows.length, "CSV: one row per point");
            String[] first = rows[1].split(",");
            for (int k = 0; k < 3; k++) assertEquals(expected.get(0)[k], Float.parseFloat(first[k]), 0.002, "CSV first point");

            QX_POINT_CLOUD_INFO obj = info(depth, dst, w, ht);
            obj.PointCloudFileType = QX_SAVE_POINT_CLOUD_FILE_TYPE.QX_PointCloudFile_OBJ;
            assertEquals(0, Quorix.QX_CC_SavePointCloudData(h, obj));
            long vertices = new String(upToNul(dst), StandardCharsets.US_ASCII).lines().filter(l -> l.startsWith("v ")).count();
            assertEquals(expected.size(), vertices, "OBJ: one vertex per point");

            byte[] small = new byte[100];
            assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_SavePointCloudData(h, info(depth, small, w, ht)));
            assertArrayEquals(new byte[100], small, "nothing written when it does not fit");
            QX_POINT_CLOUD_INFO shortData = info(depth, dst, w, ht + 1);
            assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_SavePointCloudData(h, shortData), "less data than the lines need");
            assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_SavePointCloudData(h, info(depth, dst, 0, ht)), "no points per line");
            assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_SavePointCloudData(h, info(depth, dst, -1, ht)),
                    "a negative count is a huge one: more than the data holds");
            QX_POINT_CLOUD_INFO mono = info(depth, dst, w, ht);
            mono.pixelType = QxGvspPixelType.PixelType_Gvsp_Mono8;
            assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_SavePointCloudData(h, mono));
            QX_POINT_CLOUD_INFO undefined = info(depth, dst, w, ht);
            undefined.PointCloudFileType = QX_SAVE_POINT_CLOUD_FILE_TYPE.QX_PointCloudFile_Undefined;
            assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_SavePointCloudData(h, undefined));
        } finally {
            Imaging.close(h);
        }
    }
}
