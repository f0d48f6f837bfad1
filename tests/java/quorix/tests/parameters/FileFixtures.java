package quorix.tests.parameters;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.zip.CRC32;

/**
 * Fixtures of the file suites: a fresh folder per test under the runner's work folder, and firmware
 * files in the virtual cameras' format (128-byte header, payload, CRC-32 over both).
 */
final class FileFixtures {
    private FileFixtures() {}

    /** Model name of the built-in GigE camera (its DeviceModelName). */
    static final String GIGE_MODEL = "QX-G2050M";

    /** A new, empty folder for one test. */
    static Path folder(String name) throws IOException {
        String work = System.getProperty("quorix.test.work", System.getProperty("java.io.tmpdir"));
        return Files.createTempDirectory(Paths.get(work), name);
    }

    static byte[] ascii(String text) {
        return text.getBytes(StandardCharsets.US_ASCII);
    }

    /** A firmware file for {@code model} of {@code version} around {@code payload}. */
    static byte[] firmware(String model, String version, byte[] payload) {
        ByteBuffer b = ByteBuffer.allocate(128 + payload.length + 4).order(ByteOrder.LITTLE_ENDIAN);
        b.put(ascii("QXFW"));
        b.putInt(4, 1);
        byte[] m = ascii(model);
        b.position(8);
        b.put(m, 0, Math.min(m.length, 31));
        byte[] v = ascii(version);
        b.position(40);
        b.put(v, 0, Math.min(v.length, 31));
        b.putInt(72, payload.length);
        b.position(128);
        b.put(payload);
        CRC32 crc = new CRC32();
        crc.update(b.array(), 0, 128 + payload.length);
        b.putInt(128 + payload.length, (int) crc.getValue());
        return b.array();
    }
}
