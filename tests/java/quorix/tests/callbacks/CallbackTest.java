package quorix.tests.callbacks;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/** Base of the callback suites: each test gets an opened handle, destroyed after it. */
abstract class CallbackTest extends SdkTest {
    protected Handle handle;

    @BeforeEach
    void openHandle() throws Exception {
        handle = Cameras.openFirstGigE();
        SimControl.clearCalls();
    }

    @AfterEach
    void destroyHandle() {
        Quorix.QX_CC_DestroyHandle(handle);
    }
}
