import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_INTERFACE_INFO;
import QuorixWrapper.QuorixDefines.QX_MATCH_INFO_QUERY;
import java.util.ArrayList;

/**
 * Interfaces and the cameras behind each: lists every transport-layer interface (network ports,
 * USB3 host controllers, frame grabbers), opens each one and lists its cameras, then shows whether
 * each camera can be opened and, for one GigE or USB3 camera, the transfer statistics of a short
 * acquisition.
 *
 * <pre>
 * scripts/demo.sh InterfacesExample [interface types, default all]
 * </pre>
 *
 * The argument is an OR of transport-layer type bits (1 GigE, 4 USB3, 8 Camera Link, 0x80 CML,
 * 0x100 CoaXPress, 0x200 CoaXPress over fibre), as a number such as {@code 0x104}.
 */
public final class InterfacesExample {
    private InterfacesExample() {}

    public static void main(String[] args) throws CameraControlException {
        int types = args.length > 0 ? Integer.decode(args[0]) : 0xFFFFFFFF;
        ExampleSupport.initialize();
        ArrayList<QX_INTERFACE_INFO> interfaces = Quorix.QX_CC_EnumInterfaces(types);
        System.out.println(interfaces.size() + " interface(s)");
        QX_CC_DEVICE_INFO streamed = null;
        for (QX_INTERFACE_INFO info : interfaces) {
            System.out.println();
            System.out.println(info.InterfaceID + ": " + info.displayName);
            System.out.println("  " + ExampleSupport.transportName(info.TLayerType) + " interface, model "
                    + info.modelName + " by " + info.manufacturer + ", serial " + info.serialNumber + ", version "
                    + info.deviceVersion + ", " + pcie(info.PCIEInfo));
            Handle iface = Quorix.QX_CC_CreateInterface(info);
            if (!ExampleSupport.tryCall("QX_CC_OpenInterface", Quorix.QX_CC_OpenInterface(iface))) {
                Quorix.QX_CC_DestroyInterface(iface);
                continue;
            }
            ArrayList<QX_CC_DEVICE_INFO> cameras = Quorix.QX_CC_EnumDevicesByInterface(iface);
            if (cameras.isEmpty()) System.out.println("  no camera");
            for (QX_CC_DEVICE_INFO camera : cameras) {
                System.out.println("  - " + ExampleSupport.describe(camera).replace("\n    ", "\n      "));
                System.out.println("      accessible: exclusive " + Quorix.QX_CC_IsDeviceAccessible(camera, 1)
                        + ", control " + Quorix.QX_CC_IsDeviceAccessible(camera, 3) + ", monitor "
                        + Quorix.QX_CC_IsDeviceAccessible(camera, 6));
                boolean hasStatistics = camera.transportLayerType == Quorix.QX_GIGE_DEVICE
                        || camera.transportLayerType == Quorix.QX_USB_DEVICE;
                if (streamed == null && hasStatistics) streamed = camera;
            }
            Quorix.QX_CC_CloseInterface(iface);
            Quorix.QX_CC_DestroyInterface(iface);
        }
        if (streamed != null) showStatistics(streamed);
        Quorix.QX_CC_Finalize();
    }

    /** The PCIe information as the virtual SDK packs it: bus, slot, function, link width, generation. */
    static String pcie(int info) {
        if (info == 0) return "no PCIe information";
        return String.format("PCIe %02x:%02x.%d x%d Gen%d", (info >>> 24) & 0xFF, (info >>> 19) & 0x1F,
                (info >>> 16) & 0x7, (info >>> 8) & 0xFF, info & 0xFF);
    }

    /** Polls frames for half a second and prints the handle's transfer statistics. */
    static void showStatistics(QX_CC_DEVICE_INFO device) throws CameraControlException {
        ExampleSupport.Camera camera = ExampleSupport.open(device);
        if (camera == null) return;  // the reason is printed
        Handle handle = camera.handle;
        System.out.println();
        System.out.println("Statistics of " + camera.name + " after 0.5 s of polling frames:");
        ExampleSupport.check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(handle));
        byte[] frame = new byte[ExampleSupport.frameCapacity(handle)];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        long end = System.nanoTime() + 500_000_000L;
        while (System.nanoTime() < end) Quorix.QX_CC_GetOneFrameTimeout(handle, frame, info, 100);
        Quorix.QX_CC_StopGrabbing(handle);
        QX_MATCH_INFO_QUERY query = new QX_MATCH_INFO_QUERY();
        boolean network = device.transportLayerType == Quorix.QX_GIGE_DEVICE;
        query.type = network ? QX_MATCH_INFO_QUERY.TYPE_NET : QX_MATCH_INFO_QUERY.TYPE_USB;
        if (ExampleSupport.tryCall("QX_CC_GetAllMatchInfo", Quorix.QX_CC_GetAllMatchInfo(handle, query))) {
            if (network) {
                System.out.println("  frames received " + query.matchInfoNetDetect.netRecvFrameCount + ", lost "
                        + query.matchInfoNetDetect.lostFrameCount + ", bytes " + query.matchInfoNetDetect.receiveDataSize
                        + ", packets lost " + query.matchInfoNetDetect.lostPacketCount + ", resend requests "
                        + query.matchInfoNetDetect.requestResendPacketCount);
            } else {
                System.out.println("  frames received " + query.matchInfoUsbDetect.receivedFrameCount + ", in error "
                        + query.matchInfoUsbDetect.errorFrameCount + ", bytes " + query.matchInfoUsbDetect.receiveDataSize);
            }
        }
        camera.close();
    }
}
