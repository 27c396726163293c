/*
 * Writes small documents with PdfWriter and reads them back with pdfinfo, pdfimages and pdftoppm,
 * which show the page sizes and title, the embedded pictures and the look of a page. A document
 * goes through Open, then AddPage or AddJpegPage for each page, then Finish. The failure test ends
 * documents in other ways and checks that the file already at the target survives. JPEG header
 * reading is tested directly on bytes, without a document.
 */
#include "export/PdfWriter.h"

#include "export/ExternalTool.h"
#include "export/SyntheticFrames.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Utilities::Export;
using namespace VEXO::Testing;

namespace {

// One row of the pdfimages table; encoding and colour hold that tool's own words, such as "jpeg",
// "rgb" and "gray".
struct PdfImage {
    int page, width, height;
    QString type, encoding, colour;
};

QList<PdfImage> ListImages(const QString& pdf)
{
    const ToolRun run = RunTool("pdfimages", {"-list", pdf});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<PdfImage> images;
    // page num type width height color comp bpc enc ...; two header lines.
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts).mid(2)) {
        // simplified() reduces the column padding to single blanks, so each column becomes one
        // field. The fields used are 0 page, 2 type, 3 width, 4 height, 5 colour and 8 encoding,
        // picked below in the order of the struct.
        const QStringList f = line.simplified().split(' ');
        // A shorter row is skipped, because reading field 8 would go past its end.
        if (f.size() >= 9)
            images.append({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[2], f[8], f[5]});
    }
    return images;
}

// Maps each label of pdfinfo's output to its value. With perPage the labels of page lines keep
// their number and padding, as in "Page    1 size".
QMap<QString, QString> Info(const QString& pdf, bool perPage = false)
{
    QStringList args;
    if (perPage)
        args << "-f" << "1" << "-l" << "9999";
    const ToolRun run = RunTool("pdfinfo", args << pdf);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QMap<QString, QString> info;
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
        // Cutting at the first colon keeps values that contain colons themselves, such as times of
        // day, in one piece.
        const int colon = line.indexOf(':');
        if (colon > 0)
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

// Seeds select synthetic frames 40 apart, so seed 5 is frame 200. The result has three bytes per
// pixel and no alpha.
QImage Picture(int width, int height, int seed)
{
    QImage picture = SyntheticFrame(seed * 40, width, height).convertToFormat(QImage::Format_RGB888);
    return picture;
}

class PdfWriterTest : public DataDirTest {
protected:
    QTemporaryDir out;
};

} // namespace

// Page sizes as the pages are exported: a page at MEDIUM, the two slices of a tall page and a
// framed case; readers see one JPEG per page at one point per pixel.
TEST_F(PdfWriterTest, ReadersSeeOnePicturePerPageAtOnePointPerPixel)
{
    const QList<QSize> sizes = {{1300, 1600}, {1300, 8000}, {1300, 2000}, {1080, 1080}, {1920, 607}};
    const QString target = out.filePath("Comic1.pdf");
    PdfWriter writer;
    ASSERT_TRUE(writer.Open(target, "Comic1"));
    for (int i = 0; i < sizes.size(); ++i)
        ASSERT_TRUE(writer.AddPage(Picture(sizes[i].width(), sizes[i].height(), i)));
    EXPECT_EQ(writer.PageCount(), sizes.size());
    ASSERT_TRUE(writer.Finish());
    EXPECT_FALSE(writer.IsOpen());

    const auto info = Info(target, true);
    EXPECT_EQ(info.value("Pages"), QString::number(sizes.size()));
    EXPECT_EQ(info.value("Title"), "Comic1");
    for (int i = 0; i < sizes.size(); ++i) {
        // The field width of 4 right-aligns the number as pdfinfo does; without the padding the
        // label would not be found in the map.
        const QString size = info.value(QStringLiteral("Page %1 size").arg(i + 1, 4));
        // Only the start is compared, since pdfinfo may add the name of a paper format after the
        // size.
        EXPECT_TRUE(size.startsWith(QStringLiteral("%1 x %2 pts").arg(sizes[i].width()).arg(sizes[i].height())))
            << size.toStdString();
    }
    const QList<PdfImage> images = ListImages(target);
    // The loop below indexes images by page, so a wrong count must end the test here.
    ASSERT_EQ(images.size(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(images[i].page, i + 1);
        EXPECT_EQ(images[i].type, "image");
        EXPECT_EQ(images[i].encoding, "jpeg");
        EXPECT_EQ(images[i].colour, "rgb");
        EXPECT_EQ(images[i].width, sizes[i].width());
        EXPECT_EQ(images[i].height, sizes[i].height());
    }
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Comic1.pdf"});
}

// The picture is embedded as the very bytes encoded once: extracting it gives them back.
TEST_F(PdfWriterTest, JpegBytesAreEmbeddedUnchanged)
{
    // Encoding outside the writer gives the test the exact bytes to compare with at the end.
    const QByteArray jpeg = PdfWriter::EncodeJpeg(Picture(640, 480, 3));
    const QString target = out.filePath("one.pdf");
    PdfWriter writer;
    ASSERT_TRUE(writer.Open(target, "one"));
    ASSERT_TRUE(writer.AddJpegPage(jpeg));
    ASSERT_TRUE(writer.Finish());
    // With -j pdfimages saves a JPEG picture as the data stored in the document; otherwise it
    // would decode it and write a bitmap.
    const ToolRun run = RunTool("pdfimages", {"-j", target, out.filePath("x")});
    ASSERT_EQ(run.exitCode, 0);
    QFile extracted(out.filePath("x-000.jpg"));
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
    EXPECT_EQ(extracted.readAll(), jpeg);
}

// A page drawn by a reader looks like the picture given.
TEST_F(PdfWriterTest, RenderedPageMatchesThePicture)
{
    const QImage picture = Picture(1300, 1600, 5);
    const QString target = out.filePath("page.pdf");
    PdfWriter writer;
    ASSERT_TRUE(writer.Open(target, "page"));
    ASSERT_TRUE(writer.AddPage(picture));
    // The second page is the same picture with one channel, so colour and grey pages are checked
    // within one document.
    ASSERT_TRUE(writer.AddPage(picture.convertToFormat(QImage::Format_Grayscale8)));
    ASSERT_TRUE(writer.Finish());
    // 72 dpi: one pixel per point.
    const ToolRun run = RunTool("pdftoppm", {"-r", "72", "-png", target, out.filePath("p")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage colour(out.filePath("p-1.png"));
    const QImage grey(out.filePath("p-2.png"));
    KeepScreenshot(colour, "pdf-page-1.png");
    ASSERT_EQ(colour.size(), picture.size());
    EXPECT_LT(MeanDifference(colour, picture), 3.0);
    EXPECT_LT(MeanDifference(grey, picture.convertToFormat(QImage::Format_Grayscale8)), 3.0);
    // value(1) is the second page's image; if the list were too short it would give an empty
    // entry, and the comparison would fail without reading out of range.
    EXPECT_EQ(ListImages(target).value(1).colour, "gray");
}

// Titles that would break a literal string or the file: parentheses, backslashes, a tab,
// a percent sign, non-Latin text and characters beyond the basic plane.
TEST_F(PdfWriterTest, TitlesAreSafeTextStrings)
{
    // Written without escaping, the second title would close both the string and its dictionary
    // and add an entry of its own. The emoji takes two UTF-16 units, which must stay together.
    const QString titles[] = {
        QStringLiteral("Comic (1"),
        QStringLiteral(") >> /Author (x) endobj"),
        QStringLiteral("back\\slash % and\ttab"),
        QStringLiteral("Bande dessin\u00e9e \u6f2b\u753b"),
        QStringLiteral("smile \U0001F600"),
        QStringLiteral(""),
    };
    int n = 0;
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        const QString target = out.filePath(QStringLiteral("t%1.pdf").arg(n++));
        PdfWriter writer;
        ASSERT_TRUE(writer.Open(target, title));
        ASSERT_TRUE(writer.AddPage(Picture(100, 80, n)));
        ASSERT_TRUE(writer.Finish());
        const auto info = Info(target);
        EXPECT_EQ(info.value("Pages"), "1");
        EXPECT_EQ(info.value("Title").toStdString(), title.toStdString());
    }
    // Angle brackets mark a hexadecimal string, where parentheses and backslashes need no
    // escaping. FEFF is the byte order mark for big-endian UTF-16, followed by four digits per
    // unit: 0041 for A and 00E9 for the accented e.
    EXPECT_EQ(PdfWriter::TextString("A\u00e9"), "<FEFF004100E9>");
}

TEST_F(PdfWriterTest, FailuresLeaveTheOldFileIntact)
{
    const QString target = out.filePath("doc.pdf");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old pdf");
    }
    enum class End { Cancel, Destroy, NoPages, NotJpeg, NullPicture };
    for (const End end : {End::Cancel, End::Destroy, End::NoPages, End::NotJpeg, End::NullPicture}) {
        SCOPED_TRACE(int(end));
        {
            // As the writer is destroyed at the end of this block, the checks after it see the
            // folder once all cleaning up is done.
            PdfWriter writer;
            ASSERT_TRUE(writer.Open(target, "doc"));
            // A good page goes in first so that the later failures strike a document already
            // begun; for NoPages its absence is the failure.
            if (end != End::NoPages)
                ASSERT_TRUE(writer.AddPage(Picture(200, 100, 1)));
            switch (end) {
            case End::Cancel:
                writer.Cancel();
                break;
            case End::Destroy:
                break;
            case End::NoPages:
                EXPECT_FALSE(writer.Finish());
                break;
            case End::NotJpeg: {
                // These eight bytes are the PNG signature, which begins with 89 where a JPEG
                // begins with FF D8.
                const Result r = writer.AddJpegPage(QByteArray("\x89PNG\r\n\x1a\n", 8));
                EXPECT_FALSE(r);
                EXPECT_EQ(r.key, "TO_export_failed");
                break;
            }
            case End::NullPicture:
                EXPECT_FALSE(writer.AddPage(QImage()));
                break;
            }
            // No Cancel follows a refused page or a failed Finish, so the writer has to close
            // itself. Only in the Destroy case is it still open here.
            if (end != End::Destroy)
                EXPECT_FALSE(writer.IsOpen());
        }
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old pdf");
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.pdf"});
    }
    PdfWriter writer;
    EXPECT_FALSE(writer.Open(out.filePath("missing/doc.pdf"), "doc"));
    // After a failed Open the writer must refuse pages as well.
    EXPECT_FALSE(writer.AddPage(Picture(10, 10, 0)));
}

// Frame headers the writer reads its page size from, and those it refuses.
TEST_F(PdfWriterTest, JpegFrameHeaders)
{
    // Unequal sides reveal a mix-up of width and height, which a JPEG frame header stores height
    // first.
    const QByteArray good = PdfWriter::EncodeJpeg(Picture(321, 123, 0));
    PdfWriter::JpegInfo info;
    ASSERT_TRUE(PdfWriter::ReadJpegInfo(good, info));
    EXPECT_EQ(info.width, 321);
    EXPECT_EQ(info.height, 123);
    EXPECT_EQ(info.components, 3);
    // In turn: no data, a cut within the second marker, a cut too early to hold a whole frame
    // header, an end marker right after the start, and a frame header whose length of 2 covers
    // only the length field itself. The explicit sizes matter because a zero byte would otherwise
    // end the last literal early.
    const QByteArray bad[] = {QByteArray(), good.left(3), good.left(20), QByteArray("\xFF\xD8\xFF\xD9", 4),
                              QByteArray("\xFF\xD8\xFF\xC0\x00\x02", 6)};
    for (const QByteArray& bytes : bad)
        EXPECT_FALSE(PdfWriter::ReadJpegInfo(bytes, info)) << bytes.toHex().toStdString();
}
