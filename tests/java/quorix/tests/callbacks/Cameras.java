package quorix.tests.callbacks;

import static org.junit.jupiter.api.Assertions.assertEquals;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;

/** Fixtures of the callback suites: handles on the virtual SDK's default devices. */
final class Cameras {
    private Cameras() {}

    /** A handle on the first GigE device, opened exclusively. */
    static Handle openFirstGigE() throws Exception {
        Handle h = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(h));
        return h;
    }
}
