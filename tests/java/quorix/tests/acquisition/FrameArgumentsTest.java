package quorix.tests.acquisition;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_FRAME_BUFFER;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.function.IntSupplier;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** The argument checks of the grab-control and frame natives, which run before any SDK call. */
class FrameArgumentsTest extends SdkTest {
    private final Handle h = fakeHandle();

    private static Handle fakeHandle() {
        Handle handle = new Handle();
        handle.handle = 0x5EED0000L;
        return handle;
    }
    private final byte[] data = Frames.pattern(64, 3);
    private final QX_FRAME_OUT_INFO info = Frames.filledInfo();

    private static QX_FRAME_BUFFER frameWithoutInfo() {
        QX_FRAME_BUFFER frame = new QX_FRAME_BUFFER();
        frame.qxFrameOutInfo = null;
        return frame;
    }

    @Test
    void aNullHandleIsRefusedFirst() {
        Map<String, IntSupplier> calls = new LinkedHashMap<>();
        calls.put("StartGrabbing", () -> Quorix.QX_CC_StartGrabbing(null));
        calls.put("StopGrabbing", () -> Quorix.QX_CC_StopGrabbing(null));
        calls.put("ClearImageBuffer", () -> Quorix.QX_CC_ClearImageBuffer(null));
        calls.put("SetImageNodeNum", () -> Quorix.QX_CC_SetImageNodeNum(null, 3));
        calls.put("SetOutputQueueSize", () -> Quorix.QX_CC_SetOutputQueueSize(null, 3));
        calls.put("SetGrabStrategy", () -> Quorix.QX_CC_SetGrabStrategy(null, null));
        calls.put("GetValidImageNum", () -> Quorix.QX_CC_GetValidImageNum(null, null));
        calls.put("GetValidImageNumEx", () -> Quorix.QX_CC_GetValidImageNumEx(null, null));
        calls.put("GetOneFrameTimeout", () -> Quorix.QX_CC_GetOneFrameTimeout(null, null, null, -1));
        calls.put("GetImageBuffer", () -> Quorix.QX_CC_GetImageBuffer(null, null, 0));
        calls.put("FreeImageBuffer", () -> Quorix.QX_CC_FreeImageBuffer(null, null));
        calls.put("GetImageForRGB", () -> Quorix.QX_CC_GetImageForRGB(null, null, 0, null, -1));
        calls.put("GetImageForBGR", () -> Quorix.QX_CC_GetImageForBGR(null, null, 0, null, -1));
        calls.put("GetBitmapTimeout", () -> Quorix.QX_CC_GetBitmapTimeout(null, null, null, -1));
        calls.forEach((name, call) -> assertEquals(Quorix.STATUS_INVALID_HANDLE, call.getAsInt(), name));
        assertEquals(0, SimControl.callCount(null), "no SDK call");
    }

    @Test
    void missingOrNegativeArgumentsAreInvalidParameters() {
        Map<String, IntSupplier> calls = new LinkedHashMap<>();
        calls.put("null grab strategy", () -> Quorix.QX_CC_SetGrabStrategy(h, null));
        calls.put("null Integer holder", () -> Quorix.QX_CC_GetValidImageNum(h, null));
        calls.put("null Ex holder", () -> Quorix.QX_CC_GetValidImageNumEx(h, null));
        calls.put("one frame: null array", () -> Quorix.QX_CC_GetOneFrameTimeout(h, null, info, 0));
        calls.put("one frame: null info", () -> Quorix.QX_CC_GetOneFrameTimeout(h, data, null, 0));
        calls.put("one frame: timeout -1", () -> Quorix.QX_CC_GetOneFrameTimeout(h, data, info, -1));
        calls.put("buffer: null frame", () -> Quorix.QX_CC_GetImageBuffer(h, null, 100));
        calls.put("buffer: null info", () -> Quorix.QX_CC_GetImageBuffer(h, frameWithoutInfo(), 100));
        calls.put("free: null frame", () -> Quorix.QX_CC_FreeImageBuffer(h, null));
        calls.put("free: null info", () -> Quorix.QX_CC_FreeImageBuffer(h, frameWithoutInfo()));
        calls.put("RGB: null array", () -> Quorix.QX_CC_GetImageForRGB(h, null, 0, info, 0));
        calls.put("RGB: null info", () -> Quorix.QX_CC_GetImageForRGB(h, data, 0, null, 0));
        calls.put("RGB: timeout -1", () -> Quorix.QX_CC_GetImageForRGB(h, data, 0, info, -1));
        calls.put("BGR: null array", () -> Quorix.QX_CC_GetImageForBGR(h, null, 0, info, 0));
        calls.put("BGR: null info", () -> Quorix.QX_CC_GetImageForBGR(h, data, 0, null, 0));
        calls.put("BGR: timeout -1", () -> Quorix.QX_CC_GetImageForBGR(h, data, 0, info, Integer.MIN_VALUE));
        calls.put("bitmap: null array", () -> Quorix.QX_CC_GetBitmapTimeout(h, null, info, 0));
        calls.put("bitmap: null info", () -> Quorix.QX_CC_GetBitmapTimeout(h, data, null, 0));
        calls.put("bitmap: timeout -1", () -> Quorix.QX_CC_GetBitmapTimeout(h, data, info, -1));
        calls.forEach((name, call) -> assertEquals(Quorix.STATUS_INVALID_PARAMETER, call.getAsInt(), name));
        assertEquals(0, SimControl.callCount(null), "no SDK call");
        assertArrayEquals(Frames.pattern(64, 3), data, "the array is untouched");
        assertEquals(Frames.filledInfo().toString(), info.toString(), "the information is untouched");
        assertEquals(17, info.frameLen);
    }
}
