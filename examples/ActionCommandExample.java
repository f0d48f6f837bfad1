import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.QX_ACTION_CMD_INFO;
import QuorixWrapper.QuorixDefines.QX_ACTION_CMD_RESULT;
import QuorixWrapper.QuorixDefines.QX_ACTION_CMD_RESULT_LIST;
import QuorixWrapper.QuorixDefines.QX_CC_DEVICE_INFO;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import java.util.ArrayList;
import java.util.List;

/**
 * Triggering several GigE cameras with one action command: every GigE camera gets the same action
 * device key, group key and group mask, and takes its frames on Action1 in trigger mode. One
 * broadcast command ({@code QX_GIGE_IssueActionCommand}) then makes all of them take a frame at
 * once, each acknowledging with its address; a second command, scheduled half a second ahead on
 * the cameras' time stamp clocks (reset together first), takes the next frame at that time.
 *
 * <pre>
 * QUORIX_SIM_CONFIG=examples/gige.ini scripts/demo.sh ActionCommandExample [commands, default 3]
 * </pre>
 *
 * {@code examples/gige.ini} configures three GigE cameras; with the built-in
 * cameras the one GigE camera is triggered alone.
 */
public final class ActionCommandExample {
    private static final int DEVICE_KEY = 0x5158;
    private static final int GROUP_KEY = 0x1;
    private static final int GROUP_MASK = 0x1;
    private static final int ACK_TIMEOUT_MS = 100;

    private ActionCommandExample() {}

    public static void main(String[] args) throws CameraControlException {
        int commands = args.length > 0 ? Integer.parseInt(args[0]) : 3;
        ExampleSupport.initialize();
        List<ExampleSupport.Camera> cameras = new ArrayList<>();
        for (QX_CC_DEVICE_INFO device : Quorix.QX_CC_EnumDevices(Quorix.QX_GIGE_DEVICE)) {
            ExampleSupport.Camera camera = ExampleSupport.open(device);
            if (camera == null) continue;
            armForAction(camera);
            cameras.add(camera);
            System.out.println("Armed " + camera.name + " at " + device.gigEInfo.currentIp);
        }
        if (cameras.isEmpty()) {
            System.err.println("No GigE camera could be opened.");
            Quorix.QX_CC_Finalize();
            System.exit(1);
        }

        QX_ACTION_CMD_INFO command = new QX_ACTION_CMD_INFO();
        command.nDeviceKey = DEVICE_KEY;
        command.nGroupKey = GROUP_KEY;
        command.nGroupMask = GROUP_MASK;
        command.pBroadcastAddress = "255.255.255.255";
        command.nTimeOut = ACK_TIMEOUT_MS;
        QX_ACTION_CMD_RESULT_LIST results = new QX_ACTION_CMD_RESULT_LIST();
        for (int i = 1; i <= commands; i++) {
            ExampleSupport.check("QX_GIGE_IssueActionCommand", Quorix.QX_GIGE_IssueActionCommand(command, results));
            System.out.println("Command " + i + ": " + results.nNumResults + " acknowledgements " + acks(results));
            collectFrames(cameras);
        }

        // Scheduled: half a second after the cameras' clocks were reset.
        for (ExampleSupport.Camera camera : cameras) {
            ExampleSupport.tryCall("GevTimestampControlReset",
                    Quorix.QX_CC_SetCommandValue(camera.handle, "GevTimestampControlReset"));
        }
        command.bActionTimeEnable = 1;
        command.nActionTime = 500_000_000;  // ticks of GevTimestampTickFrequency (1 GHz here)
        long sent = System.nanoTime();
        ExampleSupport.check("QX_GIGE_IssueActionCommand", Quorix.QX_GIGE_IssueActionCommand(command, results));
        System.out.println("Scheduled command: " + results.nNumResults + " acknowledgements " + acks(results));
        collectFrames(cameras);
        System.out.printf("  the frames came %.0f ms after the command was sent%n", (System.nanoTime() - sent) / 1e6);

        for (ExampleSupport.Camera camera : cameras) {
            Quorix.QX_CC_StopGrabbing(camera.handle);
            camera.close();
        }
        Quorix.QX_CC_Finalize();
    }

    /** The action keys, trigger mode on Action1, and grabbing started. */
    private static void armForAction(ExampleSupport.Camera camera) {
        ExampleSupport.check("ActionDeviceKey", Quorix.QX_CC_SetIntValue(camera.handle, "ActionDeviceKey", DEVICE_KEY));
        ExampleSupport.check("ActionSelector", Quorix.QX_CC_SetIntValue(camera.handle, "ActionSelector", 1));
        ExampleSupport.check("ActionGroupKey", Quorix.QX_CC_SetIntValue(camera.handle, "ActionGroupKey", GROUP_KEY));
        ExampleSupport.check("ActionGroupMask", Quorix.QX_CC_SetIntValue(camera.handle, "ActionGroupMask", GROUP_MASK));
        ExampleSupport.check("TriggerMode", Quorix.QX_CC_SetEnumValueByString(camera.handle, "TriggerMode", "On"));
        ExampleSupport.check("TriggerSource", Quorix.QX_CC_SetEnumValueByString(camera.handle, "TriggerSource", "Action1"));
        ExampleSupport.check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(camera.handle));
    }

    private static String acks(QX_ACTION_CMD_RESULT_LIST results) {
        List<String> acks = new ArrayList<>();
        for (QX_ACTION_CMD_RESULT result : results.pResults) {
            acks.add(result.strDeviceAddress + (result.nStatus == 0 ? "" : String.format(" (0x%04X)", result.nStatus)));
        }
        return acks.toString();
    }

    /** One frame from each camera, with its number and device time stamp. */
    private static void collectFrames(List<ExampleSupport.Camera> cameras) {
        for (ExampleSupport.Camera camera : cameras) {
            QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
            int status = Quorix.QX_CC_GetOneFrameTimeout(camera.handle,
                    new byte[ExampleSupport.frameCapacity(camera.handle)], info, 2000);
            long stamp = info.devTimeStamp();
            System.out.println("  " + camera.name + ": " + (status == 0
                    ? "frame #" + info.frameNum + " at device time " + stamp / 1_000_000 + " ms"
                    : "no frame (" + ExampleSupport.status(status) + ")"));
        }
    }
}
