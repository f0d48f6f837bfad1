import QuorixWrapper.CameraImageCallBack;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_FLOATVALUE;
import QuorixWrapper.QuorixDefines.QX_FRAME_BUFFER;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_GENTL_DEV_INFO;
import QuorixWrapper.QuorixDefines.QX_GENTL_IF_INFO;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.lang.management.ManagementFactory;

/**
 * Frame rate and allocation per frame of a GenTL producer's camera through the Java API, for
 * {@code bench/gentl.sh}, which runs harvesters on the same producer with the same settings beside it.
 *
 * <pre>
 * java ... GenTLBench --producer viky.cti [--seconds 3] [--warmup 1] [--buffers 8]
 * </pre>
 *
 * <p>The first camera of the producer's first interface runs at its fastest settings (the highest
 * {@code AcquisitionFrameRate} it accepts). Modes: {@code buffer} ({@code QX_CC_GetImageBuffer} into
 * one reused {@code QX_FRAME_BUFFER}, then {@code QX_CC_FreeImageBuffer}) and {@code callback} (an image
 * callback). Each prints {@code RESULT Java <mode> <frames/s> <allocated bytes per frame>}, plus
 * {@code ALLOWANCE Java <bytes>}: what one {@code QxGvspPixelType.values()} call allocates, the one
 * allocation per frame the frame paths may make. Allocation is counted with
 * {@code com.sun.management.ThreadMXBean} on the thread that receives the frames.
 */
public final class GenTLBench {
    private static final com.sun.management.ThreadMXBean THREADS =
            (com.sun.management.ThreadMXBean) ManagementFactory.getThreadMXBean();

    private GenTLBench() {}

    public static void main(String[] args) throws Exception {
        String producer = null;
        double seconds = 3.0, warmup = 1.0;
        int buffers = 8;
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
                case "--producer": producer = args[i + 1]; break;
                case "--seconds": seconds = Double.parseDouble(args[i + 1]); break;
                case "--warmup": warmup = Double.parseDouble(args[i + 1]); break;
                case "--buffers": buffers = Integer.parseInt(args[i + 1]); break;
                default: throw new IllegalArgumentException(args[i]);
            }
        }
        if (producer == null) throw new IllegalArgumentException("--producer PATH is required");
        check("QX_CC_Initialize", Quorix.QX_CC_Initialize());
        QX_GENTL_IF_INFO iface = Quorix.QX_CC_EnumInterfacesByGenTL(producer).get(0);
        QX_GENTL_DEV_INFO device = Quorix.QX_CC_EnumDevicesByGenTL(iface).get(0);
        Handle handle = Quorix.QX_CC_CreateHandleByGenTL(device);
        check("QX_CC_OpenDevice", Quorix.QX_CC_OpenDevice(handle));
        QXCC_FLOATVALUE rate = new QXCC_FLOATVALUE();
        check("QX_CC_GetFloatValue", Quorix.QX_CC_GetFloatValue(handle, "AcquisitionFrameRate", rate));
        check("QX_CC_SetFloatValue", Quorix.QX_CC_SetFloatValue(handle, "AcquisitionFrameRate", rate.max));
        check("QX_CC_SetImageNodeNum", Quorix.QX_CC_SetImageNodeNum(handle, buffers));
        System.out.printf("SETTINGS Java %s AcquisitionFrameRate=%.1f buffers=%d%n", device.deviceID, rate.max, buffers);

        QxGvspPixelType.values();  // the class initialised first: only the array is counted
        long before = THREADS.getCurrentThreadAllocatedBytes();
        QxGvspPixelType.values();
        System.out.println("ALLOWANCE Java " + (THREADS.getCurrentThreadAllocatedBytes() - before));

        buffer(handle, warmup, seconds);
        callback(handle, warmup, seconds);
        Quorix.QX_CC_CloseDevice(handle);
        Quorix.QX_CC_DestroyHandle(handle);
        Quorix.QX_CC_UnloadGenTLLibrary(producer);
        Quorix.QX_CC_Finalize();
    }

    static void buffer(Handle handle, double warmup, double seconds) {
        check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(handle));
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        long warmEnd = System.nanoTime() + (long) (warmup * 1e9);
        while (System.nanoTime() < warmEnd) take(handle, frame);
        long frames = 0;
        long alloc0 = THREADS.getCurrentThreadAllocatedBytes();
        long start = System.nanoTime();
        long end = start + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            take(handle, frame);
            frames++;
        }
        double elapsed = (System.nanoTime() - start) / 1e9;
        long allocated = THREADS.getCurrentThreadAllocatedBytes() - alloc0;
        check("QX_CC_StopGrabbing", Quorix.QX_CC_StopGrabbing(handle));
        System.out.printf("RESULT Java buffer %.1f %d%n", frames / elapsed, frames > 0 ? allocated / frames : -1);
    }

    static void take(Handle handle, QX_FRAME_BUFFER frame) {
        check("QX_CC_GetImageBuffer", Quorix.QX_CC_GetImageBuffer(handle, frame, 5000));
        check("QX_CC_FreeImageBuffer", Quorix.QX_CC_FreeImageBuffer(handle, frame));
    }

    /** Counts frames and, from the first frame of the timed window on, what its thread allocates. */
    static final class Counter implements CameraImageCallBack {
        volatile boolean timing;
        volatile long frames;
        volatile long alloc0 = -1;
        volatile long allocated;

        @Override
        public int OnImageCallBack(byte[] data, QX_FRAME_OUT_INFO info) {
            if (!timing) return 0;
            long now = THREADS.getCurrentThreadAllocatedBytes();
            if (alloc0 < 0) {
                alloc0 = now;
            } else {
                frames++;
                allocated = now - alloc0;
            }
            return 0;
        }
    }

    static void callback(Handle handle, double warmup, double seconds) throws InterruptedException {
        Counter counter = new Counter();
        check("QX_CC_RegisterImageCallBack", Quorix.QX_CC_RegisterImageCallBack(handle, counter));
        check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(handle));
        Thread.sleep((long) (warmup * 1000));
        counter.timing = true;
        while (counter.alloc0 < 0) Thread.sleep(1);
        long start = System.nanoTime();
        Thread.sleep((long) (seconds * 1000));
        long frames = counter.frames;
        double elapsed = (System.nanoTime() - start) / 1e9;
        counter.timing = false;
        check("QX_CC_StopGrabbing", Quorix.QX_CC_StopGrabbing(handle));
        Quorix.QX_CC_RegisterImageCallBack(handle, (CameraImageCallBack) null);
        System.out.printf("RESULT Java callback %.1f %d%n", frames / elapsed, frames > 0 ? counter.allocated / frames : -1);
    }

    static void check(String call, int status) {
        if (status != 0) {
            System.out.printf("ERROR Java %s 0x%08X%n", call, status);
            System.exit(1);
        }
    }
}
