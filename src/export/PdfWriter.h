#pragma once

#include "core/Result.h"
#include "export/ExportTarget.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

namespace VEXO::Utilities::Export {

// Writes a PDF document of pictures, one per page at one point per pixel, streamed to the file
// page by page: each picture is embedded as its JPEG bytes (DCTDecode, never decoded or encoded
// again), so memory holds about one page. The document goes to a temporary file beside the
// target and replaces it only when Finish succeeds; Cancel, a failure or destroying an
// unfinished writer leave an older target intact. Failures carry "TO_export_failed".
class PdfWriter {
public:
    // JPEG quality of the encoder's default.
    static constexpr int JpegQuality = 75;

    PdfWriter() = default;
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // `title` is free text (the file name without its extension): it is written as a text
    // string that no character can break out of.
    Result Open(const QString& targetPath, const QString& title, const QString& author = {});
    // Encodes the picture as JPEG once and adds it as the next page.
    Result AddPage(const QImage& picture);
    // Adds baseline or progressive JPEG bytes as the next page, sized from their frame header.
    Result AddJpegPage(const QByteArray& jpeg);
    // Writes the page tree, the document information and the cross-reference table, then puts
    // the file in place. A document without pages is not written.
    Result Finish();
    void Cancel();

    bool IsOpen() const { return target_.Active(); }
    int PageCount() const { return int(pageObjects_.size()); }

    static QByteArray EncodeJpeg(const QImage& picture);
    // A PDF text string: UTF-16BE with its byte-order mark, as hexadecimal digits.
    static QByteArray TextString(const QString& text);

    struct JpegInfo {
        int width = 0;
        int height = 0;
        int components = 0;
    };
    // Reads the frame header; false when the bytes are not a JPEG this writer can embed.
    static bool ReadJpegInfo(const QByteArray& jpeg, JpegInfo& info);

private:
    Result Fail(const QString& detail);
    Result WriteObject(int number, const QByteArray& body);
    Result WriteStreamObject(int number, const QByteArray& dictionary, const QByteArray& data);
    int NewObject();

    ExportTarget target_;
    QString title_;
    QString author_;
    QVector<qint64> offsets_;   // by object number, 0 unused
    QVector<int> pageObjects_;
};

} // namespace VEXO::Utilities::Export
