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

    @Test
    void theSdkStatusIsReturned() {
        SimControl.scriptStatus("QX_CC_DrawCircle", 0x80000077, 1);
        assertEquals(0x80000077, Quorix.QX_CC_DrawCircle(h, new QX_CIRCLE_INFO()));
        Handle stale = new Handle();
        stale.handle = 0x12345L;
        assertEquals(SimControl.E_HANDLE, Quorix.QX_CC_DrawLines(stale, new QX_LINE_INFO()));
    }
}
