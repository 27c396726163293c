/*
 * Checks what an export decides before anything is drawn: a request with its pages, case, format
 * and project goes into ExportPlan::Make and comes back as a route, names, an album, an analytics
 * event and flags. One table covers the kinds of export by format, and another sends awkward
 * project names through the same call and holds the results against NameValidator. The helpers in
 * ExportFileName are also tested alone. The last test sends planned events and reads them back
 * from the log in the test's data folder.
 */
#include "export/ExportPlan.h"

#include "core/NameValidator.h"
#include "export/ExportFileName.h"
#include "platform/Analytics.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Utilities::Export;
using Route = ExportPlan::Route;
using Format = Serialization::ProjectData::Format;

namespace {

// The id ends in the page number, so picture names built from it are the same on every run. Keep
// the number to a single digit, as the last group of the UUID has room for just one more.
std::shared_ptr<Serialization::PageData> Page(int number)
{
    auto page = std::make_shared<Serialization::PageData>();
    page->id = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000%1}").arg(number));
    page->pageNumber = number;
    return page;
}

// No page made here is given a frame with this id; a non-null caseId alone makes the request a
// case export, and a null one means pages.
const QUuid CaseId = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));

class ExportPlanTest : public Testing::DataDirTest {};

} // namespace

// Every kind of export by every format, with and without the import, as the dialog asks.
TEST_F(ExportPlanTest, DispatchAndAnalyticsPayload)
{
    // The field what labels the row in failures, the fields from pages to projectFormat shape the
    // request, and the rest is what the plan must answer.
    struct Case {
        const char* what;
        int pages;
        bool isCase;
        ExportFormat format;
        bool import;
        Format projectFormat;
        Route route;
        const char* type;
        const char* formatEntry;
        const char* fileName;
        const char* album;
        bool asksForVideoPath;
        bool imports;
    };
    const auto PNG = ExportFormat::PNG, PDF = ExportFormat::PDF, MP4 = ExportFormat::MP4;
    // An endless project takes the routes for several pages even with one page, yet its analytics
    // type stays that of a single page. A case from it is planned like any other case.
    const auto strip = Format::COMIC_STRIP, endless = Format::INFINITE_SCROLLER;
    // Pages are numbered from 3 and the case position is 2, so Comic_3_2.png is page 3, case 2. A
    // PDF of one page joins the number without an underscore, Comic3.pdf, and a PDF of several
    // leaves it out.
    const Case cases[] = {
        {"case PNG", 1, true, PNG, false, strip, Route::CASE_PICTURE, "Case", "PNG", "Comic_3_2.png", "VEXO", false, false},
        {"case PNG imported", 1, true, PNG, true, strip, Route::CASE_PICTURE, "Case", "PNG", "Comic_3_2.png", "VEXO", false, true},
        {"case MP4 is a picture", 1, true, MP4, false, strip, Route::CASE_PICTURE, "Case", "MP4", "Comic_3_2.png", "VEXO", false, false},
        {"case MP4 imported", 1, true, MP4, true, strip, Route::CASE_PICTURE, "Case", "MP4", "Comic_3_2.png", "VEXO", false, true},
        {"case PDF", 1, true, PDF, false, strip, Route::CASE_PDF, "Case", "PDF", "Comic3.pdf", "", false, false},
        {"case PDF import ignored", 1, true, PDF, true, strip, Route::CASE_PDF, "Case", "PDF", "Comic3.pdf", "", false, false},
        {"page PNG", 1, false, PNG, false, strip, Route::PAGE_PICTURE, "Planche", "PNG", "Comic_3.png", "VEXO/Comic", false, false},
        {"page PNG import ignored", 1, false, PNG, true, strip, Route::PAGE_PICTURE, "Planche", "PNG", "Comic_3.png", "VEXO/Comic", false, false},
        {"page PDF", 1, false, PDF, false, strip, Route::PAGES_PDF, "Planche", "PDF", "Comic3.pdf", "", false, false},
        {"page MP4", 1, false, MP4, false, strip, Route::PAGE_VIDEO, "Planche", "MP4", "Comic_3.mp4", "", true, false},
        {"pages PNG", 2, false, PNG, false, strip, Route::PAGES_PICTURES, "BD", "PNG", "", "VEXO/Comic", false, false},
        {"pages PDF", 2, false, PDF, false, strip, Route::PAGES_PDF, "BD", "PDF", "Comic.pdf", "", false, false},
        {"pages MP4", 2, false, MP4, false, strip, Route::PAGES_VIDEO, "BD", "MP4", "Comic_3.mp4", "", true, false},
        {"endless PNG", 1, false, PNG, false, endless, Route::PAGES_PICTURES, "Planche", "PNG", "", "VEXO/Comic", false, false},
        {"endless PDF", 1, false, PDF, false, endless, Route::PAGES_PDF, "Planche", "PDF", "Comic3.pdf", "", false, false},
        {"endless MP4", 1, false, MP4, false, endless, Route::PAGES_VIDEO, "Planche", "MP4", "Comic_3.mp4", "", true, false},
        {"endless case PNG", 1, true, PNG, false, endless, Route::CASE_PICTURE, "Case", "PNG", "Comic_3_2.png", "VEXO", false, false},
        {"no page", 0, false, PNG, false, strip, Route::NOTHING, "Planche", "PNG", "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExportRequest request;
        for (int i = 0; i < c.pages; ++i)
            request.pages.push_back(Page(3 + i));
        request.caseId = c.isCase ? CaseId : QUuid();
        // Set for page exports too, whose names must not show it: page 3 gives Comic_3.png.
        request.casePosition = 2;
        request.format = c.format;
        request.importAfterward = c.import;
        request.projectName = QStringLiteral("Comic");
        request.projectFormat = c.projectFormat;
        request.profileName = QStringLiteral("Ana");
        const ExportPlan plan = ExportPlan::Make(request);

        EXPECT_EQ(plan.route, c.route);
        const Platform::Analytics::Event expected{QStringLiteral("Export"),
                                                   {{QStringLiteral("Type"), QString::fromUtf8(c.type)},
                                                    {QStringLiteral("Format"), QString::fromUtf8(c.formatEntry)}}};
        EXPECT_EQ(plan.analytics, expected);
        EXPECT_EQ(plan.fileName.toStdString(), c.fileName);
        EXPECT_EQ(plan.album.toStdString(), c.album);
        EXPECT_EQ(plan.asksForVideoPath, c.asksForVideoPath);
        EXPECT_EQ(plan.importIntoLibrary, c.imports);
        // Without a predicate for taken names, the library name is simply the file name.
        if (c.imports) {
            EXPECT_EQ(plan.libraryName, plan.fileName);
            EXPECT_EQ(plan.libraryAuthor, "Ana");
        }
        // The PDF routes are the ones that share a file. It sits in the data folder, and its title
        // is the file name without the ending.
        const bool isPdf = c.route == Route::CASE_PDF || c.route == Route::PAGES_PDF;
        EXPECT_EQ(plan.sharesFile, isPdf);
        if (isPdf) {
            EXPECT_EQ(plan.pdfPath, QDir(DataPath()).filePath(plan.fileName));
            EXPECT_EQ(plan.pdfTitle + ".pdf", plan.fileName);
        }
        EXPECT_EQ(plan.showsOverlay, c.route != Route::CASE_PICTURE && c.route != Route::PAGE_PICTURE
                                         && c.route != Route::NOTHING);
        // Cases are captured from the first page; pages in their order, a video of several
        // pages being one file holding them all in that order.
        QList<int> pages;
        // The plan holds indexes into request.pages, not page numbers: pages 3 and 4 give 0 and 1,
        // and a case gives just 0.
        const int planned = c.route == Route::NOTHING ? 0 : c.isCase ? 1 : c.pages;
        for (int i = 0; i < planned; ++i)
            pages << i;
        EXPECT_EQ(plan.pages, pages);
        // A set of pictures has no single file name. Each is named after its page id, so page 3
        // becomes 00000000-0000-0000-0000-000000000003.png.
        if (c.route == Route::PAGES_PICTURES) {
            QStringList names;
            for (const auto& page : request.pages)
                names << page->id.toString(QUuid::WithoutBraces) + ".png";
            EXPECT_EQ(plan.pictureNames, names);
        }
    }
}

// A panel exported twice into the library gets a new name each time, never the first one's.
TEST_F(ExportPlanTest, CaseImportedAgainGetsANewName)
{
    ExportRequest request;
    request.pages = {Page(1)};
    request.caseId = CaseId;
    request.casePosition = 1;
    request.importAfterward = true;
    request.projectName = QStringLiteral("Comic");
    QSet<QString> library;
    // Captures the set by reference, so each turn of the loop sees the names added by the turns
    // before it.
    const auto taken = [&](const QString& name) { return library.contains(name); };
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        const ExportPlan plan = ExportPlan::Make(request, taken);
        ASSERT_TRUE(plan.importIntoLibrary);
        // Only the library name is numbered; the picture file keeps its plain name each time.
        EXPECT_EQ(plan.fileName, "Comic_1_1.png");
        names << plan.libraryName;
        // Makes the next turn collide. The first name stays bare and numbering starts at 2, so
        // three turns end with (3).
        library.insert(plan.libraryName);
    }
    EXPECT_EQ(names, (QStringList{"Comic_1_1.png", "Comic_1_1 (2).png", "Comic_1_1 (3).png"}));
}

// Default names made from hostile project names: each is one safe file name that stays in its
// folder, and says as much of the project name as it can.
TEST_F(ExportPlanTest, DefaultNamesWithHostileProjectNames)
{
    // Both long names pass the 255-byte limit in UTF-8: 300 accents of 2 bytes make 600, and 100
    // emoji of 4 bytes make 400.
    const QString longAccents(300, QChar(0x00e9));
    QString longEmoji;
    for (int i = 0; i < 100; ++i)
        longEmoji += QStringLiteral("\U0001F600");
    // Separators and control characters each become an underscore, while a run of dots at the
    // start or end becomes a single one. So ../../etc/passwd turns into __.._etc_passwd: one
    // underscore for the leading dots, one for the slash, and the inner dots stay.
    const struct {
        QString project;
        const char* casePicture; // "" when only checked for safety
        const char* pdf;
    } cases[] = {
        {"Comic", "Comic_3_2.png", "Comic3.pdf"},
        {"", "BD-VEXO_3_2.png", "BD-VEXO3.pdf"},
        {"../../etc/passwd", "__.._etc_passwd_3_2.png", "__.._etc_passwd3.pdf"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j_3_2.png", "a_b_c_d_e_f_g_h_i_j3.pdf"},
        {"..", "__3_2.png", "_3.pdf"},
        {".hidden", "_hidden_3_2.png", "_hidden3.pdf"},
        {"Trailing dots...", "Trailing dots__3_2.png", "Trailing dots_3.pdf"},
        {"  spaced  ", "spaced_3_2.png", "spaced3.pdf"},
        {"CON", "CON__3_2.png", "CON_3.pdf"},
        {"tab\tnew\nline\r", "tab_new_line__3_2.png", "tab_new_line_3.pdf"},
        {QStringLiteral("\u202egnp.exe"), "_gnp.exe_3_2.png", "_gnp.exe3.pdf"},
        {QStringLiteral("zero\u200bwidth"), "zero_width_3_2.png", "zero_width3.pdf"},
        {QStringLiteral("Cafe\u0301"), "Caf\u00e9_3_2.png", "Caf\u00e93.pdf"},
        {QString(QChar(0xd800)) + "x", "_x_3_2.png", "_x3.pdf"},
        {QStringLiteral("a") + QChar(0) + "b", "a_b_3_2.png", "a_b3.pdf"},
        {"BD \u00e9t\u00e9 \u6f2b\u753b", "BD \u00e9t\u00e9 \u6f2b\u753b_3_2.png", "BD \u00e9t\u00e9 \u6f2b\u753b3.pdf"},
        {longAccents, "", ""},
        {longEmoji, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project.toStdString());
        ExportRequest request;
        request.pages = {Page(3)};
        request.projectName = c.project;
        request.caseId = CaseId;
        request.casePosition = 2;
        // One request is edited from step to step, so the order matters: the case id is still set
        // for the PDF, and is cleared before the video and the page picture are planned.
        const QString casePicture = ExportPlan::Make(request).fileName;
        request.format = ExportFormat::PDF;
        const QString pdf = ExportPlan::Make(request).fileName;
        request.caseId = QUuid();
        request.format = ExportFormat::MP4;
        const QString video = ExportPlan::Make(request).fileName;
        request.format = ExportFormat::PNG;
        const ExportPlan page = ExportPlan::Make(request);
        // An empty casePicture skips both exact comparisons; the long names still go through the
        // checks below.
        if (*c.casePicture) {
            EXPECT_EQ(casePicture.toStdString(), c.casePicture);
            EXPECT_EQ(pdf.toStdString(), c.pdf);
        }
        // section drops the leading VEXO from the album, because the validator judges one name at
        // a time.
        for (const QString& name : {casePicture, pdf, video, page.fileName, page.album.section('/', 1)}) {
            EXPECT_TRUE(NameValidator::Check(name)) << name.toStdString() << " " << NameValidator::Check(name).detail.toStdString();
            QString path;
            EXPECT_TRUE(NameValidator::ChildPath(DataPath(), name, path));
        }
        // The endings must survive however long the project name is, so any shortening has to come
        // out of the project part.
        EXPECT_TRUE(casePicture.endsWith("_3_2.png"));
        EXPECT_TRUE(pdf.endsWith("3.pdf"));
        EXPECT_TRUE(video.endsWith("_3.mp4"));
        EXPECT_TRUE(page.album.startsWith("VEXO/"));
        // The project name and page number alone must lead to the same video name as the full
        // plan.
        EXPECT_EQ(ExportPlan::VideoNameInFolder(c.project, 3), video);
    }
    // Long names are cut on a character, to fit the 255 bytes with their ending.
    const QString cut = ExportFileName::WithSuffix(longEmoji, "_3.mp4");
    // The ending takes 6 bytes and each emoji 4, so 62 emoji give 254 bytes and 63 would give 258.
    // The lower bound shows that no more is cut than needed, since 61 would give only 250.
    EXPECT_LE(cut.toUtf8().size(), 255);
    EXPECT_GT(cut.toUtf8().size(), 250);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("\U0001F600")));
}

TEST_F(ExportPlanTest, SliceAndNumberedNames)
{
    // Slices count from 0, and the index is added only when there is more than one. A name without
    // an ending gets .png after the index.
    const struct {
        const char* name;
        int slice, count;
        const char* expected;
    } slices[] = {
        {"Comic_3.png", 0, 1, "Comic_3.png"},
        {"Comic_3.png", 0, 2, "Comic_3-0.png"},
        {"Comic_3.png", 1, 2, "Comic_3-1.png"},
        {"no extension", 1, 3, "no extension-1.png"},
    };
    for (const auto& s : slices)
        EXPECT_EQ(ExportFileName::SliceName(s.name, s.slice, s.count).toStdString(), s.expected);
    // Only the part after the last dot counts as the ending, so the number goes between a.b and
    // .png.
    EXPECT_EQ(ExportFileName::Numbered("a.b.png", 2), "a.b (2).png");
    EXPECT_EQ(ExportFileName::Numbered("plain", 4), "plain (4)");
    // Exactly 255 bytes already, 251 + 4. Adding the four characters of the number means the stem
    // must shrink by at least four, with the ending kept whole.
    const QString full = QString(251, 'x') + ".png";
    const QString numbered = ExportFileName::Numbered(full, 2);
    EXPECT_LE(numbered.toUtf8().size(), 255);
    EXPECT_TRUE(numbered.endsWith(" (2).png"));
}

// The analytics stand-in keeps each event as one line of the local log, in the order sent.
TEST_F(ExportPlanTest, AnalyticsEventsGoToTheLocalLog)
{
    // Two pages and no case id, so the event's type is expected to be BD.
    ExportRequest request;
    request.pages = {Page(1), Page(2)};
    request.format = ExportFormat::MP4;
    ASSERT_TRUE(Platform::Analytics::Send(ExportPlan::Make(request).analytics));
    ASSERT_TRUE(Platform::Analytics::Send({"Export", {{"Type", "Case"}, {"Format", "PNG"}}}));
    QFile log(QDir(DataPath()).filePath("Analytics.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    // Two events, each ended by a newline, split into two lines and an empty third. Fatal on a
    // mismatch, because the lines are read by index below.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].isEmpty());
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first.value("event").toString(), "Export");
    EXPECT_EQ(first.value("entries").toObject().value("Type").toString(), "BD");
    EXPECT_EQ(first.value("entries").toObject().value("Format").toString(), "MP4");
    // The time differs on every run, so it is only checked for being there.
    EXPECT_FALSE(first.value("time").toString().isEmpty());
    EXPECT_EQ(QJsonDocument::fromJson(lines[1]).object().value("entries").toObject().value("Type").toString(), "Case");
}
