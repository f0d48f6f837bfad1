import QuorixWrapper.CameraControlException;
import QuorixWrapper.Quorix;
import QuorixWrapper.QuorixDefines.Handle;
import QuorixWrapper.QuorixDefines.QX_FRAME_OUT_INFO;
import QuorixWrapper.QuorixDefines.QX_RECORDING_FRAME;
import QuorixWrapper.QuorixDefines.QX_RECORDING_INFO;
import QuorixWrapper.QuorixDefines.QX_RECORD_FORMAT_TYPE;
import java.io.File;

/**
 * Records a few seconds of video: frames polled from the camera go to the SDK's recorder
 * ({@code QX_CC_StartRecord}, {@code QX_CC_InputOneFrame}, {@code QX_CC_StopRecord}), which
 * writes an AVI file at the camera's frame rate.
 *
 * <pre>
 * scripts/demo.sh RecordVideoExample [serial number] [seconds, default 3] [file, default quorix-video.avi in the temporary folder]
 * </pre>
 *
 * The recording takes the frames as the camera streams them (any pixel format the SDK converts);
 * its size and pixel format are those of the first frame. One frame array serves the whole
 * recording. With the virtual SDK, {@code ffprobe FILE} shows the stream it wrote.
 */
public final class RecordVideoExample {
    private static final int TIMEOUT_MS = 1000;
    private static final float FRAME_RATE = 25.0f;

    private RecordVideoExample() {}

    public static void main(String[] args) throws CameraControlException {
        ExampleSupport.Camera camera = ExampleSupport.start(args);
        double seconds = ExampleSupport.seconds(args, 3.0);
        String path = args.length > 2 ? args[2]
                : new File(System.getProperty("java.io.tmpdir"), "quorix-video.avi").getPath();
        Handle handle = camera.handle;

        // A steady frame rate, so that the video plays at the speed it was taken.
        ExampleSupport.tryCall("TriggerMode = Off", Quorix.QX_CC_SetEnumValueByString(handle, "TriggerMode", "Off"));
        ExampleSupport.tryCall("AcquisitionFrameRateEnable = true",
                Quorix.QX_CC_SetBoolValue(handle, "AcquisitionFrameRateEnable", true));
        ExampleSupport.tryCall("AcquisitionFrameRate = " + FRAME_RATE,
                Quorix.QX_CC_SetFloatValue(handle, "AcquisitionFrameRate", FRAME_RATE));
        ExampleSupport.check("QX_CC_StartGrabbing", Quorix.QX_CC_StartGrabbing(handle));

        byte[] data = new byte[ExampleSupport.frameCapacity(handle)];
        QX_FRAME_OUT_INFO info = new QX_FRAME_OUT_INFO();
        ExampleSupport.check("first frame", Quorix.QX_CC_GetOneFrameTimeout(handle, data, info, TIMEOUT_MS));

        QX_RECORDING_INFO recording = new QX_RECORDING_INFO();
        recording.enPixelType = info.pixelType;
        recording.nWidth = info.width;
        recording.nHeight = info.height;
        recording.fFrameRate = FRAME_RATE;
        recording.nBitRate = 4_000_000;
        recording.enRecordFmtType = QX_RECORD_FORMAT_TYPE.QX_FormatType_AVI;
        recording.strFilePath = path;
        ExampleSupport.check("QX_CC_StartRecord", Quorix.QX_CC_StartRecord(handle, recording));
        System.out.println("  recording " + (info.width & 0xFFFF) + " x " + (info.height & 0xFFFF) + " "
                + info.pixelType + " at " + FRAME_RATE + " frames/s into " + path);

        QX_RECORDING_FRAME frame = new QX_RECORDING_FRAME();
        frame.pData = data;
        ExampleSupport.RateMeter meter = new ExampleSupport.RateMeter("QX_CC_InputOneFrame");
        int recorded = 0;
        do {
            frame.nDataLen = info.frameLen;
            int status = Quorix.QX_CC_InputOneFrame(handle, frame);
            if (status != 0) {
                System.out.println("  frame " + info.frameNum + " not recorded: " + ExampleSupport.status(status));
                break;
            }
            recorded++;
            meter.frame(info.frameLen, info.frameNum);
            meter.tick();
        } while (meter.elapsed() < seconds && Quorix.QX_CC_GetOneFrameTimeout(handle, data, info, TIMEOUT_MS) == 0);

        int stopped = Quorix.QX_CC_StopRecord(handle);
        Quorix.QX_CC_StopGrabbing(handle);
        meter.summary();
        if (stopped == 0) {
            System.out.println("  " + recorded + " frames written to " + path + " (" + new File(path).length() + " bytes)");
        } else {
            System.out.println("  QX_CC_StopRecord failed: " + ExampleSupport.status(stopped));
        }
        camera.close();
        Quorix.QX_CC_Finalize();
    }
}
