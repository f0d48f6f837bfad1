import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;

/**
 * What the virtual SDK's transport links deliver against the rates their documented models give
 * (docs/simulator.md, "USB3 transfers" and "Camera Link serial links"), for {@code bench/transport.sh}.
 *
 * <pre>
 * java ... TransportLinkBench [--seconds 2]
 * </pre>
 *
 * <p>USB3: the built-in USB3 camera at 640 x 480 Mono8, free-running, fetched with
 * {@code QX_CC_GetOneFrameTimeout}, for several transfer sizes and counts in flight. Camera Link: the
 * built-in Camera Link camera, the time of one integer node read at each baud rate. Each line gives
 * the measured and the modelled figure; the goal is the model within the machine's reach: never
 * faster than the model by more than 10 %, and at least 70 % of it (frame rates the machine itself
 * cannot reach are marked instead of judged). Exits 1 when a goal is missed.
 */
public final class TransportLinkBench {
    private static final int WIDTH = 640;
    private static final int HEIGHT = 480;
    private static final double LINK_BYTES_PER_S = 3200e6 / 8;  // the built-in USB3 link
    private static final double TURNAROUND_S = 125e-6;
    // A GenCP integer read over the serial link: 28 bytes of request, 24 of reply, 10 bits each.
    private static final int READ_BYTES = 28 + 24;

    private TransportLinkBench() {}

    static void check(String what, int status) {
        if (status != 0) throw new IllegalStateException(what + " failed: 0x" + Integer.toHexString(status));
    }

    /** The model's frame rate for a frame of {@code bytes} in transfers of {@code size}, {@code ways} in flight. */
    static double modelFps(int bytes, int size, int ways) {
        long transfers = (bytes + (long) size - 1) / size;
        double perTransfer = Math.min(size, bytes);
        double cycle = perTransfer / LINK_BYTES_PER_S + TURNAROUND_S;
        double rate = Math.min(LINK_BYTES_PER_S, Math.min(ways, transfers) * perTransfer / cycle);
        return rate / bytes;
    }

    static double measureFps(Handle h, double seconds) {
        check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(h));
        byte[] data = new byte[WIDTH * HEIGHT];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        for (int i = 0; i < 3; i++) Quorix.QX_CC_GetOneFrameTimeout(h, data, info, 1000);  // warm up
        int frames = 0;
        long start = System.nanoTime();
        long end = start + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            if (Quorix.QX_CC_GetOneFrameTimeout(h, data, info, 1000) == 0) frames++;
        }
        double elapsed = (System.nanoTime() - start) / 1e9;
        check("QX_CC_StopGrabbing", Quorix.QX_CC_StopGrabbing(h));
        return frames / elapsed;
    }

    public static void main(String[] args) throws Exception {
        double seconds = 2.0;
        for (int i = 0; i + 1 < args.length; i += 2) {
            if (args[i].equals("--seconds")) seconds = Double.parseDouble(args[i + 1]);
            else throw new IllegalArgumentException(args[i]);
        }
        check("QX_CC_Initialize", Quorix.QX_CC_Initialize());
        boolean missed = false;

        Handle usb = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_USB_DEVICE).get(0));
        check("QX_CC_OpenDevice", Quorix.QX_CC_OpenDevice(usb));
        check("Width", Quorix.QX_CC_SetIntValue(usb, "Width", WIDTH));
        check("Height", Quorix.QX_CC_SetIntValue(usb, "Height", HEIGHT));
        check("PixelFormat", Quorix.QX_CC_SetEnumValueByString(usb, "PixelFormat", "Mono8"));
        check("AcquisitionFrameRateEnable", Quorix.QX_CC_SetBoolValue(usb, "AcquisitionFrameRateEnable", false));
        System.out.printf("%-44s %12s %12s %7s  %s%n", "USB3 640x480 Mono8, free-running", "frames/s", "model", "ratio",
                "goal");
        int[][] cases = {{1 << 20, 8}, {65536, 1}, {16384, 1}, {4096, 1}, {1024, 1}, {1024, 8}, {1024, 64}};
        for (int[] c : cases) {
            check("QX_USB_SetTransferSize", Quorix.QX_USB_SetTransferSize(usb, c[0]));
            check("QX_USB_SetTransferWays", Quorix.QX_USB_SetTransferWays(usb, c[1]));
            double fps = measureFps(usb, seconds);
            double model = modelFps(WIDTH * HEIGHT, c[0], c[1]);
            double ratio = fps / model;
            String verdict;
            if (ratio > 1.1) {
                verdict = "MISSED (faster than the link)";
                missed = true;
            } else if (ratio >= 0.7) {
                verdict = "met";
            } else if (model > 500) {
                verdict = "client-bound";
            } else {
                verdict = "MISSED";
                missed = true;
            }
            System.out.printf("%-44s %12.1f %12.1f %7.2f  %s%n",
                    String.format("transfers of %d B, %d in flight", c[0], c[1]), fps, model, ratio, verdict);
        }
        check("QX_CC_CloseDevice", Quorix.QX_CC_CloseDevice(usb));

        Handle caml = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_CAMERALINK_DEVICE).get(0));
        check("QX_CC_OpenDevice", Quorix.QX_CC_OpenDevice(caml));
        QXCC_INTVALUE value = new QXCC_INTVALUE();
        System.out.printf("%n%-44s %12s %12s %7s  %s%n", "Camera Link, one integer node read", "ms", "model", "ratio",
                "goal");
        for (int baud : new int[] {9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600}) {
            check("QX_CAML_SetDeviceBaudrate", Quorix.QX_CAML_SetDeviceBaudrate(caml, baud));
            double model = READ_BYTES * 10.0 / baud * 1e3;
            int reads = (int) Math.max(5, Math.min(2000, seconds * 1e3 / model));
            long start = System.nanoTime();
            for (int i = 0; i < reads; i++) check("QX_CC_GetIntValue", Quorix.QX_CC_GetIntValue(caml, "Width", value));
            double ms = (System.nanoTime() - start) / 1e6 / reads;
            double ratio = ms / model;
            boolean ok = ratio >= 1.0 / 1.1 && ms <= model / 0.7 + 0.2;  // a sleep wakes a little late
            if (!ok) missed = true;
            System.out.printf("%-44s %12.3f %12.3f %7.2f  %s%n", String.format("%d baud", baud), ms, model, ratio,
                    ok ? "met" : "MISSED");
        }
        Quorix.QX_CC_Finalize();
        System.exit(missed ? 1 : 0);
    }
}
