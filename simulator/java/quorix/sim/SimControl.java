package quorix.sim;

/**
 * Test access to the virtual camera SDK's control interface ({@code QuorixSimControl.h}).
 *
 * <p>Tests use it to script what SDK calls return or write, to shape the set of virtual devices,
 * to unplug a device, and to read back every SDK call the JNI library made: its arguments and
 * copies of the records and texts it passed. The methods mirror the {@code QXSIM_} functions one
 * to one; {@code docs/simulator.md} documents the semantics and each SDK function's call-log
 * entry. Every method is thread-safe and accepts null arguments without harm.
 *
 * <p>The native side lives in {@code libQuorixSimControl.so}, which links the virtual SDK
 * {@code libQuorix.so}; both must be on {@code java.library.path} (or the loader's path).
 */
public final class SimControl {
    static {
        System.loadLibrary("QuorixSimControl");
    }

    private SimControl() {}

    /** The success status. */
    public static final int OK = 0;
    /** Null, unknown or destroyed handle. */
    public static final int E_HANDLE = 0x80000000;
    /** Function or value not supported by the virtual SDK. */
    public static final int E_NOT_SUPPORTED = 0x80000001;
    /** Device opened by another handle. */
    public static final int E_BUSY = 0x80000002;
    /** Call out of order: not open, already open, grabbing, ... */
    public static final int E_CALL_ORDER = 0x80000003;
    /** Null pointer or value out of range. */
    public static final int E_PARAMETER = 0x80000004;
    /** Nothing to deliver (no frame, empty queue). */
    public static final int E_NO_DATA = 0x80000005;
    /** Out of memory, pool exhausted. */
    public static final int E_RESOURCE = 0x80000006;
    /** Nothing arrived within the timeout. */
    public static final int E_TIMEOUT = 0x80000007;
    /** Node not accessible now, or wrong access mode. */
    public static final int E_ACCESS_DENIED = 0x80000009;
    /** The caller's capacity is below what is needed. */
    public static final int E_BUFFER_TOO_SMALL = 0x8000000A;
    /** Device unplugged. */
    public static final int E_NOT_CONNECTED = 0x8000000B;
    /** No feature node of that name. */
    public static final int E_NODE_NOT_FOUND = 0x8000000C;
    /** The node exists but is of another type. */
    public static final int E_NODE_TYPE = 0x8000000D;
    /** Value outside min/max or off the increment. */
    public static final int E_OUT_OF_RANGE = 0x8000000E;
    /** {@code QX_CC_Initialize} not called. */
    public static final int E_NOT_INITIALIZED = 0x8000000F;
    /** A file cannot be opened, read or written. */
    public static final int E_FILE = 0x80000010;
    /** Input data not in its documented format, or damaged (a KD frame, lens-shading calibration data). */
    public static final int E_DATA_FORMAT = 0x80000050;
    /** Feature, device or firmware file malformed, truncated or not of its kind. */
    public static final int E_FORMAT = 0x80000020;
    /** Feature file loaded except the nodes it reports. */
    public static final int E_PARTIAL = 0x80000021;
    /** File beyond the size the function accepts. */
    public static final int E_TOO_LARGE = 0x80000022;
    /** The device's file store cannot hold the data. */
    public static final int E_STORAGE_FULL = 0x80000023;
    /** No device file of that name. */
    public static final int E_NO_SUCH_FILE = 0x80000024;
    /** Firmware made for another model. */
    public static final int E_WRONG_MODEL = 0x80000025;
    /** Firmware whose CRC-32 does not match. */
    public static final int E_CHECKSUM = 0x80000026;
    /** A register range outside the device's register map. */
    public static final int E_ADDRESS = 0x80000040;
    /** A register address or length that is not a multiple of 4. */
    public static final int E_ALIGNMENT = 0x80000041;
    /** Unknown failure. */
    public static final int E_UNKNOWN = 0x800000FF;

    // GenTL producers
    /** The path names no loadable library, or one without the GenTL functions the SDK calls. */
    public static final int E_NOT_A_PRODUCER = 0x80000030;
    /** A call into the GenTL producer failed. */
    public static final int E_PRODUCER = 0x80000031;
    /** The GenTL producer of the handle was unloaded. */
    public static final int E_UNLOADED = 0x80000032;

    /**
     * Back to the state after loading: the configured devices, the default SDK version, no scripts,
     * no handles (handles made before stay invalid), the SDK not initialised, the SDK log off, an
     * empty call log with recording on.
     */
    public static native void reset();

    /**
     * Queues {@code count} copies of {@code status} for the SDK function {@code fn} (such as
     * "QX_CC_OpenDevice"). A call takes the first queued status: a non-zero one is returned at once
     * without doing the call's work; 0 lets the call run normally.
     *
     * @return 0, or -1 for an unknown function name or a negative count
     */
    public static native int scriptStatus(String fn, int status, int count);

    /**
     * Queues bytes that the next call of {@code fn} copies over its output argument number
     * {@code argIndex} (0-based, in the C argument order) after its work, up to the capacity the
     * call was given.
     *
     * @return 0, or -1 for an unknown function or an argument that is no output of it
     */
    public static native int scriptOutput(String fn, int argIndex, byte[] bytes);

    /** Drops every queued status and output. */
    public static native void clearScripts();

    /** Sets the value {@code QX_CC_GetSDKVersion} returns (one byte per part, major first). */
    public static native void setSdkVersion(int version);

    /** Sets the value {@code QX_CC_EnumerateTls} returns. */
    public static native void setEnumerateTls(int value);

    /** Removes every virtual device; handles open on them see their device unplugged. */
    public static native void clearDevices();

    /**
     * Adds a device described by a 636-byte record, byte for byte as it is to be enumerated. The
     * record's transport type decides which enumerations list it.
     *
     * @param record the record, see {@link DeviceRecord}
     * @return the new device's index, or -1 when the record is null or not {@value
     *     DeviceRecord#SIZE} bytes long
     */
    public static native int addDevice(byte[] record);

    /** The number of virtual devices. */
    public static native int deviceCount();

    /** A copy of the 636-byte record of device {@code index}, or null when there is none. */
    public static native byte[] device(int index);

    /**
     * Unplugs ({@code false}) or plugs in again ({@code true}) device {@code index}.
     *
     * @return 0, or -1 for an unknown index
     */
    public static native int setDeviceConnected(int index, boolean connected);

    /**
     * Sets one of device {@code index}'s settings as its feature nodes would, without their range
     * and grabbing checks (a running acquisition keeps the geometry and pixel format it started
     * with). Names as in {@code QXSIM_SetDeviceSetting}: "width", "height", "pixel_format",
     * "offset_x", "offset_y", "exposure_time", "gain", "frame_rate_enable", "frame_rate",
     * "trigger_mode", "trigger_source", "test_pattern", "chunk_mode", "chunk_enable_mask",
     * "acquisition_mode", "acquisition_frame_count", "disconnect_after_frames", "reconnect_after_ms",
     * "lose_frames" (the next N frames are lost on the link), "foreign_access" (the access mode in
     * which another process holds the device; 0 none).
     *
     * @return 0, or -1 for an unknown index or name (or a null name)
     */
    public static native int setDeviceSetting(int index, String name, double value);

    /**
     * Sends device {@code index} a trigger, as TriggerSoftware does.
     *
     * @return 0, or -1 for an unknown index
     */
    public static native int fireTrigger(int index);

    /**
     * The bytes of frame {@code frameNumber} (from 1) of test pattern {@code pattern} (a
     * TestPattern value, 0 the device's own) in a pixel format, exactly as the virtual cameras
     * stream it.
     *
     * @return the frame, or null for a pixel format the patterns do not know
     */
    public static native byte[] expectedFrame(int pattern, int pixelFormat, int width, int height, int frameNumber);

    /** Software triggers of device {@code index} not yet used by an acquisition; -1 for an unknown index. */
    public static native int pendingTriggers(int index);

    /**
     * Whether notification of the device event {@code eventName} is on for device {@code index}:
     * 1 on, 0 off, -1 for an unknown index or a null name.
     */
    public static native int eventNotified(int index, String eventName);

    /**
     * Sets one value of the network interface {@code interfaceId}: "mtu" (576..9000), "host_ip" or
     * "mask" (the address as an unsigned 32-bit value, first number of the dotted text in the most
     * significant byte).
     *
     * @return 0, or -1 for an unknown interface or name, a value out of range or a null argument
     */
    public static native int setInterfaceSetting(String interfaceId, String name, double value);

    /** The identifier of the interface device {@code index} sits behind, or null when there is none. */
    public static native String deviceInterface(int index);

    /** The exception message type of an unplugged device ({@code QX_EXCEPTION_DEV_DISCONNECT}). */
    public static final int EXCEPTION_DEV_DISCONNECT = 0x00008001;

    /**
     * Device {@code index} raises an event for every handle that has it open. Each handle receives
     * it on an SDK thread of the virtual SDK, never on the caller's thread: its named callback of
     * that name, then its all-event callback. The fields reach the event record as given
     * ({@code eventId} and {@code streamChannel} keep their low 16 bits); a null {@code data} gives
     * no data. An event of the device's event list (AcquisitionStart, ExposureEnd, ...) is raised
     * only while its notification is on; any other name always.
     *
     * @return the number of handles it was queued for, or -1 for an unknown index or a null name
     */
    public static native int raiseDeviceEvent(int index, String name, int eventId, int streamChannel, long blockId,
            long timestamp, byte[] data);

    /**
     * As {@link #raiseDeviceEvent}, with the event name as raw bytes (up to a first 0 byte; more than
     * 127 bytes fill the record's name field without a terminator).
     */
    public static native int raiseDeviceEventRaw(int index, byte[] name, int eventId, int streamChannel, long blockId,
            long timestamp, byte[] data);

    /**
     * Device {@code index} reports an exception with {@code messageType} to the exception callback of
     * every handle that has it open, on an SDK thread.
     *
     * @return the number of handles it was queued for, or -1 for an unknown index
     */
    public static native int raiseException(int index, int messageType);

    /**
     * Scripts the stream packets of GigE device {@code index} that are lost when first sent: packet
     * numbers from 1, counted over the device's stream from this call on (null or empty clears the
     * script). How often each one's resends are lost too is the setting
     * "lost_packet_resend_fails" ({@link #setDeviceSetting}).
     *
     * @return 0, or -1 for an unknown index or a number below 1
     */
    public static native int setLostPackets(int index, long[] packets);

    /** Switches call recording on or off. */
    public static native void setRecording(boolean on);

    /** Empties the call log. */
    public static native void clearCalls();

    /** The number of logged calls of {@code fn}, or of all functions when {@code fn} is null. */
    public static native int callCount(String fn);

    /** The name of logged call number {@code sequence} (over all functions), or null. */
    public static native String callName(int sequence);

    /**
     * The arguments of the {@code index}-th logged call of {@code fn} (-1: the latest), pointers
     * and values as 64-bit integers in C argument order; null when there is no such call. A null
     * {@code fn} counts over all calls.
     */
    public static native long[] callArgs(String fn, int index);

    /**
     * Blob number {@code blob} (an input record or text, in argument order) of that call; null for
     * a null pointer or an absent call or blob.
     */
    public static native byte[] callBlob(String fn, int index, int blob);
}
