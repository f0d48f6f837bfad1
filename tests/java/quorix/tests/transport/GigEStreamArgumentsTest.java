package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.IntHolder;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** The GigE stream-tuning natives against the call log: holders, value checks and the resend forms. */
class GigEStreamArgumentsTest extends SdkTest {
    private static final int FAILURE = SimControl.E_UNKNOWN;

    private Handle h;

    @BeforeEach
    void openCamera() throws Exception {
        h = GigE.open(GigE.BUILT_IN);
        SimControl.clearCalls();
    }

    @SuppressWarnings("removal")
    private static Integer freshInteger(int value) {
        return new Integer(value);
    }

    interface IntegerGetter {
        int get(Handle h, Integer holder);
    }

    interface ExGetter {
        int get(Handle h, Object holder);
    }

    /** Getter pairs: SDK function, the plain form, whether it writes after a failure, the Ex form. */
    static Stream<Arguments> getters() {
        return Stream.of(
                Arguments.of("QX_GIGE_GetGvcpTimeout", (IntegerGetter) Quorix::QX_GIGE_GetGvcpTimeout, false,
                        (ExGetter) Quorix::QX_GIGE_GetGvcpTimeoutEx),
                Arguments.of("QX_GIGE_GetRetryGvcpTimes", (IntegerGetter) Quorix::QX_GIGE_GetRetryGvcpTimes, false,
                        (ExGetter) Quorix::QX_GIGE_GetRetryGvcpTimesEx),
                Arguments.of("QX_GIGE_GetGvspTimeout", (IntegerGetter) Quorix::QX_GIGE_GetGvspTimeout, true,
                        (ExGetter) Quorix::QX_GIGE_GetGvspTimeoutEx),
                Arguments.of("QX_GIGE_GetResendMaxRetryTimes", (IntegerGetter) Quorix::QX_GIGE_GetResendMaxRetryTimes,
                        true, (ExGetter) Quorix::QX_GIGE_GetResendMaxRetryTimesEx),
                Arguments.of("QX_GIGE_GetResendTimeInterval", (IntegerGetter) Quorix::QX_GIGE_GetResendTimeInterval,
                        true, (ExGetter) Quorix::QX_GIGE_GetResendTimeIntervalEx));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("getters")
    void gettersWriteTheirHoldersAsEachFormSays(String fn, IntegerGetter plain, boolean writesAfterFailure, ExGetter ex) {
        // Success: the SDK's unsigned value as the int's bit pattern.
        SimControl.scriptStatus(fn, 0, 2);
        SimControl.scriptOutput(fn, 1, new byte[] {(byte) 0xFE, (byte) 0xFF, (byte) 0xFF, (byte) 0xFF});
        SimControl.scriptOutput(fn, 1, new byte[] {7, 0, 0, 0});
        Integer value = freshInteger(1);
        assertEquals(0, plain.get(h, value));
        assertEquals(-2, value.intValue());
        IntHolder holder = new IntHolder();
        assertEquals(0, ex.get(h, holder));
        assertEquals(7, holder.value);
        assertEquals(h.handle, SimControl.callArgs(fn, -1)[0]);

        // Failure: the plain form keeps or zeroes its holder, the Ex form always writes it.
        SimControl.scriptStatus(fn, FAILURE, 2);
        value = freshInteger(41);
        assertEquals(FAILURE, plain.get(h, value));
        assertEquals(writesAfterFailure ? 0 : 41, value.intValue());
        holder.value = 41;
        assertEquals(FAILURE, ex.get(h, holder));
        assertEquals(0, holder.value);

        // Argument checks: the Handle before the holder, neither reaches the SDK.
        int calls = SimControl.callCount(fn);
        assertEquals(Quorix.STATUS_INVALID_HANDLE, plain.get(null, null));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, ex.get(null, null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, plain.get(h, null));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, ex.get(h, null));
        assertEquals(calls, SimControl.callCount(fn));

        // An Ex holder whose class has no int field value: a Java error, no crash, the status kept.
        assertThrows(NoSuchFieldError.class, () -> ex.get(h, "text"));
        assertThrows(NoSuchFieldError.class, () -> ex.get(h, new long[1]));
        Integer integer = freshInteger(3);
        SimControl.scriptStatus(fn, FAILURE, 1);
        assertEquals(FAILURE, ex.get(h, integer), "a java.lang.Integer has the field");
        assertEquals(0, integer.intValue());
    }

    interface Setter {
        int set(Handle h, int value);
    }

    /** Setters: SDK function, the native, whether a negative value is refused. */
    static Stream<Arguments> setters() {
        return Stream.of(
                Arguments.of("QX_GIGE_SetGvcpTimeout", (Setter) Quorix::QX_GIGE_SetGvcpTimeout, false),
                Arguments.of("QX_GIGE_SetRetryGvcpTimes", (Setter) Quorix::QX_GIGE_SetRetryGvcpTimes, false),
                Arguments.of("QX_GIGE_SetGvspTimeout", (Setter) Quorix::QX_GIGE_SetGvspTimeout, true),
                Arguments.of("QX_GIGE_SetResendMaxRetryTimes", (Setter) Quorix::QX_GIGE_SetResendMaxRetryTimes, true),
                Arguments.of("QX_GIGE_SetResendTimeInterval", (Setter) Quorix::QX_GIGE_SetResendTimeInterval, true),
                Arguments.of("QX_GIGE_SetResend", (Setter) Quorix::QX_GIGE_SetResend, true));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("setters")
    void settersCheckTheirValueAsEachSays(String fn, Setter setter, boolean refusesNegative) {
        SimControl.scriptStatus(fn, FAILURE, 2);
        assertEquals(FAILURE, setter.set(h, 30));
        assertEquals(h.handle, SimControl.callArgs(fn, -1)[0]);
        assertEquals(30, SimControl.callArgs(fn, -1)[1]);
        if (refusesNegative) {
            assertEquals(Quorix.STATUS_INVALID_PARAMETER, setter.set(h, -1));
            assertEquals(1, SimControl.callCount(fn), "-1 refused before the SDK");
        } else {
            assertEquals(FAILURE, setter.set(h, -1));
            assertEquals(0xFFFFFFFFL, SimControl.callArgs(fn, -1)[1], "-1 reaches the SDK as 0xFFFFFFFF");
        }
        assertEquals(Quorix.STATUS_INVALID_HANDLE, setter.set(null, 1));
    }

    @Test
    void resendFormsPassThreeValues() {
        assertEquals(0, Quorix.QX_GIGE_SetResend(h, 1));
        assertArrayEquals(new long[] {h.handle, 1, 10, 50}, SimControl.callArgs("QX_GIGE_SetResend", -1));
        assertEquals(0, Quorix.QX_GIGE_SetResend(h, 0, 4, 20));
        assertArrayEquals(new long[] {h.handle, 0, 4, 20}, SimControl.callArgs("QX_GIGE_SetResend", -1));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_GIGE_SetResend(h, 1, -1, 50));
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_GIGE_SetResend(h, 1, 1, -50));
        // The values are checked before the handle is read: a Handle without an SDK handle still fails on them.
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_GIGE_SetResend(new Handle(), -1, 1, 1));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_GIGE_SetResend(null, -1, 1, 1));
        assertEquals(2, SimControl.callCount("QX_GIGE_SetResend"));
    }

    @Test
    void virtualSdkRefusesSettingsOutsideItsRangesAndOtherTransports() throws Exception {
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_SetGvcpTimeout(h, -1));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_SetGvcpTimeout(h, 0));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_SetRetryGvcpTimes(h, 11));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_SetGvspTimeout(h, 0));
        assertEquals(SimControl.E_PARAMETER, Quorix.QX_GIGE_SetResend(h, 2));
        Handle usb = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_USB_DEVICE).get(0));
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_GIGE_SetGvcpTimeout(usb, 100));
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_GIGE_GetGvspTimeoutEx(usb, new IntHolder()));
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_GIGE_ForceIp(usb, "192.168.10.30", "255.255.255.0", "0.0.0.0"));
        assertEquals(0, Quorix.QX_CC_OpenDevice(usb));
        assertEquals(SimControl.E_NOT_SUPPORTED, Quorix.QX_CC_GetOptimalPacketSize(usb));
        // Set values read back.
        assertEquals(0, Quorix.QX_GIGE_SetGvcpTimeout(h, 120));
        assertEquals(0, Quorix.QX_GIGE_SetResend(h, 0, 5, 25));
        IntHolder value = new IntHolder();
        assertEquals(0, Quorix.QX_GIGE_GetGvcpTimeoutEx(h, value));
        assertEquals(120, value.value);
        assertEquals(0, Quorix.QX_GIGE_GetResendMaxRetryTimesEx(h, value));
        assertEquals(5, value.value);
        assertEquals(0, Quorix.QX_GIGE_GetResendTimeIntervalEx(h, value));
        assertEquals(25, value.value);
        Quorix.QX_CC_DestroyHandle(usb);
    }
}
