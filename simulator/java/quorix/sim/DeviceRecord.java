package quorix.sim;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/**
 * A 636-byte device information record ({@code QX_CC_DEVICE_INFO}) as the SDK hands it out and
 * takes it back: a 32-byte header and a 604-byte union whose member the transport-layer type at
 * offset 12 selects. All numbers are little-endian; texts are NUL-terminated bytes in fixed-width
 * fields; IPv4 addresses are 32-bit values whose most significant byte is the first number of the
 * dotted text.
 *
 * <p>Tests use it to craft records for {@link SimControl#addDevice(byte[])} (odd bytes included:
 * {@link #setTextBytes} writes raw bytes) and to check the bytes the library passed to the SDK,
 * by the offsets in the nested classes. Setters return {@code this} so records can be built in one
 * expression:
 *
 * <pre>{@code
 * byte[] camera = DeviceRecord.gige("QX-G2050M", "QG2050M09999", 0x025158209999L, "192.168.10.99")
 *         .setText(DeviceRecord.GigE.USER_DEFINED_NAME, DeviceRecord.GigE.SHORT_TEXT_WIDTH, "Left")
 *         .toBytes();
 * }</pre>
 */
public final class DeviceRecord {
    /** Size of a record in bytes. */
    public static final int SIZE = 636;

    /** Transport-layer type: GigE Vision device (GigE layout). */
    public static final int GIGE = 0x1;
    /** Transport-layer type: USB3 Vision device (USB3 layout). */
    public static final int USB3 = 0x4;
    /** Transport-layer type: Camera Link device behind a serial port (Camera Link layout). */
    public static final int CAMERA_LINK = 0x8;
    /** Transport-layer type: virtual GigE device (GigE layout). */
    public static final int VIR_GIGE = 0x10;
    /** Transport-layer type: virtual USB3 device (USB3 layout). */
    public static final int VIR_USB = 0x20;
    /** Transport-layer type: GigE device through a GenTL producer (GigE layout). */
    public static final int GENTL_GIGE = 0x40;
    /** Transport-layer type: Camera Link frame grabber device (frame grabber layout). */
    public static final int CML = 0x80;
    /** Transport-layer type: CoaXPress frame grabber device (frame grabber layout). */
    public static final int CXP = 0x100;
    /** Transport-layer type: CoaXPress-over-fibre frame grabber device (frame grabber layout). */
    public static final int XOF = 0x200;

    /** Header: major version (unsigned 16-bit). */
    public static final int MAJOR_VER = 0;
    /** Header: minor version (unsigned 16-bit). */
    public static final int MINOR_VER = 2;
    /** Header: upper part of the MAC address (unsigned 32-bit). */
    public static final int MAC_ADDR_HIGH = 4;
    /** Header: lower part of the MAC address (unsigned 32-bit). */
    public static final int MAC_ADDR_LOW = 8;
    /** Header: transport-layer type, selects the union member (unsigned 32-bit). */
    public static final int TRANSPORT_LAYER_TYPE = 12;
    /** Header: device type information (unsigned 32-bit). */
    public static final int DEV_TYPE_INFO = 16;
    /** Header: 12 reserved bytes. */
    public static final int RESERVED = 20;
    /** Start of the transport union. */
    public static final int SPECIAL_INFO = 32;
    /** Width of the texts of the USB3, Camera Link and frame grabber layouts. */
    public static final int TEXT_WIDTH = 64;

    /** Offsets of the GigE layout (types 1, 16, 64); the variant ends at 240. */
    public static final class GigE {
        private GigE() {}

        public static final int IP_CFG_OPTION = 32;
        public static final int IP_CFG_CURRENT = 36;
        public static final int CURRENT_IP = 40;
        public static final int CURRENT_SUBNET_MASK = 44;
        public static final int DEFAULT_GATEWAY = 48;
        public static final int MANUFACTURER_NAME = 52;
        public static final int MODEL_NAME = 84;
        public static final int DEVICE_VERSION = 116;
        public static final int MANUFACTURER_SPECIFIC_INFO = 148;
        public static final int SERIAL_NUMBER = 196;
        public static final int USER_DEFINED_NAME = 212;
        public static final int NET_EXPORT = 228;
        public static final int RESERVED0 = 232;
        public static final int RESERVED1 = 236;
        public static final int END = 240;
        /** Width of the manufacturer name, model name and device version. */
        public static final int NAME_WIDTH = 32;
        /** Width of the manufacturer-specific information. */
        public static final int SPECIFIC_INFO_WIDTH = 48;
        /** Width of the serial number and the user-defined name. */
        public static final int SHORT_TEXT_WIDTH = 16;
    }

    /** Offsets of the USB3 layout (types 4, 32); texts are {@link #TEXT_WIDTH} wide; ends at 572. */
    public static final class Usb3 {
        private Usb3() {}

        public static final int CTRL_IN_ENDPOINT = 32;
        public static final int CTRL_OUT_ENDPOINT = 33;
        public static final int STREAM_ENDPOINT = 34;
        public static final int EVENT_ENDPOINT = 35;
        public static final int ID_VENDOR = 36;
        public static final int ID_PRODUCT = 38;
        public static final int DEVICE_NUMBER = 40;
        public static final int DEVICE_GUID = 44;
        public static final int VENDOR_NAME = 108;
        public static final int MODEL_NAME = 172;
        public static final int FAMILY_NAME = 236;
        public static final int DEVICE_VERSION = 300;
        public static final int MANUFACTURER_NAME = 364;
        public static final int SERIAL_NUMBER = 428;
        public static final int USER_DEFINED_NAME = 492;
        public static final int BCD_USB = 556;
        public static final int DEVICE_ADDRESS = 560;
        public static final int RESERVED0 = 564;
        public static final int RESERVED1 = 568;
        public static final int END = 572;
    }

    /** Offsets of the Camera Link layout (type 8); texts are {@link #TEXT_WIDTH} wide; ends at 416. */
    public static final class CamL {
        private CamL() {}

        public static final int PORT_ID = 32;
        public static final int MODEL_NAME = 96;
        public static final int FAMILY_NAME = 160;
        public static final int DEVICE_VERSION = 224;
        public static final int MANUFACTURER_NAME = 288;
        public static final int SERIAL_NUMBER = 352;
        public static final int END = 416;
    }

    /**
     * Offsets of the layout shared by CML, CXP and XOF devices (types 128, 256, 512); texts are
     * {@link #TEXT_WIDTH} wide; ends at 544.
     */
    public static final class FrameGrabber {
        private FrameGrabber() {}

        public static final int INTERFACE_ID = 32;
        public static final int VENDOR_NAME = 96;
        public static final int MODEL_NAME = 160;
        public static final int MANUFACTURER_INFO = 224;
        public static final int DEVICE_VERSION = 288;
        public static final int SERIAL_NUMBER = 352;
        public static final int USER_DEFINED_NAME = 416;
        public static final int DEVICE_ID = 480;
        public static final int END = 544;
    }

    private final byte[] bytes;

    /** An all-zero record. */
    public DeviceRecord() {
        bytes = new byte[SIZE];
    }

    /**
     * A copy of {@code record}.
     *
     * @throws IllegalArgumentException when it is null or not {@value #SIZE} bytes long
     */
    public DeviceRecord(byte[] record) {
        if (record == null || record.length != SIZE) {
            throw new IllegalArgumentException("a device record has " + SIZE + " bytes");
        }
        bytes = record.clone();
    }

    /** An all-zero record of the given transport-layer type. */
    public static DeviceRecord ofType(int transportLayerType) {
        return new DeviceRecord().setU32(TRANSPORT_LAYER_TYPE, transportLayerType);
    }

    /** A GigE record (type 1) by Quorix with a model, serial, 48-bit MAC and IPv4 address. */
    public static DeviceRecord gige(String model, String serial, long mac, String ip) {
        return ofType(GIGE).setMac(mac)
                .setIp(GigE.CURRENT_IP, ip)
                .setIp(GigE.CURRENT_SUBNET_MASK, "255.255.255.0")
                .setText(GigE.MANUFACTURER_NAME, GigE.NAME_WIDTH, "Quorix")
                .setText(GigE.MODEL_NAME, GigE.NAME_WIDTH, model)
                .setText(GigE.SERIAL_NUMBER, GigE.SHORT_TEXT_WIDTH, serial);
    }

    /** A USB3 record (type 4) by Quorix with a model and serial, bcdUSB 0x300. */
    public static DeviceRecord usb3(String model, String serial) {
        return ofType(USB3)
                .setText(Usb3.VENDOR_NAME, TEXT_WIDTH, "Quorix")
                .setText(Usb3.MANUFACTURER_NAME, TEXT_WIDTH, "Quorix")
                .setText(Usb3.MODEL_NAME, TEXT_WIDTH, model)
                .setText(Usb3.SERIAL_NUMBER, TEXT_WIDTH, serial)
                .setU32(Usb3.BCD_USB, 0x300);
    }

    /** A Camera Link record (type 8) by Quorix with a model, serial and serial port. */
    public static DeviceRecord cameraLink(String model, String serial, String port) {
        return ofType(CAMERA_LINK)
                .setText(CamL.PORT_ID, TEXT_WIDTH, port)
                .setText(CamL.MANUFACTURER_NAME, TEXT_WIDTH, "Quorix")
                .setText(CamL.MODEL_NAME, TEXT_WIDTH, model)
                .setText(CamL.SERIAL_NUMBER, TEXT_WIDTH, serial);
    }

    /** A CML, CXP or XOF record (type 128, 256 or 512) by Quorix with a model and serial. */
    public static DeviceRecord frameGrabber(int transportLayerType, String model, String serial) {
        return ofType(transportLayerType)
                .setText(FrameGrabber.VENDOR_NAME, TEXT_WIDTH, "Quorix")
                .setText(FrameGrabber.MODEL_NAME, TEXT_WIDTH, model)
                .setText(FrameGrabber.SERIAL_NUMBER, TEXT_WIDTH, serial);
    }

    /** A copy of the record's bytes. */
    public byte[] toBytes() {
        return bytes.clone();
    }

    /** The unsigned byte at {@code offset}. */
    public int u8(int offset) {
        return bytes[offset] & 0xFF;
    }

    /** The unsigned 16-bit value at {@code offset}. */
    public int u16(int offset) {
        return (bytes[offset] & 0xFF) | (bytes[offset + 1] & 0xFF) << 8;
    }

    /** The 32-bit value at {@code offset} (bit for bit; compare unsigned values as ints). */
    public int u32(int offset) {
        return (bytes[offset] & 0xFF) | (bytes[offset + 1] & 0xFF) << 8 | (bytes[offset + 2] & 0xFF) << 16
                | (bytes[offset + 3] & 0xFF) << 24;
    }

    public DeviceRecord setU8(int offset, int value) {
        bytes[offset] = (byte) value;
        return this;
    }

    public DeviceRecord setU16(int offset, int value) {
        bytes[offset] = (byte) value;
        bytes[offset + 1] = (byte) (value >>> 8);
        return this;
    }

    public DeviceRecord setU32(int offset, int value) {
        for (int i = 0; i < 4; i++) {
            bytes[offset + i] = (byte) (value >>> (8 * i));
        }
        return this;
    }

    /** The transport-layer type. */
    public int transportLayerType() {
        return u32(TRANSPORT_LAYER_TYPE);
    }

    /** The 48-bit MAC address from the header's two words. */
    public long mac() {
        return (u32(MAC_ADDR_HIGH) & 0xFFFFL) << 32 | (u32(MAC_ADDR_LOW) & 0xFFFFFFFFL);
    }

    /** Sets the header's MAC words: the upper 16 of the 48 bits in the high word. */
    public DeviceRecord setMac(long mac) {
        return setU32(MAC_ADDR_HIGH, (int) (mac >>> 32) & 0xFFFF).setU32(MAC_ADDR_LOW, (int) mac);
    }

    /** The raw bytes of a text field up to its first NUL, never more than {@code width}. */
    public byte[] textBytes(int offset, int width) {
        int length = 0;
        while (length < width && bytes[offset + length] != 0) {
            length++;
        }
        return Arrays.copyOfRange(bytes, offset, offset + length);
    }

    /** A text field decoded as UTF-8 (bytes that are not UTF-8 show as U+FFFD). */
    public String text(int offset, int width) {
        return new String(textBytes(offset, width), StandardCharsets.UTF_8);
    }

    /**
     * Stores a text as UTF-8 with its terminating NUL, zeroing the rest of the field.
     *
     * @throws IllegalArgumentException when it needs more than {@code width - 1} bytes
     */
    public DeviceRecord setText(int offset, int width, String text) {
        byte[] encoded = text.getBytes(StandardCharsets.UTF_8);
        if (encoded.length >= width) {
            throw new IllegalArgumentException("'" + text + "' does not fit a " + width + "-byte field");
        }
        return setTextBytes(offset, width, encoded);
    }

    /**
     * Stores raw bytes in a text field and zeroes the rest of it. Up to {@code width} bytes are
     * taken, so a field can be filled without a terminator on purpose.
     */
    public DeviceRecord setTextBytes(int offset, int width, byte[] text) {
        Arrays.fill(bytes, offset, offset + width, (byte) 0);
        System.arraycopy(text, 0, bytes, offset, Math.min(text.length, width));
        return this;
    }

    /** The IPv4 address at {@code offset} as dotted text. */
    public String ip(int offset) {
        return ipv4(u32(offset));
    }

    /** Stores a dotted IPv4 address (first number in the most significant byte). */
    public DeviceRecord setIp(int offset, String dotted) {
        return setU32(offset, ipv4(dotted));
    }

    /** Dotted text of an address held with its first number in the most significant byte. */
    public static String ipv4(int address) {
        return (address >>> 24) + "." + (address >>> 16 & 0xFF) + "." + (address >>> 8 & 0xFF) + "." + (address & 0xFF);
    }

    /**
     * The address of a dotted text, first number in the most significant byte.
     *
     * @throws IllegalArgumentException when the text is not four numbers from 0 to 255
     */
    public static int ipv4(String dotted) {
        String[] parts = dotted.split("\\.", -1);
        if (parts.length != 4) {
            throw new IllegalArgumentException("not an IPv4 address: " + dotted);
        }
        int address = 0;
        for (String part : parts) {
            int number;
            try {
                number = Integer.parseInt(part);
            } catch (NumberFormatException e) {
                throw new IllegalArgumentException("not an IPv4 address: " + dotted, e);
            }
            if (number < 0 || number > 255) {
                throw new IllegalArgumentException("not an IPv4 address: " + dotted);
            }
            address = address << 8 | number;
        }
        return address;
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof DeviceRecord && Arrays.equals(bytes, ((DeviceRecord) other).bytes);
    }

    @Override
    public int hashCode() {
        return Arrays.hashCode(bytes);
    }

    @Override
    public String toString() {
        return "DeviceRecord[type=" + transportLayerType() + "]";
    }
}
