package quorix.tests.acquisition;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.QX_CHUNK_DATA_CONTENT;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.acquisition.Frames.Camera;
import quorix.tests.acquisition.Frames.Field;
import quorix.tests.acquisition.Frames.Record;

/** Frames fetched as bitmap files in memory: the probe, the header, the pixels and the first chunk. */
class BitmapFramesTest extends CameraTest {
    private static final String ONE_FRAME = "QX_CC_GetOneFrameTimeout";
    private static final String BGR = "QX_CC_GetImageForBGR";
    private static final byte UNTOUCHED = 0x5A;

    private static byte[] untouched(int length) {
        byte[] data = new byte[length];
        Arrays.fill(data, UNTOUCHED);
        return data;
    }

    private static int stride(int width) {
        return (width * 3 + 3) & ~3;
    }

    /** The probe's answer: STATUS_BUFFER_TOO_SMALL (or status) and the record; it writes no byte of its scratch. */
    private void probe(int status, Record record) {
        camera.answer(ONE_FRAME, status, 1, new byte[0], 3, record.bytes());
    }

    /** The second call's answer: the pixels as the SDK delivers them, rows back to back. */
    private void deliver(int pixelType, int status, byte[] pixels, Record record) {
        camera.answer(pixelType == Frames.RGB8 ? ONE_FRAME : BGR, status, 1, pixels, 3, record.bytes());
    }

    private static byte[] swapRedBlue(byte[] pixels) {
        byte[] swapped = pixels.clone();
        for (int i = 0; i + 2 < swapped.length; i += 3) {
            swapped[i] = pixels[i + 2];
            swapped[i + 2] = pixels[i];
        }
        return swapped;
    }

    @Test
    void bitmapsAreDecodableFilesOfTheRgbFrame() throws Exception {
        int[][] sizes = {{4, 2}, {3, 2}, {5, 3}, {1, 1}, {6, 4}};
        for (int pixelType : new int[] {Frames.RGB8, Frames.MONO8}) {
            for (int[] size : sizes) {
                int w = size[0], hgt = size[1];
                String label = (pixelType == Frames.RGB8 ? "RGB8 " : "Mono8 ") + w + "x" + hgt;
                SimControl.clearCalls();
                int frameLen = w * hgt * 3;
                byte[] rgb = Frames.pattern(frameLen, w + hgt);

                // The same frame converted to red-green-blue by the SDK.
                byte[] rgbFrame = new byte[frameLen + 8];
                camera.answer("QX_CC_GetImageForRGB", 0, 1, rgb, 3, Record.frame(w, hgt, pixelType, frameLen, 1).bytes());
                assertEquals(0, Quorix.QX_CC_GetImageForRGB(h, rgbFrame, 0, new QX_FRAME_OUT_INFO(), 0), label);

                int unconverted = pixelType == Frames.RGB8 ? frameLen : w * hgt;
                probe(SimControl.E_BUFFER_TOO_SMALL, Record.frame(w, hgt, pixelType, unconverted, 1));
                Record second = Record.frame(w, hgt, pixelType, frameLen, 1).set(Field.ExtendWidth, w + 1000)
                        .set(Field.ExtendHeight, hgt + 2000);
                deliver(pixelType, 0, pixelType == Frames.RGB8 ? rgb : swapRedBlue(rgb), second);
                int fileSize = 54 + stride(w) * hgt;
                byte[] bmp = untouched(fileSize + 7);
                QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
                assertEquals(0, Quorix.QX_CC_GetBitmapTimeout(h, bmp, info, 60), label);

                ByteBuffer b = ByteBuffer.wrap(bmp).order(ByteOrder.LITTLE_ENDIAN);
                assertEquals('B', bmp[0], label);
                assertEquals('M', bmp[1], label);
                assertEquals(fileSize, b.getInt(2), label + ": file size counts the row padding");
                assertEquals(0, b.getInt(6), label);
                assertEquals(54, b.getInt(10), label);
                assertEquals(40, b.getInt(14), label);
                assertEquals(w, b.getInt(18), label);
                assertEquals(-hgt, b.getInt(22), label + ": rows top-down");
                assertEquals(1, b.getShort(26), label);
                assertEquals(24, b.getShort(28), label);
                assertEquals(0, b.getInt(30), label);
                assertEquals(stride(w) * hgt, b.getInt(34), label);
                for (int off = 38; off < 54; off += 4) assertEquals(0, b.getInt(off), label + " @" + off);
                for (int r = 0; r < hgt; r++) {
                    for (int p = 54 + r * stride(w) + w * 3; p < 54 + (r + 1) * stride(w); p++) {
                        assertEquals(0, bmp[p], label + ": padding of row " + r);
                    }
                }
                // Under the scripted pixels lies the camera's own converted frame, which the array
                // receives like every other byte the SDK wrote; past both, nothing changes.
                int written = Math.max(fileSize, 54 + Camera.WIDTH * Camera.HEIGHT * 3);
                for (int p = written; p < bmp.length; p++) assertEquals(UNTOUCHED, bmp[p], label + ": beyond the file");
                assertEquals(fileSize, info.frameLen, label + ": frameLen is the file's size");
                assertEquals(w + 1000, info.ExtendWidth, label);
                assertEquals(hgt + 2000, info.ExtendHeight, label);

                BufferedImage image = ImageIO.read(new ByteArrayInputStream(bmp, 0, fileSize));
                assertNotNull(image, label + ": decodable");
                assertEquals(w, image.getWidth(), label);
                assertEquals(hgt, image.getHeight(), label);
                for (int y = 0; y < hgt; y++) {
                    for (int x = 0; x < w; x++) {
                        int i = (y * w + x) * 3;
                        int expected = (rgbFrame[i] & 0xFF) << 16 | (rgbFrame[i + 1] & 0xFF) << 8 | (rgbFrame[i + 2] & 0xFF);
                        assertEquals(expected, image.getRGB(x, y) & 0xFFFFFF, label + " pixel " + x + "," + y);
                    }
                }

                long[] probeArgs = SimControl.callArgs(ONE_FRAME, 0);
                assertEquals(h.handle, probeArgs[0]);
                assertEquals(1L, probeArgs[2], label + ": the probe's capacity");
                assertEquals(60L, probeArgs[4], label + ": the probe waits the caller's timeout");
                long[] secondArgs = SimControl.callArgs(pixelType == Frames.RGB8 ? ONE_FRAME : BGR, -1);
                assertEquals(bmp.length - 54 - (stride(w) - 3 * w) * hgt, secondArgs[2],
                        label + ": room behind the header, less the row padding");
                assertEquals(0L, secondArgs[4], label + ": the second call does not wait");
                assertEquals(pixelType == Frames.RGB8 ? 2 : 1, SimControl.callCount(ONE_FRAME), label);
                assertEquals(pixelType == Frames.RGB8 ? 0 : 1, SimControl.callCount(BGR), label);
            }
        }
    }

    @Test
    void anRgb8PixelComesOutBlueGreenRed() {
        probe(SimControl.E_BUFFER_TOO_SMALL, Record.frame(1, 1, Frames.RGB8, 3, 1));
        deliver(Frames.RGB8, 0, new byte[] {10, 20, 30}, Record.frame(1, 1, Frames.RGB8, 3, 1));
        byte[] bmp = new byte[58];
        assertEquals(0, Quorix.QX_CC_GetBitmapTimeout(h, bmp, new QX_FRAME_OUT_INFO(), 0));
        assertArrayEquals(new byte[] {30, 20, 10, 0}, Arrays.copyOfRange(bmp, 54, 58));
    }

    @Test
    void theProbeAndTheSizeTestEndTheFetchWithTheArrayUnchanged() throws Exception {
        Object[][] cases = {
            // probe status, record, array length, expected status
            {SimControl.E_TIMEOUT, new Record(), 200, SimControl.E_TIMEOUT},
            {0, Record.frame(4, 4, Frames.MONO8, 16, 2), 200, 0},
            {SimControl.E_BUFFER_TOO_SMALL, Record.frame(20, 10, Frames.MONO8, 200, 3), 199, Quorix.STATUS_BUFFER_TOO_SMALL},
            {SimControl.E_BUFFER_TOO_SMALL, Record.frame(2, 2, Frames.MONO8, 4, 4), 53, Quorix.STATUS_BUFFER_TOO_SMALL},
            {SimControl.E_BUFFER_TOO_SMALL, Record.frame(0, 5, Frames.MONO8, 10, 5), 200, Quorix.STATUS_INVALID_PARAMETER},
            {SimControl.E_BUFFER_TOO_SMALL, Record.frame(5, 0, Frames.MONO8, 10, 6), 200, Quorix.STATUS_INVALID_PARAMETER},
        };
        for (Object[] c : cases) {
            // A probe that succeeds needs a frame of at most one byte, which no camera streams.
            if (camera.streaming && (Integer) c[0] == 0) continue;
            SimControl.clearCalls();
            Record record = (Record) c[1];
            probe((Integer) c[0], record);
            byte[] bmp = untouched((Integer) c[2]);
            QX_FRAME_OUT_INFO info = Frames.filledInfo();
            String label = "probe " + Integer.toHexString((Integer) c[0]) + ", array " + c[2];
            assertEquals((int) (Integer) c[3], Quorix.QX_CC_GetBitmapTimeout(h, bmp, info, 5), label);
            assertArrayEquals(untouched((Integer) c[2]), bmp, label);
            GrabControlTest.assertFieldsOf(record.bytes(), info, true);
            assertEquals(record.bytes()[Field.pixelType.offset] == 0 ? QxGvspPixelType.PixelType_Gvsp_Undefined
                    : QxGvspPixelType.PixelType_Gvsp_Mono8, info.pixelType, label);
            assertEquals(1, SimControl.callCount(ONE_FRAME), label + ": the probe only");
            assertEquals(0, SimControl.callCount(BGR), label);
        }
    }

    @Test
    void aFailedSecondCallLeavesTheHeaderAndTellsTheSizeNeeded() {
        probe(SimControl.E_BUFFER_TOO_SMALL, Record.frame(5, 2, Frames.MONO8, 10, 1));
        deliver(Frames.MONO8, SimControl.E_BUFFER_TOO_SMALL, new byte[0], Record.frame(5, 2, Frames.MONO8, 30, 1));
        byte[] bmp = untouched(60);
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_GetBitmapTimeout(h, bmp, info, 5));
        assertEquals('B', bmp[0]);
        assertEquals(54 + 16 * 2, ByteBuffer.wrap(bmp).order(ByteOrder.LITTLE_ENDIAN).getInt(2));
        for (int p = 54; p < bmp.length; p++) assertEquals(UNTOUCHED, bmp[p], "no pixels at " + p);
        assertEquals(54 + 16 * 2, info.frameLen, "the SDK's length, the headers and the row padding");
        assertEquals(4, SimControl.callArgs(BGR, 0)[2], "60 - 54 bytes, less 2 rows of 1 padding byte");

        // With that many bytes the same frame fits.
        probe(SimControl.E_BUFFER_TOO_SMALL, Record.frame(5, 2, Frames.MONO8, 10, 1));
        deliver(Frames.MONO8, 0, Frames.pattern(30, 1), Record.frame(5, 2, Frames.MONO8, 30, 1));
        bmp = new byte[info.frameLen];
        assertEquals(0, Quorix.QX_CC_GetBitmapTimeout(h, bmp, info, 5));
        assertEquals(30, SimControl.callArgs(BGR, 1)[2]);
    }

    @Test
    void theFirstChunkGoesIntoChuckInfo() {
        byte[] first = Frames.pattern(5, 3);
        long list = memory.chunkList(new int[] {0x99, 0x77}, first, Frames.pattern(4, 4));
        Record probeRecord = Record.frame(2, 1, Frames.MONO8, 2, 1).chunks(2, list);
        Record secondRecord = Record.frame(2, 1, Frames.MONO8, 6, 1).chunks(2, list);

        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        info.chuckInfo = new QX_CHUNK_DATA_CONTENT(8);
        Arrays.fill(info.chuckInfo.ChunkData, (byte) 1);
        probe(SimControl.E_BUFFER_TOO_SMALL, probeRecord);
        deliver(Frames.MONO8, 0, new byte[6], secondRecord);
        assertEquals(0, Quorix.QX_CC_GetBitmapTimeout(h, new byte[62], info, 5));
        assertEquals(0x99, info.chuckInfo.nChunkID);
        assertEquals(5, info.chuckInfo.nChunkLen);
        assertArrayEquals(new byte[] {first[0], first[1], first[2], first[3], first[4], 1, 1, 1}, info.chuckInfo.ChunkData);
        assertEquals(2, info.UnparsedChunkNum);
        assertTrue(info.chuckInfos.isEmpty(), "the list is not this native's");
        assertEquals(1, trace.lines().stream().filter(line -> line.contains("153")).count(),
                "one trace line names the first chunk: " + trace.lines());

        // No chunk object: nothing is delivered.
        info = new QX_FRAME_OUT_INFO();
        probe(SimControl.E_BUFFER_TOO_SMALL, probeRecord);
        deliver(Frames.MONO8, 0, new byte[6], secondRecord);
        assertEquals(0, Quorix.QX_CC_GetBitmapTimeout(h, new byte[62], info, 5));
        assertNull(info.chuckInfo);

        // A chunk object without its array: refused after the probe's fields.
        info = new QX_FRAME_OUT_INFO();
        info.chuckInfo = new QX_CHUNK_DATA_CONTENT();
        probe(SimControl.E_BUFFER_TOO_SMALL, probeRecord.set(Field.frameNum, 31));
        byte[] bmp = untouched(62);
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_GetBitmapTimeout(h, bmp, info, 5));
        assertEquals(31, info.frameNum);
        assertEquals(0x99, info.chuckInfo.nChunkID);
        assertArrayEquals(untouched(62), bmp);

        // A chunk longer than the array: the copy is refused (the array comes back zeroed), the fetch goes on.
        SimControl.clearScripts();
        info = new QX_FRAME_OUT_INFO();
        info.chuckInfo = new QX_CHUNK_DATA_CONTENT(3);
        Arrays.fill(info.chuckInfo.ChunkData, (byte) 1);
        probe(SimControl.E_BUFFER_TOO_SMALL, probeRecord);
        deliver(Frames.MONO8, 0, new byte[6], secondRecord);
        assertEquals(0, Quorix.QX_CC_GetBitmapTimeout(h, new byte[62], info, 5));
        assertArrayEquals(new byte[3], info.chuckInfo.ChunkData);
        assertEquals(5, info.chuckInfo.nChunkLen);
    }

    @Test
    void chunksWithoutTheirListEndTheFetch() {
        SimControl.clearCalls();
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        info.chuckInfo = new QX_CHUNK_DATA_CONTENT(8);
        probe(SimControl.E_BUFFER_TOO_SMALL, Record.frame(2, 1, Frames.MONO8, 2, 9).chunks(1, 0));
        byte[] bmp = untouched(62);
        assertEquals(Quorix.STATUS_RESOURCE_FAILURE, Quorix.QX_CC_GetBitmapTimeout(h, bmp, info, 5));
        assertEquals(9, info.frameNum);
        assertEquals(1, info.UnparsedChunkNum);
        assertEquals(0, info.chuckInfo.nChunkID);
        assertArrayEquals(untouched(62), bmp);
        assertFalse(trace.lines().stream().anyMatch(line -> line.contains("chunk")), "no line reads the list");
        assertEquals(0, SimControl.callCount(BGR));
    }
}
