/*
 * Checks that the font values, their stored member names and their Qt family names map onto each
 * other, and that Qt draws them with the packaged files. A table with one row per face drives the
 * main test, and the others cover unknown names and values, the default font, the toolbar's order
 * and the licence files. The last test draws the faces on one sheet and looks for ink in each row.
 */
#include "content/TextFonts.h"
#include "core/records/TextData.h"
#include "platform/DataFolder.h"
#include "support/Screenshot.h"
#include "ui/FontManager.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace VEXO::Editor {

namespace {
// Guillemets, accented capitals and a cedilla lie outside plain ASCII, where a face is more likely
// to lack glyphs.
const QString sample = QStringLiteral("Bonjour « é » ÀÉÈ ç");

// The member is the name a text record stores, the family is the name Qt knows. They may differ:
// Brushline is drawn by Kaushan Script.
struct FaceCase {
    int value;
    const char* member;
    const char* family;
    bool boldFile;   // a true bold file is packaged, not one Qt thickens
    bool italicFile; // likewise for italic
};

const FaceCase faceCases[] = {
    {TextFonts::Rubik, "Rubik", "Rubik", true, true},
    {TextFonts::Open_Sans, "Open_Sans", "Open Sans", true, true},
    {TextFonts::Shadow_Into_Light_Two, "Shadow_Into_Light_Two", "Shadows Into Light", false, false},
    {TextFonts::Baloo_Bhaijaan, "Baloo_Bhaijaan", "Baloo Bhaijaan 2", true, false},
    {TextFonts::Bangers, "Bangers", "Bangers", false, false},
    {TextFonts::Permanent_Marker, "Permanent_Marker", "Permanent Marker", false, false},
    {TextFonts::Acme, "Acme", "Acme", false, false},
    {TextFonts::Caveat_Brush, "Caveat_Brush", "Caveat Brush", false, false},
    {TextFonts::Sigmar_One, "Sigmar_One", "Sigmar One", false, false},
    {TextFonts::Brushline, "Brushline", "Kaushan Script", false, false},
};

// The characters `raw` has no glyph for, as text ("" when every one is drawn by the face itself).
QString Missing(const QRawFont& raw, const QString& text)
{
    // Works on whole code points, so a surrogate pair is not looked up as two halves. QRawFont
    // answers for one face alone, without the fallback fonts a QFont would mix in.
    QString missing;
    for (const char32_t c : text.toUcs4())
        if (!raw.supportsCharacter(c))
            missing += QString::fromUcs4(&c, 1);
    return missing;
}
} // namespace

TEST(TextFontsTest, EveryMemberIsAPackagedFaceThatDrawsFrenchText)
{
    ASSERT_TRUE(TextFonts::Register());
    // Read after registering, because the list is a copy and would not gain families added later.
    const QStringList families = QFontDatabase::families();
    // A face added without a row of its own stops the test here instead of going unchecked.
    ASSERT_EQ(std::size(faceCases), size_t(TextFonts::Count));
    for (const FaceCase& c : faceCases) {
        SCOPED_TRACE(c.member);
        const QString family = QString::fromLatin1(c.family);
        // The mapping is checked in both directions: for Brushline, value to name and back, then
        // value to Kaushan Script and back.
        EXPECT_EQ(TextFonts::MemberName(c.value), QLatin1String(c.member));
        EXPECT_EQ(TextFonts::ValueOf(QString::fromLatin1(c.member)), c.value);
        EXPECT_EQ(TextFonts::Family(c.value), family);
        EXPECT_EQ(TextFonts::ValueOfFamily(family), c.value);
        EXPECT_TRUE(families.contains(family));

        QFont font = TextFonts::Font(c.value);
        font.setPixelSize(40);
        // The database resolves the face itself, not a substitute of the same name.
        EXPECT_EQ(QFontInfo(font).family(), family);
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        EXPECT_EQ(raw.familyName(), family);
        EXPECT_EQ(Missing(raw, sample), QString());
        EXPECT_TRUE(QFontMetrics(font).inFontUcs4(U'«'));

        QFont bold = font;
        bold.setBold(true);
        // Without a bold file the bold is derived from the regular face, so only the glyph check
        // further down applies to it.
        if (c.boldFile)
            EXPECT_EQ(QRawFont::fromFont(bold).weight(), QFont::Bold);
        QFont italic = font;
        italic.setItalic(true);
        if (c.italicFile)
            EXPECT_EQ(QRawFont::fromFont(italic).style(), QFont::StyleItalic);
        // A bold or italic file is a separate font file and can cover fewer characters than the
        // regular one.
        for (const QFont& variant : {bold, italic})
            EXPECT_EQ(Missing(QRawFont::fromFont(variant), sample), QString());
    }
}

TEST(TextFontsTest, RegisteringAgainAddsNothing)
{
    ASSERT_TRUE(TextFonts::Register());
    // An earlier test may already have registered the faces, so the styles to compare with are
    // taken after this first call.
    const QStringList styles = QFontDatabase::styles(QStringLiteral("Rubik"));
    EXPECT_TRUE(TextFonts::Register());
    EXPECT_EQ(QFontDatabase::styles(QStringLiteral("Rubik")), styles);
}

TEST(TextFontsTest, ANameThatNamesNoMemberDrawsWithFontZero)
{
    // Matching is exact. Another case, a trailing space, a number as text and even a valid family
    // name such as Open Sans all count as unknown and give Rubik.
    const QString names[] = {QString(),
                             QStringLiteral("brushline"),
                             QStringLiteral("Brushline "),
                             QStringLiteral("Comic Sans MS"),
                             QStringLiteral("Kaushan Script"),
                             QStringLiteral("9"),
                             QStringLiteral("Open Sans")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(TextFonts::ValueOf(name), TextFonts::Rubik);
        EXPECT_EQ(QFontInfo(TextFonts::FontForName(name)).family(), QStringLiteral("Rubik"));
    }
    // The values -1 and 10 sit just outside the range 0 to 9. The member name is then empty, while
    // the font still falls back to Rubik.
    for (const int value : {-1, 10, 99}) {
        EXPECT_FALSE(TextFonts::IsDefined(value)) << value;
        EXPECT_EQ(TextFonts::MemberName(value), QString()) << value;
        EXPECT_EQ(TextFonts::Font(value).family(), QStringLiteral("Rubik")) << value;
    }
    // A lookup by family has no fallback: -1 tells the caller that the family is none of these
    // faces.
    EXPECT_EQ(TextFonts::ValueOfFamily(QStringLiteral("DejaVu Sans")), -1);
}

TEST(TextFontsTest, ANewTextDrawsInBrushline)
{
    const Serialization::TextData record;
    EXPECT_EQ(TextFonts::ValueOf(record.font), TextFonts::Brushline);
    EXPECT_EQ(QFontInfo(TextFonts::FontForName(record.font)).family(), QStringLiteral("Kaushan Script"));
}

TEST(TextFontsTest, ToolbarListHoldsTheTenFacesInValueOrder)
{
    const QList<QFont> fonts = TextFonts::Fonts();
    // The loop indexes by value, so a short list has to stop the test first. With this order a
    // position in the list is also the font value.
    ASSERT_EQ(fonts.size(), TextFonts::Count);
    for (int value = 0; value < TextFonts::Count; ++value)
        EXPECT_EQ(fonts[value].family(), TextFonts::Family(value)) << value;
}

TEST(TextFontsTest, EveryPackagedFaceCarriesItsLicenceAndSource)
{
    const QDir fonts(Platform::DataFolder::PackagedDataPath() + QStringLiteral("/fonts"));
    QFile sources(fonts.filePath(QStringLiteral("SOURCES.md")));
    ASSERT_TRUE(sources.open(QIODevice::ReadOnly));
    const QString listed = QString::fromUtf8(sources.readAll());
    const QStringList folders = fonts.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // One folder per face, so a leftover folder fails just as a lacking one does.
    EXPECT_EQ(folders.size(), TextFonts::Count);
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const QDir face(fonts.filePath(folder));
        EXPECT_FALSE(face.entryList({QStringLiteral("*.ttf")}, QDir::Files).isEmpty());
        EXPECT_FALSE(face.entryList({QStringLiteral("OFL.txt"), QStringLiteral("LICENSE.txt")}, QDir::Files)
                         .isEmpty());
        // The space after the folder name keeps it from matching a longer listed name that merely
        // begins with it.
        EXPECT_TRUE(listed.contains(QStringLiteral("@fontsource/") + folder + u' '));
    }
}

// One row per face: its stored name, then the sample in regular, bold and italic.
TEST(TextFontsTest, SampleInEveryFace)
{
    constexpr int rowHeight = 64, labelWidth = 230, width = 1500;
    QImage sheet(width, rowHeight * TextFonts::Count + 16, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int value = 0; value < TextFonts::Count; ++value) {
        // Rows are 64 pixels high below a margin of 8. For value 2 the baseline is 8 + 128 + 44 =
        // 180.
        const int baseline = 8 + value * rowHeight + 44;
        painter.setPen(QColor(110, 110, 110));
        painter.setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 18));
        painter.drawText(12, baseline, TextFonts::MemberName(value));
        QFont font = TextFonts::Font(value);
        font.setPixelSize(32);
        int x = labelWidth;
        painter.setPen(Qt::black);
        for (int variant = 0; variant < 3; ++variant) {
            QFont f = font;
            // Variant 0 is regular, 1 is bold and 2 is italic; the two styles are not combined.
            f.setBold(variant == 1);
            f.setItalic(variant == 2);
            painter.setFont(f);
            painter.drawText(x, baseline, sample);
            const int advance = QFontMetrics(f).horizontalAdvance(sample);
            EXPECT_GT(advance, 0) << value;
            // Text past the edge would be cut off without an error, so each sample has to end
            // before the sheet's 1500 pixels.
            EXPECT_LT(x + advance, width) << value;
            x += advance + 40;
        }
    }
    painter.end();

    // Every row carries ink right of its label.
    for (int value = 0; value < TextFonts::Count; ++value) {
        int ink = 0;
        // Samples every second column, 635 per line over 64 lines. The label's grey of 110 would
        // count as ink too, which is why the scan starts at labelWidth.
        for (int y = 8 + value * rowHeight; y < 8 + (value + 1) * rowHeight; ++y)
            for (int x = labelWidth; x < width; x += 2)
                ink += qGray(sheet.pixel(x, y)) < 128;
        EXPECT_GT(ink, 200) << TextFonts::MemberName(value).toStdString();
    }

    // The temporary folder and its file vanish with dir; this save only proves that the sheet can
    // be written as a PNG.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(sheet.save(dir.filePath(QStringLiteral("text-fonts.png"))));
    Testing::KeepScreenshot(sheet, QStringLiteral("text-fonts.png"));
}

} // namespace VEXO::Editor
