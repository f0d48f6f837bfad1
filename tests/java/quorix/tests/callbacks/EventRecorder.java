package quorix.tests.callbacks;

import static org.junit.jupiter.api.Assertions.assertNotNull;

import QuorixWrapper.CameraAllEventCallBack;
import QuorixWrapper.CameraEventCallBack;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.AllEventCallBack;
import QuorixWrapper.QuorixDefines.EventCallBack;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_EVENT_OUT_INFO;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * Records every event call of both kinds and both forms. The library refills one cached object on
 * every call, so what the call saw is copied out while it runs.
 */
final class EventRecorder implements CameraEventCallBack, EventCallBack, CameraAllEventCallBack, AllEventCallBack {
    /** One call: its method, the Handle it received (null for the plain form) and what it saw. */
    record Call(String method, Handle handle, QX_EVENT_OUT_INFO info, String name, int size, byte[] data,
            Thread thread) {}

    /** The four registrations of an event callback. */
    enum Form {
        NAMED, NAMED_WITH_HANDLE, ALL, ALL_WITH_HANDLE;

        boolean all() { return this == ALL || this == ALL_WITH_HANDLE; }
        boolean withHandle() { return this == NAMED_WITH_HANDLE || this == ALL_WITH_HANDLE; }
        String method() { return all() ? "OnAllEventCallBack" : "OnEventCallBack"; }

        /** Registers the recorder in this form; a named form for the event {@code name}. */
        int register(Handle h, String name, EventRecorder r) {
            return switch (this) {
                case NAMED -> Quorix.QX_CC_RegisterEventCallBack(h, name, (CameraEventCallBack) r);
                case NAMED_WITH_HANDLE -> Quorix.QX_CC_RegisterEventCallBack(h, name, (EventCallBack) r);
                case ALL -> Quorix.QX_CC_RegisterAllEventCallBack(h, (CameraAllEventCallBack) r);
                case ALL_WITH_HANDLE -> Quorix.QX_CC_RegisterAllEventCallBack(h, (AllEventCallBack) r);
            };
        }
    }

    private final BlockingQueue<Call> calls = new LinkedBlockingQueue<>();

    private int take(String method, QX_EVENT_OUT_INFO info, Handle h) {
        byte[] data = info.eventData == null ? null : info.eventData.clone();
        calls.add(new Call(method, h, info, info.eventName, info.eventDataSize, data, Thread.currentThread()));
        return 0;
    }

    @Override
    public int OnEventCallBack(QX_EVENT_OUT_INFO info) { return take("OnEventCallBack", info, null); }

    @Override
    public int OnEventCallBack(QX_EVENT_OUT_INFO info, Handle h) { return take("OnEventCallBack", info, h); }

    @Override
    public int OnAllEventCallBack(QX_EVENT_OUT_INFO info) { return take("OnAllEventCallBack", info, null); }

    @Override
    public int OnAllEventCallBack(QX_EVENT_OUT_INFO info, Handle h) { return take("OnAllEventCallBack", info, h); }

    /** The next call, waiting for it up to ten seconds (delivery on an SDK thread of its own). */
    Call next() throws InterruptedException {
        Call call = calls.poll(10, TimeUnit.SECONDS);
        assertNotNull(call, "no event delivered");
        return call;
    }

    /** The calls made so far, in order. */
    List<Call> calls() {
        return new ArrayList<>(calls);
    }
}
