package QuorixWrapper;

/**
 * Thrown by the natives of {@link Quorix} that return an object, when the SDK or the library fails.
 *
 * <p>{@code errCode} holds the SDK's status or one of the library's {@code STATUS_} codes of
 * {@link Quorix}; {@code errMsg} holds the native's fixed message, such as "EnumDevices Failed!".
 * The library creates the exception with the no-argument constructor and then sets both fields.
 */
public class CameraControlException extends Exception {

    private static final long serialVersionUID = 1L;

    /** The SDK's status or the library's code (values from 0x80000000 up are negative). */
    public int errCode;

    /** The message of the failing native. */
    public String errMsg;

    /** Creates an exception with code 0 and no message; the library sets both fields. */
    public CameraControlException() {
    }

    /**
     * Creates an exception with the given code and message.
     *
     * @param errCode the status code
     * @param errMsg  the message
     */
    public CameraControlException(int errCode, String errMsg) {
        this.errCode = errCode;
        this.errMsg = errMsg;
    }

    /** @return the message followed by the code in hexadecimal, for example "CreateHandle fail (0x80000004)" */
    @Override
    public String getMessage() {
        return String.format("%s (0x%08X)", errMsg == null ? "" : errMsg, errCode);
    }
}
