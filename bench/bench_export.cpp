// Export encoders side by side with the command-line tools on the same input, in one run:
//  - the MP4 of a one-panel page (300 frames: a 0.5 s fade, then the panel held) through
//    Mp4Recorder, against the ffmpeg command line encoding the same 300 frames with libx264
//    veryfast at the same bit rate and key-frame interval (raw frames piped in);
//  - a 20-page PDF of 1300 x 1600 JPEG pages through PdfWriter, against img2pdf on the same
//    JPEG files.
// Fixed pictures, best and median of a few runs, printed as milliseconds per export.
#include "export/Mp4Recorder.h"
#include "export/PdfWriter.h"

#include "ExportBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <functional>
#include <vector>

using namespace VEXO::Utilities::Export;

using VEXO::Bench::Measure;
using VEXO::Bench::RecordWithCommandLine;
using VEXO::Bench::Timing;

namespace {

constexpr int Frames = 300;
constexpr int FadeFrames = 30;
constexpr int Runs = 3;

// The panel of a one-panel page framed in 1920 x 1080, faded in from the page colour.
std::vector<QImage> FadeFramesOfAPanel()
{
    QImage panel(1920, 1080, QImage::Format_RGB32);
    panel.fill(QColor(250, 246, 235));
    QPainter p(&panel);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(120, 60, 1680, 960), Qt::white);
    p.setPen(QPen(Qt::black, 6));
    p.drawRect(QRect(120, 60, 1680, 960));
    for (int i = 0; i < 12; ++i) {
        p.setBrush(QColor::fromHsv(i * 30, 160, 220));
        p.drawEllipse(QPointF(300 + i * 120, 540 + ((i * 7919) % 300) - 150), 90, 140);
    }
    p.end();
    std::vector<QImage> fade;
    for (int i = 0; i < FadeFrames; ++i) {
        const double t = double(i + 1) / FadeFrames;
        const double s = t * t * (3 - 2 * t);
        QImage frame(1920, 1080, QImage::Format_RGB32);
        frame.fill(QColor(250, 246, 235));
        QPainter q(&frame);
        q.setOpacity(s);
        q.drawImage(0, 0, panel);
        fade.push_back(frame);
    }
    return fade;
}

void Print(const char* what, Timing t, double perOps)
{
    std::printf("%-44s best %8.1f ms  median %8.1f ms  (%.2f ms per %s)\n", what, t.best, t.median,
                t.median / perOps, perOps == Frames ? "frame" : "page");
}

// The longest single call, as the window feeding one frame per clock step would see it.
double longestStepMs = 0;
double longestFinishStepMs = 0;

bool RecordWithLibraries(const std::vector<QImage>& fade, const QString& target)
{
    Mp4Recorder recorder;
    if (!recorder.Start(target))
        return false;
    QElapsedTimer step;
    for (int n = 0; n < Frames; ++n) {
        // As the export task does: a frame per clock step, and a step left alone while the
        // encoder's queue is full.
        while (!recorder.CanTakeFrame())
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        step.start();
        const bool ok = n < FadeFrames ? bool(recorder.AddFrame(fade[n])) : bool(recorder.RepeatFrame());
        longestStepMs = std::max(longestStepMs, step.nsecsElapsed() / 1e6);
        if (!ok)
            return false;
    }
    bool done = false;
    while (!done) {
        step.start();
        if (!recorder.FinishStep(done))
            return false;
        longestFinishStepMs = std::max(longestFinishStepMs, step.nsecsElapsed() / 1e6);
        if (!done)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

QImage PdfPage(int i)
{
    QImage page(1300, 1600, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 6; ++k) {
        const QRect box(40 + (k % 2) * 620, 40 + (k / 2) * 510, 600, 490);
        p.fillRect(box, QColor::fromHsv((i * 37 + k * 53) % 360, 70, 240));
        p.setPen(QPen(Qt::black, 5));
        p.drawRect(box);
        p.drawEllipse(box.center(), 120 + k * 10, 90);
    }
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;

    const std::vector<QImage> fade = FadeFramesOfAPanel();
    std::printf("MP4 of a one-panel page: %d frames of 1920 x 1080, %d of them new\n", Frames, FadeFrames);
    const Timing ours = Measure(Runs, [&] { return RecordWithLibraries(fade, dir.filePath("ours.mp4")); });
    const auto fadeFrame = [&](int n) -> const QImage& { return fade[std::size_t(std::min(n, FadeFrames - 1))]; };
    const Timing cli = Measure(Runs, [&] { return RecordWithCommandLine(Frames, fadeFrame, dir.filePath("cli.mp4")); });
    Print("Mp4Recorder (libavcodec + libx264)", ours, Frames);
    Print("ffmpeg command line, libx264 veryfast", cli, Frames);
    std::printf("ratio recorder / command line (median): %.2f (aim: at most 1.2)\n", ours.median / cli.median);
    std::printf("longest frame step %.1f ms, longest finishing step %.1f ms (limit 100 ms)\n\n", longestStepMs,
                longestFinishStepMs);

    constexpr int Pages = 20;
    std::vector<QImage> pictures;
    QStringList jpegFiles;
    std::vector<QByteArray> jpegs;
    for (int i = 0; i < Pages; ++i) {
        pictures.push_back(PdfPage(i));
        jpegs.push_back(PdfWriter::EncodeJpeg(pictures.back()));
        const QString path = dir.filePath(QStringLiteral("page%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(jpegs.back()) != jpegs.back().size())
            return 1;
        jpegFiles << path;
    }
    std::printf("PDF of %d pages of 1300 x 1600 (JPEG %.0f KB a page)\n", Pages, jpegs.front().size() / 1024.0);
    const Timing pdf = Measure(Runs, [&] {
        PdfWriter writer;
        if (!writer.Open(dir.filePath("ours.pdf"), "ours"))
            return false;
        for (const QString& path : jpegFiles) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly) || !writer.AddJpegPage(f.readAll()))
                return false;
        }
        return bool(writer.Finish());
    });
    const Timing img2pdf = Measure(Runs, [&] {
        return QProcess::execute("img2pdf", QStringList{"-o", dir.filePath("img2pdf.pdf")} + jpegFiles) == 0;
    });
    const Timing encoded = Measure(Runs, [&] {
        PdfWriter writer;
        if (!writer.Open(dir.filePath("encoded.pdf"), "encoded"))
            return false;
        for (const QImage& picture : pictures)
            if (!writer.AddPage(picture))
                return false;
        return bool(writer.Finish());
    });
    Print("PdfWriter on the JPEG files", pdf, Pages);
    Print("img2pdf on the same JPEG files", img2pdf, Pages);
    std::printf("ratio writer / img2pdf (median): %.2f (aim: at most 2)\n", pdf.median / img2pdf.median);
    Print("PdfWriter from pictures (one JPEG encode each)", encoded, Pages);
    return 0;
}
