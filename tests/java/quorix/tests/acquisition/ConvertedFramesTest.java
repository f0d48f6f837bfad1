package quorix.tests.acquisition;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CHUNK_DATA_CONTENT;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.util.Arrays;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.EnumSource;
import quorix.sim.SimControl;
import quorix.tests.acquisition.Frames.Field;
import quorix.tests.acquisition.Frames.Record;

/** The twin natives that fetch frames converted to red-green-blue or blue-green-red. */
class ConvertedFramesTest extends CameraTest {
    /** The two natives and the SDK function each one calls. */
    enum Twin {
        RGB("QX_CC_GetImageForRGB"),
        BGR("QX_CC_GetImageForBGR");

        final String sdkFunction;

        Twin(String sdkFunction) {
            this.sdkFunction = sdkFunction;
        }

        int fetch(Handle h, byte[] data, int unused, QX_FRAME_OUT_INFO info, int timeout) {
            return this == RGB ? Quorix.QX_CC_GetImageForRGB(h, data, unused, info, timeout)
                    : Quorix.QX_CC_GetImageForBGR(h, data, unused, info, timeout);
        }

    }

    @ParameterizedTest
    @EnumSource(Twin.class)
    void aConvertedFrameFillsTheArrayAndTheInformation(Twin twin) throws Exception {
        byte[] pixels = Frames.pattern(4 * 3 * 3, 2);
        Record record = GrabControlTest.everyField(pixels.length).set(Field.width, 4).set(Field.height, 3)
                .set(Field.frameNum, 4242);
        camera.answer(twin.sdkFunction, 0, 1, pixels, 3, record.bytes());
        byte[] data = new byte[pixels.length + 5];
        Arrays.fill(data, (byte) 0x33);
        QX_FRAME_OUT_INFO info = Frames.filledInfo();

        assertEquals(0, twin.fetch(h, data, 12345, info, 80));
        assertArrayEquals(pixels, Arrays.copyOf(data, pixels.length));
        for (int i = pixels.length; i < data.length; i++) assertEquals(0x33, data[i]);
        GrabControlTest.assertFieldsOf(record.bytes(), info, true);
        assertEquals(1, SimControl.callCount(twin.sdkFunction), "only its own SDK function");
        assertEquals(0, SimControl.callCount(twin == Twin.RGB ? "QX_CC_GetImageForBGR" : "QX_CC_GetImageForRGB"));
        long[] args = SimControl.callArgs(twin.sdkFunction, 0);
        assertEquals(h.handle, args[0]);
        assertEquals(data.length, args[2], "the array's length is the capacity");
        assertEquals(80L, args[4]);
        assertTrue(trace.lines().stream().anyMatch(line -> line.contains("4242")),
                "a trace line reports the frame number: " + trace.lines());
    }

    @ParameterizedTest
    @EnumSource(Twin.class)
    void theInformationIsWrittenWhateverTheStatus(Twin twin) throws Exception {
        // Too small for the converted frame: the SDK says what it would need; the array stays.
        Record record = Record.frame(10, 10, Frames.MONO8, 300, 6).set(Field.ExtendWidth, 10);
        camera.answer(twin.sdkFunction, SimControl.E_BUFFER_TOO_SMALL, 3, record.bytes());
        byte[] data = Frames.pattern(5, 1);
        QX_FRAME_OUT_INFO info = Frames.filledInfo();
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, twin.fetch(h, data, 0, info, 0));
        GrabControlTest.assertFieldsOf(record.bytes(), info, true);
        assertEquals(QxGvspPixelType.PixelType_Gvsp_Mono8, info.pixelType);
        assertArrayEquals(Frames.pattern(5, 1), data);

        // A timeout leaves the record zeroed: zeros, and the pixel type of value 0.
        info = Frames.filledInfo();
        camera.answer(twin.sdkFunction, SimControl.E_TIMEOUT);
        assertEquals(SimControl.E_TIMEOUT, twin.fetch(h, data, 0, info, 0));
        GrabControlTest.assertFieldsOf(new byte[Frames.RECORD_SIZE], info, true);
        assertEquals(QxGvspPixelType.PixelType_Gvsp_Undefined, info.pixelType);
    }

    @ParameterizedTest
    @EnumSource(Twin.class)
    void chunksAreListedAfterSuccessAndFailureAlike(Twin twin) {
        int[] ids = {0x10, 0x20};
        byte[] first = Frames.pattern(9, 1);
        byte[] second = Frames.pattern(2, 2);
        long list = memory.chunkList(ids, first, second);
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        QX_CHUNK_DATA_CONTENT earlier = new QX_CHUNK_DATA_CONTENT();
        info.chuckInfos.add(earlier);

        camera.answer(twin.sdkFunction, 0, 1, new byte[3], 3, Record.frame(1, 1, Frames.MONO8, 3, 1).chunks(0, list).bytes());
        assertEquals(0, twin.fetch(h, new byte[8], 0, info, 0));
        assertEquals(1, info.chuckInfos.size(), "no chunks: the list is left alone");

        camera.answer(twin.sdkFunction, SimControl.E_BUFFER_TOO_SMALL, 3,
                Record.frame(1, 1, Frames.MONO8, 3, 2).chunks(2, list).bytes());
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, twin.fetch(h, new byte[1], 0, info, 0), "the SDK's status");
        GrabControlTest.assertChunks(info.chuckInfos, ids, first, second);

        camera.answer(twin.sdkFunction, 0, 1, new byte[3], 3, Record.frame(1, 1, Frames.MONO8, 3, 3).chunks(2, 0).bytes());
        assertEquals(Quorix.STATUS_RESOURCE_FAILURE, twin.fetch(h, new byte[8], 0, info, 0));
        assertTrue(info.chuckInfos.isEmpty());
        assertEquals(3, info.frameNum);

        info.chuckInfos = null;
        camera.answer(twin.sdkFunction, 0, 3, Record.frame(1, 1, Frames.MONO8, 3, 4).chunks(2, list).bytes());
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, twin.fetch(h, new byte[8], 0, info, 0));
        assertEquals(4, info.frameNum);
    }
}
