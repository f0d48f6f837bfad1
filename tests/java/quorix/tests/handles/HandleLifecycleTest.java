package quorix.tests.handles;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Creating, opening, closing and destroying handles. */
class HandleLifecycleTest extends SdkTest {

    private static QX_CC_DEVICE_INFO firstGigE() throws CameraControlException {
        return Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0);
    }

    @Test
    void nullDeviceRecordThrowsWithoutCallingTheSdk() {
        CameraControlException e = assertThrows(CameraControlException.class, () -> Quorix.QX_CC_CreateHandle(null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, e.errCode);
        assertEquals("device info is null", e.errMsg);
        e = assertThrows(CameraControlException.class, () -> Quorix.QX_CC_CreateHandle(null, false));
        assertEquals("device info is null", e.errMsg);
        assertEquals(0, SimControl.callCount("QX_CC_CreateHandle") + SimControl.callCount("QX_CC_CreateHandleWithoutLog"));
    }

    @Test
    void sdkFailureAtCreationThrowsItsStatus() throws Exception {
        QX_CC_DEVICE_INFO device = firstGigE();
        SimControl.scriptStatus("QX_CC_CreateHandle", 0x80000006, 1);
        CameraControlException e = assertThrows(CameraControlException.class, () -> Quorix.QX_CC_CreateHandle(device));
        assertEquals(0x80000006, e.errCode);
        assertEquals("CreateHandle fail", e.errMsg);
    }

    @Test
    void theLogFlagChoosesTheSdkCreator() throws Exception {
        QX_CC_DEVICE_INFO device = firstGigE();
        Handle withLog = Quorix.QX_CC_CreateHandle(device, true);
        Handle plain = Quorix.QX_CC_CreateHandle(device);
        Handle withoutLog = Quorix.QX_CC_CreateHandle(device, false);
        assertEquals(2, SimControl.callCount("QX_CC_CreateHandle"));
        assertEquals(1, SimControl.callCount("QX_CC_CreateHandleWithoutLog"));
        for (Handle h : new Handle[] {withLog, plain, withoutLog}) {
            assertNotEquals(0L, h.handle);
            assertEquals(0L, h.imageCallParam);
            assertEquals(0L, h.exceptionCallParam);
            assertEquals(0L, h.eventCallParam);
            assertEquals(0, Quorix.QX_CC_DestroyHandle(h));
        }
    }

    @Test
    void theRecordHandedToTheSdkIsTheJavaRecordAsFilled() throws Exception {
        QX_CC_DEVICE_INFO device = firstGigE();
        Quorix.QX_CC_CreateHandle(device);
        byte[] sent = SimControl.callBlob("QX_CC_CreateHandle", 0, 0);
        assertNotNull(sent);
        assertEquals(636, sent.length);
        assertArrayEquals(SimControl.device(indexOfGigE()), sent, "enumerated record comes back byte for byte");
    }

    private static int indexOfGigE() {
        for (int i = 0; i < SimControl.deviceCount(); i++) {
            byte[] r = SimControl.device(i);
            if ((r[12] & 0xFF) == Quorix.QX_GIGE_DEVICE && r[13] == 0) return i;
        }
        throw new AssertionError("no GigE device");
    }

    @Test
    void openWithoutArgumentsIsExclusiveWithKeyZero() throws Exception {
        Handle h = Quorix.QX_CC_CreateHandle(firstGigE());
        assertEquals(0, Quorix.QX_CC_OpenDevice(h));
        assertEquals(1L, SimControl.callArgs("QX_CC_OpenDevice", 0)[1]);
        assertEquals(0L, SimControl.callArgs("QX_CC_OpenDevice", 0)[2]);
        assertTrue(Quorix.QX_CC_IsDeviceConnected(h));
        assertEquals(0, Quorix.QX_CC_CloseDevice(h));
        assertFalse(Quorix.QX_CC_IsDeviceConnected(h), "a closed device is not connected");

        // Ints and shorts travel bit for bit, the short zero-extended.
        SimControl.scriptStatus("QX_CC_OpenDevice", 0x80000042, 1);
        assertEquals(0x80000042, Quorix.QX_CC_OpenDevice(h, -7, (short) -1));
        long[] args = SimControl.callArgs("QX_CC_OpenDevice", 1);
        assertEquals(0xFFFFFFF9L, args[1]);
        assertEquals(0xFFFFL, args[2]);

        SimControl.scriptStatus("QX_CC_OpenDeviceForUpgrade", 0x80000043, 1);
        assertEquals(0x80000043, Quorix.QX_CC_OpenDeviceForUpgrade(h, 3, (short) 0x1234));
        args = SimControl.callArgs("QX_CC_OpenDeviceForUpgrade", 0);
        assertEquals(3L, args[1]);
        assertEquals(0x1234L, args[2]);
        assertEquals(0, Quorix.QX_CC_DestroyHandle(h));
    }

    @Test
    void theSdkRefusesWhatARealCameraRefuses() throws Exception {
        QX_CC_DEVICE_INFO device = firstGigE();
        Handle first = Quorix.QX_CC_CreateHandle(device);
        Handle second = Quorix.QX_CC_CreateHandle(device);
        assertEquals(0, Quorix.QX_CC_OpenDevice(first));
        assertEquals(SimControl.E_BUSY, Quorix.QX_CC_OpenDevice(second), "a second exclusive open");
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_OpenDevice(first), "opening an open handle");
        assertEquals(SimControl.E_CALL_ORDER, Quorix.QX_CC_CloseDevice(second), "closing a handle never opened");
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_OpenParamsGUI(first), "no parameter window here");
        assertEquals(0, Quorix.QX_CC_DestroyHandle(first));
        assertEquals(0, Quorix.QX_CC_OpenDevice(second), "the device is free once the first handle is gone");
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_CloseDevice(first), "a destroyed handle");
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_DestroyHandle(first));
        assertFalse(Quorix.QX_CC_IsDeviceConnected(first));
        assertEquals(0, Quorix.QX_CC_DestroyHandle(second));
    }

    @Test
    void destroyKeepsTheSdkHandleValueAndClearsTheContextFieldsOnceTheSdkDestroyed() throws Exception {
        Handle h = Quorix.QX_CC_CreateHandle(firstGigE());
        long sdkHandle = h.handle;
        assertEquals(0, Quorix.QX_CC_OpenDevice(h));
        assertEquals(0, Quorix.QX_CC_RegisterImageCallBack(h, (data, info) -> 0));
        assertEquals(0, Quorix.QX_CC_RegisterExceptionCallBack(h, msgType -> 0));
        long[] contexts = {h.imageCallParam, h.exceptionCallParam};
        assertNotEquals(0L, contexts[0]);
        assertNotEquals(0L, contexts[1]);
        SimControl.scriptStatus("QX_CC_DestroyHandle", 0x80000077, 1);
        assertEquals(0x80000077, Quorix.QX_CC_DestroyHandle(h), "the SDK's status");
        assertArrayEquals(contexts, new long[] {h.imageCallParam, h.exceptionCallParam},
                "a failed destroy leaves the SDK handle alive, and its contexts with it");
        assertEquals(0, Quorix.QX_CC_DestroyHandle(h));
        assertEquals(sdkHandle, h.handle);
        assertEquals(0L, h.imageCallParam, "released once the destroy succeeded");
        assertEquals(0L, h.exceptionCallParam);
        assertEquals(0L, h.eventCallParam);
        assertEquals(2, SimControl.callCount("QX_CC_DestroyHandle"));
    }

    @Test
    void nullHandlesAreRefusedBeforeTheSdk() {
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_DestroyHandle(null));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_OpenDevice(null));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_OpenDevice(null, 1, (short) 0));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_OpenDeviceForUpgrade(null, 1, (short) 0));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_CloseDevice(null));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_OpenParamsGUI(null));
        assertFalse(Quorix.QX_CC_IsDeviceConnected(null));
        assertEquals(0, SimControl.callCount(null), "no SDK call at all");
    }

    @Test
    void aHandleOfZeroReachesTheSdkAsNull() {
        Handle empty = new Handle();
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_OpenDevice(empty));
        assertEquals(0L, SimControl.callArgs("QX_CC_OpenDevice", 0)[0]);
        assertFalse(Quorix.QX_CC_IsDeviceConnected(empty));
    }
}
