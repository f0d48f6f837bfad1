package quorix.tests;

import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/** The library's debug trace, read from the file the test runner names in QUORIX_TRACE. */
public final class Trace {
    private final String path;
    private final long start;

    private Trace(String path, long start) {
        this.path = path;
        this.start = start;
    }

    /** Starts reading at the current end of the trace. */
    public static Trace fromNow() {
        String path = System.getenv("QUORIX_TRACE");
        return new Trace(path, length(path));
    }

    /** The trace lines written since this reader was made. */
    public List<String> lines() {
        List<String> lines = new ArrayList<>();
        if (path == null || path.isEmpty() || path.equals("stderr")) return lines;
        try (RandomAccessFile file = new RandomAccessFile(path, "r")) {
            long length = file.length();
            if (length <= start) return lines;
            byte[] bytes = new byte[(int) (length - start)];
            file.seek(start);
            file.readFully(bytes);
            for (String line : new String(bytes, StandardCharsets.UTF_8).split("\n")) {
                if (!line.isEmpty()) lines.add(line);
            }
        } catch (IOException e) {
            // no trace file yet: no lines
        }
        return lines;
    }

    private static long length(String path) {
        if (path == null || path.isEmpty() || path.equals("stderr")) return 0;
        java.io.File file = new java.io.File(path);
        return file.exists() ? file.length() : 0;
    }
}
