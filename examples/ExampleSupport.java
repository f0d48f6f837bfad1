import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_ENUMENTRY;
import QuorixWrapper.QuorixDefines.QXCC_ENUMVALUE;
import QuorixWrapper.QuorixDefines.QXCC_FLOATVALUE;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import QuorixWrapper.QuorixDefines.QXCC_STRINGVALUE;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_CML_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_CXP_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_CamL_DEV_INFO;
import QuorixWrapper.QuorixDefines.QX_GIGE_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_USB3_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_XOF_DEVICE_INFO;
import java.util.ArrayList;

/**
 * What the examples share: finding and opening a camera, naming devices and statuses, reading
 * feature nodes as text (a node the camera lacks reads as "n/a" with the SDK's status, so the
 * examples keep going on cameras without it), sizing frame arrays, and a frames-per-second line.
 */
final class ExampleSupport {
    /** Every transport the SDK can enumerate. */
    static final int ALL_TRANSPORTS = Quorix.QX_GIGE_DEVICE | Quorix.QX_USB_DEVICE
            | Quorix.QX_CAMERALINK_DEVICE | Quorix.QX_VIR_GIGE_DEVICE | Quorix.QX_VIR_USB_DEVICE
            | Quorix.QX_GENTL_GIGE_DEVICE | Quorix.QX_GENTL_CAMERALINK_DEVICE | Quorix.QX_GENTL_CXP_DEVICE
            | Quorix.QX_GENTL_XOF_DEVICE;

    /** Frame array size when the camera reports neither PayloadSize nor Width and Height. */
    private static final int FALLBACK_FRAME_BYTES = 4096 * 3000 * 4;

    private ExampleSupport() {}

    /** An opened camera: its handle and a one-line name. */
    static final class Camera {
        final Handle handle;
        final QX_CC_DEVICE_INFO device;
        final String name;

        Camera(Handle handle, QX_CC_DEVICE_INFO device) {
            this.handle = handle;
            this.device = device;
            this.name = transportName(device.transportLayerType) + " " + modelOf(device) + " " + serialOf(device);
        }

        /** Closes the device and destroys the handle (which also ends its callbacks). */
        void close() {
            Quorix.QX_CC_CloseDevice(handle);
            Quorix.QX_CC_DestroyHandle(handle);
        }
    }

    /**
     * Finds the camera with the given serial number, or the first camera when it is null, and opens
     * it. Prints why and returns null when there is none or it cannot be opened.
     */
    static Camera openCamera(String serial) throws CameraControlException {
        QX_CC_DEVICE_INFO device = findCamera(serial);
        if (device == null) {
            System.err.println(serial == null ? "No camera found." : "No camera with serial number " + serial + ".");
            return null;
        }
        return open(device);
    }

    /** The camera with the serial number (the first one for null) among those plugged in, or null. */
    static QX_CC_DEVICE_INFO findCamera(String serial) throws CameraControlException {
        ArrayList<QX_CC_DEVICE_INFO> devices = Quorix.QX_CC_EnumDevices(ALL_TRANSPORTS);
        for (QX_CC_DEVICE_INFO device : devices) {
            if (serial == null || serial.equals(serialOf(device))) {
                return device;
            }
        }
        return null;
    }

    /** Creates a handle on the device and opens it; prints why and returns null on failure. */
    static Camera open(QX_CC_DEVICE_INFO device) throws CameraControlException {
        Handle handle = Quorix.QX_CC_CreateHandle(device);
        int status = Quorix.QX_CC_OpenDevice(handle);
        if (status != 0) {
            System.err.println("Cannot open " + modelOf(device) + ": " + status(status));
            Quorix.QX_CC_DestroyHandle(handle);
            return null;
        }
        return new Camera(handle, device);
    }

    /**
     * The start of the examples that take {@code [serial number] [seconds]}: initialises the SDK and
     * opens the camera named by the first argument (the first camera when it is absent or empty), or
     * ends the program with the reason.
     */
    static Camera start(String[] args) throws CameraControlException {
        String serial = args.length > 0 && !args[0].isEmpty() ? args[0] : null;
        initialize();
        Camera camera = openCamera(serial);
        if (camera == null) {
            Quorix.QX_CC_Finalize();
            System.exit(1);
        }
        System.out.println("Opened " + camera.name);
        return camera;
    }

    /** The second argument of {@link #start} as seconds, or the default. */
    static double seconds(String[] args, double defaultSeconds) {
        return args.length > 1 ? Double.parseDouble(args[1]) : defaultSeconds;
    }

    /** Initialises the SDK or ends the program with the reason. */
    static void initialize() {
        check("QX_CC_Initialize", Quorix.QX_CC_Initialize());
    }

    /** Ends the program when a call that it cannot do without fails. */
    static void check(String call, int status) {
        if (status != 0) {
            System.err.println(call + " failed: " + status(status));
            System.exit(1);
        }
    }

    /** Reports a call that the example can do without, and goes on. */
    static boolean tryCall(String what, int status) {
        if (status != 0) {
            System.out.println("  " + what + ": not done (" + status(status) + ")");
        }
        return status == 0;
    }

    static String status(int status) {
        return status == 0 ? "ok" : String.format("0x%08X", status);
    }

    // ---------------------------------------------------------------------------------------------
    // Feature nodes as text

    static String intNode(Handle handle, String node) {
        QXCC_INTVALUE value = new QXCC_INTVALUE();
        int status = Quorix.QX_CC_GetIntValue(handle, node, value);
        return status == 0 ? value.toString() : missing(status);
    }

    static String floatNode(Handle handle, String node) {
        QXCC_FLOATVALUE value = new QXCC_FLOATVALUE();
        int status = Quorix.QX_CC_GetFloatValue(handle, node, value);
        return status == 0 ? value.toString() : missing(status);
    }

    static String stringNode(Handle handle, String node) {
        QXCC_STRINGVALUE value = new QXCC_STRINGVALUE();
        int status = Quorix.QX_CC_GetStringValue(handle, node, value);
        return status == 0 ? "'" + value.curValue + "'" : missing(status);
    }

    /** The current entry of an enumeration node by its symbolic name, with the number of entries. */
    static String enumNode(Handle handle, String node) {
        QXCC_ENUMVALUE value = new QXCC_ENUMVALUE();
        int status = Quorix.QX_CC_GetEnumValue(handle, node, value);
        if (status != 0) {
            return missing(status);
        }
        QXCC_ENUMENTRY entry = new QXCC_ENUMENTRY();
        entry.Value = value.curValue;
        String symbolic = Quorix.QX_CC_GetEnumEntrySymbolic(handle, node, entry) == 0 ? entry.Symbolic
                : String.format("0x%08X", value.curValue);
        return symbolic + " (one of " + value.nSupportedNum + ")";
    }

    private static String missing(int status) {
        return "n/a (" + status(status) + ")";
    }

    /** The current value of an integer node, or -1 when it cannot be read. */
    static long intValue(Handle handle, String node) {
        QXCC_INTVALUE value = new QXCC_INTVALUE();
        return Quorix.QX_CC_GetIntValue(handle, node, value) == 0 ? value.curValue : -1;
    }

    /**
     * Bytes enough for one frame as the camera sends it: PayloadSize, else Width x Height x 4 (the
     * widest pixel format), else room for the largest virtual camera.
     */
    static int frameCapacity(Handle handle) {
        long payload = intValue(handle, "PayloadSize");
        if (payload > 0 && payload < Integer.MAX_VALUE) {
            return (int) payload;
        }
        long width = intValue(handle, "Width");
        long height = intValue(handle, "Height");
        if (width > 0 && height > 0 && width * height * 4 < Integer.MAX_VALUE) {
            return (int) (width * height * 4);
        }
        return FALLBACK_FRAME_BYTES;
    }

    // ---------------------------------------------------------------------------------------------
    // Device records

    /** The record's variant as lines of text. */
    static String describe(QX_CC_DEVICE_INFO d) {
        ArrayList<String> lines = new ArrayList<>();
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
            addGrabberLines(lines, f.vendorName, f.modelName, f.serialNumber, f.deviceVersion, f.userDefinedName,
                    f.DeviceID, f.interfaceID);
        } else if (variant instanceof QX_CXP_DEVICE_INFO) {
            QX_CXP_DEVICE_INFO f = (QX_CXP_DEVICE_INFO) variant;
            addGrabberLines(lines, f.vendorName, f.modelName, f.serialNumber, f.deviceVersion, f.userDefinedName,
                    f.DeviceID, f.interfaceID);
        } else if (variant instanceof QX_XOF_DEVICE_INFO) {
            QX_XOF_DEVICE_INFO f = (QX_XOF_DEVICE_INFO) variant;
            addGrabberLines(lines, f.vendorName, f.modelName, f.serialNumber, f.deviceVersion, f.userDefinedName,
                    f.DeviceID, f.interfaceID);
        }
        return String.join("\n    ", lines);
    }

    /** The CML, CXP and XOF variants share one layout, and so one description. */
    private static void addGrabberLines(ArrayList<String> lines, String vendor, String model, String serial,
            String version, String userName, String deviceId, String interfaceId) {
        lines.add("vendor " + vendor + ", model " + model + ", serial " + serial);
        lines.add("version " + version + ", user name '" + userName + "', device " + deviceId
                + " on interface " + interfaceId);
    }

    static String modelOf(QX_CC_DEVICE_INFO d) {
        Object v = d.variant();
        if (v instanceof QX_GIGE_DEVICE_INFO) return ((QX_GIGE_DEVICE_INFO) v).modelName;
        if (v instanceof QX_USB3_DEVICE_INFO) return ((QX_USB3_DEVICE_INFO) v).modelName;
        if (v instanceof QX_CamL_DEV_INFO) return ((QX_CamL_DEV_INFO) v).modelName;
        if (v instanceof QX_CML_DEVICE_INFO) return ((QX_CML_DEVICE_INFO) v).modelName;
        if (v instanceof QX_CXP_DEVICE_INFO) return ((QX_CXP_DEVICE_INFO) v).modelName;
        if (v instanceof QX_XOF_DEVICE_INFO) return ((QX_XOF_DEVICE_INFO) v).modelName;
        return "?";
    }

    static String serialOf(QX_CC_DEVICE_INFO d) {
        Object v = d.variant();
        if (v instanceof QX_GIGE_DEVICE_INFO) return ((QX_GIGE_DEVICE_INFO) v).serialNumber;
        if (v instanceof QX_USB3_DEVICE_INFO) return ((QX_USB3_DEVICE_INFO) v).serialNumber;
        if (v instanceof QX_CamL_DEV_INFO) return ((QX_CamL_DEV_INFO) v).serialNumber;
        if (v instanceof QX_CML_DEVICE_INFO) return ((QX_CML_DEVICE_INFO) v).serialNumber;
        if (v instanceof QX_CXP_DEVICE_INFO) return ((QX_CXP_DEVICE_INFO) v).serialNumber;
        if (v instanceof QX_XOF_DEVICE_INFO) return ((QX_XOF_DEVICE_INFO) v).serialNumber;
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

    // ---------------------------------------------------------------------------------------------
    // Frame rate

    /**
     * Counts frames and prints one line per second of wall time: frames per second, megabytes per
     * second and the last frame's number. {@link #frame} may be called from any one thread at a time
     * (the polling loop or the SDK's callback thread); {@link #tick} from the thread that prints.
     */
    static final class RateMeter {
        private final String label;
        private final long started = System.nanoTime();
        private long lineStarted = started;
        private volatile long frames;
        private volatile long bytes;
        private volatile int lastFrameNum;
        private long framesAtLine;
        private long bytesAtLine;

        RateMeter(String label) {
            this.label = label;
        }

        void frame(int length, int frameNum) {
            frames++;
            bytes += Integer.toUnsignedLong(length);
            lastFrameNum = frameNum;
        }

        /** Prints the line for the past second once a second has gone by. */
        void tick() {
            long now = System.nanoTime();
            if (now - lineStarted >= 1_000_000_000L) {
                double seconds = (now - lineStarted) / 1e9;
                long f = frames;
                long b = bytes;
                System.out.printf("  %s: %6.1f frames/s, %7.1f MB/s, last frame #%d%n", label,
                        (f - framesAtLine) / seconds, (b - bytesAtLine) / seconds / 1e6,
                        Integer.toUnsignedLong(lastFrameNum));
                framesAtLine = f;
                bytesAtLine = b;
                lineStarted = now;
            }
        }

        long frames() {
            return frames;
        }

        /** Seconds since the meter was made. */
        double elapsed() {
            return (System.nanoTime() - started) / 1e9;
        }

        void summary() {
            System.out.printf("  %s: %d frames in %.1f s (%.1f frames/s on average)%n", label, frames,
                    elapsed(), frames / Math.max(elapsed(), 1e-9));
        }
    }
}
