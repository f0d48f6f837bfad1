import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_STRINGVALUE;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.zip.CRC32;

/**
 * Upgrading a camera's firmware with a progress line: opens the camera for upgrade, runs
 * {@code QX_CC_LocalUpgrade} on a thread of its own and polls {@code QX_CC_GetUpgradeProcess} from
 * the main thread until it ends, then shows the firmware version before and after.
 *
 * <pre>
 * scripts/demo.sh FirmwareUpgradeExample [serial number] [firmware file]
 * </pre>
 *
 * <p>Without a firmware file the example writes a demo file for the camera's model in the virtual
 * cameras' format (docs/simulator.md, "Firmware files"): a 128-byte header with the model and the
 * version, the payload, and a CRC-32 over both. A file for another model or with a wrong CRC is
 * refused and the old firmware stays.
 */
public final class FirmwareUpgradeExample {
    private static final String DEMO_VERSION = "2.0.0.1";

    private FirmwareUpgradeExample() {}

    public static void main(String[] args) throws CameraControlException, IOException, InterruptedException {
        String serial = args.length > 0 && !args[0].isEmpty() ? args[0] : null;
        ExampleSupport.initialize();
        QX_CC_DEVICE_INFO device = ExampleSupport.findCamera(serial);
        if (device == null) {
            System.err.println("No camera found.");
            Quorix.QX_CC_Finalize();
            System.exit(1);
        }
        Handle handle = Quorix.QX_CC_CreateHandle(device);
        try {
            ExampleSupport.check("QX_CC_OpenDeviceForUpgrade", Quorix.QX_CC_OpenDeviceForUpgrade(handle, 1, (short) 0));
            String model = ExampleSupport.modelOf(device);
            System.out.println("Opened " + model + " " + ExampleSupport.serialOf(device) + " for upgrade, firmware "
                    + firmwareVersion(handle));
            File firmware = args.length > 1 ? new File(args[1]) : writeDemoFirmware(model);
            System.out.println("Firmware file: " + firmware.getPath());

            AtomicInteger result = new AtomicInteger(Integer.MIN_VALUE);
            Thread upgrade = new Thread(() -> result.set(Quorix.QX_CC_LocalUpgrade(handle, firmware.getPath())), "upgrade");
            upgrade.start();
            while (upgrade.isAlive()) {
                printProgress(handle);
                upgrade.join(50);
            }
            printProgress(handle);
            System.out.println();
            int status = result.get();
            System.out.println("QX_CC_LocalUpgrade: " + (status == 0 ? "done" : "refused, " + ExampleSupport.status(status)));
            System.out.println("Firmware now " + firmwareVersion(handle));
        } finally {
            Quorix.QX_CC_CloseDevice(handle);
            Quorix.QX_CC_DestroyHandle(handle);
            Quorix.QX_CC_Finalize();
        }
    }

    private static void printProgress(Handle handle) {
        @SuppressWarnings("removal")
        Integer percent = new Integer(0);  // a fresh holder: the native writes its value
        int status = Quorix.QX_CC_GetUpgradeProcess(handle, percent);
        int done = status == 0 ? percent : 0;
        StringBuilder bar = new StringBuilder();
        for (int i = 0; i < 40; i++) bar.append(i < done * 40 / 100 ? '#' : '.');
        System.out.print("\rUpgrading [" + bar + "] " + done + " %");
        System.out.flush();
    }

    private static String firmwareVersion(Handle handle) {
        QXCC_STRINGVALUE value = new QXCC_STRINGVALUE();
        return Quorix.QX_CC_GetStringValue(handle, "DeviceFirmwareVersion", value) == 0 ? value.curValue : "unknown";
    }

    /** A firmware file for the model: header, 64 KiB of payload, CRC-32 of both. */
    private static File writeDemoFirmware(String model) throws IOException {
        byte[] payload = new byte[64 * 1024];
        for (int i = 0; i < payload.length; i++) payload[i] = (byte) (i * 31);
        ByteBuffer file = ByteBuffer.allocate(128 + payload.length + 4).order(ByteOrder.LITTLE_ENDIAN);
        file.put("QXFW".getBytes(StandardCharsets.US_ASCII));
        file.putInt(4, 1);
        putText(file, 8, model);
        putText(file, 40, DEMO_VERSION);
        file.putInt(72, payload.length);
        file.position(128);
        file.put(payload);
        CRC32 crc = new CRC32();
        crc.update(file.array(), 0, 128 + payload.length);
        file.putInt(128 + payload.length, (int) crc.getValue());
        File path = File.createTempFile("demo-firmware-", ".qxfw");
        path.deleteOnExit();
        Files.write(path.toPath(), file.array());
        return path;
    }

    /** A text of at most 31 bytes in a 32-byte field. */
    private static void putText(ByteBuffer buffer, int offset, String text) {
        byte[] bytes = text.getBytes(StandardCharsets.US_ASCII);
        buffer.position(offset);
        buffer.put(bytes, 0, Math.min(bytes.length, 31));
    }
}
