package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_ENUMENTRY;
import QuorixWrapper.QuorixDefines.QXCC_NODE_NAME;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * Feature files on the virtual cameras: saving the persistable values, restoring them in
 * dependency order, and loading files that are partial, from another model or hostile.
 */
class FeatureFilesTest extends SdkTest {
    private Handle h;
    private Path dir;

    @BeforeEach
    void open() throws Exception {
        h = Nodes.openFirstGigE();
        dir = FileFixtures.folder("features");
    }

    private void set(String node, Object value) {
        int status;
        if (value instanceof Long) {
            status = Quorix.QX_CC_SetIntValue(h, node, (Long) value);
        } else if (value instanceof Float) {
            status = Quorix.QX_CC_SetFloatValue(h, node, (Float) value);
        } else if (value instanceof Boolean) {
            status = Quorix.QX_CC_SetBoolValue(h, node, (Boolean) value);
        } else {
            status = Quorix.QX_CC_SetEnumValueByString(h, node, (String) value);
        }
        assertEquals(0, status, node + " = " + value);
    }

    private long intValue(String node) {
        Integer holder = Nodes.freshInteger(-1);
        assertEquals(0, Quorix.QX_CC_GetIntValue(h, node, holder));
        return holder.intValue();
    }

    private String enumValue(String node) {
        Integer holder = Nodes.freshInteger(-1);
        assertEquals(0, Quorix.QX_CC_GetEnumValue(h, node, holder));
        QXCC_ENUMENTRY entry = new QXCC_ENUMENTRY();
        entry.Value = holder.intValue();
        assertEquals(0, Quorix.QX_CC_GetEnumEntrySymbolic(h, node, entry));
        return entry.Symbolic;
    }

    /** The device's persistable values as a feature file's text. */
    private String saved() throws Exception {
        Path file = Files.createTempFile(dir, "state", ".txt");
        assertEquals(0, Quorix.QX_CC_FeatureSave(h, file.toString()));
        return new String(Files.readAllBytes(file), StandardCharsets.US_ASCII);
    }

    private Path write(String name, byte[] bytes) throws Exception {
        Path file = dir.resolve(name);
        Files.write(file, bytes);
        return file;
    }

    private Path write(String name, String text) throws Exception {
        return write(name, text.getBytes(StandardCharsets.US_ASCII));
    }

    private static String file(String... lines) {
        StringBuilder text = new StringBuilder("QuorixFeatureFile 1\nModel QX-G2050M\n");
        for (String line : lines) text.append(line).append('\n');
        return text.append("End ").append(lines.length).append('\n').toString();
    }

    private void changeEverything() {
        set("PixelFormat", "BayerRG8");
        set("Width", 640L);
        set("Height", 480L);
        set("OffsetX", 64L);
        set("OffsetY", 32L);
        set("TestPattern", "GreyVerticalRamp");
        set("AcquisitionMode", "MultiFrame");
        set("AcquisitionFrameCount", 7L);
        set("AcquisitionFrameRate", 12.5f);
        set("AcquisitionFrameRateEnable", false);
        set("TriggerMode", "On");
        set("TriggerSource", "Line1");
        set("ExposureTime", 1234.5f);
        set("Gain", 3.25f);
        set("GainAuto", "Off");
        set("ChunkModeActive", true);
        set("ChunkSelector", "Width");
        set("ChunkEnable", true);
        set("ChunkSelector", "Gain");
        set("ChunkEnable", true);
        set("EventSelector", "FrameEnd");
        set("EventNotification", "On");
        set("GevSCPSPacketSize", 8000L);
    }

    @Test
    void aSavedFileRestoresEverySavedValue() throws Exception {
        String defaults = saved();
        changeEverything();
        Path file = dir.resolve("settings.txt");
        assertEquals(0, Quorix.QX_CC_FeatureSave(h, file.toString()));
        String changed = new String(Files.readAllBytes(file), StandardCharsets.US_ASCII);
        assertTrue(changed.contains("\nChunkEnable[ChunkSelector=Gain] true\n"), changed);
        assertTrue(changed.contains("\nWidth 640\n"), changed);

        // Back to the defaults from a file, then the changed values again: every value comes back,
        // the selectors included, whatever the geometry was before.
        assertEquals(0, Quorix.QX_CC_FeatureLoad(h, write("defaults.txt", defaults).toString()));
        assertEquals(defaults, saved());
        assertEquals(0, Quorix.QX_CC_FeatureLoadEx(h, file.toString()).size());
        assertEquals(changed, saved());
        assertEquals(64, intValue("OffsetX"));
        assertEquals("Gain", enumValue("ChunkSelector"));
        assertEquals("FrameEnd", enumValue("EventSelector"));
    }

    @Test
    void geometryIsRestoredBeforeOffsetsWhateverTheFileOrder() throws Exception {
        // The current state leaves no room for the file's width until the offset is restored.
        set("Width", 256L);
        set("OffsetX", 1792L);
        String text = file("OffsetX 0", "Width 2048", "OffsetY 0", "Height 1536", "PixelFormat Mono8");
        assertEquals(0, Quorix.QX_CC_FeatureLoad(h, write("geometry.txt", text).toString()));
        assertEquals(2048, intValue("Width"));
        assertEquals(0, intValue("OffsetX"));
    }

    @Test
    void valuesThatCannotBeSetAreReportedAndTheRestIsLoaded() throws Exception {
        String[][] cases = {
            {"an unknown node", "NoSuchNode 5"},
            {"a read-only node", "WidthMax 100"},
            {"a node that is not persistable", "DeviceUserID Other"},
            {"a value out of range", "Gain 99"},
            {"a value that is no number", "AcquisitionFrameCount many"},
            {"an entry that does not exist", "TriggerSource Line9"},
            {"a selector entry that does not exist", "ChunkEnable[ChunkSelector=Nothing] true"},
            {"a selector that is not the node's", "ChunkEnable[EventSelector=FrameEnd] true"},
        };
        for (String[] c : cases) {
            set("Gain", 1.0f);
            Path path = write("partial.txt", file("Gain 2.5", c[1], "AcquisitionFrameCount 9"));
            assertEquals(SimControl.E_PARTIAL, Quorix.QX_CC_FeatureLoad(h, path.toString()), c[0]);
            Float gain = Nodes.freshFloat(0f);
            assertEquals(0, Quorix.QX_CC_GetFloatValue(h, "Gain", gain));
            assertEquals(2.5f, gain.floatValue(), c[0]);
            CameraControlException e = assertThrows(CameraControlException.class,
                    () -> Quorix.QX_CC_FeatureLoadEx(h, path.toString()), c[0]);
            assertEquals(SimControl.E_PARTIAL, e.errCode, c[0]);
            assertEquals("FeatureLoadEx Failed!", e.errMsg);
        }
        assertEquals(9, intValue("AcquisitionFrameCount"));
    }

    @Test
    void whileGrabbingTheLockedGeometryIsReportedAndTheRestIsSet() throws Exception {
        Path path = write("grab.txt", file("Width 320", "Gain 4"));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(h));
        try {
            assertEquals(SimControl.E_PARTIAL, Quorix.QX_CC_FeatureLoad(h, path.toString()));
        } finally {
            assertEquals(0, Quorix.QX_CC_StopGrabbing(h));
        }
        assertEquals(2048, intValue("Width"));
        Float gain = Nodes.freshFloat(0f);
        assertEquals(0, Quorix.QX_CC_GetFloatValue(h, "Gain", gain));
        assertEquals(4f, gain.floatValue());
        assertEquals(0, Quorix.QX_CC_FeatureLoad(h, path.toString()), "stopped, the width is taken");
        assertEquals(320, intValue("Width"));
    }

    @Test
    void aFileOfAnotherModelLoadsWhatTheDeviceHas() throws Exception {
        changeEverything();
        Path gige = dir.resolve("gige.txt");
        assertEquals(0, Quorix.QX_CC_FeatureSave(h, gige.toString()));
        Handle usb = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_USB_DEVICE).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(usb));
        // The USB camera has no GigE packet size; everything else is set.
        assertEquals(SimControl.E_PARTIAL, Quorix.QX_CC_FeatureLoad(usb, gige.toString()));
        Integer width = Nodes.freshInteger(0);
        assertEquals(0, Quorix.QX_CC_GetIntValue(usb, "Width", width));
        assertEquals(640, width.intValue());
        assertEquals(0, Quorix.QX_CC_DestroyHandle(usb));
    }

    @Test
    void malformedTruncatedOrHugeFilesChangeNothing() throws Exception {
        changeEverything();
        String before = saved();
        byte[] garbage = new byte[4096];
        new Random(8).nextBytes(garbage);
        String whole = file("Width 320", "Height 240");
        StringBuilder huge = new StringBuilder("QuorixFeatureFile 1\n");
        while (huge.length() <= 1024 * 1024) huge.append("# padding padding padding padding padding padding\n");
        Object[][] cases = {
            {"binary garbage", garbage, SimControl.E_FORMAT},
            {"truncated: no End line", whole.substring(0, whole.indexOf("End")).getBytes(StandardCharsets.US_ASCII), SimControl.E_FORMAT},
            {"truncated inside a line", whole.substring(0, whole.indexOf("Height") + 3).getBytes(StandardCharsets.US_ASCII), SimControl.E_FORMAT},
            {"a count that does not match", file("Width 320").replace("End 1", "End 2").getBytes(StandardCharsets.US_ASCII), SimControl.E_FORMAT},
            {"no header", "Width 320\nEnd 1\n".getBytes(StandardCharsets.US_ASCII), SimControl.E_FORMAT},
            {"a line without a value", file("Width").getBytes(StandardCharsets.US_ASCII), SimControl.E_FORMAT},
            {"a line after End", (whole + "Width 320\n").getBytes(StandardCharsets.US_ASCII), SimControl.E_FORMAT},
            {"a NUL inside", file("Width 320\0").getBytes(StandardCharsets.US_ASCII), SimControl.E_FORMAT},
            {"an empty file", new byte[0], SimControl.E_FORMAT},
            {"more than 1 MiB", huge.toString().getBytes(StandardCharsets.US_ASCII), SimControl.E_TOO_LARGE},
        };
        for (Object[] c : cases) {
            Path path = write("hostile.txt", (byte[]) c[1]);
            assertEquals((int) c[2], Quorix.QX_CC_FeatureLoad(h, path.toString()), (String) c[0]);
            CameraControlException e = assertThrows(CameraControlException.class,
                    () -> Quorix.QX_CC_FeatureLoadEx(h, path.toString()), (String) c[0]);
            assertEquals((int) c[2], e.errCode, (String) c[0]);
            assertEquals(before, saved(), (String) c[0]);
        }
    }

    @Test
    void hostPathsThatCannotBeReadOrWrittenAreRefused() throws Exception {
        String longPath = dir.resolve("x".repeat(5000)).toString();
        String[] unreadable = {"", dir.resolve("missing.txt").toString(), dir.toString(), longPath};
        for (String path : unreadable) {
            assertEquals(SimControl.E_FILE, Quorix.QX_CC_FeatureLoad(h, path), path);
        }
        String[] unwritable = {"", dir.resolve("no/such/folder/f.txt").toString(), dir.toString(), longPath};
        for (String path : unwritable) {
            assertEquals(SimControl.E_FILE, Quorix.QX_CC_FeatureSave(h, path), path);
        }
        // A failed save leaves what was at the path.
        Path kept = write("kept.txt", "old");
        Files.createDirectory(dir.resolve("kept.txt.sub"));
        assertEquals(SimControl.E_NODE_NOT_FOUND,
                Quorix.QX_CC_FeatureSaveEx(h, kept.toString(), new QXCC_NODE_NAME[] {new QXCC_NODE_NAME("Nope")}));
        assertEquals("old", new String(Files.readAllBytes(kept), StandardCharsets.US_ASCII));
        assertEquals(Arrays.asList("kept.txt", "kept.txt.sub"), list(dir));
    }

    private static List<String> list(Path dir) throws Exception {
        List<String> names = new ArrayList<>();
        try (java.util.stream.Stream<Path> files = Files.list(dir)) {
            files.forEach(p -> names.add(p.getFileName().toString()));
        }
        names.sort(null);
        return names;
    }

    @Test
    void saveExWritesOnlyTheListedNodes() throws Exception {
        changeEverything();
        Path path = dir.resolve("some.txt");
        QXCC_NODE_NAME[] nodes = {new QXCC_NODE_NAME("Width"), null, new QXCC_NODE_NAME("ChunkEnable")};
        assertEquals(0, Quorix.QX_CC_FeatureSaveEx(h, path.toString(), nodes));
        List<String> lines = Files.readAllLines(path);
        List<String> values = new ArrayList<>();
        for (String line : lines) {
            if (!line.startsWith("#") && !line.startsWith("Quorix") && !line.startsWith("Model")) values.add(line);
        }
        assertEquals("Width 640", values.get(0));
        assertEquals("ChunkEnable[ChunkSelector=Timestamp] false", values.get(1));
        assertEquals("End 10", values.get(values.size() - 1));
        assertEquals(11, values.size(), "Width, nine chunk entries, End");

        Object[][] refused = {
            {"an unknown node", "NoSuchNode", SimControl.E_NODE_NOT_FOUND},
            {"a name too long for its entry", "W".repeat(64), SimControl.E_NODE_NOT_FOUND},
            {"a node that is not persistable", "DeviceModelName", SimControl.E_ACCESS_DENIED},
            {"a command", "TriggerSoftware", SimControl.E_ACCESS_DENIED},
        };
        for (Object[] c : refused) {
            Path none = dir.resolve("none.txt");
            QXCC_NODE_NAME[] list = {new QXCC_NODE_NAME("Width"), new QXCC_NODE_NAME((String) c[1])};
            assertEquals((int) c[2], Quorix.QX_CC_FeatureSaveEx(h, none.toString(), list), (String) c[0]);
            assertFalse(Files.exists(none), (String) c[0]);
        }

        // Loading the partial file sets only what it holds.
        set("Width", 1024L);
        set("Gain", 7.0f);
        assertEquals(0, Quorix.QX_CC_FeatureLoad(h, path.toString()));
        assertEquals(640, intValue("Width"));
        Float gain = Nodes.freshFloat(0f);
        assertEquals(0, Quorix.QX_CC_GetFloatValue(h, "Gain", gain));
        assertEquals(7.0f, gain.floatValue());
        assertEquals("Gain", enumValue("ChunkSelector"), "a selector the file does not set stays");
    }

    @Test
    void aMonitorCannotLoadAndAClosedDeviceNeither() throws Exception {
        Path path = write("ok.txt", file("Width 320"));
        assertEquals(0, Quorix.QX_CC_CloseDevice(h));
        assertEquals(0, Quorix.QX_CC_OpenDevice(h, 3, (short) 0));
        Handle monitor = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(monitor, 6, (short) 0));
        assertEquals(SimControl.E_ACCESS_DENIED, Quorix.QX_CC_FeatureLoad(monitor, path.toString()));
        assertEquals(0, Quorix.QX_CC_FeatureSave(monitor, dir.resolve("m.txt").toString()));
        assertEquals(0, Quorix.QX_CC_DestroyHandle(monitor));
        assertEquals(0, Quorix.QX_CC_CloseDevice(h));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_FeatureLoad(h, path.toString()));
    }
}
