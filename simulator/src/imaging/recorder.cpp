/*
 * Encodes single images as MPEG-4 video in an AVI file. RecorderExtension checks the arguments and
 * holds at most one VideoWriter behind its mutex; a recording is running exactly while writer_ is
 * set. Open builds the FFmpeg chain, Add sends an image through RGB8 and YUV to the encoder and
 * muxer, and Finish drains the encoder and renames the part file. An encoding or writing error
 * sets failed_, which later calls answer with QXSIM_E_FILE, and Abandon, also run by the
 * destructor, frees the FFmpeg objects.
 */
#include "imaging/recorder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "QuorixSimStatus.h"
#include "imaging/convert.h"

namespace sim {

namespace {

constexpr float kMaxFrameRate = 1000.0f;
// Without a bit rate (0): 0.1 bit per pixel of every frame, a clear picture for MPEG-4.
constexpr double kDefaultBitsPerPixelFrame = 0.1;

}  // namespace

// Open has to succeed before Add or Finish, and nothing may be added after Finish. The class has
// no lock and relies on its owner to keep calls apart. It owns its FFmpeg pointers except stream_,
// which belongs to format_ and is freed with it.
class VideoWriter {
public:
    ~VideoWriter() { Abandon(); }

    // Early returns leave whatever was allocated to Abandon. The part file is created near the
    // end, so a refused codec or a failed allocation leaves the disk untouched.
    int32_t Open(const QX_RECORDING_INFO& r) {
        width_ = r.nWidth;
        height_ = r.nHeight;
        pixelFormat_ = r.enPixelType;
        path_ = r.strFilePath;
        partPath_ = path_ + ".part";
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        if (codec == nullptr) return QXSIM_E_NOT_SUPPORTED;
        // The container is named explicitly because the ending ".part" tells FFmpeg nothing about
        // the format.
        if (avformat_alloc_output_context2(&format_, av_guess_format("avi", nullptr, nullptr), nullptr,
                                           partPath_.c_str()) < 0 || format_ == nullptr) {
            return QXSIM_E_RESOURCE;
        }
        stream_ = avformat_new_stream(format_, nullptr);
        encoder_ = avcodec_alloc_context3(codec);
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (stream_ == nullptr || encoder_ == nullptr || frame_ == nullptr || packet_ == nullptr) return QXSIM_E_RESOURCE;

        // The time base is the inverse of the rate, so one tick is one frame: 25 frames per second
        // gives a time base of 1/25.
        const AVRational rate = av_d2q(r.fFrameRate, 1001000);
        encoder_->codec_id = AV_CODEC_ID_MPEG4;
        encoder_->width = static_cast<int>(width_);
        encoder_->height = static_cast<int>(height_);
        encoder_->pix_fmt = AV_PIX_FMT_YUV420P;
        encoder_->time_base = av_inv_q(rate);
        encoder_->framerate = rate;
        encoder_->gop_size = 12;
        encoder_->max_b_frames = 0;  // one packet per frame, in order
        // For 640 x 480 at 30 frames per second the default is 0.1 * 307200 * 30, about 921600
        // bits per second.
        encoder_->bit_rate = r.nBitRate != 0 ? static_cast<int64_t>(r.nBitRate)
                                             : static_cast<int64_t>(kDefaultBitsPerPixelFrame * width_ * height_ * r.fFrameRate);
        // Has to be set before avcodec_open2, which decides there whether the codec headers go
        // into the extradata.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(encoder_, codec, nullptr) < 0) return QXSIM_E_NOT_SUPPORTED;
        // Copied after opening, so that the stream also gets the extradata the encoder made.
        if (avcodec_parameters_from_context(stream_->codecpar, encoder_) < 0) return QXSIM_E_RESOURCE;
        stream_->time_base = encoder_->time_base;
        stream_->avg_frame_rate = rate;
        stream_->r_frame_rate = rate;

        // av_frame_get_buffer sizes its planes from these three fields, so they come first.
        frame_->format = AV_PIX_FMT_YUV420P;
        frame_->width = encoder_->width;
        frame_->height = encoder_->height;
        if (av_frame_get_buffer(frame_, 0) < 0) return QXSIM_E_RESOURCE;
        scaler_ = sws_getContext(encoder_->width, encoder_->height, AV_PIX_FMT_RGB24, encoder_->width, encoder_->height,
                                 AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler_ == nullptr) return QXSIM_E_RESOURCE;
        rgb_.resize(static_cast<size_t>(width_) * height_ * 3);

        if (avio_open(&format_->pb, partPath_.c_str(), AVIO_FLAG_WRITE) < 0) return QXSIM_E_FILE;
        // Set before the header is written, so that a failed header still gets the part file
        // removed.
        opened_ = true;
        if (avformat_write_header(format_, nullptr) < 0) return QXSIM_E_FILE;
        return QXSIM_OK;
    }

    uint32_t PixelFormat() const { return pixelFormat_; }
    uint64_t FrameBytes() const { return ImageBytes(pixelFormat_, width_, height_); }
    bool Failed() const { return failed_; }

    int32_t Add(const uint8_t* pixels) {
        if (failed_) return QXSIM_E_FILE;
        // A conversion error does not set failed_: this image is left out and the recording can go
        // on.
        int32_t status = ConvertImage(pixels, pixelFormat_, width_, height_, rgb_.data(), QX_GVSP_PIX_RGB8_PACKED);
        if (status != QXSIM_OK) return status;
        // The encoder may still hold a reference to the previous picture's buffer, which must not
        // be overwritten.
        if (av_frame_make_writable(frame_) < 0) return QXSIM_E_RESOURCE;
        const uint8_t* planes[1] = {rgb_.data()};
        const int strides[1] = {static_cast<int>(width_ * 3)};
        sws_scale(scaler_, planes, strides, 0, static_cast<int>(height_), frame_->data, frame_->linesize);
        // Counted in ticks of the time base: at 25 frames per second, pts 50 is shown at 2
        // seconds. The counter moves on only after success.
        frame_->pts = frames_;
        status = Encode(frame_);
        if (status == QXSIM_OK) ++frames_;
        return status;
    }

    // Flushes the encoder, writes the index and puts the file under its name.
    int32_t Finish() {
        if (failed_) {
            Abandon();
            return QXSIM_E_FILE;
        }
        // A null frame tells the encoder that no more input follows, and it gives out the packets
        // it still holds.
        int32_t status = Encode(nullptr);
        if (status == QXSIM_OK && av_write_trailer(format_) < 0) status = QXSIM_E_FILE;
        // Closing flushes buffered bytes, so a full disk may show only here. The call also nulls
        // pb, which keeps Abandon from closing it again.
        if (status == QXSIM_OK && (avio_closep(&format_->pb) < 0)) status = QXSIM_E_FILE;
        if (status != QXSIM_OK) {
            Abandon();
            return status;
        }
        // From here on Abandon must not remove the part file; a failed rename removes it itself.
        opened_ = false;
        if (std::rename(partPath_.c_str(), path_.c_str()) != 0) {
            std::remove(partPath_.c_str());
            return QXSIM_E_FILE;
        }
        return QXSIM_OK;
    }

    // Closes without finishing: the partial file is removed, the path keeps what it had.
    void Abandon() {
        if (format_ != nullptr && format_->pb != nullptr) avio_closep(&format_->pb);
        if (opened_) std::remove(partPath_.c_str());
        opened_ = false;
        if (scaler_ != nullptr) sws_freeContext(scaler_);
        scaler_ = nullptr;
        av_packet_free(&packet_);
        av_frame_free(&frame_);
        avcodec_free_context(&encoder_);
        if (format_ != nullptr) avformat_free_context(format_);
        format_ = nullptr;
    }

private:
    // Sends one frame, then takes packets until the encoder wants more input (EAGAIN) or is fully
    // drained (EOF); both count as success.
    int32_t Encode(AVFrame* frame) {
        if (avcodec_send_frame(encoder_, frame) < 0) return Fail();
        for (;;) {
            const int got = avcodec_receive_packet(encoder_, packet_);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return QXSIM_OK;
            if (got < 0) return Fail();
            // The muxer may have changed the stream's time base when it wrote the header, so
            // timestamps are converted rather than assumed equal.
            av_packet_rescale_ts(packet_, encoder_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            const int written = av_interleaved_write_frame(format_, packet_);
            av_packet_unref(packet_);
            // Output is buffered, so an earlier write's error can sit in pb while this call itself
            // reports success.
            if (written < 0 || (format_->pb != nullptr && format_->pb->error < 0)) return Fail();
        }
    }
    int32_t Fail() {
        failed_ = true;
        return QXSIM_E_FILE;
    }

    uint32_t width_ = 0, height_ = 0, pixelFormat_ = 0;
    std::string path_, partPath_;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* encoder_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    std::vector<uint8_t> rgb_;
    int64_t frames_ = 0;
    bool opened_ = false;  // the part file exists
    bool failed_ = false;
};

// Defined here because the unique_ptr needs the complete VideoWriter to delete it, and the header
// only declares that class.
RecorderExtension::RecorderExtension() = default;
RecorderExtension::~RecorderExtension() = default;

int32_t RecorderExtension::Start(const QX_RECORDING_INFO& r) {
    if (r.strFilePath == nullptr || r.strFilePath[0] == '\0') return QXSIM_E_PARAMETER;
    if (r.nWidth == 0 || r.nHeight == 0) return QXSIM_E_PARAMETER;
    // Written as negations so that NaN is refused too.
    if (!(r.fFrameRate > 0.0f) || !(r.fFrameRate <= kMaxFrameRate)) return QXSIM_E_PARAMETER;
    if (r.enRecordFmtType != QX_RECORD_FORMAT_AVI) return QXSIM_E_NOT_SUPPORTED;
    if (!CanConvert(r.enPixelType, QX_GVSP_PIX_RGB8_PACKED) || !WidthFits(r.enPixelType, r.nWidth)) {
        return QXSIM_E_NOT_SUPPORTED;
    }
    if (r.nWidth % 2 != 0 || r.nHeight % 2 != 0) return QXSIM_E_NOT_SUPPORTED;  // YUV 4:2:0 video
    std::lock_guard<std::mutex> lock(mutex_);
    if (writer_) return QXSIM_E_CALL_ORDER;  // the running recording goes on untouched
    auto writer = std::make_unique<VideoWriter>();
    const int32_t status = writer->Open(r);
    if (status != QXSIM_OK) return status;  // the writer removes what it had begun
    writer_ = std::move(writer);
    return QXSIM_OK;
}

int32_t RecorderExtension::Input(const QX_RECORDING_FRAME& frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!writer_) return QXSIM_E_CALL_ORDER;
    if (frame.pData == nullptr) return QXSIM_E_PARAMETER;
    // A longer buffer is accepted and the surplus ignored; the size and format are those given to
    // Start.
    if (frame.nDataLen < writer_->FrameBytes()) return QXSIM_E_PARAMETER;
    return writer_->Add(frame.pData);
}

int32_t RecorderExtension::Stop() {
    std::unique_ptr<VideoWriter> writer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the writer out under the lock lets just one of two simultaneous stops finish it,
        // and keeps the lock free during the disk work. Input holds the lock through Add, so no
        // frame is in progress here. The recording is over even if Finish fails.
        writer = std::move(writer_);
    }
    if (!writer) return QXSIM_E_CALL_ORDER;
    return writer->Finish();
}

// When both hooks run, the second finds no writer and its QXSIM_E_CALL_ORDER is ignored.
void RecorderExtension::OnClose(Handle&) { Stop(); }
void RecorderExtension::OnDestroy(Handle&) { Stop(); }

}  // namespace sim
