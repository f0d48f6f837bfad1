package quorix.tests.gentl;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.zip.ZipEntry;
import java.util.zip.ZipInputStream;
import java.util.zip.ZipOutputStream;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;

/**
 * The GenTL natives when a Java class they build is missing: each runs in a JVM of its own (under
 * -Xcheck:jni) whose copy of the wrapper jar lacks that class, against the viky.cti producer. The
 * failing step writes its trace line, one exception reports the step's status, no partial list
 * reaches Java, and a Handle that cannot be built takes its SDK handle down with it.
 */
class GenTLMissingClassesTest {

    /** Runs one GenTL native up to the missing class; prints the exception and the destroy calls. */
    public static final class Run {
        public static void main(String[] args) throws Exception {
            String viky = args[1];
            Quorix.QX_CC_Initialize();
            try {
                switch (args[0]) {
                    case "interfaces": Quorix.QX_CC_EnumInterfacesByGenTL(viky); break;
                    case "devices": Quorix.QX_CC_EnumDevicesByGenTL(Quorix.QX_CC_EnumInterfacesByGenTL(viky).get(0)); break;
                    default: Quorix.QX_CC_CreateHandleByGenTL(
                            Quorix.QX_CC_EnumDevicesByGenTL(Quorix.QX_CC_EnumInterfacesByGenTL(viky).get(0)).get(0));
                }
                System.out.println("no exception");
            } catch (CameraControlException e) {
                System.out.println(Integer.toHexString(e.errCode) + " " + e.errMsg);
            }
            int destroys = SimControl.callCount("QX_CC_DestroyHandle");
            System.out.println("destroyed " + destroys + (destroys > 0 ? " " + (SimControl.callArgs("QX_CC_DestroyHandle", 0)[0] != 0) : ""));
            Quorix.QX_CC_UnloadGenTLLibrary(viky);
            Quorix.QX_CC_Finalize();
        }
    }

    /** A copy of the wrapper jar without one nested class of QuorixDefines. */
    static Path wrapperWithout(Path work, String nestedClass) throws IOException {
        Path jar = Paths.get(Quorix.class.getProtectionDomain().getCodeSource().getLocation().getPath());
        String dropped = "QuorixWrapper/QuorixDefines$" + nestedClass + ".class";
        Path copy = Files.createTempFile(work, "wrapper-without-" + nestedClass, ".jar");
        boolean found = false;
        try (ZipInputStream in = new ZipInputStream(Files.newInputStream(jar));
                ZipOutputStream out = new ZipOutputStream(Files.newOutputStream(copy))) {
            for (ZipEntry entry; (entry = in.getNextEntry()) != null;) {
                if (entry.getName().equals(dropped)) {
                    found = true;
                    continue;
                }
                out.putNextEntry(new ZipEntry(entry.getName()));
                in.transferTo(out);
                out.closeEntry();
            }
        }
        assertTrue(found, dropped + " in " + jar);
        return copy;
    }

    /** The child's standard output, and the trace lines it wrote. */
    static List<List<String>> run(String nestedClass, String step) throws Exception {
        Path work = Paths.get(System.getProperty("quorix.test.work", System.getProperty("java.io.tmpdir")));
        Path wrapper = wrapperWithout(work, nestedClass);
        String wrapperJar = Paths.get(Quorix.class.getProtectionDomain().getCodeSource().getLocation().getPath()).toString();
        List<String> classpath = new ArrayList<>();
        for (String entry : System.getProperty("java.class.path").split(File.pathSeparator)) {
            classpath.add(Paths.get(entry).toAbsolutePath().toString().equals(Paths.get(wrapperJar).toAbsolutePath().toString())
                    ? wrapper.toString() : entry);
        }
        Path trace = Files.createTempFile(work, "trace-without-" + nestedClass, ".txt");
        String java = Paths.get(System.getProperty("java.home"), "bin", "java").toString();
        ProcessBuilder builder = new ProcessBuilder(java, "-Xcheck:jni",
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", String.join(File.pathSeparator, classpath), Run.class.getName(), step, VikyProducerTest.viky());
        builder.environment().put("QUORIX_TRACE", trace.toString());
        builder.redirectErrorStream(true);
        Process process = builder.start();
        String out;
        try (InputStream stdout = process.getInputStream()) {
            out = new String(stdout.readAllBytes(), StandardCharsets.UTF_8);
        }
        assertTrue(process.waitFor(60, TimeUnit.SECONDS));
        assertEquals(0, process.exitValue(), out);
        List<String> lines = new ArrayList<>();
        for (String line : Files.readAllLines(trace, StandardCharsets.UTF_8)) {
            if (!line.isEmpty()) lines.add(line);
        }
        Files.delete(trace);
        Files.delete(wrapper);
        return List.of(List.of(out.split("\n")), lines);
    }

    @Test
    void aMissingClassFailsItsStepWithItsTraceLineAndOneException() throws Exception {
        // missing class, native reached, its exception, its destroy calls, the trace lines it ends with
        Object[][] cases = {
            {"QX_GENTL_IF_INFO", "interfaces", "80000008 Add QX_GENTL_IF_INFO to list failed", "destroyed 0",
                List.of("Find QX_GENTL_IF_INFO failed.", "Add QX_GENTL_IF_INFO to list failed")},
            {"QX_GENTL_DEV_INFO", "devices", "80000008 Add QX_GENTL_DEV_INFO to list failed", "destroyed 0",
                List.of("3 devices on this interface: ", "Find QX_GENTL_DEV_INFO failed.")},
            {"Handle", "handle", "80000008 Create handle failed", "destroyed 1 true",
                List.of("TLType: Custom\t, displayName: Machine Vision Games Ltd. Viky (VikyTL_DEV_red)\t, "
                        + "userDefinedName: \t, serialNumber: 0\t, deviceVersion: 1.0", "Get Handle class failed")},
        };
        for (Object[] c : cases) {
            List<List<String>> result = run((String) c[0], (String) c[1]);
            List<String> out = result.get(0);
            List<String> trace = result.get(1);
            String label = "without " + c[0];
            assertFalse(String.join("\n", out).contains("WARNING"), label + ": " + out);
            assertEquals(List.of(c[2], c[3]), out, label);
            @SuppressWarnings("unchecked")
            List<String> last = (List<String>) c[4];
            assertEquals(last, trace.subList(Math.max(0, trace.size() - last.size()), trace.size()), label + ": " + trace);
        }
    }
}
