/*
 * Builds a PDF by appending numbered objects to a temporary file and noting the byte offset of
 * each, which the closing cross-reference table needs. Open writes the header and reserves the
 * first three numbers, every added page appends an image, a content stream and a page object, and
 * Finish writes the reserved objects last, since the page list is complete only then. A failed
 * write while adding pages or finishing discards the whole document, so later calls report that
 * none is open.
 */
#include "export/PdfWriter.h"

#include "core/Log.h"

#include <QBuffer>
#include <QImageWriter>

namespace VEXO::Utilities::Export {

namespace {

// Fixed objects; pages follow from 4.
constexpr int CatalogObject = 1;
constexpr int PagesObject = 2;
constexpr int InfoObject = 3;

QByteArray Number(qint64 n)
{
    return QByteArray::number(n);
}

} // namespace

PdfWriter::~PdfWriter()
{
    Cancel();
}

Result PdfWriter::Fail(const QString& detail)
{
    // The path is copied first, so the log line does not depend on what Discard leaves in target_.
    const QString target = target_.TargetPath();
    Cancel();
    Log::Error(QStringLiteral("PDF %1 not written: %2").arg(target, detail));
    return ExportTarget::Failed(detail);
}

void PdfWriter::Cancel()
{
    target_.Discard();
    offsets_.clear();
    pageObjects_.clear();
}

// The index in offsets_ is the object number, and 0 holds the place until the object is written.
// After Open the list has four entries, so the first page gets objects 4, 5 and 6, the second 7, 8
// and 9.
int PdfWriter::NewObject()
{
    offsets_.append(0);
    return int(offsets_.size()) - 1;
}

Result PdfWriter::WriteObject(int number, const QByteArray& body)
{
    // Taken before the write: the offset must point at the first digit of the object's number.
    offsets_[number] = target_.Written();
    return target_.Write(Number(number) + " 0 obj\n" + body + "\nendobj\n");
}

// `dictionary` must end in ">>": those two characters are cut off so that /Length can be added
// before the dictionary is closed again. The length counts the data alone, not the line break
// before "endstream".
Result PdfWriter::WriteStreamObject(int number, const QByteArray& dictionary, const QByteArray& data)
{
    offsets_[number] = target_.Written();
    const QByteArray head = Number(number) + " 0 obj\n" + dictionary.left(dictionary.size() - 2)
                            + " /Length " + Number(data.size()) + " >>\nstream\n";
    if (Result r = target_.Write(head); !r)
        return r;
    if (Result r = target_.Write(data); !r)
        return r;
    return target_.Write("\nendstream\nendobj\n");
}

Result PdfWriter::Open(const QString& targetPath, const QString& title, const QString& author)
{
    // An unfinished document is dropped before a new one begins.
    Cancel();
    if (Result r = target_.Create(targetPath, true); !r) {
        Log::Error(QStringLiteral("PDF %1 not written: %2").arg(targetPath, r.detail));
        return r;
    }
    title_ = title;
    author_ = author;
    // Four zeros: entry 0 for the table's free object, and entries 1 to 3 for the fixed objects
    // that Finish writes.
    offsets_ = QVector<qint64>(InfoObject + 1, 0);
    // The binary comment tells transfer tools the file is not text.
    if (Result r = target_.Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"); !r)
        return Fail(r.detail);
    return Result::Ok();
}

QByteArray PdfWriter::EncodeJpeg(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(JpegQuality);
    // Grey pictures stay grey, giving a one-component JPEG; other formats become RGB888, which
    // drops alpha. An encoder failure returns no bytes, which AddPage turns into an error.
    const QImage rgb = picture.format() == QImage::Format_Grayscale8 || picture.format() == QImage::Format_RGB888
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB888);
    if (!writer.write(rgb))
        return {};
    return bytes;
}

// Walks the marker segments from the start until it meets a frame header. `info` may be filled in
// even when the result is false, so use it only after true.
bool PdfWriter::ReadJpegInfo(const QByteArray& jpeg, JpegInfo& info)
{
    const auto byte = [&](qsizetype i) { return uchar(jpeg.at(i)); };
    const qsizetype size = jpeg.size();
    if (size < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    qsizetype i = 2;
    // Four bytes must remain: two for the marker and two for the length read below.
    while (i + 4 <= size) {
        if (byte(i) != 0xFF)
            return false;
        const uchar marker = byte(i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        // These markers stand alone, without a length field, so only their two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // end of image, or scan data before any frame
            return false;
        // The length is big-endian and counts its own two bytes but not the marker: with a length
        // of 16 the next marker is 18 bytes on.
        const int length = (byte(i + 2) << 8) | byte(i + 3);
        if (length < 2 || i + 2 + length > size)
            return false;
        // C4, C8 and CC lie in the same range but are not frame headers: Huffman tables, a
        // reserved code and arithmetic-coding conditioning.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Eight bytes cover the length (2), precision (1), height (2), width (2) and component
            // count (1), so the reads up to i + 9 stay inside the data. Height bytes 04 38 give
            // 1080.
            if (length < 8)
                return false;
            const int precision = byte(i + 4);
            info.height = (byte(i + 5) << 8) | byte(i + 6);
            info.width = (byte(i + 7) << 8) | byte(i + 8);
            info.components = byte(i + 9);
            // Lossless, hierarchical and arithmetic-coded frames are not for DCTDecode readers.
            const bool dct = marker == 0xC0 || marker == 0xC1 || marker == 0xC2;
            // One or three components match the two colour spaces AddJpegPage can name; a
            // four-component picture is refused.
            return dct && precision == 8 && info.width > 0 && info.height > 0
                   && (info.components == 1 || info.components == 3);
        }
        i += 2 + length;
    }
    return false;
}

// Works on UTF-16 units, so a surrogate pair passes through as its two halves. "A" becomes
// <FEFF0041>.
QByteArray PdfWriter::TextString(const QString& text)
{
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return "<" + utf16.toHex().toUpper() + ">";
}

Result PdfWriter::AddPage(const QImage& picture)
{
    if (!IsOpen())
        return ExportTarget::Failed(QStringLiteral("no document open"));
    // An unusable picture ends the whole document, not just this page.
    if (picture.isNull())
        return Fail(QStringLiteral("empty picture for page %1").arg(PageCount() + 1));
    const QByteArray jpeg = EncodeJpeg(picture);
    if (jpeg.isEmpty())
        return Fail(QStringLiteral("picture of page %1 could not be encoded").arg(PageCount() + 1));
    return AddJpegPage(jpeg);
}

Result PdfWriter::AddJpegPage(const QByteArray& jpeg)
{
    if (!IsOpen())
        return ExportTarget::Failed(QStringLiteral("no document open"));
    JpegInfo info;
    if (!ReadJpegInfo(jpeg, info))
        return Fail(QStringLiteral("page %1 is not a usable JPEG picture").arg(PageCount() + 1));

    // All three numbers are drawn before anything is written, because the page object refers to
    // the other two by number.
    const int image = NewObject();
    const int content = NewObject();
    const int page = NewObject();
    const QByteArray w = Number(info.width);
    const QByteArray h = Number(info.height);
    const QByteArray space = info.components == 1 ? "/DeviceGray" : "/DeviceRGB";
    // After a failed write the later ones are skipped and one test below handles them all. The
    // content stream scales the unit square of the image to the page: 800 by 600 pixels give "800
    // 0 0 600 0 0 cm".
    Result r = WriteStreamObject(image,
                                 "<< /Type /XObject /Subtype /Image /Width " + w + " /Height " + h
                                     + " /ColorSpace " + space + " /BitsPerComponent 8 /Filter /DCTDecode >>",
                                 jpeg);
    // The picture fills the page: one point per pixel.
    if (r)
        r = WriteStreamObject(content, "<< >>", "q " + w + " 0 0 " + h + " 0 0 cm /Im0 Do Q");
    if (r)
        r = WriteObject(page, "<< /Type /Page /Parent " + Number(PagesObject) + " 0 R /MediaBox [0 0 " + w + " "
                                  + h + "] /Resources << /XObject << /Im0 " + Number(image)
                                  + " 0 R >> >> /Contents " + Number(content) + " 0 R >>");
    if (!r)
        return Fail(r.detail);
    // A page is listed only once its three objects are written.
    pageObjects_.append(page);
    return Result::Ok();
}

Result PdfWriter::Finish()
{
    if (!IsOpen())
        return ExportTarget::Failed(QStringLiteral("no document open"));
    if (pageObjects_.isEmpty())
        return Fail(QStringLiteral("a document without pages"));

    // Two pages give "6 0 R 9 0 R ".
    QByteArray kids;
    for (const int page : pageObjects_)
        kids += Number(page) + " 0 R ";
    Result r = WriteObject(PagesObject, "<< /Type /Pages /Kids [ " + kids + "] /Count " + Number(PageCount()) + " >>");
    if (r)
        r = WriteObject(InfoObject, "<< /Title " + TextString(title_) + " /Author " + TextString(author_)
                                        + " /Producer (VEXO) >>");
    if (r)
        r = WriteObject(CatalogObject, "<< /Type /Catalog /Pages " + Number(PagesObject) + " 0 R >>");
    if (!r)
        return Fail(r.detail);

    // Read before the table is written, since startxref must give the table's own position.
    const qint64 xref = target_.Written();
    // Readers find entries by position, so each is exactly 20 bytes, including the space before
    // the line break. Offset 1234 is written as 0000001234.
    QByteArray table = "xref\n0 " + Number(offsets_.size()) + "\n0000000000 65535 f \n";
    for (int i = 1; i < offsets_.size(); ++i)
        table += QByteArray::number(offsets_[i]).rightJustified(10, '0') + " 00000 n \n";
    // /Size counts entry 0 as well: a document of one page has objects 1 to 6 and size 7.
    table += "trailer\n<< /Size " + Number(offsets_.size()) + " /Root " + Number(CatalogObject) + " 0 R /Info "
             + Number(InfoObject) + " 0 R >>\nstartxref\n" + Number(xref) + "\n%%EOF\n";
    if (r = target_.Write(table); !r)
        return Fail(r.detail);
    // The lists are emptied whether the commit succeeds or fails, so PageCount() is 0 afterwards.
    if (r = target_.Commit(); !r) {
        Log::Error(QStringLiteral("PDF not moved into place: %1").arg(r.detail));
        offsets_.clear();
        pageObjects_.clear();
        return r;
    }
    offsets_.clear();
    pageObjects_.clear();
    return Result::Ok();
}

} // namespace VEXO::Utilities::Export
