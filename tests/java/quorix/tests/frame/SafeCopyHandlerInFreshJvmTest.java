package quorix.tests.frame;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import java.util.List;
import org.junit.jupiter.api.Test;
import quorix.tests.SdkTest;
import quorix.tests.Trace;

/**
 * The safe-copy handler is installed by the first enumeration of the process, even one that
 * fails on its arguments; before that, failures of bounded copies are reported nowhere. Needs a
 * JVM in which nothing has enumerated yet.
 */
class SafeCopyHandlerInFreshJvmTest extends SdkTest {

    /** A GigE record whose serial number does not fit its 16-byte field. */
    private static void createWithTooLongSerial() {
        QX_CC_DEVICE_INFO info = new QX_CC_DEVICE_INFO();
        info.transportLayerType = Quorix.QX_GIGE_DEVICE;
        info.gigEInfo.serialNumber = "SERIAL-NUMBER-OF-20";
        try {
            Quorix.QX_CC_CreateHandle(info);
        } catch (CameraControlException e) {
            // no such device: the record was built and handed over all the same
        }
    }

    @Test
    void theFirstEnumerationInstallsTheHandlerOnce() throws CameraControlException {
        // Listing interfaces and the devices behind one is no device enumeration.
        QuorixWrapper.QuorixDefines.Handle nic = Quorix.QX_CC_CreateInterface(Quorix.QX_CC_EnumInterfaces(1).get(0));
        Quorix.QX_CC_OpenInterface(nic);
        assertEquals(2, Quorix.QX_CC_EnumDevicesByInterface(nic).size(), "the GigE camera and the 3D camera");
        Quorix.QX_CC_DestroyInterface(nic);
        createWithTooLongSerial();
        assertEquals(List.of(), trace.lines(), "no handler before any enumeration");

        assertThrows(CameraControlException.class, () -> Quorix.QX_CC_EnumDevicesEx(1, null));
        trace = Trace.fromNow();
        createWithTooLongSerial();
        assertEquals(List.of("ZFL_STRCPY_S return error 34"), trace.lines(),
                "installed by an enumeration that failed on its argument");

        assertThrows(CameraControlException.class, () -> Quorix.QX_CC_EnumDevicesEx2(1, null, 0));
        trace = Trace.fromNow();
        createWithTooLongSerial();
        assertEquals(List.of("ZFL_STRCPY_S return error 34"), trace.lines(), "still one handler, one line");
    }
}
