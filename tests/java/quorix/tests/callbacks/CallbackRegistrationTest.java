package quorix.tests.callbacks;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import QuorixWrapper.CameraAllEventCallBack;
import QuorixWrapper.CameraEventCallBack;
import QuorixWrapper.CameraExceptionCallBack;
import QuorixWrapper.CameraImageCallBack;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.AllEventCallBack;
import QuorixWrapper.QuorixDefines.EventCallBack;
import QuorixWrapper.QuorixDefines.ExceptionCallBack;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.ImageCallBack;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.function.ToLongFunction;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;
import quorix.sim.SimControl;

/** What the registration natives hand the SDK, and what they keep in the Handle. */
class CallbackRegistrationTest extends CallbackTest {
    private static final String EVENT = "ExposureEnd";

    /** One of the eight registration overloads, with the SDK calls it makes. */
    static final class Overload {
        final String label;
        final String register;       // SDK function of a registration with an object
        final String deregister;     // SDK function of a registration with null
        final boolean named;         // the SDK call carries the event name as its second argument
        final ToLongFunction<Handle> context;
        final Registrar registrar;

        Overload(String label, String register, String deregister, boolean named, ToLongFunction<Handle> context,
                Registrar registrar) {
            this.label = label;
            this.register = register;
            this.deregister = deregister;
            this.named = named;
            this.context = context;
            this.registrar = registrar;
        }

        int register(Handle h) { return registrar.register(h, false); }
        int deregister(Handle h) { return registrar.register(h, true); }
        /** Index of the user pointer (the context) in the SDK call's arguments. */
        int userArg() { return named ? 3 : 2; }
        int functionArg() { return named ? 2 : 1; }

        @Override
        public String toString() { return label; }
    }

    interface Registrar {
        int register(Handle h, boolean withNull);
    }

    static Stream<Overload> overloads() {
        ToLongFunction<Handle> image = h -> h.imageCallParam;
        ToLongFunction<Handle> event = h -> h.eventCallParam;
        ToLongFunction<Handle> exception = h -> h.exceptionCallParam;
        return Stream.of(
                new Overload("image", "QX_CC_RegisterImageCallBackExJava", "QX_CC_RegisterImageCallBackEx", false, image,
                        (h, n) -> Quorix.QX_CC_RegisterImageCallBack(h, n ? null : (CameraImageCallBack) (d, i) -> 0)),
                new Overload("image with Handle", "QX_CC_RegisterImageCallBackExJava", "QX_CC_RegisterImageCallBackEx",
                        false, image,
                        (h, n) -> Quorix.QX_CC_RegisterImageCallBack(h, n ? null : (ImageCallBack) (d, i, x) -> 0)),
                new Overload("event", "QX_CC_RegisterEventCallBackExJava", "QX_CC_RegisterEventCallBackEx", true, event,
                        (h, n) -> Quorix.QX_CC_RegisterEventCallBack(h, EVENT, n ? null : (CameraEventCallBack) i -> 0)),
                new Overload("event with Handle", "QX_CC_RegisterEventCallBackExJava", "QX_CC_RegisterEventCallBackEx",
                        true, event,
                        (h, n) -> Quorix.QX_CC_RegisterEventCallBack(h, EVENT, n ? null : (EventCallBack) (i, x) -> 0)),
                new Overload("all events", "QX_CC_RegisterAllEventCallBackJava", "QX_CC_RegisterAllEventCallBack", false,
                        event,
                        (h, n) -> Quorix.QX_CC_RegisterAllEventCallBack(h, n ? null : (CameraAllEventCallBack) i -> 0)),
                new Overload("all events with Handle", "QX_CC_RegisterAllEventCallBackJava",
                        "QX_CC_RegisterAllEventCallBack", false, event,
                        (h, n) -> Quorix.QX_CC_RegisterAllEventCallBack(h, n ? null : (AllEventCallBack) (i, x) -> 0)),
                new Overload("exception", "QX_CC_RegisterExceptionCallBack", "QX_CC_RegisterExceptionCallBack", false,
                        exception,
                        (h, n) -> Quorix.QX_CC_RegisterExceptionCallBack(h, n ? null : (CameraExceptionCallBack) m -> 0)),
                new Overload("exception with Handle", "QX_CC_RegisterExceptionCallBack", "QX_CC_RegisterExceptionCallBack",
                        false, exception,
                        (h, n) -> Quorix.QX_CC_RegisterExceptionCallBack(h, n ? null : (ExceptionCallBack) (m, x) -> 0)));
    }

    private static long[] latest(String fn) {
        long[] args = SimControl.callArgs(fn, -1);
        assertNotNull(args, fn + " was not called");
        return args;
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("overloads")
    void registrationHandsTheSdkADispatchFunctionAndTheContextItStores(Overload o) {
        assertEquals(0, o.register(handle));
        long context = o.context.applyAsLong(handle);
        assertNotEquals(0L, context, "context address stored in the Handle");
        long[] args = latest(o.register);
        assertEquals(handle.handle, args[0]);
        assertNotEquals(0L, args[o.functionArg()], "a dispatch function");
        assertEquals(context, args[o.userArg()], "the user pointer is the context");
        if (o.named) {
            assertArrayEquals(EVENT.getBytes(StandardCharsets.UTF_8), SimControl.callBlob(o.register, -1, 0));
        }
        if (!o.deregister.equals(o.register)) assertEquals(0, SimControl.callCount(o.deregister));
    }

    @Test
    void eachKindHasItsOwnDispatchFunctionSharedByBothForms() {
        List<Overload> all = overloads().toList();
        long[] functions = new long[all.size()];
        for (int i = 0; i < all.size(); i++) {
            Overload o = all.get(i);
            assertEquals(0, o.register(handle), o.label);
            functions[i] = latest(o.register)[o.functionArg()];
        }
        for (int i = 0; i < functions.length; i += 2) {
            assertEquals(functions[i], functions[i + 1], "both forms of " + all.get(i).label);
            for (int j = i + 2; j < functions.length; j += 2) {
                assertNotEquals(functions[i], functions[j], all.get(i).label + " / " + all.get(j).label);
            }
        }
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("overloads")
    void aNullCallbackDeregistersAndNeverTouchesTheContext(Overload o) {
        assertEquals(0, o.deregister(handle));
        assertEquals(0L, o.context.applyAsLong(handle), "no context for a deregistration");
        long[] args = latest(o.deregister);
        assertEquals(handle.handle, args[0]);
        assertEquals(0L, args[o.functionArg()]);
        assertEquals(0L, args[o.userArg()]);
        if (o.named) {
            assertArrayEquals(EVENT.getBytes(StandardCharsets.UTF_8), SimControl.callBlob(o.deregister, -1, 0));
        }

        assertEquals(0, o.register(handle));
        long context = o.context.applyAsLong(handle);
        assertEquals(0, o.deregister(handle));
        assertEquals(context, o.context.applyAsLong(handle), "the context stays after a deregistration");
        assertEquals(0, o.register(handle));
        assertEquals(context, o.context.applyAsLong(handle), "and serves the next registration");
        assertEquals(context, latest(o.register)[o.userArg()]);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("overloads")
    void reRegistrationReusesTheContext(Overload o) {
        assertEquals(0, o.register(handle));
        long context = o.context.applyAsLong(handle);
        assertEquals(0, o.register(handle));
        assertEquals(context, o.context.applyAsLong(handle));
        assertEquals(2, SimControl.callCount(o.register));
        assertEquals(context, SimControl.callArgs(o.register, 0)[o.userArg()]);
        assertEquals(context, SimControl.callArgs(o.register, 1)[o.userArg()]);
    }

    @Test
    void namedAndAllEventRegistrationsShareOneContext() {
        assertEquals(0, Quorix.QX_CC_RegisterEventCallBack(handle, EVENT, (CameraEventCallBack) i -> 0));
        long context = handle.eventCallParam;
        assertEquals(0, Quorix.QX_CC_RegisterAllEventCallBack(handle, (AllEventCallBack) (i, h) -> 0));
        assertEquals(context, handle.eventCallParam);
        assertEquals(context, latest("QX_CC_RegisterAllEventCallBackJava")[2]);
        assertEquals(0L, handle.imageCallParam);
        assertEquals(0L, handle.exceptionCallParam);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("overloads")
    void theSdkStatusIsReturnedAndAFailedRegistrationKeepsItsContext(Overload o) {
        SimControl.scriptStatus(o.register, 0x80000042, 1);
        assertEquals(0x80000042, o.register(handle));
        assertNotEquals(0L, o.context.applyAsLong(handle));
        SimControl.scriptStatus(o.deregister, 0x80000043, 1);
        assertEquals(0x80000043, o.deregister(handle));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("overloads")
    void aNullHandleIsRefusedBeforeTheSdk(Overload o) {
        for (boolean withNull : new boolean[] {false, true}) {
            assertEquals(Quorix.STATUS_INVALID_HANDLE, o.registrar.register(null, withNull));
        }
        assertEquals(0, SimControl.callCount(null));
        // Only the frame registration writes a trace line for it.
        List<String> expected = o.label.startsWith("image")
                ? List.of("RegisterImageCallBackBase handle is null", "RegisterImageCallBackBase handle is null")
                : List.of();
        assertEquals(expected, trace.lines());
    }

    @Test
    void theFrameDeregistrationIsTraced() {
        assertEquals(0, Quorix.QX_CC_RegisterImageCallBack(handle, (CameraImageCallBack) null));
        assertEquals(0, Quorix.QX_CC_RegisterImageCallBack(handle, (ImageCallBack) null));
        assertEquals(List.of("RegisterImageCallBackBase callBack is null", "RegisterImageCallBackBase callBack is null"),
                trace.lines());
    }

    @Test
    void aNullEventNameIsRefusedEvenWithANullCallback() {
        int invalid = Quorix.STATUS_INVALID_PARAMETER;
        assertEquals(invalid, Quorix.QX_CC_RegisterEventCallBack(handle, null, (CameraEventCallBack) i -> 0));
        assertEquals(invalid, Quorix.QX_CC_RegisterEventCallBack(handle, null, (EventCallBack) (i, h) -> 0));
        assertEquals(invalid, Quorix.QX_CC_RegisterEventCallBack(handle, null, (CameraEventCallBack) null));
        assertEquals(invalid, Quorix.QX_CC_RegisterEventCallBack(handle, null, (EventCallBack) null));
        assertEquals(Quorix.STATUS_INVALID_HANDLE, Quorix.QX_CC_RegisterEventCallBack(null, null, (EventCallBack) null),
                "the Handle is tested first");
        assertEquals(0L, handle.eventCallParam);
        assertEquals(0, SimControl.callCount(null));
        assertEquals(List.of(), trace.lines());
    }

    @Test
    void notificationSwitchesPassTheNameAndReturnTheSdkStatus() {
        for (String fn : new String[] {"QX_CC_EventNotificationOn", "QX_CC_EventNotificationOff"}) {
            boolean on = fn.endsWith("On");
            java.util.function.BiFunction<Handle, String, Integer> call =
                    on ? Quorix::QX_CC_EventNotificationOn : Quorix::QX_CC_EventNotificationOff;
            assertEquals(Quorix.STATUS_INVALID_HANDLE, call.apply(null, EVENT));
            assertEquals(Quorix.STATUS_INVALID_HANDLE, call.apply(null, null));
            assertEquals(Quorix.STATUS_INVALID_PARAMETER, call.apply(handle, null));
            assertEquals(0, SimControl.callCount(fn));

            SimControl.scriptStatus(fn, 0x80000051, 1);
            assertEquals(0x80000051, call.apply(handle, "Événement"));
            assertEquals(handle.handle, latest(fn)[0]);
            assertArrayEquals("Événement".getBytes(StandardCharsets.UTF_8), SimControl.callBlob(fn, -1, 0),
                    "modified UTF-8 of the name");
        }
    }

    @Test
    void destroyReleasesEveryContextTheEventContextIncluded() {
        long sdkHandle = handle.handle;
        overloads().forEach(o -> assertEquals(0, o.register(handle), o.label));
        assertTrue(handle.imageCallParam != 0 && handle.eventCallParam != 0 && handle.exceptionCallParam != 0);
        assertEquals(0, Quorix.QX_CC_DestroyHandle(handle));
        assertEquals(0L, handle.imageCallParam);
        assertEquals(0L, handle.eventCallParam);
        assertEquals(0L, handle.exceptionCallParam);
        assertEquals(sdkHandle, handle.handle);
        // A second destroy finds nothing left to release and only reaches the SDK.
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_DestroyHandle(handle));
    }
}
