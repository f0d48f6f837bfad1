package quorix.tests.acquisition;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CHUNK_DATA_CONTENT;
import QuorixWrapper.QuorixDefines.QX_FRAME_BUFFER;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;
import quorix.tests.acquisition.Frames.Camera;

/** The frame natives over frames that a virtual camera really streams, compared with its test pattern. */
class StreamedFramesTest extends SdkTest {
    private static final int TIMEOUT_MS = 2000;
    private static final int W = 38;  // 114-byte colour rows: a bitmap pads them to 116
    private static final int H = 6;
    private Camera camera;
    private Handle h;

    @BeforeEach
    void startStreaming() {
        camera = Camera.start();
        assumeTrue(camera.streaming, "needs the streaming engine");
        h = camera.handle;
        restart(Frames.MONO8, false);
    }

    @AfterEach
    void stopStreaming() {
        camera.close();
    }

    /** Restarts the acquisition with frames of W x H in this pixel format, with or without chunks. */
    private void restart(int pixelFormat, boolean chunks) {
        assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
        SimControl.setDeviceSetting(camera.device, "width", W);
        SimControl.setDeviceSetting(camera.device, "height", H);
        SimControl.setDeviceSetting(camera.device, "pixel_format", pixelFormat);
        SimControl.setDeviceSetting(camera.device, "chunk_mode", chunks ? 1 : 0);
        SimControl.setDeviceSetting(camera.device, "chunk_enable_mask", chunks ? 0x1FF : 0);
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
    }

    private static byte[] expected(int pixelFormat, QX_FRAME_OUT_INFO info) {
        return SimControl.expectedFrame(0, pixelFormat, W, H, info.frameNum);
    }

    @Test
    void polledFramesAreThePatternFramesTheyAreNumbered() {
        byte[] data = new byte[W * H + 10];
        Arrays.fill(data, (byte) 0x66);
        int previous = 0;
        for (int i = 0; i < 3; i++) {
            QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
            assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(h, data, info, TIMEOUT_MS));
            assertEquals(W, info.width);
            assertEquals(H, info.height);
            assertEquals(W * H, info.frameLen);
            assertEquals(QxGvspPixelType.PixelType_Gvsp_Mono8, info.pixelType);
            assertTrue(Integer.compareUnsigned(info.frameNum, previous) > 0, "numbers grow: " + info);
            previous = info.frameNum;
            assertArrayEquals(expected(Frames.MONO8, info), Arrays.copyOf(data, W * H), "frame " + info.frameNum);
            for (int p = W * H; p < data.length; p++) assertEquals(0x66, data[p]);
        }
        QX_FRAME_OUT_INFO info = Frames.filledInfo();
        byte[] small = new byte[W * H - 1];
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_GetOneFrameTimeout(h, small, info, TIMEOUT_MS));
        assertEquals(17, info.frameLen, "a failed fetch writes no field");
        assertArrayEquals(new byte[W * H - 1], small);
    }

    @Test
    void borrowedBuffersReuseTheCallersArrayAndGoBack() {
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        byte[] array = null;
        for (int i = 0; i < 5; i++) {
            assertEquals(0, Quorix.QX_CC_GetImageBuffer(h, frame, TIMEOUT_MS));
            assertNotEquals(0L, frame.bufAddr);
            assertEquals(W * H, frame.buffer.length);
            if (array != null) assertSame(array, frame.buffer, "frame " + i + " reuses the array");
            array = frame.buffer;
            assertArrayEquals(expected(Frames.MONO8, frame.qxFrameOutInfo), frame.buffer);
            assertEquals(0, Quorix.QX_CC_FreeImageBuffer(h, frame));
            assertNotEquals(0, Quorix.QX_CC_FreeImageBuffer(h, frame), "a buffer goes back once");
        }
    }

    @Test
    void convertedFramesRepeatTheMonoSample() {
        for (boolean rgb : new boolean[] {true, false}) {
            byte[] data = new byte[W * H * 3];
            QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
            int status = rgb ? Quorix.QX_CC_GetImageForRGB(h, data, 0, info, TIMEOUT_MS)
                    : Quorix.QX_CC_GetImageForBGR(h, data, 0, info, TIMEOUT_MS);
            assertEquals(0, status);
            assertEquals(W * H * 3, info.frameLen);
            byte[] mono = expected(Frames.MONO8, info);
            for (int i = 0; i < W * H; i++) {
                for (int c = 0; c < 3; c++) assertEquals(mono[i], data[3 * i + c], "pixel " + i);
            }
        }
    }

    private void assertBitmapOf(byte[] bmp, QX_FRAME_OUT_INFO info, int[] rgbOf) throws Exception {
        int stride = (W * 3 + 3) & ~3;
        assertEquals(54 + stride * H, info.frameLen, "the file's size");
        assertEquals(info.frameLen, ByteBuffer.wrap(bmp).order(ByteOrder.LITTLE_ENDIAN).getInt(2));
        BufferedImage image = ImageIO.read(new ByteArrayInputStream(bmp, 0, info.frameLen));
        assertNotNull(image);
        assertEquals(W, image.getWidth());
        assertEquals(H, image.getHeight());
        for (int y = 0; y < H; y++) {
            for (int x = 0; x < W; x++) {
                assertEquals(rgbOf[y * W + x], image.getRGB(x, y) & 0xFFFFFF, "pixel " + x + "," + y);
            }
        }
    }

    @Test
    void bitmapsDecodeToThePatternFrame() throws Exception {
        byte[] bmp = new byte[54 + 116 * H + 3];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        assertEquals(0, Quorix.QX_CC_GetBitmapTimeout(h, bmp, info, TIMEOUT_MS));
        byte[] mono = expected(Frames.MONO8, info);
        int[] grey = new int[W * H];
        for (int i = 0; i < grey.length; i++) grey[i] = (mono[i] & 0xFF) * 0x010101;
        assertBitmapOf(bmp, info, grey);

        // RGB8 frames are fetched as they are and reordered in place.
        restart(Frames.RGB8, false);
        info = new QX_FRAME_OUT_INFO();
        assertEquals(0, Quorix.QX_CC_GetBitmapTimeout(h, bmp, info, TIMEOUT_MS));
        assertEquals(QxGvspPixelType.PixelType_Gvsp_RGB8_Packed, info.pixelType);
        byte[] rgb = expected(Frames.RGB8, info);
        int[] colours = new int[W * H];
        for (int i = 0; i < colours.length; i++) {
            colours[i] = (rgb[3 * i] & 0xFF) << 16 | (rgb[3 * i + 1] & 0xFF) << 8 | (rgb[3 * i + 2] & 0xFF);
        }
        assertBitmapOf(bmp, info, colours);

        // Too small for the padded bitmap: the SDK keeps the frame, and frameLen says what is needed.
        byte[] tight = new byte[54 + W * 3 * H];
        QX_FRAME_OUT_INFO refused = new QX_FRAME_OUT_INFO();
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_GetBitmapTimeout(h, tight, refused, TIMEOUT_MS));
        assertEquals(54 + 116 * H, refused.frameLen);
        byte[] enough = new byte[refused.frameLen];
        assertEquals(0, Quorix.QX_CC_GetBitmapTimeout(h, enough, info, TIMEOUT_MS));
        assertEquals(refused.frameNum, info.frameNum, "the frame that did not fit");
    }

    @Test
    void streamedChunksReachTheListAndTheBitmapsChunk() {
        restart(Frames.MONO8, true);
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(h, new byte[W * H], info, TIMEOUT_MS));
        assertEquals(9, info.UnparsedChunkNum);
        assertEquals(9, info.chuckInfos.size());
        for (int i = 0; i < 9; i++) {
            QX_CHUNK_DATA_CONTENT chunk = info.chuckInfos.get(i);
            assertEquals(0x51580000 + i, chunk.nChunkID);
            assertEquals(8, chunk.nChunkLen);
            assertEquals(8, chunk.ChunkData.length);
        }
        ByteBuffer frameId = ByteBuffer.wrap(info.chuckInfos.get(1).ChunkData).order(ByteOrder.LITTLE_ENDIAN);
        assertEquals(Integer.toUnsignedLong(info.frameNum), frameId.getLong(0), "the FrameID chunk");

        QX_FRAME_OUT_INFO bitmapInfo = new QX_FRAME_OUT_INFO();
        bitmapInfo.chuckInfo = new QX_CHUNK_DATA_CONTENT(8);
        assertEquals(0, Quorix.QX_CC_GetBitmapTimeout(h, new byte[54 + 116 * H], bitmapInfo, TIMEOUT_MS));
        assertEquals(0x51580000, bitmapInfo.chuckInfo.nChunkID, "the first chunk");
        assertTrue(bitmapInfo.chuckInfos.isEmpty());
    }
}
