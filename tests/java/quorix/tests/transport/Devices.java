package quorix.tests.transport;

import static org.junit.jupiter.api.Assertions.assertEquals;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import quorix.sim.SimControl;

/** Fixtures of the transport suites: handles on the virtual SDK's default devices. */
final class Devices {
    private Devices() {}

    /** Device indices of the built-in set (SimControl numbering). */
    static final int GIGE = 0;
    static final int USB3 = 1;
    static final int CAMERA_LINK = 2;

    /** A handle on the first device of a transport, opened exclusively; the call log emptied. */
    static Handle open(int transport) throws Exception {
        Handle h = Quorix.QX_CC_CreateHandle(Quorix.QX_CC_EnumDevices(transport).get(0));
        assertEquals(0, Quorix.QX_CC_OpenDevice(h));
        SimControl.clearCalls();
        return h;
    }
}
