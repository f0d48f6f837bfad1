import QuorixWrapper.CameraAllEventCallBack;
import QuorixWrapper.CameraControlException;
import QuorixWrapper.CameraEventCallBack;
import QuorixWrapper.CameraExceptionCallBack;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_EVENT_OUT_INFO;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * Device events and a lost connection: switches on the notification of a few device events,
 * listens to one of them by name and to all of them with a second registration, and registers an
 * exception callback. While the camera streams, the main thread prints the events counted per
 * second. When the exception callback reports that the camera is gone, the main thread closes the
 * handle and reconnects: it looks for the same camera again and reopens it.
 *
 * <pre>
 * QUORIX_SIM_CONFIG=examples/events.ini scripts/demo.sh EventsExample [serial number] [seconds, default 10]
 * </pre>
 *
 * {@code examples/events.ini} configures a virtual camera that unplugs itself after a number of
 * frames and comes back a moment later, so that the disconnect and the reconnect show; with the
 * built-in cameras only the events show. A real camera is reopened when it is plugged in again
 * within the reconnect's wait.
 *
 * <p>Named-event and all-event registrations of one handle share one receiver in the library: the
 * object registered last receives the events of both registrations. The listener therefore
 * implements both interfaces. The callbacks run on SDK threads; the reconnect runs on the main
 * thread, since a handle must not be destroyed from one of its own callbacks.
 */
public final class EventsExample {
    private static final String[] EVENTS = {"AcquisitionStart", "FrameStart", "ExposureEnd", "AcquisitionEnd"};
    private static final String NAMED_EVENT = "ExposureEnd";
    private static final double RECONNECT_SECONDS = 10;
    /** The exception message type of a device that was unplugged or became unreachable. */
    private static final int DEVICE_DISCONNECTED = 0x00008001;

    private EventsExample() {}

    /**
     * Counts events by name, apart for the two registrations: each event of {@link #NAMED_EVENT}
     * arrives twice, once through the named registration and once through the all-event one.
     * Waits for an exception message.
     */
    private static final class Listener implements CameraEventCallBack, CameraAllEventCallBack, CameraExceptionCallBack {
        private final Map<String, Long> named = new TreeMap<>();
        private final Map<String, Long> all = new TreeMap<>();
        final CountDownLatch lost = new CountDownLatch(1);

        @Override
        public int OnEventCallBack(QX_EVENT_OUT_INFO info) {
            return count(named, info);
        }

        @Override
        public int OnAllEventCallBack(QX_EVENT_OUT_INFO info) {
            return count(all, info);
        }

        private synchronized int count(Map<String, Long> counts, QX_EVENT_OUT_INFO info) {
            counts.merge(info.eventName, 1L, Long::sum);
            return 0;
        }

        @Override
        public int OnExceptionCallBack(int msgType) {
            System.out.printf("  exception callback: message type 0x%08X%s%n", msgType,
                    msgType == DEVICE_DISCONNECTED ? " (device disconnected)" : "");
            lost.countDown();
            return 0;
        }

        /** The counts since the last call, as text; the counts start again. */
        synchronized String drain() {
            String text = named.isEmpty() && all.isEmpty() ? "no events"
                    : "named " + named + ", all " + all;
            named.clear();
            all.clear();
            return text;
        }
    }

    public static void main(String[] args) throws CameraControlException, InterruptedException {
        ExampleSupport.Camera camera = ExampleSupport.start(args);
        double seconds = ExampleSupport.seconds(args, 10.0);
        Listener listener = new Listener();
        boolean lost = stream(camera, listener, seconds);
        QX_CC_DEVICE_INFO device = camera.device;
        camera.close();
        if (lost) {
            System.out.println("Camera lost; handle closed and destroyed. Reconnecting ...");
            ExampleSupport.Camera again = reconnect(device);
            if (again == null) {
                System.out.printf("The camera did not come back within %.0f s.%n", RECONNECT_SECONDS);
            } else {
                System.out.println("Reopened " + again.name + "; streaming again for 2 s:");
                stream(again, new Listener(), 2);
                again.close();
            }
        }
        Quorix.QX_CC_Finalize();
    }

    /**
     * Registers the callbacks, switches the events on and streams until the time is up or the
     * camera is lost; prints the events of each second. Returns whether the camera was lost.
     */
    private static boolean stream(ExampleSupport.Camera camera, Listener listener, double seconds)
            throws InterruptedException {
        Handle handle = camera.handle;
        ExampleSupport.tryCall("exception callback", Quorix.QX_CC_RegisterExceptionCallBack(handle, listener));
        for (String event : EVENTS) {
            ExampleSupport.tryCall("notification of " + event, Quorix.QX_CC_EventNotificationOn(handle, event));
        }
        ExampleSupport.tryCall("callback for " + NAMED_EVENT,
                Quorix.QX_CC_RegisterEventCallBack(handle, NAMED_EVENT, (CameraEventCallBack) listener));
        ExampleSupport.tryCall("callback for all events",
                Quorix.QX_CC_RegisterAllEventCallBack(handle, (CameraAllEventCallBack) listener));
        if (!ExampleSupport.tryCall("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(handle))) {
            return false;
        }
        long end = System.nanoTime() + (long) (seconds * 1e9);
        boolean lost = false;
        while (!lost && System.nanoTime() < end) {
            lost = listener.lost.await(1, TimeUnit.SECONDS) || !Quorix.QX_CC_IsDeviceConnected(handle);
            System.out.println("  events: " + listener.drain());
        }
        // After a loss these may fail; the handle is closed and destroyed next in any case.
        Quorix.QX_CC_StopGrabbing(handle);
        for (String event : EVENTS) {
            Quorix.QX_CC_EventNotificationOff(handle, event);
        }
        Thread.sleep(200);  // events still on their way, AcquisitionEnd among them
        System.out.println("  events: " + listener.drain());
        return lost;
    }

    /** Looks for the same camera until it is plugged in again, and opens it; null when it stays away. */
    private static ExampleSupport.Camera reconnect(QX_CC_DEVICE_INFO device)
            throws CameraControlException, InterruptedException {
        String serial = ExampleSupport.serialOf(device);
        long end = System.nanoTime() + (long) (RECONNECT_SECONDS * 1e9);
        while (System.nanoTime() < end) {
            QX_CC_DEVICE_INFO found = ExampleSupport.findCamera(serial);
            if (found != null) {
                ExampleSupport.Camera camera = ExampleSupport.open(found);
                if (camera != null) {
                    return camera;
                }
            }
            Thread.sleep(500);
        }
        return null;
    }
}
