package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import quorix.tests.SdkTest;

/**
 * The virtual cameras' descriptions judged by the GenICam reference GenApi (Python package
 * genicam): tests/python/genapi_check.py loads each device's XML into a GenApi node map on a port
 * over the device's register memory and compares values, writes, interface types and access modes
 * with the SDK's node functions. It is also given the XML this JVM got through the library.
 */
class GenApiCheckTest extends SdkTest {

    private static String property(String name) {
        String value = System.getProperty(name);
        assertTrue(value != null && !value.isEmpty(), "system property " + name + " is not set (run through scripts/run-junit.sh)");
        return value;
    }

    @Test
    void referenceGenApiEvaluatesEveryDescriptionAsTheNodeFunctionsDo() throws Exception {
        String python = property("quorix.python");
        assertTrue(new File(python).canExecute(), "the Python tools are missing: " + python
                + " (scripts/python-env.sh makes them)");
        Path script = Paths.get(property("quorix.source.dir"), "tests", "python", "genapi_check.py");
        Path sdk = null;
        for (String dir : property("java.library.path").split(File.pathSeparator)) {
            Path candidate = Paths.get(dir, "libQuorix.so");
            if (Files.isRegularFile(candidate)) sdk = candidate;
        }
        assertTrue(sdk != null, "libQuorix.so is not on java.library.path");

        String xml = Quorix.QX_XML_GetGenICamXMLEx(Nodes.openFirstGigE());
        Path work = Files.createDirectories(Paths.get(property("quorix.test.work")));
        Path xmlFile = Files.createTempFile(work, "gige-", ".xml");
        Files.write(xmlFile, xml.getBytes(StandardCharsets.UTF_8));

        Process process = new ProcessBuilder(python, script.toString(), "--sdk", sdk.toString(), "--xml",
                xmlFile.toString()).redirectErrorStream(true).start();
        String output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertTrue(process.waitFor(120, TimeUnit.SECONDS), "genapi_check.py did not finish");
        assertEquals(0, process.exitValue(), output);
        assertTrue(output.matches("(?s).*genapi-check: [1-9][0-9]* checks, 0 failed.*"), output);
    }
}
