package quorix.tests.imaging;

import static org.junit.jupiter.api.Assertions.assertEquals;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QXCC_COLORF;
import QuorixWrapper.QuorixDefines.QXCC_POINTF;
import QuorixWrapper.QuorixDefines.QX_CIRCLE_INFO;
import QuorixWrapper.QuorixDefines.QX_LINE_INFO;
import QuorixWrapper.QuorixDefines.QX_RECTANGLE_INFO;
import java.nio.ByteBuffer;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Drawing a rectangle, a circle or a line for a handle: what reaches the SDK, and when nothing does. */
class OverlaysTest extends SdkTest {
    private Handle h;

    @BeforeEach
    void handle() {
        h = Imaging.gigeHandle();
        SimControl.clearCalls();
    }

    /** Colour components laid out red, green, blue, alpha, then 16 reserved bytes of zero. */
    private static void assertColour(ByteBuffer r, int at, float red, float green, float blue, float alpha, String what) {
        assertEquals(red, r.getFloat(at), what + " red");
        assertEquals(green, r.getFloat(at + 4), what + " green");
        assertEquals(blue, r.getFloat(at + 8), what + " blue");
        assertEquals(alpha, r.getFloat(at + 12), what + " alpha");
        Imaging.assertZero(r, at + 16, at + 32, what + " colour reserve");
    }

    private static void assertPoint(ByteBuffer r, int at, float x, float y, String what) {
        assertEquals(x, r.getFloat(at), what + " x");
        assertEquals(y, r.getFloat(at + 4), what + " y");
        Imaging.assertZero(r, at + 8, at + 24, what + " point reserve");
    }

    @Test
    void valuesOutsideAnyRangeReachTheSdkUnchangedAtTheirOffsets() {
        QX_RECTANGLE_INFO rect = new QX_RECTANGLE_INFO();
        rect.fTop = -1e30f;
        rect.fBottom = 5.25f;
        rect.fLeft = Float.NaN;
        rect.fRight = 7e9f;
        rect.nLineWidth = -1;
        rect.stColor = new QXCC_COLORF(1.5f, -0.5f, 300f, 2.5f);
        assertEquals(0, Quorix.QX_CC_DrawRect(h, rect));
        ByteBuffer r = Imaging.sent("QX_CC_DrawRect", 0, 68);
        assertEquals(-1e30f, r.getFloat(0));
        assertEquals(5.25f, r.getFloat(4));
        assertEquals(Float.floatToRawIntBits(Float.NaN), r.getInt(8), "NaN bit for bit");
        assertEquals(7e9f, r.getFloat(12));
        assertColour(r, 16, 1.5f, -0.5f, 300f, 2.5f, "rectangle");
        assertEquals(-1, r.getInt(48), "line width bit for bit");
        Imaging.assertZero(r, 52, 68, "rectangle reserve");

        QX_CIRCLE_INFO circle = new QX_CIRCLE_INFO();
        circle.stCenterPoint = new QXCC_POINTF(-3.5f, 1e6f);
        circle.fR1 = -20f;
        circle.fR2 = 0.125f;
        circle.nLineWidth = 3;
        circle.stColor = new QXCC_COLORF(0.25f, 0.5f, 0.75f, 1f);
        assertEquals(0, Quorix.QX_CC_DrawCircle(h, circle));
        r = Imaging.sent("QX_CC_DrawCircle", 0, 84);
        assertPoint(r, 0, -3.5f, 1e6f, "centre");
        assertEquals(-20f, r.getFloat(24), "a negative radius as it is");
        assertEquals(0.125f, r.getFloat(28));
        assertColour(r, 32, 0.25f, 0.5f, 0.75f, 1f, "circle");
        assertEquals(3, r.getInt(64));
        Imaging.assertZero(r, 68, 84, "circle reserve");

        QX_LINE_INFO line = new QX_LINE_INFO();
        line.stStartPoint = new QXCC_POINTF(1f, 2f);
        line.stEndPoint = new QXCC_POINTF(-30000f, 4e20f);
        line.nLineWidth = 2;
        line.stColor = new QXCC_COLORF(0f, 1f, 0f, 0.5f);
        assertEquals(0, Quorix.QX_CC_DrawLines(h, line));
        r = Imaging.sent("QX_CC_DrawLines", 0, 100);
        assertPoint(r, 0, 1f, 2f, "start");
        assertPoint(r, 24, -30000f, 4e20f, "end");
        assertColour(r, 48, 0f, 1f, 0f, 0.5f, "line");
        assertEquals(2, r.getInt(80));
        Imaging.assertZero(r, 84, 100, "line reserve");
        assertEquals(h.handle, SimControl.callArgs("QX_CC_DrawLines", 0)[0]);
    }

    @Test
    void missingPartsAreRefusedWithoutCallingTheSdk() {
        QX_RECTANGLE_INFO noColourRect = new QX_RECTANGLE_INFO();
        noColourRect.stColor = null;
        QX_CIRCLE_INFO noCentre = new QX_CIRCLE_INFO();
        noCentre.stCenterPoint = null;
        QX_CIRCLE_INFO noColourCircle = new QX_CIRCLE_INFO();
        noColourCircle.stColor = null;
        QX_LINE_INFO noStart = new QX_LINE_INFO();
        noStart.stStartPoint = null;
        QX_LINE_INFO noEnd = new QX_LINE_INFO();
        noEnd.stEndPoint = null;
        QX_LINE_INFO noColourLine = new QX_LINE_INFO();
        noColourLine.stColor = null;
        Object[][] cases = {
            {"rectangle handle", Quorix.QX_CC_DrawRect(null, new QX_RECTANGLE_INFO()), Quorix.STATUS_INVALID_HANDLE},
            {"rectangle null", Quorix.QX_CC_DrawRect(h, null), Quorix.STATUS_INVALID_PARAMETER},
            {"rectangle colour", Quorix.QX_CC_DrawRect(h, noColourRect), Quorix.STATUS_INVALID_PARAMETER},
            {"circle handle", Quorix.QX_CC_DrawCircle(null, new QX_CIRCLE_INFO()), Quorix.STATUS_INVALID_HANDLE},
            {"circle null", Quorix.QX_CC_DrawCircle(h, null), Quorix.STATUS_INVALID_PARAMETER},
            {"circle centre", Quorix.QX_CC_DrawCircle(h, noCentre), Quorix.STATUS_INVALID_PARAMETER},
            {"circle colour", Quorix.QX_CC_DrawCircle(h, noColourCircle), Quorix.STATUS_INVALID_PARAMETER},
            {"line handle", Quorix.QX_CC_DrawLines(null, new QX_LINE_INFO()), Quorix.STATUS_INVALID_HANDLE},
            {"line null", Quorix.QX_CC_DrawLines(h, null), Quorix.STATUS_INVALID_PARAMETER},
            {"line start", Quorix.QX_CC_DrawLines(h, noStart), Quorix.STATUS_INVALID_PARAMETER},
            {"line end", Quorix.QX_CC_DrawLines(h, noEnd), Quorix.STATUS_INVALID_PARAMETER},
            {"line colour", Quorix.QX_CC_DrawLines(h, noColourLine), Quorix.STATUS_INVALID_PARAMETER},
        };
        for (Object[] c : cases) assertEquals(c[2], c[1], (String) c[0]);
        assertEquals(0, SimControl.callCount(null), "the SDK is never called");
    }

    /** The RGB frame of the next Mono8 frame, with the grey image it was converted from in `grey`. */
    private static byte[] rgbFrame(Handle h, int w, int ht, byte[][] grey) {
        byte[] rgb = new byte[w * ht * 3];
        QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO info = new QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO();
        Imaging.check(Quorix.QX_CC_GetImageForRGB(h, rgb, 0, info, 5000), "RGB frame");
        grey[0] = SimControl.expectedFrame(0, 0x01080001, w, ht, info.frameNum);
        return rgb;
    }

    @Test
    void shapesAreBurnedIntoConvertedFramesClippedAtTheBordersUntilCleared() {
        int w = 40, ht = 30;
        Handle cam = Imaging.gigeHandle();
        Imaging.check(Quorix.QX_CC_OpenDevice(cam), "open");
        int device = Imaging.lastCreatedDevice();
        SimControl.setDeviceSetting(device, "width", w);
        SimControl.setDeviceSetting(device, "height", ht);
        try {
            // A red frame of one-pixel lines reaching past the left and top borders, a green line
            // crossing the whole image from far outside, a blue ellipse that lies wholly outside, and
            // a half-transparent white circle: only the pixels inside the image change.
            QX_RECTANGLE_INFO rect = new QX_RECTANGLE_INFO();
            rect.fLeft = -5;
            rect.fTop = -3;
            rect.fRight = 10;
            rect.fBottom = 8;
            rect.nLineWidth = 1;
            rect.stColor = new QXCC_COLORF(1, 0, 0, 1);
            QX_LINE_INFO line = new QX_LINE_INFO();
            line.stStartPoint = new QXCC_POINTF(-1e7f, 20);
            line.stEndPoint = new QXCC_POINTF(1e7f, 20);
            line.nLineWidth = 1;
            line.stColor = new QXCC_COLORF(0, 1, 0, 1);
            QX_CIRCLE_INFO outside = new QX_CIRCLE_INFO();
            outside.stCenterPoint = new QXCC_POINTF(-500, -500);
            outside.fR1 = 100;
            outside.fR2 = 50;
            outside.nLineWidth = 9;
            outside.stColor = new QXCC_COLORF(0, 0, 1, 1);
            QX_CIRCLE_INFO circle = new QX_CIRCLE_INFO();
            circle.stCenterPoint = new QXCC_POINTF(30, 12);
            circle.fR1 = -4;  // the sign of a radius does not matter
            circle.fR2 = 4;
            circle.nLineWidth = 1;
            circle.stColor = new QXCC_COLORF(1, 1, 1, 0.5f);
            assertEquals(0, Quorix.QX_CC_DrawRect(cam, rect));
            assertEquals(0, Quorix.QX_CC_DrawLines(cam, line));
            assertEquals(0, Quorix.QX_CC_DrawCircle(cam, outside));
            assertEquals(0, Quorix.QX_CC_DrawCircle(cam, circle));
            Imaging.check(Quorix.QX_CC_StartGrabbing(cam), "start");

            byte[][] grey = new byte[1][];
            byte[] rgb = rgbFrame(cam, w, ht, grey);
            for (int y = 0; y < ht; y++) {
                for (int x = 0; x < w; x++) {
                    int g = grey[0][y * w + x] & 0xFF;
                    int[] expected = {g, g, g};
                    double d = Math.hypot(x - 30, y - 12);
                    if (Math.abs(d - 4) < 0.5) {
                        int mix = (int) Math.round(g * 0.5 + 255 * 0.5);
                        expected = new int[] {mix, mix, mix};
                    }
                    if (y == 20) expected = new int[] {0, 255, 0};
                    boolean onRect = (x == 10 && y <= 8) || (y == 8 && x <= 10);  // left and top edges are outside
                    if (onRect) expected = new int[] {255, 0, 0};
                    for (int c = 0; c < 3; c++) {
                        int actual = rgb[(y * w + x) * 3 + c] & 0xFF;
                        if (Math.abs(actual - expected[c]) > 1) {
                            throw new AssertionError("pixel (" + x + ", " + y + ") channel " + c + " is " + actual
                                    + ", expected " + expected[c]);
                        }
                    }
                }
            }

            // Line width 0 clears the overlays: the next frame is the plain conversion.
            QX_LINE_INFO clear = new QX_LINE_INFO();
            assertEquals(0, Quorix.QX_CC_DrawLines(cam, clear));
            rgb = rgbFrame(cam, w, ht, grey);
            for (int i = 0; i < w * ht * 3; i++) assertEquals(grey[0][i / 3], rgb[i], "cleared: byte " + i);
        } finally {
            Imaging.close(cam);
        }
    }

    @Test
    void theSdkStatusIsReturned() {
        SimControl.scriptStatus("QX_CC_DrawCircle", 0x80000077, 1);
        assertEquals(0x80000077, Quorix.QX_CC_DrawCircle(h, new QX_CIRCLE_INFO()));
        Handle stale = new Handle();
        stale.handle = 0x12345L;
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_DrawLines(stale, new QX_LINE_INFO()));
    }
}
