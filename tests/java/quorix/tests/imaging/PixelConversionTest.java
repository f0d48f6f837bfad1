package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CONVERSION_INFO;
import QuorixWrapper.QuorixDefines.QX_CONVERSION_INFO_EX;
import QuorixWrapper.QuorixDefines.QxGvspPixelType;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * Converting one image between pixel formats, over both record layouts: 16-bit width and height
 * (56 bytes) and 32-bit (64 bytes).
 */
class PixelConversionTest extends SdkTest {
    private static final QxGvspPixelType MONO8 = QxGvspPixelType.PixelType_Gvsp_Mono8;
    private static final QxGvspPixelType RGB8 = QxGvspPixelType.PixelType_Gvsp_RGB8_Packed;
    private static final QxGvspPixelType BGR8 = QxGvspPixelType.PixelType_Gvsp_BGR8_Packed;

    private Handle h;

    @BeforeEach
    void open() throws Exception {
        h = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        SimControl.clearCalls();
    }

    interface Native {
        int convert(Handle h, Object info);
    }

    /**
     * One parameter class, its native and its SDK record. Offsets are the record's: source format,
     * source pointer, source length, destination format, destination pointer, converted length,
     * capacity and the reserved area; width and height lead it, 2 or 4 bytes each.
     */
    static final class Layout {
        final Class<?> type;
        final Native call;
        final String sdkFunction;
        final int size;
        final int widthBytes;
        final int srcPixelType;
        final int srcData;
        final int srcDataLen;
        final int dstPixelType;
        final int dstBuffer;
        final int dstLen;
        final int dstBufferSize;
        final int reserved;

        Layout(Class<?> type, Native call, String sdkFunction, int size, int widthBytes, int... offsets) {
            this.type = type;
            this.call = call;
            this.sdkFunction = sdkFunction;
            this.size = size;
            this.widthBytes = widthBytes;
            srcPixelType = offsets[0];
            srcData = offsets[1];
            srcDataLen = offsets[2];
            dstPixelType = offsets[3];
            dstBuffer = offsets[4];
            dstLen = offsets[5];
            dstBufferSize = offsets[6];
            reserved = offsets[7];
        }

        /** A parameter object; its dstLen starts at -7 so that a write shows. */
        Object info(int width, int height, QxGvspPixelType src, QxGvspPixelType dst, byte[] srcData, int srcDataLen,
                byte[] dstBuffer) {
            try {
                Object info = type.getConstructor().newInstance();
                if (widthBytes == 2) {
                    type.getField("width").setShort(info, (short) width);
                    type.getField("height").setShort(info, (short) height);
                } else {
                    type.getField("width").setInt(info, width);
                    type.getField("height").setInt(info, height);
                }
                type.getField("srcPixelType").set(info, src);
                type.getField("dstPixelType").set(info, dst);
                type.getField("srcData").set(info, srcData);
                type.getField("srcDataLen").setInt(info, srcDataLen);
                type.getField("dstBuffer").set(info, dstBuffer);
                type.getField("dstLen").setInt(info, -7);
                return info;
            } catch (ReflectiveOperationException e) {
                throw new AssertionError(e);
            }
        }

        int convert(Handle h, Object info) {
            return call.convert(h, info);
        }

        int dstLen(Object info) {
            try {
                return type.getField("dstLen").getInt(info);
            } catch (ReflectiveOperationException e) {
                throw new AssertionError(e);
            }
        }

        /** Sets one of the object fields to null. */
        void clear(Object info, String field) {
            try {
                type.getField(field).set(info, null);
            } catch (ReflectiveOperationException e) {
                throw new AssertionError(e);
            }
        }

        long width(ByteBuffer record) {
            return widthBytes == 2 ? record.getShort(0) & 0xFFFFL : record.getInt(0) & 0xFFFFFFFFL;
        }

        long height(ByteBuffer record) {
            return widthBytes == 2 ? record.getShort(2) & 0xFFFFL : record.getInt(4) & 0xFFFFFFFFL;
        }
    }

    static final Layout NARROW = new Layout(QX_CONVERSION_INFO.class,
            (h, info) -> Quorix.QX_CC_ConvertPixelType(h, (QX_CONVERSION_INFO) info),
            "QX_CC_ConvertPixelType", 56, 2, 4, 8, 16, 20, 24, 32, 36, 40);
    static final Layout WIDE = new Layout(QX_CONVERSION_INFO_EX.class,
            (h, info) -> Quorix.QX_CC_ConvertPixelTypeEx(h, (QX_CONVERSION_INFO_EX) info),
            "QX_CC_ConvertPixelTypeEx", 64, 4, 8, 16, 24, 28, 32, 40, 44, 48);
    static final Layout[] LAYOUTS = {NARROW, WIDE};

    private static byte[] ramp(int n) {
        byte[] bytes = new byte[n];
        for (int i = 0; i < n; i++) bytes[i] = (byte) (10 * i + 1);
        return bytes;
    }

    private static ByteBuffer sentRecord(Layout layout) {
        byte[] sent = SimControl.callBlob(layout.sdkFunction, -1, 0);
        assertNotNull(sent, layout.sdkFunction + " logs its record");
        assertEquals(layout.size, sent.length);
        return ByteBuffer.wrap(sent).order(ByteOrder.LITTLE_ENDIAN);
    }

    @Test
    void missingPartsAreRefusedBeforeTheSdk() {
        String[] parts = {"srcPixelType", "dstPixelType", "srcData", "dstBuffer"};
        for (Layout layout : LAYOUTS) {
            assertEquals(Quorix.STATUS_INVALID_HANDLE, layout.convert(null, null), layout.sdkFunction);
            assertEquals(Quorix.STATUS_INVALID_PARAMETER, layout.convert(h, null), layout.sdkFunction);
            for (String part : parts) {
                byte[] dst = new byte[12];
                Object info = layout.info(2, 2, MONO8, RGB8, ramp(4), 4, dst);
                assertEquals(Quorix.STATUS_INVALID_HANDLE, layout.convert(null, info), layout.sdkFunction);
                layout.clear(info, part);
                assertEquals(Quorix.STATUS_INVALID_PARAMETER, layout.convert(h, info), layout.sdkFunction + " " + part);
                assertEquals(-7, layout.dstLen(info), part + ": dstLen unchanged");
                assertArrayEquals(new byte[12], dst, part + ": destination untouched");
            }
        }
        assertEquals(0, SimControl.callCount(null), "no SDK call at all");
    }

    @Test
    void theRecordCarriesTheParametersAtTheirOffsets() {
        for (Layout layout : LAYOUTS) {
            // Lengths beyond the source array, and a negative one, reach the SDK as the array's length.
            int[][] lengths = {{1000, 40}, {-1, 40}, {25, 25}, {0, 0}};
            for (int[] length : lengths) {
                SimControl.scriptStatus(layout.sdkFunction, 0x80000042, 1);
                Object info = layout.info(-3, 7, MONO8, BGR8, new byte[40], length[0], new byte[33]);
                assertEquals(0x80000042, layout.convert(h, info), layout.sdkFunction);
                assertEquals(-7, layout.dstLen(info), "dstLen is written only after a success");

                ByteBuffer r = sentRecord(layout);
                String what = layout.sdkFunction + " srcDataLen " + length[0];
                assertEquals(layout.widthBytes == 2 ? 0xFFFDL : 0xFFFFFFFDL, layout.width(r), what + ": width bit for bit");
                assertEquals(7L, layout.height(r), what);
                assertEquals(MONO8.getnValue(), r.getInt(layout.srcPixelType), what);
                assertEquals(BGR8.getnValue(), r.getInt(layout.dstPixelType), what);
                assertNotEquals(0L, r.getLong(layout.srcData), what);
                assertNotEquals(0L, r.getLong(layout.dstBuffer), what);
                assertEquals(length[1], r.getInt(layout.srcDataLen), what);
                assertEquals(33, r.getInt(layout.dstBufferSize), what + ": the capacity is the array's length");
                assertEquals(0, r.getInt(layout.dstLen), what);
                for (int i = layout.reserved; i < layout.size; i++) assertEquals(0, r.get(i), what + ": byte " + i);
                if (layout == WIDE) assertEquals(0, r.getInt(12), "the word after the source format is zero");
            }
            assertEquals(SimControl.callArgs(layout.sdkFunction, 0)[0], h.handle, "the handle value as it is");
        }
    }

    @Test
    void aSuccessfulConversionFillsTheDestinationAndItsLength() {
        byte[] grey = {1, 2, 3, 4, 5, 6};
        for (Layout layout : LAYOUTS) {
            byte[] dst = new byte[25];
            Arrays.fill(dst, (byte) 0x55);
            Object info = layout.info(3, 2, MONO8, RGB8, grey, 6, dst);
            assertEquals(0, layout.convert(h, info), layout.sdkFunction);
            assertEquals(18, layout.dstLen(info), layout.sdkFunction);
            for (int i = 0; i < 18; i++) assertEquals(grey[i / 3], dst[i], layout.sdkFunction + " byte " + i);
            assertEquals(0x55, dst[18] & 0xFF, "nothing beyond the converted image");
        }
    }

    @Test
    void theWideLayoutTakesWidthsBeyond16Bits() {
        int width = 70000;
        byte[] src = ramp(width);
        byte[] dst = new byte[width * 3];
        Object info = WIDE.info(width, 1, MONO8, BGR8, src, width, dst);
        assertEquals(0, WIDE.convert(h, info));
        assertEquals(width * 3, WIDE.dstLen(info));
        assertEquals(src[width - 1], dst[width * 3 - 1]);
        assertEquals(width, sentRecord(WIDE).getInt(0));
    }

    @Test
    void failuresPassTheStatusAndLeaveDstLen() {
        for (Layout layout : LAYOUTS) {
            byte[] dst = new byte[11];  // one byte short of 2 x 2 RGB8
            Object info = layout.info(2, 2, MONO8, RGB8, ramp(4), 4, dst);
            assertEquals(SimControl.E_BUFFER_TOO_SMALL, layout.convert(h, info), layout.sdkFunction);
            assertEquals(-7, layout.dstLen(info));
            assertArrayEquals(new byte[11], dst, "the SDK wrote nothing");

            Object unsupported = layout.info(2, 2, RGB8, QxGvspPixelType.PixelType_Gvsp_Mono16, ramp(12), 12, new byte[8]);
            assertEquals(SimControl.E_NOT_SUPPORTED, layout.convert(h, unsupported), layout.sdkFunction);
            assertEquals(-7, layout.dstLen(unsupported));
        }
    }

    @Test
    void oneArrayAsSourceAndDestinationEndsUpHoldingTheConvertedImage() {
        for (Layout layout : LAYOUTS) {
            byte[] shared = new byte[12];
            shared[0] = 9;
            shared[1] = 8;
            shared[2] = 7;
            shared[3] = 6;
            Object info = layout.info(2, 2, MONO8, RGB8, shared, 4, shared);
            assertEquals(0, layout.convert(h, info), layout.sdkFunction);
            assertEquals(12, layout.dstLen(info));
            assertArrayEquals(new byte[] {9, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6}, shared,
                    "the source goes back first, the destination last");
        }
    }
}
