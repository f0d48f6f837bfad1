package quorix.tests.gentl;

import static org.junit.jupiter.api.Assertions.*;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import java.lang.reflect.Constructor;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import org.junit.jupiter.api.Test;
import quorix.tests.SdkTest;

/**
 * Every native that takes a Handle, called with a GenTL handle while it grabs and again once its
 * producer is unloaded: each one answers with a status or an exception, whatever the virtual SDK
 * serves for such a handle, and none brings the VM down.
 */
class GenTLHandleSweepTest extends SdkTest {

    static List<Method> handleNatives() {
        List<Method> natives = new ArrayList<>();
        for (Method m : Quorix.class.getDeclaredMethods()) {
            int mod = m.getModifiers();
            if (!Modifier.isNative(mod) || !Modifier.isStatic(mod) || m.getParameterCount() == 0) continue;
            if (m.getParameterTypes()[0] != Handle.class || m.getName().equals("QX_CC_DestroyHandle")) continue;
            natives.add(m);
        }
        natives.sort(Comparator.comparing(Method::toString));
        return natives;
    }

    @SuppressWarnings("removal") // fresh holders per call
    static Object argument(Class<?> type, Handle handle) {
        if (type == Handle.class) return handle;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == short.class) return (short) 0;
        if (type == byte.class) return (byte) 0;
        if (type == float.class) return 0f;
        if (type == double.class) return 0.0;
        if (type == boolean.class) return false;
        if (type == char.class) return 'a';
        if (type == String.class) return "Width";
        if (type == byte[].class) return new byte[1 << 16];
        if (type == int[].class) return new int[16];
        if (type == Integer.class || type == Object.class) return new Integer(0);
        if (type == Long.class) return new Long(0);
        if (type == Float.class) return new Float(0);
        if (type == Boolean.class) return new Boolean(false);
        if (type.isEnum()) return type.getEnumConstants()[0];
        if (type.isInterface() || Modifier.isAbstract(type.getModifiers())) return null;
        try {
            Constructor<?> constructor = type.getDeclaredConstructor();
            constructor.setAccessible(true);
            return constructor.newInstance();
        } catch (ReflectiveOperationException e) {
            return null;
        }
    }

    static void sweep(Handle handle) throws Exception {
        for (Method m : handleNatives()) {
            Object[] args = Arrays.stream(m.getParameterTypes()).map(t -> argument(t, handle)).toArray();
            try {
                m.invoke(null, args);
            } catch (InvocationTargetException e) {
                // A native the library does not export yet cannot be linked (swept once it is), and a
                // holder of another type than the native's lacks the field it looks up: both are
                // the Java side's errors, not answers of the SDK.
                if (e.getCause() instanceof UnsatisfiedLinkError || e.getCause() instanceof NoSuchFieldError) continue;
                assertTrue(e.getCause() instanceof CameraControlException, m + " threw " + e.getCause());
            }
        }
    }

    @Test
    void everyHandleNativeAnswersForAGenTLHandle() throws Exception {
        String viky = VikyProducerTest.viky();
        Handle handle = Quorix.QX_CC_CreateHandleByGenTL(
                Quorix.QX_CC_EnumDevicesByGenTL(Quorix.QX_CC_EnumInterfacesByGenTL(viky).get(0)).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(handle));
        assertEquals(0, Quorix.QX_CC_StartGrabbing(handle));
        sweep(handle);
        assertEquals(0, Quorix.QX_CC_UnloadGenTLLibrary(viky));
        sweep(handle);
        assertEquals(0, Quorix.QX_CC_DestroyHandle(handle));
    }
}
