package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.IntHolder;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import QuorixWrapper.QuorixDefines.QXCC_STRINGVALUE;
import QuorixWrapper.QuorixDefines.QX_CAML_SERIAL_PORT;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * What the Camera Link serial settings do to a virtual camera: the ports enumeration probes, the
 * baud rates its link supports, control calls that take the time their bytes take at the link's
 * rate, and the GenCP timeout that bounds them.
 */
class SerialLinkBehaviourTest extends SdkTest {
    static final int BAUD_9600 = 0x01;
    static final int BAUD_115200 = 0x10;

    private static long nanosForReads(Handle h, int reads) {
        QXCC_INTVALUE value = new QXCC_INTVALUE();
        long start = System.nanoTime();
        for (int i = 0; i < reads; i++) assertEquals(0, Quorix.QX_CC_GetIntValue(h, "Width", value));
        return System.nanoTime() - start;
    }

    private static List<String> cameraLinkPorts() throws Exception {
        List<String> ports = new ArrayList<>();
        for (QX_CC_DEVICE_INFO info : Quorix.QX_CC_EnumDevices(Quorix.QX_CAMERALINK_DEVICE)) {
            ports.add(info.camLinfo.portID);
        }
        return ports;
    }

    @Test
    void aHigherBaudRateMakesControlCallsFaster() throws Exception {
        Handle h = Devices.open(Quorix.QX_CAMERALINK_DEVICE);
        IntHolder rate = new IntHolder();
        assertEquals(0, Quorix.QX_CAML_GetDeviceBaudrateEx(h, rate));
        assertEquals(9600, rate.value, "the Camera Link power-up rate");
        long slow = nanosForReads(h, 8);  // 52 bytes each: about 54 ms at 9600 baud
        assertEquals(0, Quorix.QX_CAML_SetDeviceBaudrate(h, 921600));
        long fast = nanosForReads(h, 8);  // about 0.6 ms each
        assertTrue(slow >= 8 * 40_000_000L, "the bytes take their time at 9600 baud: " + slow / 1_000_000 + " ms");
        assertTrue(slow >= 5 * fast, "9600 baud " + slow / 1_000_000 + " ms vs 921600 baud " + fast / 1_000_000 + " ms");
    }

    @Test
    void aGenCpTimeoutShorterThanTheReplyFailsTheControlCall() throws Exception {
        Handle h = Devices.open(Quorix.QX_CAMERALINK_DEVICE);
        QXCC_INTVALUE width = new QXCC_INTVALUE();
        QXCC_STRINGVALUE model = new QXCC_STRINGVALUE();
        // At 9600 baud an integer read takes 54 ms, a string read (64 bytes of reply data) 112 ms.
        assertEquals(0, Quorix.QX_CAML_SetGenCPTimeOut(h, 20));
        assertEquals(SimControl.E_TIMEOUT, Quorix.QX_CC_GetIntValue(h, "Width", width));
        assertEquals(SimControl.E_TIMEOUT, Quorix.QX_CC_SetIntValue(h, "Width", 1024));
        assertEquals(0, Quorix.QX_CAML_SetGenCPTimeOut(h, 80));
        assertEquals(0, Quorix.QX_CC_GetIntValue(h, "Width", width));
        assertEquals(2048, width.curValue, "the timed-out write changed nothing");
        assertEquals(SimControl.E_TIMEOUT, Quorix.QX_CC_GetStringValue(h, "DeviceModelName", model),
                "a longer reply misses the same timeout");
        assertEquals(0, Quorix.QX_CAML_SetDeviceBaudrate(h, 115200));
        assertEquals(0, Quorix.QX_CC_GetStringValue(h, "DeviceModelName", model), "9.4 ms at 115200 baud");
        for (int refused : new int[] {-1, 60001}) {
            assertEquals(SimControl.E_OUT_OF_RANGE, Quorix.QX_CAML_SetGenCPTimeOut(h, refused), "timeout " + refused);
        }
        assertEquals(0, Quorix.QX_CC_GetStringValue(h, "DeviceModelName", model), "the timeout stays as it was");
    }

    @Test
    void onlyRatesOfTheDevicesSetAreTaken() throws Exception {
        Handle h = Devices.open(Quorix.QX_CAMERALINK_DEVICE);
        IntHolder rates = new IntHolder();
        assertEquals(0, Quorix.QX_CAML_GetSupportBaudratesEx(h, rates));
        assertEquals(0xFF, rates.value, "9600 up to 921600");

        assertEquals(0, SimControl.setDeviceSetting(Devices.CAMERA_LINK, "baud_rates", BAUD_9600 | BAUD_115200));
        assertEquals(0, Quorix.QX_CAML_GetSupportBaudratesEx(h, rates));
        assertEquals(BAUD_9600 | BAUD_115200, rates.value);
        for (int refused : new int[] {57600, 921600, 1234, -1, 9601}) {
            assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CAML_SetDeviceBaudrate(h, refused), "rate " + refused);
        }
        IntHolder rate = new IntHolder();
        assertEquals(0, Quorix.QX_CAML_GetDeviceBaudrateEx(h, rate));
        assertEquals(9600, rate.value, "refused rates change nothing");
        assertEquals(0, Quorix.QX_CAML_SetDeviceBaudrate(h, 115200));
        assertEquals(0, Quorix.QX_CAML_GetDeviceBaudrateEx(h, rate));
        assertEquals(115200, rate.value);

        // The rate is the device's: a new handle finds it.
        Quorix.QX_CC_CloseDevice(h);
        Handle again = Devices.open(Quorix.QX_CAMERALINK_DEVICE);
        assertEquals(0, Quorix.QX_CAML_GetDeviceBaudrateEx(again, rate));
        assertEquals(115200, rate.value);
    }

    @Test
    void enumerationProbesOnlyTheNamedPorts() throws Exception {
        assertEquals(List.of("/dev/ttyS3"), cameraLinkPorts());
        assertEquals(0, Quorix.QX_CAML_SetEnumSerialPorts(new QX_CAML_SERIAL_PORT[] {new QX_CAML_SERIAL_PORT("/dev/ttyS0"),
            new QX_CAML_SERIAL_PORT("/dev/ttyS1")}));
        assertEquals(List.of(), cameraLinkPorts(), "the camera's port is not probed");
        int all = Quorix.QX_CC_EnumDevices(0xFFFFFFFF).size();
        assertEquals(0, Quorix.QX_CAML_SetEnumSerialPorts(new QX_CAML_SERIAL_PORT[] {new QX_CAML_SERIAL_PORT("/dev/ttyS3")}));
        assertEquals(List.of("/dev/ttyS3"), cameraLinkPorts());
        assertEquals(all + 1, Quorix.QX_CC_EnumDevices(0xFFFFFFFF).size(), "other transports are not affected");
        assertEquals(0, Quorix.QX_CAML_SetEnumSerialPorts(new QX_CAML_SERIAL_PORT[] {new QX_CAML_SERIAL_PORT("/dev/ttyS0")}));
        assertEquals(0, Quorix.QX_CAML_SetEnumSerialPorts(new QX_CAML_SERIAL_PORT[0]));
        assertEquals(List.of("/dev/ttyS3"), cameraLinkPorts(), "no ports named: every port is probed again");
    }

    @Test
    void theSerialCallsRefuseHandlesOfOtherTransports() throws Exception {
        for (int transport : new int[] {Quorix.QX_GIGE_DEVICE, Quorix.QX_USB_DEVICE}) {
            Handle h = Devices.open(transport);
            IntHolder value = new IntHolder();
            assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CAML_GetDeviceBaudrateEx(h, value));
            assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CAML_GetSupportBaudratesEx(h, value));
            assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CAML_SetDeviceBaudrate(h, 9600));
            assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CAML_SetGenCPTimeOut(h, 100));
            Quorix.QX_CC_CloseDevice(h);
        }
        Handle caml = Devices.open(Quorix.QX_CAMERALINK_DEVICE);
        assertEquals(0, Quorix.QX_CC_CloseDevice(caml));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CAML_SetDeviceBaudrate(caml, 19200), "closed");
    }
}
