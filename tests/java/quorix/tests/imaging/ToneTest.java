package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static quorix.tests.imaging.Images.MONO8;
import static quorix.tests.imaging.Images.RGB8;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_CC_GAMMA_TYPE;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_GAMMA_INFO;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import java.util.List;
import java.util.function.ToIntFunction;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * The tone setters: what they hand the SDK, and what the settings do to the handle's later
 * conversions (QX_CC_ConvertPixelType and the converted frames).
 */
class ToneTest extends SdkTest {
    private static final QxGvspPixelType RG8 = QxGvspPixelType.PixelType_Gvsp_BayerRG8;
    private Handle h;

    @BeforeEach
    void open() {
        h = Images.handle();
        SimControl.clearCalls();
    }

    private static long bits(float f) {
        return Float.floatToRawIntBits(f) & 0xFFFFFFFFL;
    }

    /** One setter call, the SDK function it must reach and the arguments after the handle. */
    static final class SetterCase {
        final String name;
        final ToIntFunction<Handle> call;
        final String sdkFunction;
        final long[] args;

        SetterCase(String name, ToIntFunction<Handle> call, String sdkFunction, long... args) {
            this.name = name;
            this.call = call;
            this.sdkFunction = sdkFunction;
            this.args = args;
        }
    }

    static final List<SetterCase> SETTERS = List.of(
        new SetterCase("gamma Mono8 0.5", x -> Quorix.QX_CC_SetGammaValue(x, MONO8, 0.5f), "QX_CC_SetGammaValue",
            MONO8.getnValue(), bits(0.5f)),
        new SetterCase("gamma NaN", x -> Quorix.QX_CC_SetGammaValue(x, RG8, Float.NaN), "QX_CC_SetGammaValue",
            RG8.getnValue(), bits(Float.NaN)),
        new SetterCase("Bayer gamma 2.2", x -> Quorix.QX_CC_SetBayerGammaValue(x, 2.2f), "QX_CC_SetBayerGammaValue", bits(2.2f)),
        new SetterCase("Bayer gamma -1", x -> Quorix.QX_CC_SetBayerGammaValue(x, -1f), "QX_CC_SetBayerGammaValue", bits(-1f)),
        new SetterCase("quality 2", x -> Quorix.QX_CC_SetBayerCvtQuality(x, 2), "QX_CC_SetBayerCvtQuality", 2),
        new SetterCase("quality -1", x -> Quorix.QX_CC_SetBayerCvtQuality(x, -1), "QX_CC_SetBayerCvtQuality", 0xFFFFFFFFL),
        new SetterCase("filter on", x -> Quorix.QX_CC_SetBayerFilterEnable(x, true), "QX_CC_SetBayerFilterEnable", 1),
        new SetterCase("filter off", x -> Quorix.QX_CC_SetBayerFilterEnable(x, false), "QX_CC_SetBayerFilterEnable", 0));

    @Test
    void settersPassTheirValuesAndTheSdkStatus() {
        for (SetterCase c : SETTERS) {
            assertEquals(Quorix.STATUS_INVALID_HANDLE, c.call.applyAsInt(null), c.name);
            assertEquals(0, SimControl.callCount(c.sdkFunction), c.name + ": a null Handle reaches no SDK call");
            SimControl.scriptStatus(c.sdkFunction, 0x80000077, 1);
            assertEquals(0x80000077, c.call.applyAsInt(h), c.name + ": the SDK's status");
            long[] args = SimControl.callArgs(c.sdkFunction, -1);
            assertEquals(1 + c.args.length, args.length, c.name);
            assertEquals(h.handle, args[0], c.name);
            for (int i = 0; i < c.args.length; i++) assertEquals(c.args[i], args[i + 1], c.name + " argument " + (i + 1));
            SimControl.clearCalls();
        }
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_SetGammaValue(h, null, 1f));
        assertEquals(0, SimControl.callCount(null));
        // Values the virtual SDK refuses, passed on unchecked by the library.
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_SetGammaValue(h, MONO8, 0f));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_SetGammaValue(h, MONO8, Float.NaN));
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_SetGammaValue(h, QxGvspPixelType.PixelType_Gvsp_Mono1p, 1f));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_SetBayerGammaValue(h, 4.5f));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_SetBayerCvtQuality(h, 3));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_SetBayerCvtQuality(h, -1));
    }

    private static QX_GAMMA_INFO gamma(QX_CC_GAMMA_TYPE type, float value, byte[] curve, int length) {
        QX_GAMMA_INFO info = new QX_GAMMA_INFO();
        info.GammaType = type;
        info.GammaValue = value;
        info.GammaCurveBuf = curve;
        info.GammaCurveBufLen = length;
        return info;
    }

    @Test
    void bayerGammaParametersReachTheSdkAsTheirRecord() {
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_SetBayerGammaParam(null, gamma(QX_CC_GAMMA_TYPE.QX_GAMMA_TYPE_VALUE, 1, new byte[1], 1)));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_SetBayerGammaParam(h, null));
        for (QX_CC_GAMMA_TYPE type : QX_CC_GAMMA_TYPE.values()) {
            assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_SetBayerGammaParam(h, gamma(type, 1, null, 0)),
                    type + ": a null curve is refused whatever the type");
        }
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_SetBayerGammaParam(h, gamma(null, 1, new byte[4], 4)));
        assertEquals(0, SimControl.callCount(null));

        byte[] curve = new byte[300];
        for (int i = 0; i < curve.length; i++) curve[i] = (byte) (255 - i);
        int[][] lengths = {{256, 256}, {1000, 300}, {-1, 300}, {0, 0}};
        for (int[] l : lengths) {
            SimControl.scriptStatus("QX_CC_SetBayerGammaParam", 0x80000042, 1);
            assertEquals(0x80000042, Quorix.QX_CC_SetBayerGammaParam(h, gamma(QX_CC_GAMMA_TYPE.QX_GAMMA_TYPE_USER_CURVE, 1.75f, curve, l[0])));
            ByteBuffer r = ByteBuffer.wrap(SimControl.callBlob("QX_CC_SetBayerGammaParam", -1, 0)).order(ByteOrder.LITTLE_ENDIAN);
            assertEquals(56, r.capacity());
            assertEquals(2, r.getInt(0));
            assertEquals(1.75f, r.getFloat(4));
            assertNotEquals(0L, r.getLong(8));
            assertEquals(l[1], r.getInt(16), "curve length within the array");
            for (int i = 20; i < 56; i++) assertEquals(0, r.get(i), "byte " + i);
            byte[] sentCurve = SimControl.callBlob("QX_CC_SetBayerGammaParam", -1, 1);
            assertArrayEquals(Arrays.copyOf(curve, l[1]), sentCurve, "the curve's elements");
        }
    }

    private static byte[] curveOf(double gamma) {
        byte[] table = new byte[256];
        for (int i = 0; i < 256; i++) table[i] = (byte) Math.round(255 * Math.pow(i / 255.0, gamma));
        return table;
    }

    private static byte[] apply(byte[] table, byte[] image) {
        byte[] out = new byte[image.length];
        for (int i = 0; i < image.length; i++) out[i] = table[image[i] & 0xFF];
        return out;
    }

    @Test
    void gammaOfAFormatChangesThatFormatsLaterConversions() {
        byte[] grey = Images.pattern(MONO8, 16, 16, 1);
        byte[] plain = Images.convert(h, grey, MONO8, 16, 16, RGB8);
        QxGvspPixelType mono12 = QxGvspPixelType.PixelType_Gvsp_Mono12;
        byte[] deep = Images.pattern(mono12, 16, 16, 1);
        byte[] deepPlain = Images.convert(h, deep, mono12, 16, 16, RGB8);

        byte[] plainMono = Images.convert(h, grey, MONO8, 16, 16, MONO8);

        assertEquals(0, Quorix.QX_CC_SetGammaValue(h, MONO8, 0.5f));
        byte[] brighter = Images.convert(h, grey, MONO8, 16, 16, RGB8);
        assertArrayEquals(apply(curveOf(0.5), plain), brighter, "out = 255 (in / 255) ^ 0.5");
        assertArrayEquals(apply(curveOf(0.5), plainMono), Images.convert(h, grey, MONO8, 16, 16, MONO8), "Mono8 targets too");
        assertArrayEquals(deepPlain, Images.convert(h, deep, mono12, 16, 16, RGB8), "another format is not touched");

        Handle other = Images.handle();
        assertArrayEquals(plain, Images.convert(other, grey, MONO8, 16, 16, RGB8), "another handle is not touched");

        assertEquals(0, Quorix.QX_CC_SetGammaValue(h, MONO8, 1f));
        assertArrayEquals(plain, Images.convert(h, grey, MONO8, 16, 16, RGB8), "gamma 1 is the plain conversion again");
    }

    @Test
    void bayerGammaAppliesToBayerSourcesAndTheFormatsOwnGammaWins() {
        int w = 16;
        byte[] bayer = Images.mosaic(Images.smoothRgb(w, w), w, w, Images.RGGB);
        byte[] plain = Images.convert(h, bayer, RG8, w, w, RGB8);
        byte[] grey = Images.pattern(MONO8, w, w, 1);
        byte[] greyPlain = Images.convert(h, grey, MONO8, w, w, RGB8);

        assertEquals(0, Quorix.QX_CC_SetBayerGammaValue(h, 2f));
        assertArrayEquals(apply(curveOf(2), plain), Images.convert(h, bayer, RG8, w, w, RGB8));
        assertArrayEquals(greyPlain, Images.convert(h, grey, MONO8, w, w, RGB8), "Mono sources are not Bayer");

        byte[] inverse = new byte[256];
        for (int i = 0; i < 256; i++) inverse[i] = (byte) (255 - i);
        assertEquals(0, Quorix.QX_CC_SetBayerGammaParam(h, gamma(QX_CC_GAMMA_TYPE.QX_GAMMA_TYPE_USER_CURVE, 0, inverse, 256)));
        assertArrayEquals(apply(inverse, plain), Images.convert(h, bayer, RG8, w, w, RGB8), "the user's curve");
        assertEquals(SimControl.E_PARAMETER,
                Quorix.QX_CC_SetBayerGammaParam(h, gamma(QX_CC_GAMMA_TYPE.QX_GAMMA_TYPE_USER_CURVE, 0, inverse, 255)),
                "a curve needs 256 entries");

        assertEquals(0, Quorix.QX_CC_SetBayerGammaParam(h, gamma(QX_CC_GAMMA_TYPE.QX_GAMMA_TYPE_LRGB2SRGB, 0, new byte[1], 1)));
        byte[] srgb = Images.convert(h, bayer, RG8, w, w, RGB8);
        for (int i = 0; i < srgb.length; i++) {
            double v = (plain[i] & 0xFF) / 255.0;
            double e = v <= 0.0031308 ? 12.92 * v : 1.055 * Math.pow(v, 1 / 2.4) - 0.055;
            assertEquals(Math.round(255 * e), srgb[i] & 0xFF, "linear to sRGB, sample " + i);
        }

        assertEquals(0, Quorix.QX_CC_SetGammaValue(h, RG8, 0.5f));
        assertArrayEquals(apply(curveOf(0.5), plain), Images.convert(h, bayer, RG8, w, w, RGB8), "the format's own gamma wins");

        assertEquals(0, Quorix.QX_CC_SetGammaValue(h, RG8, 1f));
        assertEquals(0, Quorix.QX_CC_SetBayerGammaParam(h, gamma(QX_CC_GAMMA_TYPE.QX_GAMMA_TYPE_NONE, 0, new byte[1], 1)));
        assertArrayEquals(plain, Images.convert(h, bayer, RG8, w, w, RGB8), "type NONE turns the Bayer gamma off");
    }

    /** A grey scene with sharp vertical and horizontal edges and a smooth colour corner. */
    private static byte[] edgeScene(int w, int hgt) {
        byte[] rgb = Images.smoothRgb(w, hgt);
        for (int y = 0; y < hgt; y++) {
            for (int x = 0; x < w; x++) {
                if (x < w / 2 && y < hgt / 2) continue;
                int v = ((x / 5) % 2 == 0) ^ ((y / 7) % 2 == 0) ? 230 : 20;
                int i = 3 * (y * w + x);
                rgb[i] = rgb[i + 1] = rgb[i + 2] = (byte) v;
            }
        }
        return rgb;
    }

    private static double error(byte[] a, byte[] b) {
        double sum = 0;
        for (int i = 0; i < a.length; i++) sum += Math.abs((a[i] & 0xFF) - (b[i] & 0xFF));
        return sum / a.length;
    }

    /** Colour where the scene has none: the sum of |R - G| and |B - G| over its grey part. */
    private static double falseColour(byte[] rgb, int w, int hgt) {
        double sum = 0;
        for (int y = hgt / 2; y < hgt; y++) {
            for (int x = 0; x < w; x++) {
                int i = 3 * (y * w + x);
                sum += Math.abs((rgb[i] & 0xFF) - (rgb[i + 1] & 0xFF)) + Math.abs((rgb[i + 2] & 0xFF) - (rgb[i + 1] & 0xFF));
            }
        }
        return sum;
    }

    @Test
    void bayerQualityAndFilterChangeTheDemosaicing() {
        int w = 64;
        int hgt = 48;
        byte[] truth = edgeScene(w, hgt);
        byte[] bayer = Images.mosaic(truth, w, hgt, Images.RGGB);
        byte[] bilinear = Images.convert(h, bayer, RG8, w, hgt, RGB8);

        assertEquals(0, Quorix.QX_CC_SetBayerCvtQuality(h, 0));
        byte[] nearest = Images.convert(h, bayer, RG8, w, hgt, RGB8);
        assertEquals(0, Quorix.QX_CC_SetBayerCvtQuality(h, 2));
        byte[] edgeAware = Images.convert(h, bayer, RG8, w, hgt, RGB8);
        assertEquals(0, Quorix.QX_CC_SetBayerCvtQuality(h, 1));
        assertArrayEquals(bilinear, Images.convert(h, bayer, RG8, w, hgt, RGB8), "1 is the default bilinear");

        for (int i = 0; i < truth.length; i += 3 * 7) {
            int pixel = i / 3;
            int own = Images.RGGB[((pixel / w) & 1) * 2 + ((pixel % w) & 1)];
            assertEquals(bayer[pixel], nearest[i + own], "every quality keeps the pixel's own colour");
            assertEquals(bayer[pixel], edgeAware[i + own]);
        }
        double eBilinear = error(truth, bilinear);
        double eNearest = error(truth, nearest);
        double eEdge = error(truth, edgeAware);
        assertTrue(eEdge < 0.5 * eBilinear, "mean error: edge-aware " + eEdge + ", bilinear " + eBilinear);
        assertTrue(eNearest > eEdge && !Arrays.equals(nearest, bilinear), "nearest neighbour: " + eNearest);

        assertEquals(0, Quorix.QX_CC_SetBayerFilterEnable(h, true));
        byte[] filtered = Images.convert(h, bayer, RG8, w, hgt, RGB8);
        assertTrue(falseColour(filtered, w, hgt) < 0.6 * falseColour(bilinear, w, hgt),
                "the filter removes false colour: " + falseColour(filtered, w, hgt) + " vs " + falseColour(bilinear, w, hgt));
        assertEquals(0, Quorix.QX_CC_SetBayerFilterEnable(h, false));
        assertArrayEquals(bilinear, Images.convert(h, bayer, RG8, w, hgt, RGB8));

        // Every Bayer depth and packing goes through the chosen quality.
        QxGvspPixelType rg12p = QxGvspPixelType.PixelType_Gvsp_BayerRG12p;
        byte[] deep = Images.pattern(rg12p, w, hgt, 5);
        byte[] deepBilinear = Images.convert(h, deep, rg12p, w, hgt, RGB8);
        assertEquals(0, Quorix.QX_CC_SetBayerCvtQuality(h, 2));
        assertFalse(Arrays.equals(deepBilinear, Images.convert(h, deep, rg12p, w, hgt, RGB8)));
    }

    @Test
    void convertedFramesOfTheCameraTakeTheHandlesSettings() throws CameraControlException {
        QX_CC_DEVICE_INFO record = Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0);
        Handle camera = Quorix.QX_CC_CreateHandle(record);
        int device = -1;
        byte[] sent = SimControl.callBlob("QX_CC_CreateHandle", -1, 0);
        for (int i = 0; i < SimControl.deviceCount(); i++) {
            if (Arrays.equals(SimControl.device(i), sent)) device = i;
        }
        assertTrue(device >= 0);
        int w = 32;
        int hgt = 8;
        assertEquals(0, Quorix.QX_CC_OpenDevice(camera));
        assertEquals(0, SimControl.setDeviceSetting(device, "width", w));
        assertEquals(0, SimControl.setDeviceSetting(device, "height", hgt));
        assertEquals(0, SimControl.setDeviceSetting(device, "pixel_format", RG8.getnValue()));
        assertEquals(0, Quorix.QX_CC_SetBayerCvtQuality(camera, 2));
        assertEquals(0, Quorix.QX_CC_SetBayerGammaValue(camera, 0.6f));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(camera));
        try {
            byte[] frame = new byte[w * hgt * 3];
            QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
            assertEquals(0, Quorix.QX_CC_GetImageForRGB(camera, frame, 0, info, 2000));
            byte[] raw = Images.pattern(RG8, w, hgt, info.frameNum);
            // The same settings on a fresh handle give the same conversion of the raw frame.
            Handle reference = Images.handle();
            assertEquals(0, Quorix.QX_CC_SetBayerCvtQuality(reference, 2));
            assertEquals(0, Quorix.QX_CC_SetBayerGammaValue(reference, 0.6f));
            assertArrayEquals(Images.convert(reference, raw, RG8, w, hgt, RGB8), frame, "RGB frame");
            Handle plain = Images.handle();
            assertFalse(Arrays.equals(Images.convert(plain, raw, RG8, w, hgt, RGB8), frame), "the settings changed it");

            byte[] bgr = new byte[w * hgt * 3];
            assertEquals(0, Quorix.QX_CC_GetImageForBGR(camera, bgr, 0, info, 2000));
            raw = Images.pattern(RG8, w, hgt, info.frameNum);
            assertArrayEquals(Images.convert(reference, raw, RG8, w, hgt, Images.BGR8), bgr, "BGR frame");
        } finally {
            Quorix.QX_CC_StopGrabbing(camera);
            Quorix.QX_CC_CloseDevice(camera);
        }
    }
}
