package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static quorix.tests.imaging.Images.BGR8;
import static quorix.tests.imaging.Images.MONO8;
import static quorix.tests.imaging.Images.RGB8;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_SAVE_FILE_INFO;
import QuorixWrapper.QuorixDefines.QX_SAVE_FILE_INFO_EX;
import QuorixWrapper.QuorixDefines.QX_SAVE_IAMGE_TYPE;
import QuorixWrapper.QuorixDefines.QX_SAVE_IMAGE_INFO;
import QuorixWrapper.QuorixDefines.QX_SAVE_IMAGE_INFO_EX;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * What the virtual SDK's saving really writes: files of every streamed pixel format, read back by
 * decoders that are not ours (javax.imageio, Pillow, tifffile) and compared with the source pixels.
 */
class SavedImagesTest extends SdkTest {
    private static final QX_SAVE_IAMGE_TYPE BMP = QX_SAVE_IAMGE_TYPE.QX_Image_Bmp;
    private static final QX_SAVE_IAMGE_TYPE JPEG = QX_SAVE_IAMGE_TYPE.QX_Image_Jpeg;
    private static final QX_SAVE_IAMGE_TYPE PNG = QX_SAVE_IAMGE_TYPE.QX_Image_Png;
    private static final QX_SAVE_IAMGE_TYPE TIFF = QX_SAVE_IAMGE_TYPE.QX_Image_Tif;
    private static final int W = 24;  // a multiple of 4 for YUV411, not of 8
    private static final int H = 6;
    private static final int FRAME = 250;  // the ramp wraps at 256 inside the image

    private Handle h;
    private Path work;

    @BeforeEach
    void open() throws IOException {
        h = Images.handle();
        work = Files.createTempDirectory(Paths.get(System.getProperty("quorix.test.work", "/tmp")), "saved");
    }

    /** A source format, the bits of its grey samples (0 for colour), and what it decodes to. */
    static final class Source {
        final QxGvspPixelType format;
        final int greyBits;

        Source(QxGvspPixelType format, int greyBits) {
            this.format = format;
            this.greyBits = greyBits;
        }
    }

    static final Source[] SOURCES = {
        new Source(MONO8, 8),
        new Source(QxGvspPixelType.PixelType_Gvsp_Mono10, 10),
        new Source(QxGvspPixelType.PixelType_Gvsp_Mono12, 12),
        new Source(QxGvspPixelType.PixelType_Gvsp_Mono14, 14),
        new Source(QxGvspPixelType.PixelType_Gvsp_Mono16, 16),
        new Source(QxGvspPixelType.PixelType_Gvsp_Mono10_Packed, 10),
        new Source(QxGvspPixelType.PixelType_Gvsp_Mono12_Packed, 12),
        new Source(QxGvspPixelType.PixelType_Gvsp_Mono10p, 10),
        new Source(QxGvspPixelType.PixelType_Gvsp_Mono12p, 12),
        new Source(QxGvspPixelType.PixelType_Gvsp_BayerRG8, 0),
        new Source(QxGvspPixelType.PixelType_Gvsp_BayerGB12_Packed, 0),
        new Source(QxGvspPixelType.PixelType_Gvsp_BayerBG10p, 0),
        new Source(QxGvspPixelType.PixelType_Gvsp_BayerGR16, 0),
        new Source(RGB8, 0),
        new Source(BGR8, 0),
        new Source(QxGvspPixelType.PixelType_Gvsp_RGBA8_Packed, 0),
        new Source(QxGvspPixelType.PixelType_Gvsp_BGRA8_Packed, 0),
        new Source(QxGvspPixelType.PixelType_Gvsp_YUV422_Packed, 0),
        new Source(QxGvspPixelType.PixelType_Gvsp_YUV422_YUYV_Packed, 0),
        new Source(QxGvspPixelType.PixelType_Gvsp_YUV411_Packed, 0),
        new Source(QxGvspPixelType.PixelType_Gvsp_YUV444_Packed, 0),
    };

    /** What a lossless file of the source must hold: 16-bit grey values, 8-bit grey or RGB. */
    private int[] expected(Source source, byte[] data, boolean keeps16) {
        if (source.greyBits > 8 && keeps16) {
            int[] values = new int[W * H];
            for (int y = 0; y < H; y++) {
                for (int x = 0; x < W; x++) values[y * W + x] = Images.patternSample(x, y, FRAME, source.greyBits);
            }
            return values;
        }
        return Images.unsigned(Images.convert(h, data, source.format, W, H, source.greyBits > 0 ? MONO8 : RGB8));
    }

    private void assertHolds(Source source, QX_SAVE_IAMGE_TYPE type, Images.Decoded decoded, int[] expected) {
        String what = source.format + " as " + type;
        assertEquals(W, decoded.width, what);
        assertEquals(H, decoded.height, what);
        assertEquals(source.greyBits > 0 ? 1 : 3, decoded.channels, what + ": channels");
        boolean deep = source.greyBits > 8 && type != BMP;
        assertEquals(deep ? 16 : 8, decoded.bits, what + ": bits per sample");
        assertArrayEquals(expected, decoded.samples, what + ": the source pixels");
    }

    @Test
    void losslessFilesOfEveryStreamedFormatHoldTheSourcePixels() throws IOException {
        List<Path> pngs = new ArrayList<>();
        List<Path> tiffs = new ArrayList<>();
        for (Source source : SOURCES) {
            byte[] data = Images.pattern(source.format, W, H, FRAME);
            byte[] bmp = Images.encode(h, data, source.format, W, H, BMP, 0, 0);
            assertHolds(source, BMP, Images.imageIo(bmp), expected(source, data, false));
            byte[] png = Images.encode(h, data, source.format, W, H, PNG, 0, 0);
            if (source.greyBits <= 8) assertHolds(source, PNG, Images.imageIo(png), expected(source, data, true));
            pngs.add(Files.write(work.resolve(source.format + ".png"), png));
            tiffs.add(Files.write(work.resolve(source.format + ".tif"), Images.encode(h, data, source.format, W, H, TIFF, 0, 0)));
        }
        List<Images.Decoded> pillow = Images.python("pillow", pngs);
        List<Images.Decoded> tifffile = Images.python("tifffile", tiffs);
        for (int i = 0; i < SOURCES.length; i++) {
            byte[] data = Images.pattern(SOURCES[i].format, W, H, FRAME);
            assertHolds(SOURCES[i], PNG, pillow.get(i), expected(SOURCES[i], data, true));
            assertHolds(SOURCES[i], TIFF, tifffile.get(i), expected(SOURCES[i], data, true));
        }
    }

    @Test
    void compressionMethodsOfPngAndTiffStayLossless() throws IOException {
        QxGvspPixelType mono12 = QxGvspPixelType.PixelType_Gvsp_Mono12;
        byte[] data = Images.pattern(mono12, W, H, FRAME);
        List<Path> tiffs = new ArrayList<>();
        for (int method = 0; method <= 2; method++) {
            tiffs.add(Files.write(work.resolve("method" + method + ".tif"), Images.encode(h, data, mono12, W, H, TIFF, 0, method)));
        }
        List<Path> pngs = new ArrayList<>();
        for (int level : new int[] {1, 9}) {
            pngs.add(Files.write(work.resolve("level" + level + ".png"), Images.encode(h, data, mono12, W, H, PNG, 0, level)));
        }
        int[] expected = expected(new Source(mono12, 12), data, true);
        // tifffile needs a codec package for LZW; Pillow brings its own libtiff.
        for (Images.Decoded d : Images.python("pillow", tiffs)) assertArrayEquals(expected, d.samples);
        for (Images.Decoded d : Images.python("pillow", pngs)) assertArrayEquals(expected, d.samples);
    }

    @Test
    void jpegAtQuality90StaysCloseToTheSource() {
        int w = 320;
        int hgt = 240;
        byte[] rgb = Images.smoothRgb(w, hgt);
        byte[] bgr = Images.convert(h, rgb, RGB8, w, hgt, BGR8);
        byte[] grey = Images.convert(h, rgb, RGB8, w, hgt, MONO8);
        byte[] bayer = Images.mosaic(rgb, w, hgt, Images.RGGB);
        QxGvspPixelType rg8 = QxGvspPixelType.PixelType_Gvsp_BayerRG8;
        Object[][] cases = {{RGB8, rgb, rgb}, {BGR8, bgr, rgb}, {MONO8, grey, grey}, {rg8, bayer, Images.convert(h, bayer, rg8, w, hgt, RGB8)}};
        for (Object[] c : cases) {
            QxGvspPixelType format = (QxGvspPixelType) c[0];
            for (int method = 0; method <= 2; method++) {
                byte[] jpeg = Images.encode(h, (byte[]) c[1], format, w, hgt, JPEG, 90, method);
                Images.Decoded decoded = Images.imageIo(jpeg);
                assertEquals(w, decoded.width);
                assertEquals(hgt, decoded.height);
                double psnr = Images.psnr((byte[]) c[2], decoded.bytes());
                assertTrue(psnr >= 35, format + " method " + method + ": PSNR " + psnr + " dB");
            }
        }
        // The quality is honoured: a lower one gives a smaller file and a farther image.
        byte[] q30 = Images.encode(h, rgb, RGB8, w, hgt, JPEG, 30, 0);
        byte[] q95 = Images.encode(h, rgb, RGB8, w, hgt, JPEG, 95, 0);
        assertTrue(q30.length < q95.length, q30.length + " < " + q95.length);
        assertTrue(Images.psnr(rgb, Images.imageIo(q30).bytes()) < Images.psnr(rgb, Images.imageIo(q95).bytes()));
    }

    @Test
    void theFourNativesWriteTheSameFile() throws IOException {
        byte[] data = Images.pattern(QxGvspPixelType.PixelType_Gvsp_BayerRG8, W, H, 3);
        QxGvspPixelType format = QxGvspPixelType.PixelType_Gvsp_BayerRG8;
        for (QX_SAVE_IAMGE_TYPE type : new QX_SAVE_IAMGE_TYPE[] {BMP, JPEG, PNG, TIFF}) {
            byte[] viaEx3 = Images.encode(h, data, format, W, H, type, 90, 0);

            QX_SAVE_IMAGE_INFO narrow = new QX_SAVE_IMAGE_INFO();
            narrow.data = data;
            narrow.dataLen = data.length;
            narrow.width = W;
            narrow.height = H;
            narrow.pixelType = format;
            narrow.imageType = type;
            narrow.jpgQuality = 90;
            narrow.imageBuffer = new byte[viaEx3.length];
            assertEquals(0, Quorix.QX_CC_SaveImage(h, narrow), type.toString());
            assertArrayEquals(viaEx3, Arrays.copyOf(narrow.imageBuffer, narrow.imageLen), type + " through QX_CC_SaveImage");

            Path file = work.resolve("file." + type);
            QX_SAVE_FILE_INFO toFile = new QX_SAVE_FILE_INFO();
            toFile.data = data;
            toFile.dataLen = data.length;
            toFile.width = W;
            toFile.height = H;
            toFile.pixelType = format;
            toFile.imageType = type;
            toFile.jpgQuality = 90;
            toFile.imagePath = file.toString();
            assertEquals(0, Quorix.QX_CC_SaveImageToFile(h, toFile), type.toString());
            assertArrayEquals(viaEx3, Files.readAllBytes(file), type + " through QX_CC_SaveImageToFile");

            Path fileEx = work.resolve("file-ex." + type);
            assertEquals(0, Quorix.QX_CC_SaveImageToFileEx(h, fileInfoEx(data, format, type, fileEx.toString())));
            assertArrayEquals(viaEx3, Files.readAllBytes(fileEx), type + " through QX_CC_SaveImageToFileEx");
        }
        assertEquals(List.of(), leftovers(), "no temporary files are left behind");
    }

    private static QX_SAVE_FILE_INFO_EX fileInfoEx(byte[] data, QxGvspPixelType format, QX_SAVE_IAMGE_TYPE type, String path) {
        QX_SAVE_FILE_INFO_EX info = new QX_SAVE_FILE_INFO_EX();
        info.data = data;
        info.dataLen = data.length;
        info.width = W;
        info.height = H;
        info.pixelType = format;
        info.imageType = type;
        info.jpgQuality = 90;
        info.imagePath = path;
        return info;
    }

    private List<String> leftovers() throws IOException {
        try (Stream<Path> files = Files.walk(work)) {
            return files.map(Path::toString).filter(p -> p.endsWith(".part")).collect(Collectors.toList());
        }
    }

    @Test
    void aBufferTooSmallGetsTheLengthItNeedsAndNoByteBeyondIt() {
        byte[] data = Images.pattern(MONO8, W, H, 1);
        for (QX_SAVE_IAMGE_TYPE type : new QX_SAVE_IAMGE_TYPE[] {BMP, JPEG, PNG, TIFF}) {
            byte[] whole = Images.encode(h, data, MONO8, W, H, type, 80, 0);
            for (byte[] buffer : new byte[][] {null, new byte[0], new byte[whole.length - 1]}) {
                if (buffer != null) Arrays.fill(buffer, (byte) 0x5A);
                QX_SAVE_IMAGE_INFO_EX info = Images.saveInfo(data, MONO8, W, H, type, 80, 0, buffer);
                assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_SaveImageEx3(h, info), type.toString());
                assertEquals(whole.length, info.imageLen, type + ": the length needed");
                if (buffer != null) {
                    byte[] untouched = new byte[buffer.length];
                    Arrays.fill(untouched, (byte) 0x5A);
                    assertArrayEquals(untouched, buffer, type + ": nothing written");
                }
            }
            byte[] exact = new byte[whole.length];
            QX_SAVE_IMAGE_INFO_EX info = Images.saveInfo(data, MONO8, W, H, type, 80, 0, exact);
            assertEquals(0, Quorix.QX_CC_SaveImageEx3(h, info), type + " in a buffer of exactly its size");
            assertArrayEquals(whole, exact);
        }
    }

    @Test
    void anUnwritablePathFailsAndLeavesNothingBehind() throws IOException {
        byte[] data = Images.pattern(MONO8, W, H, 1);
        Path aFile = Files.write(work.resolve("plain-file"), new byte[] {1, 2, 3});
        Path aFolder = Files.createDirectory(work.resolve("folder"));
        Path kept = Files.write(work.resolve("kept.png"), new byte[] {9, 9});
        String[] paths = {
            work.resolve("missing-folder").resolve("x.png").toString(),  // no such folder
            aFile.resolve("x.png").toString(),                           // a file where a folder should be
            aFolder.toString(),                                          // the path is a folder
            work.resolve("x".repeat(300) + ".png").toString(),           // a name beyond the file system's limit
        };
        for (String path : paths) {
            QX_SAVE_FILE_INFO_EX info = fileInfoEx(data, MONO8, PNG, path);
            assertEquals(SimControl.E_FILE, Quorix.QX_CC_SaveImageToFileEx(h, info), path);
        }
        // A failed save leaves an earlier file at the path as it was.
        QX_SAVE_FILE_INFO_EX badQuality = fileInfoEx(data, MONO8, JPEG, kept.toString());
        badQuality.jpgQuality = 0;
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_SaveImageToFileEx(h, badQuality));
        assertArrayEquals(new byte[] {9, 9}, Files.readAllBytes(kept));
        assertArrayEquals(new byte[] {1, 2, 3}, Files.readAllBytes(aFile));
        assertTrue(Files.isDirectory(aFolder));
        assertEquals(List.of(), leftovers());
        try (Stream<Path> files = Files.list(work)) {
            assertEquals(3, files.count(), "nothing but the three prepared entries");
        }
    }

    @Test
    void longAndNonAsciiPathsReachTheFile() throws IOException {
        byte[] data = Images.pattern(MONO8, W, H, 1);
        // A path of any length through QX_CC_SaveImageToFileEx: folders of 100 characters.
        Path deep = work;
        for (int i = 0; i < 4; i++) deep = deep.resolve(String.valueOf((char) ('a' + i)).repeat(100));
        Files.createDirectories(deep);
        Path longPath = deep.resolve("image.png");
        assertTrue(longPath.toString().length() > 400);
        assertEquals(0, Quorix.QX_CC_SaveImageToFileEx(h, fileInfoEx(data, MONO8, PNG, longPath.toString())));
        assertEquals(W, Images.imageIo(Files.readAllBytes(longPath)).width);
        // Characters beyond ASCII, one outside the Basic Multilingual Plane among them.
        Path named = work.resolve("Bild-\u00e4\u4e2d-\ud83d\udcf7.bmp");
        assertEquals(0, Quorix.QX_CC_SaveImageToFileEx(h, fileInfoEx(data, MONO8, BMP, named.toString())));
        assertTrue(Files.exists(named), "the file carries the name as Java spells it");
        assertFalse(Files.readAllBytes(named).length == 0);
    }

    @Test
    void largeBayerFramesSavedFromBandsMatchTheOneThreadConversion() {
        // Saving demosaics a 2 MP frame in bands of rows on several threads; the file must hold the
        // very image that QX_CC_ConvertPixelTypeEx makes on one.
        int w = 2048;
        int hgt = 1024;
        QxGvspPixelType rg8 = QxGvspPixelType.PixelType_Gvsp_BayerRG8;
        byte[] bayer = Images.mosaic(Images.smoothRgb(w, hgt), w, hgt, Images.RGGB);
        for (int i = 0; i < bayer.length; i += 131) bayer[i] = (byte) (bayer[i] ^ 0x5A);  // texture
        byte[] bmp = Images.encode(h, bayer, rg8, w, hgt, BMP, 0, 0);
        assertArrayEquals(Images.convert(h, bayer, rg8, w, hgt, RGB8), Images.imageIo(bmp).bytes());
    }
}
