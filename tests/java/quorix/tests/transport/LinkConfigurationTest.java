package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.IntHolder;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import QuorixWrapper.QuorixDefines.QX_CAML_SERIAL_PORT;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import java.io.ByteArrayOutputStream;
import java.lang.management.ManagementFactory;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;

/**
 * The configuration file's keys of the serial ports and links, read by a virtual SDK in a JVM of its
 * own (the file is read once per process).
 */
class LinkConfigurationTest {
    static final String CONFIG = String.join("\n",
            "[sdk]",
            "serial_ports = COM1, /dev/ttyUSB7 /dev/ttyS9",
            "[device]",
            "transport = caml",
            "serial = CAM-ON-USB7",
            "port = /dev/ttyUSB7",
            "baud_rates = 9600, 57600 921600",
            "baud_rate = 57600",
            "[device]",
            "transport = caml",
            "serial = CAM-ELSEWHERE",
            "port = /dev/ttyS3                # not a port of this host",
            "[device]",
            "transport = caml",
            "serial = CAM-ON-COM1",
            "port = COM1",
            "baud_rates = 115200, 230400       # without 9600, the start rate of a link",
            "[device]",
            "transport = usb3",
            "usb_link_mbps = 0",
            "usb_turnaround_us = 0",
            "usb_response_ms = 30",
            "");

    /** Runs in the child JVM: prints what the configured virtual SDK shows. */
    public static final class Probe {
        public static void main(String[] args) throws Exception {
            Quorix.QX_CC_Initialize();
            List<String> ports = new ArrayList<>();
            for (QX_CAML_SERIAL_PORT port : Quorix.QX_CAML_GetSerialPortList()) ports.add(port.serialPort);
            System.out.println("ports " + ports);
            List<QX_CC_DEVICE_INFO> cameras = Quorix.QX_CC_EnumDevices(Quorix.QX_CAMERALINK_DEVICE);
            List<String> serials = new ArrayList<>();
            for (QX_CC_DEVICE_INFO info : cameras) serials.add(info.camLinfo.serialNumber);
            System.out.println("cameras " + serials);
            for (QX_CC_DEVICE_INFO camera : cameras) {
                Handle caml = Quorix.QX_CC_CreateHandle(camera);
                Quorix.QX_CC_OpenDevice(caml);
                IntHolder value = new IntHolder();
                Quorix.QX_CAML_GetSupportBaudratesEx(caml, value);
                System.out.println("rates 0x" + Integer.toHexString(value.value));
                Quorix.QX_CAML_GetDeviceBaudrateEx(caml, value);
                System.out.println("rate " + value.value);
            }
            Handle usb = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_USB_DEVICE).get(0));
            Quorix.QX_CC_OpenDevice(usb);
            Quorix.QX_USB_SetSyncTimeOut(usb, 10);
            System.out.println("usb read 0x" + Integer.toHexString(Quorix.QX_CC_GetIntValue(usb, "Width", new QXCC_INTVALUE())));
            Quorix.QX_CC_Finalize();
        }
    }

    @Test
    void theFileNamesTheHostsPortsAndEachLinksSettings() throws Exception {
        Path work = Path.of(System.getProperty("quorix.test.work", System.getProperty("java.io.tmpdir")));
        Path config = Files.createTempFile(work, "links", ".ini");
        Files.writeString(config, CONFIG);
        List<String> command = new ArrayList<>();
        command.add(System.getProperty("java.home") + "/bin/java");
        for (String option : ManagementFactory.getRuntimeMXBean().getInputArguments()) {
            if (option.startsWith("-D") || option.startsWith("-X")) command.add(option);
        }
        command.addAll(List.of("-cp", System.getProperty("java.class.path"), Probe.class.getName()));
        ProcessBuilder builder = new ProcessBuilder(command).redirectErrorStream(true);
        builder.environment().remove("QUORIX_TRACE");
        builder.environment().put("QUORIX_SIM_CONFIG", config.toString());
        Process child = builder.start();
        child.getOutputStream().close();
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        child.getInputStream().transferTo(out);
        assertTrue(child.waitFor(30, TimeUnit.SECONDS));
        String output = out.toString(StandardCharsets.UTF_8);
        assertEquals(0, child.exitValue(), output);
        assertEquals(List.of("quorix-sim: " + config + ":13: start rate 9600 is not among the baud_rates; it starts at 115200",
                "ports [COM1, /dev/ttyUSB7, /dev/ttyS9]", "cameras [CAM-ON-USB7, CAM-ON-COM1]", "rates 0x89", "rate 57600",
                "rates 0x30", "rate 115200", "usb read 0x80000007"), output.lines().toList(), "no other warning");
    }
}
