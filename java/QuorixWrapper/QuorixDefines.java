package QuorixWrapper;

import java.util.ArrayList;

/**
 * Records, enumerations, the {@link Handle} and the callback interfaces that take a {@code Handle},
 * as the natives of {@link Quorix} read and write them.
 *
 * <p>The native library reaches every field by its name and type, so the field names below are
 * part of the library's contract and keep the camera SDK's spellings ({@code chuckInfos},
 * {@code defultGateWay}, {@code crtlInEndPoint}, {@code camLinfo}, {@code usb3VInfo} and so on).
 * Unsigned C values travel bit for bit in the signed Java field of the same width: a 16-bit value
 * with its top bit set reads as a negative {@code short}, and a 32-bit one as a negative {@code int}.
 * Text fields start as the empty string, array and enum fields that the caller fills start as
 * {@code null}, and nested records that a native needs are created by the constructors.
 */
public class QuorixDefines {

    /** Not instantiated for its own sake; it only groups the nested types. */
    protected QuorixDefines() {
    }

    // ---------------------------------------------------------------------------------------------
    // Handle and holders
    // ---------------------------------------------------------------------------------------------

    /**
     * A device, interface or GenTL handle of the SDK, with the native callback contexts bound to it.
     *
     * <p>All four fields belong to the library: {@code handle} is set when the library creates the
     * object, and the three context addresses are set by the callback registrations and cleared by
     * {@link Quorix#QX_CC_DestroyHandle} and {@link Quorix#QX_CC_DestroyInterface}. Java code should
     * only read them. A new object has all four fields 0.
     */
    public static class Handle {
        /** The SDK handle (an opaque pointer) as a 64-bit value; 0 is passed to the SDK as null. */
        public long handle;
        /** Address of the native image callback context, or 0. */
        public long imageCallParam;
        /** Address of the native exception callback context, or 0. */
        public long exceptionCallParam;
        /** Address of the native event callback context (named and all events share it), or 0. */
        public long eventCallParam;

        @Override
        public String toString() {
            return "Handle[0x" + Long.toHexString(handle) + "]";
        }
    }

    /**
     * A mutable {@code int} holder for the {@code ...Ex} natives that write the field {@code value}
     * of the object they are given. Use it instead of a shared {@link Integer}.
     */
    public static class IntHolder {
        /** The value written by the native. */
        public int value;

        @Override
        public String toString() {
            return Integer.toString(value);
        }
    }

    /**
     * A mutable {@code boolean} holder for the {@code ...Ex} natives that write the field
     * {@code value} of the object they are given. Use it instead of a shared {@link Boolean}.
     */
    public static class BooleanHolder {
        /** The value written by the native. */
        public boolean value;

        @Override
        public String toString() {
            return Boolean.toString(value);
        }
    }

    // ---------------------------------------------------------------------------------------------
    // Callback interfaces that also receive the Handle
    // ---------------------------------------------------------------------------------------------

    /**
     * Receives each frame of a handle together with that {@code Handle}; registered with
     * {@link Quorix#QX_CC_RegisterImageCallBack(Handle, ImageCallBack)}.
     *
     * <p>Runs on an SDK thread attached to the VM. The byte array and the frame-information object
     * are reused for every frame of the handle: the array is at least {@code info.frameLen} bytes
     * long (it grows with larger frames and never shrinks, so bytes past {@code frameLen} are left
     * from earlier frames), and both are refilled by the next frame. Copy what you need before
     * returning. The result is ignored.
     */
    @FunctionalInterface
    public interface ImageCallBack {
        /**
         * Called once per frame.
         *
         * @param data   the frame's bytes from index 0 to {@code info.frameLen}
         * @param info   the frame's information (no chunk data)
         * @param handle the {@code Handle} the callback was registered on
         * @return ignored
         */
        int OnImageCallBack(byte[] data, QX_FRAME_OUT_INFO info, Handle handle);
    }

    /**
     * Receives a named device event together with the {@code Handle}; registered with
     * {@link Quorix#QX_CC_RegisterEventCallBack(Handle, String, EventCallBack)}.
     *
     * <p>Runs on an SDK thread attached to the VM; the event object is reused for every event of the
     * handle. Named-event and all-event registrations of one handle share one context, so the latest
     * registered object of either kind receives both kinds of events. The result is ignored.
     */
    @FunctionalInterface
    public interface EventCallBack {
        /**
         * Called once per event.
         *
         * @param info   the event's information and data
         * @param handle the {@code Handle} the callback was registered on
         * @return ignored
         */
        int OnEventCallBack(QX_EVENT_OUT_INFO info, Handle handle);
    }

    /**
     * Receives every device event together with the {@code Handle}; registered with
     * {@link Quorix#QX_CC_RegisterAllEventCallBack(Handle, AllEventCallBack)}.
     *
     * <p>Runs on an SDK thread attached to the VM; the event object is reused for every event of the
     * handle. Shares its context with the named-event registration (see {@link EventCallBack}).
     * The result is ignored.
     */
    @FunctionalInterface
    public interface AllEventCallBack {
        /**
         * Called once per event.
         *
         * @param info   the event's information and data
         * @param handle the {@code Handle} the callback was registered on
         * @return ignored
         */
        int OnAllEventCallBack(QX_EVENT_OUT_INFO info, Handle handle);
    }

    /**
     * Receives the SDK's exception messages (such as a lost connection) together with the
     * {@code Handle}; registered with
     * {@link Quorix#QX_CC_RegisterExceptionCallBack(Handle, ExceptionCallBack)}.
     *
     * <p>Runs on an SDK thread that is attached to the VM for the length of the call. The result is
     * ignored.
     */
    @FunctionalInterface
    public interface ExceptionCallBack {
        /**
         * Called once per exception message.
         *
         * @param msgType the SDK's message type (an unsigned 32-bit value)
         * @param handle  the {@code Handle} the callback was registered on
         * @return ignored
         */
        int OnExceptionCallBack(int msgType, Handle handle);
    }

    // ---------------------------------------------------------------------------------------------
    // Device information
    // ---------------------------------------------------------------------------------------------

    /**
     * One camera as the SDK describes it: a header and one nested object per transport variant.
     * {@code transportLayerType} says which variant is filled: GigE (1, 16, 64), USB3 (4, 32),
     * CamL (8), CML (128), CXP (256) or XOF (512); see the transport-layer constants of
     * {@link Quorix}, such as {@link Quorix#QX_GIGE_DEVICE}. The constructor creates all six variant objects, because the natives fill
     * the nested object that is present and never create one.
     */
    public static class QX_CC_DEVICE_INFO {
        /** Major version (unsigned 16-bit). */
        public short majorVer;
        /** Minor version (unsigned 16-bit). */
        public short minorVer;
        /** Upper part of the MAC address, as the SDK supplies it. */
        public int macAddrHigh;
        /** Lower part of the MAC address. */
        public int macAddrLow;
        /** Transport-layer type; selects the variant. */
        public int transportLayerType;
        /** Device type information, passed through unchanged. */
        public int devTypeInfo;
        /** GigE variant (types 1, 16, 64). */
        public QX_GIGE_DEVICE_INFO gigEInfo;
        /** USB3 variant (types 4, 32). */
        public QX_USB3_DEVICE_INFO usb3VInfo;
        /** CamL variant (type 8). */
        public QX_CamL_DEV_INFO camLinfo;
        /** CML variant (type 128). */
        public QX_CML_DEVICE_INFO cmlInfo;
        /** CXP variant (type 256). */
        public QX_CXP_DEVICE_INFO cxpInfo;
        /** XOF variant (type 512). */
        public QX_XOF_DEVICE_INFO xofInfo;

        /** Creates an empty record with all six variant objects. */
        public QX_CC_DEVICE_INFO() {
            gigEInfo = new QX_GIGE_DEVICE_INFO();
            usb3VInfo = new QX_USB3_DEVICE_INFO();
            camLinfo = new QX_CamL_DEV_INFO();
            cmlInfo = new QX_CML_DEVICE_INFO();
            cxpInfo = new QX_CXP_DEVICE_INFO();
            xofInfo = new QX_XOF_DEVICE_INFO();
        }

        /**
         * The variant object that {@code transportLayerType} selects.
         *
         * @return the nested object of the variant, or null for a type outside the table
         */
        public Object variant() {
            switch (transportLayerType) {
                case Quorix.QX_GIGE_DEVICE:
                case Quorix.QX_VIR_GIGE_DEVICE:
                case Quorix.QX_GENTL_GIGE_DEVICE:
                    return gigEInfo;
                case Quorix.QX_USB_DEVICE:
                case Quorix.QX_VIR_USB_DEVICE:
                    return usb3VInfo;
                case Quorix.QX_CAMERALINK_DEVICE:
                    return camLinfo;
                case Quorix.QX_GENTL_CAMERALINK_DEVICE:
                    return cmlInfo;
                case Quorix.QX_GENTL_CXP_DEVICE:
                    return cxpInfo;
                case Quorix.QX_GENTL_XOF_DEVICE:
                    return xofInfo;
                default:
                    return null;
            }
        }

        @Override
        public String toString() {
            Object v = variant();
            return "Device[type=0x" + Integer.toHexString(transportLayerType)
                    + (v == null ? "" : ", " + v) + "]";
        }
    }

    /** GigE variant of a device record: IP configuration, addresses as dotted text, names. */
    public static class QX_GIGE_DEVICE_INFO {
        /** IP configuration option, passed through unchanged. */
        public int ipCfgOption;
        /** Current IP configuration, passed through unchanged. */
        public int ipCfgCurrent;
        /** Current IP address, dotted text. */
        public String currentIp = "";
        /** Current subnet mask, dotted text. */
        public String currentSubNetMask = "";
        /** Default gateway, dotted text. */
        public String defultGateWay = "";
        /** Manufacturer name (at most 31 bytes towards the SDK). */
        public String manufacturerName = "";
        /** Model name (at most 31 bytes towards the SDK). */
        public String modelName = "";
        /** Device version (at most 31 bytes towards the SDK). */
        public String deviceVersion = "";
        /** Manufacturer-specific information (at most 47 bytes towards the SDK). */
        public String manufacturerSpecificInfo = "";
        /** Serial number (at most 15 bytes towards the SDK). */
        public String serialNumber = "";
        /** User-defined name (at most 15 bytes towards the SDK). */
        public String userDefinedName = "";
        /** Export network address, dotted text. */
        public String netExport = "";
        /** Reserved word 0. */
        public int Reserved0;
        /** Reserved word 1. */
        public int Reserved1;

        @Override
        public String toString() {
            return "GigE[model=" + modelName + ", serial=" + serialNumber + ", ip=" + currentIp
                    + ", mask=" + currentSubNetMask + ", gateway=" + defultGateWay
                    + ", user=" + userDefinedName + "]";
        }
    }

    /** USB3 variant of a device record: endpoints, USB identifiers and names. */
    public static class QX_USB3_DEVICE_INFO {
        /** Control-in endpoint (unsigned 8-bit). */
        public char crtlInEndPoint;
        /** Control-out endpoint (unsigned 8-bit). */
        public char crtlOutEndPoint;
        /** Stream endpoint (unsigned 8-bit). */
        public char streamEndPoint;
        /** Event endpoint (unsigned 8-bit). */
        public char eventEndPoint;
        /** USB vendor ID (unsigned 16-bit). */
        public short idVendor;
        /** USB product ID (unsigned 16-bit). */
        public short idProduct;
        /** Device number. */
        public int deviceNumber;
        /** Device GUID. */
        public String deviceGUID = "";
        /** Vendor name. */
        public String vendorName = "";
        /** Model name. */
        public String modelName = "";
        /** Family name. */
        public String familyName = "";
        /** Device version. */
        public String deviceVersion = "";
        /** Manufacturer name. */
        public String manufacturerName = "";
        /** Serial number. */
        public String serialNumber = "";
        /** User-defined name. */
        public String userDefinedName = "";
        /** USB version, binary-coded decimal (only the low 16 bits go back to the SDK). */
        public int bcdUSB;
        /** Device address on the bus. */
        public int nDeviceAddress;
        /** Reserved. */
        public int nReserved0;
        /** Reserved. */
        public int nReserved1;

        @Override
        public String toString() {
            return "USB3[model=" + modelName + ", serial=" + serialNumber
                    + ", vid=0x" + Integer.toHexString(Short.toUnsignedInt(idVendor))
                    + ", pid=0x" + Integer.toHexString(Short.toUnsignedInt(idProduct))
                    + ", user=" + userDefinedName + "]";
        }
    }

    /** CamL variant of a device record: port identifier and names. */
    public static class QX_CamL_DEV_INFO {
        /** Port identifier. */
        public String portID = "";
        /** Model name. */
        public String modelName = "";
        /** Family name. */
        public String familyName = "";
        /** Device version. */
        public String deviceVersion = "";
        /** Manufacturer name. */
        public String manufacturerName = "";
        /** Serial number. */
        public String serialNumber = "";

        @Override
        public String toString() {
            return "CamL[port=" + portID + ", model=" + modelName + ", serial=" + serialNumber + "]";
        }
    }

    /**
     * CML variant of a device record: interface, names and device identifier. Towards the SDK
     * {@code vendorName} and {@code manufacturerInfo} are not copied for this type.
     */
    public static class QX_CML_DEVICE_INFO {
        /** Interface identifier. */
        public String interfaceID = "";
        /** Vendor name. */
        public String vendorName = "";
        /** Model name. */
        public String modelName = "";
        /** Manufacturer information. */
        public String manufacturerInfo = "";
        /** Device version. */
        public String deviceVersion = "";
        /** Serial number. */
        public String serialNumber = "";
        /** User-defined name. */
        public String userDefinedName = "";
        /** Device identifier. */
        public String DeviceID = "";

        @Override
        public String toString() {
            return "CML[model=" + modelName + ", serial=" + serialNumber + ", id=" + DeviceID + "]";
        }
    }

    /** CXP variant of a device record: interface, names and device identifier. */
    public static class QX_CXP_DEVICE_INFO {
        /** Interface identifier. */
        public String interfaceID = "";
        /** Vendor name. */
        public String vendorName = "";
        /** Model name. */
        public String modelName = "";
        /** Manufacturer information. */
        public String manufacturerInfo = "";
        /** Device version. */
        public String deviceVersion = "";
        /** Serial number. */
        public String serialNumber = "";
        /** User-defined name. */
        public String userDefinedName = "";
        /** Device identifier. */
        public String DeviceID = "";

        @Override
        public String toString() {
            return "CXP[model=" + modelName + ", serial=" + serialNumber + ", id=" + DeviceID + "]";
        }
    }

    /** XOF variant of a device record: interface, names and device identifier. */
    public static class QX_XOF_DEVICE_INFO {
        /** Interface identifier. */
        public String interfaceID = "";
        /** Vendor name. */
        public String vendorName = "";
        /** Model name. */
        public String modelName = "";
        /** Manufacturer information. */
        public String manufacturerInfo = "";
        /** Device version. */
        public String deviceVersion = "";
        /** Serial number. */
        public String serialNumber = "";
        /** User-defined name. */
        public String userDefinedName = "";
        /** Device identifier. */
        public String DeviceID = "";

        @Override
        public String toString() {
            return "XOF[model=" + modelName + ", serial=" + serialNumber + ", id=" + DeviceID + "]";
        }
    }

    /**
     * Request for transfer statistics ({@link Quorix#QX_CC_GetAllMatchInfo}): {@code type} 1 fills
     * {@code matchInfoNetDetect}, 2 fills {@code matchInfoUsbDetect}. Both objects are created.
     */
    public static class QX_MATCH_INFO_QUERY {
        /** {@code type} value for network statistics. */
        public static final int TYPE_NET = 1;
        /** {@code type} value for USB statistics. */
        public static final int TYPE_USB = 2;

        /** Statistics type: 1 network, 2 USB. */
        public int type;
        /** Receives the network statistics for type 1. */
        public QX_MATCH_INFO_NET_DETECT matchInfoNetDetect = new QX_MATCH_INFO_NET_DETECT();
        /** Receives the USB statistics for type 2. */
        public QX_MATCH_INFO_USB_DETECT matchInfoUsbDetect = new QX_MATCH_INFO_USB_DETECT();
    }

    /** Network transfer statistics of a device. The long fields carry a signed 32-bit count. */
    public static class QX_MATCH_INFO_NET_DETECT {
        /** Amount of data received. */
        public long receiveDataSize;
        /** Packets lost. */
        public long lostPacketCount;
        /** Frames lost. */
        public int lostFrameCount;
        /** Frames received. */
        public int netRecvFrameCount;
        /** Resend packets requested. */
        public long requestResendPacketCount;
        /** Packets resent. */
        public long resendPacketCount;
    }

    /** USB transfer statistics of a device. */
    public static class QX_MATCH_INFO_USB_DETECT {
        /** Amount of data received (signed 32-bit count). */
        public long receiveDataSize;
        /** Frames received. */
        public int receivedFrameCount;
        /** Frames in error. */
        public int errorFrameCount;
    }

    /** A transport-layer interface: type, PCIe information, identifier and names (64-byte texts). */
    public static class QX_INTERFACE_INFO {
        /** Transport-layer type of the interface. */
        public int TLayerType;
        /** PCIe information. */
        public int PCIEInfo;
        /** Interface identifier. */
        public String InterfaceID = "";
        /** Display name. */
        public String displayName = "";
        /** Serial number. */
        public String serialNumber = "";
        /** Model name. */
        public String modelName = "";
        /** Manufacturer. */
        public String manufacturer = "";
        /** Device version. */
        public String deviceVersion = "";
        /** User-defined name. */
        public String userDefinedName = "";

        @Override
        public String toString() {
            return "Interface[type=0x" + Integer.toHexString(TLayerType) + ", id=" + InterfaceID
                    + ", name=" + displayName + "]";
        }
    }

    /** An interface of a GenTL producer: identifier, transport-layer type text, name, producer index. */
    public static class QX_GENTL_IF_INFO {
        /** Interface identifier. */
        public String interfaceID = "";
        /** Transport-layer type as text. */
        public String TLType = "";
        /** Display name. */
        public String displayName = "";
        /** Producer index. */
        public int ctiIndex;

        @Override
        public String toString() {
            return "GenTLInterface[id=" + interfaceID + ", tl=" + TLType + ", name=" + displayName + "]";
        }
    }

    /** A device behind a GenTL interface: identifiers, names and producer index (64-byte texts). */
    public static class QX_GENTL_DEV_INFO {
        /** Interface identifier. */
        public String interfaceID = "";
        /** Device identifier. */
        public String deviceID = "";
        /** Vendor name. */
        public String vendorName = "";
        /** Model name. */
        public String modelName = "";
        /** Transport-layer type as text. */
        public String TLType = "";
        /** Display name. */
        public String displayName = "";
        /** User-defined name. */
        public String userDefinedName = "";
        /** Serial number. */
        public String serialNumber = "";
        /** Device version. */
        public String deviceVersion = "";
        /** Producer index. */
        public int ctiIndex;

        @Override
        public String toString() {
            return "GenTLDevice[id=" + deviceID + ", model=" + modelName + ", serial=" + serialNumber + "]";
        }
    }

    // ---------------------------------------------------------------------------------------------
    // Frames and events
    // ---------------------------------------------------------------------------------------------

    /**
     * Information about one frame: size, pixel type, numbers, time stamps and embedded values, plus
     * its chunk data. The polled frame natives empty and refill {@code chuckInfos} when the frame has
     * chunks; {@link Quorix#QX_CC_GetBitmapTimeout} delivers only the first chunk into
     * {@code chuckInfo}, which must then hold an object whose {@code ChunkData} array is already
     * allocated (it starts as null, so no chunk is delivered there unless the caller sets one).
     */
    public static class QX_FRAME_OUT_INFO {
        /** Width in pixels (unsigned 16-bit). */
        public short width;
        /** Height in pixels (unsigned 16-bit). */
        public short height;
        /** Pixel type; left unchanged when the SDK's code matches no constant. */
        public QxGvspPixelType pixelType = QxGvspPixelType.PixelType_Gvsp_Undefined;
        /** Frame number. */
        public int frameNum;
        /** Device time stamp, high 32 bits (zero-extended). */
        public long devTimeStampHigh;
        /** Device time stamp, low 32 bits (zero-extended). */
        public long devTimeStampLow;
        /** Host time stamp. */
        public long hostTimeStamp;
        /** Frame length in bytes. */
        public int frameLen;
        /** Second count. */
        public int secondCount;
        /** Cycle count. */
        public int cycleCount;
        /** Cycle offset. */
        public int cycleOffset;
        /** Gain. */
        public float gain;
        /** Exposure time. */
        public float exposureTime;
        /** Average brightness. */
        public int averageBrightness;
        /** Red. */
        public int red;
        /** Green. */
        public int green;
        /** Blue. */
        public int blue;
        /** Frame counter. */
        public int frameCounter;
        /** Trigger index. */
        public int triggerIndex;
        /** Input. */
        public int input;
        /** Output. */
        public int output;
        /** Offset X (unsigned 16-bit). */
        public short offsetX;
        /** Offset Y (unsigned 16-bit). */
        public short offsetY;
        /** Chunk width (unsigned 16-bit). */
        public short chunkWidth;
        /** Chunk height (unsigned 16-bit). */
        public short chunkHeight;
        /** Lost packets. */
        public int lostPacket;
        /** Number of unparsed chunks (not written by the image callback). */
        public int UnparsedChunkNum;
        /** Extended width. */
        public int ExtendWidth;
        /** Extended height. */
        public int ExtendHeight;
        /** The frame's chunks, one object per chunk; emptied and refilled when a frame has chunks. */
        public ArrayList<QX_CHUNK_DATA_CONTENT> chuckInfos = new ArrayList<>();
        /** Receives the first chunk from {@link Quorix#QX_CC_GetBitmapTimeout}; null: none is delivered. */
        public QX_CHUNK_DATA_CONTENT chuckInfo;

        /**
         * The device time stamp as one 64-bit value.
         *
         * @return {@code devTimeStampHigh} in the upper and {@code devTimeStampLow} in the lower 32 bits
         */
        public long devTimeStamp() {
            return (devTimeStampHigh << 32) | (devTimeStampLow & 0xFFFFFFFFL);
        }

        @Override
        public String toString() {
            return "Frame[" + Integer.toUnsignedString(frameNum) + ": " + Short.toUnsignedInt(width)
                    + "x" + Short.toUnsignedInt(height) + " " + pixelType
                    + ", " + Integer.toUnsignedString(frameLen) + " bytes"
                    + ", lost " + Integer.toUnsignedString(lostPacket)
                    + ", chunks " + Integer.toUnsignedString(UnparsedChunkNum) + "]";
        }
    }

    /**
     * One chunk of a frame: its identifier, length and a copy of its bytes. The no-argument
     * constructor leaves {@code ChunkData} null, which the polled frame natives require; use
     * {@link #QX_CHUNK_DATA_CONTENT(int)} for the object that {@code QX_FRAME_OUT_INFO.chuckInfo}
     * holds.
     */
    public static class QX_CHUNK_DATA_CONTENT {
        /** Chunk ID. */
        public int nChunkID;
        /** Chunk length in bytes. */
        public int nChunkLen;
        /** Copy of the chunk's bytes. */
        public byte[] ChunkData;

        /** Creates a chunk object without a data array. */
        public QX_CHUNK_DATA_CONTENT() {
        }

        /**
         * Creates a chunk object with a data array of the given capacity, as the bitmap native needs.
         *
         * @param capacity length of {@code ChunkData} in bytes
         */
        public QX_CHUNK_DATA_CONTENT(int capacity) {
            ChunkData = new byte[capacity];
        }

        @Override
        public String toString() {
            return "Chunk[id=0x" + Integer.toHexString(nChunkID) + ", "
                    + Integer.toUnsignedString(nChunkLen) + " bytes]";
        }
    }

    /**
     * One device event: name, identifiers, time stamp and data. The constructor provides the
     * {@code eventData} array of {@link #EVENT_DATA_CAPACITY} bytes; an event with more data than
     * that arrives with a zeroed array and its true {@code eventDataSize}.
     */
    public static class QX_EVENT_OUT_INFO {
        /** Length of the {@code eventData} array that the constructor creates. */
        public static final int EVENT_DATA_CAPACITY = 4096;

        /** Event name. */
        public String eventName = "";
        /** Event ID (unsigned 16-bit). */
        public short eventID;
        /** Stream channel (unsigned 16-bit). */
        public short streamChannel;
        /** Block ID, high half. */
        public int blockIdHigh;
        /** Block ID, low half. */
        public int blockIdLow;
        /** Time stamp, high half. */
        public int timestampHigh;
        /** Time stamp, low half. */
        public int timestampLow;
        /** Receives a copy of the event's data from index 0. */
        public byte[] eventData = new byte[EVENT_DATA_CAPACITY];
        /** Size of the event's data in bytes (also when it did not fit {@code eventData}). */
        public int eventDataSize;

        @Override
        public String toString() {
            return "Event[" + eventName + ", id=0x" + Integer.toHexString(Short.toUnsignedInt(eventID))
                    + ", channel=" + Short.toUnsignedInt(streamChannel)
                    + ", " + Integer.toUnsignedString(eventDataSize) + " bytes]";
        }
    }

    /**
     * A frame borrowed from the SDK's buffer pool ({@link Quorix#QX_CC_GetImageBuffer}): a copy of
     * its bytes, its information and the SDK buffer address to give back with
     * {@link Quorix#QX_CC_FreeImageBuffer}. The constructor creates {@code qxFrameOutInfo}; a
     * {@code buffer} at least as long as the frame is reused, otherwise it is replaced.
     */
    public static class QX_FRAME_BUFFER {
        /** The frame's information; must not be null. */
        public QX_FRAME_OUT_INFO qxFrameOutInfo = new QX_FRAME_OUT_INFO();
        /** Copy of the frame's bytes from index 0 to {@code qxFrameOutInfo.frameLen}. */
        public byte[] buffer;
        /** Address of the SDK's buffer; valid until the buffer is freed. */
        public long bufAddr;
    }

    // ---------------------------------------------------------------------------------------------
    // Image processing
    // ---------------------------------------------------------------------------------------------

    /** Pixel conversion with 16-bit width and height: source image, formats and destination array. */
    public static class QX_CONVERSION_INFO {
        /** Width in pixels (unsigned 16-bit). */
        public short width;
        /** Height in pixels (unsigned 16-bit). */
        public short height;
        /** Source pixel format; must not be null. */
        public QxGvspPixelType srcPixelType;
        /** Destination pixel format; must not be null. */
        public QxGvspPixelType dstPixelType;
        /** Source bytes; must not be null. */
        public byte[] srcData;
        /** Source length in bytes (at most the array's length is used). */
        public int srcDataLen;
        /** Destination array; must not be null. Its length is the capacity. */
        public byte[] dstBuffer;
        /** Written after a successful conversion: length of the converted image. */
        public int dstLen;
    }

    /** Pixel conversion with 32-bit width and height: source image, formats and destination array. */
    public static class QX_CONVERSION_INFO_EX {
        /** Width in pixels. */
        public int width;
        /** Height in pixels. */
        public int height;
        /** Source pixel format; must not be null. */
        public QxGvspPixelType srcPixelType;
        /** Destination pixel format; must not be null. */
        public QxGvspPixelType dstPixelType;
        /** Source bytes; must not be null. */
        public byte[] srcData;
        /** Source length in bytes (at most the array's length is used). */
        public int srcDataLen;
        /** Destination array; must not be null. Its length is the capacity. */
        public byte[] dstBuffer;
        /** Written after a successful conversion: length of the converted image. */
        public int dstLen;
    }

    /** Image encoding into a byte array, 16-bit width and height ({@link Quorix#QX_CC_SaveImage}). */
    public static class QX_SAVE_IMAGE_INFO {
        /** Raw image bytes; must not be null. */
        public byte[] data;
        /** Raw image length (at most the array's length is used). */
        public int dataLen;
        /** Width (unsigned 16-bit). */
        public short width;
        /** Height (unsigned 16-bit). */
        public short height;
        /** Destination of the encoded image, or null. Its length is the capacity. */
        public byte[] imageBuffer;
        /** JPEG quality. */
        public int jpgQuality;
        /** Method value, passed through. */
        public int methodValue;
        /** Pixel format of the raw image; must not be null (matched by constant name). */
        public QxGvspPixelType pixelType;
        /** File format; must not be null. */
        public QX_SAVE_IAMGE_TYPE imageType;
        /** Written after the call: length of the encoded image. */
        public int imageLen;
    }

    /** Image encoding into a byte array, 32-bit width and height ({@link Quorix#QX_CC_SaveImageEx3}). */
    public static class QX_SAVE_IMAGE_INFO_EX {
        /** Raw image bytes; must not be null. */
        public byte[] data;
        /** Raw image length (at most the array's length is used). */
        public int dataLen;
        /** Width. */
        public int width;
        /** Height. */
        public int height;
        /** Destination of the encoded image, or null. Its length is the capacity. */
        public byte[] imageBuffer;
        /** JPEG quality. */
        public int jpgQuality;
        /** Method value, passed through. */
        public int methodValue;
        /** Pixel format of the raw image; must not be null (matched by constant name). */
        public QxGvspPixelType pixelType;
        /** File format; must not be null. */
        public QX_SAVE_IAMGE_TYPE imageType;
        /** Written after the call: length of the encoded image. */
        public int imageLen;
    }

    /**
     * Image saved to a file, 16-bit width and height ({@link Quorix#QX_CC_SaveImageToFile}); the path
     * must fit 255 bytes of modified UTF-8.
     */
    public static class QX_SAVE_FILE_INFO {
        /** Raw image bytes; must not be null. */
        public byte[] data;
        /** Raw image length (at most the array's length is used). */
        public int dataLen;
        /** Width (unsigned 16-bit). */
        public short width;
        /** Height (unsigned 16-bit). */
        public short height;
        /** JPEG quality. */
        public int jpgQuality;
        /** Method value, passed through. */
        public int methodValue;
        /** File path; must not be null. */
        public String imagePath = "";
        /** Pixel format of the raw image; must not be null. */
        public QxGvspPixelType pixelType;
        /** File format; must not be null. */
        public QX_SAVE_IAMGE_TYPE imageType;
    }

    /** Image saved to a file, 32-bit width and height, path of any length ({@link Quorix#QX_CC_SaveImageToFileEx}). */
    public static class QX_SAVE_FILE_INFO_EX {
        /** Raw image bytes; must not be null. */
        public byte[] data;
        /** Raw image length (at most the array's length is used). */
        public int dataLen;
        /** Width. */
        public int width;
        /** Height. */
        public int height;
        /** JPEG quality. */
        public int jpgQuality;
        /** Method value, passed through. */
        public int methodValue;
        /** File path; must not be null. */
        public String imagePath = "";
        /** Pixel format of the raw image; must not be null. */
        public QxGvspPixelType pixelType;
        /** File format; must not be null. */
        public QX_SAVE_IAMGE_TYPE imageType;
    }

    /**
     * Image rotation: source, destination and angle. {@code nWidth}, {@code nHeight} and
     * {@code nDstBufLen} are written back after success.
     */
    public static class QX_ROTATION_INFO {
        /** Pixel format; must not be null. */
        public QxGvspPixelType enPixelType;
        /** Width; written back. */
        public int nWidth;
        /** Height; written back. */
        public int nHeight;
        /** Source bytes; must not be null. */
        public byte[] pSrcData;
        /** Source length (at most the array's length is used). */
        public int nSrcDataLen;
        /** Destination array; must not be null. */
        public byte[] pDstBuf;
        /** Length of the result; written back. */
        public int nDstBufLen;
        /** Destination capacity (at most the array's length is used). */
        public int nDstBufSize;
        /** Rotation angle; must not be null. */
        public QX_IMG_ROTATION_ANGLE enRotationAngle;
    }

    /**
     * Image flip: source, destination and direction. {@code nWidth}, {@code nHeight} and
     * {@code nDstBufLen} are written back after success.
     */
    public static class QX_FLIP_INFO {
        /** Pixel format; must not be null. */
        public QxGvspPixelType enPixelType;
        /** Width; written back. */
        public int nWidth;
        /** Height; written back. */
        public int nHeight;
        /** Source bytes; must not be null. */
        public byte[] pSrcData;
        /** Source length (at most the array's length is used). */
        public int nSrcDataLen;
        /** Destination array; must not be null. */
        public byte[] pDstBuf;
        /** Length of the result; written back. */
        public int nDstBufLen;
        /** Destination capacity (at most the array's length is used). */
        public int nDstBufSize;
        /** Flip direction; must not be null. */
        public QX_IMG_FLIP_TYPE enFlipType;
    }

    /** Contrast adjustment: source, destination and factor; the result lands in {@code pDstBuf}. */
    public static class QX_CONTRAST_INFO {
        /** Source bytes; must not be null. */
        public byte[] data;
        /** Destination array; must not be null. */
        public byte[] pDstBuf;
        /** Destination capacity (at most the array's length is used). */
        public int nDstBufSize;
        /** Source length (at most the array's length is used). */
        public int SrcBufLen;
        /** Width. */
        public int width;
        /** Height. */
        public int height;
        /** Contrast factor. */
        public int ContrastFactor;
        /** Pixel format; must not be null. */
        public QxGvspPixelType pixelType;
    }

    /** Bayer gamma parameters: gamma type, value and curve. */
    public static class QX_GAMMA_INFO {
        /** Gamma curve bytes; must not be null. */
        public byte[] GammaCurveBuf;
        /** Gamma value. */
        public float GammaValue;
        /** Gamma curve length (at most the array's length is used). */
        public int GammaCurveBufLen;
        /** Gamma type; must not be null. */
        public QX_CC_GAMMA_TYPE GammaType;
    }

    /** Lens-shading calibration: reference image and calibration output; {@code calibBufLen} is written after success. */
    public static class QX_LSC_CALIBRATION_INFO {
        /** Width. */
        public int width;
        /** Height. */
        public int height;
        /** Pixel format; must not be null. */
        public QxGvspPixelType pixelType;
        /** Reference image bytes; must not be null. */
        public byte[] srcBuf;
        /** Reference image length. */
        public int srcBufLen;
        /** Receives the calibration data; must not be null. */
        public byte[] calibBuf;
        /** Calibration capacity. */
        public int calibBufSize;
        /** Written after success: calibration data length. */
        public int calibBufLen;
        /** Section count across. */
        public int secNumW;
        /** Section count down. */
        public int secNumH;
        /** Pad coefficient. */
        public int padCoef;
        /** Calibration method. */
        public int calibMethod;
        /** Target grey level. */
        public int targetGray;
    }

    /** Lens-shading correction: source, destination and calibration data; {@code dstBufLen} is written after success. */
    public static class QX_LSC_CORRECTION_INFO {
        /** Width. */
        public int width;
        /** Height. */
        public int height;
        /** Pixel format; must not be null. */
        public QxGvspPixelType pixelType;
        /** Source image bytes; must not be null. */
        public byte[] srcBuf;
        /** Source image length. */
        public int srcBufLen;
        /** Receives the corrected image; must not be null. */
        public byte[] dstBuf;
        /** Destination capacity. */
        public int dstBufSize;
        /** Written after success: corrected image length. */
        public int dstBufLen;
        /** Calibration data; must not be null. */
        public byte[] calibBuf;
        /** Calibration data length. */
        public int calibBufLen;
    }

    /**
     * Decoding of a KD-format frame: encoded source, decoded destination, and after success the
     * decoded size, pixel format and the frame's embedded information. The constructor creates
     * {@code stFrameSpecInfo}.
     */
    public static class QX_DECODE_INFO {
        /** Encoded frame bytes; must not be null. */
        public byte[] pSrcBuf;
        /** Encoded frame length. */
        public int nSrcLen;
        /** Written after success: width. */
        public int nWidth;
        /** Written after success: height. */
        public int nHeight;
        /** Receives the decoded image; must not be null. */
        public byte[] pDstBuf;
        /** Destination capacity. */
        public int nDstBufSize;
        /** Written after success: decoded image length. */
        public int nDstBufLen;
        /** Written after success when the code matches a constant: decoded pixel format. */
        public QxGvspPixelType enDstPixelType = QxGvspPixelType.PixelType_Gvsp_Undefined;
        /** Receives the frame's embedded information; must not be null. */
        public QX_CC_FRAME_SPEC_INFO stFrameSpecInfo = new QX_CC_FRAME_SPEC_INFO();
    }

    /** Information embedded in a decoded frame: counters, gain, exposure, colour values, position and size. */
    public static class QX_CC_FRAME_SPEC_INFO {
        /** Second count. */
        public int nSecondCount;
        /** Cycle count. */
        public int nCycleCount;
        /** Cycle offset. */
        public int nCycleOffset;
        /** Gain. */
        public float fGain;
        /** Exposure time. */
        public float fExposureTime;
        /** Average brightness. */
        public int nAverageBrightness;
        /** Red. */
        public int nRed;
        /** Green. */
        public int nGreen;
        /** Blue. */
        public int nBlue;
        /** Frame counter. */
        public int nFrameCounter;
        /** Trigger index. */
        public int nTriggerIndex;
        /** Input. */
        public int nInput;
        /** Output. */
        public int nOutput;
        /** Offset X (unsigned 16-bit). */
        public short nOffsetX;
        /** Offset Y (unsigned 16-bit). */
        public short nOffsetY;
        /** Frame width (unsigned 16-bit). */
        public short nFrameWidth;
        /** Frame height (unsigned 16-bit). */
        public short nFrameHeight;
    }

    /** A point in floating-point coordinates. */
    public static class QXCC_POINTF {
        /** X coordinate. */
        public float fX;
        /** Y coordinate. */
        public float fY;

        /** Creates the point (0, 0). */
        public QXCC_POINTF() {
        }

        /**
         * Creates a point.
         *
         * @param x X coordinate
         * @param y Y coordinate
         */
        public QXCC_POINTF(float x, float y) {
            fX = x;
            fY = y;
        }
    }

    /** A colour in floating-point components: red, green, blue and alpha. */
    public static class QXCC_COLORF {
        /** Red. */
        public float fR;
        /** Green. */
        public float fG;
        /** Blue. */
        public float fB;
        /** Alpha. */
        public float fAlpha;

        /** Creates the colour (0, 0, 0, 0). */
        public QXCC_COLORF() {
        }

        /**
         * Creates a colour.
         *
         * @param r     red
         * @param g     green
         * @param b     blue
         * @param alpha alpha
         */
        public QXCC_COLORF(float r, float g, float b, float alpha) {
            fR = r;
            fG = g;
            fB = b;
            fAlpha = alpha;
        }
    }

    /** A rectangle to draw: edges, colour and line width. The constructor creates {@code stColor}. */
    public static class QX_RECTANGLE_INFO {
        /** Top edge. */
        public float fTop;
        /** Bottom edge. */
        public float fBottom;
        /** Left edge. */
        public float fLeft;
        /** Right edge. */
        public float fRight;
        /** Colour; must not be null. */
        public QXCC_COLORF stColor = new QXCC_COLORF();
        /** Line width. */
        public int nLineWidth;
    }

    /** A circle to draw: centre, two radii, colour and line width. The constructor creates the point and colour. */
    public static class QX_CIRCLE_INFO {
        /** Centre; must not be null. */
        public QXCC_POINTF stCenterPoint = new QXCC_POINTF();
        /** First radius. */
        public float fR1;
        /** Second radius. */
        public float fR2;
        /** Colour; must not be null. */
        public QXCC_COLORF stColor = new QXCC_COLORF();
        /** Line width. */
        public int nLineWidth;
    }

    /** A line to draw: start and end points, colour and line width. The constructor creates the points and colour. */
    public static class QX_LINE_INFO {
        /** Start point; must not be null. */
        public QXCC_POINTF stStartPoint = new QXCC_POINTF();
        /** End point; must not be null. */
        public QXCC_POINTF stEndPoint = new QXCC_POINTF();
        /** Colour; must not be null. */
        public QXCC_COLORF stColor = new QXCC_COLORF();
        /** Line width. */
        public int nLineWidth;
    }

    /** Parameters of a recording: pixel format, size, frame rate, bit rate, format and file path. */
    public static class QX_RECORDING_INFO {
        /** Pixel format of the frames; must not be null. */
        public QxGvspPixelType enPixelType;
        /** Width (unsigned 16-bit). */
        public short nWidth;
        /** Height (unsigned 16-bit). */
        public short nHeight;
        /** Frame rate. */
        public float fFrameRate;
        /** Bit rate. */
        public int nBitRate;
        /** Recording format; must not be null. */
        public QX_RECORD_FORMAT_TYPE enRecordFmtType;
        /** File path; must not be null. */
        public String strFilePath = "";
    }

    /** One frame handed to a running recording. */
    public static class QX_RECORDING_FRAME {
        /** Frame bytes; must not be null. */
        public byte[] pData;
        /** Frame length (at most the array's length is used). */
        public int nDataLen;
    }

    /** Point data to write in a point-cloud file format; the output lands in {@code pDstBuf}. */
    public static class QX_POINT_CLOUD_INFO {
        /** Points per line. */
        public int LinePntNum;
        /** Number of lines. */
        public int LineNum;
        /** Pixel format of the source data; must not be null. */
        public QxGvspPixelType pixelType;
        /** Source data; must not be null. */
        public byte[] data;
        /** Source data length (at most the array's length is used). */
        public int SrcDataLen;
        /** Receives the output; must not be null. */
        public byte[] pDstBuf;
        /** Destination length (at most the array's length is used). */
        public int DstBufLen;
        /** Point-cloud file format; must not be null. */
        public QX_SAVE_POINT_CLOUD_FILE_TYPE PointCloudFileType;
    }

    // ---------------------------------------------------------------------------------------------
    // Feature nodes and files
    // ---------------------------------------------------------------------------------------------

    /** Value of an integer node: current value, maximum, minimum and increment. */
    public static class QXCC_INTVALUE {
        /** Current value. */
        public long curValue;
        /** Maximum. */
        public long max;
        /** Minimum. */
        public long min;
        /** Increment. */
        public long inc;

        @Override
        public String toString() {
            return curValue + " [" + min + ".." + max + ", inc " + inc + "]";
        }
    }

    /**
     * Value of an enumeration node: current value and the supported values. The constructor creates
     * the {@code supportValue} list; a read appends to it without emptying it first.
     */
    public static class QXCC_ENUMVALUE {
        /** Current value. */
        public int curValue;
        /** Number of supported values reported by the last read. */
        public int nSupportedNum;
        /** Supported values, appended by each read. */
        public ArrayList<Integer> supportValue = new ArrayList<>();

        @Override
        public String toString() {
            return curValue + " of " + supportValue;
        }
    }

    /** Value of a float node: current value, maximum and minimum. */
    public static class QXCC_FLOATVALUE {
        /** Current value. */
        public float curValue;
        /** Maximum. */
        public float max;
        /** Minimum. */
        public float min;

        @Override
        public String toString() {
            return curValue + " [" + min + ".." + max + "]";
        }
    }

    /** One entry of an enumeration node: set {@code Value}, read back its symbolic name. */
    public static class QXCC_ENUMENTRY {
        /** Entry value: sent to the SDK, then written back. */
        public int Value;
        /** Symbolic name of the entry. */
        public String Symbolic = "";

        @Override
        public String toString() {
            return Symbolic + "=" + Value;
        }
    }

    /** Value of a string node and its maximum length. */
    public static class QXCC_STRINGVALUE {
        /** Current value. */
        public String curValue = "";
        /** Maximum length of the value (low 32 bits). */
        public int maxLength;

        @Override
        public String toString() {
            return curValue;
        }
    }

    /** A node name for {@link Quorix#QX_CC_FeatureSaveEx}; at most 63 bytes of modified UTF-8. */
    public static class QXCC_NODE_NAME {
        /** Node name; null or empty entries are skipped. */
        public String Name = "";

        /** Creates an entry with an empty name. */
        public QXCC_NODE_NAME() {
        }

        /**
         * Creates an entry.
         *
         * @param name node name
         */
        public QXCC_NODE_NAME(String name) {
            Name = name;
        }
    }

    /** A device file transfer between a host file and a file on the device. */
    public static class QX_CC_FILE_ACCESS {
        /** Host file name; must not be null. */
        public String userFileName = "";
        /** Device file name; must not be null. */
        public String devFileName = "";
    }

    /**
     * A device file transfer to or from a Java byte array: the data array, its usable size and the
     * data length (given when writing, written back when reading).
     */
    public static class QX_CC_FILE_ACCESS_EX {
        /** Data buffer. */
        public byte[] userFileData;
        /** Device file name; must not be null. */
        public String devFileName = "";
        /** Size of the data buffer in bytes; at most the array's length. */
        public int pFileBufSize;
        /** Data length: given by Java when writing, written by the read. */
        public int pFileBufLen;
    }

    /** Progress of a device file transfer: amount done and total. */
    public static class QX_CC_FILE_ACCESS_PROGRESS {
        /** Amount transferred so far. */
        public long completed;
        /** Total amount. */
        public long total;

        @Override
        public String toString() {
            return completed + "/" + total;
        }
    }

    // ---------------------------------------------------------------------------------------------
    // Transport
    // ---------------------------------------------------------------------------------------------

    /** GigE stream transfer statistics. The long fields carry a signed 32-bit count. */
    public static class QX_NETTRANS_INFO {
        /** Amount of data received. */
        public long receiveDataSize;
        /** Frames thrown away. */
        public int throwFrameCount;
        /** Frames received. */
        public int netRecvFrameCount;
        /** Resend packets requested. */
        public long requestResendPacketCount;
        /** Packets resent. */
        public long resendPacketCount;
    }

    /** GigE stream transmission: type, destination IPv4 address (low 32 bits) and port. */
    public static class QX_TRANSMISSION_TYPE {
        /** Transmission type; must not be null. */
        public QX_GIGE_TRANSMISSION_TYPE transmissionType;
        /** Destination IPv4 address, first dotted number in the most significant byte of the low 32 bits. */
        public long nDestIp;
        /** Destination port (unsigned 16-bit). */
        public short nDestPort;
    }

    /** A GigE action command: keys, mask, optional scheduled time, broadcast address and timeout. */
    public static class QX_ACTION_CMD_INFO {
        /** Device key. */
        public int nDeviceKey;
        /** Group key. */
        public int nGroupKey;
        /** Group mask. */
        public int nGroupMask;
        /** Non-zero: {@code nActionTime} is used. */
        public int bActionTimeEnable;
        /** Scheduled action time (sign-extended to 64 bits). */
        public int nActionTime;
        /** Broadcast address as dotted text; must not be null. */
        public String pBroadcastAddress = "";
        /** Timeout. */
        public int nTimeOut;
        /** Non-zero: {@code nSpecialNetIP} is used. */
        public int bSpecialNetEnable;
        /** Special network IPv4 address. */
        public int nSpecialNetIP;
    }

    /** Acknowledgements of an action command; the constructor creates the {@code pResults} list. */
    public static class QX_ACTION_CMD_RESULT_LIST {
        /** Number of acknowledgements. */
        public int nNumResults;
        /** One object per acknowledgement; emptied and refilled by each successful command. */
        public ArrayList<QX_ACTION_CMD_RESULT> pResults = new ArrayList<>();
    }

    /** One device's acknowledgement of an action command: its address and status. */
    public static class QX_ACTION_CMD_RESULT {
        /** Address of the acknowledging device. */
        public String strDeviceAddress = "";
        /** Status of the acknowledgement. */
        public int nStatus;

        @Override
        public String toString() {
            return strDeviceAddress + ": 0x" + Integer.toHexString(nStatus);
        }
    }

    /** A host serial port for Camera Link devices; names of at most 63 bytes reach the SDK. */
    public static class QX_CAML_SERIAL_PORT {
        /** Port name. */
        public String serialPort = "";

        /** Creates an entry with an empty name. */
        public QX_CAML_SERIAL_PORT() {
        }

        /**
         * Creates an entry.
         *
         * @param name port name
         */
        public QX_CAML_SERIAL_PORT(String name) {
            serialPort = name;
        }

        @Override
        public String toString() {
            return serialPort;
        }
    }

    // ---------------------------------------------------------------------------------------------
    // Enumerations
    // ---------------------------------------------------------------------------------------------

    /**
     * Pixel formats by their GigE Vision (GVSP/PFNC) 32-bit codes. Bits 16 to 23 of a code give the
     * bits per pixel. {@code PixelType_Gvsp_Undefined} (0) stands for an unknown format.
     */
    public enum QxGvspPixelType {
        /** Unknown or undefined pixel format. */
        PixelType_Gvsp_Undefined(0x00000000),

        PixelType_Gvsp_Mono1p(0x01010037),
        PixelType_Gvsp_Mono2p(0x01020038),
        PixelType_Gvsp_Mono4p(0x01040039),
        PixelType_Gvsp_Mono8(0x01080001),
        PixelType_Gvsp_Mono8_Signed(0x01080002),
        PixelType_Gvsp_Mono10(0x01100003),
        PixelType_Gvsp_Mono10_Packed(0x010C0004),
        PixelType_Gvsp_Mono10p(0x010A0046),
        PixelType_Gvsp_Mono12(0x01100005),
        PixelType_Gvsp_Mono12_Packed(0x010C0006),
        PixelType_Gvsp_Mono12p(0x010C0047),
        PixelType_Gvsp_Mono14(0x01100025),
        PixelType_Gvsp_Mono16(0x01100007),

        PixelType_Gvsp_BayerGR8(0x01080008),
        PixelType_Gvsp_BayerRG8(0x01080009),
        PixelType_Gvsp_BayerGB8(0x0108000A),
        PixelType_Gvsp_BayerBG8(0x0108000B),
        PixelType_Gvsp_BayerGR10(0x0110000C),
        PixelType_Gvsp_BayerRG10(0x0110000D),
        PixelType_Gvsp_BayerGB10(0x0110000E),
        PixelType_Gvsp_BayerBG10(0x0110000F),
        PixelType_Gvsp_BayerGR12(0x01100010),
        PixelType_Gvsp_BayerRG12(0x01100011),
        PixelType_Gvsp_BayerGB12(0x01100012),
        PixelType_Gvsp_BayerBG12(0x01100013),
        PixelType_Gvsp_BayerGR10_Packed(0x010C0026),
        PixelType_Gvsp_BayerRG10_Packed(0x010C0027),
        PixelType_Gvsp_BayerGB10_Packed(0x010C0028),
        PixelType_Gvsp_BayerBG10_Packed(0x010C0029),
        PixelType_Gvsp_BayerGR12_Packed(0x010C002A),
        PixelType_Gvsp_BayerRG12_Packed(0x010C002B),
        PixelType_Gvsp_BayerGB12_Packed(0x010C002C),
        PixelType_Gvsp_BayerBG12_Packed(0x010C002D),
        PixelType_Gvsp_BayerGR10p(0x010A0056),
        PixelType_Gvsp_BayerRG10p(0x010A0058),
        PixelType_Gvsp_BayerGB10p(0x010A0054),
        PixelType_Gvsp_BayerBG10p(0x010A0052),
        PixelType_Gvsp_BayerGR12p(0x010C0057),
        PixelType_Gvsp_BayerRG12p(0x010C0059),
        PixelType_Gvsp_BayerGB12p(0x010C0055),
        PixelType_Gvsp_BayerBG12p(0x010C0053),
        PixelType_Gvsp_BayerGR16(0x0110002E),
        PixelType_Gvsp_BayerRG16(0x0110002F),
        PixelType_Gvsp_BayerGB16(0x01100030),
        PixelType_Gvsp_BayerBG16(0x01100031),

        PixelType_Gvsp_RGB8_Packed(0x02180014),
        PixelType_Gvsp_BGR8_Packed(0x02180015),
        PixelType_Gvsp_RGBA8_Packed(0x02200016),
        PixelType_Gvsp_BGRA8_Packed(0x02200017),
        PixelType_Gvsp_RGB10_Packed(0x02300018),
        PixelType_Gvsp_BGR10_Packed(0x02300019),
        PixelType_Gvsp_RGB12_Packed(0x0230001A),
        PixelType_Gvsp_BGR12_Packed(0x0230001B),
        PixelType_Gvsp_RGB16_Packed(0x02300033),
        PixelType_Gvsp_RGB8_Planar(0x02180021),
        PixelType_Gvsp_RGB10_Planar(0x02300022),
        PixelType_Gvsp_RGB12_Planar(0x02300023),
        PixelType_Gvsp_RGB16_Planar(0x02300024),

        /** YUV 4:1:1, 8 bit (UYYVYY). */
        PixelType_Gvsp_YUV411_Packed(0x020C001E),
        /** YUV 4:2:2, 8 bit, UYVY order. */
        PixelType_Gvsp_YUV422_Packed(0x0210001F),
        /** YUV 4:2:2, 8 bit, YUYV order. */
        PixelType_Gvsp_YUV422_YUYV_Packed(0x02100032),
        /** YUV 4:4:4, 8 bit (UYV). */
        PixelType_Gvsp_YUV444_Packed(0x02180020),

        /** Depth map: one unsigned 16-bit coordinate (Z) per pixel, as 3D cameras stream it. */
        PixelType_Gvsp_Coord3D_C16(0x011000B8),
        /** Points: X, Y and Z as 32-bit floats per pixel. */
        PixelType_Gvsp_Coord3D_ABC32f(0x026000C0),

        /** The virtual SDK's KD format carrying a Mono8 image (decode with {@code QX_CC_KD_Decode}). */
        PixelType_Gvsp_KD_Mono8(0x81080001),
        /** The virtual SDK's KD format carrying a Mono16 image. */
        PixelType_Gvsp_KD_Mono16(0x81100007),
        /** The virtual SDK's KD format carrying a BayerRG8 image. */
        PixelType_Gvsp_KD_BayerRG8(0x81080009),
        /** The virtual SDK's KD format carrying an RGB8 image. */
        PixelType_Gvsp_KD_RGB8(0x82180014);

        /** The 32-bit pixel-format code. */
        public final int value;

        QxGvspPixelType(int value) {
            this.value = value;
        }

        /** @return the 32-bit pixel-format code */
        public int getnValue() {
            return value;
        }

        /** @return bits per pixel, from bits 16 to 23 of the code */
        public int getBitsPerPixel() {
            return (value >>> 16) & 0xFF;
        }

        /**
         * The first constant that carries the code, as the natives map SDK codes.
         *
         * @param code a 32-bit pixel-format code
         * @return the constant, or null when none carries the code
         */
        public static QxGvspPixelType fromValue(int code) {
            for (QxGvspPixelType t : values()) {
                if (t.value == code) {
                    return t;
                }
            }
            return null;
        }
    }

    /** How the SDK hands out frames that wait in its output queue. */
    public enum QX_GRAB_STRATEGY {
        /** Every frame, oldest first. */
        QX_GrabStrategy_OneByOne(0),
        /** Only the newest frame; older ones are dropped. */
        QX_GrabStrategy_LatestImagesOnly(1),
        /** The newest frames, up to the output queue size. */
        QX_GrabStrategy_LatestImages(2),
        /** Only frames that arrive after the request. */
        QX_GrabStrategy_UpcomingImage(3);

        /** The number passed to the SDK. */
        public final int value;

        QX_GRAB_STRATEGY(int value) {
            this.value = value;
        }

        /** @return the number passed to the SDK */
        public int getnValue() {
            return value;
        }
    }

    /** File format of a saved image. */
    public enum QX_SAVE_IAMGE_TYPE {
        QX_Image_Undefined(0),
        QX_Image_Bmp(1),
        QX_Image_Jpeg(2),
        QX_Image_Png(3),
        QX_Image_Tif(4);

        /** The number passed to the SDK. */
        public final int value;

        QX_SAVE_IAMGE_TYPE(int value) {
            this.value = value;
        }

        /** @return the number passed to the SDK */
        public int getnValue() {
            return value;
        }
    }

    /** Rotation angle of {@link QX_ROTATION_INFO}, clockwise. */
    public enum QX_IMG_ROTATION_ANGLE {
        QX_IMAGE_ROTATE_90(1),
        QX_IMAGE_ROTATE_180(2),
        QX_IMAGE_ROTATE_270(3);

        /** The number passed to the SDK. */
        public final int value;

        QX_IMG_ROTATION_ANGLE(int value) {
            this.value = value;
        }

        /** @return the number passed to the SDK */
        public int getnValue() {
            return value;
        }
    }

    /** Flip direction of {@link QX_FLIP_INFO}. */
    public enum QX_IMG_FLIP_TYPE {
        /** Upside down (rows reversed). */
        QX_FLIP_VERTICAL(1),
        /** Mirrored (columns reversed). */
        QX_FLIP_HORIZONTAL(2);

        /** The number passed to the SDK. */
        public final int value;

        QX_IMG_FLIP_TYPE(int value) {
            this.value = value;
        }

        /** @return the number passed to the SDK */
        public int getnValue() {
            return value;
        }
    }

    /** Gamma type of {@link QX_GAMMA_INFO}. */
    public enum QX_CC_GAMMA_TYPE {
        /** No gamma correction. */
        QX_GAMMA_TYPE_NONE(0),
        /** Gamma from {@code GammaValue}. */
        QX_GAMMA_TYPE_VALUE(1),
        /** Gamma from the user curve in {@code GammaCurveBuf}. */
        QX_GAMMA_TYPE_USER_CURVE(2),
        /** Linear RGB to sRGB. */
        QX_GAMMA_TYPE_LRGB2SRGB(3),
        /** sRGB to linear RGB. */
        QX_GAMMA_TYPE_SRGB2LRGB(4);

        /** The number passed to the SDK. */
        public final int value;

        QX_CC_GAMMA_TYPE(int value) {
            this.value = value;
        }

        /** @return the number passed to the SDK */
        public int getnValue() {
            return value;
        }
    }

    /** Container format of a recording. */
    public enum QX_RECORD_FORMAT_TYPE {
        QX_FormatType_Undefined(0),
        QX_FormatType_AVI(1);

        /** The number passed to the SDK. */
        public final int value;

        QX_RECORD_FORMAT_TYPE(int value) {
            this.value = value;
        }

        /** @return the number passed to the SDK */
        public int getnValue() {
            return value;
        }
    }

    /** File format of saved point-cloud data. */
    public enum QX_SAVE_POINT_CLOUD_FILE_TYPE {
        QX_PointCloudFile_Undefined(0),
        QX_PointCloudFile_PLY(1),
        QX_PointCloudFile_CSV(2),
        QX_PointCloudFile_OBJ(3);

        /** The number passed to the SDK. */
        public final int value;

        QX_SAVE_POINT_CLOUD_FILE_TYPE(int value) {
            this.value = value;
        }

        /** @return the number passed to the SDK */
        public int getnValue() {
            return value;
        }
    }

    /**
     * IP configuration method of a GigE device; the numbers are the bits of the GigE Vision
     * IP configuration registers.
     */
    public enum QX_GIGE_IP_CONFIG_TYPE {
        /** Persistent (static) IP address. */
        QX_IP_CFG_STATIC(0x1),
        /** Address from a DHCP server. */
        QX_IP_CFG_DHCP(0x2),
        /** Link-local address. */
        QX_IP_CFG_LLA(0x4);

        /** The number passed to the SDK. */
        public final int value;

        QX_GIGE_IP_CONFIG_TYPE(int value) {
            this.value = value;
        }

        /** @return the number passed to the SDK */
        public int getnValue() {
            return value;
        }
    }

    /** Transmission type of a GigE stream ({@link QX_TRANSMISSION_TYPE}). */
    public enum QX_GIGE_TRANSMISSION_TYPE {
        /** To this host only. */
        QX_GIGE_TRANSTYPE_UNICAST(0),
        /** To the multicast group in {@code nDestIp}. */
        QX_GIGE_TRANSTYPE_MULTICAST(1),
        /** To the limited broadcast address. */
        QX_GIGE_TRANSTYPE_LIMITED_BROADCAST(2),
        /** To the subnet's broadcast address. */
        QX_GIGE_TRANSTYPE_SUBNET_BROADCAST(3),
        /** As the camera is configured. */
        QX_GIGE_TRANSTYPE_CAMERA_DEFINED(4),
        /** To this host on the port in {@code nDestPort}. */
        QX_GIGE_TRANSTYPE_UNICAST_DEFINED_PORT(5);

        /** The number passed to the SDK. */
        public final int value;

        QX_GIGE_TRANSMISSION_TYPE(int value) {
            this.value = value;
        }

        /** @return the number passed to the SDK */
        public int getnValue() {
            return value;
        }
    }

    /** Access mode of a feature node, in GenICam's numbering. */
    public enum QX_XML_AccessMode {
        /** Not implemented. */
        AM_NI(0),
        /** Not available. */
        AM_NA(1),
        /** Write only. */
        AM_WO(2),
        /** Read only. */
        AM_RO(3),
        /** Read and write. */
        AM_RW(4),
        /** Not yet determined. */
        AM_Undefined(5);

        /** The SDK's number for the mode. */
        public final int value;

        QX_XML_AccessMode(int value) {
            this.value = value;
        }

        /** @return the SDK's number for the mode */
        public int getnValue() {
            return value;
        }
    }

    /** Interface type of a feature node, in GenICam's numbering. */
    public enum QX_XML_InterfaceType {
        IFT_IValue(0),
        IFT_IBase(1),
        IFT_IInteger(2),
        IFT_IBoolean(3),
        IFT_ICommand(4),
        IFT_IFloat(5),
        IFT_IString(6),
        IFT_IRegister(7),
        IFT_ICategory(8),
        IFT_IEnumeration(9),
        IFT_IEnumEntry(10),
        IFT_IPort(11);

        /** The SDK's number for the type. */
        public final int value;

        QX_XML_InterfaceType(int value) {
            this.value = value;
        }

        /** @return the SDK's number for the type */
        public int getnValue() {
            return value;
        }
    }
}
