package quorix.tests;

import QuorixWrapper.Quorix;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import quorix.sim.SimControl;

/**
 * Base of the suites that drive the natives over the virtual camera SDK: every test starts from a
 * freshly reset, initialised SDK with an empty call log, and can read the trace lines it caused.
 */
public abstract class SdkTest {
    protected Trace trace;

    @BeforeEach
    void startSdk() {
        SimControl.reset();
        Quorix.QX_CC_Initialize();
        SimControl.clearCalls();
        trace = Trace.fromNow();
    }

    @AfterEach
    void stopSdk() {
        Quorix.QX_CC_Finalize();
        SimControl.reset();
    }
}
