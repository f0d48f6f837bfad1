package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_FILE_ACCESS;
import QuorixWrapper.QuorixDefines.QX_CC_FILE_ACCESS_EX;
import QuorixWrapper.QuorixDefines.QX_CC_FILE_ACCESS_PROGRESS;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import java.util.concurrent.CompletableFuture;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * Files kept on the virtual cameras: round trips through host files and Java arrays, progress seen
 * from a second thread while a transfer runs, and the refusals that leave the old file intact.
 */
class DeviceFilesTest extends SdkTest {
    private static final int FIRST_GIGE = 0;
    private Handle h;
    private Path dir;

    @BeforeEach
    void open() throws Exception {
        h = Nodes.openFirstGigE();
        dir = FileFixtures.folder("devfiles");
    }

    private static byte[] random(int length, long seed) {
        byte[] bytes = new byte[length];
        new Random(seed).nextBytes(bytes);
        return bytes;
    }

    private int write(String device, byte[] data) {
        return Quorix.QX_CC_FileAccessWriteEx(h, FileNativesArgumentsTest.accessEx(data, device, data.length, data.length));
    }

    private byte[] read(String device) {
        QX_CC_FILE_ACCESS_EX access = FileNativesArgumentsTest.accessEx(new byte[2 << 20], device, 2 << 20, -1);
        assertEquals(0, Quorix.QX_CC_FileAccessReadEx(h, access), device);
        return Arrays.copyOf(access.userFileData, access.pFileBufLen);
    }

    private QX_CC_FILE_ACCESS_PROGRESS progress() {
        QX_CC_FILE_ACCESS_PROGRESS p = new QX_CC_FILE_ACCESS_PROGRESS();
        assertEquals(0, Quorix.QX_CC_GetFileAccessProgress(h, p));
        assertTrue(p.completed <= p.total, p.toString());
        return p;
    }

    /** Bytes done of a transfer of {@code total} bytes; -1 while the latest transfer is another. */
    private long completedOf(long total) {
        QX_CC_FILE_ACCESS_PROGRESS p = progress();
        return p.total == total ? p.completed : -1;
    }

    private long completed() {
        return progress().completed;
    }

    /** Samples of one transfer, polled from before it started. */
    private static void assertRising(List<Long> samples, long total) {
        assertTrue(samples.stream().anyMatch(v -> v > 0 && v < total), "progress seen under way: " + samples);
        for (int i = 1; i < samples.size(); i++) {
            assertTrue(samples.get(i) >= samples.get(i - 1), "progress never goes back: " + samples);
        }
    }

    @Test
    void aHostFileGoesToTheDeviceAndBackWithProgressSeenFromAnotherThread() throws Exception {
        byte[] data = random(1 << 20, 1);
        Path source = dir.resolve("source.bin");
        Files.write(source, data);
        QX_CC_FILE_ACCESS_PROGRESS before = new QX_CC_FILE_ACCESS_PROGRESS();
        assertEquals(0, Quorix.QX_CC_GetFileAccessProgress(h, before));
        assertEquals("0/0", before.toString(), "no transfer yet");

        Progress progress = new Progress(this::completed);
        assertEquals(0, Quorix.QX_CC_FileAccessWrite(h, FileNativesArgumentsTest.access(source.toString(), "UserData")));
        assertRising(progress.samples(), data.length);
        QX_CC_FILE_ACCESS_PROGRESS done = new QX_CC_FILE_ACCESS_PROGRESS();
        assertEquals(0, Quorix.QX_CC_GetFileAccessProgress(h, done));
        assertEquals(data.length + "/" + data.length, done.toString());

        // Seen from its start: the first samples may still show the write as done.
        Path copy = dir.resolve("copy.bin");
        Progress back = new Progress(this::completed);
        assertEquals(0, Quorix.QX_CC_FileAccessRead(h, FileNativesArgumentsTest.access(copy.toString(), "UserData")));
        List<Long> samples = back.samples();
        int start = 0;
        while (start < samples.size() && samples.get(start) == data.length) start++;
        assertRising(samples.subList(start, samples.size()), data.length);
        assertArrayEquals(data, Files.readAllBytes(copy));
        assertArrayEquals(data, read("UserData"));
    }

    @Test
    void arraysGoToTheDeviceAndBack() {
        byte[] data = random(60000, 2);
        assertEquals(0, write("UserSet1", data));
        assertArrayEquals(data, read("UserSet1"));
        // An empty file is a file too; a null array writes one.
        assertEquals(0, Quorix.QX_CC_FileAccessWriteEx(h, FileNativesArgumentsTest.accessEx(null, "UserSet1", 0, 0)));
        assertEquals(0, read("UserSet1").length);

        // A buffer too small gets the length it needs and nothing else.
        assertEquals(0, write("UserSet1", data));
        byte[] small = new byte[100];
        QX_CC_FILE_ACCESS_EX access = FileNativesArgumentsTest.accessEx(small, "UserSet1", 100, 0);
        assertEquals(SimControl.E_BUFFER_TOO_SMALL, Quorix.QX_CC_FileAccessReadEx(h, access));
        assertEquals(60000, access.pFileBufLen);
        assertArrayEquals(new byte[100], small);
    }

    @Test
    void refusedTransfersLeaveTheOldFileIntact() throws Exception {
        byte[] old = FileFixtures.ascii("old user set");
        assertEquals(0, write("UserSet1", old));
        Path missing = dir.resolve("missing.bin");
        Path tooBig = dir.resolve("big.bin");
        Files.write(tooBig, new byte[64 * 1024 + 1]);
        String longName = "U".repeat(300);
        Object[][] writes = {
            {"a store too small", FileNativesArgumentsTest.access(tooBig.toString(), "UserSet1"), SimControl.E_STORAGE_FULL},
            {"a missing host file", FileNativesArgumentsTest.access(missing.toString(), "UserSet1"), SimControl.E_FILE},
            {"a folder as host file", FileNativesArgumentsTest.access(dir.toString(), "UserSet1"), SimControl.E_FILE},
            {"an empty host path", FileNativesArgumentsTest.access("", "UserSet1"), SimControl.E_FILE},
            {"the read-only log", FileNativesArgumentsTest.access(tooBig.toString(), "DeviceLog"), SimControl.E_ACCESS_DENIED},
            {"an unknown device file", FileNativesArgumentsTest.access(tooBig.toString(), "NoSuchFile"), SimControl.E_NO_SUCH_FILE},
            {"an empty device file name", FileNativesArgumentsTest.access(tooBig.toString(), ""), SimControl.E_NO_SUCH_FILE},
            {"an over-long device file name", FileNativesArgumentsTest.access(tooBig.toString(), longName), SimControl.E_NO_SUCH_FILE},
        };
        for (Object[] c : writes) {
            assertEquals((int) c[2], Quorix.QX_CC_FileAccessWrite(h, (QX_CC_FILE_ACCESS) c[1]), (String) c[0]);
            assertArrayEquals(old, read("UserSet1"), (String) c[0]);
        }
        assertEquals(SimControl.E_STORAGE_FULL, write("UserSet1", new byte[64 * 1024 + 1]));
        assertEquals(SimControl.E_NO_SUCH_FILE, write("usERSET1", old), "names compare exactly");
        assertArrayEquals(old, read("UserSet1"));
        assertEquals(0, write("UserSet1", new byte[64 * 1024]), "the whole store");

        Path existing = dir.resolve("existing.bin");
        Files.write(existing, FileFixtures.ascii("kept"));
        Object[][] reads = {
            {"an unknown device file", FileNativesArgumentsTest.access(existing.toString(), "Nope"), SimControl.E_NO_SUCH_FILE},
            {"a host folder that does not exist", FileNativesArgumentsTest.access(dir.resolve("no/f.bin").toString(), "UserSet1"), SimControl.E_FILE},
            {"a folder at the host path", FileNativesArgumentsTest.access(dir.toString(), "UserSet1"), SimControl.E_FILE},
            {"an empty host path", FileNativesArgumentsTest.access("", "UserSet1"), SimControl.E_FILE},
            {"an over-long host path", FileNativesArgumentsTest.access(dir.resolve("h".repeat(5000)).toString(), "UserSet1"), SimControl.E_FILE},
        };
        for (Object[] c : reads) {
            assertEquals((int) c[2], Quorix.QX_CC_FileAccessRead(h, (QX_CC_FILE_ACCESS) c[1]), (String) c[0]);
        }
        assertArrayEquals(FileFixtures.ascii("kept"), Files.readAllBytes(existing));
        assertEquals(2, Files.list(dir).count(), "no partial files left behind");
    }

    @Test
    void anUnplugOrACloseDuringAWriteLeavesTheOldFileAndASecondTransferWaitsItsTurn() throws Exception {
        byte[] old = random(5000, 3);
        assertEquals(0, write("UserData", old));
        byte[] data = random(1 << 20, 4);
        Progress progress = new Progress(() -> completedOf(data.length));
        CompletableFuture<Integer> transfer = CompletableFuture.supplyAsync(() -> write("UserData", data));
        progress.awaitAbove(0);
        assertEquals(SimControl.E_BUSY, write("UserSet1", old), "one transfer at a time");
        progress.close();
        assertEquals(0, SimControl.setDeviceConnected(FIRST_GIGE, false));
        assertEquals(SimControl.E_NOT_CONNECTED, (int) transfer.get());
        assertEquals(0, SimControl.setDeviceConnected(FIRST_GIGE, true));
        assertArrayEquals(old, read("UserData"));

        // Closed by another thread: the transfer stops and the old file stays.
        Progress again = new Progress(() -> completedOf(data.length));
        CompletableFuture<Integer> closed = CompletableFuture.supplyAsync(() -> write("UserData", data));
        again.awaitAbove(0);
        again.close();
        assertEquals(0, Quorix.QX_CC_CloseDevice(h));
        assertEquals(SimControl.E_CALL_ORDER, (int) closed.get());
        assertEquals(0, Quorix.QX_CC_OpenDevice(h));
        assertArrayEquals(old, read("UserData"));
    }

    @Test
    void theLogRecordsWhatHappenedAndAMonitorOnlyReads() throws Exception {
        assertEquals(0, write("UserSet1", new byte[10]));
        String log = new String(read("DeviceLog"), StandardCharsets.US_ASCII);
        assertTrue(log.contains("file UserSet1 written, 10 bytes\n"), log);

        assertEquals(0, Quorix.QX_CC_CloseDevice(h));
        assertEquals(0, Quorix.QX_CC_OpenDevice(h, 3, (short) 0));
        Handle monitor = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(monitor, 6, (short) 0));
        QX_CC_FILE_ACCESS_EX access = FileNativesArgumentsTest.accessEx(new byte[64], "UserSet1", 64, 0);
        assertEquals(0, Quorix.QX_CC_FileAccessReadEx(monitor, access));
        assertEquals(10, access.pFileBufLen);
        assertEquals(SimControl.E_ACCESS_DENIED, Quorix.QX_CC_FileAccessWriteEx(monitor, access));
        assertEquals(0, Quorix.QX_CC_DestroyHandle(monitor));
    }
}
