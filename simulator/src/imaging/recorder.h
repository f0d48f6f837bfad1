// Video recording of the virtual SDK: QX_CC_StartRecord / QX_CC_InputOneFrame / QX_CC_StopRecord
// write an AVI file with MPEG-4 part 2 video through FFmpeg (libavformat, libavcodec, libswscale).
// docs/simulator.md, "Recording", has the rules. In short:
//   - frames of any format the converter reads (imaging/convert.h) go in at the size given at the
//     start, are converted to RGB8 and then by swscale to YUV 4:2:0, one video frame each, at the
//     frame rate and bit rate given;
//   - the file is written under "<path>.part" and renamed to the path only when StopRecord has
//     finished it: a failed or abandoned recording never leaves a half-written file under the
//     path, and a file already there stays as it was until the new one is complete;
//   - a write that fails (a full disk) fails the recording: its later frames and its stop answer
//     QXSIM_E_FILE and the partial file is removed.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "QuorixSDK.h"
#include "core/handles.h"

namespace sim {

class VideoWriter;  // one open recording (FFmpeg state)

class RecorderExtension : public HandleExtension {
public:
    RecorderExtension();
    ~RecorderExtension() override;

    int32_t Start(const QX_RECORDING_INFO& recording);
    int32_t Input(const QX_RECORDING_FRAME& frame);
    int32_t Stop();

    // A recording still open when the device closes or the handle goes is finished, not lost.
    void OnClose(Handle&) override;
    void OnDestroy(Handle&) override;

private:
    std::mutex mutex_;
    std::unique_ptr<VideoWriter> writer_;
};

}  // namespace sim
