package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static quorix.tests.imaging.Images.MONO8;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_SAVE_FILE_INFO;
import QuorixWrapper.QuorixDefines.QX_SAVE_FILE_INFO_EX;
import QuorixWrapper.QuorixDefines.QX_SAVE_IAMGE_TYPE;
import QuorixWrapper.QuorixDefines.QX_SAVE_IMAGE_INFO;
import QuorixWrapper.QuorixDefines.QX_SAVE_IMAGE_INFO_EX;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** The four saving natives: what they hand the SDK, what they write back and trace, and bad input. */
class ImageSavingTest extends SdkTest {
    private static final QX_SAVE_IAMGE_TYPE BMP = QX_SAVE_IAMGE_TYPE.QX_Image_Bmp;
    private static final QX_SAVE_IAMGE_TYPE JPEG = QX_SAVE_IAMGE_TYPE.QX_Image_Jpeg;
    private static final QX_SAVE_IAMGE_TYPE PNG = QX_SAVE_IAMGE_TYPE.QX_Image_Png;
    private static final QxGvspPixelType BG12 = QxGvspPixelType.PixelType_Gvsp_BayerBG12;

    private Handle h;

    @BeforeEach
    void open() {
        h = Images.handle();
        SimControl.clearCalls();
        trace = quorix.tests.Trace.fromNow();
    }

    /** One of the four natives over a uniform view of its parameter object. */
    enum Kind {
        SAVE("QX_CC_SaveImageEx2", 64), SAVE_EX3("QX_CC_SaveImageEx3", 64), TO_FILE("QX_CC_SaveImageToFile", 328),
        TO_FILE_EX("QX_CC_SaveImageToFileEx", 80);

        final String sdkFunction;
        final int recordSize;

        Kind(String sdkFunction, int recordSize) {
            this.sdkFunction = sdkFunction;
            this.recordSize = recordSize;
        }

        boolean toFile() {
            return this == TO_FILE || this == TO_FILE_EX;
        }

        Object info(byte[] data, int dataLen, int width, int height, QxGvspPixelType format, QX_SAVE_IAMGE_TYPE type,
                int quality, int method, byte[] buffer, String path) {
            Object info;
            switch (this) {
                case SAVE: info = new QX_SAVE_IMAGE_INFO(); break;
                case SAVE_EX3: info = new QX_SAVE_IMAGE_INFO_EX(); break;
                case TO_FILE: info = new QX_SAVE_FILE_INFO(); break;
                default: info = new QX_SAVE_FILE_INFO_EX(); break;
            }
            set(info, "data", data);
            set(info, "dataLen", dataLen);
            boolean narrow = this == SAVE || this == TO_FILE;
            set(info, "width", narrow ? (Object) (short) width : width);
            set(info, "height", narrow ? (Object) (short) height : height);
            set(info, "pixelType", format);
            set(info, "imageType", type);
            set(info, "jpgQuality", quality);
            set(info, "methodValue", method);
            if (toFile()) {
                set(info, "imagePath", path);
            } else {
                set(info, "imageBuffer", buffer);
                set(info, "imageLen", -7);
            }
            return info;
        }

        int run(Handle h, Object info) {
            switch (this) {
                case SAVE: return Quorix.QX_CC_SaveImage(h, (QX_SAVE_IMAGE_INFO) info);
                case SAVE_EX3: return Quorix.QX_CC_SaveImageEx3(h, (QX_SAVE_IMAGE_INFO_EX) info);
                case TO_FILE: return Quorix.QX_CC_SaveImageToFile(h, (QX_SAVE_FILE_INFO) info);
                default: return Quorix.QX_CC_SaveImageToFileEx(h, (QX_SAVE_FILE_INFO_EX) info);
            }
        }

        static void set(Object info, String field, Object value) {
            try {
                info.getClass().getField(field).set(info, value);
            } catch (ReflectiveOperationException e) {
                throw new AssertionError(e);
            }
        }

        static int imageLen(Object info) {
            try {
                return info.getClass().getField("imageLen").getInt(info);
            } catch (ReflectiveOperationException e) {
                throw new AssertionError(e);
            }
        }
    }

    private ByteBuffer sentRecord(Kind kind) {
        byte[] sent = SimControl.callBlob(kind.sdkFunction, -1, 0);
        assertNotNull(sent, kind + " logs its record");
        assertEquals(kind.recordSize, sent.length);
        return ByteBuffer.wrap(sent).order(ByteOrder.LITTLE_ENDIAN);
    }

    private String path(String name) {
        return Paths.get(System.getProperty("quorix.test.work", "/tmp"), name).toString();
    }

    @Test
    void missingPartsAreRefusedBeforeTheSdk() {
        for (Kind kind : Kind.values()) {
            assertEquals(Quorix.STATUS_INVALID_HANDLE, kind.run(null, null), kind.toString());
            assertEquals(Quorix.STATUS_INVALID_PARAMETER, kind.run(h, null), kind.toString());
            List<String> parts = kind.toFile() ? List.of("data", "pixelType", "imageType", "imagePath")
                                               : List.of("data", "pixelType", "imageType");
            for (String part : parts) {
                byte[] buffer = new byte[16];
                Object info = kind.info(new byte[4], 4, 2, 2, MONO8, BMP, 0, 0, buffer, path("missing.bmp"));
                assertEquals(Quorix.STATUS_INVALID_HANDLE, kind.run(null, info), kind + " " + part);
                Kind.set(info, part, null);
                assertEquals(Quorix.STATUS_INVALID_PARAMETER, kind.run(h, info), kind + " without " + part);
                if (!kind.toFile()) assertEquals(-7, Kind.imageLen(info), kind + ": imageLen untouched");
                assertArrayEquals(new byte[16], buffer);
            }
        }
        assertEquals(0, SimControl.callCount(null), "no SDK call at all");
        // QX_CC_SaveImageEx3 reports the quality right after reading it, before the two enums.
        assertEquals(List.of("jpg quality: 0", "jpg quality: 0"), trace.lines());
    }

    @Test
    void bufferRecordsCarryTheParametersAtTheirOffsets() {
        // {dataLen as Java gives it, as the SDK must see it}
        int[][] lengths = {{5, 5}, {1000, 40}, {-1, 40}};
        for (Kind kind : new Kind[] {Kind.SAVE, Kind.SAVE_EX3}) {
            for (int[] l : lengths) {
                for (byte[] buffer : new byte[][] {new byte[33], null}) {
                    SimControl.scriptStatus(kind.sdkFunction, 0x80000042, 1);
                    Object info = kind.info(new byte[40], l[0], -3, 7, BG12, JPEG, 77, -1, buffer, null);
                    assertEquals(0x80000042, kind.run(h, info), kind.toString());
                    ByteBuffer r = sentRecord(kind);
                    String what = kind + " dataLen " + l[0] + (buffer == null ? " without buffer" : "");
                    assertNotEquals(0L, r.getLong(0), what);
                    assertEquals(l[1], r.getInt(8), what + ": within the array");
                    assertEquals(BG12.value, r.getInt(12), what + ": the constant's value");
                    if (kind == Kind.SAVE) {
                        assertEquals(0xFFFD, r.getShort(16) & 0xFFFF, what + ": width bit for bit");
                        assertEquals(7, r.getShort(18), what);
                        assertEquals(0, r.getInt(20), what);
                    } else {
                        assertEquals(-3, r.getInt(16), what);
                        assertEquals(7, r.getInt(20), what);
                    }
                    assertEquals(buffer == null, r.getLong(24) == 0L, what + ": destination pointer");
                    assertEquals(0, r.getInt(32), what);
                    assertEquals(buffer == null ? 0 : 33, r.getInt(36), what + ": capacity");
                    assertEquals(JPEG.getnValue(), r.getInt(40), what);
                    assertEquals(77, r.getInt(44), what);
                    assertEquals(-1, r.getInt(48), what + ": method value passed through");
                    for (int i = 52; i < 64; i++) assertEquals(0, r.get(i), what + ": byte " + i);
                    assertEquals(0, Kind.imageLen(info), what + ": imageLen written whatever the status");
                }
            }
            assertEquals(h.handle, SimControl.callArgs(kind.sdkFunction, -1)[0]);
        }
    }

    @Test
    void bufferNativesWriteBackAndTraceAsTheyShould() {
        // The SDK's own failure with a length it leaves in the record: written back all the same.
        for (Kind kind : new Kind[] {Kind.SAVE, Kind.SAVE_EX3}) {
            byte[] scripted = new byte[64];
            // The record as the SDK leaves it: the sizes line reads it after the call.
            ByteBuffer.wrap(scripted).order(ByteOrder.LITTLE_ENDIAN).putInt(8, 10).putInt(32, 4321);
            SimControl.scriptOutput(kind.sdkFunction, 1, scripted);
            trace = quorix.tests.Trace.fromNow();
            Object info = kind.info(new byte[10], 10, 2, 2, MONO8, QX_SAVE_IAMGE_TYPE.QX_Image_Undefined, 77, 0, null, null);
            assertEquals(SimControl.E_NOT_SUPPORTED, kind.run(h, info), kind.toString());
            assertEquals(4321, Kind.imageLen(info), kind + ": what the SDK left in the output field");
            String expected = kind == Kind.SAVE ? "nSrcImgSize: 10, nBufferSize: 0, nDstImgSize: 4321, nRet: 0x80000001!"
                                                : "jpg quality: 77";
            assertEquals(List.of(expected), trace.lines(), kind.toString());
        }
        // A success: the sizes line with status 0, printed as %#x prints it.
        trace = quorix.tests.Trace.fromNow();
        byte[] buffer = new byte[2000];
        Object info = Kind.SAVE.info(new byte[4], 4, 4, 1, MONO8, BMP, 0, 0, buffer, null);
        assertEquals(0, Kind.SAVE.run(h, info));
        int length = Kind.imageLen(info);
        assertEquals(54 + 1024 + 4, length, "8-bit bitmap: headers, palette, one padded row");
        assertEquals(List.of("nSrcImgSize: 4, nBufferSize: 2000, nDstImgSize: " + length + ", nRet: 0!"), trace.lines());
    }

    @Test
    void oneArrayAsSourceAndDestinationEndsUpHoldingTheFile() {
        for (Kind kind : new Kind[] {Kind.SAVE, Kind.SAVE_EX3}) {
            byte[] shared = new byte[4000];
            byte[] pixels = new byte[16];
            for (int i = 0; i < 16; i++) pixels[i] = shared[i] = (byte) (i * 16);
            Object info = kind.info(shared, 16, 4, 4, MONO8, BMP, 0, 0, shared, null);
            assertEquals(0, kind.run(h, info), kind.toString());
            int length = Kind.imageLen(info);
            Images.Decoded decoded = Images.imageIo(Arrays.copyOf(shared, length));
            assertArrayEquals(Images.unsigned(pixels), decoded.samples, kind + ": the source released first, the file last");
        }
    }

    @Test
    void fileRecordsCarryThePathAndTheParameters() throws Exception {
        String path = path("record.png");
        for (Kind kind : new Kind[] {Kind.TO_FILE, Kind.TO_FILE_EX}) {
            SimControl.scriptStatus(kind.sdkFunction, 0x80000042, 1);
            Object info = kind.info(new byte[40], 1000, -3, 7, BG12, PNG, 77, 9, null, path);
            assertEquals(0x80000042, kind.run(h, info), kind.toString());
            ByteBuffer r = sentRecord(kind);
            byte[] pathBytes = path.getBytes(StandardCharsets.UTF_8);
            if (kind == Kind.TO_FILE) {
                assertEquals(BG12.getnValue(), r.getInt(0));
                assertEquals(0, r.getInt(4));
                assertNotEquals(0L, r.getLong(8));
                assertEquals(40, r.getInt(16), "within the array");
                assertEquals(0xFFFD, r.getShort(20) & 0xFFFF);
                assertEquals(7, r.getShort(22));
                assertEquals(PNG.getnValue(), r.getInt(24));
                assertEquals(77, r.getInt(28));
                byte[] field = Arrays.copyOfRange(r.array(), 32, 32 + 256);
                assertArrayEquals(Arrays.copyOf(pathBytes, 256), field, "the path and zeros after it");
                assertEquals(9, r.getInt(288));
                for (int i = 292; i < 328; i++) assertEquals(0, r.get(i), "byte " + i);
            } else {
                assertEquals(-3, r.getInt(0));
                assertEquals(7, r.getInt(4));
                assertEquals(BG12.getnValue(), r.getInt(8));
                assertEquals(0, r.getInt(12));
                assertNotEquals(0L, r.getLong(16));
                assertEquals(40, r.getInt(24));
                assertEquals(PNG.getnValue(), r.getInt(28));
                assertNotEquals(0L, r.getLong(32), "a pointer to the path's characters");
                assertEquals(77, r.getInt(40));
                assertEquals(9, r.getInt(44));
                for (int i = 48; i < 80; i++) assertEquals(0, r.get(i), "byte " + i);
                assertArrayEquals(pathBytes, SimControl.callBlob(kind.sdkFunction, -1, 1), "the characters it points at");
            }
        }
    }

    @Test
    void theRecordsPathFieldTakes255BytesAndNoMore() throws Exception {
        byte[] data = Images.pattern(MONO8, 4, 2, 1);
        Path folder = Files.createTempDirectory(Paths.get(System.getProperty("quorix.test.work", "/tmp")), "p");
        String stem = folder + "/";
        String fits = stem + "x".repeat(255 - stem.length() - 4) + ".bmp";
        assertEquals(255, fits.length());
        assertEquals(0, Kind.TO_FILE.run(h, Kind.TO_FILE.info(data, 8, 4, 2, MONO8, BMP, 0, 0, null, fits)));
        assertEquals(Images.imageIo(Files.readAllBytes(Paths.get(fits))).width, 4, "a 255-byte path is a file");

        trace = quorix.tests.Trace.fromNow();
        String tooLong = stem + "x".repeat(256 - stem.length() - 4) + ".bmp";
        assertEquals(SimControl.E_PARAMETER, Kind.TO_FILE.run(h, Kind.TO_FILE.info(data, 8, 4, 2, MONO8, BMP, 0, 0, null, tooLong)),
                "the SDK's status for the empty path");
        assertEquals(List.of("ZFL_STRCPY_S return error 34"), trace.lines(), "the bounded copy's failure");
        byte[] field = Arrays.copyOfRange(SimControl.callBlob("QX_CC_SaveImageToFile", -1, 0), 32, 288);
        assertArrayEquals(new byte[256], field, "the path field stays empty");
        assertEquals(false, Files.exists(Paths.get(tooLong)));

        // Non-ASCII characters reach the record as their modified UTF-8 bytes.
        String named = stem + "\u00e4\ud83d\udcf7.bmp";
        assertEquals(0, Kind.TO_FILE.run(h, Kind.TO_FILE.info(data, 8, 4, 2, MONO8, BMP, 0, 0, null, named)));
        byte[] sent = Arrays.copyOfRange(SimControl.callBlob("QX_CC_SaveImageToFile", -1, 0), 32, 288);
        byte[] modified = new byte[] {(byte) 0xC3, (byte) 0xA4, (byte) 0xED, (byte) 0xA0, (byte) 0xBD, (byte) 0xED, (byte) 0xB3, (byte) 0xB7};
        int at = stem.length();
        assertArrayEquals(modified, Arrays.copyOfRange(sent, at, at + modified.length));
        assertEquals(true, Files.exists(Paths.get(named)), "the file has the name Java spelt");
    }

    @Test
    void badInputGetsTheSdksStatus() {
        byte[] data = new byte[64];
        Object[][] cases = {
            // width, height, dataLen, pixel format, file format, quality, method, status
            {4, 4, 16, MONO8, QX_SAVE_IAMGE_TYPE.QX_Image_Undefined, 90, 0, SimControl.E_NOT_SUPPORTED},
            {4, 4, 16, QxGvspPixelType.PixelType_Gvsp_Mono1p, BMP, 90, 0, SimControl.E_NOT_SUPPORTED},
            {4, 4, 64, QxGvspPixelType.PixelType_Gvsp_RGB16_Planar, PNG, 90, 0, SimControl.E_NOT_SUPPORTED},
            {3, 2, 12, QxGvspPixelType.PixelType_Gvsp_YUV422_Packed, BMP, 90, 0, SimControl.E_NOT_SUPPORTED},
            {0, 4, 16, MONO8, BMP, 90, 0, SimControl.E_PARAMETER},
            {4, 0, 16, MONO8, BMP, 90, 0, SimControl.E_PARAMETER},
            {4, -4, 16, MONO8, BMP, 90, 0, SimControl.E_PARAMETER},  // 65532 or 4294967292 rows: far beyond the data
            {4, 4, 15, MONO8, BMP, 90, 0, SimControl.E_PARAMETER},   // data shorter than the image
            {4, 4, 16, MONO8, JPEG, 0, 0, SimControl.E_PARAMETER},
            {4, 4, 16, MONO8, JPEG, 101, 0, SimControl.E_PARAMETER},
            {4, 4, 16, MONO8, JPEG, 90, 3, SimControl.E_PARAMETER},
            {4, 4, 16, MONO8, PNG, 90, 10, SimControl.E_PARAMETER},
            {4, 4, 16, MONO8, QX_SAVE_IAMGE_TYPE.QX_Image_Tif, 90, 3, SimControl.E_PARAMETER},
        };
        for (Kind kind : Kind.values()) {
            for (Object[] c : cases) {
                String file = path("bad-" + kind + ".img");
                Object info = kind.info(data, (Integer) c[2], (Integer) c[0], (Integer) c[1], (QxGvspPixelType) c[3],
                        (QX_SAVE_IAMGE_TYPE) c[4], (Integer) c[5], (Integer) c[6], new byte[4096], file);
                assertEquals((int) (Integer) c[7], kind.run(h, info), kind + " " + Arrays.toString(c));
                assertEquals(false, Files.exists(Paths.get(file)), kind + ": no file");
            }
        }
        // The JPEG format's own size limit, beyond 16 bits.
        byte[] wide = new byte[70000];
        assertEquals(SimControl.E_NOT_SUPPORTED,
                Kind.SAVE_EX3.run(h, Kind.SAVE_EX3.info(wide, wide.length, 70000, 1, MONO8, JPEG, 90, 0, new byte[1 << 20], null)));
        assertEquals(0, Kind.SAVE_EX3.run(h, Kind.SAVE_EX3.info(wide, wide.length, 70000, 1, MONO8, PNG, 0, 0, new byte[1 << 20], null)),
                "PNG takes it");
    }
}
