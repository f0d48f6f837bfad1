package QuorixWrapper;

import java.util.ArrayList;

import QuorixWrapper.QuorixDefines.*;

/**
 * The Quorix camera SDK for Java: every function of the SDK's camera-control interface as a static
 * native method of the same name, implemented by the native library {@code QuorixWrapper}, which
 * this class loads with {@code System.loadLibrary("QuorixWrapper")} (so {@code -Djava.library.path}
 * decides where it comes from).
 *
 * <p>Each native reports its outcome in one of two fixed ways:
 * <ul>
 * <li><b>Status</b>: the method returns an {@code int}, 0 ({@link #STATUS_OK}) on success and
 * otherwise either the SDK's own status, passed through unchanged, or one of the library's
 * {@code STATUS_} codes below. Codes from 0x80000000 up are negative in Java. Whether output objects
 * are written after a failure differs per method and is stated on each.</li>
 * <li><b>Throwing</b>: the method returns an object and on failure throws
 * {@link CameraControlException}, whose {@code errCode} holds the SDK's status or a library code and
 * whose {@code errMsg} holds a fixed message; nothing is returned or changed then.</li>
 * </ul>
 * A few methods return a value of another kind and neither throw nor return a status
 * ({@link #QX_CC_GetSDKVersion}, {@link #QX_CC_EnumerateTls}, {@link #QX_CC_IsDeviceConnected},
 * {@link #QX_CC_IsDeviceAccessible}, {@link #QX_CC_GetOptimalPacketSize}).
 *
 * <p>Every method that takes a {@link Handle} returns {@link #STATUS_INVALID_HANDLE} (or throws with
 * it) when the {@code Handle} itself is null; its {@code handle} field is passed to the SDK as it is.
 * Strings reach the SDK as their modified UTF-8 bytes. A length taken from a Java field never exceeds
 * the length of the array it describes.
 *
 * <p><b>Holders.</b> Methods that take an {@link Integer}, {@link Float} or {@link Boolean} overwrite
 * that object's internal {@code value} field. Pass a fresh object made for the call, never a cached
 * one such as the result of {@code Integer.valueOf}, {@code Boolean.FALSE} or an autoboxed literal:
 * overwriting a shared instance changes that value for the whole VM. The {@code ...Ex} variants that
 * take an {@code Object} write the field {@code value} of whatever object they are given;
 * {@link IntHolder} and {@link BooleanHolder} are made for them.
 *
 * <p><b>Threads.</b> The library starts no threads and takes no locks. Frame and event callbacks run
 * on SDK threads; see the callback interfaces for the objects they receive.
 */
public final class Quorix {

    static {
        System.loadLibrary("QuorixWrapper");
    }

    private Quorix() {
    }

    // ---------------------------------------------------------------------------------------------
    // Status codes of the library (they share the SDK's code space)
    // ---------------------------------------------------------------------------------------------

    /** Success. */
    public static final int STATUS_OK = 0;
    /** The {@code Handle} argument is null (also: a null SDK log path). */
    public static final int STATUS_INVALID_HANDLE = 0x80000000;
    /** A variant the library cannot map: a transport type of the device record, a bitmap layout. */
    public static final int STATUS_NOT_SUPPORTED = 0x80000001;
    /** A required argument is null or out of range, or a Java object lacks the shape needed. */
    public static final int STATUS_INVALID_PARAMETER = 0x80000004;
    /** A Java object or list could not be created, or the SDK gave chunk data without its list. */
    public static final int STATUS_RESOURCE_FAILURE = 0x80000006;
    /** A JNI class, constructor or field look-up failed, or adding to a Java list failed. */
    public static final int STATUS_PRECONDITION_FAILED = 0x80000008;
    /** A Java array is too small for the data, or a length exceeds its array. */
    public static final int STATUS_BUFFER_TOO_SMALL = 0x8000000A;
    /** The class of a Java argument could not be obtained. */
    public static final int STATUS_UNKNOWN_ERROR = 0x800000FF;

    // ---------------------------------------------------------------------------------------------
    // Transport-layer types: bit values; the enumerations take an OR of them, and
    // QX_CC_DEVICE_INFO.transportLayerType holds one of them
    // ---------------------------------------------------------------------------------------------

    /** GigE Vision device (variant {@code gigEInfo}). */
    public static final int QX_GIGE_DEVICE = 0x1;
    /** USB3 Vision device (variant {@code usb3VInfo}). */
    public static final int QX_USB_DEVICE = 0x4;
    /** Camera Link device behind a serial port (variant {@code camLinfo}). */
    public static final int QX_CAMERALINK_DEVICE = 0x8;
    /** Virtual GigE device (variant {@code gigEInfo}). */
    public static final int QX_VIR_GIGE_DEVICE = 0x10;
    /** Virtual USB3 device (variant {@code usb3VInfo}). */
    public static final int QX_VIR_USB_DEVICE = 0x20;
    /** GigE device reached through a GenTL producer (variant {@code gigEInfo}). */
    public static final int QX_GENTL_GIGE_DEVICE = 0x40;
    /** CML: Camera Link frame grabber device (variant {@code cmlInfo}). */
    public static final int QX_GENTL_CAMERALINK_DEVICE = 0x80;
    /** CXP: CoaXPress frame grabber device (variant {@code cxpInfo}). */
    public static final int QX_GENTL_CXP_DEVICE = 0x100;
    /** XOF: CoaXPress-over-fibre frame grabber device (variant {@code xofInfo}). */
    public static final int QX_GENTL_XOF_DEVICE = 0x200;

    // ---------------------------------------------------------------------------------------------
    // Library-wide
    // ---------------------------------------------------------------------------------------------

    /**
     * Initialises the SDK; call it before other SDK work.
     *
     * @return the SDK's status
     */
    public static native int QX_CC_Initialize();

    /**
     * Finalises the SDK at the end of the program.
     *
     * @return the SDK's status
     */
    public static native int QX_CC_Finalize();

    /**
     * Asks the SDK which transport layers it supports.
     *
     * @return the SDK's 32-bit result unchanged (not a status)
     */
    public static native int QX_CC_EnumerateTls();

    /**
     * The SDK's version as dotted text, most significant byte first, for example {@code 1.2.3.4}.
     *
     * @return the version text; never fails
     */
    public static native String QX_CC_GetSDKVersion();

    /**
     * Sets the path at which the SDK writes its log. The path reaches the SDK as GBK bytes (as
     * UTF-8 where the VM has no GBK charset); the empty string reaches it as a null path.
     *
     * @param path the log path
     * @return the SDK's status, or {@link #STATUS_INVALID_HANDLE} for a null path
     */
    public static native int QX_CC_SetSDKLogPath(String path);

    // ---------------------------------------------------------------------------------------------
    // Device enumeration
    // ---------------------------------------------------------------------------------------------

    /**
     * Lists the devices reachable over the given transport layers.
     *
     * @param tlayerTypes an OR of the transport-layer types ({@link #QX_GIGE_DEVICE} ...), handed to
     *                    the SDK unchanged
     * @return a new list with one device record per device, in the SDK's order (empty when none)
     * @throws CameraControlException with the SDK's status and "EnumDevices Failed!"
     */
    public static native ArrayList<QX_CC_DEVICE_INFO> QX_CC_EnumDevices(int tlayerTypes)
            throws CameraControlException;

    /**
     * Lists the devices reachable over the given transport layers, with a text argument that the
     * SDK interprets.
     *
     * @param tlayerTypes transport-layer types, handed to the SDK unchanged
     * @param text        handed to the SDK unchanged; must not be null
     * @return a new list with one device record per device
     * @throws CameraControlException with {@link #STATUS_INVALID_PARAMETER} for a null text, or the
     *                                SDK's status; message "EnumDevices Failed!"
     */
    public static native ArrayList<QX_CC_DEVICE_INFO> QX_CC_EnumDevicesEx(int tlayerTypes, String text)
            throws CameraControlException;

    /**
     * Lists the devices reachable over the given transport layers, with a text and a value that the
     * SDK interprets.
     *
     * @param tlayerTypes transport-layer types, handed to the SDK unchanged
     * @param text        handed to the SDK unchanged; must not be null
     * @param value       handed to the SDK unchanged
     * @return a new list with one device record per device
     * @throws CameraControlException with {@link #STATUS_INVALID_PARAMETER} for a null text, or the
     *                                SDK's status; message "EnumDevices Failed!"
     */
    public static native ArrayList<QX_CC_DEVICE_INFO> QX_CC_EnumDevicesEx2(int tlayerTypes, String text,
            int value) throws CameraControlException;

    // ---------------------------------------------------------------------------------------------
    // Device queries
    // ---------------------------------------------------------------------------------------------

    /**
     * Fills a device record for the device behind an open handle. The record is written only on
     * success, into the variant object it already holds.
     *
     * @param handle the device handle
     * @param info   receives the device's information; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetDeviceInfo(Handle handle, QX_CC_DEVICE_INFO info);

    /**
     * Asks the SDK whether the described device can be opened.
     *
     * @param info the device; null gives false without asking the SDK
     * @param mode handed to the SDK unchanged
     * @return the SDK's answer
     */
    public static native boolean QX_CC_IsDeviceAccessible(QX_CC_DEVICE_INFO info, int mode);

    /**
     * Reads the transfer statistics of a device: {@code query.type} 1 fills
     * {@code matchInfoNetDetect}, 2 fills {@code matchInfoUsbDetect}, whatever the SDK's status.
     *
     * @param handle the device handle
     * @param query  the request; must not be null
     * @return the SDK's status; {@link #STATUS_INVALID_PARAMETER} for a null query or another type
     *         (SDK not called) or a null nested object of the type (nothing written)
     */
    public static native int QX_CC_GetAllMatchInfo(Handle handle, QX_MATCH_INFO_QUERY query);

    // ---------------------------------------------------------------------------------------------
    // Interfaces
    // ---------------------------------------------------------------------------------------------

    /**
     * Lists the transport-layer interfaces of the given types.
     *
     * @param interfaceTypes handed to the SDK unchanged
     * @return a new list with one record per interface (empty when none)
     * @throws CameraControlException with the SDK's status and "EnumInterfaces Failed!"
     */
    public static native ArrayList<QX_INTERFACE_INFO> QX_CC_EnumInterfaces(int interfaceTypes)
            throws CameraControlException;

    /**
     * Creates an interface handle from a listed interface record.
     *
     * @param info the interface; texts of 64 bytes or more reach the SDK empty
     * @return a new {@code Handle}
     * @throws CameraControlException with {@link #STATUS_INVALID_PARAMETER} and "Interface info is null",
     *                                or the SDK's status and "CreateInterface fail"
     */
    public static native Handle QX_CC_CreateInterface(QX_INTERFACE_INFO info) throws CameraControlException;

    /**
     * Creates an interface handle from an interface identifier.
     *
     * @param interfaceId the interface identifier
     * @return a new {@code Handle}
     * @throws CameraControlException with the SDK's status and "CreateInterface fail", or with
     *                                {@link #STATUS_INVALID_PARAMETER} and the same message for a
     *                                null identifier (the SDK is not called)
     */
    public static native Handle QX_CC_CreateInterfaceByID(String interfaceId) throws CameraControlException;

    /**
     * Opens an interface.
     *
     * @param handle the interface handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_OpenInterface(Handle handle);

    /**
     * Closes an interface.
     *
     * @param handle the interface handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_CloseInterface(Handle handle);

    /**
     * Destroys an interface handle, then releases the callback contexts registered on it
     * ({@code exceptionCallParam}, {@code eventCallParam} and {@code imageCallParam} become 0),
     * whatever the SDK's status: no callback of the interface runs once the SDK's destroy returned.
     *
     * @param handle the interface handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_DestroyInterface(Handle handle);

    /**
     * Lists the devices behind an interface.
     *
     * @param handle the interface handle
     * @return a new list with one device record per device
     * @throws CameraControlException with {@link #STATUS_INVALID_HANDLE} and "Handle is null!", or the
     *                                SDK's status and "EnumDevicesByInterface failed!"
     */
    public static native ArrayList<QX_CC_DEVICE_INFO> QX_CC_EnumDevicesByInterface(Handle handle)
            throws CameraControlException;

    // ---------------------------------------------------------------------------------------------
    // GenTL producers
    // ---------------------------------------------------------------------------------------------

    /**
     * Lists the interfaces of a GenTL producer, loading it in the SDK.
     *
     * @param producer names the producer library; the SDK interprets it
     * @return a new list with one record per interface
     * @throws CameraControlException with {@link #STATUS_INVALID_PARAMETER} and "NULL parameter", the
     *                                SDK's status and "EnumInterfacesByGenTL error", or a library
     *                                code and "Add QX_GENTL_IF_INFO to list failed"
     */
    public static native ArrayList<QX_GENTL_IF_INFO> QX_CC_EnumInterfacesByGenTL(String producer)
            throws CameraControlException;

    /**
     * Lists the devices behind a GenTL interface.
     *
     * @param info the interface, as listed by {@link #QX_CC_EnumInterfacesByGenTL}
     * @return a new list with one record per device
     * @throws CameraControlException with {@link #STATUS_INVALID_PARAMETER} and "NULL parameter", the
     *                                SDK's status and "EnumDevicesByGenTL failed", or a library code
     *                                and "Add QX_GENTL_DEV_INFO to list failed"
     */
    public static native ArrayList<QX_GENTL_DEV_INFO> QX_CC_EnumDevicesByGenTL(QX_GENTL_IF_INFO info)
            throws CameraControlException;

    /**
     * Creates a device handle for a GenTL device; it is used and destroyed like any other handle.
     *
     * @param info the device, as listed by {@link #QX_CC_EnumDevicesByGenTL}
     * @return a new {@code Handle}
     * @throws CameraControlException with {@link #STATUS_INVALID_PARAMETER} and "NULL parameter", or
     *                                the SDK's status or a library code and "Create handle failed"
     */
    public static native Handle QX_CC_CreateHandleByGenTL(QX_GENTL_DEV_INFO info) throws CameraControlException;

    /**
     * Lets the SDK drop a GenTL producer.
     *
     * @param producer names the producer library
     * @return the SDK's status, or {@link #STATUS_INVALID_PARAMETER} for null
     */
    public static native int QX_CC_UnloadGenTLLibrary(String producer);

    // ---------------------------------------------------------------------------------------------
    // Handle lifecycle
    // ---------------------------------------------------------------------------------------------

    /**
     * Creates a device handle for a listed device, with SDK logging.
     *
     * @param info the device
     * @return a new {@code Handle} (its callback fields 0)
     * @throws CameraControlException with {@link #STATUS_INVALID_PARAMETER} and "device info is null",
     *                                or the SDK's status and "CreateHandle fail"
     */
    public static native Handle QX_CC_CreateHandle(QX_CC_DEVICE_INFO info) throws CameraControlException;

    /**
     * Creates a device handle for a listed device, with or without SDK logging.
     *
     * @param info the device
     * @param log  true: with logging; false: without
     * @return a new {@code Handle} (its callback fields 0)
     * @throws CameraControlException with {@link #STATUS_INVALID_PARAMETER} and "device info is null",
     *                                or the SDK's status and "CreateHandle fail"
     */
    public static native Handle QX_CC_CreateHandle(QX_CC_DEVICE_INFO info, boolean log)
            throws CameraControlException;

    /**
     * Destroys a device handle and releases its callback contexts, also when the SDK's destroy
     * fails; the three context fields become 0 and {@code handle} keeps its value. No callback of
     * the handle runs after this returns. Do not use the {@code Handle} afterwards.
     *
     * @param handle the device handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_DestroyHandle(Handle handle);

    /**
     * Opens the device; the SDK receives the values 1 and 0 as in
     * {@link #QX_CC_OpenDevice(Handle, int, short)}.
     *
     * @param handle the device handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_OpenDevice(Handle handle);

    /**
     * Opens the device.
     *
     * @param handle the device handle
     * @param mode   unsigned 32-bit value, handed to the SDK unchanged
     * @param key    unsigned 16-bit value, handed to the SDK unchanged
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_OpenDevice(Handle handle, int mode, short key);

    /**
     * Opens the device for a firmware upgrade.
     *
     * @param handle the device handle
     * @param mode   unsigned 32-bit value, handed to the SDK unchanged
     * @param key    unsigned 16-bit value, handed to the SDK unchanged
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_OpenDeviceForUpgrade(Handle handle, int mode, short key);

    /**
     * Closes the device.
     *
     * @param handle the device handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_CloseDevice(Handle handle);

    /**
     * Asks the SDK whether the device is still connected.
     *
     * @param handle the device handle
     * @return the SDK's answer; false for a null {@code Handle}
     */
    public static native boolean QX_CC_IsDeviceConnected(Handle handle);

    /**
     * Opens the SDK's parameter window for the device.
     *
     * @param handle the device handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_OpenParamsGUI(Handle handle);

    // ---------------------------------------------------------------------------------------------
    // Callback registration
    // ---------------------------------------------------------------------------------------------

    /**
     * Registers the object that receives every frame of the handle; null deregisters. The native
     * context is made at the first registration and kept (a later registration replaces the object)
     * until {@link #QX_CC_DestroyHandle}.
     *
     * @param handle   the device handle
     * @param callback the receiver, or null to stop the callbacks
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_RegisterImageCallBack(Handle handle, CameraImageCallBack callback);

    /**
     * Registers the object that receives every frame of the handle together with the {@code Handle};
     * null deregisters. See {@link #QX_CC_RegisterImageCallBack(Handle, CameraImageCallBack)}.
     *
     * @param handle   the device handle
     * @param callback the receiver, or null to stop the callbacks
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_RegisterImageCallBack(Handle handle, ImageCallBack callback);

    /**
     * Registers the object that receives the named device event; null deregisters. Named-event and
     * all-event registrations of one handle share one context: the object and the form (with or
     * without the {@code Handle}) of the latest registration of either kind receive every event of
     * the handle, so an object used for both kinds should implement both interfaces of that form.
     *
     * @param handle    the device handle
     * @param eventName the event's name; must not be null
     * @param callback  the receiver, or null to stop the callbacks
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     *         (null name, checked before the callback)
     */
    public static native int QX_CC_RegisterEventCallBack(Handle handle, String eventName,
            CameraEventCallBack callback);

    /**
     * Registers the object that receives the named device event together with the {@code Handle};
     * null deregisters. See {@link #QX_CC_RegisterEventCallBack(Handle, String, CameraEventCallBack)}.
     *
     * @param handle    the device handle
     * @param eventName the event's name; must not be null
     * @param callback  the receiver, or null to stop the callbacks
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_RegisterEventCallBack(Handle handle, String eventName,
            EventCallBack callback);

    /**
     * Registers the object that receives every device event of the handle; null deregisters. Shares
     * its context with the named-event registration, see
     * {@link #QX_CC_RegisterEventCallBack(Handle, String, CameraEventCallBack)}.
     *
     * @param handle   the device handle
     * @param callback the receiver, or null to stop the callbacks
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_RegisterAllEventCallBack(Handle handle, CameraAllEventCallBack callback);

    /**
     * Registers the object that receives every device event of the handle together with the
     * {@code Handle}; null deregisters. Shares its context with the named-event registration.
     *
     * @param handle   the device handle
     * @param callback the receiver, or null to stop the callbacks
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_RegisterAllEventCallBack(Handle handle, AllEventCallBack callback);

    /**
     * Registers the object that receives the SDK's exception messages for the handle (such as a lost
     * connection); null deregisters.
     *
     * @param handle   the device or interface handle
     * @param callback the receiver, or null to stop the callbacks
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_RegisterExceptionCallBack(Handle handle, CameraExceptionCallBack callback);

    /**
     * Registers the object that receives the SDK's exception messages together with the
     * {@code Handle}; null deregisters.
     *
     * @param handle   the device or interface handle
     * @param callback the receiver, or null to stop the callbacks
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_RegisterExceptionCallBack(Handle handle, ExceptionCallBack callback);

    /**
     * Switches the device's notification of the named event on.
     *
     * @param handle    the device handle
     * @param eventName the event's name; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_EventNotificationOn(Handle handle, String eventName);

    /**
     * Switches the device's notification of the named event off.
     *
     * @param handle    the device handle
     * @param eventName the event's name; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_EventNotificationOff(Handle handle, String eventName);

    // ---------------------------------------------------------------------------------------------
    // Grab control and polled frames
    // ---------------------------------------------------------------------------------------------

    /**
     * Starts acquisition.
     *
     * @param handle the device handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_StartGrabbing(Handle handle);

    /**
     * Stops acquisition.
     *
     * @param handle the device handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_StopGrabbing(Handle handle);

    /**
     * Drops the frames waiting in the SDK's queue.
     *
     * @param handle the device handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_ClearImageBuffer(Handle handle);

    /**
     * Sets the number of frame buffers of the SDK.
     *
     * @param handle the device handle
     * @param count  unsigned 32-bit count, handed to the SDK unchanged
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_SetImageNodeNum(Handle handle, int count);

    /**
     * Sets the size of the SDK's output queue.
     *
     * @param handle the device handle
     * @param size   unsigned 32-bit size, handed to the SDK unchanged
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_SetOutputQueueSize(Handle handle, int size);

    /**
     * Sets how the SDK hands out waiting frames.
     *
     * @param handle   the device handle
     * @param strategy the strategy; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SetGrabStrategy(Handle handle, QX_GRAB_STRATEGY strategy);

    /**
     * Reads the number of frames waiting in the SDK's queue into an {@link Integer} holder, whatever
     * the SDK's status.
     *
     * @param handle the device handle
     * @param count  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetValidImageNum(Handle handle, Integer count);

    /**
     * Reads the number of frames waiting in the SDK's queue into the int field {@code value} of the
     * holder (for example an {@link IntHolder}), whatever the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetValidImageNumEx(Handle handle, Object holder);

    /**
     * Waits up to the timeout for the next frame and copies it into {@code data}, whose length is the
     * capacity given to the SDK. On success fills {@code info} and, when the frame has chunks,
     * empties and refills {@code info.chuckInfos}; after an SDK failure {@code info} is untouched.
     *
     * @param handle    the device handle
     * @param data      receives the frame's bytes; must not be null
     * @param info      receives the frame's information; must not be null
     * @param timeoutMs timeout in milliseconds; must not be negative
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER}
     *         (null argument, negative timeout; or after the scalar fields are written: a null
     *         {@code chuckInfos}, or a chunk object whose constructor made {@code ChunkData}) or
     *         {@link #STATUS_RESOURCE_FAILURE} (chunks reported without a chunk list)
     */
    public static native int QX_CC_GetOneFrameTimeout(Handle handle, byte[] data, QX_FRAME_OUT_INFO info,
            int timeoutMs);

    // ---------------------------------------------------------------------------------------------
    // SDK image buffers
    // ---------------------------------------------------------------------------------------------

    /**
     * Borrows the next frame from the SDK's buffer pool. On success copies its bytes into
     * {@code frame.buffer} (reused when long enough, else replaced by a new array of the frame's
     * length), sets {@code frame.bufAddr} and fills {@code frame.qxFrameOutInfo}, chunks included.
     * Every success must be matched by one {@link #QX_CC_FreeImageBuffer}.
     *
     * @param handle    the device handle
     * @param frame     receives the frame; it and its {@code qxFrameOutInfo} must not be null
     * @param timeoutMs timeout in milliseconds, handed to the SDK as an unsigned 32-bit value
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER},
     *         {@link #STATUS_BUFFER_TOO_SMALL} (no Java array could be made; the SDK buffer is given
     *         back and nothing is written) or
     *         {@link #STATUS_RESOURCE_FAILURE} (chunks reported without a chunk list)
     */
    public static native int QX_CC_GetImageBuffer(Handle handle, QX_FRAME_BUFFER frame, int timeoutMs);

    /**
     * Gives a borrowed frame buffer back to the SDK, by {@code frame.bufAddr} and the information in
     * {@code frame.qxFrameOutInfo}. The Java objects are not changed.
     *
     * @param handle the device handle
     * @param frame  the frame from {@link #QX_CC_GetImageBuffer}; it and its information must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_FreeImageBuffer(Handle handle, QX_FRAME_BUFFER frame);

    // ---------------------------------------------------------------------------------------------
    // Converted frames and bitmaps
    // ---------------------------------------------------------------------------------------------

    /**
     * Waits for the next frame and has the SDK convert it into {@code data} as 24-bit RGB. Fills
     * {@code info} whatever the SDK's status, and its chunk list when the frame has chunks.
     *
     * @param handle    the device handle
     * @param data      receives the converted frame; its length is the capacity; must not be null
     * @param unused    not read
     * @param info      receives the frame's information; must not be null
     * @param timeoutMs timeout in milliseconds; must not be negative
     * @return the SDK's status (for example {@link #STATUS_BUFFER_TOO_SMALL} when {@code data} is too
     *         short), {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER} or
     *         {@link #STATUS_RESOURCE_FAILURE}
     */
    public static native int QX_CC_GetImageForRGB(Handle handle, byte[] data, int unused, QX_FRAME_OUT_INFO info,
            int timeoutMs);

    /**
     * Waits for the next frame and has the SDK convert it into {@code data} as 24-bit BGR. Fills
     * {@code info} whatever the SDK's status, and its chunk list when the frame has chunks.
     *
     * @param handle    the device handle
     * @param data      receives the converted frame; its length is the capacity; must not be null
     * @param unused    not read
     * @param info      receives the frame's information; must not be null
     * @param timeoutMs timeout in milliseconds; must not be negative
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER} or
     *         {@link #STATUS_RESOURCE_FAILURE}
     */
    public static native int QX_CC_GetImageForBGR(Handle handle, byte[] data, int unused, QX_FRAME_OUT_INFO info,
            int timeoutMs);

    /**
     * Waits for the next frame and writes it into {@code data} as a complete 24-bit bitmap file
     * (54-byte header, BGR pixels, rows top-down). Fills {@code info} whatever the status; after
     * success {@code info.frameLen} is the bitmap's size. When the frame has chunks, the first one is
     * copied into {@code info.chuckInfo} if that object is present (its {@code ChunkData} array must
     * then be allocated).
     *
     * @param handle    the device handle
     * @param data      receives the bitmap; must not be null
     * @param info      receives the frame's information; must not be null
     * @param timeoutMs timeout in milliseconds; must not be negative
     * @return the SDK's status (a timeout or other failure of the first SDK call leaves {@code data}
     *         unchanged), {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER} (also
     *         for a {@code chuckInfo} without {@code ChunkData}) or {@link #STATUS_BUFFER_TOO_SMALL}
     *         (array shorter than the frame or the header)
     */
    public static native int QX_CC_GetBitmapTimeout(Handle handle, byte[] data, QX_FRAME_OUT_INFO info,
            int timeoutMs);

    // ---------------------------------------------------------------------------------------------
    // Image processing
    // ---------------------------------------------------------------------------------------------

    /**
     * Converts an image from one pixel format to another (16-bit width and height). On success
     * {@code info.dstLen} receives the converted length; the destination array holds what the SDK
     * wrote in any case.
     *
     * @param handle the handle
     * @param info   source, formats and destination; it and its arrays and formats must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_ConvertPixelType(Handle handle, QX_CONVERSION_INFO info);

    /**
     * Converts an image from one pixel format to another (32-bit width and height). On success
     * {@code info.dstLen} receives the converted length.
     *
     * @param handle the handle
     * @param info   source, formats and destination; it and its arrays and formats must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_ConvertPixelTypeEx(Handle handle, QX_CONVERSION_INFO_EX info);

    /**
     * Encodes a raw image into {@code info.imageBuffer} (16-bit width and height); writes
     * {@code info.imageLen} whatever the SDK's status. The pixel format is matched by constant name.
     *
     * @param handle the handle
     * @param info   image, formats and destination; {@code data}, {@code pixelType} and
     *               {@code imageType} must not be null, {@code imageBuffer} may be
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SaveImage(Handle handle, QX_SAVE_IMAGE_INFO info);

    /**
     * Encodes a raw image into {@code info.imageBuffer} (32-bit width and height); writes
     * {@code info.imageLen} whatever the SDK's status.
     *
     * @param handle the handle
     * @param info   image, formats and destination; {@code data}, {@code pixelType} and
     *               {@code imageType} must not be null, {@code imageBuffer} may be
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SaveImageEx3(Handle handle, QX_SAVE_IMAGE_INFO_EX info);

    /**
     * Encodes a raw image into a file (16-bit width and height). A path of 256 bytes or more reaches
     * the SDK empty. Nothing is written back.
     *
     * @param handle the handle
     * @param info   image, formats and path; {@code data}, {@code imagePath}, {@code pixelType} and
     *               {@code imageType} must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SaveImageToFile(Handle handle, QX_SAVE_FILE_INFO info);

    /**
     * Encodes a raw image into a file (32-bit width and height, path of any length). Nothing is
     * written back.
     *
     * @param handle the handle
     * @param info   image, formats and path; {@code data}, {@code imagePath}, {@code pixelType} and
     *               {@code imageType} must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SaveImageToFileEx(Handle handle, QX_SAVE_FILE_INFO_EX info);

    /**
     * Rotates an image into {@code info.pDstBuf}. On success {@code nDstBufLen}, {@code nWidth} and
     * {@code nHeight} are written back; after a failure they are unchanged.
     *
     * @param handle the handle
     * @param info   image, destination and angle; arrays and enums must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_RotateImage(Handle handle, QX_ROTATION_INFO info);

    /**
     * Flips an image into {@code info.pDstBuf}. On success {@code nDstBufLen}, {@code nWidth} and
     * {@code nHeight} are written back; after a failure they are unchanged.
     *
     * @param handle the handle
     * @param info   image, destination and direction; arrays and enums must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_FlipImage(Handle handle, QX_FLIP_INFO info);

    /**
     * Adjusts the contrast of an image into {@code info.pDstBuf}. Nothing else is written back.
     *
     * @param handle the handle
     * @param info   image, destination and factor; arrays and {@code pixelType} must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_ImageContrast(Handle handle, QX_CONTRAST_INFO info);

    /**
     * Sets the handle's Bayer gamma parameters.
     *
     * @param handle the handle
     * @param info   gamma type, value and curve; {@code GammaCurveBuf} and {@code GammaType} must not
     *               be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SetBayerGammaParam(Handle handle, QX_GAMMA_INFO info);

    /**
     * Sets the handle's gamma value for a pixel format.
     *
     * @param handle    the handle
     * @param pixelType the pixel format; must not be null
     * @param gamma     the gamma value
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SetGammaValue(Handle handle, QxGvspPixelType pixelType, float gamma);

    /**
     * Sets the handle's Bayer gamma value.
     *
     * @param handle the handle
     * @param gamma  the gamma value
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_SetBayerGammaValue(Handle handle, float gamma);

    /**
     * Sets the quality of the handle's Bayer conversion.
     *
     * @param handle  the handle
     * @param quality unsigned 32-bit value, handed to the SDK unchanged
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_SetBayerCvtQuality(Handle handle, int quality);

    /**
     * Switches the handle's Bayer filter on or off.
     *
     * @param handle the handle
     * @param enable true: on
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_SetBayerFilterEnable(Handle handle, boolean enable);

    /**
     * Computes lens-shading calibration data from a reference image into {@code info.calibBuf}; on
     * success {@code info.calibBufLen} receives its length.
     *
     * @param handle the handle
     * @param info   reference image and calibration buffer; arrays and {@code pixelType} must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_LSCCalib(Handle handle, QX_LSC_CALIBRATION_INFO info);

    /**
     * Applies lens-shading calibration data to an image into {@code info.dstBuf}; on success
     * {@code info.dstBufLen} receives the corrected length.
     *
     * @param handle the handle
     * @param info   image, destination and calibration data; arrays and {@code pixelType} must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_LSCCorrect(Handle handle, QX_LSC_CORRECTION_INFO info);

    /**
     * Decodes a KD-format frame into {@code info.pDstBuf}. On success writes {@code nWidth},
     * {@code nHeight}, {@code nDstBufLen}, the members of {@code stFrameSpecInfo} and
     * {@code enDstPixelType} (when the code matches a constant); after a failure nothing.
     *
     * @param handle the handle
     * @param info   source and destination; arrays must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     *         (also after a successful decode when {@code stFrameSpecInfo} is null; the size fields
     *         are then written)
     */
    public static native int QX_CC_KD_Decode(Handle handle, QX_DECODE_INFO info);

    /**
     * Draws a rectangle.
     *
     * @param handle the handle
     * @param info   edges, colour and line width; {@code stColor} must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_DrawRect(Handle handle, QX_RECTANGLE_INFO info);

    /**
     * Draws a circle.
     *
     * @param handle the handle
     * @param info   centre, radii, colour and line width; point and colour must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_DrawCircle(Handle handle, QX_CIRCLE_INFO info);

    /**
     * Draws a line.
     *
     * @param handle the handle
     * @param info   start, end, colour and line width; points and colour must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_DrawLines(Handle handle, QX_LINE_INFO info);

    /**
     * Starts a recording into a file.
     *
     * @param handle the handle
     * @param info   format, size, rates and path; enums and {@code strFilePath} must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_StartRecord(Handle handle, QX_RECORDING_INFO info);

    /**
     * Hands one frame to the running recording.
     *
     * @param handle the handle
     * @param frame  the frame; {@code pData} must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_InputOneFrame(Handle handle, QX_RECORDING_FRAME frame);

    /**
     * Ends the running recording.
     *
     * @param handle the handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_StopRecord(Handle handle);

    /**
     * Writes point data in a point-cloud file format into {@code info.pDstBuf}. No length is written
     * back.
     *
     * @param handle the handle
     * @param info   source, destination and formats; arrays and enums must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SavePointCloudData(Handle handle, QX_POINT_CLOUD_INFO info);

    // ---------------------------------------------------------------------------------------------
    // Feature nodes: node name must not be null; getters write back whatever the SDK's status
    // (zeros after a failure unless the SDK wrote something)
    // ---------------------------------------------------------------------------------------------

    /**
     * Reads an integer node: current value, maximum, minimum and increment, written whatever the
     * SDK's status.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  receives the values; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetIntValue(Handle handle, String node, QXCC_INTVALUE value);

    /**
     * Reads the low 32 bits of an integer node's current value into an {@link Integer} holder,
     * whatever the SDK's status.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetIntValue(Handle handle, String node, Integer value);

    /**
     * Writes an integer node.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  the 64-bit value
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SetIntValue(Handle handle, String node, long value);

    /**
     * Reads an enumeration node: current value, count, and the supported values appended to
     * {@code value.supportValue} (the list is not emptied first).
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  receives the values; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetEnumValue(Handle handle, String node, QXCC_ENUMVALUE value);

    /**
     * Reads an enumeration node's current value into an {@link Integer} holder.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetEnumValue(Handle handle, String node, Integer value);

    /**
     * Writes an enumeration node by value.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  unsigned 32-bit entry value
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SetEnumValue(Handle handle, String node, int value);

    /**
     * Writes an enumeration node by the entry's symbolic name.
     *
     * @param handle   the device handle
     * @param node     node name
     * @param symbolic the entry's name; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SetEnumValueByString(Handle handle, String node, String symbolic);

    /**
     * Looks up the symbolic name of the entry whose value {@code entry.Value} holds; writes
     * {@code Symbolic}, then {@code Value}.
     *
     * @param handle the device handle
     * @param node   node name
     * @param entry  the entry; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetEnumEntrySymbolic(Handle handle, String node, QXCC_ENUMENTRY entry);

    /**
     * Reads a float node: current value, maximum and minimum.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  receives the values; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetFloatValue(Handle handle, String node, QXCC_FLOATVALUE value);

    /**
     * Reads a float node's current value into a {@link Float} holder.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  a fresh {@code Float} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetFloatValue(Handle handle, String node, Float value);

    /**
     * Writes a float node.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  the value
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SetFloatValue(Handle handle, String node, float value);

    /**
     * Reads a boolean node into a {@link Boolean} holder.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  a fresh {@code Boolean} made for the call (never {@code Boolean.TRUE} or
     *               {@code Boolean.FALSE}); its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetBoolValue(Handle handle, String node, Boolean value);

    /**
     * Reads a boolean node into the boolean field {@code value} of the holder (for example a
     * {@link BooleanHolder}).
     *
     * @param handle the device handle
     * @param node   node name
     * @param holder any object with a boolean field {@code value}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetBoolValueEx(Handle handle, String node, Object holder);

    /**
     * Writes a boolean node.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  the value
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SetBoolValue(Handle handle, String node, boolean value);

    /**
     * Reads a string node: its value (cut before the first byte that is not valid UTF-8) and maximum
     * length.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  receives the value; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetStringValue(Handle handle, String node, QXCC_STRINGVALUE value);

    /**
     * Writes a string node.
     *
     * @param handle the device handle
     * @param node   node name
     * @param value  the value; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SetStringValue(Handle handle, String node, String value);

    /**
     * Executes a command node.
     *
     * @param handle the device handle
     * @param node   node name
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_SetCommandValue(Handle handle, String node);

    /**
     * Makes the SDK drop its cached node values.
     *
     * @param handle the device handle
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_InvalidateNodes(Handle handle);

    // ---------------------------------------------------------------------------------------------
    // Device description and register memory
    // ---------------------------------------------------------------------------------------------

    /**
     * Reads the device's GenICam XML into {@code data}; the holder receives the length of the data
     * whatever the SDK's status.
     *
     * @param handle the device handle
     * @param data   receives the XML; its length is the capacity; must not be null
     * @param length a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_XML_GetGenICamXML(Handle handle, byte[] data, Integer length);

    /**
     * Returns the device's GenICam XML as text (read into a 3 MiB buffer). An SDK failure is not
     * reported: the result is then the empty string.
     *
     * @param handle the device handle
     * @return the XML text
     * @throws CameraControlException with {@link #STATUS_INVALID_HANDLE} and "handle Failed!" for a
     *                                null {@code Handle}
     */
    public static native String QX_XML_GetGenICamXMLEx(Handle handle) throws CameraControlException;

    /**
     * Returns the access mode of a feature node.
     *
     * @param handle the device handle
     * @param node   node name
     * @return the matching constant, or null when no constant carries the SDK's number
     * @throws CameraControlException with {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER}
     *                                (null name) or the SDK's status; message "GetNodeAccessMode fail"
     */
    public static native QX_XML_AccessMode QX_XML_GetNodeAccessMode(Handle handle, String node)
            throws CameraControlException;

    /**
     * Returns the interface type of a feature node.
     *
     * @param handle the device handle
     * @param node   node name
     * @return the matching constant, or null when no constant carries the SDK's number
     * @throws CameraControlException with {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER}
     *                                (null name) or the SDK's status; message "GetNodeInterfaceType fail"
     */
    public static native QX_XML_InterfaceType QX_XML_GetNodeInterfaceType(Handle handle, String node)
            throws CameraControlException;

    /**
     * Reads device register memory into {@code buffer}.
     *
     * @param handle  the device handle
     * @param buffer  receives the data; must not be null
     * @param address register address
     * @param length  number of bytes; from 0 to the array's length
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER}
     *         (null array, negative length) or {@link #STATUS_BUFFER_TOO_SMALL} (length beyond the array)
     */
    public static native int QX_CC_ReadMemory(Handle handle, byte[] buffer, long address, long length);

    /**
     * Writes device register memory from {@code buffer}.
     *
     * @param handle  the device handle
     * @param buffer  the data; must not be null
     * @param address register address
     * @param length  number of bytes; from 0 to the array's length
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER} or
     *         {@link #STATUS_BUFFER_TOO_SMALL}
     */
    public static native int QX_CC_WriteMemory(Handle handle, byte[] buffer, long address, long length);

    // ---------------------------------------------------------------------------------------------
    // Feature files, device files and upgrade
    // ---------------------------------------------------------------------------------------------

    /**
     * Saves the device's feature values to a file.
     *
     * @param handle the device handle
     * @param file   host path; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_FeatureSave(Handle handle, String file);

    /**
     * Saves the device's feature values to a file with a list of node names (at most 256 are taken;
     * null and empty entries are skipped; a name of 64 bytes or more is sent empty). Whether the SDK
     * saves or leaves out the listed nodes is the SDK's.
     *
     * @param handle the device handle
     * @param file   host path; must not be null
     * @param nodes  the node names; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_FeatureSaveEx(Handle handle, String file, QXCC_NODE_NAME[] nodes);

    /**
     * Loads the device's feature values from a file.
     *
     * @param handle the device handle
     * @param file   host path; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_FeatureLoad(Handle handle, String file);

    /**
     * Loads the device's feature values from a file, throwing on failure. The SDK's own report of
     * the values it could not set is not passed on, so the list is always empty; the exception's
     * code tells a partial load (the virtual SDK's {@code QXSIM_E_PARTIAL}) from other failures.
     *
     * @param handle the device handle
     * @param file   host path
     * @return a new, empty list
     * @throws CameraControlException with {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER}
     *                                (null path) or the SDK's status; message "FeatureLoadEx Failed!"
     */
    public static native ArrayList<Object> QX_CC_FeatureLoadEx(Handle handle, String file)
            throws CameraControlException;

    /**
     * Copies a file on the device to a host file.
     *
     * @param handle the device handle
     * @param access host and device file names; neither may be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_FileAccessRead(Handle handle, QX_CC_FILE_ACCESS access);

    /**
     * Copies a host file to a file on the device.
     *
     * @param handle the device handle
     * @param access host and device file names; neither may be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_FileAccessWrite(Handle handle, QX_CC_FILE_ACCESS access);

    /**
     * Reads a file on the device into {@code access.userFileData}; {@code pFileBufLen} receives the
     * data length whatever the SDK's status.
     *
     * @param handle the device handle
     * @param access data array (not null), usable size and device file name (not null)
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER}
     *         (null array or name, negative size) or {@link #STATUS_BUFFER_TOO_SMALL} (size beyond
     *         the array)
     */
    public static native int QX_CC_FileAccessReadEx(Handle handle, QX_CC_FILE_ACCESS_EX access);

    /**
     * Writes {@code access.pFileBufLen} bytes of {@code access.userFileData} to a file on the device.
     * Nothing is written back.
     *
     * @param handle the device handle
     * @param access data array (may be null), size, length and device file name (not null)
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER}
     *         (null name, negative size or length) or {@link #STATUS_BUFFER_TOO_SMALL} (size or
     *         length beyond the array)
     */
    public static native int QX_CC_FileAccessWriteEx(Handle handle, QX_CC_FILE_ACCESS_EX access);

    /**
     * Reads the progress of a device file transfer, written whatever the SDK's status.
     *
     * @param handle   the device handle
     * @param progress receives the amount done and the total; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetFileAccessProgress(Handle handle, QX_CC_FILE_ACCESS_PROGRESS progress);

    /**
     * Upgrades the device's firmware from a host file.
     *
     * @param handle the device handle
     * @param file   host path of the firmware; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_LocalUpgrade(Handle handle, String file);

    /**
     * Reads the progress of a firmware upgrade into an {@link Integer} holder, whatever the SDK's
     * status.
     *
     * @param handle   the device handle
     * @param progress a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetUpgradeProcess(Handle handle, Integer progress);

    /**
     * Reads the progress of a firmware upgrade into the int field {@code value} of the holder,
     * whatever the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}, for example an {@link IntHolder}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CC_GetUpgradeProcessEx(Handle handle, Object holder);

    // ---------------------------------------------------------------------------------------------
    // GigE network configuration
    // ---------------------------------------------------------------------------------------------

    /**
     * Forces an IP configuration onto the device, from dotted texts (a text that does not begin with
     * a number is sent as 0).
     *
     * @param handle  the device handle
     * @param ip      IP address; must not be null
     * @param mask    subnet mask; must not be null
     * @param gateway default gateway; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_ForceIp(Handle handle, String ip, String mask, String gateway);

    /**
     * Forces an IP configuration onto the device, from 32-bit addresses (first dotted number in the
     * most significant byte).
     *
     * @param handle  the device handle
     * @param ip      IP address; not 0
     * @param mask    subnet mask; not 0
     * @param gateway default gateway; not 0
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_ForceIpEx(Handle handle, int ip, int mask, int gateway);

    /**
     * Sets the device's IP configuration method.
     *
     * @param handle the device handle
     * @param type   the method; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE}, {@link #STATUS_INVALID_PARAMETER} or
     *         {@link #STATUS_UNKNOWN_ERROR} (class of the argument not obtained)
     */
    public static native int QX_GIGE_SetIpConfig(Handle handle, QX_GIGE_IP_CONFIG_TYPE type);

    /**
     * Sets the network transfer mode.
     *
     * @param handle the device handle
     * @param mode   handed to the SDK unchanged
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_GIGE_SetNetTransMode(Handle handle, int mode);

    /**
     * Reads the stream's transfer statistics, written whatever the SDK's status.
     *
     * @param handle the device handle
     * @param info   receives the statistics; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_GetNetTransInfo(Handle handle, QX_NETTRANS_INFO info);

    /**
     * Sets the SDK's GigE discovery mode (process-wide).
     *
     * @param mode handed to the SDK unchanged
     * @return the SDK's status
     */
    public static native int QX_GIGE_SetDiscoveryMode(int mode);

    /**
     * Sets the SDK's GigE enumeration timeout (process-wide).
     *
     * @param timeoutMs timeout; must not be negative
     * @return the SDK's status or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_SetEnumDevTimeout(int timeoutMs);

    /**
     * Asks the SDK for the recommended stream packet size of the device.
     *
     * @param handle the device handle
     * @return the SDK's value unchanged, or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_CC_GetOptimalPacketSize(Handle handle);

    /**
     * Sets the stream's transmission type, destination address and port.
     *
     * @param handle the device handle
     * @param type   type, address and port; it and its {@code transmissionType} must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_SetTransmissionType(Handle handle, QX_TRANSMISSION_TYPE type);

    /**
     * Asks whether a GigE device is in multicast status; the holder is written on success only.
     *
     * @param info   the device; its {@code transportLayerType} must be a GigE type
     * @param status a fresh {@code Boolean} made for the call (never {@code Boolean.TRUE} or
     *               {@code Boolean.FALSE}); its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_PARAMETER} (null argument) or
     *         {@link #STATUS_NOT_SUPPORTED} (not a GigE device)
     */
    public static native int QX_GIGE_GetMulticastStatus(QX_CC_DEVICE_INFO info, Boolean status);

    /**
     * Asks whether a GigE device is in multicast status; the boolean field {@code value} of the
     * holder is written on success only.
     *
     * @param info   the device; a GigE type with its {@code gigEInfo}
     * @param holder any object with a boolean field {@code value}, for example a {@link BooleanHolder}
     * @return the SDK's status or {@link #STATUS_INVALID_PARAMETER} (null argument, null
     *         {@code gigEInfo}, not a GigE device)
     */
    public static native int QX_GIGE_GetMulticastStatusEx(QX_CC_DEVICE_INFO info, Object holder);

    // ---------------------------------------------------------------------------------------------
    // GigE stream tuning: getters return STATUS_INVALID_PARAMETER for a null holder
    // ---------------------------------------------------------------------------------------------

    /**
     * Reads the control-channel (GVCP) timeout into an {@link Integer} holder, on success only.
     *
     * @param handle the device handle
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_GetGvcpTimeout(Handle handle, Integer value);

    /**
     * Reads the control-channel (GVCP) timeout into the int field {@code value} of the holder,
     * whatever the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}, for example an {@link IntHolder}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_GetGvcpTimeoutEx(Handle handle, Object holder);

    /**
     * Sets the control-channel (GVCP) timeout.
     *
     * @param handle the device handle
     * @param value  unsigned 32-bit value, handed to the SDK unchanged
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_GIGE_SetGvcpTimeout(Handle handle, int value);

    /**
     * Reads the stream-channel (GVSP) timeout into an {@link Integer} holder, whatever the SDK's
     * status.
     *
     * @param handle the device handle
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_GetGvspTimeout(Handle handle, Integer value);

    /**
     * Reads the stream-channel (GVSP) timeout into the int field {@code value} of the holder,
     * whatever the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}, for example an {@link IntHolder}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_GetGvspTimeoutEx(Handle handle, Object holder);

    /**
     * Sets the stream-channel (GVSP) timeout.
     *
     * @param handle the device handle
     * @param value  the timeout; must not be negative
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_SetGvspTimeout(Handle handle, int value);

    /**
     * Reads how often a control command is retried into an {@link Integer} holder, on success only.
     *
     * @param handle the device handle
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_GetRetryGvcpTimes(Handle handle, Integer value);

    /**
     * Reads how often a control command is retried into the int field {@code value} of the holder,
     * whatever the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}, for example an {@link IntHolder}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_GetRetryGvcpTimesEx(Handle handle, Object holder);

    /**
     * Sets how often a control command is retried.
     *
     * @param handle the device handle
     * @param value  unsigned 32-bit value, handed to the SDK unchanged
     * @return the SDK's status or {@link #STATUS_INVALID_HANDLE}
     */
    public static native int QX_GIGE_SetRetryGvcpTimes(Handle handle, int value);

    /**
     * Reads the maximum number of resend requests into an {@link Integer} holder, whatever the SDK's
     * status.
     *
     * @param handle the device handle
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_GetResendMaxRetryTimes(Handle handle, Integer value);

    /**
     * Reads the maximum number of resend requests into the int field {@code value} of the holder,
     * whatever the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}, for example an {@link IntHolder}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_GetResendMaxRetryTimesEx(Handle handle, Object holder);

    /**
     * Sets the maximum number of resend requests.
     *
     * @param handle the device handle
     * @param value  must not be negative
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_SetResendMaxRetryTimes(Handle handle, int value);

    /**
     * Reads the interval between resend requests into an {@link Integer} holder, whatever the SDK's
     * status.
     *
     * @param handle the device handle
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_GetResendTimeInterval(Handle handle, Integer value);

    /**
     * Reads the interval between resend requests into the int field {@code value} of the holder,
     * whatever the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}, for example an {@link IntHolder}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_GetResendTimeIntervalEx(Handle handle, Object holder);

    /**
     * Sets the interval between resend requests.
     *
     * @param handle the device handle
     * @param value  must not be negative
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_SetResendTimeInterval(Handle handle, int value);

    /**
     * Sets packet resending, with the SDK's second and third resend values 10 and 50.
     *
     * @param handle the device handle
     * @param value  the first resend value; must not be negative
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_SetResend(Handle handle, int value);

    /**
     * Sets packet resending with all three resend values (checked before the handle is read).
     *
     * @param handle the device handle
     * @param first  first resend value; must not be negative
     * @param second second resend value; must not be negative
     * @param third  third resend value; must not be negative
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_GIGE_SetResend(Handle handle, int first, int second, int third);

    // ---------------------------------------------------------------------------------------------
    // GigE action commands
    // ---------------------------------------------------------------------------------------------

    /**
     * Sends a GigE action command and collects the acknowledgements: on success
     * {@code results.nNumResults} is set and {@code results.pResults} emptied and refilled with one
     * object per acknowledgement; after an SDK failure {@code results} is untouched.
     *
     * @param info    the command; its {@code pBroadcastAddress} must not be null
     * @param results receives the acknowledgements; must not be null
     * @return the SDK's status, {@link #STATUS_INVALID_PARAMETER} (null argument, or a null
     *         {@code pResults} after a successful command, with {@code nNumResults} set) or
     *         {@link #STATUS_RESOURCE_FAILURE} (the SDK counted acknowledgements without giving
     *         their entries; {@code nNumResults} set, the list cleared)
     */
    public static native int QX_GIGE_IssueActionCommand(QX_ACTION_CMD_INFO info, QX_ACTION_CMD_RESULT_LIST results);

    // ---------------------------------------------------------------------------------------------
    // USB3 transport
    // ---------------------------------------------------------------------------------------------

    /**
     * Reads the size of one USB transfer into an {@link Integer} holder, on success only.
     *
     * @param handle the device handle
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_USB_GetTransferSize(Handle handle, Integer value);

    /**
     * Reads the size of one USB transfer into the int field {@code value} of the holder, whatever
     * the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}, for example an {@link IntHolder}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_USB_GetTransferSizeEx(Handle handle, Object holder);

    /**
     * Sets the size of one USB transfer.
     *
     * @param handle the device handle
     * @param value  not 0; handed to the SDK as an unsigned 32-bit value
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_USB_SetTransferSize(Handle handle, int value);

    /**
     * Reads the number of USB transfers in flight into an {@link Integer} holder, on success only.
     *
     * @param handle the device handle
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_USB_GetTransferWays(Handle handle, Integer value);

    /**
     * Reads the number of USB transfers in flight into the int field {@code value} of the holder,
     * whatever the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}, for example an {@link IntHolder}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_USB_GetTransferWaysEx(Handle handle, Object holder);

    /**
     * Sets the number of USB transfers in flight.
     *
     * @param handle the device handle
     * @param value  not 0; handed to the SDK as an unsigned 32-bit value
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_USB_SetTransferWays(Handle handle, int value);

    /**
     * Reads the timeout of synchronous USB transfers into an {@link Integer} holder, on success only.
     *
     * @param handle the device handle
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_USB_GetSyncTimeOut(Handle handle, Integer value);

    /**
     * Reads the timeout of synchronous USB transfers into the int field {@code value} of the holder,
     * whatever the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}, for example an {@link IntHolder}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_USB_GetSyncTimeOutEx(Handle handle, Object holder);

    /**
     * Sets the timeout of synchronous USB transfers.
     *
     * @param handle the device handle
     * @param value  must not be negative
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_USB_SetSyncTimeOut(Handle handle, int value);

    /**
     * Sets the number of USB event nodes.
     *
     * @param handle the device handle
     * @param value  not 0; handed to the SDK as an unsigned 32-bit value
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_USB_SetEventNodeNum(Handle handle, int value);

    // ---------------------------------------------------------------------------------------------
    // Camera Link serial settings
    // ---------------------------------------------------------------------------------------------

    /**
     * Lists the host's serial ports (at most 64).
     *
     * @return a new list with one object per port, in the SDK's order
     * @throws CameraControlException with the SDK's status and "GetSerialPort Failed!"
     */
    public static native ArrayList<QX_CAML_SERIAL_PORT> QX_CAML_GetSerialPortList() throws CameraControlException;

    /**
     * Tells the SDK on which serial ports to enumerate devices (at most 64 are taken; null and empty
     * entries are skipped; a name of 64 bytes or more is sent empty).
     *
     * @param ports the ports; must not be null
     * @return the SDK's status or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CAML_SetEnumSerialPorts(QX_CAML_SERIAL_PORT[] ports);

    /**
     * Reads the baud rate of the device's serial link into an {@link Integer} holder, on success
     * only.
     *
     * @param handle the device handle
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CAML_GetDeviceBaudrate(Handle handle, Integer value);

    /**
     * Reads the baud rate of the device's serial link into the int field {@code value} of the
     * holder, whatever the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}, for example an {@link IntHolder}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CAML_GetDeviceBaudrateEx(Handle handle, Object holder);

    /**
     * Sets the baud rate of the device's serial link.
     *
     * @param handle the device handle
     * @param value  not 0; handed to the SDK as an unsigned 32-bit value
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CAML_SetDeviceBaudrate(Handle handle, int value);

    /**
     * Reads the baud rates the serial link supports (one value coded by the SDK) into an
     * {@link Integer} holder, on success only.
     *
     * @param handle the device handle
     * @param value  a fresh {@code Integer} made for the call; its value is overwritten
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CAML_GetSupportBaudrates(Handle handle, Integer value);

    /**
     * Reads the baud rates the serial link supports into the int field {@code value} of the holder,
     * whatever the SDK's status.
     *
     * @param handle the device handle
     * @param holder any object with an int field {@code value}, for example an {@link IntHolder}
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CAML_GetSupportBaudratesEx(Handle handle, Object holder);

    /**
     * Sets the timeout of the GenCP control protocol on the serial link.
     *
     * @param handle the device handle
     * @param value  not 0; handed to the SDK as an unsigned 32-bit value
     * @return the SDK's status, {@link #STATUS_INVALID_HANDLE} or {@link #STATUS_INVALID_PARAMETER}
     */
    public static native int QX_CAML_SetGenCPTimeOut(Handle handle, int value);
}
