import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_CML_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_CamL_DEV_INFO;
import QuorixWrapper.QuorixDefines.QX_GIGE_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_USB3_DEVICE_INFO;
import java.util.ArrayList;
import java.util.List;

/**
 * The demo: initialise the SDK, list every camera on every transport with its details, then create,
 * open, test, close and destroy a handle on each one.
 */
public final class QuorixDemo {
    private static final int ALL_TRANSPORTS = Quorix.QX_GIGE_DEVICE | Quorix.QX_USB_DEVICE
            | Quorix.QX_CAMERALINK_DEVICE | Quorix.QX_VIR_GIGE_DEVICE | Quorix.QX_VIR_USB_DEVICE
            | Quorix.QX_GENTL_GIGE_DEVICE | Quorix.QX_GENTL_CAMERALINK_DEVICE | Quorix.QX_GENTL_CXP_DEVICE
            | Quorix.QX_GENTL_XOF_DEVICE;

    private QuorixDemo() {}

    public static void main(String[] args) throws CameraControlException {
        check("QX_CC_Initialize", Quorix.QX_CC_Initialize());
        System.out.println("Quorix SDK " + Quorix.QX_CC_GetSDKVersion()
                + ", transport layers 0x" + Integer.toHexString(Quorix.QX_CC_EnumerateTls()));

        ArrayList<QX_CC_DEVICE_INFO> devices = Quorix.QX_CC_EnumDevices(ALL_TRANSPORTS);
        System.out.println(devices.size() + " camera(s) found");
        for (int i = 0; i < devices.size(); i++) {
            System.out.println();
            System.out.println("[" + i + "] " + describe(devices.get(i)));
        }

        System.out.println();
        for (QX_CC_DEVICE_INFO device : devices) {
            exercise(device);
        }
        check("QX_CC_Finalize", Quorix.QX_CC_Finalize());
    }

    /** Creates, opens, tests, closes and destroys a handle on one camera. */
    private static void exercise(QX_CC_DEVICE_INFO device) throws CameraControlException {
        String name = transportName(device.transportLayerType) + " " + modelOf(device);
        Handle handle = Quorix.QX_CC_CreateHandle(device);
        int open = Quorix.QX_CC_OpenDevice(handle);
        boolean connected = Quorix.QX_CC_IsDeviceConnected(handle);
        int close = open == 0 ? Quorix.QX_CC_CloseDevice(handle) : 0;
        int destroy = Quorix.QX_CC_DestroyHandle(handle);
        System.out.printf("%-28s open %s, connected %s, close %s, destroy %s%n", name, status(open),
                connected ? "yes" : "no", status(close), status(destroy));
    }

    static String describe(QX_CC_DEVICE_INFO d) {
        List<String> lines = new ArrayList<>();
        lines.add(transportName(d.transportLayerType) + " camera (transport type 0x"
                + Integer.toHexString(d.transportLayerType) + ", record version " + (d.majorVer & 0xFFFF) + "."
                + (d.minorVer & 0xFFFF) + ")");
        Object variant = d.variant();
        if (variant instanceof QX_GIGE_DEVICE_INFO) {
            QX_GIGE_DEVICE_INFO g = (QX_GIGE_DEVICE_INFO) variant;
            lines.add("vendor " + g.manufacturerName + ", model " + g.modelName + ", serial " + g.serialNumber);
            lines.add("version " + g.deviceVersion + ", user name '" + g.userDefinedName + "'");
            lines.add("MAC " + mac(d.macAddrHigh, d.macAddrLow) + ", IP " + g.currentIp + " mask "
                    + g.currentSubNetMask + " gateway " + g.defultGateWay + ", host port " + g.netExport);
        } else if (variant instanceof QX_USB3_DEVICE_INFO) {
            QX_USB3_DEVICE_INFO u = (QX_USB3_DEVICE_INFO) variant;
            lines.add("vendor " + u.vendorName + ", model " + u.modelName + " (" + u.familyName + "), serial "
                    + u.serialNumber);
            lines.add("version " + u.deviceVersion + ", user name '" + u.userDefinedName + "'");
            lines.add(String.format("USB %x.%02x, VID 0x%04x PID 0x%04x, bus address %d, GUID %s",
                    (u.bcdUSB >> 8) & 0xFF, u.bcdUSB & 0xFF, u.idVendor & 0xFFFF, u.idProduct & 0xFFFF,
                    u.nDeviceAddress, u.deviceGUID));
        } else if (variant instanceof QX_CamL_DEV_INFO) {
            QX_CamL_DEV_INFO c = (QX_CamL_DEV_INFO) variant;
            lines.add("vendor " + c.manufacturerName + ", model " + c.modelName + " (" + c.familyName
                    + "), serial " + c.serialNumber);
            lines.add("version " + c.deviceVersion + ", serial port " + c.portID);
        } else if (variant instanceof QX_CML_DEVICE_INFO) {
            QX_CML_DEVICE_INFO f = (QX_CML_DEVICE_INFO) variant;
            lines.add("vendor " + f.vendorName + ", model " + f.modelName + ", serial " + f.serialNumber);
            lines.add("version " + f.deviceVersion + ", user name '" + f.userDefinedName + "', device "
                    + f.DeviceID + " on interface " + f.interfaceID);
        }
        return String.join("\n    ", lines);
    }

    static String modelOf(QX_CC_DEVICE_INFO d) {
        Object v = d.variant();
        if (v instanceof QX_GIGE_DEVICE_INFO) return ((QX_GIGE_DEVICE_INFO) v).modelName;
        if (v instanceof QX_USB3_DEVICE_INFO) return ((QX_USB3_DEVICE_INFO) v).modelName;
        if (v instanceof QX_CamL_DEV_INFO) return ((QX_CamL_DEV_INFO) v).modelName;
        if (v instanceof QX_CML_DEVICE_INFO) return ((QX_CML_DEVICE_INFO) v).modelName;
        return "?";
    }

    static String transportName(int type) {
        switch (type) {
            case Quorix.QX_GIGE_DEVICE: return "GigE";
            case Quorix.QX_USB_DEVICE: return "USB3";
            case Quorix.QX_CAMERALINK_DEVICE: return "Camera Link";
            case Quorix.QX_VIR_GIGE_DEVICE: return "virtual GigE";
            case Quorix.QX_VIR_USB_DEVICE: return "virtual USB3";
            case Quorix.QX_GENTL_GIGE_DEVICE: return "GenTL GigE";
            case Quorix.QX_GENTL_CAMERALINK_DEVICE: return "CML";
            case Quorix.QX_GENTL_CXP_DEVICE: return "CoaXPress";
            case Quorix.QX_GENTL_XOF_DEVICE: return "CoaXPress over fibre";
            default: return "unknown";
        }
    }

    static String mac(int high, int low) {
        long mac = ((long) (high & 0xFFFF) << 32) | (low & 0xFFFFFFFFL);
        StringBuilder text = new StringBuilder();
        for (int shift = 40; shift >= 0; shift -= 8) {
            if (text.length() > 0) text.append(':');
            text.append(String.format("%02X", (mac >> shift) & 0xFF));
        }
        return text.toString();
    }

    static String status(int status) {
        return status == 0 ? "ok" : String.format("0x%08X", status);
    }

    static void check(String call, int status) {
        if (status != 0) {
            System.err.println(call + " failed: " + status(status));
            System.exit(1);
        }
    }
}
