package QuorixWrapper;

/**
 * Receives every device event of a handle; registered with
 * {@link Quorix#QX_CC_RegisterAllEventCallBack(QuorixDefines.Handle, CameraAllEventCallBack)}.
 *
 * <p>Runs on an SDK thread that the SDK has attached to the VM. The event object is reused for every
 * event of the handle and refilled by the next one; copy what you need before returning. Shares its
 * context with the named-event registration of the handle (see {@link CameraEventCallBack}).
 */
@FunctionalInterface
public interface CameraAllEventCallBack {
    /**
     * Called once per event.
     *
     * @param info the event's information and data
     * @return ignored
     */
    int OnAllEventCallBack(QuorixDefines.QX_EVENT_OUT_INFO info);
}
