package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_STRINGVALUE;
import QuorixWrapper.QuorixDefines.QX_CC_FILE_ACCESS_EX;
import java.io.RandomAccessFile;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * Firmware upgrades of the virtual cameras: a checked file written in steps whose progress another
 * thread sees, the new version in the node and the device record, and each refusal keeping the
 * old firmware.
 */
class FirmwareUpgradeTest extends SdkTest {
    private static final String OLD_VERSION = "1.4.2.2311";
    private Handle h;
    private Path dir;

    @BeforeEach
    void openForUpgrade() throws Exception {
        h = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDeviceForUpgrade(h, 1, (short) 0));
        dir = FileFixtures.folder("firmware");
    }

    private String firmwareVersion() {
        QXCC_STRINGVALUE value = new QXCC_STRINGVALUE();
        assertEquals(0, Quorix.QX_CC_GetStringValue(h, "DeviceFirmwareVersion", value));
        return value.curValue;
    }

    private static String recordVersion() throws Exception {
        return Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0).gigEInfo.deviceVersion;
    }

    private long progress() {
        Integer holder = Nodes.freshInteger(-1);
        assertEquals(0, Quorix.QX_CC_GetUpgradeProcess(h, holder));
        return holder.intValue();
    }

    private Path write(String name, byte[] bytes) throws Exception {
        Path file = dir.resolve(name);
        Files.write(file, bytes);
        return file;
    }

    @Test
    void anUpgradeRunsInStepsAndGivesTheDeviceTheNewVersion() throws Exception {
        Path file = write("fw.qxfw", FileFixtures.firmware(FileFixtures.GIGE_MODEL, "2.0.1.500", new byte[8192]));
        assertEquals(0, progress());
        Progress poller = new Progress(this::progress);
        assertEquals(0, Quorix.QX_CC_LocalUpgrade(h, file.toString()));
        List<Long> samples = poller.samples();
        assertTrue(samples.stream().anyMatch(v -> v > 0 && v < 100), "steps seen: " + samples);
        for (int i = 1; i < samples.size(); i++) assertTrue(samples.get(i) >= samples.get(i - 1), samples.toString());
        assertEquals(100, progress());
        Object holder = new FileNativesArgumentsTest.Holder();
        assertEquals(0, Quorix.QX_CC_GetUpgradeProcessEx(h, holder));
        assertEquals(100, ((FileNativesArgumentsTest.Holder) holder).value);
        assertEquals("2.0.1.500", firmwareVersion());
        assertEquals("2.0.1.500", recordVersion());

        QX_CC_FILE_ACCESS_EX log = FileNativesArgumentsTest.accessEx(new byte[4096], "DeviceLog", 4096, 0);
        assertEquals(0, Quorix.QX_CC_FileAccessReadEx(h, log));
        String text = new String(log.userFileData, 0, log.pFileBufLen, StandardCharsets.US_ASCII);
        assertTrue(text.contains("firmware upgraded from " + OLD_VERSION + " to 2.0.1.500\n"), text);
    }

    @Test
    void refusedFilesKeepTheOldFirmware() throws Exception {
        byte[] good = FileFixtures.firmware(FileFixtures.GIGE_MODEL, "9.9", new byte[1000]);
        byte[] badCrc = good.clone();
        badCrc[500] ^= 1;
        byte[] badHeader = good.clone();
        badHeader[41] ^= 1;
        byte[] badMagic = good.clone();
        badMagic[0] = 'X';
        Path huge = dir.resolve("huge.qxfw");
        try (RandomAccessFile f = new RandomAccessFile(huge.toFile(), "rw")) {
            f.setLength(17L << 20);
        }
        Object[][] cases = {
            {"another model", FileFixtures.firmware("QX-U1220C", "9.9", new byte[1000]), SimControl.E_WRONG_MODEL},
            {"a payload byte changed", badCrc, SimControl.E_CHECKSUM},
            {"a header byte changed", badHeader, SimControl.E_CHECKSUM},
            {"truncated", Arrays.copyOf(good, good.length - 10), SimControl.E_FORMAT},
            {"bytes after the CRC", Arrays.copyOf(good, good.length + 1), SimControl.E_FORMAT},
            {"only half a header", Arrays.copyOf(good, 64), SimControl.E_FORMAT},
            {"not a firmware file", badMagic, SimControl.E_FORMAT},
            {"an empty version", FileFixtures.firmware(FileFixtures.GIGE_MODEL, "", new byte[10]), SimControl.E_FORMAT},
            {"an empty file", new byte[0], SimControl.E_FORMAT},
        };
        for (Object[] c : cases) {
            Path file = write("bad.qxfw", (byte[]) c[1]);
            assertEquals((int) c[2], Quorix.QX_CC_LocalUpgrade(h, file.toString()), (String) c[0]);
            assertEquals(OLD_VERSION, firmwareVersion(), (String) c[0]);
            assertEquals(0, progress(), (String) c[0]);
        }
        assertEquals(SimControl.E_TOO_LARGE, Quorix.QX_CC_LocalUpgrade(h, huge.toString()));
        assertEquals(SimControl.E_FILE, Quorix.QX_CC_LocalUpgrade(h, dir.resolve("missing").toString()));
        assertEquals(SimControl.E_FILE, Quorix.QX_CC_LocalUpgrade(h, ""));
        assertEquals(SimControl.E_FILE, Quorix.QX_CC_LocalUpgrade(h, dir.toString()));
        assertEquals(OLD_VERSION, recordVersion());
    }

    @Test
    void onlyAHandleOpenedForUpgradeMayUpgrade() throws Exception {
        Path file = write("fw.qxfw", FileFixtures.firmware(FileFixtures.GIGE_MODEL, "3.0", new byte[16]));
        assertEquals(0, Quorix.QX_CC_CloseDevice(h));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_LocalUpgrade(h, file.toString()));
        assertEquals(0, Quorix.QX_CC_OpenDevice(h));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_LocalUpgrade(h, file.toString()));
        assertEquals(OLD_VERSION, firmwareVersion());
    }
}
