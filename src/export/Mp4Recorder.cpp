#include "export/Mp4Recorder.h"

#include "core/Log.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace VEXO::Utilities::Export {

namespace {

QString AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_make_error_string(text, sizeof text, code);
    return QString::fromUtf8(text);
}

} // namespace

struct Mp4Recorder::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    AVFrame* picture = nullptr; // the converted picture, fed again for held frames
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    bool headerWritten = false;

    ~Codec()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&picture);
        avcodec_free_context(&encoder);
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

Mp4Recorder::Mp4Recorder() = default;

Mp4Recorder::~Mp4Recorder()
{
    Cancel();
}

bool Mp4Recorder::Recording() const
{
    return codec_ != nullptr;
}

double Mp4Recorder::Time() const
{
    return settings_.frameRate > 0 ? double(frames_) / settings_.frameRate : 0.0;
}

Result Mp4Recorder::Fail(const QString& detail)
{
    const QString target = target_.TargetPath();
    Cancel();
    Log::Error(QStringLiteral("Video %1 not written: %2").arg(target, detail));
    return ExportTarget::Failed(detail);
}

void Mp4Recorder::Cancel()
{
    codec_.reset();
    target_.Discard();
    hasPicture_ = false;
    flushing_ = false;
}

Result Mp4Recorder::Start(const QString& targetPath, const Settings& settings)
{
    Cancel();
    settings_ = settings;
    frames_ = 0;
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2
        || settings.frameRate <= 0 || settings.bitRate <= 0 || settings.keyFrameIntervalSeconds <= 0)
        return ExportTarget::Failed(QStringLiteral("unusable video settings"));
    if (settings.audioSampleRate != 0 || settings.audioChannels != 0)
        return ExportTarget::Failed(QStringLiteral("the recorder writes no audio track"));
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
    if (!c.stream || !c.encoder || !c.picture || !c.packet)
        return Fail(QStringLiteral("out of memory"));

    AVCodecContext* e = c.encoder;
    e->width = settings.width;
    e->height = settings.height;
    e->pix_fmt = AV_PIX_FMT_YUV420P;
    e->time_base = AVRational{1, settings.frameRate};
    e->framerate = AVRational{settings.frameRate, 1};
    e->bit_rate = settings.bitRate;
    e->gop_size = settings.keyFrameIntervalSeconds * settings.frameRate;
    e->sample_aspect_ratio = AVRational{1, 1};
    e->color_primaries = AVCOL_PRI_BT709;
    e->color_trc = AVCOL_TRC_BT709;
    e->colorspace = AVCOL_SPC_BT709;
    e->color_range = AVCOL_RANGE_MPEG;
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
    c.stream->time_base = e->time_base;
    c.stream->avg_frame_rate = e->framerate;
    c.stream->r_frame_rate = e->framerate;

    // "file:" so that no part of the path is taken for a protocol name.
    const QByteArray url = "file:" + QFile::encodeName(target_.TempPath());
    if ((err = avio_open(&c.format->pb, url.constData(), AVIO_FLAG_WRITE)) < 0)
        return Fail(QStringLiteral("cannot open %1: %2").arg(target_.TempPath(), AvError(err)));
    if ((err = avformat_write_header(c.format, nullptr)) < 0)
        return Fail(QStringLiteral("cannot write the header: %1").arg(AvError(err)));
    c.headerWritten = true;

    c.picture->format = e->pix_fmt;
    c.picture->width = e->width;
    c.picture->height = e->height;
    c.picture->color_primaries = e->color_primaries;
    c.picture->color_trc = e->color_trc;
    c.picture->colorspace = e->colorspace;
    c.picture->color_range = e->color_range;
    if ((err = av_frame_get_buffer(c.picture, 0)) < 0)
        return Fail(QStringLiteral("no picture buffer: %1").arg(AvError(err)));
    return Result::Ok();
}

Result Mp4Recorder::AddFrame(const QImage& frame)
{
    if (!codec_ || flushing_)
        return ExportTarget::Failed(QStringLiteral("no recording running"));
    if (frame.isNull())
        return Fail(QStringLiteral("empty frame"));
    Codec& c = *codec_;
    QImage source = frame;
    // 0xAARRGGBB words, which FFmpeg calls RGB32 on any byte order.
    if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32
        && source.format() != QImage::Format_ARGB32_Premultiplied)
        source = source.convertToFormat(QImage::Format_RGB32);

    c.scaler = sws_getCachedContext(c.scaler, source.width(), source.height(), AV_PIX_FMT_RGB32,
                                    settings_.width, settings_.height, AV_PIX_FMT_YUV420P,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!c.scaler)
        return Fail(QStringLiteral("cannot convert a %1 x %2 frame").arg(source.width()).arg(source.height()));
    // Full-range RGB in, BT.709 limited range out, as the stream is tagged.
    sws_setColorspaceDetails(c.scaler, sws_getCoefficients(SWS_CS_ITU709), 1,
                             sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
    int err = av_frame_make_writable(c.picture);
    if (err < 0)
        return Fail(QStringLiteral("picture not writable: %1").arg(AvError(err)));
    const uint8_t* planes[1] = {source.constBits()};
    const int strides[1] = {int(source.bytesPerLine())};
    sws_scale(c.scaler, planes, strides, 0, source.height(), c.picture->data, c.picture->linesize);
    hasPicture_ = true;
    return RepeatFrame();
}

Result Mp4Recorder::RepeatFrame()
{
    if (!codec_ || flushing_)
        return ExportTarget::Failed(QStringLiteral("no recording running"));
    if (!hasPicture_)
        return Fail(QStringLiteral("no frame to hold"));
    Codec& c = *codec_;
    c.picture->pts = frames_;
    const int err = avcodec_send_frame(c.encoder, c.picture);
    if (err < 0)
        return Fail(QStringLiteral("cannot encode frame %1: %2").arg(frames_).arg(AvError(err)));
    ++frames_;
    bool drained = false;
    return Encode(false, -1, drained);
}

// Writes the packets the encoder has ready: all of them (maxPackets < 0) or at most maxPackets.
// `drained` is set when the encoder has given its last packet after a flush.
Result Mp4Recorder::Encode(bool flush, int maxPackets, bool& drained)
{
    Codec& c = *codec_;
    for (int n = 0; maxPackets < 0 || n < maxPackets; ++n) {
        const int err = avcodec_receive_packet(c.encoder, c.packet);
        if (err == AVERROR(EAGAIN))
            return Result::Ok();
        if (err == AVERROR_EOF) {
            drained = flush;
            return Result::Ok();
        }
        if (err < 0)
            return Fail(QStringLiteral("encoder failed: %1").arg(AvError(err)));
        av_packet_rescale_ts(c.packet, c.encoder->time_base, c.stream->time_base);
        c.packet->stream_index = c.stream->index;
        const int written = av_interleaved_write_frame(c.format, c.packet);
        av_packet_unref(c.packet);
        if (written < 0)
            return Fail(QStringLiteral("cannot write: %1").arg(AvError(written)));
    }
    return Result::Ok();
}

Result Mp4Recorder::FinishStep(bool& done, int maxPackets)
{
    done = false;
    if (!codec_)
        return ExportTarget::Failed(QStringLiteral("no recording running"));
    if (frames_ == 0)
        return Fail(QStringLiteral("no frame recorded"));
    Codec& c = *codec_;
    if (!flushing_) {
        const int err = avcodec_send_frame(c.encoder, nullptr);
        if (err < 0)
            return Fail(QStringLiteral("cannot flush the encoder: %1").arg(AvError(err)));
        flushing_ = true;
    }
    bool drained = false;
    if (Result r = Encode(true, std::max(1, maxPackets), drained); !r) {
        done = true;
        return r;
    }
    if (!drained)
        return Result::Ok();

    done = true;
    int err = av_write_trailer(c.format);
    if (err < 0)
        return Fail(QStringLiteral("cannot write the index: %1").arg(AvError(err)));
    if (c.format->pb->error < 0)
        return Fail(QStringLiteral("cannot write: %1").arg(AvError(c.format->pb->error)));
    if ((err = avio_closep(&c.format->pb)) < 0)
        return Fail(QStringLiteral("cannot close: %1").arg(AvError(err)));
    codec_.reset();
    flushing_ = false;
    hasPicture_ = false;
    if (Result r = target_.Commit(); !r) {
        Log::Error(QStringLiteral("Video not moved into place: %1").arg(r.detail));
        return r;
    }
    return Result::Ok();
}

Result Mp4Recorder::Finish()
{
    bool done = false;
    while (true) {
        Result r = FinishStep(done, 64);
        if (!r || done)
            return r;
    }
}

} // namespace VEXO::Utilities::Export
