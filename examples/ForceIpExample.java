import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_GIGE_DEVICE_INFO;

/**
 * Re-addressing a GigE camera: forces a new IP address, subnet mask and gateway onto it
 * ({@code QX_GIGE_ForceIp}), finds it again at its new address by enumeration, reopens it there and
 * reads a feature, asks for the packet size its network port carries, and shows that an address
 * off the host port's subnet leaves the camera found but not openable. At the end the camera gets
 * its first address back.
 *
 * <pre>
 * scripts/demo.sh ForceIpExample [serial number] [new IP, default: .77 of its subnet]
 * </pre>
 *
 * A forced address holds until the camera restarts; {@code QX_GIGE_SetIpConfig} makes an address
 * method persistent. A camera is re-addressed through a handle that need not be open: this is how a
 * camera that cannot be opened at its present address is reached.
 */
public final class ForceIpExample {
    private ForceIpExample() {}

    public static void main(String[] args) throws CameraControlException {
        String serial = args.length > 0 && !args[0].isEmpty() ? args[0] : null;
        ExampleSupport.initialize();
        QX_CC_DEVICE_INFO device = findGigE(serial);
        if (device == null) {
            System.err.println("No GigE camera found.");
            Quorix.QX_CC_Finalize();
            System.exit(1);
        }
        QX_GIGE_DEVICE_INFO first = device.gigEInfo;
        String serialNumber = first.serialNumber;
        String ip = args.length > 1 ? args[1] : sameSubnet(first.currentIp, 77);
        System.out.println("Found " + first.modelName + " " + serialNumber + " at " + first.currentIp + " mask "
                + first.currentSubNetMask + " gateway " + first.defultGateWay);

        Handle handle = Quorix.QX_CC_CreateHandle(device);
        ExampleSupport.check("QX_GIGE_ForceIp", Quorix.QX_GIGE_ForceIp(handle, ip, first.currentSubNetMask,
                first.defultGateWay));
        QX_GIGE_DEVICE_INFO moved = findGigE(serialNumber).gigEInfo;
        System.out.println("Forced: the enumeration now shows " + moved.currentIp + " mask " + moved.currentSubNetMask
                + " (IP configuration in use: " + moved.ipCfgCurrent + ")");

        // Reopen at the new address: the handle names the camera by its MAC address.
        ExampleSupport.check("QX_CC_OpenDevice", Quorix.QX_CC_OpenDevice(handle));
        System.out.println("Reopened; Width " + ExampleSupport.intNode(handle, "Width") + ", packet size "
                + ExampleSupport.intNode(handle, "GevSCPSPacketSize") + ", recommended "
                + Quorix.QX_CC_GetOptimalPacketSize(handle));
        Quorix.QX_CC_CloseDevice(handle);

        // Off the host port's subnet the camera still answers discovery, but cannot be opened.
        String elsewhere = "10.99.0.20";
        ExampleSupport.check("QX_GIGE_ForceIp", Quorix.QX_GIGE_ForceIp(handle, elsewhere, "255.255.255.0", "0.0.0.0"));
        System.out.println("Forced " + elsewhere + ": found again: " + (findGigE(serialNumber) != null)
                + ", open: " + ExampleSupport.status(Quorix.QX_CC_OpenDevice(handle)));
        Quorix.QX_CC_CloseDevice(handle);

        ExampleSupport.check("QX_GIGE_ForceIp", Quorix.QX_GIGE_ForceIp(handle, first.currentIp,
                first.currentSubNetMask, first.defultGateWay));
        System.out.println("Back at " + findGigE(serialNumber).gigEInfo.currentIp + ", open: "
                + ExampleSupport.status(Quorix.QX_CC_OpenDevice(handle)));
        Quorix.QX_CC_CloseDevice(handle);
        Quorix.QX_CC_DestroyHandle(handle);
        Quorix.QX_CC_Finalize();
    }

    /** The GigE camera with the serial number (the first one for null), or null. */
    static QX_CC_DEVICE_INFO findGigE(String serial) throws CameraControlException {
        for (QX_CC_DEVICE_INFO device : Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE)) {
            if (device.gigEInfo != null && (serial == null || serial.equals(device.gigEInfo.serialNumber))) {
                return device;
            }
        }
        return null;
    }

    /** The address with the last number replaced, for a /24 subnet. */
    private static String sameSubnet(String ip, int last) {
        return ip.substring(0, ip.lastIndexOf('.') + 1) + last;
    }
}
