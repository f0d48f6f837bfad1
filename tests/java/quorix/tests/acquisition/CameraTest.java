package quorix.tests.acquisition;

import QuorixWrapper.QuorixDefines.Handle;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import quorix.tests.SdkTest;
import quorix.tests.acquisition.Frames.Camera;
import quorix.tests.acquisition.Frames.NativeMemory;

/** A test on a started camera (see {@link Camera#start()}), with native memory for its records. */
abstract class CameraTest extends SdkTest {
    protected final NativeMemory memory = new NativeMemory();
    protected Camera camera;
    protected Handle h;

    @BeforeEach
    void startCamera() {
        camera = Camera.start();
        h = camera.handle;
    }

    @AfterEach
    void stopCamera() {
        camera.close();
        memory.close();
    }
}
