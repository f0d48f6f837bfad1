package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static quorix.tests.imaging.Images.MONO8;
import static quorix.tests.imaging.Images.RGB8;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CONTRAST_INFO;
import QuorixWrapper.QuorixDefines.QX_FLIP_INFO;
import QuorixWrapper.QuorixDefines.QX_IMG_FLIP_TYPE;
import QuorixWrapper.QuorixDefines.QX_IMG_ROTATION_ANGLE;
import QuorixWrapper.QuorixDefines.QX_ROTATION_INFO;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Rotation, flipping and contrast: what the natives hand the SDK, and the pixels that come back. */
class TransformsTest extends SdkTest {
    private Handle h;

    @BeforeEach
    void open() {
        h = Images.handle();
        SimControl.clearCalls();
    }

    /** The five operations through their natives, as one kind of call. */
    enum Operation {
        ROTATE_90(QX_IMG_ROTATION_ANGLE.QX_IMAGE_ROTATE_90, null),
        ROTATE_180(QX_IMG_ROTATION_ANGLE.QX_IMAGE_ROTATE_180, null),
        ROTATE_270(QX_IMG_ROTATION_ANGLE.QX_IMAGE_ROTATE_270, null),
        FLIP_VERTICAL(null, QX_IMG_FLIP_TYPE.QX_FLIP_VERTICAL),
        FLIP_HORIZONTAL(null, QX_IMG_FLIP_TYPE.QX_FLIP_HORIZONTAL);

        final QX_IMG_ROTATION_ANGLE angle;
        final QX_IMG_FLIP_TYPE flip;

        Operation(QX_IMG_ROTATION_ANGLE angle, QX_IMG_FLIP_TYPE flip) {
            this.angle = angle;
            this.flip = flip;
        }

        String sdkFunction() {
            return angle != null ? "QX_CC_RotateImage" : "QX_CC_FlipImage";
        }

        boolean swaps() {
            return this == ROTATE_90 || this == ROTATE_270;
        }

        /** Source pixel (x, y) of result pixel (rx, ry), for a source of w x h. */
        int[] sourceOf(int rx, int ry, int w, int h) {
            switch (this) {
                case ROTATE_90: return new int[] {ry, h - 1 - rx};
                case ROTATE_180: return new int[] {w - 1 - rx, h - 1 - ry};
                case ROTATE_270: return new int[] {w - 1 - ry, rx};
                case FLIP_VERTICAL: return new int[] {rx, h - 1 - ry};
                default: return new int[] {w - 1 - rx, ry};
            }
        }
    }

    /** One call's parameter object, whichever its class (the two share their members but the operation). */
    static final class Call {
        final Object info;

        Call(Operation op, QxGvspPixelType format, int w, int h, byte[] src, int srcLen, byte[] dst, int dstSize) {
            info = op.angle != null ? new QX_ROTATION_INFO() : new QX_FLIP_INFO();
            set("enPixelType", format);
            set("nWidth", w);
            set("nHeight", h);
            set("pSrcData", src);
            set("nSrcDataLen", srcLen);
            set("pDstBuf", dst);
            set("nDstBufLen", -7);
            set("nDstBufSize", dstSize);
            set("operation", op.angle != null ? op.angle : op.flip);
        }

        int run(Handle h) {
            return info instanceof QX_ROTATION_INFO ? Quorix.QX_CC_RotateImage(h, (QX_ROTATION_INFO) info)
                                                    : Quorix.QX_CC_FlipImage(h, (QX_FLIP_INFO) info);
        }

        int width() {
            return (Integer) get("nWidth");
        }

        int height() {
            return (Integer) get("nHeight");
        }

        int length() {
            return (Integer) get("nDstBufLen");
        }

        void clear(String field) {
            set(field, null);
        }

        private String member(String field) {
            return !field.equals("operation") ? field : info instanceof QX_ROTATION_INFO ? "enRotationAngle" : "enFlipType";
        }

        private void set(String field, Object value) {
            try {
                info.getClass().getField(member(field)).set(info, value);
            } catch (ReflectiveOperationException e) {
                throw new AssertionError(e);
            }
        }

        private Object get(String field) {
            try {
                return info.getClass().getField(member(field)).get(info);
            } catch (ReflectiveOperationException e) {
                throw new AssertionError(e);
            }
        }
    }

    private static ByteBuffer sentRecord(String fn, int size) {
        byte[] sent = SimControl.callBlob(fn, -1, 0);
        assertNotNull(sent, fn + " logs its record");
        assertEquals(size, sent.length);
        return ByteBuffer.wrap(sent).order(ByteOrder.LITTLE_ENDIAN);
    }

    @Test
    void missingPartsAreRefusedBeforeTheSdk() {
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_RotateImage(null, null));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_FlipImage(null, null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_RotateImage(h, null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_FlipImage(h, null));
        for (Operation op : Operation.values()) {
            for (String part : new String[] {"enPixelType", "pSrcData", "pDstBuf", "operation"}) {
                byte[] dst = new byte[4];
                Call call = new Call(op, MONO8, 2, 2, new byte[] {1, 2, 3, 4}, 4, dst, 4);
                call.clear(part);
                assertEquals(Quorix.STATUS_INVALID_PARAMETER, call.run(h), op + " without " + part);
                assertEquals(2, call.width());
                assertEquals(-7, call.length());
                assertArrayEquals(new byte[4], dst);
            }
        }
        assertEquals(Quorix.STATUS_INVALID_HANDLE, new Call(Operation.ROTATE_90, MONO8, 1, 1, new byte[1], 1, new byte[1], 1).run(null));
        assertEquals(0, SimControl.callCount(null), "no SDK call at all");
    }

    @Test
    void theRecordCarriesTheParametersAtTheirOffsets() {
        // {nSrcDataLen, nDstBufSize} as Java gives them, then as the SDK must see them.
        int[][] lengths = {{9, 12, 9, 12}, {1000, 1000, 40, 33}, {-1, -5, 40, 33}, {0, 0, 0, 0}};
        for (Operation op : Operation.values()) {
            for (int[] l : lengths) {
                SimControl.scriptStatus(op.sdkFunction(), 0x80000042, 1);
                Call call = new Call(op, QxGvspPixelType.PixelType_Gvsp_BGR8_Packed, -3, 7, new byte[40], l[0], new byte[33], l[1]);
                assertEquals(0x80000042, call.run(h), op.toString());
                assertEquals(-3, call.width(), "nothing written back after a failure");
                assertEquals(7, call.height());
                assertEquals(-7, call.length());

                ByteBuffer r = sentRecord(op.sdkFunction(), 88);
                String what = op + " lengths " + l[0] + "/" + l[1];
                assertEquals(QxGvspPixelType.PixelType_Gvsp_BGR8_Packed.getnValue(), r.getInt(0), what);
                assertEquals(-3, r.getInt(4), what);
                assertEquals(7, r.getInt(8), what);
                assertEquals(0, r.getInt(12), what);
                assertNotEquals(0L, r.getLong(16), what);
                assertEquals(l[2], r.getInt(24), what + ": source length within the array");
                assertEquals(0, r.getInt(28), what);
                assertNotEquals(0L, r.getLong(32), what);
                assertEquals(-7, r.getInt(40), what + ": nDstBufLen as Java holds it");
                assertEquals(l[3], r.getInt(44), what + ": capacity within the array");
                assertEquals(op.angle != null ? op.angle.getnValue() : op.flip.getnValue(), r.getInt(48), what);
                for (int i = 52; i < 88; i++) assertEquals(0, r.get(i), what + ": byte " + i);
            }
            assertEquals(h.handle, SimControl.callArgs(op.sdkFunction(), -1)[0]);
        }
    }

    @Test
    void successWritesLengthWidthAndHeightFromTheRecord() {
        byte[] src = Images.pattern(MONO8, 5, 3, 1);
        for (Operation op : Operation.values()) {
            byte[] dst = new byte[20];
            Call call = new Call(op, MONO8, 5, 3, src, 15, dst, 20);
            assertEquals(0, call.run(h), op.toString());
            assertEquals(15, call.length(), op.toString());
            assertEquals(op.swaps() ? 3 : 5, call.width(), op.toString());
            assertEquals(op.swaps() ? 5 : 3, call.height(), op.toString());
        }
        Call small = new Call(Operation.ROTATE_90, MONO8, 5, 3, src, 15, new byte[14], 14);
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, small.run(h));
        assertEquals(5, small.width(), "unchanged after a failure");
        assertEquals(-7, small.length());
    }

    /** Pixels of whole bytes: each result pixel is the source pixel the operation maps to it. */
    @Test
    void everyOperationMovesWholePixels() {
        QxGvspPixelType[] formats = {MONO8, QxGvspPixelType.PixelType_Gvsp_BayerRG8, QxGvspPixelType.PixelType_Gvsp_Mono12,
            QxGvspPixelType.PixelType_Gvsp_BayerGB16, RGB8, QxGvspPixelType.PixelType_Gvsp_BGRA8_Packed,
            QxGvspPixelType.PixelType_Gvsp_YUV444_Packed};
        int w = 7;
        int hgt = 4;
        for (QxGvspPixelType format : formats) {
            byte[] src = Images.pattern(format, w, hgt, 9);
            int n = src.length / (w * hgt);
            for (Operation op : Operation.values()) {
                byte[] dst = new byte[src.length];
                assertEquals(0, new Call(op, format, w, hgt, src, src.length, dst, dst.length).run(h), format + " " + op);
                int rw = op.swaps() ? hgt : w;
                int rh = op.swaps() ? w : hgt;
                byte[] expected = new byte[src.length];
                for (int y = 0; y < rh; y++) {
                    for (int x = 0; x < rw; x++) {
                        int[] s = op.sourceOf(x, y, w, hgt);
                        System.arraycopy(src, (s[1] * w + s[0]) * n, expected, (y * rw + x) * n, n);
                    }
                }
                assertArrayEquals(expected, dst, format + " " + op);
            }
        }
    }

    /** One array as source and destination: the source goes back first, so the result is what stays. */
    @Test
    void oneArrayAsSourceAndDestinationEndsUpHoldingTheResult() {
        int w = 5;
        int hgt = 3;
        byte[] src = Images.pattern(MONO8, w, hgt, 4);
        for (Operation op : Operation.values()) {
            byte[] shared = src.clone();
            Call call = new Call(op, MONO8, w, hgt, shared, shared.length, shared, shared.length);
            assertEquals(0, call.run(h), op.toString());
            int rw = op.swaps() ? hgt : w;
            byte[] expected = new byte[src.length];
            for (int i = 0; i < expected.length; i++) {
                int[] s = op.sourceOf(i % rw, i / rw, w, hgt);
                expected[i] = src[s[1] * w + s[0]];
            }
            assertArrayEquals(expected, shared, op.toString());
            assertEquals(src.length, call.length(), op.toString());
        }
    }

    // Samples of the packed formats, read independently of the SDK.
    private static int[] unpack(byte[] bytes, QxGvspPixelType format, int count, int bits) {
        int[] out = new int[count];
        boolean stream = format.name().endsWith("p");
        for (int i = 0; i < count; i++) {
            if (stream) {
                long bit = (long) i * bits;
                int word = (bytes[(int) (bit >> 3)] & 0xFF) | (bytes[(int) (bit >> 3) + 1] & 0xFF) << 8;
                out[i] = (word >> (bit & 7)) & ((1 << bits) - 1);
            } else {
                int group = 3 * (i / 2);
                int low = (i % 2 == 0 ? bytes[group + 1] : bytes[group + 1] >> 4) & ((1 << (bits - 8)) - 1);
                out[i] = (bytes[group + (i % 2 == 0 ? 0 : 2)] & 0xFF) << (bits - 8) | low;
            }
        }
        return out;
    }

    @Test
    void packedFormatsMoveTheirSamplesAtFullDepth() {
        Object[][] formats = {{QxGvspPixelType.PixelType_Gvsp_Mono12_Packed, 12}, {QxGvspPixelType.PixelType_Gvsp_Mono10_Packed, 10},
            {QxGvspPixelType.PixelType_Gvsp_Mono10p, 10}, {QxGvspPixelType.PixelType_Gvsp_BayerBG12p, 12}};
        int w = 5;  // odd: pixel pairs and bit groups straddle rows
        int hgt = 3;
        for (Object[] f : formats) {
            QxGvspPixelType format = (QxGvspPixelType) f[0];
            int bits = (Integer) f[1];
            byte[] src = Images.pattern(format, w, hgt, 200);
            int[] samples = unpack(src, format, w * hgt, bits);
            for (int i = 0; i < samples.length; i++) assertEquals(Images.patternSample(i % w, i / w, 200, bits), samples[i]);
            for (Operation op : Operation.values()) {
                byte[] dst = new byte[src.length];
                assertEquals(0, new Call(op, format, w, hgt, src, src.length, dst, dst.length).run(h), format + " " + op);
                int[] moved = unpack(dst, format, w * hgt, bits);
                int rw = op.swaps() ? hgt : w;
                for (int i = 0; i < moved.length; i++) {
                    int[] s = op.sourceOf(i % rw, i / rw, w, hgt);
                    assertEquals(samples[s[1] * w + s[0]], moved[i], format + " " + op + " pixel " + i);
                }
            }
        }
    }

    @Test
    void yuvKeepsChromaGroupsAndAveragesThemWhenTheyTurn() {
        // UYVY 4 x 2 with chroma that differs from group to group.
        byte[] uyvy = {10, 1, 20, 2, 30, 3, 40, 4, 50, 5, 60, 6, 70, 7, 80, 8};
        QxGvspPixelType format = QxGvspPixelType.PixelType_Gvsp_YUV422_Packed;
        byte[] dst = new byte[16];
        assertEquals(0, new Call(Operation.ROTATE_180, format, 4, 2, uyvy, 16, dst, 16).run(h));
        assertArrayEquals(new byte[] {70, 8, 80, 7, 50, 6, 60, 5, 30, 4, 40, 3, 10, 2, 20, 1}, dst, "180: groups intact");
        assertEquals(0, new Call(Operation.FLIP_HORIZONTAL, format, 4, 2, uyvy, 16, dst, 16).run(h));
        assertArrayEquals(new byte[] {30, 4, 40, 3, 10, 2, 20, 1, 70, 8, 80, 7, 50, 6, 60, 5}, dst, "mirror: groups intact");
        // 90 degrees: the result is 2 x 4; each new pair takes the mean chroma of its two pixels.
        assertEquals(0, new Call(Operation.ROTATE_90, format, 4, 2, uyvy, 16, dst, 16).run(h));
        byte[] expected = {
            30, 5, 40, 1,  // result row 0: pixel (0,1) Y5 U50 V60 and pixel (0,0) Y1 U10 V20, chroma averaged
            30, 6, 40, 2,
            50, 7, 60, 3,  // pixel (2,1) Y7 U70 V80 and pixel (2,0) Y3 U30 V40
            50, 8, 60, 4};
        assertArrayEquals(expected, dst);
        // A turn whose result width the pixel groups do not allow: 4 x 3 becomes 3 wide.
        assertEquals(SimControl.E_NOT_SUPPORTED, new Call(Operation.ROTATE_90, format, 4, 3, new byte[24], 24, new byte[24], 24).run(h));
    }

    @Test
    void badSizesAndFormatsGiveTheSdkStatus() {
        Object[][] cases = {
            {MONO8, 0, 3, 9, 9, SimControl.E_PARAMETER},                                       // zero width
            {MONO8, 3, -1, 9, 9, SimControl.E_PARAMETER},                                      // height far beyond the source
            {MONO8, 3, 3, 8, 9, SimControl.E_PARAMETER},                                       // source too short
            {MONO8, 3, 3, 9, 8, SimControl.E_BUFFER_TOO_SMALL},                                // destination too short
            {QxGvspPixelType.PixelType_Gvsp_RGB10_Planar, 3, 3, 90, 90, SimControl.E_NOT_SUPPORTED},  // a format the SDK lacks
            {QxGvspPixelType.PixelType_Gvsp_YUV422_Packed, 3, 2, 12, 12, SimControl.E_NOT_SUPPORTED}, // odd YUV422 width
        };
        for (Object[] c : cases) {
            QxGvspPixelType format = (QxGvspPixelType) c[0];
            for (Operation op : Operation.values()) {
                int srcLen = (Integer) c[3];
                int dstLen = (Integer) c[4];
                Call call = new Call(op, format, (Integer) c[1], (Integer) c[2], new byte[srcLen], srcLen, new byte[dstLen], dstLen);
                assertEquals((int) (Integer) c[5], call.run(h), format + " " + Arrays.toString(c) + " " + op);
            }
        }
    }

    private static QX_CONTRAST_INFO contrast(QxGvspPixelType format, int w, int h, byte[] src, byte[] dst, int factor) {
        QX_CONTRAST_INFO info = new QX_CONTRAST_INFO();
        info.pixelType = format;
        info.width = w;
        info.height = h;
        info.data = src;
        info.SrcBufLen = src == null ? 0 : src.length;
        info.pDstBuf = dst;
        info.nDstBufSize = dst == null ? 0 : dst.length;
        info.ContrastFactor = factor;
        return info;
    }

    @Test
    void contrastHandsTheSdkItsRecordAndRefusesMissingParts() {
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_ImageContrast(null, contrast(MONO8, 1, 1, new byte[1], new byte[1], 100)));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_ImageContrast(h, null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_ImageContrast(h, contrast(MONO8, 1, 1, null, new byte[1], 100)));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_ImageContrast(h, contrast(MONO8, 1, 1, new byte[1], null, 100)));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_ImageContrast(h, contrast(null, 1, 1, new byte[1], new byte[1], 100)));
        assertEquals(0, SimControl.callCount(null));

        SimControl.scriptStatus("QX_CC_ImageContrast", 0x80000042, 1);
        QX_CONTRAST_INFO info = contrast(RGB8, -2, 5, new byte[30], new byte[20], 150);
        info.SrcBufLen = 999;
        info.nDstBufSize = 12;
        assertEquals(0x80000042, Quorix.QX_CC_ImageContrast(h, info));
        ByteBuffer r = sentRecord("QX_CC_ImageContrast", 80);
        assertEquals(-2, r.getInt(0));
        assertEquals(5, r.getInt(4));
        assertNotEquals(0L, r.getLong(8));
        assertEquals(30, r.getInt(16), "source length within the array");
        assertEquals(RGB8.getnValue(), r.getInt(20));
        assertNotEquals(0L, r.getLong(24));
        assertEquals(12, r.getInt(32));
        assertEquals(0, r.getInt(36), "the output length goes in as zero");
        assertEquals(150, r.getInt(40));
        for (int i = 44; i < 80; i++) assertEquals(0, r.get(i), "byte " + i);
    }

    @Test
    void contrastScalesAroundMidGreyAndDeliversTheImage() {
        byte[] grey = {0, 64, 100, 127, (byte) 128, (byte) 160, (byte) 200, (byte) 255};
        byte[] dst = new byte[8];
        assertEquals(0, Quorix.QX_CC_ImageContrast(h, contrast(MONO8, 4, 2, grey, dst, 200)));
        assertArrayEquals(new byte[] {0, 0, 72, 126, (byte) 128, (byte) 192, (byte) 255, (byte) 255}, dst);
        assertEquals(0, Quorix.QX_CC_ImageContrast(h, contrast(MONO8, 4, 2, grey, dst, 50)));
        assertArrayEquals(new byte[] {64, 96, 114, 127, (byte) 128, (byte) 144, (byte) 164, (byte) 192}, dst, "rounded away from mid");
        assertEquals(0, Quorix.QX_CC_ImageContrast(h, contrast(MONO8, 4, 2, grey, dst, 100)));
        assertArrayEquals(grey, dst, "100 leaves the image as it is");

        // One array as source and destination: the adjusted image is what stays.
        byte[] shared = grey.clone();
        assertEquals(0, Quorix.QX_CC_ImageContrast(h, contrast(MONO8, 4, 2, shared, shared, 0)));
        byte[] mid = new byte[8];
        Arrays.fill(mid, (byte) 128);
        assertArrayEquals(mid, shared);

        // RGBA: alpha kept; YUV422: chroma kept; Mono12 around 2048.
        byte[] rgba = {(byte) 228, 28, (byte) 128, 7};
        byte[] rgbaOut = new byte[4];
        assertEquals(0, Quorix.QX_CC_ImageContrast(h, contrast(QxGvspPixelType.PixelType_Gvsp_RGBA8_Packed, 1, 1, rgba, rgbaOut, 150)));
        assertArrayEquals(new byte[] {(byte) 255, 0, (byte) 128, 7}, rgbaOut);
        byte[] uyvy = {100, (byte) 228, 28, 28};
        byte[] uyvyOut = new byte[4];
        assertEquals(0, Quorix.QX_CC_ImageContrast(h, contrast(QxGvspPixelType.PixelType_Gvsp_YUV422_Packed, 2, 1, uyvy, uyvyOut, 150)));
        assertArrayEquals(new byte[] {100, (byte) 255, 28, 0}, uyvyOut);
        byte[] mono12 = {0x00, 0x09, (byte) 0xFF, 0x0F};  // 0x900 and 0xFFF
        byte[] mono12Out = new byte[4];
        assertEquals(0, Quorix.QX_CC_ImageContrast(h, contrast(QxGvspPixelType.PixelType_Gvsp_Mono12, 2, 1, mono12, mono12Out, 200)));
        assertArrayEquals(new byte[] {0x00, 0x0A, (byte) 0xFF, 0x0F}, mono12Out, "2048 + 2 x 256 = 0xA00; 0xFFF saturates");

        assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_ImageContrast(h, contrast(MONO8, 4, 2, grey, new byte[7], 100)));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_ImageContrast(h, contrast(MONO8, 4, 2, grey, dst, 10001)));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_ImageContrast(h, contrast(MONO8, 0, 2, grey, dst, 100)));
    }
}
