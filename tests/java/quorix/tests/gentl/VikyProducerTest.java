package quorix.tests.gentl;

import static org.junit.jupiter.api.Assertions.*;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.CameraImageCallBack;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_ENUMENTRY;
import QuorixWrapper.QuorixDefines.QXCC_ENUMVALUE;
import QuorixWrapper.QuorixDefines.QXCC_FLOATVALUE;
import QuorixWrapper.QuorixDefines.QXCC_INTVALUE;
import QuorixWrapper.QuorixDefines.QX_GRAB_STRATEGY;
import QuorixWrapper.QuorixDefines.QX_FRAME_BUFFER;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_GENTL_DEV_INFO;
import QuorixWrapper.QuorixDefines.QX_GENTL_IF_INFO;
import QuorixWrapper.QuorixDefines.QXCC_COLORF;
import QuorixWrapper.QuorixDefines.QX_RECTANGLE_INFO;
import QuorixWrapper.QuorixDefines.QX_SAVE_FILE_INFO_EX;
import QuorixWrapper.QuorixDefines.QX_SAVE_IAMGE_TYPE;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.awt.image.BufferedImage;
import java.io.IOException;
import javax.imageio.ImageIO;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * The GenTL path end to end against an independent producer: the genicam package's viky.cti, with
 * three virtual cameras (400 x 400 RGBa8, SFNC nodes) that the virtual SDK reaches through the GenTL
 * interface and whose own GenICam XML it evaluates.
 */
class VikyProducerTest extends SdkTest {
    static final int RGBA8 = 0x02200016;
    static final int MONO8 = 0x01080001;

    private final List<Handle> handles = new ArrayList<>();

    static String viky() {
        String path = System.getProperty("quorix.gentl.viky", "");
        assertFalse(path.isEmpty() || !Files.isRegularFile(Paths.get(path)),
                "viky.cti is missing: the test command installs it with scripts/python-env.sh BUILD_DIR");
        return path;
    }

    @AfterEach
    void dropHandles() {
        for (Handle handle : handles) Quorix.QX_CC_DestroyHandle(handle);
        Quorix.QX_CC_UnloadGenTLLibrary(viky());
    }

    List<QX_GENTL_DEV_INFO> devices() throws CameraControlException {
        ArrayList<QX_GENTL_IF_INFO> interfaces = Quorix.QX_CC_EnumInterfacesByGenTL(viky());
        assertEquals(1, interfaces.size());
        return Quorix.QX_CC_EnumDevicesByGenTL(interfaces.get(0));
    }

    Handle open() throws CameraControlException {
        Handle handle = Quorix.QX_CC_CreateHandleByGenTL(devices().get(0));
        handles.add(handle);
        assertEquals(0, Quorix.QX_CC_OpenDevice(handle));
        return handle;
    }

    static long intValue(Handle handle, String node) {
        QXCC_INTVALUE value = new QXCC_INTVALUE();
        assertEquals(0, Quorix.QX_CC_GetIntValue(handle, node, value), node);
        return value.curValue;
    }

    static int enumValue(Handle handle, String node) {
        QXCC_ENUMVALUE value = new QXCC_ENUMVALUE();
        assertEquals(0, Quorix.QX_CC_GetEnumValue(handle, node, value), node);
        return value.curValue;
    }

    @Test
    void listsTheProducersInterfaceAndItsThreeCameras() throws Exception {
        ArrayList<QX_GENTL_IF_INFO> interfaces = Quorix.QX_CC_EnumInterfacesByGenTL(viky());
        assertEquals(1, interfaces.size());
        QX_GENTL_IF_INFO iface = interfaces.get(0);
        assertFalse(iface.interfaceID.isEmpty());
        List<QX_GENTL_DEV_INFO> devices = Quorix.QX_CC_EnumDevicesByGenTL(iface);
        assertEquals(3, devices.size());
        for (int i = 0; i < 3; i++) {
            QX_GENTL_DEV_INFO device = devices.get(i);
            assertEquals(iface.interfaceID, device.interfaceID);
            assertEquals("Machine Vision Games Ltd.", device.vendorName);
            assertEquals("Viky", device.modelName);
            assertEquals(String.valueOf(i), device.serialNumber);
            assertEquals(iface.ctiIndex, device.ctiIndex);
        }
        assertEquals(List.of("VikyTL_DEV_red", "VikyTL_DEV_green", "VikyTL_DEV_blue"),
                devices.stream().map(d -> d.deviceID).toList());
        // The producer is loaded once: a second enumeration reuses it (same producer index).
        assertEquals(iface.ctiIndex, Quorix.QX_CC_EnumInterfacesByGenTL(viky()).get(0).ctiIndex);
    }

    @Test
    void nodesEvaluateTheDevicesOwnDescription() throws Exception {
        Handle handle = open();
        assertEquals(400, intValue(handle, "Width"));
        assertEquals(400, intValue(handle, "Height"));
        assertEquals(RGBA8, enumValue(handle, "PixelFormat"));

        assertEquals(0, Quorix.QX_CC_SetIntValue(handle, "Width", 320));
        assertEquals(0, Quorix.QX_CC_SetIntValue(handle, "Height", 240));
        assertEquals(320, intValue(handle, "Width"));
        assertEquals(240, intValue(handle, "Height"));
        assertEquals(0, Quorix.QX_CC_SetEnumValueByString(handle, "PixelFormat", "Mono8"));
        assertEquals(MONO8, enumValue(handle, "PixelFormat"));
        QXCC_ENUMENTRY entry = new QXCC_ENUMENTRY();
        entry.Value = RGBA8;
        assertEquals(0, Quorix.QX_CC_GetEnumEntrySymbolic(handle, "PixelFormat", entry));
        assertEquals("RGBa8", entry.Symbolic);
        QXCC_ENUMVALUE format = new QXCC_ENUMVALUE();
        assertEquals(0, Quorix.QX_CC_GetEnumValue(handle, "PixelFormat", format));
        assertEquals(List.of(RGBA8, MONO8), format.supportValue);

        // The device's own limits and kinds decide.
        assertEquals(SimControl.E_OUT_OF_RANGE, Quorix.QX_CC_SetIntValue(handle, "Width", 1 << 20));
        assertEquals(320, intValue(handle, "Width"));
        assertEquals(SimControl.E_OUT_OF_RANGE, Quorix.QX_CC_SetEnumValueByString(handle, "PixelFormat", "Mono16"));
        assertEquals(SimControl.E_NODE_NOT_FOUND, Quorix.QX_CC_GetIntValue(handle, "NoSuchNode", new QXCC_INTVALUE()));
        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_GetIntValue(handle, "PixelFormat", new QXCC_INTVALUE()));
    }

    @Test
    void nodeKindsAndAccessAreTheDescriptions() throws Exception {
        Handle handle = open();
        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_GetIntValue(handle, "AcquisitionFrameRate", new QXCC_INTVALUE()));
        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_GetFloatValue(handle, "Width", new QXCC_FLOATVALUE()));
        assertEquals(SimControl.E_NODE_TYPE, Quorix.QX_CC_SetCommandValue(handle, "Width"));
        assertEquals(0, Quorix.QX_CC_SetFloatValue(handle, "AcquisitionFrameRate", 50f));
        QXCC_FLOATVALUE rate = new QXCC_FLOATVALUE();
        assertEquals(0, Quorix.QX_CC_GetFloatValue(handle, "AcquisitionFrameRate", rate));
        assertEquals(50f, rate.curValue);
        assertEquals(200f, rate.max);
        assertEquals(SimControl.E_ACCESS_DENIED, Quorix.QX_CC_SetIntValue(handle, "PayloadSize", 16), "read-only node");
        assertTrue(intValue(handle, "PayloadSize") >= 400 * 400 * 4);
        assertEquals(0, Quorix.QX_CC_SetCommandValue(handle, "FancyBallOperation"));
        assertEquals(0, Quorix.QX_CC_InvalidateNodes(handle));
    }

    @Test
    void accessModesGoToTheProducer() throws Exception {
        Handle handle = Quorix.QX_CC_CreateHandleByGenTL(devices().get(2));
        handles.add(handle);
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_GetIntValue(handle, "Width", new QXCC_INTVALUE()), "not open");
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_StartGrabbing(handle), "not open");
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_OpenDevice(handle, 99, (short) 0), "unknown access mode");
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_OpenDevice(handle, 6, (short) 0), "viky has no read-only access");
        assertEquals(0, Quorix.QX_CC_OpenDevice(handle, 1, (short) 0));
        assertTrue(Quorix.QX_CC_IsDeviceConnected(handle));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_OpenDevice(handle), "open already");
        Handle second = Quorix.QX_CC_CreateHandleByGenTL(devices().get(2));
        handles.add(second);
        assertEquals(SimControl.E_BUSY, Quorix.QX_CC_OpenDevice(second), "the producer refuses a second opener");
        assertEquals(0, Quorix.QX_CC_CloseDevice(handle));
        assertFalse(Quorix.QX_CC_IsDeviceConnected(handle));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_CloseDevice(handle));
    }

    @Test
    @SuppressWarnings("removal") // a fresh Integer per call, as the holder natives need
    void theGrabStrategyDecidesWhatTheQueueKeeps() throws Exception {
        Handle handle = open();
        assertEquals(0, Quorix.QX_CC_SetFloatValue(handle, "AcquisitionFrameRate", 100f));
        assertEquals(0, Quorix.QX_CC_SetImageNodeNum(handle, 4));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_SetImageNodeNum(handle, 5), "fixed while grabbing");
        Thread.sleep(300);  // 30 frames: every buffer waits in the queue, one by one
        Integer count = new Integer(-1);
        assertEquals(0, Quorix.QX_CC_GetValidImageNum(handle, count));
        assertEquals(4, count.intValue());

        assertEquals(0, Quorix.QX_CC_SetGrabStrategy(handle, QX_GRAB_STRATEGY.QX_GrabStrategy_LatestImagesOnly));
        Thread.sleep(100);
        count = new Integer(-1);
        assertEquals(0, Quorix.QX_CC_GetValidImageNum(handle, count));
        assertEquals(1, count.intValue(), "only the newest frame");
        QX_FRAME_OUT_INFO first = new QX_FRAME_OUT_INFO();
        byte[] data = new byte[400 * 400 * 4];
        assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(handle, data, first, 5000));
        Thread.sleep(100);
        QX_FRAME_OUT_INFO next = new QX_FRAME_OUT_INFO();
        assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(handle, data, next, 5000));
        assertTrue(next.frameNum > first.frameNum + 1, "frames in between were dropped");

        assertEquals(0, Quorix.QX_CC_SetGrabStrategy(handle, QX_GRAB_STRATEGY.QX_GrabStrategy_OneByOne));
        Thread.sleep(100);
        assertEquals(0, Quorix.QX_CC_ClearImageBuffer(handle));
        count = new Integer(-1);
        assertEquals(0, Quorix.QX_CC_GetValidImageNum(handle, count));
        assertTrue(count.intValue() <= 1, "cleared (a frame may have come since)");
        assertEquals(0, Quorix.QX_CC_StopGrabbing(handle));
    }

    @Test
    void framesArriveByPollingAndAsBuffers() throws Exception {
        Handle handle = open();
        assertEquals(0, Quorix.QX_CC_SetIntValue(handle, "Width", 200));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        byte[] data = new byte[400 * 400 * 4];
        int last = -1;
        for (int i = 0; i < 3; i++) {
            QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
            assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(handle, data, info, 5000));
            assertEquals(200, info.width);
            assertEquals(400, info.height);
            assertEquals(QxGvspPixelType.PixelType_Gvsp_RGBA8_Packed, info.pixelType);
            assertEquals(200 * 400 * 4, info.frameLen);
            assertTrue(info.frameNum > last, "frame numbers grow");
            last = info.frameNum;
        }
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        assertEquals(0, Quorix.QX_CC_GetImageBuffer(handle, frame, 5000));
        assertEquals(200 * 400 * 4, frame.qxFrameOutInfo.frameLen);
        assertTrue(frame.buffer.length >= frame.qxFrameOutInfo.frameLen);
        assertNotEquals(0, frame.bufAddr);
        assertEquals(0, Quorix.QX_CC_FreeImageBuffer(handle, frame));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_FreeImageBuffer(handle, frame), "given back already");
        // A too small array keeps the frame for the next fetch.
        assertEquals(SimControl.E_BUFFER_TOO_SMALL,
                Quorix.QX_CC_GetOneFrameTimeout(handle, new byte[16], new QX_FRAME_OUT_INFO(), 5000));
        assertEquals(0, Quorix.QX_CC_GetOneFrameTimeout(handle, data, new QX_FRAME_OUT_INFO(), 5000));
        assertEquals(0, Quorix.QX_CC_StopGrabbing(handle));
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_GetOneFrameTimeout(handle, data, new QX_FRAME_OUT_INFO(), 10));
        assertEquals(0, Quorix.QX_CC_SetIntValue(handle, "Width", 100));
    }

    @Test
    void imagingWorksOnAProducersCameraAsOnAnyOther() throws Exception {
        Handle handle = open();
        // A blue square with a broad border drawn for the handle is burned into its RGB frames
        // (viky streams RGBa8, converted for the fetch).
        QX_RECTANGLE_INFO square = new QX_RECTANGLE_INFO();
        square.fLeft = 10;
        square.fTop = 10;
        square.fRight = 30;
        square.fBottom = 30;
        square.nLineWidth = 10;
        square.stColor = new QXCC_COLORF(0, 0, 1, 1);
        assertEquals(0, Quorix.QX_CC_DrawRect(handle, square));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        byte[] rgb = new byte[400 * 400 * 3];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        assertEquals(0, Quorix.QX_CC_GetImageForRGB(handle, rgb, 0, info, 5000));
        int at = (20 * 400 + 10) * 3;  // on the left edge
        assertArrayEquals(new byte[] {0, 0, (byte) 255}, new byte[] {rgb[at], rgb[at + 1], rgb[at + 2]},
                "the square's colour in the RGB frame");
        assertEquals(0, Quorix.QX_CC_StopGrabbing(handle));

        // The handle saves its converted frame like a virtual camera's.
        Path file = Paths.get(System.getProperty("quorix.test.work", System.getProperty("java.io.tmpdir")),
                "viky-frame.png");
        QX_SAVE_FILE_INFO_EX save = new QX_SAVE_FILE_INFO_EX();
        save.data = rgb;
        save.dataLen = rgb.length;
        save.width = 400;
        save.height = 400;
        save.jpgQuality = 90;
        save.imagePath = file.toString();
        save.pixelType = QxGvspPixelType.PixelType_Gvsp_RGB8_Packed;
        save.imageType = QX_SAVE_IAMGE_TYPE.QX_Image_Png;
        assertEquals(0, Quorix.QX_CC_SaveImageToFileEx(handle, save));
        BufferedImage png = ImageIO.read(file.toFile());
        assertEquals(400, png.getWidth());
        assertEquals(0x0000FF, png.getRGB(10, 20) & 0xFFFFFF, "the square in the saved file");
        Files.deleteIfExists(file);

        // Closing the camera clears its overlays, as for a virtual camera.
        assertEquals(0, Quorix.QX_CC_CloseDevice(handle));
        assertEquals(0, Quorix.QX_CC_OpenDevice(handle));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        assertEquals(0, Quorix.QX_CC_GetImageForRGB(handle, rgb, 0, info, 5000));
        assertFalse(rgb[at] == 0 && rgb[at + 1] == 0 && rgb[at + 2] == (byte) 255, "no square after a close");
        assertEquals(0, Quorix.QX_CC_StopGrabbing(handle));
    }

    @Test
    void framesArriveAtTheImageCallback() throws Exception {
        Handle handle = open();
        CountDownLatch three = new CountDownLatch(3);
        AtomicInteger length = new AtomicInteger();
        CameraImageCallBack callback = (data, info) -> {
            length.set(info.frameLen);
            three.countDown();
            return 0;
        };
        assertEquals(0, Quorix.QX_CC_RegisterImageCallBack(handle, callback));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        assertTrue(three.await(10, TimeUnit.SECONDS), "three frames at the callback");
        assertEquals(400 * 400 * 4, length.get());
        assertEquals(0, Quorix.QX_CC_StopGrabbing(handle));
    }

    @Test
    void unloadClosesWhatIsOpenAndLeavesTheHandleFailingCleanly() throws Exception {
        Handle handle = open();
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        QX_FRAME_BUFFER lent = new QX_FRAME_BUFFER();
        assertEquals(0, Quorix.QX_CC_GetImageBuffer(handle, lent, 5000));

        assertEquals(0, Quorix.QX_CC_UnloadGenTLLibrary(viky()));
        assertFalse(mapped(viky()), "the producer is unloaded");
        assertEquals(SimControl.E_UNLOADED, Quorix.QX_CC_GetIntValue(handle, "Width", new QXCC_INTVALUE()));
        assertEquals(SimControl.E_UNLOADED,
                Quorix.QX_CC_GetOneFrameTimeout(handle, new byte[16], new QX_FRAME_OUT_INFO(), 10));
        assertEquals(SimControl.E_UNLOADED, Quorix.QX_CC_FreeImageBuffer(handle, lent));
        assertEquals(SimControl.E_UNLOADED, Quorix.QX_CC_OpenDevice(handle));
        assertFalse(Quorix.QX_CC_IsDeviceConnected(handle));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_UnloadGenTLLibrary(viky()), "not loaded any more");

        // Loaded again on the next enumeration, with new handles working.
        Handle again = open();
        assertEquals(400, intValue(again, "Width"));
        assertEquals(0, Quorix.QX_CC_DestroyHandle(handle));
        handles.remove(handle);
    }

    @Test
    void unloadFromInsideTheImageCallbackEndsTheStream() throws Exception {
        Handle handle = open();
        CountDownLatch unloaded = new CountDownLatch(1);
        AtomicInteger status = new AtomicInteger(-1);
        AtomicInteger after = new AtomicInteger();
        CameraImageCallBack callback = (data, info) -> {
            if (unloaded.getCount() == 0) {
                after.incrementAndGet();
            } else {
                status.set(Quorix.QX_CC_UnloadGenTLLibrary(viky()));
                unloaded.countDown();
            }
            return 0;
        };
        assertEquals(0, Quorix.QX_CC_RegisterImageCallBack(handle, callback));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        assertTrue(unloaded.await(10, TimeUnit.SECONDS));
        assertEquals(0, status.get());
        Thread.sleep(200);
        assertEquals(0, after.get(), "no frame after the unload");
        assertEquals(SimControl.E_UNLOADED, Quorix.QX_CC_StopGrabbing(handle));
        assertEquals(0, Quorix.QX_CC_DestroyHandle(handle));
        handles.remove(handle);
    }

    @Test
    void badProducerPathsFailWithoutLoadingAnything() throws Exception {
        Path work = Paths.get(System.getProperty("quorix.test.work", System.getProperty("java.io.tmpdir")));
        Path text = Files.writeString(Files.createTempFile(work, "producer", ".cti"), "not a library\n");
        Path noGenTL = copyOfLibz(work);
        Object[][] cases = {
            {"", SimControl.E_PARAMETER},
            {work.resolve("missing.cti").toString(), SimControl.E_FILE},
            {work.toString(), SimControl.E_FILE},
            {text.toString(), SimControl.E_NOT_A_PRODUCER},
            {noGenTL.toString(), SimControl.E_NOT_A_PRODUCER},
        };
        for (Object[] c : cases) {
            CameraControlException e = assertThrows(CameraControlException.class,
                    () -> Quorix.QX_CC_EnumInterfacesByGenTL((String) c[0]), (String) c[0]);
            assertEquals((int) c[1], e.errCode, (String) c[0]);
            assertEquals("EnumInterfacesByGenTL error", e.errMsg);
            assertEquals(SimControl.E_PARAMETER, Quorix.QX_CC_UnloadGenTLLibrary((String) c[0]), "nothing loaded");
        }
        assertFalse(mapped(noGenTL.toString()), "a library without GenTL functions is unloaded again");
    }

    // A private copy of zlib: a real shared library without GCInitLib, mapped by nobody else.
    static Path copyOfLibz(Path work) throws IOException {
        for (String dir : new String[] {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/usr/lib64", "/lib"}) {
            Path libz = Paths.get(dir, "libz.so.1");
            if (Files.exists(libz)) {
                Path copy = work.resolve("libz-copy-" + System.nanoTime() + ".so");
                Files.copy(libz, copy);
                return copy;
            }
        }
        throw new AssertionError("libz.so.1 not found");
    }

    static boolean mapped(String path) throws IOException {
        String real = Paths.get(path).toRealPath().toString();
        return Files.readAllLines(Paths.get("/proc/self/maps")).stream().anyMatch(line -> line.endsWith(real));
    }
}
