package quorix.tests.acquisition;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.QX_CHUNK_DATA_CONTENT;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_GRAB_STRATEGY;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.function.IntSupplier;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.acquisition.Frames.Field;
import quorix.tests.acquisition.Frames.Record;

/** Starting and stopping, the frame queue's settings, the waiting count and the polled frame. */
class GrabControlTest extends CameraTest {
    private static final String ONE_FRAME = "QX_CC_GetOneFrameTimeout";

    private static byte[] u32(int value) {
        return ByteBuffer.allocate(4).order(ByteOrder.LITTLE_ENDIAN).putInt(value).array();
    }

    // ---- settings -----------------------------------------------------------------------------

    @Test
    void settingsReachTheSdkBitForBitAndItsStatusComesBack() {
        Object[][] cases = {
            {"QX_CC_StartGrabbing", (IntSupplier) () -> Quorix.QX_CC_StartGrabbing(h), null},
            {"QX_CC_StopGrabbing", (IntSupplier) () -> Quorix.QX_CC_StopGrabbing(h), null},
            {"QX_CC_ClearImageBuffer", (IntSupplier) () -> Quorix.QX_CC_ClearImageBuffer(h), null},
            {"QX_CC_SetImageNodeNum", (IntSupplier) () -> Quorix.QX_CC_SetImageNodeNum(h, -1), 0xFFFFFFFFL},
            {"QX_CC_SetImageNodeNum", (IntSupplier) () -> Quorix.QX_CC_SetImageNodeNum(h, 12), 12L},
            {"QX_CC_SetOutputQueueSize", (IntSupplier) () -> Quorix.QX_CC_SetOutputQueueSize(h, -2), 0xFFFFFFFEL},
            {"QX_CC_SetOutputQueueSize", (IntSupplier) () -> Quorix.QX_CC_SetOutputQueueSize(h, 3), 3L},
        };
        int status = 0x80000040;
        for (Object[] c : cases) {
            String fn = (String) c[0];
            SimControl.scriptStatus(fn, ++status, 1);
            assertEquals(status, ((IntSupplier) c[1]).getAsInt(), fn);
            long[] args = SimControl.callArgs(fn, -1);
            assertEquals(h.handle, args[0], fn);
            if (c[2] != null) assertEquals((long) (Long) c[2], args[1], fn);
        }
        for (QX_GRAB_STRATEGY strategy : QX_GRAB_STRATEGY.values()) {
            SimControl.scriptStatus("QX_CC_SetGrabStrategy", 0x80000050, 1);
            assertEquals(0x80000050, Quorix.QX_CC_SetGrabStrategy(h, strategy));
            assertEquals(strategy.getnValue(), SimControl.callArgs("QX_CC_SetGrabStrategy", -1)[1], strategy.name());
        }
    }

    /** A holder whose class is not Integer but has the int field the Ex native writes. */
    static final class CountHolder {
        int value = -9;
    }

    @Test
    @SuppressWarnings("removal") // a fresh Integer per call, as the holder natives need
    void theWaitingCountIsWrittenWhateverTheStatus() {
        // The SDK fails without writing: the count the library started from, 0, is written.
        Integer plain = new Integer(1000);
        SimControl.scriptStatus("QX_CC_GetValidImageNum", SimControl.E_CALL_ORDER, 1);
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_GetValidImageNum(h, plain));
        assertEquals(0, plain.intValue());
        assertEquals(h.handle, SimControl.callArgs("QX_CC_GetValidImageNum", 0)[0]);

        CountHolder own = new CountHolder();
        SimControl.scriptStatus("QX_CC_GetValidImageNum", SimControl.E_CALL_ORDER, 1);
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_GetValidImageNumEx(h, own));
        assertEquals(0, own.value, "written through the holder's own class");
    }

    @Test
    @SuppressWarnings("removal")
    void theWaitingCountTheSdkWroteReachesEitherHolder() {
        Integer plain = new Integer(1000);
        camera.answer("QX_CC_GetValidImageNum", 0, 1, u32(-7));
        assertEquals(0, Quorix.QX_CC_GetValidImageNum(h, plain));
        assertEquals(-7, plain.intValue(), "the unsigned count bit for bit");

        CountHolder own = new CountHolder();
        camera.answer("QX_CC_GetValidImageNum", 0, 1, u32(5));
        assertEquals(0, Quorix.QX_CC_GetValidImageNumEx(h, own));
        assertEquals(5, own.value);
        Integer boxed = new Integer(1000);
        camera.answer("QX_CC_GetValidImageNum", 0, 1, u32(6));
        assertEquals(0, Quorix.QX_CC_GetValidImageNumEx(h, boxed));
        assertEquals(6, boxed.intValue());
    }

    // ---- the polled frame ---------------------------------------------------------------------

    /** A record with a distinct value in every field, unsigned edges included. */
    static Record everyField(int frameLen) {
        Record record = new Record();
        long value = 0x101;
        for (Field field : Field.values()) record.set(field, value += 0x10203);
        return record.set(Field.width, 0x8001).set(Field.height, 0xFFFF).set(Field.devTimeStampHigh, 0xFFFFFFFFL)
                .set(Field.devTimeStampLow, 0x80000000L).set(Field.hostTimeStamp, -5L).set(Field.frameNum, 0xFFFFFFFEL)
                .set(Field.pixelType, Frames.RGB8).setFloat(Field.gain, 1.5f).setFloat(Field.exposureTime, -2.25f)
                .set(Field.frameLen, frameLen).chunks(0, 0);
    }

    /** Asserts that every scalar field of info holds what the record says, as its Java type carries it. */
    static void assertFieldsOf(byte[] record, QX_FRAME_OUT_INFO info, boolean withChunkCount) throws Exception {
        ByteBuffer bytes = ByteBuffer.wrap(record).order(ByteOrder.LITTLE_ENDIAN);
        for (Field field : Field.values()) {
            if (field == Field.chunkList || field == Field.pixelType) continue;
            if (field == Field.UnparsedChunkNum && !withChunkCount) continue;
            java.lang.reflect.Field javaField = QX_FRAME_OUT_INFO.class.getField(field.name());
            Object expected;
            Class<?> type = javaField.getType();
            if (type == short.class) expected = bytes.getShort(field.offset);
            else if (type == float.class) expected = bytes.getFloat(field.offset);
            else if (type == int.class) expected = bytes.getInt(field.offset);
            else if (field.size == 8) expected = bytes.getLong(field.offset);
            else expected = bytes.getInt(field.offset) & 0xFFFFFFFFL;
            assertEquals(expected, javaField.get(info), field.name());
        }
    }

    @Test
    void aFrameFillsTheArrayFromIndexZeroAndEveryField() throws Exception {
        byte[] frame = Frames.pattern(100, 1);
        byte[] record = everyField(frame.length).bytes();
        camera.answer(ONE_FRAME, 0, 1, frame, 3, record);
        byte[] data = new byte[116];
        Arrays.fill(data, (byte) 0x55);
        QX_FRAME_OUT_INFO info = Frames.filledInfo();

        assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(h, data, info, 250));
        assertArrayEquals(frame, Arrays.copyOf(data, 100));
        for (int i = 100; i < data.length; i++) assertEquals(0x55, data[i], "beyond the frame: byte " + i);
        assertFieldsOf(record, info, true);
        assertEquals(QxGvspPixelType.PixelType_Gvsp_RGB8_Packed, info.pixelType);
        assertTrue(info.width < 0, "a width with its top bit set reads as negative");
        assertEquals(4294967295L, info.devTimeStampHigh);

        long[] args = SimControl.callArgs(ONE_FRAME, 0);
        assertEquals(h.handle, args[0]);
        assertEquals(116L, args[2], "the array's length is the capacity");
        assertEquals(250L, args[4]);
        camera.answer(ONE_FRAME, SimControl.E_TIMEOUT);
        Quorix.QX_CC_GetOneFrameTimeout(h, data, info, 0);
        assertEquals(0L, SimControl.callArgs(ONE_FRAME, 1)[4], "a timeout of 0 is passed on");
    }

    @Test
    void aFailedFetchChangesNeitherTheArrayNorTheInformation() {
        camera.answer(ONE_FRAME, SimControl.E_TIMEOUT, 1, Frames.pattern(16, 9), 3, everyField(16).bytes());
        byte[] data = Frames.pattern(32, 4);
        QX_FRAME_OUT_INFO info = Frames.filledInfo();
        assertEquals(SimControl.E_TIMEOUT, Quorix.QX_CC_GetOneFrameTimeout(h, data, info, 10));
        assertEquals(Frames.filledInfo().toString(), info.toString());
        assertEquals(17, info.frameLen);
        assertEquals(18.5f, info.gain);
        assertArrayEquals(Frames.pattern(32, 4), data);
    }

    @Test
    void aFailedFetchLeavesInTheArrayWhatTheSdkWroteThere() {
        // The camera's 2-byte frame does not fit one byte: the SDK fails, having written into the
        // buffer; the array gets those bytes and keeps the rest.
        byte[] left = {0x77};
        byte[] data = Frames.pattern(1, 4);
        camera.answer(ONE_FRAME, SimControl.E_BUFFER_TOO_SMALL, 1, left);
        QX_FRAME_OUT_INFO info = Frames.filledInfo();
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_GetOneFrameTimeout(h, data, info, 10));
        assertArrayEquals(left, data);
        assertEquals(Frames.filledInfo().toString(), info.toString());

        byte[] rgb = Frames.pattern(5, 4);  // one byte short of the converted frame
        camera.answer("QX_CC_GetImageForRGB", SimControl.E_BUFFER_TOO_SMALL, 1, new byte[] {0x11, 0x22});
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_GetImageForRGB(h, rgb, 0, new QX_FRAME_OUT_INFO(), 10));
        byte[] expected = Frames.pattern(5, 4);
        expected[0] = 0x11;
        expected[1] = 0x22;
        assertArrayEquals(expected, rgb);
    }

    @Test
    void aPixelTypeWithoutConstantLeavesPixelTypeAndSetsTheRest() throws Exception {
        byte[] record = everyField(8).set(Field.pixelType, 0x7777).bytes();
        camera.answer(ONE_FRAME, 0, 1, new byte[8], 3, record);
        QX_FRAME_OUT_INFO info = Frames.filledInfo();
        assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(h, new byte[8], info, 10));
        assertEquals(QxGvspPixelType.PixelType_Gvsp_Mono16, info.pixelType);
        assertFieldsOf(record, info, true);
    }

    private static QX_CHUNK_DATA_CONTENT earlierChunk() {
        QX_CHUNK_DATA_CONTENT chunk = new QX_CHUNK_DATA_CONTENT();
        chunk.nChunkID = 0xEA;
        return chunk;
    }

    /** Asserts that list holds exactly the chunks, in order, each with its own bytes. */
    static void assertChunks(List<QX_CHUNK_DATA_CONTENT> list, int[] ids, byte[]... chunks) {
        assertEquals(chunks.length, list.size());
        for (int i = 0; i < chunks.length; i++) {
            assertEquals(ids[i], list.get(i).nChunkID);
            assertEquals(chunks[i].length, list.get(i).nChunkLen);
            assertArrayEquals(chunks[i], list.get(i).ChunkData);
        }
    }

    @Test
    void chunkListsAreRefilledKeptOrRefused() {
        int[] ids = {0xA1, 0xB2};
        byte[] first = Frames.pattern(5, 1);
        byte[] second = Frames.pattern(17, 2);
        long list = memory.chunkList(ids, first, second);

        // No chunks: the list keeps what it held.
        QX_FRAME_OUT_INFO info = Frames.filledInfo();
        ArrayList<QX_CHUNK_DATA_CONTENT> held = info.chuckInfos;
        QX_CHUNK_DATA_CONTENT earlier = earlierChunk();
        held.add(earlier);
        camera.answer(ONE_FRAME, 0, 3, everyField(0).chunks(0, list).bytes());
        assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(h, new byte[4], info, 10));
        assertSame(held, info.chuckInfos);
        assertEquals(1, held.size());
        assertSame(earlier, held.get(0));

        // Two chunks: exactly two new objects, in entry order, each with its own length of bytes.
        camera.answer(ONE_FRAME, 0, 3, everyField(0).chunks(2, list).bytes());
        assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(h, new byte[4], info, 10));
        assertSame(held, info.chuckInfos, "the caller's list is refilled");
        assertChunks(held, ids, first, second);
        assertEquals(2, info.UnparsedChunkNum);
        assertNotSame(held.get(0).ChunkData, held.get(1).ChunkData);

        // No list object: refused after the scalar fields.
        info = Frames.filledInfo();
        info.chuckInfos = null;
        camera.answer(ONE_FRAME, 0, 3, everyField(0).set(Field.frameNum, 77).chunks(2, list).bytes());
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_GetOneFrameTimeout(h, new byte[4], info, 10));
        assertEquals(77, info.frameNum);

        // A count without a list address: the list is emptied and nothing is read.
        info = Frames.filledInfo();
        info.chuckInfos.add(earlierChunk());
        camera.answer(ONE_FRAME, 0, 3, everyField(0).set(Field.frameNum, 78).chunks(2, 0).bytes());
        assertEquals(Quorix.STATUS_RESOURCE_FAILURE, Quorix.QX_CC_GetOneFrameTimeout(h, new byte[4], info, 10));
        assertEquals(78, info.frameNum);
        assertEquals(2, info.UnparsedChunkNum);
        assertTrue(info.chuckInfos.isEmpty());
    }
}
