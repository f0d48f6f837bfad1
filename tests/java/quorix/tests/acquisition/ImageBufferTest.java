package quorix.tests.acquisition;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.QX_CHUNK_DATA_CONTENT;
import QuorixWrapper.QuorixDefines.QX_FRAME_BUFFER;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.acquisition.Frames.Field;
import quorix.tests.acquisition.Frames.Record;

/** Frames borrowed from the SDK's buffer pool and given back. */
class ImageBufferTest extends CameraTest {
    private static final String GET = "QX_CC_GetImageBuffer";
    private static final String FREE = "QX_CC_FreeImageBuffer";

    /** Scripts a borrowed frame of these bytes whose record is record (frameLen set to the bytes' length). */
    private long lend(byte[] bytes, Record record) {
        long address = memory.put(bytes);
        camera.answer(GET, 0, 1, record.set(Field.frameLen, bytes.length).inFrameBuffer(address));
        return address;
    }

    @Test
    void aFailedBorrowWritesNothing() {
        long address = memory.put(new byte[8]);
        camera.answer(GET, SimControl.E_TIMEOUT, 1, Record.frame(2, 2, Frames.MONO8, 4, 9).inFrameBuffer(address));
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        frame.qxFrameOutInfo = Frames.filledInfo();
        frame.bufAddr = 42;
        assertEquals(SimControl.E_TIMEOUT, Quorix.QX_CC_GetImageBuffer(h, frame, 500));
        assertNull(frame.buffer);
        assertEquals(42, frame.bufAddr);
        assertEquals(Frames.filledInfo().toString(), frame.qxFrameOutInfo.toString());
        assertEquals(17, frame.qxFrameOutInfo.frameLen);
        assertEquals(0, SimControl.callCount(FREE));
    }

    @Test
    void theCallersArrayIsReusedWhenLongEnoughAndReplacedOtherwise() {
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        byte[] first = Frames.pattern(40, 1);
        long address = lend(first, Record.frame(8, 5, Frames.MONO8, 0, 1));
        assertEquals(0, Quorix.QX_CC_GetImageBuffer(h, frame, 100));
        assertArrayEquals(first, frame.buffer, "a null buffer becomes an array of exactly the frame length");
        assertEquals(address, frame.bufAddr);

        // Same length and shorter frames use the same array; bytes beyond the frame keep their values.
        byte[] array = frame.buffer;
        for (int length : new int[] {40, 25, 40}) {
            byte[] bytes = Frames.pattern(length, length);
            byte[] before = array.clone();
            lend(bytes, Record.frame(5, 5, Frames.MONO8, 0, 2));
            assertEquals(0, Quorix.QX_CC_GetImageBuffer(h, frame, 100));
            assertSame(array, frame.buffer, "reused for a frame of " + length);
            assertArrayEquals(bytes, Arrays.copyOf(array, length));
            assertArrayEquals(Arrays.copyOfRange(before, length, 40), Arrays.copyOfRange(array, length, 40));
        }

        // One byte longer than the array: a new array of the frame's length.
        byte[] longer = Frames.pattern(41, 7);
        lend(longer, Record.frame(41, 1, Frames.MONO8, 0, 3));
        assertEquals(0, Quorix.QX_CC_GetImageBuffer(h, frame, 100));
        assertNotSame(array, frame.buffer);
        assertArrayEquals(longer, frame.buffer);
    }

    @Test
    void theInformationIsWrittenWithTheChunkCountAndANegativeTimeoutPassesOn() throws Exception {
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        Record record = GrabControlTest.everyField(0);
        byte[] bytes = Frames.pattern(12, 5);
        lend(bytes, record);
        assertEquals(0, Quorix.QX_CC_GetImageBuffer(h, frame, -1));
        GrabControlTest.assertFieldsOf(record.bytes(), frame.qxFrameOutInfo, true);
        assertEquals(QxGvspPixelType.PixelType_Gvsp_RGB8_Packed, frame.qxFrameOutInfo.pixelType);
        long[] args = SimControl.callArgs(GET, 0);
        assertEquals(h.handle, args[0]);
        assertNotEquals(0L, args[1]);
        assertEquals(0xFFFFFFFFL, args[2], "the timeout's 32-bit pattern");

        // A code without constant keeps the old pixel type.
        lend(bytes, GrabControlTest.everyField(0).set(Field.pixelType, 0x123));
        assertEquals(0, Quorix.QX_CC_GetImageBuffer(h, frame, 0));
        assertEquals(QxGvspPixelType.PixelType_Gvsp_RGB8_Packed, frame.qxFrameOutInfo.pixelType);
    }

    @Test
    void chunksFillTheListOrFailWithEverythingElseWritten() {
        int[] ids = {7, 8};
        byte[] first = Frames.pattern(3, 1);
        byte[] second = Frames.pattern(300, 2);
        long list = memory.chunkList(ids, first, second);
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        QX_FRAME_OUT_INFO info = frame.qxFrameOutInfo;
        QX_CHUNK_DATA_CONTENT earlier = new QX_CHUNK_DATA_CONTENT();
        info.chuckInfos.add(earlier);

        lend(new byte[4], Record.frame(2, 2, Frames.MONO8, 0, 1).chunks(0, list));
        assertEquals(0, Quorix.QX_CC_GetImageBuffer(h, frame, 0));
        assertEquals(1, info.chuckInfos.size(), "no chunks: the list is left as it was");
        assertSame(earlier, info.chuckInfos.get(0));

        lend(new byte[4], Record.frame(2, 2, Frames.MONO8, 0, 2).chunks(2, list));
        assertEquals(0, Quorix.QX_CC_GetImageBuffer(h, frame, 0));
        GrabControlTest.assertChunks(info.chuckInfos, ids, first, second);

        // No list address: the list is emptied, the buffer and the fields are written.
        frame.buffer = null;
        long address = lend(Frames.pattern(4, 4), Record.frame(2, 2, Frames.MONO8, 0, 3).chunks(2, 0));
        assertEquals(Quorix.STATUS_RESOURCE_FAILURE, Quorix.QX_CC_GetImageBuffer(h, frame, 0));
        assertTrue(info.chuckInfos.isEmpty());
        assertArrayEquals(Frames.pattern(4, 4), frame.buffer);
        assertEquals(address, frame.bufAddr);
        assertEquals(3, info.frameNum);

        // No list object at all.
        info.chuckInfos = null;
        lend(new byte[4], Record.frame(2, 2, Frames.MONO8, 0, 4).chunks(2, list));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_CC_GetImageBuffer(h, frame, 0));
        assertEquals(4, info.frameNum);
        assertEquals(0, SimControl.callCount(FREE), "the buffers stay borrowed by the caller");
    }

    @Test
    void aFrameNoJavaArrayCanHoldGoesBackToThePool() {
        // 0x7FFFFFFF bytes exceed what the VM allows for an array; 0x80000000 exceed any Java length.
        for (long frameLen : new long[] {0x7FFFFFFFL, 0x80000000L}) {
            SimControl.clearCalls();
            long address = memory.put(new byte[16]);
            camera.answer(GET, 0, 1,
                    Record.frame(4, 4, Frames.MONO8, (int) frameLen, 5).inFrameBuffer(address));
            QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
            frame.qxFrameOutInfo = Frames.filledInfo();
            byte[] small = new byte[2];
            frame.buffer = small;
            assertEquals(Quorix.STATUS_BUFFER_TOO_SMALL, Quorix.QX_CC_GetImageBuffer(h, frame, 0), "" + frameLen);
            assertSame(small, frame.buffer);
            assertEquals(0, frame.bufAddr);
            assertEquals(17, frame.qxFrameOutInfo.frameLen, "nothing written to Java");
            assertEquals(1, SimControl.callCount(FREE), "the buffer is given back");
            long[] args = SimControl.callArgs(FREE, 0);
            assertEquals(h.handle, args[0]);
            assertEquals(SimControl.callArgs(GET, 0)[1], args[1], "the record the SDK filled goes back");
        }
    }

    @Test
    void freeingReturnsTheSdksStatusAndLeavesJavaAlone() {
        SimControl.scriptStatus(FREE, 0x80000033, 1);
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        frame.qxFrameOutInfo = Frames.filledInfo();
        assertEquals(0x80000033, Quorix.QX_CC_FreeImageBuffer(h, frame));
        assertEquals(h.handle, SimControl.callArgs(FREE, 0)[0]);
        assertEquals(Frames.filledInfo().toString(), frame.qxFrameOutInfo.toString());
        frame.qxFrameOutInfo.pixelType = null;
        SimControl.scriptStatus(FREE, 0x80000034, 1);
        assertEquals(0x80000034, Quorix.QX_CC_FreeImageBuffer(h, frame));
        assertEquals(2, SimControl.callCount(FREE), "a null pixel type still reaches the SDK");
    }

    @Test
    void theRecordGivenBackCarriesTheJavaFields() {
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        QX_FRAME_OUT_INFO info = Frames.filledInfo();
        frame.qxFrameOutInfo = info;
        frame.bufAddr = 0x1122334455667788L;
        info.width = (short) 0x8001;
        info.devTimeStampHigh = 0x1_0000_0005L;
        info.devTimeStampLow = -1L;
        info.hostTimeStamp = -3L;
        info.offsetY = 9;
        info.chunkHeight = 10;
        info.UnparsedChunkNum = 99;
        info.ExtendHeight = 23;
        SimControl.scriptStatus(FREE, 0, 1);
        Quorix.QX_CC_FreeImageBuffer(h, frame);
        byte[] sent = SimControl.callBlob(FREE, 0, 0);
        assumeTrue(sent != null, "the SDK does not record the frame-buffer record it is given yet");
        assertEquals(Frames.FRAME_BUFFER_SIZE, sent.length);
        ByteBuffer b = ByteBuffer.wrap(sent).order(ByteOrder.LITTLE_ENDIAN);
        int r = 8;  // the frame-information record follows the address
        assertEquals(0x1122334455667788L, b.getLong(0));
        assertEquals((short) 0x8001, b.getShort(r + Field.width.offset));
        assertEquals(12, b.getShort(r + Field.height.offset));
        assertEquals(QxGvspPixelType.PixelType_Gvsp_Mono16.getnValue(), b.getInt(r + Field.pixelType.offset));
        assertEquals(13, b.getInt(r + Field.frameNum.offset));
        assertEquals(5, b.getInt(r + Field.devTimeStampHigh.offset), "the low 32 bits of the long");
        assertEquals(-1, b.getInt(r + Field.devTimeStampLow.offset));
        assertEquals(-3L, b.getLong(r + Field.hostTimeStamp.offset));
        assertEquals(17, b.getInt(r + Field.frameLen.offset));
        assertEquals(18.5f, b.getFloat(r + Field.gain.offset));
        assertEquals(9, b.getShort(r + Field.offsetY.offset));
        assertEquals(10, b.getShort(r + Field.chunkHeight.offset));
        assertEquals(19, b.getInt(r + Field.lostPacket.offset));
        assertEquals(0, b.getInt(r + Field.UnparsedChunkNum.offset), "the chunk count stays zero");
        assertEquals(0L, b.getLong(r + Field.chunkList.offset));
        assertEquals(21, b.getInt(r + Field.ExtendWidth.offset));
        assertEquals(23, b.getInt(r + Field.ExtendHeight.offset));
        for (int i = 264; i < sent.length; i++) assertEquals(0, sent[i], "reserved byte " + i);

        info.pixelType = null;
        frame.bufAddr = 0;
        SimControl.scriptStatus(FREE, 0, 1);
        Quorix.QX_CC_FreeImageBuffer(h, frame);
        sent = SimControl.callBlob(FREE, 1, 0);
        assertNotNull(sent);
        b = ByteBuffer.wrap(sent).order(ByteOrder.LITTLE_ENDIAN);
        assertEquals(0L, b.getLong(0), "a bufAddr of 0 is a null address");
        assertEquals(0, b.getInt(r + Field.pixelType.offset), "a null pixel type is 0");
    }
}
