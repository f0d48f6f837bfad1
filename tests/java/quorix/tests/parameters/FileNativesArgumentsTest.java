package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_NODE_NAME;
import QuorixWrapper.QuorixDefines.QX_CC_FILE_ACCESS;
import QuorixWrapper.QuorixDefines.QX_CC_FILE_ACCESS_EX;
import QuorixWrapper.QuorixDefines.QX_CC_FILE_ACCESS_PROGRESS;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.function.ToIntFunction;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;
import quorix.tests.Trace;

/**
 * What the feature-file, file-access and upgrade natives check before the SDK, what they hand it
 * (the handle, the path, the node-name list, the file-access records) and what they write back,
 * whatever the SDK's status.
 */
class FileNativesArgumentsTest extends SdkTest {
    private static final int INVALID_HANDLE = 0x80000000;
    private static final int INVALID_PARAMETER = 0x80000004;
    private static final int BUFFER_TOO_SMALL = 0x8000000A;
    private static final int NODE_NAME_LIST = 20500;
    private Handle h;

    @BeforeEach
    void open() throws Exception {
        h = Nodes.openFirstGigE();
    }

    /** A holder of the Ex progress native: any object with an int field {@code value}. */
    static final class Holder {
        int value = 77;
    }

    static QX_CC_FILE_ACCESS access(String host, String device) {
        QX_CC_FILE_ACCESS a = new QX_CC_FILE_ACCESS();
        a.userFileName = host;
        a.devFileName = device;
        return a;
    }

    static QX_CC_FILE_ACCESS_EX accessEx(byte[] data, String device, int size, int length) {
        QX_CC_FILE_ACCESS_EX a = new QX_CC_FILE_ACCESS_EX();
        a.userFileData = data;
        a.devFileName = device;
        a.pFileBufSize = size;
        a.pFileBufLen = length;
        return a;
    }

    static final class Refusal {
        final String label;
        final String sdkFunction;
        final int expected;
        final ToIntFunction<Handle> call;

        Refusal(String label, String sdkFunction, int expected, ToIntFunction<Handle> call) {
            this.label = label;
            this.sdkFunction = sdkFunction;
            this.expected = expected;
            this.call = call;
        }
    }

    @Test
    void argumentFailuresReturnBeforeTheSdkIsCalled() {
        QXCC_NODE_NAME[] none = new QXCC_NODE_NAME[0];
        Refusal[] cases = {
            new Refusal("FeatureSave null handle", "QX_CC_FeatureSave", INVALID_HANDLE, x -> Quorix.QX_CC_FeatureSave(null, "f")),
            new Refusal("FeatureSave null path", "QX_CC_FeatureSave", INVALID_PARAMETER, x -> Quorix.QX_CC_FeatureSave(x, null)),
            new Refusal("FeatureSaveEx null handle", "QX_CC_FeatureSaveEx", INVALID_HANDLE, x -> Quorix.QX_CC_FeatureSaveEx(null, "f", none)),
            new Refusal("FeatureSaveEx null path", "QX_CC_FeatureSaveEx", INVALID_PARAMETER, x -> Quorix.QX_CC_FeatureSaveEx(x, null, none)),
            new Refusal("FeatureSaveEx null nodes", "QX_CC_FeatureSaveEx", INVALID_PARAMETER, x -> Quorix.QX_CC_FeatureSaveEx(x, "f", null)),
            new Refusal("FeatureLoad null handle", "QX_CC_FeatureLoad", INVALID_HANDLE, x -> Quorix.QX_CC_FeatureLoad(null, "f")),
            new Refusal("FeatureLoad null path", "QX_CC_FeatureLoad", INVALID_PARAMETER, x -> Quorix.QX_CC_FeatureLoad(x, null)),
            new Refusal("FileAccessRead null handle", "QX_CC_FileAccessRead", INVALID_HANDLE, x -> Quorix.QX_CC_FileAccessRead(null, access("a", "UserSet1"))),
            new Refusal("FileAccessRead null record", "QX_CC_FileAccessRead", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessRead(x, null)),
            new Refusal("FileAccessRead null host name", "QX_CC_FileAccessRead", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessRead(x, access(null, "UserSet1"))),
            new Refusal("FileAccessRead null device name", "QX_CC_FileAccessRead", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessRead(x, access("a", null))),
            new Refusal("FileAccessWrite null handle", "QX_CC_FileAccessWrite", INVALID_HANDLE, x -> Quorix.QX_CC_FileAccessWrite(null, access("a", "UserSet1"))),
            new Refusal("FileAccessWrite null record", "QX_CC_FileAccessWrite", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessWrite(x, null)),
            new Refusal("FileAccessWrite null host name", "QX_CC_FileAccessWrite", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessWrite(x, access(null, "UserSet1"))),
            new Refusal("FileAccessWrite null device name", "QX_CC_FileAccessWrite", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessWrite(x, access("a", null))),
            new Refusal("ReadEx null handle", "QX_CC_FileAccessReadEx", INVALID_HANDLE, x -> Quorix.QX_CC_FileAccessReadEx(null, accessEx(new byte[4], "UserSet1", 4, 0))),
            new Refusal("ReadEx null record", "QX_CC_FileAccessReadEx", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessReadEx(x, null)),
            new Refusal("ReadEx null data", "QX_CC_FileAccessReadEx", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessReadEx(x, accessEx(null, "UserSet1", 0, 0))),
            new Refusal("ReadEx null device name", "QX_CC_FileAccessReadEx", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessReadEx(x, accessEx(new byte[4], null, 4, 0))),
            new Refusal("ReadEx negative size", "QX_CC_FileAccessReadEx", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessReadEx(x, accessEx(new byte[4], "UserSet1", -1, 0))),
            new Refusal("ReadEx size 100, array 64", "QX_CC_FileAccessReadEx", BUFFER_TOO_SMALL, x -> Quorix.QX_CC_FileAccessReadEx(x, accessEx(new byte[64], "UserSet1", 100, 0))),
            new Refusal("WriteEx null handle", "QX_CC_FileAccessWriteEx", INVALID_HANDLE, x -> Quorix.QX_CC_FileAccessWriteEx(null, accessEx(new byte[4], "UserSet1", 4, 4))),
            new Refusal("WriteEx null record", "QX_CC_FileAccessWriteEx", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessWriteEx(x, null)),
            new Refusal("WriteEx null device name", "QX_CC_FileAccessWriteEx", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessWriteEx(x, accessEx(new byte[4], null, 4, 4))),
            new Refusal("WriteEx negative size", "QX_CC_FileAccessWriteEx", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessWriteEx(x, accessEx(new byte[4], "UserSet1", -1, 4))),
            new Refusal("WriteEx negative length", "QX_CC_FileAccessWriteEx", INVALID_PARAMETER, x -> Quorix.QX_CC_FileAccessWriteEx(x, accessEx(new byte[4], "UserSet1", 4, -1))),
            new Refusal("WriteEx size beyond the array", "QX_CC_FileAccessWriteEx", BUFFER_TOO_SMALL, x -> Quorix.QX_CC_FileAccessWriteEx(x, accessEx(new byte[4], "UserSet1", 5, 4))),
            new Refusal("WriteEx length beyond the array", "QX_CC_FileAccessWriteEx", BUFFER_TOO_SMALL, x -> Quorix.QX_CC_FileAccessWriteEx(x, accessEx(new byte[4], "UserSet1", 4, 5))),
            new Refusal("GetFileAccessProgress null handle", "QX_CC_GetFileAccessProgress", INVALID_HANDLE, x -> Quorix.QX_CC_GetFileAccessProgress(null, new QX_CC_FILE_ACCESS_PROGRESS())),
            new Refusal("GetFileAccessProgress null record", "QX_CC_GetFileAccessProgress", INVALID_PARAMETER, x -> Quorix.QX_CC_GetFileAccessProgress(x, null)),
            new Refusal("LocalUpgrade null handle", "QX_CC_LocalUpgrade", INVALID_HANDLE, x -> Quorix.QX_CC_LocalUpgrade(null, "f")),
            new Refusal("LocalUpgrade null path", "QX_CC_LocalUpgrade", INVALID_PARAMETER, x -> Quorix.QX_CC_LocalUpgrade(x, null)),
            new Refusal("GetUpgradeProcess null handle", "QX_CC_GetUpgradeProcess", INVALID_HANDLE, x -> Quorix.QX_CC_GetUpgradeProcess(null, Nodes.freshInteger(1))),
            new Refusal("GetUpgradeProcess null holder", "QX_CC_GetUpgradeProcess", INVALID_PARAMETER, x -> Quorix.QX_CC_GetUpgradeProcess(x, null)),
            new Refusal("GetUpgradeProcessEx null handle", "QX_CC_GetUpgradeProcess", INVALID_HANDLE, x -> Quorix.QX_CC_GetUpgradeProcessEx(null, new Holder())),
            new Refusal("GetUpgradeProcessEx null holder", "QX_CC_GetUpgradeProcess", INVALID_PARAMETER, x -> Quorix.QX_CC_GetUpgradeProcessEx(x, null)),
        };
        for (Refusal c : cases) {
            SimControl.clearCalls();
            assertEquals(c.expected, c.call.applyAsInt(h), c.label);
            assertEquals(0, SimControl.callCount(c.sdkFunction), c.label + ": no SDK call");
        }
    }

    @Test
    void featureLoadExThrowsForNullArgumentsWithoutCallingTheSdk() {
        Object[][] cases = {{null, "f", INVALID_HANDLE}, {h, null, INVALID_PARAMETER}};
        for (Object[] c : cases) {
            CameraControlException e = assertThrows(CameraControlException.class,
                    () -> Quorix.QX_CC_FeatureLoadEx((Handle) c[0], (String) c[1]));
            assertEquals((int) c[2], e.errCode);
            assertEquals("FeatureLoadEx Failed!", e.errMsg);
        }
        assertEquals(0, SimControl.callCount("QX_CC_FeatureLoadEx"));
    }

    @Test
    void theSdkGetsTheHandleAndThePathAndItsStatusComesBack() {
        String[] functions = {"QX_CC_FeatureSave", "QX_CC_FeatureLoad", "QX_CC_LocalUpgrade"};
        List<ToIntFunction<String>> calls = Arrays.asList(
                p -> Quorix.QX_CC_FeatureSave(h, p), p -> Quorix.QX_CC_FeatureLoad(h, p), p -> Quorix.QX_CC_LocalUpgrade(h, p));
        // A supplementary character and a NUL show the bytes are the VM's modified UTF-8.
        String[] paths = {"/no/such/dir/\u00e9t\u00e9.txt", "/no/such/dir/\uD83D\uDE00\u0000.txt"};
        for (String path : paths) {
            for (int i = 0; i < functions.length; i++) {
                SimControl.scriptStatus(functions[i], 0x80001234, 1);
                assertEquals(0x80001234, calls.get(i).applyAsInt(path), functions[i]);
                assertEquals(h.handle, SimControl.callArgs(functions[i], -1)[0], functions[i]);
                assertArrayEquals(modifiedUtf8(path), SimControl.callBlob(functions[i], -1, 0), functions[i]);
            }
        }
    }

    private static byte[] modifiedUtf8(String text) {
        java.io.ByteArrayOutputStream bytes = new java.io.ByteArrayOutputStream();
        try (java.io.DataOutputStream out = new java.io.DataOutputStream(bytes)) {
            out.writeUTF(text);
        } catch (java.io.IOException e) {
            throw new AssertionError(e);
        }
        byte[] withLength = bytes.toByteArray();
        return Arrays.copyOfRange(withLength, 2, withLength.length);
    }

    private static QXCC_NODE_NAME[] names(String... names) {
        QXCC_NODE_NAME[] nodes = new QXCC_NODE_NAME[names.length];
        for (int i = 0; i < names.length; i++) {
            if (names[i] != null) {
                nodes[i] = new QXCC_NODE_NAME();
                nodes[i].Name = names[i].equals("<null>") ? null : names[i];
            }
        }
        return nodes;
    }

    /** The names of the list the latest FeatureSaveEx handed the SDK, after its count. */
    private static List<String> sentList() {
        ByteBuffer b = ByteBuffer.wrap(SimControl.callBlob("QX_CC_FeatureSaveEx", -1, 1)).order(ByteOrder.LITTLE_ENDIAN);
        assertEquals(NODE_NAME_LIST, b.capacity());
        List<String> sent = new ArrayList<>();
        sent.add(String.valueOf(b.getInt(0)));
        for (int i = 0; i < 256; i++) {
            int at = 4 + 80 * i;
            int n = 0;
            while (n < 64 && b.get(at + n) != 0) n++;
            if (n > 0 || i < b.getInt(0)) sent.add(new String(b.array(), at, n, StandardCharsets.UTF_8));
        }
        return sent;
    }

    @Test
    void featureSaveExSendsTheValidNamesFirstAndCountsThem() {
        String name63 = "N".repeat(63);
        List<String> many = new ArrayList<>();
        for (int i = 0; i < 300; i++) many.add("Node" + i);
        // Label, nodes, count and names sent, failed bounded copies reported on the trace.
        Object[][] cases = {
            {"null, A, empty, B", names(null, "Width", "", "Height"), Arrays.asList("2", "Width", "Height"), 0},
            {"a null Name is skipped", names("<null>", "Gain"), Arrays.asList("1", "Gain"), 0},
            {"an empty array", names(), Arrays.asList("0"), 0},
            {"63 bytes fit", names(name63), Arrays.asList("1", name63), 0},
            {"64 bytes leave the entry empty and count", names("N".repeat(64), "Gain"), Arrays.asList("2", "", "Gain"), 1},
            {"multi-byte names count bytes", names("\u00e9".repeat(32)), Arrays.asList("1", ""), 1},
        };
        for (Object[] c : cases) {
            SimControl.scriptStatus("QX_CC_FeatureSaveEx", 0x80004321, 1);
            Trace fresh = Trace.fromNow();
            assertEquals(0x80004321, Quorix.QX_CC_FeatureSaveEx(h, "f.txt", (QXCC_NODE_NAME[]) c[1]), (String) c[0]);
            assertEquals(c[2], sentList(), (String) c[0]);
            assertEquals(Collections.nCopies((int) c[3], "ZFL_STRCPY_S return error 34"), fresh.lines(), (String) c[0]);
        }
        SimControl.scriptStatus("QX_CC_FeatureSaveEx", 0x80004321, 1);
        Quorix.QX_CC_FeatureSaveEx(h, "f.txt", names(many.toArray(new String[0])));
        List<String> sent = sentList();
        assertEquals("256", sent.get(0));
        assertEquals(many.subList(0, 256), sent.subList(1, sent.size()));
    }

    @Test
    void featureLoadExThrowsTheSdkStatusWithItsMessage() throws Exception {
        SimControl.scriptStatus("QX_CC_FeatureLoadEx", 0, 1);
        SimControl.scriptOutput("QX_CC_FeatureLoadEx", 2, new byte[] {1, 0, 0, 0});
        SimControl.scriptStatus("QX_CC_FeatureLoadEx", 0x80005555, 1);
        // The first call runs (it fails on the missing file); its scripted report is not read.
        CameraControlException missing = assertThrows(CameraControlException.class,
                () -> Quorix.QX_CC_FeatureLoadEx(h, "/no/such/file"));
        assertEquals(SimControl.E_FILE, missing.errCode);
        CameraControlException scripted = assertThrows(CameraControlException.class,
                () -> Quorix.QX_CC_FeatureLoadEx(h, "f.txt"));
        assertEquals(0x80005555, scripted.errCode);
        assertEquals("FeatureLoadEx Failed!", scripted.errMsg);
        assertTrue(SimControl.callArgs("QX_CC_FeatureLoadEx", -1)[2] != 0, "a report record is handed over");
        assertArrayEquals(new byte[5396], SimControl.callBlob("QX_CC_FeatureLoadEx", -1, 1), "zeroed in full");
    }

    @Test
    void fileAccessRecordsCarryBothNamesAndTheArrayRecordItsSizes() {
        SimControl.scriptStatus("QX_CC_FileAccessRead", 0x80000777, 1);
        assertEquals(0x80000777, Quorix.QX_CC_FileAccessRead(h, access("/tmp/host.bin", "UserData")));
        assertArrayEquals(FileFixtures.ascii("/tmp/host.bin"), SimControl.callBlob("QX_CC_FileAccessRead", -1, 1));
        assertArrayEquals(FileFixtures.ascii("UserData"), SimControl.callBlob("QX_CC_FileAccessRead", -1, 2));
        ByteBuffer record = ByteBuffer.wrap(SimControl.callBlob("QX_CC_FileAccessRead", -1, 0)).order(ByteOrder.LITTLE_ENDIAN);
        assertEquals(144, record.capacity());
        for (int i = 16; i < 144; i++) assertEquals(0, record.get(i), "reserved byte " + i);

        byte[] data = {1, 2, 3, 4, 5, 6};
        SimControl.scriptStatus("QX_CC_FileAccessWriteEx", 0x80000778, 1);
        assertEquals(0x80000778, Quorix.QX_CC_FileAccessWriteEx(h, accessEx(data, "UserSet1", 6, 5)));
        ByteBuffer ex = ByteBuffer.wrap(SimControl.callBlob("QX_CC_FileAccessWriteEx", -1, 0)).order(ByteOrder.LITTLE_ENDIAN);
        assertEquals(152, ex.capacity());
        assertTrue(ex.getLong(0) != 0);
        assertEquals(6, ex.getInt(8));
        assertEquals(5, ex.getInt(12));
        assertArrayEquals(FileFixtures.ascii("UserSet1"), SimControl.callBlob("QX_CC_FileAccessWriteEx", -1, 1));
        assertArrayEquals(new byte[] {1, 2, 3, 4, 5}, SimControl.callBlob("QX_CC_FileAccessWriteEx", -1, 2));
        for (int i = 24; i < 152; i++) assertEquals(0, ex.get(i), "reserved byte " + i);

        // The read gives its size; the length at 12 is the SDK's to write, so it goes zeroed.
        SimControl.scriptStatus("QX_CC_FileAccessReadEx", 0x8000077A, 1);
        assertEquals(0x8000077A, Quorix.QX_CC_FileAccessReadEx(h, accessEx(new byte[8], "UserSet2", 6, 5)));
        ByteBuffer read = ByteBuffer.wrap(SimControl.callBlob("QX_CC_FileAccessReadEx", -1, 0)).order(ByteOrder.LITTLE_ENDIAN);
        assertEquals(152, read.capacity());
        assertTrue(read.getLong(0) != 0);
        assertEquals(6, read.getInt(8));
        assertEquals(0, read.getInt(12));
        assertTrue(read.getLong(16) != 0);
        for (int i = 24; i < 152; i++) assertEquals(0, read.get(i), "reserved byte " + i);
        assertArrayEquals(FileFixtures.ascii("UserSet2"), SimControl.callBlob("QX_CC_FileAccessReadEx", -1, 1));

        // Without an array the SDK gets a null data address.
        SimControl.scriptStatus("QX_CC_FileAccessWriteEx", 0x80000779, 1);
        assertEquals(0x80000779, Quorix.QX_CC_FileAccessWriteEx(h, accessEx(null, "UserSet1", -5, 9)));
        ByteBuffer nullData = ByteBuffer.wrap(SimControl.callBlob("QX_CC_FileAccessWriteEx", -1, 0)).order(ByteOrder.LITTLE_ENDIAN);
        assertEquals(0, nullData.getLong(0));
        assertEquals(-5, nullData.getInt(8));
        assertEquals(9, nullData.getInt(12));
    }

    @Test
    void writeExTracesItsEntryEvenForANullHandle() {
        Trace fresh = Trace.fromNow();
        assertEquals(INVALID_HANDLE, Quorix.QX_CC_FileAccessWriteEx(null, null));
        assertEquals(Arrays.asList("Enter QX_1CC_1FileAccessWriteEx."), fresh.lines());
    }

    @Test
    void outputsAreWrittenAfterAFailedSdkCallFromTheZeroedRecord() {
        QX_CC_FILE_ACCESS_EX read = accessEx(new byte[8], "UserSet1", 8, 77);
        SimControl.scriptStatus("QX_CC_FileAccessReadEx", 0x80000123, 1);
        assertEquals(0x80000123, Quorix.QX_CC_FileAccessReadEx(h, read));
        assertEquals(0, read.pFileBufLen);

        QX_CC_FILE_ACCESS_PROGRESS progress = new QX_CC_FILE_ACCESS_PROGRESS();
        progress.completed = 3;
        progress.total = 4;
        SimControl.scriptStatus("QX_CC_GetFileAccessProgress", 0x80000124, 1);
        assertEquals(0x80000124, Quorix.QX_CC_GetFileAccessProgress(h, progress));
        assertEquals(0, progress.completed);
        assertEquals(0, progress.total);

        Integer holder = Nodes.freshInteger(55);
        SimControl.scriptStatus("QX_CC_GetUpgradeProcess", 0x80000125, 1);
        assertEquals(0x80000125, Quorix.QX_CC_GetUpgradeProcess(h, holder));
        assertEquals(0, holder.intValue());
        Holder own = new Holder();
        SimControl.scriptStatus("QX_CC_GetUpgradeProcess", 0x80000126, 1);
        assertEquals(0x80000126, Quorix.QX_CC_GetUpgradeProcessEx(h, own));
        assertEquals(0, own.value);
    }

    @Test
    void whatTheSdkWritesReachesJava() {
        ByteBuffer progress = Nodes.record(48);
        progress.putLong(0, 0x1_0000_0005L);
        progress.putLong(8, -2L);
        // The scripted bytes replace the record that the SDK filled; its status is the real one.
        SimControl.scriptStatus("QX_CC_GetFileAccessProgress", 0, 1);
        assertEquals(0, SimControl.scriptOutput("QX_CC_GetFileAccessProgress", 1, progress.array()));
        QX_CC_FILE_ACCESS_PROGRESS p = new QX_CC_FILE_ACCESS_PROGRESS();
        assertEquals(0, Quorix.QX_CC_GetFileAccessProgress(h, p));
        assertEquals(0x1_0000_0005L, p.completed);
        assertEquals(-2L, p.total);

        for (int value : new int[] {0, 42, 100, -1}) {
            byte[] bytes = Nodes.record(4).putInt(0, value).array();
            SimControl.scriptStatus("QX_CC_GetUpgradeProcess", 0, 2);
            SimControl.scriptOutput("QX_CC_GetUpgradeProcess", 1, bytes);
            SimControl.scriptOutput("QX_CC_GetUpgradeProcess", 1, bytes);
            Integer holder = Nodes.freshInteger(7);
            assertEquals(0, Quorix.QX_CC_GetUpgradeProcess(h, holder));
            assertEquals(value, holder.intValue());
            Holder own = new Holder();
            assertEquals(0, Quorix.QX_CC_GetUpgradeProcessEx(h, own));
            assertEquals(value, own.value);
        }

        byte[] array = new byte[16];
        ByteBuffer readRecord = Nodes.record(152);
        readRecord.putInt(12, 0x7FFF0003);
        SimControl.scriptStatus("QX_CC_FileAccessReadEx", 0, 1);
        SimControl.scriptOutput("QX_CC_FileAccessReadEx", 1, readRecord.array());
        QX_CC_FILE_ACCESS_EX read = accessEx(array, "UserSet1", 16, 0);
        assertEquals(0, Quorix.QX_CC_FileAccessReadEx(h, read));
        assertEquals(0x7FFF0003, read.pFileBufLen);
    }
}
