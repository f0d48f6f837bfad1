package QuorixWrapper;

/**
 * Receives a named device event of a handle; registered with
 * {@link Quorix#QX_CC_RegisterEventCallBack(QuorixDefines.Handle, String, CameraEventCallBack)}.
 *
 * <p>Runs on an SDK thread that the SDK has attached to the VM. The event object is reused for every
 * event of the handle and refilled by the next one; copy what you need before returning.
 * Named-event and all-event registrations of one handle share one context, so the latest registered
 * object of either kind receives both kinds of events; an object registered for both should
 * implement {@link CameraAllEventCallBack} too.
 */
@FunctionalInterface
public interface CameraEventCallBack {
    /**
     * Called once per event.
     *
     * @param info the event's information and data
     * @return ignored
     */
    int OnEventCallBack(QuorixDefines.QX_EVENT_OUT_INFO info);
}
