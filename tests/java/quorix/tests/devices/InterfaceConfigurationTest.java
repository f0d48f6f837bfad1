package quorix.tests.devices;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_INTERFACE_INFO;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;

/**
 * Interfaces from the virtual SDK's configuration file. The file is read once per process, so each
 * case runs a JVM of its own with QUORIX_SIM_CONFIG set, which prints what the natives list.
 */
class InterfaceConfigurationTest {

    /** Prints every interface with its fields and the serial numbers of the cameras behind it. */
    public static final class Listing {
        public static void main(String[] args) throws Exception {
            Quorix.QX_CC_Initialize();
            for (QX_INTERFACE_INFO info : Quorix.QX_CC_EnumInterfaces(0xFFFFFFFF)) {
                Handle h = Quorix.QX_CC_CreateInterface(info);
                Quorix.QX_CC_OpenInterface(h);
                List<String> serials = new ArrayList<>();
                for (QX_CC_DEVICE_INFO d : Quorix.QX_CC_EnumDevicesByInterface(h)) {
                    serials.add(d.transportLayerType == Quorix.QX_GIGE_DEVICE ? d.gigEInfo.serialNumber
                            : d.transportLayerType == Quorix.QX_USB_DEVICE ? d.usb3VInfo.serialNumber
                            : d.cxpInfo.serialNumber);
                }
                Quorix.QX_CC_DestroyInterface(h);
                System.out.println(info.InterfaceID + "|" + Integer.toHexString(info.TLayerType) + "|"
                        + Integer.toHexString(info.PCIEInfo) + "|" + info.displayName + "|" + info.serialNumber + "|"
                        + info.modelName + "|" + info.manufacturer + "|" + info.deviceVersion + "|"
                        + info.userDefinedName + "|" + String.join(",", serials));
            }
            for (int i = 0; i < SimControl.deviceCount(); i++) System.out.println("device " + i + " on " + SimControl.deviceInterface(i));
            Quorix.QX_CC_Finalize();
        }
    }

    static List<String> listingWith(String config) throws Exception {
        Path dir = Path.of(System.getProperty("quorix.test.work", System.getProperty("java.io.tmpdir")));
        Path file = Files.createTempFile(dir, "interfaces", ".ini");
        Files.writeString(file, config, StandardCharsets.UTF_8);
        String java = Path.of(System.getProperty("java.home"), "bin", "java").toString();
        ProcessBuilder builder = new ProcessBuilder(java, "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", System.getProperty("java.class.path"), Listing.class.getName());
        builder.environment().put("QUORIX_SIM_CONFIG", file.toString());
        builder.environment().remove("QUORIX_TRACE");
        builder.redirectError(ProcessBuilder.Redirect.DISCARD);
        Process process = builder.start();
        String out = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertTrue(process.waitFor(30, TimeUnit.SECONDS));
        assertEquals(0, process.exitValue(), out);
        Files.delete(file);
        return List.of(out.split("\n"));
    }

    @Test
    void configuredInterfacesReplaceTheBuiltInOnesAndOwnTheirDevices() throws Exception {
        List<String> lines = listingWith(String.join("\n",
                "[interface]",
                "type = network",
                "id = eth-jumbo",
                "host_ip = 10.20.0.1",
                "mask = 255.255.0.0",
                "mtu = 9000",
                "serial = 02:00:00:00:00:01",
                "[interface]",
                "type = cxp",
                "id = GRAB-CXP",
                "display_name = Frame grabber A",
                "model = CXP-12 x4",
                "manufacturer = Acme",
                "version = 7.1",
                "user_name = left",
                "pcie_vendor = 0x1234",
                "pcie_device = 0x5678",
                "pcie_bus = 0x81",
                "pcie_slot = 3",
                "pcie_function = 1",
                "link_width = 8",
                "link_gen = 4",
                "[interface]",
                "type = usb3",
                "id = " + "x".repeat(64),  // too long: reported, and the section has no id
                "[device]",
                "transport = gige",
                "ip = 10.20.3.4",
                "mask = 255.255.0.0",
                "net_export = 0.0.0.0",
                "serial = G-JUMBO",
                "[device]",
                "transport = cxp",
                "interface_id = GRAB-CXP",
                "serial = X-A",
                "[device]",
                "transport = usb3",
                "serial = U-1",
                ""));
        assertEquals("eth-jumbo|1|0|Ethernet 10.20.0.1/16 MTU 9000|02:00:00:00:00:01||||" + "|G-JUMBO", lines.get(0));
        assertEquals("GRAB-CXP|100|81190804|Frame grabber A||CXP-12 x4|Acme|7.1|left|X-A", lines.get(1));
        // The USB3 camera finds no configured controller: one is made for it.
        assertEquals("USB3-HC-auto|4|0|USB3 host controller||QX-XHCI|Quorix|||U-1", lines.get(2));
        assertEquals(List.of("device 0 on eth-jumbo", "device 1 on GRAB-CXP", "device 2 on USB3-HC-auto"),
                lines.subList(3, 6));
        assertEquals(6, lines.size());
    }
}
