package quorix.tests.frame;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import java.nio.charset.Charset;
import java.nio.file.Files;
import java.nio.file.Path;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** The natives that address the SDK as a whole. */
class LibraryFrameTest extends SdkTest {

    @ParameterizedTest
    @CsvSource({"0x01020304, 1.2.3.4", "0xFFFFFFFF, 255.255.255.255", "0, 0.0.0.0", "0x0A00FF07, 10.0.255.7"})
    void versionIsDottedFromTheMostSignificantByte(String version, String text) {
        SimControl.setSdkVersion(Integer.parseUnsignedInt(version.replace("0x", ""), version.startsWith("0x") ? 16 : 10));
        assertEquals(text, Quorix.QX_CC_GetSDKVersion());
    }

    @Test
    void initializeFinalizeAndTransportLayersPassTheSdkResultThrough() {
        SimControl.scriptStatus("QX_CC_Initialize", 0x80000123, 1);
        SimControl.scriptStatus("QX_CC_Finalize", 0x80000456, 1);
        assertEquals(0x80000123, Quorix.QX_CC_Initialize());
        assertEquals(0x80000456, Quorix.QX_CC_Finalize());

        SimControl.setEnumerateTls(0x80000305);
        assertEquals(0x80000305, Quorix.QX_CC_EnumerateTls(), "a result, not a status: passed as it is");
    }

    @Test
    void nullLogPathIsAnInvalidHandleAndNeverReachesTheSdk() {
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_SetSDKLogPath(null));
        assertEquals(0, SimControl.callCount("QX_CC_SetSDKLogPath"));
    }

    @Test
    void emptyLogPathReachesTheSdkAsNull() {
        assertEquals(0, Quorix.QX_CC_SetSDKLogPath(""));
        long[] args = SimControl.callArgs("QX_CC_SetSDKLogPath", 0);
        assertNotNull(args);
        assertEquals(0L, args[0]);
        assertNull(SimControl.callBlob("QX_CC_SetSDKLogPath", 0, 0));
    }

    @Test
    void logPathTravelsAsGbkBytesAndTheSdkWritesItsLogThere(@TempDir Path dir) throws Exception {
        Path log = dir.resolve("日志-camera.log");
        assertEquals(0, Quorix.QX_CC_SetSDKLogPath(log.toString()));
        assertArrayEquals(log.toString().getBytes(Charset.forName("GBK")),
                SimControl.callBlob("QX_CC_SetSDKLogPath", 0, 0));

        Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE);
        Quorix.QX_CC_Finalize();
        assertTrue(Files.exists(log), "the SDK decoded the path and wrote its log there");
        assertTrue(Files.size(log) > 0);
    }

    @Test
    void logPathStatusOfTheSdkPassesThrough() {
        SimControl.scriptStatus("QX_CC_SetSDKLogPath", 0x80000010, 1);
        assertEquals(0x80000010, Quorix.QX_CC_SetSDKLogPath("/tmp/anything.log"));
    }
}
