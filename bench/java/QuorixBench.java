import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_FLOATVALUE;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_BUFFER;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_USB3_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.lang.management.ManagementFactory;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Frame rate, allocation per frame and feature-node latency of the Java API, measured the same way
 * as the C++ benchmark ({@code bench/c/qx_bench.cpp}) on the same virtual cameras; {@code bench/run.sh}
 * runs both and puts the figures side by side.
 *
 * <pre>
 * java ... QuorixBench --serial BENCH-1MP-Mono8 [--modes poll,buffer,rgb,callback,nodes]
 *                      [--seconds 1.0] [--runs 3] [--warmup 0.5]
 * </pre>
 *
 * <p>Modes: {@code poll} ({@code QX_CC_GetOneFrameTimeout} into one reused array), {@code buffer}
 * ({@code QX_CC_GetImageBuffer} with one reused {@code QX_FRAME_BUFFER}, whose {@code buffer} array
 * receives the one copy of the frame, then {@code QX_CC_FreeImageBuffer}), {@code rgb}
 * ({@code QX_CC_GetImageForRGB}), {@code callback} (an image callback; the library's copy into the
 * array it hands over is the one copy) and {@code nodes}
 * ({@code QX_CC_GetIntValue} and {@code QX_CC_SetFloatValue} round trips). Each mode prints one line:
 *
 * <pre>
 * RESULT Java &lt;case&gt; &lt;mode&gt; &lt;frames/s&gt; &lt;MB/s&gt; &lt;allocated bytes per frame&gt;
 * RESULT Java &lt;case&gt; &lt;node call&gt; &lt;median ns&gt; - -
 * ERROR Java &lt;case&gt; &lt;mode&gt; &lt;what failed&gt;
 * </pre>
 *
 * plus one line {@code ALLOWANCE Java <bytes>}: what one {@code QxGvspPixelType.values()} call
 * allocates, the one allocation per frame that the frame paths may make. Allocation is counted with
 * {@code com.sun.management.ThreadMXBean} on the thread that receives the frames: the main thread
 * for the polled modes, the SDK's callback thread for {@code callback}. Throughput is the median of
 * the timed runs; MB are 10^6 bytes delivered (raw frame, or the 24-bit RGB image for {@code rgb}).
 */
public final class QuorixBench {
    private static final int FRAME_TIMEOUT_MS = 1000;
    private static final String SERIAL_PREFIX = "BENCH-";
    /** The sizes that the case names of bench/bench.ini stand for (size label, width, height). */
    private static final Object[][] CASE_SIZES = {{"1MP", 1280, 1024}, {"5MP", 2448, 2048}, {"12MP", 4096, 3000}};
    private static final com.sun.management.ThreadMXBean THREADS =
            (com.sun.management.ThreadMXBean) ManagementFactory.getThreadMXBean();

    private final Handle handle;
    private final String caseName;
    private final double seconds;
    private final int runs;
    private final double warmup;
    private byte[] raw;
    private byte[] rgb;

    private QuorixBench(Handle handle, String caseName, double seconds, int runs, double warmup) {
        this.handle = handle;
        this.caseName = caseName;
        this.seconds = seconds;
        this.runs = runs;
        this.warmup = warmup;
    }

    public static void main(String[] args) throws Exception {
        String serial = null;
        String modes = "poll,buffer,rgb,callback,nodes";
        double seconds = 1.0;
        double warmup = 0.5;
        int runs = 3;
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
                case "--serial": serial = args[i + 1]; break;
                case "--modes": modes = args[i + 1]; break;
                case "--seconds": seconds = Double.parseDouble(args[i + 1]); break;
                case "--runs": runs = Integer.parseInt(args[i + 1]); break;
                case "--warmup": warmup = Double.parseDouble(args[i + 1]); break;
                default: serial = null; i = args.length; break;
            }
        }
        if (serial == null || args.length % 2 != 0 || seconds <= 0 || runs <= 0 || warmup < 0) {
            System.err.println("usage: QuorixBench --serial SERIAL [--modes poll,buffer,rgb,callback,nodes]"
                    + " [--seconds S] [--runs N] [--warmup S]");
            System.exit(2);
        }
        String caseName = serial.startsWith(SERIAL_PREFIX) ? serial.substring(SERIAL_PREFIX.length()) : serial;
        System.out.println("ALLOWANCE Java " + valuesAllocation());

        int status = Quorix.QX_CC_Initialize();
        if (status != 0) {
            System.out.println("ERROR Java " + caseName + " all QX_CC_Initialize " + hex(status));
            return;
        }
        QX_CC_DEVICE_INFO device = findCamera(serial);
        if (device == null) {
            System.out.println("ERROR Java " + caseName + " all no USB3 camera with serial " + serial);
        } else {
            Handle handle = Quorix.QX_CC_CreateHandle(device);
            status = Quorix.QX_CC_OpenDevice(handle);
            if (status != 0) {
                System.out.println("ERROR Java " + caseName + " all open " + hex(status));
            } else {
                QuorixBench bench = new QuorixBench(handle, caseName, seconds, runs, warmup);
                bench.configure();
                for (String mode : modes.split(",")) {
                    bench.run(mode.trim());
                    System.out.flush();
                }
                Quorix.QX_CC_CloseDevice(handle);
            }
            Quorix.QX_CC_DestroyHandle(handle);
        }
        Quorix.QX_CC_Finalize();
    }

    /** The USB3 camera with the serial number, or null (shared with the other benchmarks). */
    static QX_CC_DEVICE_INFO findCamera(String serial) throws Exception {
        for (QX_CC_DEVICE_INFO device : Quorix.QX_CC_EnumDevices(Quorix.QX_USB_DEVICE | Quorix.QX_VIR_USB_DEVICE)) {
            Object variant = device.variant();
            if (variant instanceof QX_USB3_DEVICE_INFO && serial.equals(((QX_USB3_DEVICE_INFO) variant).serialNumber)) {
                return device;
            }
        }
        return null;
    }

    /** Bytes that one {@code values()} call of the pixel-type enum allocates (the natives' look-up). */
    private static long valuesAllocation() {
        long least = Long.MAX_VALUE;
        for (int i = 0; i < 2000; i++) {
            long before = THREADS.getCurrentThreadAllocatedBytes();
            QxGvspPixelType[] all = QxGvspPixelType.values();
            long spent = THREADS.getCurrentThreadAllocatedBytes() - before;
            if (all.length > 0) least = Math.min(least, spent);
        }
        return least;
    }

    /**
     * Free-running acquisition in the case's size and pixel format (where the nodes let them be set;
     * the camera is configured with them anyway); the frame arrays are sized from Width and Height.
     */
    private void configure() {
        Quorix.QX_CC_SetBoolValue(handle, "AcquisitionFrameRateEnable", false);
        Quorix.QX_CC_SetEnumValueByString(handle, "TriggerMode", "Off");
        int dash = caseName.indexOf('-');
        if (dash > 0) {
            for (Object[] known : CASE_SIZES) {
                if (known[0].equals(caseName.substring(0, dash))) {
                    Quorix.QX_CC_SetIntValue(handle, "OffsetX", 0);
                    Quorix.QX_CC_SetIntValue(handle, "OffsetY", 0);
                    Quorix.QX_CC_SetIntValue(handle, "Width", (Integer) known[1]);
                    Quorix.QX_CC_SetIntValue(handle, "Height", (Integer) known[2]);
                }
            }
            Quorix.QX_CC_SetEnumValueByString(handle, "PixelFormat", caseName.substring(dash + 1));
        }
        // Arrays of exactly the frame's size, as the C++ side sizes them.
        QXCC_INTVALUE width = new QXCC_INTVALUE();
        QXCC_INTVALUE height = new QXCC_INTVALUE();
        QXCC_INTVALUE payload = new QXCC_INTVALUE();
        long pixels = 4096L * 3000;
        if (Quorix.QX_CC_GetIntValue(handle, "Width", width) == 0
                && Quorix.QX_CC_GetIntValue(handle, "Height", height) == 0
                && width.curValue > 0 && height.curValue > 0) {
            pixels = width.curValue * height.curValue;
        }
        boolean payloadKnown = Quorix.QX_CC_GetIntValue(handle, "PayloadSize", payload) == 0 && payload.curValue > 0;
        raw = new byte[(int) (payloadKnown ? payload.curValue : pixels * 2)];
        rgb = new byte[(int) (pixels * 3)];
    }

    private void run(String mode) throws InterruptedException {
        switch (mode) {
            case "poll": {
                QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
                polled(mode, () -> {
                    int status = Quorix.QX_CC_GetOneFrameTimeout(handle, raw, info, FRAME_TIMEOUT_MS);
                    return status == 0 ? Integer.toUnsignedLong(info.frameLen) : status;
                });
                break;
            }
            case "buffer": {
                QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
                polled(mode, () -> {
                    // The library copies the frame into frame.buffer, our own array: that is the
                    // one copy, as the C++ side's memcpy out of the borrowed buffer.
                    int status = Quorix.QX_CC_GetImageBuffer(handle, frame, FRAME_TIMEOUT_MS);
                    if (status != 0) return status;
                    int length = frame.qxFrameOutInfo.frameLen;
                    status = Quorix.QX_CC_FreeImageBuffer(handle, frame);
                    return status == 0 ? length : status;
                });
                break;
            }
            case "rgb": {
                QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
                polled(mode, () -> {
                    int status = Quorix.QX_CC_GetImageForRGB(handle, rgb, 0, info, FRAME_TIMEOUT_MS);
                    long w = info.width != 0 ? Short.toUnsignedLong(info.width) : Integer.toUnsignedLong(info.ExtendWidth);
                    long h = info.height != 0 ? Short.toUnsignedLong(info.height) : Integer.toUnsignedLong(info.ExtendHeight);
                    return status == 0 ? w * h * 3 : status;
                });
                break;
            }
            case "callback":
                callback(mode);
                break;
            case "nodes":
                nodes();
                break;
            case "":
                break;
            default:
                System.out.println("ERROR Java " + caseName + " " + mode + " unknown mode");
        }
    }

    /** One frame fetched and copied once: the bytes delivered, or the failing status (negative). */
    @FunctionalInterface
    private interface Fetch {
        long next();
    }

    private void polled(String mode, Fetch fetch) {
        int status = Quorix.QX_CC_StartGrabbing(handle);
        if (status != 0) {
            System.out.println("ERROR Java " + caseName + " " + mode + " QX_CC_StartGrabbing " + hex(status));
            return;
        }
        double[] fps = new double[runs];
        double[] mbps = new double[runs];
        long failure = 0;
        long warmEnd = System.nanoTime() + (long) (warmup * 1e9);
        while (System.nanoTime() < warmEnd && failure == 0) {
            long got = fetch.next();
            if (got <= 0) failure = got == 0 ? -1 : got;
        }
        long frames = 0;
        long allocated = 0;
        for (int run = 0; run < runs && failure == 0; run++) {
            long count = 0;
            long bytes = 0;
            long alloc0 = THREADS.getCurrentThreadAllocatedBytes();
            long start = System.nanoTime();
            long end = start + (long) (seconds * 1e9);
            long now;
            while ((now = System.nanoTime()) < end) {
                long got = fetch.next();
                if (got <= 0) {
                    failure = got == 0 ? -1 : got;
                    break;
                }
                count++;
                bytes += got;
            }
            allocated += THREADS.getCurrentThreadAllocatedBytes() - alloc0;
            frames += count;
            double elapsed = (now - start) / 1e9;
            fps[run] = count / elapsed;
            mbps[run] = bytes / elapsed / 1e6;
        }
        Quorix.QX_CC_StopGrabbing(handle);
        if (failure != 0) {
            System.out.println("ERROR Java " + caseName + " " + mode + " frame call " + hex((int) failure));
            return;
        }
        result(mode, median(fps), median(mbps), frames == 0 ? 0 : (double) allocated / frames);
    }

    /**
     * Counts the frames pushed on the SDK's thread. The library has already copied each frame into
     * the Java array it hands over, which is the one copy per frame that the C++ callback makes with
     * its memcpy; the callback only reads the frame's first and last byte. The main thread opens and
     * closes the timed window through {@code phase}; the callback samples its own thread's
     * allocation counter at both ends.
     */
    private static final class CountingCallback implements QuorixWrapper.CameraImageCallBack {
        volatile long frames;
        volatile int checksum;
        volatile long bytes;
        volatile int phase;            // 0 warm-up, 1 window open, 2 window closed
        volatile boolean opened;
        volatile boolean closed;
        long openFrames;
        long openAllocated;
        long closeFrames;
        long closeAllocated;

        @Override
        public int OnImageCallBack(byte[] data, QX_FRAME_OUT_INFO info) {
            int length = Math.min(info.frameLen, data.length);
            if (length > 0) {
                checksum += data[0] + data[length - 1];
            }
            bytes += length;
            frames++;
            if (phase == 1 && !opened) {
                openFrames = frames;
                openAllocated = THREADS.getCurrentThreadAllocatedBytes();
                opened = true;
            } else if (phase == 2 && opened && !closed) {
                closeFrames = frames;
                closeAllocated = THREADS.getCurrentThreadAllocatedBytes();
                closed = true;
            }
            return 0;
        }
    }

    private void callback(String mode) throws InterruptedException {
        CountingCallback receiver = new CountingCallback();
        int status = Quorix.QX_CC_RegisterImageCallBack(handle, receiver);
        if (status == 0) status = Quorix.QX_CC_StartGrabbing(handle);
        if (status != 0) {
            System.out.println("ERROR Java " + caseName + " " + mode + " registration or start " + hex(status));
            Quorix.QX_CC_RegisterImageCallBack(handle, (QuorixWrapper.CameraImageCallBack) null);
            return;
        }
        Thread.sleep((long) (warmup * 1000));
        receiver.phase = 1;
        double[] fps = new double[runs];
        double[] mbps = new double[runs];
        for (int run = 0; run < runs; run++) {
            long frames0 = receiver.frames;
            long bytes0 = receiver.bytes;
            long start = System.nanoTime();
            Thread.sleep((long) (seconds * 1000));
            long frames = receiver.frames - frames0;
            long bytes = receiver.bytes - bytes0;
            double elapsed = (System.nanoTime() - start) / 1e9;
            fps[run] = frames / elapsed;
            mbps[run] = bytes / elapsed / 1e6;
        }
        receiver.phase = 2;
        long waitEnd = System.nanoTime() + 2_000_000_000L;
        while (!receiver.closed && System.nanoTime() < waitEnd) {
            Thread.sleep(5);
        }
        Quorix.QX_CC_StopGrabbing(handle);
        Quorix.QX_CC_RegisterImageCallBack(handle, (QuorixWrapper.CameraImageCallBack) null);
        if (receiver.frames == 0) {
            System.out.println("ERROR Java " + caseName + " " + mode + " no frame arrived");
            return;
        }
        long windowFrames = receiver.closeFrames - receiver.openFrames;
        double alloc = receiver.closed && windowFrames > 0
                ? (double) (receiver.closeAllocated - receiver.openAllocated) / windowFrames : -1;
        result(mode, median(fps), median(mbps), alloc);
    }

    /** One node call; returns its status. */
    @FunctionalInterface
    private interface NodeCall {
        int call(int i);
    }

    /** Median time of one call over batches of calls, as the C++ side measures it. */
    private void latency(String name, NodeCall call) {
        final int batch = 64;
        int status = call.call(0);
        if (status != 0) {
            System.out.println("ERROR Java " + caseName + " " + name + " " + hex(status));
            return;
        }
        long warmEnd = System.nanoTime() + (long) (warmup * 0.5e9);
        for (int i = 0; System.nanoTime() < warmEnd; i++) call.call(i);
        List<Double> perCall = new ArrayList<>();
        long end = System.nanoTime() + (long) (seconds * 1e9);
        for (int b = 0; System.nanoTime() < end || b < 10; b++) {
            long t0 = System.nanoTime();
            for (int i = 0; i < batch; i++) call.call(b * batch + i);
            perCall.add((System.nanoTime() - t0) / (double) batch);
        }
        double[] values = perCall.stream().mapToDouble(Double::doubleValue).toArray();
        System.out.printf("RESULT Java %s %s %.0f - -%n", caseName, name, median(values));
    }

    private void nodes() {
        QXCC_INTVALUE value = new QXCC_INTVALUE();
        latency("GetIntValue", i -> Quorix.QX_CC_GetIntValue(handle, "Width", value));
        QXCC_FLOATVALUE exposure = new QXCC_FLOATVALUE();
        float base = Quorix.QX_CC_GetFloatValue(handle, "ExposureTime", exposure) == 0 ? exposure.curValue : 10000f;
        latency("SetFloatValue", i -> Quorix.QX_CC_SetFloatValue(handle, "ExposureTime", base + (i & 1)));
        Quorix.QX_CC_SetFloatValue(handle, "ExposureTime", base);
    }

    private void result(String mode, double fps, double mbps, double allocPerFrame) {
        System.out.printf("RESULT Java %s %s %.1f %.1f %s%n", caseName, mode, fps, mbps,
                allocPerFrame < 0 ? "?" : String.format("%.0f", allocPerFrame));
    }

    private static double median(double[] values) {
        double[] sorted = values.clone();
        Arrays.sort(sorted);
        int mid = sorted.length / 2;
        return sorted.length % 2 == 1 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
    }

    private static String hex(int status) {
        return String.format("0x%08X", status);
    }
}
