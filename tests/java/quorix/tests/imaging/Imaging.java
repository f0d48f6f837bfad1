package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import quorix.sim.SimControl;

/** What the image-processing suites share: handles on the virtual cameras, grabbed frames, logged records. */
final class Imaging {
    static final int ALL_TRANSPORTS = 0xFFFFFFFF;
    static final String DEPTH_CAMERA = "QX-G3D640";

    private Imaging() {}

    /** A handle on the first GigE camera, not opened. */
    static Handle gigeHandle() {
        try {
            return Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        } catch (CameraControlException e) {
            throw new AssertionError("no GigE camera: " + e.errMsg, e);
        }
    }

    /** An opened handle on the virtual camera of that model. */
    static Handle open(String model) {
        try {
            for (QX_CC_DEVICE_INFO info : Quorix.QX_CC_EnumDevices(ALL_TRANSPORTS)) {
                if (model.equals(info.gigEInfo.modelName)) {
                    Handle h = Quorix.QX_CC_CreateHandle(info);
                    check(Quorix.QX_CC_OpenDevice(h), "open " + model);
                    return h;
                }
            }
        } catch (CameraControlException e) {
            throw new AssertionError(model + ": " + e.errMsg, e);
        }
        throw new AssertionError("no virtual camera " + model);
    }

    /** The index of the device the latest QX_CC_CreateHandle named, for SimControl's device settings. */
    static int lastCreatedDevice() {
        byte[] record = SimControl.callBlob("QX_CC_CreateHandle", -1, 0);
        for (int i = 0; i < SimControl.deviceCount(); i++) {
            if (Arrays.equals(SimControl.device(i), record)) return i;
        }
        throw new AssertionError("the handle's device is not among the virtual devices");
    }

    /** Grabs one frame of a started handle into an array of `capacity` bytes. */
    static byte[] grab(Handle h, int capacity, QX_FRAME_OUT_INFO info) {
        byte[] data = new byte[capacity];
        check(Quorix.QX_CC_GetOneFrameTimeout(h, data, info, 5000), "grab");
        return data;
    }

    static void close(Handle h) {
        Quorix.QX_CC_StopGrabbing(h);
        Quorix.QX_CC_CloseDevice(h);
        Quorix.QX_CC_DestroyHandle(h);
    }

    static void check(int status, String what) {
        if (status != 0) throw new AssertionError(what + ": status 0x" + Integer.toHexString(status));
    }

    /** Blob `blob` of the latest call of fn, little-endian, of the expected size. */
    static ByteBuffer sent(String fn, int blob, int size) {
        byte[] bytes = SimControl.callBlob(fn, -1, blob);
        assertNotNull(bytes, fn + " logs its record");
        assertEquals(size, bytes.length, fn + " record size");
        return ByteBuffer.wrap(bytes).order(ByteOrder.LITTLE_ENDIAN);
    }

    static void assertZero(ByteBuffer record, int from, int to, String what) {
        for (int i = from; i < to; i++) assertEquals(0, record.get(i), what + ": byte " + i + " is zero");
    }

    /** The record as the SDK would write it back: the logged bytes with some fields replaced. */
    static byte[] withInts(ByteBuffer record, int... offsetValuePairs) {
        ByteBuffer copy = ByteBuffer.allocate(record.capacity()).order(ByteOrder.LITTLE_ENDIAN);
        copy.put(record.duplicate().rewind());
        for (int i = 0; i < offsetValuePairs.length; i += 2) copy.putInt(offsetValuePairs[i], offsetValuePairs[i + 1]);
        return copy.array();
    }
}
