package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_LSC_CALIBRATION_INFO;
import QuorixWrapper.QuorixDefines.QX_LSC_CORRECTION_INFO;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.nio.ByteBuffer;
import java.util.function.Consumer;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Lens-shading calibration and correction: the records the SDK gets, and a real round trip. */
class LensShadingTest extends SdkTest {
    private static final QxGvspPixelType MONO8 = QxGvspPixelType.PixelType_Gvsp_Mono8;
    private static final int W = 320;
    private static final int H = 240;

    private Handle h;

    @BeforeEach
    void handle() {
        h = Imaging.gigeHandle();
        SimControl.clearCalls();
    }

    /** A flat field of level `level` darkened towards the corners to half of it. */
    private static byte[] vignetted(int level, int channels) {
        byte[] image = new byte[W * H * channels];
        double rMax = Math.hypot(W / 2.0, H / 2.0);
        for (int y = 0; y < H; y++) {
            for (int x = 0; x < W; x++) {
                double r = Math.hypot(x + 0.5 - W / 2.0, y + 0.5 - H / 2.0) / rMax;
                for (int c = 0; c < channels; c++) image[(y * W + x) * channels + c] = (byte) Math.round(level * (1 - 0.5 * r * r));
            }
        }
        return image;
    }

    private static QX_LSC_CALIBRATION_INFO calibration(QxGvspPixelType type, byte[] src, byte[] calib) {
        QX_LSC_CALIBRATION_INFO c = new QX_LSC_CALIBRATION_INFO();
        c.width = W;
        c.height = H;
        c.pixelType = type;
        c.srcBuf = src;
        c.srcBufLen = src == null ? 0 : src.length;
        c.calibBuf = calib;
        c.calibBufSize = calib == null ? 0 : calib.length;
        c.calibBufLen = -7;
        c.secNumW = 32;
        c.secNumH = 24;
        c.targetGray = 200;
        return c;
    }

    private static QX_LSC_CORRECTION_INFO correction(QxGvspPixelType type, byte[] src, byte[] dst, byte[] calib, int calibLen) {
        QX_LSC_CORRECTION_INFO c = new QX_LSC_CORRECTION_INFO();
        c.width = W;
        c.height = H;
        c.pixelType = type;
        c.srcBuf = src;
        c.srcBufLen = src == null ? 0 : src.length;
        c.dstBuf = dst;
        c.dstBufSize = dst == null ? 0 : dst.length;
        c.dstBufLen = -7;
        c.calibBuf = calib;
        c.calibBufLen = calibLen;
        return c;
    }

    @Test
    void missingPartsAreRefusedBeforeTheSdk() {
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_LSCCalib(null, null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_LSCCalib(h, null));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_LSCCorrect(null, null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_LSCCorrect(h, null));
        Object[][] calibCases = {
            {"pixelType", (Consumer<QX_LSC_CALIBRATION_INFO>) c -> c.pixelType = null},
            {"srcBuf", (Consumer<QX_LSC_CALIBRATION_INFO>) c -> c.srcBuf = null},
            {"calibBuf", (Consumer<QX_LSC_CALIBRATION_INFO>) c -> c.calibBuf = null},
        };
        for (Object[] row : calibCases) {
            QX_LSC_CALIBRATION_INFO c = calibration(MONO8, new byte[W * H], new byte[4096]);
            @SuppressWarnings("unchecked") Consumer<QX_LSC_CALIBRATION_INFO> clear = (Consumer<QX_LSC_CALIBRATION_INFO>) row[1];
            clear.accept(c);
            assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_LSCCalib(h, c), "calibration " + row[0]);
            assertEquals(-7, c.calibBufLen, row[0] + ": calibBufLen unchanged");
        }
        Object[][] correctCases = {
            {"pixelType", (Consumer<QX_LSC_CORRECTION_INFO>) c -> c.pixelType = null},
            {"srcBuf", (Consumer<QX_LSC_CORRECTION_INFO>) c -> c.srcBuf = null},
            {"dstBuf", (Consumer<QX_LSC_CORRECTION_INFO>) c -> c.dstBuf = null},
            {"calibBuf", (Consumer<QX_LSC_CORRECTION_INFO>) c -> c.calibBuf = null},
        };
        for (Object[] row : correctCases) {
            QX_LSC_CORRECTION_INFO c = correction(MONO8, new byte[W * H], new byte[W * H], new byte[64], 64);
            @SuppressWarnings("unchecked") Consumer<QX_LSC_CORRECTION_INFO> clear = (Consumer<QX_LSC_CORRECTION_INFO>) row[1];
            clear.accept(c);
            assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_LSCCorrect(h, c), "correction " + row[0]);
            assertEquals(-7, c.dstBufLen, row[0] + ": dstBufLen unchanged");
        }
        assertEquals(0, SimControl.callCount(null), "no SDK call at all");
    }

    @Test
    void theRecordsCarryTheFieldsAtTheirOffsets() {
        // {Java length, what reaches the SDK}: lengths beyond the array, and negative ones, give the array's length.
        int[][] lengths = {{1000, 40}, {-1, 40}, {25, 25}, {0, 0}};
        for (int[] length : lengths) {
            SimControl.scriptStatus("QX_CC_LSCCalib", 0x80000042, 1);
            QX_LSC_CALIBRATION_INFO c = calibration(MONO8, new byte[40], new byte[40]);
            c.width = -3;
            c.srcBufLen = length[0];
            c.calibBufSize = length[0];
            c.secNumW = 5;
            c.secNumH = 6;
            c.padCoef = 7;
            c.calibMethod = 8;
            c.targetGray = 9;
            assertEquals(0x80000042, Quorix.QX_CC_LSCCalib(h, c));
            assertEquals(-7, c.calibBufLen, "written only after a success");
            ByteBuffer r = Imaging.sent("QX_CC_LSCCalib", 0, 104);
            String what = "calibration, length " + length[0];
            assertEquals(-3, r.getInt(0), what + ": width bit for bit");
            assertEquals(H, r.getInt(4), what);
            assertEquals(MONO8.getnValue(), r.getInt(8), what);
            assertEquals(0, r.getInt(12), what);
            assertNotEquals(0L, r.getLong(16), what);
            assertEquals(length[1], r.getInt(24), what + ": source length");
            assertEquals(0, r.getInt(28), what);
            assertNotEquals(0L, r.getLong(32), what);
            assertEquals(length[1], r.getInt(40), what + ": capacity");
            assertEquals(0, r.getInt(44), what);
            assertArrayEquals(new int[] {5, 6, 7, 8, 9},
                    new int[] {r.getInt(48), r.getInt(52), r.getInt(56), r.getInt(60), r.getInt(64)}, what);
            Imaging.assertZero(r, 68, 104, what);

            SimControl.scriptStatus("QX_CC_LSCCorrect", 0x80000043, 1);
            QX_LSC_CORRECTION_INFO k = correction(QxGvspPixelType.PixelType_Gvsp_Mono12, new byte[40], new byte[40],
                    new byte[40], length[0]);
            k.srcBufLen = length[0];
            k.dstBufSize = length[0];
            assertEquals(0x80000043, Quorix.QX_CC_LSCCorrect(h, k));
            assertEquals(-7, k.dstBufLen, "written only after a success");
            r = Imaging.sent("QX_CC_LSCCorrect", 0, 96);
            what = "correction, length " + length[0];
            assertEquals(W, r.getInt(0), what);
            assertEquals(H, r.getInt(4), what);
            assertEquals(QxGvspPixelType.PixelType_Gvsp_Mono12.getnValue(), r.getInt(8), what);
            assertEquals(0, r.getInt(12), what);
            assertEquals(length[1], r.getInt(24), what + ": source length");
            assertEquals(0, r.getInt(28), what);
            assertEquals(length[1], r.getInt(40), what + ": capacity");
            assertEquals(0, r.getInt(44), what);
            assertNotEquals(0L, r.getLong(48), what + ": calibration pointer");
            assertEquals(length[1], r.getInt(56), what + ": calibration length");
            Imaging.assertZero(r, 60, 96, what);
        }
        long[] args = SimControl.callArgs("QX_CC_LSCCalib", 0);
        assertEquals(h.handle, args[0], "the handle value as it is");
    }

    /** Calibrates on the vignetted field and corrects it: flat within a few grey levels. */
    private void roundTrip(QxGvspPixelType type, int channels, int target) {
        byte[] field = vignetted(200, channels);
        byte[] calib = new byte[1 << 16];
        QX_LSC_CALIBRATION_INFO c = calibration(type, field, calib);
        c.targetGray = target;
        assertEquals(0, Quorix.QX_CC_LSCCalib(h, c), type.name());
        assertTrue(c.calibBufLen > 32 && c.calibBufLen < calib.length, type + ": calibration length " + c.calibBufLen);
        assertEquals('Q', calib[0], "the blob starts with its magic");
        byte[] calibBefore = calib.clone();

        byte[] corrected = new byte[field.length];
        QX_LSC_CORRECTION_INFO k = correction(type, field, corrected, calib, c.calibBufLen);
        assertEquals(0, Quorix.QX_CC_LSCCorrect(h, k), type.name());
        assertEquals(field.length, k.dstBufLen);
        assertArrayEquals(calibBefore, calib, "the calibration data is left as it was");
        int expected = target != 0 ? target : (field[(H / 2) * W * channels + (W / 2) * channels] & 0xFF);
        int worst = 0;
        for (byte b : corrected) worst = Math.max(worst, Math.abs((b & 0xFF) - expected));
        assertTrue(worst <= 3, type + ": corrected field within 3 grey levels of " + expected + ", worst " + worst);
        int before = 0;
        for (byte b : field) before = Math.max(before, Math.abs((b & 0xFF) - expected));
        assertTrue(before > 60, "the field really was vignetted");

        // In place: the same array as source and destination ends up corrected.
        QX_LSC_CORRECTION_INFO inPlace = correction(type, field, field, calib, c.calibBufLen);
        assertEquals(0, Quorix.QX_CC_LSCCorrect(h, inPlace));
        assertArrayEquals(corrected, field, "corrected in place");
    }

    @Test
    void aVignettedFlatFieldComesOutFlat() {
        roundTrip(MONO8, 1, 200);
        roundTrip(QxGvspPixelType.PixelType_Gvsp_RGB8_Packed, 3, 180);
        roundTrip(QxGvspPixelType.PixelType_Gvsp_BayerRG8, 1, 0);  // 0: the brightest section's level
    }

    @Test
    void badInputGivesTheDocumentedStatusesAndWritesNothing() {
        byte[] field = vignetted(200, 1);
        byte[] calib = new byte[1 << 16];
        QX_LSC_CALIBRATION_INFO ok = calibration(MONO8, field, calib);
        assertEquals(0, Quorix.QX_CC_LSCCalib(h, ok));
        int blobLength = ok.calibBufLen;

        QX_LSC_CALIBRATION_INFO small = calibration(MONO8, field, new byte[blobLength - 1]);
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_LSCCalib(h, small));
        assertEquals(-7, small.calibBufLen, "Java sees no length after a failure");
        assertArrayEquals(new byte[blobLength - 1], small.calibBuf, "nothing written past or into the capacity");

        QX_LSC_CALIBRATION_INFO sections = calibration(MONO8, field, new byte[blobLength]);
        sections.secNumW = 0;
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_LSCCalib(h, sections));
        QX_LSC_CALIBRATION_INFO noWidth = calibration(MONO8, field, new byte[blobLength]);
        noWidth.width = 0;
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_LSCCalib(h, noWidth));
        QX_LSC_CALIBRATION_INFO negative = calibration(MONO8, field, new byte[blobLength]);
        negative.height = -1;
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_LSCCalib(h, negative), "a negative height: more than the image holds");
        // The reference image as its own calibration buffer: the SDK works on two copies, and the
        // calibration's elements go back last, so the array starts with the blob.
        byte[] shared = field.clone();
        QX_LSC_CALIBRATION_INFO both = calibration(MONO8, shared, shared);
        assertEquals(0, Quorix.QX_CC_LSCCalib(h, both));
        assertEquals(blobLength, both.calibBufLen);
        assertArrayEquals(java.util.Arrays.copyOf(calib, blobLength), java.util.Arrays.copyOf(shared, blobLength));
        assertArrayEquals(java.util.Arrays.copyOfRange(field, blobLength, field.length),
                java.util.Arrays.copyOfRange(shared, blobLength, field.length), "the rest as the image was");
        QX_LSC_CALIBRATION_INFO yuv = calibration(QxGvspPixelType.PixelType_Gvsp_YUV422_Packed, field, new byte[blobLength]);
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_LSCCalib(h, yuv));
        QX_LSC_CALIBRATION_INFO shortSource = calibration(MONO8, field, new byte[blobLength]);
        shortSource.srcBufLen = field.length - 1;
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_LSCCalib(h, shortSource));

        byte[] dst = new byte[field.length];
        byte[] damaged = calib.clone();
        damaged[40] ^= 1;
        assertEquals(SimControl.E_DATA_FORMAT, Quorix.QX_CC_LSCCorrect(h, correction(MONO8, field, dst, damaged, blobLength)));
        assertEquals(SimControl.E_DATA_FORMAT, Quorix.QX_CC_LSCCorrect(h, correction(MONO8, field, dst, calib, blobLength - 1)),
                "truncated calibration data");
        QX_LSC_CORRECTION_INFO otherSize = correction(MONO8, field, dst, calib, blobLength);
        otherSize.width = W / 2;
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_LSCCorrect(h, otherSize), "calibrated for another size");
        QX_LSC_CORRECTION_INFO tooSmall = correction(MONO8, field, new byte[field.length - 1], calib, blobLength);
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_LSCCorrect(h, tooSmall));
        assertEquals(-7, tooSmall.dstBufLen);
        assertArrayEquals(new byte[field.length], dst, "no failure wrote into the destination");
    }
}
