package QuorixWrapper;

/**
 * Receives each frame of a handle; registered with
 * {@link Quorix#QX_CC_RegisterImageCallBack(QuorixDefines.Handle, CameraImageCallBack)}.
 *
 * <p>Runs on an SDK thread that the SDK has attached to the VM, never on the thread that
 * registered it; frames of one handle arrive one at a time. The byte array and the
 * frame-information object are reused for every frame of the handle: the array is at least
 * {@code info.frameLen} bytes long (it grows with larger frames and never shrinks, so bytes past
 * {@code frameLen} are left from earlier frames), and both are refilled by the next frame. Copy what
 * you need before returning.
 */
@FunctionalInterface
public interface CameraImageCallBack {
    /**
     * Called once per frame.
     *
     * @param data the frame's bytes from index 0 to {@code info.frameLen}
     * @param info the frame's information (no chunk data)
     * @return ignored
     */
    int OnImageCallBack(byte[] data, QuorixDefines.QX_FRAME_OUT_INFO info);
}
