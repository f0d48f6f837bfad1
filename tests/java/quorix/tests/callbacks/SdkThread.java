package quorix.tests.callbacks;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;

/**
 * A stand-in for the SDK's own threads: calls the library's exported callback functions, taken
 * from the call log of a registration, on a fresh native thread (libQuorixTestSdkThread.so). Frame
 * and event runs attach their thread once for the whole run and pass its JNIEnv, as an SDK thread
 * does; the exception run passes none.
 */
final class SdkThread {
    static {
        System.loadLibrary("QuorixTestSdkThread");
    }

    private SdkThread() {}

    /**
     * Calls the image function once per length, {@code repeat} times over, with {@code record}
     * (256 bytes; frameLen and frameNum set per frame, frameNum counting from 0). Frame i carries
     * byte j = (i * 7 + j) & 0xFF.
     *
     * @return the number of calls made, -1 for bad arguments
     */
    static native int frames(long function, long context, byte[] record, int[] lengths, int repeat);

    /**
     * Calls the event function once with {@code record} (224 bytes) whose data pointer points to a
     * copy of {@code data}, or is null for null data; the size field stays as the record gives it.
     */
    static native int event(long function, long context, byte[] record, byte[] data);

    /**
     * Calls the exception function once from a new thread, attached beforehand or not.
     *
     * @return 0 when the thread is still attached after the call, -2 when it is not
     */
    static native int exception(long function, long context, int msgType, boolean attachedBefore);

    /** Byte j of frame i as {@link #frames} makes it. */
    static byte frameByte(int frame, int j) {
        return (byte) (frame * 7 + j);
    }

    /** A 256-byte frame-information record, little-endian, at the record's offsets. */
    static final class FrameRecord {
        final ByteBuffer bytes = ByteBuffer.allocate(256).order(ByteOrder.LITTLE_ENDIAN);

        FrameRecord u16(int offset, int value) {
            bytes.putShort(offset, (short) value);
            return this;
        }

        FrameRecord u32(int offset, int value) {
            bytes.putInt(offset, value);
            return this;
        }

        FrameRecord i64(int offset, long value) {
            bytes.putLong(offset, value);
            return this;
        }

        FrameRecord f32(int offset, float value) {
            bytes.putFloat(offset, value);
            return this;
        }

        byte[] array() {
            return bytes.array();
        }
    }

    /** A 224-byte event-information record. */
    static byte[] eventRecord(byte[] name, int eventId, int channel, long blockId, long timestamp, int dataSize) {
        ByteBuffer b = ByteBuffer.allocate(224).order(ByteOrder.LITTLE_ENDIAN);
        b.put(name, 0, Math.min(name.length, 128));
        b.putShort(128, (short) eventId).putShort(130, (short) channel);
        b.putInt(132, (int) (blockId >>> 32)).putInt(136, (int) blockId);
        b.putInt(140, (int) (timestamp >>> 32)).putInt(144, (int) timestamp);
        b.putInt(160, dataSize);
        return b.array();
    }

    static byte[] eventRecord(String name, int dataSize) {
        return eventRecord(name.getBytes(StandardCharsets.UTF_8), 0x9001, 2, 0x0000000500000006L, 0x0000000700000008L,
                dataSize);
    }
}
