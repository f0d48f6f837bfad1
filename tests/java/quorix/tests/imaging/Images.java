package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CONVERSION_INFO_EX;
import QuorixWrapper.QuorixDefines.QX_SAVE_IAMGE_TYPE;
import QuorixWrapper.QuorixDefines.QX_SAVE_IMAGE_INFO_EX;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import javax.imageio.ImageIO;
import quorix.sim.SimControl;

/** Images for the imaging suites: sources, conversions through the SDK, and independent decoders. */
final class Images {
    private Images() {}

    static final QxGvspPixelType MONO8 = QxGvspPixelType.PixelType_Gvsp_Mono8;
    static final QxGvspPixelType RGB8 = QxGvspPixelType.PixelType_Gvsp_RGB8_Packed;
    static final QxGvspPixelType BGR8 = QxGvspPixelType.PixelType_Gvsp_BGR8_Packed;

    /** A handle of the first GigE camera, not opened: the image functions need no open device. */
    static Handle handle() {
        try {
            return Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        } catch (Exception e) {
            throw new AssertionError("no camera", e);
        }
    }

    /** Frame `frame` of the virtual cameras' own test pattern in a pixel format. */
    static byte[] pattern(QxGvspPixelType format, int width, int height, int frame) {
        byte[] bytes = SimControl.expectedFrame(0, format.getnValue(), width, height, frame);
        assertNotNull(bytes, "the test pattern knows " + format);
        return bytes;
    }

    /** The value of pattern pixel i of a `bits`-bit Mono format (docs/simulator.md, "Test patterns"). */
    static int patternSample(int x, int y, int frame, int bits) {
        int t = x + y + frame;
        return ((t & 255) << (bits - 8)) | ((t >> 8) & ((1 << (bits - 8)) - 1));
    }

    /** The image converted by the SDK (RGB8, BGR8 or Mono8) with the handle's settings. */
    static byte[] convert(Handle h, byte[] source, QxGvspPixelType from, int width, int height, QxGvspPixelType to) {
        QX_CONVERSION_INFO_EX info = new QX_CONVERSION_INFO_EX();
        info.width = width;
        info.height = height;
        info.srcPixelType = from;
        info.dstPixelType = to;
        info.srcData = source;
        info.srcDataLen = source.length;
        info.dstBuffer = new byte[width * height * (to == MONO8 ? 1 : 3)];
        assertEquals(0, Quorix.QX_CC_ConvertPixelTypeEx(h, info), "convert " + from + " to " + to);
        return info.dstBuffer;
    }

    static QX_SAVE_IMAGE_INFO_EX saveInfo(byte[] data, QxGvspPixelType format, int width, int height,
            QX_SAVE_IAMGE_TYPE type, int quality, int method, byte[] buffer) {
        QX_SAVE_IMAGE_INFO_EX info = new QX_SAVE_IMAGE_INFO_EX();
        info.data = data;
        info.dataLen = data == null ? 0 : data.length;
        info.pixelType = format;
        info.width = width;
        info.height = height;
        info.imageType = type;
        info.jpgQuality = quality;
        info.methodValue = method;
        info.imageBuffer = buffer;
        return info;
    }

    /** Encodes through QX_CC_SaveImageEx3 into a buffer of ample size; the file's bytes. */
    static byte[] encode(Handle h, byte[] data, QxGvspPixelType format, int width, int height, QX_SAVE_IAMGE_TYPE type,
            int quality, int method) {
        byte[] buffer = new byte[width * height * 8 + 65536];
        QX_SAVE_IMAGE_INFO_EX info = saveInfo(data, format, width, height, type, quality, method, buffer);
        assertEquals(0, Quorix.QX_CC_SaveImageEx3(h, info), "save " + format + " as " + type);
        assertTrue(info.imageLen > 0 && info.imageLen <= buffer.length, "encoded length " + info.imageLen);
        return java.util.Arrays.copyOf(buffer, info.imageLen);
    }

    /** Decoded samples: height x width x channels, row order, channels interleaved. */
    static final class Decoded {
        final int width;
        final int height;
        final int channels;
        final int bits;
        final int[] samples;

        Decoded(int width, int height, int channels, int bits, int[] samples) {
            this.width = width;
            this.height = height;
            this.channels = channels;
            this.bits = bits;
            this.samples = samples;
        }

        /** The samples as bytes, for 8-bit images. */
        byte[] bytes() {
            byte[] out = new byte[samples.length];
            for (int i = 0; i < samples.length; i++) out[i] = (byte) samples[i];
            return out;
        }
    }

    /** javax.imageio's reading of a BMP, JPEG or PNG file (8-bit grey or RGB). */
    static Decoded imageIo(byte[] file) {
        BufferedImage image;
        try {
            image = ImageIO.read(new ByteArrayInputStream(file));
        } catch (IOException e) {
            throw new AssertionError("javax.imageio cannot read the file", e);
        }
        assertNotNull(image, "javax.imageio knows the file");
        int w = image.getWidth();
        int h = image.getHeight();
        int channels = image.getRaster().getNumBands() >= 3 ? 3 : 1;
        assertEquals(8, image.getColorModel().getComponentSize(0), "8 bits per sample");
        int[] samples = new int[w * h * channels];
        for (int c = 0; c < channels; c++) {
            int[] band = image.getRaster().getSamples(0, 0, w, h, c, (int[]) null);
            for (int i = 0; i < band.length; i++) samples[i * channels + c] = band[i];
        }
        return new Decoded(w, h, channels, 8, samples);
    }

    /** A decoder of the Python environment, "pillow" or "tifffile", over several files at once. */
    static List<Decoded> python(String tool, List<Path> files) {
        String python = System.getProperty("quorix.python");
        String source = System.getProperty("quorix.source.dir");
        assertTrue(python != null && Files.isExecutable(Paths.get(python)),
                "the Python environment (system property quorix.python, made by scripts/python-env.sh) is missing: " + python);
        assertNotNull(source, "system property quorix.source.dir");
        List<String> command = new ArrayList<>();
        command.add(python);
        command.add(Paths.get(source, "tests", "python", "decode_images.py").toString());
        List<Path> raws = new ArrayList<>();
        for (Path file : files) {
            Path raw = file.resolveSibling(file.getFileName() + ".raw");
            raws.add(raw);
            command.add(tool + ":" + file + ":" + raw);
        }
        try {
            Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
            String output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
            assertTrue(process.waitFor(60, TimeUnit.SECONDS), "decoder finished");
            assertEquals(0, process.exitValue(), "decoder " + tool + " failed:\n" + output);
            String[] lines = output.trim().split("\n");
            assertEquals(files.size(), lines.length, output);
            List<Decoded> decoded = new ArrayList<>();
            for (int i = 0; i < files.size(); i++) {
                String[] f = lines[i].trim().split(" ");
                int h = Integer.parseInt(f[0]);
                int w = Integer.parseInt(f[1]);
                int channels = Integer.parseInt(f[2]);
                int bits = f[3].equals("uint8") ? 8 : f[3].equals("uint16") ? 16 : -1;
                assertTrue(bits > 0, "sample type " + f[3]);
                byte[] raw = Files.readAllBytes(raws.get(i));
                int[] samples = new int[w * h * channels];
                for (int j = 0; j < samples.length; j++) {
                    samples[j] = bits == 8 ? raw[j] & 0xFF : (raw[2 * j] & 0xFF) | (raw[2 * j + 1] & 0xFF) << 8;
                }
                decoded.add(new Decoded(w, h, channels, bits, samples));
            }
            return decoded;
        } catch (IOException | InterruptedException e) {
            throw new AssertionError("cannot run " + python, e);
        }
    }

    static int[] unsigned(byte[] bytes) {
        int[] out = new int[bytes.length];
        for (int i = 0; i < bytes.length; i++) out[i] = bytes[i] & 0xFF;
        return out;
    }

    /** Peak signal-to-noise ratio of two 8-bit images, in dB. */
    static double psnr(byte[] a, byte[] b) {
        assertEquals(a.length, b.length);
        double sum = 0;
        for (int i = 0; i < a.length; i++) {
            double d = (a[i] & 0xFF) - (b[i] & 0xFF);
            sum += d * d;
        }
        double mse = sum / a.length;
        return mse == 0 ? Double.POSITIVE_INFINITY : 10 * Math.log10(255.0 * 255.0 / mse);
    }

    /** A smooth colour image (gradients and a slow wave), the kind of scene JPEG is made for. */
    static byte[] smoothRgb(int width, int height) {
        byte[] rgb = new byte[width * height * 3];
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                int i = 3 * (y * width + x);
                double wave = 40 * Math.sin(x / 23.0) * Math.cos(y / 17.0);
                rgb[i] = (byte) clamp(40 + 170.0 * x / width + wave);
                rgb[i + 1] = (byte) clamp(30 + 190.0 * y / height - wave / 2);
                rgb[i + 2] = (byte) clamp(200 - 120.0 * (x + y) / (width + height) + wave / 3);
            }
        }
        return rgb;
    }

    /** The Bayer mosaic of an RGB image (cfa: colours 0 R, 1 G, 2 B of the top-left 2x2 tile). */
    static byte[] mosaic(byte[] rgb, int width, int height, int[] cfa) {
        byte[] out = new byte[width * height];
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                out[y * width + x] = rgb[3 * (y * width + x) + cfa[(y & 1) * 2 + (x & 1)]];
            }
        }
        return out;
    }

    static final int[] RGGB = {0, 1, 1, 2};

    static int clamp(double v) {
        return (int) Math.max(0, Math.min(255, Math.round(v)));
    }
}
