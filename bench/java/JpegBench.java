import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_SAVE_IAMGE_TYPE;
import QuorixWrapper.QuorixDefines.QX_SAVE_IMAGE_INFO;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.function.LongSupplier;

/**
 * JPEG encoding speed of the Java API's {@code QX_CC_SaveImage}, measured as the C++ benchmark
 * ({@code bench/c/qx_jpeg_bench.cpp}) measures the SDK's own: one grabbed frame encoded again and
 * again at the quality, into an array of 3 bytes per pixel. {@code bench/jpeg.sh} runs both.
 *
 * <pre>
 * java ... JpegBench --serial BENCH-5MP-Mono8 [--quality 90] [--seconds 1.0] [--runs 3] [--warmup 0.5]
 * </pre>
 *
 * <p>Prints {@code RESULT Java <case> save <encodes/s> <bytes>} (the median of the timed runs) or
 * {@code ERROR Java <case> save <what failed>}.
 */
public final class JpegBench {
    private JpegBench() {}

    public static void main(String[] args) throws Exception {
        String serial = null;
        int quality = 90;
        double seconds = 1.0;
        double warmup = 0.5;
        int runs = 3;
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
                case "--serial": serial = args[i + 1]; break;
                case "--quality": quality = Integer.parseInt(args[i + 1]); break;
                case "--seconds": seconds = Double.parseDouble(args[i + 1]); break;
                case "--runs": runs = Integer.parseInt(args[i + 1]); break;
                case "--warmup": warmup = Double.parseDouble(args[i + 1]); break;
                default: serial = null; i = args.length; break;
            }
        }
        if (serial == null || args.length % 2 != 0 || seconds <= 0 || runs <= 0) {
            System.err.println("usage: JpegBench --serial SERIAL [--quality Q] [--seconds S] [--runs N] [--warmup S]");
            System.exit(2);
        }
        String name = serial.startsWith("BENCH-") ? serial.substring("BENCH-".length()) : serial;
        Quorix.QX_CC_Initialize();
        QX_CC_DEVICE_INFO device = QuorixBench.findCamera(serial);
        if (device == null) {
            System.out.println("ERROR Java " + name + " all no USB3 camera with serial " + serial);
        } else {
            Handle handle = Quorix.QX_CC_CreateHandle(device);
            if (Quorix.QX_CC_OpenDevice(handle) != 0) {
                System.out.println("ERROR Java " + name + " all open failed");
            } else {
                measure(handle, name, quality, seconds, runs, warmup);
                Quorix.QX_CC_CloseDevice(handle);
            }
            Quorix.QX_CC_DestroyHandle(handle);
        }
        Quorix.QX_CC_Finalize();
    }

    private static void measure(Handle handle, String name, int quality, double seconds, int runs, double warmup) {
        Quorix.QX_CC_SetBoolValue(handle, "AcquisitionFrameRateEnable", false);
        QXCC_INTVALUE payload = new QXCC_INTVALUE();
        if (Quorix.QX_CC_GetIntValue(handle, "PayloadSize", payload) != 0 || payload.curValue <= 0) {
            System.out.println("ERROR Java " + name + " all no PayloadSize");
            return;
        }
        byte[] frame = new byte[(int) payload.curValue];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        int status = Quorix.QX_CC_StartGrabbing(handle);
        if (status == 0) status = Quorix.QX_CC_GetOneFrameTimeout(handle, frame, info, 2000);
        Quorix.QX_CC_StopGrabbing(handle);
        if (status != 0) {
            System.out.println("ERROR Java " + name + " all no frame");
            return;
        }
        QX_SAVE_IMAGE_INFO save = new QX_SAVE_IMAGE_INFO();
        save.data = frame;
        save.dataLen = info.frameLen;
        save.pixelType = info.pixelType;
        save.width = info.width;
        save.height = info.height;
        save.imageBuffer = new byte[(info.width & 0xFFFF) * (info.height & 0xFFFF) * 3 + 65536];
        save.imageType = QX_SAVE_IAMGE_TYPE.QX_Image_Jpeg;
        save.jpgQuality = quality;
        LongSupplier encode = () -> Quorix.QX_CC_SaveImage(handle, save) == 0 ? save.imageLen : 0;
        long bytes = encode.getAsLong();
        if (bytes == 0) {
            System.out.println("ERROR Java " + name + " save QX_CC_SaveImage failed");
            return;
        }
        long warmEnd = System.nanoTime() + (long) (warmup * 1e9);
        while (System.nanoTime() < warmEnd) encode.getAsLong();
        List<Double> rates = new ArrayList<>();
        for (int run = 0; run < runs; run++) {
            long start = System.nanoTime();
            int count = 0;
            double elapsed;
            do {
                if (encode.getAsLong() == 0) {
                    System.out.println("ERROR Java " + name + " save QX_CC_SaveImage failed");
                    return;
                }
                count++;
                elapsed = (System.nanoTime() - start) / 1e9;
            } while (elapsed < seconds);
            rates.add(count / elapsed);
        }
        Collections.sort(rates);
        System.out.printf("RESULT Java %s save %.2f %d%n", name, rates.get(rates.size() / 2), bytes);
    }
}
