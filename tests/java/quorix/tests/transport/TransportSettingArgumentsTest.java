package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.IntHolder;
import java.util.List;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * The USB3 and Camera Link setting natives against the call log: what each hands the SDK, which
 * arguments it refuses before the SDK, and which holder it writes after a success and after a
 * failure.
 */
class TransportSettingArgumentsTest extends SdkTest {

    interface IntegerGetter {
        int call(Handle h, Integer holder);
    }

    interface ExGetter {
        int call(Handle h, Object holder);
    }

    interface Setter {
        int call(Handle h, int value);
    }

    /** A getter pair: the java.lang.Integer form and the Ex form of one SDK getter. */
    record Getter(String sdkFunction, IntegerGetter plain, ExGetter ex, int transport) {}

    /** What a setter refuses before the SDK. */
    enum Check { NOT_ZERO, NOT_NEGATIVE }

    record SetterCase(String sdkFunction, Setter setter, Check check) {}

    static final List<Getter> GETTERS = List.of(
            new Getter("QX_USB_GetTransferSize", Quorix::QX_USB_GetTransferSize, Quorix::QX_USB_GetTransferSizeEx,
                    Quorix.QX_USB_DEVICE),
            new Getter("QX_USB_GetTransferWays", Quorix::QX_USB_GetTransferWays, Quorix::QX_USB_GetTransferWaysEx,
                    Quorix.QX_USB_DEVICE),
            new Getter("QX_USB_GetSyncTimeOut", Quorix::QX_USB_GetSyncTimeOut, Quorix::QX_USB_GetSyncTimeOutEx,
                    Quorix.QX_USB_DEVICE),
            new Getter("QX_CAML_GetDeviceBaudrate", Quorix::QX_CAML_GetDeviceBaudrate,
                    Quorix::QX_CAML_GetDeviceBaudrateEx, Quorix.QX_CAMERALINK_DEVICE),
            new Getter("QX_CAML_GetSupportBaudrates", Quorix::QX_CAML_GetSupportBaudrates,
                    Quorix::QX_CAML_GetSupportBaudratesEx, Quorix.QX_CAMERALINK_DEVICE));

    static final List<SetterCase> SETTERS = List.of(
            new SetterCase("QX_USB_SetTransferSize", Quorix::QX_USB_SetTransferSize, Check.NOT_ZERO),
            new SetterCase("QX_USB_SetTransferWays", Quorix::QX_USB_SetTransferWays, Check.NOT_ZERO),
            new SetterCase("QX_USB_SetSyncTimeOut", Quorix::QX_USB_SetSyncTimeOut, Check.NOT_NEGATIVE),
            new SetterCase("QX_USB_SetEventNodeNum", Quorix::QX_USB_SetEventNodeNum, Check.NOT_ZERO),
            new SetterCase("QX_CAML_SetDeviceBaudrate", Quorix::QX_CAML_SetDeviceBaudrate, Check.NOT_ZERO),
            new SetterCase("QX_CAML_SetGenCPTimeOut", Quorix::QX_CAML_SetGenCPTimeOut, Check.NOT_ZERO));

    /** Any class with an int field {@code value} will do for an Ex getter. */
    static final class OtherHolder {
        public int value = 17;
    }

    static Handle handleOf(long value) {
        Handle h = new Handle();
        h.handle = value;
        return h;
    }

    @SuppressWarnings("removal")
    static Integer freshInteger(int value) {
        return new Integer(value);  // never a boxing cache's shared instance
    }

    static byte[] littleEndian(int value) {
        return new byte[] {(byte) value, (byte) (value >> 8), (byte) (value >> 16), (byte) (value >> 24)};
    }

    @Test
    void gettersHandTheSdkTheHandleAndWriteTheValueOnSuccess() throws Exception {
        for (Getter g : GETTERS) {
            Handle h = Devices.open(g.transport());
            Integer plain = freshInteger(41);
            IntHolder ex = new IntHolder();
            OtherHolder other = new OtherHolder();
            for (int i = 0; i < 3; i++) {
                SimControl.scriptStatus(g.sdkFunction(), 0, 1);
                SimControl.scriptOutput(g.sdkFunction(), 1, littleEndian(0x87654321));
            }
            SimControl.clearCalls();
            assertEquals(0, g.plain().call(h, plain), g.sdkFunction());
            assertEquals(0, g.ex().call(h, ex), g.sdkFunction());
            assertEquals(0, g.ex().call(h, other), g.sdkFunction());
            assertEquals(0x87654321, plain.intValue(), g.sdkFunction() + ": all 32 bits, through Integer's field");
            assertEquals(0x87654321, ex.value, g.sdkFunction());
            assertEquals(0x87654321, other.value, g.sdkFunction() + ": through the holder's own class");
            assertEquals(3, SimControl.callCount(null), g.sdkFunction() + ": one SDK call each, no other");
            long[] args = SimControl.callArgs(g.sdkFunction(), 0);
            assertEquals(2, args.length, g.sdkFunction());
            assertEquals(h.handle, args[0], g.sdkFunction() + ": the handle value as it is");
            assertTrue(args[1] != 0, g.sdkFunction() + ": an address for the value");
            Quorix.QX_CC_CloseDevice(h);
            Quorix.QX_CC_DestroyHandle(h);
        }
    }

    @Test
    void afterAFailureOnlyTheExGettersWriteTheirHolder() {
        Handle h = handleOf(0x5A5A);
        for (Getter g : GETTERS) {
            // The SDK fails and leaves the zeroed value.
            Integer plain = freshInteger(41);
            IntHolder ex = new IntHolder();
            ex.value = 42;
            SimControl.scriptStatus(g.sdkFunction(), 0x80000042, 2);
            assertEquals(0x80000042, g.plain().call(h, plain), g.sdkFunction() + ": the SDK's status");
            assertEquals(0x80000042, g.ex().call(h, ex), g.sdkFunction());
            assertEquals(41, plain.intValue(), g.sdkFunction() + ": left as it was");
            assertEquals(0, ex.value, g.sdkFunction() + ": the zeroed value");

            // The SDK fails after writing a value (the virtual SDK refuses the unknown handle).
            SimControl.scriptStatus(g.sdkFunction(), 0, 2);
            SimControl.scriptOutput(g.sdkFunction(), 1, littleEndian(77));
            SimControl.scriptOutput(g.sdkFunction(), 1, littleEndian(77));
            assertEquals(SimControl.E_HANDLE, g.plain().call(h, plain), g.sdkFunction());
            assertEquals(SimControl.E_HANDLE, g.ex().call(h, ex), g.sdkFunction());
            assertEquals(41, plain.intValue(), g.sdkFunction());
            assertEquals(77, ex.value, g.sdkFunction() + ": what the SDK left in the value");
        }
    }

    @Test
    void gettersRefuseNullsBeforeTheSdk() {
        Handle h = handleOf(0x5A5A);
        for (Getter g : GETTERS) {
            assertEquals(Quorix.STATUS_INVALID_HANDLE, g.plain().call(null, freshInteger(1)), g.sdkFunction());
            assertEquals(Quorix.STATUS_INVALID_HANDLE, g.plain().call(null, null), g.sdkFunction() + ": Handle first");
            assertEquals(Quorix.STATUS_INVALID_HANDLE, g.ex().call(null, null), g.sdkFunction());
            assertEquals(Quorix.STATUS_INVALID_PARAMETER, g.plain().call(h, null), g.sdkFunction());
            assertEquals(Quorix.STATUS_INVALID_PARAMETER, g.ex().call(h, null), g.sdkFunction());
        }
        assertEquals(0, SimControl.callCount(null), "no SDK call at all");
    }

    /** A holder whose {@code value} is not an int: not a holder of an Ex getter. */
    static final class LongHolder {
        public long value = 17;
    }

    @Test
    void anExHolderWithoutAnIntValueFieldGetsTheJvmsErrorAndNoWrite() {
        Handle h = handleOf(0x5A5A);
        for (Getter g : GETTERS) {
            LongHolder wrongType = new LongHolder();
            Object[] holders = {new Object(), "text", new int[1], wrongType};
            for (Object holder : holders) {
                SimControl.scriptStatus(g.sdkFunction(), 0, 1);
                SimControl.scriptOutput(g.sdkFunction(), 1, littleEndian(5));
                assertThrows(NoSuchFieldError.class, () -> g.ex().call(h, holder),
                        g.sdkFunction() + " with a " + holder.getClass().getSimpleName());
            }
            assertEquals(17, wrongType.value, g.sdkFunction() + ": a long field is not written as an int");
        }
    }

    @Test
    void settersRefuseWhatTheirCheckSaysAndPassEveryOtherValueAsUnsignedBits() {
        Handle h = handleOf(0x77);
        int[] values = {0, -1, 1, Integer.MAX_VALUE, Integer.MIN_VALUE};
        for (SetterCase c : SETTERS) {
            SimControl.clearCalls();
            SimControl.scriptStatus(c.sdkFunction(), 0x80000042, values.length);
            int expectedCalls = 0;
            for (int value : values) {
                boolean refused = c.check() == Check.NOT_ZERO ? value == 0 : value < 0;
                int status = c.setter().call(h, value);
                if (refused) {
                    assertEquals(Quorix.STATUS_INVALID_PARAMETER, status, c.sdkFunction() + "(" + value + ")");
                    continue;
                }
                assertEquals(0x80000042, status, c.sdkFunction() + "(" + value + "): the SDK's status");
                long[] args = SimControl.callArgs(c.sdkFunction(), expectedCalls++);
                assertEquals(2, args.length, c.sdkFunction());
                assertEquals(0x77L, args[0], c.sdkFunction());
                assertEquals(value & 0xFFFFFFFFL, args[1], c.sdkFunction() + "(" + value + ")");
            }
            assertEquals(expectedCalls, SimControl.callCount(null), c.sdkFunction() + ": refused values reach no SDK");
            assertEquals(Quorix.STATUS_INVALID_HANDLE, c.setter().call(null, 5), c.sdkFunction());
            assertEquals(Quorix.STATUS_INVALID_HANDLE, c.setter().call(null, 0), c.sdkFunction() + ": Handle first");
            assertEquals(expectedCalls, SimControl.callCount(null), c.sdkFunction());
        }
    }

    @Test
    void settingTheSyncTimeoutIsTracedBeforeAnyCheck() {
        Handle h = handleOf(0x77);
        SimControl.scriptStatus("QX_USB_SetSyncTimeOut", 0x80000042, 1);
        assertEquals(Quorix.STATUS_INVALID_PARAMETER, Quorix.QX_USB_SetSyncTimeOut(h, -1));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_USB_SetSyncTimeOut(null, 5));
        assertEquals(0x80000042, Quorix.QX_USB_SetSyncTimeOut(h, 0), "0 reaches the SDK");
        assertEquals(List.of("Enter QX_1USB_1SetSyncTimeOut.", "Enter QX_1USB_1SetSyncTimeOut.",
                "Enter QX_1USB_1SetSyncTimeOut."), trace.lines());
        // No other setting traces anything.
        Quorix.QX_USB_SetTransferSize(h, 0);
        Quorix.QX_CAML_SetGenCPTimeOut(h, 0);
        assertEquals(3, trace.lines().size());
    }
}
