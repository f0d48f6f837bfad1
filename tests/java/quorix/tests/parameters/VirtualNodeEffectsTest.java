package quorix.tests.parameters;

import static org.junit.jupiter.api.Assertions.assertEquals;

import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import quorix.sim.SimControl;
import quorix.tests.SdkTest;

/**
 * Nodes that act on the virtual camera itself, written from Java: software triggers, event
 * notification and the user-defined name that enumeration then shows.
 */
class VirtualNodeEffectsTest extends SdkTest {
    private static final int FIRST_GIGE = 0;  // index of the built-in GigE camera
    private Handle h;

    @BeforeEach
    void open() throws Exception {
        h = Nodes.openFirstGigE();
    }

    @Test
    void triggerSoftwareAndEventNotificationReachTheDevice() {
        assertEquals(0, SimControl.pendingTriggers(FIRST_GIGE));
        assertEquals(0, Quorix.QX_CC_SetCommandValue(h, "TriggerSoftware"));
        assertEquals(1, SimControl.pendingTriggers(FIRST_GIGE));

        assertEquals(0, Quorix.QX_CC_SetEnumValueByString(h, "EventSelector", "ExposureEnd"));
        assertEquals(0, Quorix.QX_CC_SetEnumValueByString(h, "EventNotification", "On"));
        assertEquals(1, SimControl.eventNotified(FIRST_GIGE, "ExposureEnd"));
        assertEquals(0, SimControl.eventNotified(FIRST_GIGE, "FrameStart"));
        assertEquals(-1, SimControl.eventNotified(FIRST_GIGE, null));
        assertEquals(-1, SimControl.pendingTriggers(99));
    }

    @Test
    void theUserIdWrittenThroughANodeIsEnumerated() throws Exception {
        assertEquals(0, Quorix.QX_CC_SetStringValue(h, "DeviceUserID", "Station-7"));
        QX_CC_DEVICE_INFO info = Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE).get(0);
        assertEquals("Station-7", info.gigEInfo.userDefinedName);
    }
}
