package QuorixWrapper;

/**
 * Receives the SDK's exception messages for a handle, such as a lost connection; registered with
 * {@link Quorix#QX_CC_RegisterExceptionCallBack(QuorixDefines.Handle, CameraExceptionCallBack)}.
 *
 * <p>Runs on an SDK thread that is attached to the VM for the length of the call. Nothing is reused
 * between calls: the only argument is the message type.
 */
@FunctionalInterface
public interface CameraExceptionCallBack {
    /**
     * Called once per exception message.
     *
     * @param msgType the SDK's message type (an unsigned 32-bit value)
     * @return ignored
     */
    int OnExceptionCallBack(int msgType);
}
