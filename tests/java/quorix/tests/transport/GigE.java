package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import quorix.sim.DeviceRecord;
import quorix.sim.SimControl;

/**
 * Fixtures of the GigE suites: virtual GigE cameras added with their own address and host port,
 * handles on them by serial, small streams whose packets can be counted, and little-endian reads
 * of the records the library handed the SDK.
 */
final class GigE {
    private GigE() {}

    /** The built-in GigE camera: device 0 at 192.168.10.21/24, its host port 192.168.10.2. */
    static final int BUILT_IN = 0;
    static final String BUILT_IN_IP = "192.168.10.21";
    /** The built-in network interface (host port 192.168.10.2/24). */
    static final String HOST_PORT = "NIC-192.168.10.2";

    /** Adds a GigE camera at {@code ip}/24 cabled to the host port {@code hostIp}; returns its index. */
    static int addCamera(String serial, long mac, String ip, String hostIp) {
        DeviceRecord record = DeviceRecord.gige("QX-G-TEST", serial, mac, ip)
                .setIp(DeviceRecord.GigE.NET_EXPORT, hostIp)
                .setU32(DeviceRecord.GigE.IP_CFG_OPTION, 7)
                .setU32(DeviceRecord.GigE.IP_CFG_CURRENT, 1);
        int index = SimControl.addDevice(record.toBytes());
        assertEquals(true, index >= 0, "device added");
        return index;
    }

    /** The enumerated record of the GigE device with that serial, or null. */
    static QX_CC_DEVICE_INFO find(String serial) throws Exception {
        for (QX_CC_DEVICE_INFO info : Quorix.QX_CC_EnumDevices(-1)) {
            if (info.gigEInfo != null && serial.equals(info.gigEInfo.serialNumber)) return info;
        }
        return null;
    }

    static String serialOf(int index) {
        return new DeviceRecord(SimControl.device(index)).text(DeviceRecord.GigE.SERIAL_NUMBER,
                DeviceRecord.GigE.SHORT_TEXT_WIDTH);
    }

    /** A handle (not open) on device {@code index}. */
    static Handle handle(int index) throws Exception {
        QX_CC_DEVICE_INFO info = find(serialOf(index));
        assertNotNull(info, "device " + index + " enumerated");
        return Quorix.QX_CC_CreateHandle(info);
    }

    /** A handle on device {@code index}, opened exclusively. */
    static Handle open(int index) throws Exception {
        Handle h = handle(index);
        assertEquals(0, Quorix.QX_CC_OpenDevice(h));
        return h;
    }

    /**
     * Makes device {@code index} stream Mono8 frames of {@code width} x 8 at 200 frames per second,
     * {@code packetsPerFrame} packets of 1500 bytes each (1464 bytes of image data).
     */
    static int smallStream(int index, int packetsPerFrame) {
        int width = packetsPerFrame * 1464 / 8;
        SimControl.setDeviceSetting(index, "width", width);
        SimControl.setDeviceSetting(index, "height", 8);
        SimControl.setDeviceSetting(index, "frame_rate", 200);
        SimControl.setDeviceSetting(index, "exposure_time", 1000);
        return width * 8;
    }

    /** Fetches one frame; returns its status with the record filled. */
    static int fetch(Handle h, int frameBytes, QX_FRAME_OUT_INFO info, int timeoutMs) {
        return Quorix.QX_CC_GetOneFrameTimeout(h, new byte[frameBytes], info, timeoutMs);
    }

    static ByteBuffer le(byte[] bytes) {
        return ByteBuffer.wrap(bytes).order(ByteOrder.LITTLE_ENDIAN);
    }

    static int ipv4(String dotted) {
        return DeviceRecord.ipv4(dotted);
    }
}
