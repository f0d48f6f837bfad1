package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_FRAME_SPEC_INFO;
import QuorixWrapper.QuorixDefines.QX_DECODE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.nio.ByteBuffer;
import java.util.Arrays;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Decoding KD frames: the record, the write-backs, and frames a virtual camera streamed in the KD format. */
class KdDecodeTest extends SdkTest {
    private static final int W = 64;
    private static final int H = 48;
    private Handle h;

    @BeforeEach
    void camera() {
        h = Imaging.gigeHandle();
        Imaging.check(Quorix.QX_CC_OpenDevice(h), "open");
        int device = Imaging.lastCreatedDevice();
        SimControl.setDeviceSetting(device, "width", W);
        SimControl.setDeviceSetting(device, "height", H);
        SimControl.clearCalls();
    }

    @AfterEach
    void close() {
        Imaging.close(h);
    }

    private static QX_DECODE_INFO decodeInfo(byte[] src, int srcLen, byte[] dst) {
        QX_DECODE_INFO d = new QX_DECODE_INFO();
        d.pSrcBuf = src;
        d.nSrcLen = srcLen;
        d.pDstBuf = dst;
        d.nDstBufSize = dst == null ? 0 : dst.length;
        d.nWidth = -7;
        d.nHeight = -7;
        d.nDstBufLen = -7;
        return d;
    }

    /** One frame streamed in `format`; its information in `info`, its bytes trimmed to frameLen. */
    private byte[] grabKd(String format, QX_FRAME_OUT_INFO info) {
        Imaging.check(Quorix.QX_CC_SetEnumValueByString(h, "PixelFormat", format), format);
        Imaging.check(Quorix.QX_CC_StartGrabbing(h), "start");
        byte[] frame = Imaging.grab(h, 1 << 20, info);
        Imaging.check(Quorix.QX_CC_StopGrabbing(h), "stop");
        return Arrays.copyOf(frame, info.frameLen);
    }

    @Test
    void aStreamedKdFrameDecodesToTheExactPixelsWithItsInformation() {
        Object[][] formats = {
            {"KDMono8", QxGvspPixelType.PixelType_Gvsp_KD_Mono8, QxGvspPixelType.PixelType_Gvsp_Mono8, 1},
            {"KDMono16", QxGvspPixelType.PixelType_Gvsp_KD_Mono16, QxGvspPixelType.PixelType_Gvsp_Mono16, 2},
            {"KDRGB8", QxGvspPixelType.PixelType_Gvsp_KD_RGB8, QxGvspPixelType.PixelType_Gvsp_RGB8_Packed, 3},
        };
        for (Object[] f : formats) {
            QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
            byte[] kd = grabKd((String) f[0], info);
            QxGvspPixelType carried = (QxGvspPixelType) f[2];
            int bytes = W * H * (Integer) f[3];
            assertSame(f[1], info.pixelType, f[0] + ": the frame carries the KD format");
            assertTrue(info.frameLen < bytes, f[0] + ": the ramp compresses, " + info.frameLen + " bytes");

            byte[] image = new byte[bytes + 10];
            QX_DECODE_INFO d = decodeInfo(kd, kd.length, image);
            assertEquals(0, Quorix.QX_CC_KD_Decode(h, d), (String) f[0]);
            byte[] expected = SimControl.expectedFrame(0, carried.getnValue(), W, H, info.frameNum);
            assertArrayEquals(expected, Arrays.copyOf(image, bytes), f[0] + ": exact pixels");
            assertEquals(W, d.nWidth);
            assertEquals(H, d.nHeight);
            assertEquals(bytes, d.nDstBufLen);
            assertSame(carried, d.enDstPixelType);
            QX_CC_FRAME_SPEC_INFO s = d.stFrameSpecInfo;
            assertEquals(info.frameNum, s.nFrameCounter, f[0] + ": frame counter");
            assertEquals(W, s.nFrameWidth);
            assertEquals(H, s.nFrameHeight);
            assertEquals(info.exposureTime, s.fExposureTime);
            assertEquals(info.gain, s.fGain);
            long ns = info.devTimeStampHigh << 32 | info.devTimeStampLow;
            assertEquals(ns / 1_000_000_000L, s.nSecondCount & 0xFFFFFFFFL, "seconds of the time stamp");
            assertEquals(ns % 1_000_000_000L / 125_000L, s.nCycleCount, "8 kHz cycles of the time stamp");
            if ((Integer) f[3] != 2) {
                long sum = 0;
                for (byte b : expected) sum += b & 0xFF;
                assertEquals(sum / expected.length, s.nAverageBrightness, f[0] + ": mean brightness");
            }
        }
    }

    @Test
    void oneArrayAsSourceAndDestinationEndsUpWithTheDecodedImage() {
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        byte[] kd = grabKd("KDMono8", info);
        // The SDK decodes between two copies of the array; the destination's go back last.
        byte[] shared = Arrays.copyOf(kd, W * H);
        assertEquals(0, Quorix.QX_CC_KD_Decode(h, decodeInfo(shared, kd.length, shared)));
        assertArrayEquals(SimControl.expectedFrame(0, 0x01080001, W, H, info.frameNum), shared);
    }

    @Test
    void kdFramesReachTheImageCallbackEncodedToo() throws Exception {
        java.util.concurrent.ArrayBlockingQueue<Object[]> frames = new java.util.concurrent.ArrayBlockingQueue<>(64);
        Imaging.check(Quorix.QX_CC_SetEnumValueByString(h, "PixelFormat", "KDBayerRG8"), "KDBayerRG8");
        Imaging.check(Quorix.QX_CC_RegisterImageCallBack(h, (QuorixWrapper.CameraImageCallBack) (data, info) -> {
            frames.offer(new Object[] {Arrays.copyOf(data, info.frameLen), info.frameNum, info.pixelType});
            return 0;
        }), "register");
        Imaging.check(Quorix.QX_CC_StartGrabbing(h), "start");
        Object[] frame = frames.poll(5, java.util.concurrent.TimeUnit.SECONDS);
        Imaging.check(Quorix.QX_CC_StopGrabbing(h), "stop");
        assertTrue(frame != null, "a frame reached the callback");
        assertSame(QxGvspPixelType.PixelType_Gvsp_KD_BayerRG8, frame[2]);
        byte[] kd = (byte[]) frame[0];
        QX_DECODE_INFO d = decodeInfo(kd, kd.length, new byte[W * H]);
        assertEquals(0, Quorix.QX_CC_KD_Decode(h, d));
        assertArrayEquals(SimControl.expectedFrame(0, QxGvspPixelType.PixelType_Gvsp_BayerRG8.getnValue(), W, H, (Integer) frame[1]),
                d.pDstBuf, "the callback's KD frame decodes to its pattern");
        assertSame(QxGvspPixelType.PixelType_Gvsp_BayerRG8, d.enDstPixelType);
    }

    @Test
    void theRecordAndWhatAFailureLeaves() {
        int[][] lengths = {{1000, 40}, {-1, 40}, {25, 25}};
        for (int[] length : lengths) {
            SimControl.scriptStatus("QX_CC_KD_Decode", 0x80000042, 1);
            QX_DECODE_INFO d = decodeInfo(new byte[40], length[0], new byte[40]);
            d.nDstBufSize = length[0];
            QxGvspPixelType before = d.enDstPixelType;
            d.stFrameSpecInfo.nFrameCounter = 99;
            assertEquals(0x80000042, Quorix.QX_CC_KD_Decode(h, d));
            assertEquals(-7, d.nWidth, "nothing written after a failure");
            assertEquals(-7, d.nDstBufLen);
            assertSame(before, d.enDstPixelType);
            assertEquals(99, d.stFrameSpecInfo.nFrameCounter);
            ByteBuffer r = Imaging.sent("QX_CC_KD_Decode", 0, 200);
            assertNotEquals(0L, r.getLong(0));
            assertEquals(length[1], r.getInt(8), "encoded length within the array");
            Imaging.assertZero(r, 12, 24, "outputs and alignment");
            assertNotEquals(0L, r.getLong(24));
            assertEquals(length[1], r.getInt(32), "capacity within the array");
            Imaging.assertZero(r, 36, 200, "outputs and reserve");
        }
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_KD_Decode(null, new QX_DECODE_INFO()));
        SimControl.clearCalls();
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_KD_Decode(h, null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_KD_Decode(h, decodeInfo(null, 0, new byte[4])));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_KD_Decode(h, decodeInfo(new byte[4], 4, null)));
        assertEquals(0, SimControl.callCount(null), "no SDK call for missing arrays");
    }

    @Test
    void aNullFrameSpecStillDeliversTheImageAndAnUnknownFormatKeepsTheOldConstant() {
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        byte[] kd = grabKd("KDMono8", info);
        byte[] image = new byte[W * H];
        QX_DECODE_INFO d = decodeInfo(kd, kd.length, image);
        d.stFrameSpecInfo = null;
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_KD_Decode(h, d));
        assertEquals(W, d.nWidth);
        assertEquals(H, d.nHeight);
        assertEquals(W * H, d.nDstBufLen);
        assertSame(QxGvspPixelType.PixelType_Gvsp_Undefined, d.enDstPixelType, "not reached");
        assertArrayEquals(SimControl.expectedFrame(0, 0x01080001, W, H, info.frameNum), image);

        // The SDK reports a format no constant carries: the member keeps its value, the rest is written.
        QX_DECODE_INFO e = decodeInfo(kd, kd.length, new byte[W * H]);
        e.enDstPixelType = QxGvspPixelType.PixelType_Gvsp_BayerBG8;
        Quorix.QX_CC_KD_Decode(h, decodeInfo(kd, kd.length, new byte[W * H]));
        ByteBuffer record = Imaging.sent("QX_CC_KD_Decode", 0, 200);
        SimControl.scriptOutput("QX_CC_KD_Decode", 1, Imaging.withInts(record, 12, 5, 16, 6, 36, 30, 40, 0x12345, 80, 4242));
        assertEquals(0, Quorix.QX_CC_KD_Decode(h, e));
        assertSame(QxGvspPixelType.PixelType_Gvsp_BayerBG8, e.enDstPixelType);
        assertEquals(5, e.nWidth);
        assertEquals(6, e.nHeight);
        assertEquals(30, e.nDstBufLen);
        assertEquals(4242, e.stFrameSpecInfo.nFrameCounter);
    }

    @Test
    void damagedOrTruncatedFramesFailWithoutReadingPastThem() {
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        byte[] kd = grabKd("KDMono8", info);
        byte[] flipped = kd.clone();
        flipped[kd.length - 3] ^= 0x5A;
        byte[] badMagic = kd.clone();
        badMagic[0] = 'X';
        Object[][] cases = {
            {"payload byte changed", flipped, kd.length, SimControl.E_DATA_FORMAT},
            {"magic", badMagic, kd.length, SimControl.E_DATA_FORMAT},
            {"one byte short", kd, kd.length - 1, SimControl.E_DATA_FORMAT},
            {"header cut", kd, 100, SimControl.E_DATA_FORMAT},
            {"empty", kd, 0, SimControl.E_DATA_FORMAT},
            {"a plain Mono8 image", new byte[W * H], W * H, SimControl.E_DATA_FORMAT},
        };
        for (Object[] c : cases) {
            byte[] src = (byte[]) c[1];
            // The array ends where the length says: a read past it would need bytes that are not there.
            byte[] exact = Arrays.copyOf(src, (Integer) c[2]);
            QX_DECODE_INFO d = decodeInfo(exact, exact.length, new byte[W * H]);
            assertEquals(c[3], Quorix.QX_CC_KD_Decode(h, d), (String) c[0]);
            assertEquals(-7, d.nWidth, c[0] + ": nothing written back");
        }
        QX_DECODE_INFO small = decodeInfo(kd, kd.length, new byte[W * H - 1]);
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_KD_Decode(h, small));
        assertArrayEquals(new byte[W * H - 1], small.pDstBuf, "a destination too small stays untouched");
    }
}
