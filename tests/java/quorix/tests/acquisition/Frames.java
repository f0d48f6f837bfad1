package quorix.tests.acquisition;

import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import java.lang.invoke.MethodHandle;
import java.lang.invoke.MethodHandles;
import java.lang.invoke.MethodType;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.ArrayList;
import java.util.List;
import java.util.Arrays;
import quorix.sim.SimControl;

/**
 * Fixtures of the frame suites: SDK frame-information records built byte by byte, native memory
 * for the chunk lists and frame buffers those records point to, and a camera whose frame functions
 * answer with scripted records, so that the library is tested on records of our own making, chunk
 * lists and unsigned edges included, whatever the virtual cameras stream.
 */
final class Frames {
    private Frames() {}

    static final int RECORD_SIZE = 256;
    static final int CHUNK_ENTRY_SIZE = 48;
    static final int FRAME_BUFFER_SIZE = 328;
    static final int RGB8 = 0x02180014;
    static final int MONO8 = 0x01080001;

    /** Fields of the SDK's frame-information record: offset and width; named as the Java fields. */
    enum Field {
        width(0, 2), height(2, 2), pixelType(4, 4), frameNum(8, 4), devTimeStampHigh(12, 4),
        devTimeStampLow(16, 4), hostTimeStamp(24, 8), frameLen(32, 4), secondCount(36, 4),
        cycleCount(40, 4), cycleOffset(44, 4), gain(48, 4), exposureTime(52, 4), averageBrightness(56, 4),
        red(60, 4), green(64, 4), blue(68, 4), frameCounter(72, 4), triggerIndex(76, 4), input(80, 4),
        output(84, 4), offsetX(88, 2), offsetY(90, 2), chunkWidth(92, 2), chunkHeight(94, 2),
        lostPacket(96, 4), UnparsedChunkNum(100, 4), chunkList(104, 8), ExtendWidth(112, 4),
        ExtendHeight(116, 4);

        final int offset;
        final int size;

        Field(int offset, int size) {
            this.offset = offset;
            this.size = size;
        }
    }

    /** A 256-byte frame-information record, little-endian, zero where nothing is set. */
    static final class Record {
        private final ByteBuffer bytes = ByteBuffer.allocate(RECORD_SIZE).order(ByteOrder.LITTLE_ENDIAN);

        Record set(Field field, long value) {
            switch (field.size) {
                case 2: bytes.putShort(field.offset, (short) value); break;
                case 4: bytes.putInt(field.offset, (int) value); break;
                default: bytes.putLong(field.offset, value); break;
            }
            return this;
        }

        Record setFloat(Field field, float value) {
            bytes.putFloat(field.offset, value);
            return this;
        }

        /** A frame of the given size and pixel type, numbered. */
        static Record frame(int width, int height, int pixelType, int frameLen, int frameNum) {
            return new Record().set(Field.width, width).set(Field.height, height).set(Field.pixelType, pixelType)
                    .set(Field.frameLen, frameLen).set(Field.frameNum, frameNum);
        }

        Record chunks(int count, long listAddress) {
            return set(Field.UnparsedChunkNum, count).set(Field.chunkList, listAddress);
        }

        byte[] bytes() {
            return bytes.array().clone();
        }

        /** The record inside a 328-byte frame-buffer record after the buffer's address. */
        byte[] inFrameBuffer(long bufferAddress) {
            ByteBuffer buffer = ByteBuffer.allocate(FRAME_BUFFER_SIZE).order(ByteOrder.LITTLE_ENDIAN);
            buffer.putLong(0, bufferAddress);
            buffer.position(8);
            buffer.put(bytes.array());
            return buffer.array();
        }
    }

    /** Native memory that lives until the test ends: frame buffers, chunk bytes, chunk lists. */
    static final class NativeMemory implements AutoCloseable {
        private final List<Long> blocks = new ArrayList<>();

        long put(byte[] data) {
            long address = Raw.allocate(Math.max(1, data.length));
            blocks.add(address);
            for (int i = 0; i < data.length; i++) Raw.putByte(address + i, data[i]);
            return address;
        }

        /** A chunk list: entry i holds the address of chunks[i], ids[i] and the chunk's length. */
        long chunkList(int[] ids, byte[]... chunks) {
            ByteBuffer list = ByteBuffer.allocate(CHUNK_ENTRY_SIZE * chunks.length).order(ByteOrder.LITTLE_ENDIAN);
            for (int i = 0; i < chunks.length; i++) {
                list.putLong(i * CHUNK_ENTRY_SIZE, put(chunks[i]));
                list.putInt(i * CHUNK_ENTRY_SIZE + 8, ids[i]);
                list.putInt(i * CHUNK_ENTRY_SIZE + 12, chunks[i].length);
            }
            return put(list.array());
        }

        @Override
        public void close() {
            for (long address : blocks) Raw.free(address);
            blocks.clear();
        }
    }

    /** The JDK's raw memory access (sun.misc.Unsafe of module jdk.unsupported), reached reflectively. */
    private static final class Raw {
        private static final Object UNSAFE;
        private static final MethodHandle ALLOCATE;
        private static final MethodHandle PUT_BYTE;
        private static final MethodHandle FREE;

        static {
            try {
                Class<?> type = Class.forName("sun.misc.Unsafe");
                java.lang.reflect.Field field = type.getDeclaredField("theUnsafe");
                field.setAccessible(true);
                UNSAFE = field.get(null);
                MethodHandles.Lookup lookup = MethodHandles.lookup();
                ALLOCATE = lookup.findVirtual(type, "allocateMemory", MethodType.methodType(long.class, long.class));
                PUT_BYTE = lookup.findVirtual(type, "putByte", MethodType.methodType(void.class, long.class, byte.class));
                FREE = lookup.findVirtual(type, "freeMemory", MethodType.methodType(void.class, long.class));
            } catch (ReflectiveOperationException e) {
                throw new ExceptionInInitializerError(e);
            }
        }

        static long allocate(long size) {
            try {
                return (long) ALLOCATE.invoke(UNSAFE, size);
            } catch (Throwable e) {
                throw new AssertionError(e);
            }
        }

        static void putByte(long address, byte value) {
            try {
                PUT_BYTE.invoke(UNSAFE, address, value);
            } catch (Throwable e) {
                throw new AssertionError(e);
            }
        }

        static void free(long address) {
            try {
                FREE.invoke(UNSAFE, address);
            } catch (Throwable e) {
                throw new AssertionError(e);
            }
        }
    }

    /**
     * The SDK the frame suites talk to, in one of two forms. While its frame functions are stubs,
     * a scripted status comes back with the scripted output bytes. Once the virtual cameras
     * stream, a scripted non-zero status short-circuits the call (its outputs unused), and output
     * bytes are laid over what a call's own work wrote, whatever that work's status; the camera
     * then streams tiny 2 x 1 Mono8 frames, so that the work succeeds for any array a test gives,
     * or fails with STATUS_BUFFER_TOO_SMALL where the test gives less than that (a one-byte probe,
     * a 5-byte array for a converted frame).
     */
    static final class Camera implements AutoCloseable {
        static final int WIDTH = 2;
        static final int HEIGHT = 1;
        final Handle handle;
        final boolean streaming;
        final int device;

        private Camera(Handle handle, boolean streaming, int device) {
            this.handle = handle;
            this.streaming = streaming;
            this.device = device;
        }

        static Camera start() {
            SimControl.clearCalls();
            boolean streaming = Quorix.QX_CC_StartGrabbing(new Handle()) != SimControl.E_NOT_SUPPORTED;
            SimControl.clearCalls();
            if (!streaming) {
                Handle handle = new Handle();
                handle.handle = 0x5EED0000L;
                return new Camera(handle, false, -1);
            }
            try {
                QX_CC_DEVICE_INFO record = Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0);
                Handle handle = Quorix.QX_CC_CreateHandle(record);
                int device = indexOf(SimControl.callBlob("QX_CC_CreateHandle", -1, 0));
                check(Quorix.QX_CC_OpenDevice(handle), "open");
                check(SimControl.setDeviceSetting(device, "width", WIDTH), "width");
                check(SimControl.setDeviceSetting(device, "height", HEIGHT), "height");
                check(SimControl.setDeviceSetting(device, "pixel_format", MONO8), "pixel format");
                // Lent buffers whose address a script replaced never come back to the pool.
                check(Quorix.QX_CC_SetImageNodeNum(handle, 64), "node count");
                check(Quorix.QX_CC_StartGrabbing(handle), "start");
                SimControl.clearCalls();
                return new Camera(handle, true, device);
            } catch (CameraControlException e) {
                throw new AssertionError("no camera: " + e.errMsg, e);
            }
        }

        private static int indexOf(byte[] record) {
            for (int i = 0; i < SimControl.deviceCount(); i++) {
                if (Arrays.equals(SimControl.device(i), record)) return i;
            }
            throw new AssertionError("the opened device is not among the virtual devices");
        }

        private static void check(int status, String what) {
            if (status != 0) throw new AssertionError(what + ": status 0x" + Integer.toHexString(status));
        }

        /**
         * Queues one answer of fn: its status, then the bytes of its outputs (argument index,
         * bytes). On the streaming camera, 0 and STATUS_BUFFER_TOO_SMALL come from the call's own
         * work (a frame waits for it) with the outputs laid over; any other status is scripted and
         * the outputs are not used.
         */
        void answer(String fn, int status, Object... outputs) {
            boolean byWork = streaming && (status == 0 || status == SimControl.E_BUFFER_TOO_SMALL);
            if (byWork) {
                awaitFrame();
            } else if (SimControl.scriptStatus(fn, status, 1) != 0) {
                throw new AssertionError("cannot script " + fn);
            }
            if (streaming && !byWork) return;
            for (int i = 0; i < outputs.length; i += 2) {
                if (SimControl.scriptOutput(fn, (Integer) outputs[i], (byte[]) outputs[i + 1]) != 0) {
                    throw new AssertionError("cannot script output " + outputs[i] + " of " + fn);
                }
            }
        }

        /** Waits, unrecorded, until a frame waits in the output queue. */
        private void awaitFrame() {
            SimControl.setRecording(false);
            try {
                long deadline = System.nanoTime() + 5_000_000_000L;
                Counter waiting = new Counter();
                while (true) {
                    check(Quorix.QX_CC_GetValidImageNumEx(handle, waiting), "waiting count");
                    if (waiting.value > 0) return;
                    if (System.nanoTime() > deadline) throw new AssertionError("no frame within 5 s");
                    Thread.onSpinWait();
                }
            } finally {
                SimControl.setRecording(true);
            }
        }

        @Override
        public void close() {
            if (!streaming) return;
            Quorix.QX_CC_StopGrabbing(handle);
            Quorix.QX_CC_CloseDevice(handle);
            Quorix.QX_CC_DestroyHandle(handle);
        }
    }

    /** A holder with the int field value, as the Ex waiting-count native writes it. */
    static final class Counter {
        int value;
    }

    static byte[] pattern(int length, int seed) {
        byte[] data = new byte[length];
        for (int i = 0; i < length; i++) data[i] = (byte) (i * 7 + seed);
        return data;
    }

    /** A frame-information object whose every field holds a value no record writes. */
    static QX_FRAME_OUT_INFO filledInfo() {
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        info.width = 11;
        info.height = 12;
        info.pixelType = QuorixWrapper.QuorixDefines.QxGvspPixelType.PixelType_Gvsp_Mono16;
        info.frameNum = 13;
        info.devTimeStampHigh = 14;
        info.devTimeStampLow = 15;
        info.hostTimeStamp = 16;
        info.frameLen = 17;
        info.gain = 18.5f;
        info.lostPacket = 19;
        info.UnparsedChunkNum = 20;
        info.ExtendWidth = 21;
        info.ExtendHeight = 22;
        return info;
    }
}
