package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_RECORDING_FRAME;
import QuorixWrapper.QuorixDefines.QX_RECORDING_INFO;
import QuorixWrapper.QuorixDefines.QX_RECORD_FORMAT_TYPE;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Recording AVI files: the records the SDK gets, files ffprobe reads back, and the recorder's states. */
class RecordingTest extends SdkTest {
    private static final QX_RECORD_FORMAT_TYPE AVI = QX_RECORD_FORMAT_TYPE.QX_FormatType_AVI;
    private Handle h;
    private Path work;

    @BeforeEach
    void handle() throws Exception {
        h = Imaging.gigeHandle();
        work = Files.createTempDirectory(Path.of(System.getProperty("quorix.test.work", System.getProperty("java.io.tmpdir"))), "rec");
        SimControl.clearCalls();
    }

    private static QX_RECORDING_INFO recording(QxGvspPixelType type, int w, int hgt, float fps, String path) {
        QX_RECORDING_INFO r = new QX_RECORDING_INFO();
        r.enPixelType = type;
        r.nWidth = (short) w;
        r.nHeight = (short) hgt;
        r.fFrameRate = fps;
        r.nBitRate = 2_000_000;
        r.enRecordFmtType = AVI;
        r.strFilePath = path;
        return r;
    }

    private static QX_RECORDING_FRAME frame(byte[] data, int length) {
        QX_RECORDING_FRAME f = new QX_RECORDING_FRAME();
        f.pData = data;
        f.nDataLen = length;
        return f;
    }

    /** ffprobe's view of the file's video stream: codec, size, rate and the frames it counts. */
    private static Map<String, String> probe(Path file) throws Exception {
        Process p;
        try {
            p = new ProcessBuilder("ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                    "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-show_entries", "format=format_name",
                    "-of", "default=noprint_wrappers=1", file.toString()).redirectErrorStream(true).start();
        } catch (java.io.IOException e) {
            throw new AssertionError("ffprobe is missing (Debian package ffmpeg)", e);
        }
        String out = new String(p.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        if (!p.waitFor(60, TimeUnit.SECONDS) || p.exitValue() != 0) fail("ffprobe failed on " + file + ": " + out);
        Map<String, String> values = new HashMap<>();
        for (String line : out.split("\n")) {
            int eq = line.indexOf('=');
            if (eq > 0) values.put(line.substring(0, eq), line.substring(eq + 1).trim());
        }
        return values;
    }

    @Test
    void theRecordsCarryTheFieldsAtTheirOffsets() {
        SimControl.scriptStatus("QX_CC_StartRecord", 0x80000042, 1);
        QX_RECORDING_INFO r = recording(QxGvspPixelType.PixelType_Gvsp_BayerRG8, 0xFFFE, 480, 29.97f, "/tmp/\u00e9x.avi");
        r.nBitRate = -5;
        assertEquals(0x80000042, Quorix.QX_CC_StartRecord(h, r));
        ByteBuffer b = Imaging.sent("QX_CC_StartRecord", 0, 64);
        assertEquals(QxGvspPixelType.PixelType_Gvsp_BayerRG8.getnValue(), b.getInt(0));
        assertEquals(0xFFFE, b.getShort(4) & 0xFFFF, "width bit for bit");
        assertEquals(480, b.getShort(6));
        assertEquals(29.97f, b.getFloat(8));
        assertEquals(-5, b.getInt(12));
        assertEquals(1, b.getInt(16), "AVI");
        assertEquals(0, b.getInt(20));
        assertNotEquals(0L, b.getLong(24));
        Imaging.assertZero(b, 32, 64, "reserve");
        assertArrayEquals("/tmp/\u00e9x.avi".getBytes(StandardCharsets.UTF_8), SimControl.callBlob("QX_CC_StartRecord", -1, 1),
                "the path's modified UTF-8 bytes");

        int[][] lengths = {{1000, 40}, {-1, 40}, {25, 25}};
        for (int[] length : lengths) {
            SimControl.scriptStatus("QX_CC_InputOneFrame", 0x80000043, 1);
            assertEquals(0x80000043, Quorix.QX_CC_InputOneFrame(h, frame(new byte[40], length[0])));
            b = Imaging.sent("QX_CC_InputOneFrame", 0, 48);
            assertNotEquals(0L, b.getLong(0));
            assertEquals(length[1], b.getInt(8), "frame length within the array");
            Imaging.assertZero(b, 12, 48, "reserve");
        }
        SimControl.scriptStatus("QX_CC_StopRecord", 0x80000044, 1);
        assertEquals(0x80000044, Quorix.QX_CC_StopRecord(h));
        assertEquals(h.handle, SimControl.callArgs("QX_CC_StopRecord", 0)[0]);
    }

    @Test
    void missingPartsAreRefusedWithoutCallingTheSdk() {
        QX_RECORDING_INFO noPath = recording(QxGvspPixelType.PixelType_Gvsp_Mono8, 64, 48, 25, null);
        QX_RECORDING_INFO noType = recording(null, 64, 48, 25, "x.avi");
        QX_RECORDING_INFO noFormat = recording(QxGvspPixelType.PixelType_Gvsp_Mono8, 64, 48, 25, "x.avi");
        noFormat.enRecordFmtType = null;
        Object[][] cases = {
            {"start handle", Quorix.QX_CC_StartRecord(null, noPath), Quorix.STATUS_INVALID_HANDLE},
            {"start null", Quorix.QX_CC_StartRecord(h, null), Quorix.STATUS_INVALID_PARAMETER},
            {"start path", Quorix.QX_CC_StartRecord(h, noPath), Quorix.STATUS_INVALID_PARAMETER},
            {"start pixel type", Quorix.QX_CC_StartRecord(h, noType), Quorix.STATUS_INVALID_PARAMETER},
            {"start format", Quorix.QX_CC_StartRecord(h, noFormat), Quorix.STATUS_INVALID_PARAMETER},
            {"input handle", Quorix.QX_CC_InputOneFrame(null, frame(new byte[1], 1)), Quorix.STATUS_INVALID_HANDLE},
            {"input null", Quorix.QX_CC_InputOneFrame(h, null), Quorix.STATUS_INVALID_PARAMETER},
            {"input data", Quorix.QX_CC_InputOneFrame(h, frame(null, 1)), Quorix.STATUS_INVALID_PARAMETER},
            {"stop handle", Quorix.QX_CC_StopRecord(null), Quorix.STATUS_INVALID_HANDLE},
        };
        for (Object[] c : cases) assertEquals(c[2], c[1], (String) c[0]);
        assertEquals(0, SimControl.callCount(null), "the SDK is never called");
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_StopRecord(h), "no recording runs: the SDK's status");
    }

    @Test
    void framesOfEveryStreamedFormatMakeAFileFfprobeReads() throws Exception {
        Object[][] formats = {
            {QxGvspPixelType.PixelType_Gvsp_Mono8, 25f, "25/1"},
            {QxGvspPixelType.PixelType_Gvsp_Mono12, 10f, "10/1"},
            {QxGvspPixelType.PixelType_Gvsp_BayerRG8, 30f, "30/1"},
            {QxGvspPixelType.PixelType_Gvsp_RGB8_Packed, 50f, "50/1"},
            {QxGvspPixelType.PixelType_Gvsp_YUV422_Packed, 15f, "15/1"},
            {QxGvspPixelType.PixelType_Gvsp_Mono10_Packed, 5f, "5/1"},
        };
        int w = 160, ht = 120, frames = 12;
        for (Object[] f : formats) {
            QxGvspPixelType type = (QxGvspPixelType) f[0];
            Path file = work.resolve(type.name() + ".avi");
            assertEquals(0, Quorix.QX_CC_StartRecord(h, recording(type, w, ht, (Float) f[1], file.toString())), type.name());
            for (int n = 1; n <= frames; n++) {
                byte[] data = SimControl.expectedFrame(0, type.getnValue(), w, ht, n);
                assertEquals(0, Quorix.QX_CC_InputOneFrame(h, frame(data, data.length)), type + " frame " + n);
            }
            assertFalse(Files.exists(file), "the file appears only once it is complete");
            assertEquals(0, Quorix.QX_CC_StopRecord(h), type.name());
            Map<String, String> p = probe(file);
            assertEquals("mpeg4", p.get("codec_name"), type.name());
            assertEquals("avi", p.get("format_name"), type.name());
            assertEquals(String.valueOf(w), p.get("width"), type.name());
            assertEquals(String.valueOf(ht), p.get("height"), type.name());
            assertEquals(f[2], p.get("r_frame_rate"), type.name());
            assertEquals(String.valueOf(frames), p.get("nb_read_frames"), type.name());
            assertFalse(Files.exists(Path.of(file + ".part")), "no partial file is left");
        }
    }

    @Test
    void theRecorderRefusesWhatWouldCorruptAFile() throws Exception {
        QxGvspPixelType mono = QxGvspPixelType.PixelType_Gvsp_Mono8;
        byte[] data = new byte[64 * 48];
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_InputOneFrame(h, frame(data, data.length)), "before a start");

        Path finished = work.resolve("finished.avi");
        assertEquals(0, Quorix.QX_CC_StartRecord(h, recording(mono, 64, 48, 25, finished.toString())));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_StartRecord(h, recording(mono, 64, 48, 25, work.resolve("b.avi").toString())),
                "a second start");
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_InputOneFrame(h, frame(data, data.length - 1)), "a short frame");
        for (int i = 0; i < 5; i++) assertEquals(0, Quorix.QX_CC_InputOneFrame(h, frame(data, data.length)));
        assertEquals(0, Quorix.QX_CC_StopRecord(h));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_InputOneFrame(h, frame(data, data.length)), "after the stop");
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_StopRecord(h), "a second stop");
        assertFalse(Files.exists(work.resolve("b.avi")), "the refused start made no file");
        byte[] kept = Files.readAllBytes(finished);
        assertEquals("5", probe(finished).get("nb_read_frames"));

        // A recording into the same path that cannot be written leaves the finished file as it was.
        Files.createDirectory(Path.of(finished + ".part"));
        assertEquals(SimControl.E_FILE, Quorix.QX_CC_StartRecord(h, recording(mono, 64, 48, 25, finished.toString())));
        assertArrayEquals(kept, Files.readAllBytes(finished));
        assertEquals(SimControl.E_FILE, Quorix.QX_CC_StartRecord(h, recording(mono, 64, 48, 25, "/nonexistent-dir/x.avi")));

        Object[][] refused = {
            {"width 0", recording(mono, 0, 48, 25, finished.toString()), SimControl.E_PARAMETER},
            {"frame rate 0", recording(mono, 64, 48, 0, finished.toString()), SimControl.E_PARAMETER},
            {"frame rate NaN", recording(mono, 64, 48, Float.NaN, finished.toString()), SimControl.E_PARAMETER},
            {"odd width", recording(mono, 63, 48, 25, finished.toString()), SimControl.E_NOT_SUPPORTED},
            {"unknown pixel format", recording(QxGvspPixelType.PixelType_Gvsp_RGB16_Planar, 64, 48, 25, finished.toString()),
                    SimControl.E_NOT_SUPPORTED},
            {"empty path", recording(mono, 64, 48, 25, ""), SimControl.E_PARAMETER},
            {"over-long path", recording(mono, 64, 48, 25, work.resolve("x".repeat(5000) + ".avi").toString()), SimControl.E_FILE},
        };
        for (Object[] c : refused) assertEquals(c[2], Quorix.QX_CC_StartRecord(h, (QX_RECORDING_INFO) c[1]), (String) c[0]);
        QX_RECORDING_INFO undefined = recording(mono, 64, 48, 25, finished.toString());
        undefined.enRecordFmtType = QX_RECORD_FORMAT_TYPE.QX_FormatType_Undefined;
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_StartRecord(h, undefined));
        assertArrayEquals(kept, Files.readAllBytes(finished), "no refusal touched the finished file");
        assertTrue(kept.length > 0);
    }
}
