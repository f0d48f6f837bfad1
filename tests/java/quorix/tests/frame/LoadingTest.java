package quorix.tests.frame;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import quorix.sim.SimControl;

/**
 * Loading the library in a JVM of its own, so that the SDK's answer to the attach/detach
 * registration at load can be scripted from the start.
 */
class LoadingTest {

    /** Runs in the child JVM: loads the library, reports what the SDK saw, and exits. */
    public static final class Child {
        public static void main(String[] args) {
            System.out.println("version " + Quorix.QX_CC_GetSDKVersion());
            long[] registration = SimControl.callArgs("QX_CC_RegisterJavaAttachDetach", 0);
            System.out.println("registration " + (registration == null ? "none"
                    : (registration[0] != 0) + " " + (registration[1] != 0) + " " + (registration[2] != 0)));
        }
    }

    private static List<String> runChild(Path trace, String script) throws Exception {
        String javaBin = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
        List<String> command = new ArrayList<>(List.of(javaBin,
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", System.getProperty("java.class.path")));
        command.addAll(java.lang.management.ManagementFactory.getRuntimeMXBean().getInputArguments().stream()
                .filter(a -> a.startsWith("-Xcheck")).toList());
        command.add(Child.class.getName());
        ProcessBuilder builder = new ProcessBuilder(command).redirectErrorStream(true);
        builder.environment().put("QUORIX_TRACE", trace.toString());
        if (script != null) builder.environment().put("QUORIX_SIM_SCRIPT", script);
        Process process = builder.start();
        String output = new String(process.getInputStream().readAllBytes());
        assertTrue(process.waitFor(60, TimeUnit.SECONDS));
        assertEquals(0, process.exitValue(), output);
        return output.lines().toList();
    }

    @Test
    void loadingHandsTheSdkTheAttachAndDetachFunctionsAndTheVm(@TempDir Path dir) throws Exception {
        Path trace = dir.resolve("trace.txt");
        List<String> output = runChild(trace, null);
        assertTrue(output.contains("registration true true true"), output.toString());
        assertTrue(!Files.exists(trace) || Files.readAllLines(trace).isEmpty());
    }

    @Test
    void aRefusedRegistrationIsTracedAndLoadingStillSucceeds(@TempDir Path dir) throws Exception {
        Path trace = dir.resolve("trace.txt");
        List<String> output = runChild(trace, "QX_CC_RegisterJavaAttachDetach=0x80000004");
        assertTrue(output.stream().anyMatch(l -> l.startsWith("version ")), output.toString());
        assertEquals(List.of("Register Java AttachDetach  failed."), Files.readAllLines(trace));
    }
}
