/*
 * Encodes pictures into an H.264 MP4 file, with conversion on the calling thread and encoding and
 * writing on a second one. Start opens the muxer and encoder and launches the thread; AddFrame and
 * RepeatFrame pass pictures through a bounded queue; FinishStep or Finish queues a null frame and,
 * once the thread has ended, commits the file. The queue and the end flags are shared under the
 * encoder's mutex, while the muxer and encoder context belong to the thread until it ends. A
 * failure while recording goes through Fail, which stops the thread and deletes the temporary
 * file.
 */
#include "export/Mp4Recorder.h"

#include "core/Log.h"

#include <QFile>
#include <QSize>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace VEXO::Utilities::Export {

namespace {

// The buffer starts zeroed, so the text is terminated whatever FFmpeg writes into it.
QString AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_make_error_string(text, sizeof text, code);
    return QString::fromUtf8(text);
}

} // namespace

// Owns the FFmpeg objects of one recording. They are released in two parts: the encoder thread
// frees the muxer side as it ends, and the destructor frees the scaler and picture. When Start
// fails before the thread exists, the destructor frees everything.
struct Mp4Recorder::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    AVPacket* packet = nullptr;
    // Main thread only: the converter and the last converted picture, whose buffers queued
    // frames share until the encoder has taken them.
    SwsContext* scaler = nullptr;
    QSize scalerSource; // the picture size the converter was made for
    AVFrame* picture = nullptr;
    // Set after the first successful conversion; RepeatFrame relies on it.
    bool hasPicture = false;

    ~Codec()
    {
        sws_freeContext(scaler);
        av_frame_free(&picture);
        // Does nothing more if the encoder thread has already run it, because each pointer is null
        // after its release.
        ReleaseEncoder();
    }
    // Closing libx264 joins its own threads and frees its look-ahead: slow, so the encoder
    // thread does it as it ends.
    void ReleaseEncoder()
    {
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        if (format) {
            // Still open only when Close did not get as far as closing it, as after a cancel or an
            // encoding error.
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
            format = nullptr;
        }
        stream = nullptr;
    }
};

// The encoder thread: takes queued frames in order, encodes them and writes the packets; a null
// frame closes the stream (flush, index, file closed). The muxer and the encoder context belong
// to it while it runs.
struct Mp4Recorder::Encoder {
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable queued;   // a frame was queued, or cancel
    std::condition_variable progress; // a frame was taken, or the thread ended
    // Owns its frames until Run pops them. A null entry marks the end of the stream and is the
    // last one queued.
    std::deque<AVFrame*> frames;
    bool cancel = false;
    bool ended = false;
    bool complete = false; // the file was written whole
    QString error;

    // Frames can remain after a cancel or an encoding error. The null end marker may be among
    // them, which av_frame_free accepts.
    ~Encoder()
    {
        for (AVFrame* f : frames)
            av_frame_free(&f);
    }

    // The thread's body. It leaves the loop on cancel, on the first failure or after closing the
    // stream, and all three ways pass through the release and the final report below.
    void Run(Codec& c, const QString& path)
    {
        QString failure;
        bool written = false;
        for (;;) {
            AVFrame* frame = nullptr;
            {
                std::unique_lock lock(mutex);
                queued.wait(lock, [&] { return cancel || !frames.empty(); });
                // Tested before the queue, so a cancel drops waiting frames instead of encoding
                // them.
                if (cancel)
                    break;
                frame = frames.front();
                frames.pop_front();
            }
            // The place is free before encoding starts, so a waiting Queue can convert-and-wait
            // less: MaxQueuedFrames may be queued while one more is being encoded.
            progress.notify_all();
            if (!frame) {
                failure = Close(c);
                // The sync is the slow part of putting the file in place: done here, not in
                // the window's frame.
                if (failure.isEmpty())
                    if (Result r = ExportTarget::SyncFile(path); !r)
                        failure = r.detail;
                written = failure.isEmpty();
                break;
            }
            const int err = avcodec_send_frame(c.encoder, frame);
            // Kept for the error text, since the frame is freed before that text is built.
            const int64_t pts = frame->pts;
            av_frame_free(&frame);
            // Draining after every frame empties the encoder's output, so the next
            // avcodec_send_frame is not refused for packets left unread.
            failure = err < 0 ? QStringLiteral("cannot encode frame %1: %2").arg(pts).arg(AvError(err)) : Drain(c);
            if (!failure.isEmpty())
                break;
        }
        // Done before ended is set: whoever sees ended then finds the file closed and has only a
        // short join left.
        c.ReleaseEncoder();
        {
            std::lock_guard lock(mutex);
            // The three results are set under one lock, so a reader that sees ended also sees the
            // matching complete and error.
            ended = true;
            complete = written;
            error = failure;
        }
        progress.notify_all();
    }

    // Writes every packet the encoder has ready.
    static QString Drain(Codec& c)
    {
        for (;;) {
            const int err = avcodec_receive_packet(c.encoder, c.packet);
            // EAGAIN means the encoder wants more frames before it gives another packet; EOF comes
            // after the flush, when everything has been delivered. Neither is a failure.
            if (err == AVERROR(EAGAIN) || err == AVERROR_EOF)
                return {};
            if (err < 0)
                return QStringLiteral("encoder failed: %1").arg(AvError(err));
            // The encoder counts in frames, but the muxer may have picked a finer time base when
            // the header was written. At 30 frames per second with a stream base of 1/15360, time
            // 2 becomes 1024.
            av_packet_rescale_ts(c.packet, c.encoder->time_base, c.stream->time_base);
            c.packet->stream_index = c.stream->index;
            const int written = av_interleaved_write_frame(c.format, c.packet);
            av_packet_unref(c.packet);
            if (written < 0)
                return QStringLiteral("cannot write: %1").arg(AvError(written));
        }
    }

    // The order is fixed: the null frame makes the encoder give up the pictures it holds back,
    // their packets are written, and only then can the trailer index them. An empty string means
    // success.
    static QString Close(Codec& c)
    {
        int err = avcodec_send_frame(c.encoder, nullptr);
        if (err < 0)
            return QStringLiteral("cannot flush the encoder: %1").arg(AvError(err));
        if (QString failure = Drain(c); !failure.isEmpty())
            return failure;
        if ((err = av_write_trailer(c.format)) < 0)
            return QStringLiteral("cannot write the index: %1").arg(AvError(err));
        // Output is buffered, so a failed disk write may show up here rather than in the call that
        // caused it.
        if (c.format->pb->error < 0)
            return QStringLiteral("cannot write: %1").arg(AvError(c.format->pb->error));
        if ((err = avio_closep(&c.format->pb)) < 0)
            return QStringLiteral("cannot close: %1").arg(AvError(err));
        return {};
    }
};

Mp4Recorder::Mp4Recorder() = default;

// A thread still joinable at destruction would end the program, so an unfinished recording is
// cancelled and joined here.
Mp4Recorder::~Mp4Recorder()
{
    Cancel();
}

bool Mp4Recorder::Recording() const
{
    return codec_ != nullptr;
}

// Length of the frames queued so far, encoded or not: 45 frames at 30 per second give 1.5 seconds.
double Mp4Recorder::Time() const
{
    return settings_.frameRate > 0 ? double(frames_) / settings_.frameRate : 0.0;
}

// Cancel runs first, so after a failure Recording is false and no temporary file is left behind.
Result Mp4Recorder::Fail(const QString& detail)
{
    const QString target = target_.TargetPath();
    Cancel();
    Log::Error(QStringLiteral("Video %1 not written: %2").arg(target, detail));
    return ExportTarget::Failed(detail);
}

// The thread is joined before codec_ and the temporary file go, because Run uses both. Without a
// recording each step finds nothing to do, so it can be called at any time.
void Mp4Recorder::Cancel()
{
    if (encoder_) {
        {
            std::lock_guard lock(encoder_->mutex);
            encoder_->cancel = true;
        }
        encoder_->queued.notify_all();
        if (encoder_->thread.joinable())
            encoder_->thread.join();
        encoder_.reset();
    }
    codec_.reset();
    target_.Discard();
    finishing_ = false;
}

Result Mp4Recorder::Start(const QString& targetPath, const Settings& settings)
{
    Cancel();
    settings_ = settings;
    frames_ = 0;
    finishing_ = false;
    // Checked before any file is created. Width and height must be even because YUV 4:2:0 stores
    // colour at half size in both directions.
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2
        || settings.frameRate <= 0 || settings.bitRate <= 0 || settings.keyFrameIntervalSeconds <= 0)
        return ExportTarget::Failed(QStringLiteral("unusable video settings"));
    if (settings.audioSampleRate != 0 || settings.audioChannels != 0)
        return ExportTarget::Failed(QStringLiteral("the recorder writes no audio track"));
    // The file is only reserved here; FFmpeg opens it by name further down.
    if (Result r = target_.Create(targetPath, false); !r)
        return r;
    // Encoder chatter stays out of the application log; errors come back as results.
    av_log_set_level(AV_LOG_ERROR);

    codec_ = std::make_unique<Codec>();
    Codec& c = *codec_;
    int err = avformat_alloc_output_context2(&c.format, nullptr, "mp4", nullptr);
    if (err < 0 || !c.format)
        return Fail(QStringLiteral("no MP4 muxer: %1").arg(AvError(err)));
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264)
        return Fail(QStringLiteral("no libx264 encoder"));
    c.stream = avformat_new_stream(c.format, nullptr);
    c.encoder = avcodec_alloc_context3(h264);
    c.picture = av_frame_alloc();
    c.packet = av_packet_alloc();
    // One test is enough for the four allocations: Fail frees those that succeeded.
    if (!c.stream || !c.encoder || !c.picture || !c.packet)
        return Fail(QStringLiteral("out of memory"));

    AVCodecContext* e = c.encoder;
    e->width = settings.width;
    e->height = settings.height;
    e->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so a frame's timestamp is simply its number.
    e->time_base = AVRational{1, settings.frameRate};
    e->framerate = AVRational{settings.frameRate, 1};
    e->bit_rate = settings.bitRate;
    // Counted in frames: an interval of 2 seconds at 30 frames per second gives 60.
    e->gop_size = settings.keyFrameIntervalSeconds * settings.frameRate;
    e->sample_aspect_ratio = AVRational{1, 1};
    e->color_primaries = AVCOL_PRI_BT709;
    e->color_trc = AVCOL_TRC_BT709;
    e->colorspace = AVCOL_SPC_BT709;
    e->color_range = AVCOL_RANGE_MPEG;
    // MP4 keeps the codec's parameters in the file header instead of repeating them in the stream,
    // so the encoder has to be told before it is opened.
    if (c.format->oformat->flags & AVFMT_GLOBALHEADER)
        e->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", "veryfast", 0);
    // Key frames fall on the interval only: a scene cut would add one between them.
    av_dict_set(&options, "x264-params", "scenecut=0", 0);
    err = avcodec_open2(e, h264, &options);
    av_dict_free(&options);
    if (err < 0)
        return Fail(QStringLiteral("cannot open the H.264 encoder: %1").arg(AvError(err)));
    if ((err = avcodec_parameters_from_context(c.stream->codecpar, e)) < 0)
        return Fail(QStringLiteral("cannot set the stream: %1").arg(AvError(err)));
    // A wish only: avformat_write_header may change it, which is why Drain rescales the
    // timestamps.
    c.stream->time_base = e->time_base;
    c.stream->avg_frame_rate = e->framerate;
    c.stream->r_frame_rate = e->framerate;

    // "file:" so that no part of the path is taken for a protocol name.
    const QByteArray url = "file:" + QFile::encodeName(target_.TempPath());
    if ((err = avio_open(&c.format->pb, url.constData(), AVIO_FLAG_WRITE)) < 0)
        return Fail(QStringLiteral("cannot open %1: %2").arg(target_.TempPath(), AvError(err)));
    if ((err = avformat_write_header(c.format, nullptr)) < 0)
        return Fail(QStringLiteral("cannot write the header: %1").arg(AvError(err)));

    encoder_ = std::make_unique<Encoder>();
    // Started last, once the header is written, because from here on the thread uses the muxer and
    // encoder. The path is captured by copy so the thread does not read target_.
    encoder_->thread = std::thread([this, path = target_.TempPath()] { encoder_->Run(*codec_, path); });
    return Result::Ok();
}

// Converts the picture to the video's size and colour format, then queues it. The converted
// picture stays in the codec for RepeatFrame.
Result Mp4Recorder::AddFrame(const QImage& frame)
{
    if (!codec_ || finishing_)
        return ExportTarget::Failed(QStringLiteral("no recording running"));
    if (frame.isNull())
        return Fail(QStringLiteral("empty frame"));
    Codec& c = *codec_;
    QImage source = frame;
    // 0xAARRGGBB words, which FFmpeg calls RGB32 on any byte order.
    if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32
        && source.format() != QImage::Format_ARGB32_Premultiplied)
        source = source.convertToFormat(QImage::Format_RGB32);

    // The converter is kept while the picture size stays the same. Pictures are stretched to the
    // full video size, without keeping their proportions.
    if (!c.scaler || source.size() != c.scalerSource) {
        sws_freeContext(c.scaler);
        c.scaler = sws_getContext(source.width(), source.height(), AV_PIX_FMT_RGB32, settings_.width, settings_.height,
                                  AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!c.scaler)
            return Fail(QStringLiteral("cannot convert a %1 x %2 frame").arg(source.width()).arg(source.height()));
        // Full-range RGB in, BT.709 limited range out, as the stream is tagged.
        sws_setColorspaceDetails(c.scaler, sws_getCoefficients(SWS_CS_ITU709), 1,
                                 sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
        c.scalerSource = source.size();
    }
    // New buffers: frames still queued keep the previous picture's.
    if (!c.picture && !(c.picture = av_frame_alloc()))
        return Fail(QStringLiteral("out of memory"));
    av_frame_unref(c.picture);
    // As the encoder was opened; its context belongs to the encoder thread now.
    c.picture->format = AV_PIX_FMT_YUV420P;
    c.picture->width = settings_.width;
    c.picture->height = settings_.height;
    c.picture->color_primaries = AVCOL_PRI_BT709;
    c.picture->color_trc = AVCOL_TRC_BT709;
    c.picture->colorspace = AVCOL_SPC_BT709;
    c.picture->color_range = AVCOL_RANGE_MPEG;
    // The buffer's size follows from the format, width and height, so those must be set first.
    if (const int err = av_frame_get_buffer(c.picture, 0); err < 0)
        return Fail(QStringLiteral("no picture buffer: %1").arg(AvError(err)));
    const uint8_t* planes[1] = {source.constBits()};
    const int strides[1] = {int(source.bytesPerLine())};
    sws_scale(c.scaler, planes, strides, 0, source.height(), c.picture->data, c.picture->linesize);
    c.hasPicture = true;
    return Queue();
}

// Holds the last picture for one more frame without converting it again: Queue shares its buffers
// under the next timestamp.
Result Mp4Recorder::RepeatFrame()
{
    if (!codec_ || finishing_)
        return ExportTarget::Failed(QStringLiteral("no recording running"));
    if (!codec_->hasPicture)
        return Fail(QStringLiteral("no frame to hold"));
    return Queue();
}

// Lets a caller test for room first, because Queue blocks while the queue is full.
bool Mp4Recorder::CanTakeFrame() const
{
    if (!encoder_ || finishing_)
        return false;
    std::lock_guard lock(encoder_->mutex);
    return !encoder_->ended && encoder_->frames.size() < std::size_t(MaxQueuedFrames);
}

Result Mp4Recorder::Queue()
{
    Encoder& e = *encoder_;
    AVFrame* frame = av_frame_clone(codec_->picture); // shares the picture's buffers
    if (!frame)
        return Fail(QStringLiteral("out of memory"));
    // Frames are numbered from 0, and the counter moves on only after a frame is queued, so the
    // timestamps have no gaps.
    frame->pts = frames_;
    {
        std::unique_lock lock(e.mutex);
        // Also woken when the thread ends, since a full queue would then never empty.
        e.progress.wait(lock, [&] { return e.ended || e.frames.size() < std::size_t(MaxQueuedFrames); });
        if (e.ended) {
            const QString error = e.error.isEmpty() ? QStringLiteral("the encoder stopped") : e.error;
            // Fail calls Cancel, which takes this same mutex and then destroys it, so the lock
            // must be released first. The error text was copied for the same reason.
            lock.unlock();
            av_frame_free(&frame);
            return Fail(error);
        }
        e.frames.push_back(frame);
    }
    e.queued.notify_one();
    ++frames_;
    return Result::Ok();
}

// Meant to be called repeatedly, without waiting for the encoding: the first call queues the end
// marker, and later calls return Ok with done false until the thread has ended. The call that sees
// the end completes the file and sets done.
Result Mp4Recorder::FinishStep(bool& done)
{
    done = false;
    if (!codec_ || !encoder_)
        return ExportTarget::Failed(QStringLiteral("no recording running"));
    Encoder& e = *encoder_;
    if (!finishing_) {
        if (frames_ == 0) {
            done = true;
            return Fail(QStringLiteral("no frame recorded"));
        }
        {
            std::lock_guard lock(e.mutex);
            // The end marker skips the MaxQueuedFrames limit, so this call does not wait for room.
            e.frames.push_back(nullptr);
        }
        e.queued.notify_one();
        finishing_ = true;
    }
    {
        std::lock_guard lock(e.mutex);
        if (!e.ended)
            return Result::Ok();
    }
    done = true;
    return Complete();
}

// The encoder thread has ended: the file is put in place when it was written whole.
Result Mp4Recorder::Complete()
{
    // After the join the thread's results can be read without the lock, and the encoder can be
    // destroyed.
    encoder_->thread.join();
    const bool complete = encoder_->complete;
    const QString error = encoder_->error;
    encoder_.reset();
    if (!complete)
        return Fail(error.isEmpty() ? QStringLiteral("the encoder stopped") : error);
    codec_.reset();
    finishing_ = false;
    // Run has already synced the file, so Commit skips that slow step. FFmpeg wrote the bytes
    // itself, so the size check only asks for a non-empty file.
    if (Result r = target_.Commit(true); !r) {
        Log::Error(QStringLiteral("Video not moved into place: %1").arg(r.detail));
        return r;
    }
    return Result::Ok();
}

// The blocking form of FinishStep, for callers that can wait for the remaining frames to be
// encoded.
Result Mp4Recorder::Finish()
{
    bool done = false;
    if (Result r = FinishStep(done); !r || done)
        return r;
    {
        std::unique_lock lock(encoder_->mutex);
        encoder_->progress.wait(lock, [&] { return encoder_->ended; });
    }
    // The thread has ended by now, and finishing_ keeps a second end marker from being queued, so
    // this call goes straight to Complete.
    return FinishStep(done);
}

} // namespace VEXO::Utilities::Export
