/*
 * Checks the calculations and the data file behind project creation, without creating a widget or
 * a state machine. Tables of inputs and results cover the slider formula, the ratio picker's typed
 * sides and preview, and the panel layouts of the pre-cut button. The creation data is read from
 * the packaged file, then from a good text damaged in one way per case, and last from the built-in
 * fallback.
 */
#include "navigation/creation/CaseSizeFormula.h"
#include "navigation/creation/CreationData.h"
#include "navigation/creation/PreCutButton.h"
#include "navigation/creation/RatioPickerModel.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace VEXO;
using namespace VEXO::Navigation;
using VEXO::Utilities::RatioPickerModel;
using Format = CreationData::Format;
using Step = CreationData::Step;

namespace {

// The slider runs in two straight pieces, 400 to 800 onto 375 to 666 and 800 to 1200 onto 666 to
// 888. For 600 that is 375 + 291 / 2 = 520.5, cut to 520, and for 1100 it is 666 + 166.5 = 832.5,
// cut to 832.
TEST(CaseSizeFormulaTest, SliderValuesGiveTheStoredPanelSize)
{
    struct Case { int slider; int real; };
    // Both pieces, their meeting point, the ends and truncation toward zero.
    for (const Case c : {Case{400, 375}, Case{600, 520}, Case{799, 665}, Case{800, 666}, Case{801, 666},
                         Case{1000, 777}, Case{1200, 888}, Case{401, 375}, Case{500, 447}, Case{1100, 832}})
        EXPECT_EQ(CaseSizeFormula::RealSize(c.slider), c.real) << c.slider;
    EXPECT_FLOAT_EQ(CaseSizeFormula::Remap(5, 0, 10, 100, 200), 150);
    // The target range may run downwards: the start of the source gives 200.
    EXPECT_FLOAT_EQ(CaseSizeFormula::Remap(0, 0, 10, 200, 100), 200);
}

TEST(RatioPickerModelTest, TypedTextsGiveSides)
{
    // A whole number is raised to at least 1 in both modes and held to 1024 when constrained. Text
    // that is not one, or does not fit an int such as 99999999999, is refused and current stays.
    struct Case { const char* text; bool unconstrained; int current; int expected; };
    for (const Case c : {Case{"300", true, 256, 300}, Case{" 42 ", true, 256, 42}, Case{"0", true, 256, 1},
                         Case{"-7", true, 256, 1}, Case{"abc", true, 77, 77}, Case{"", true, 77, 77},
                         Case{"12.5", true, 77, 77}, Case{"99999999999", true, 77, 77}, Case{"5000", true, 256, 5000},
                         Case{"5000", false, 256, 1024}, Case{"1024", false, 256, 1024}, Case{"0", false, 256, 1}}) {
        RatioPickerModel m;
        m.isUnconstraint = c.unconstrained;
        EXPECT_EQ(m.Parse(QString::fromLatin1(c.text), c.current), c.expected) << c.text << " " << c.unconstrained;
    }
}

TEST(RatioPickerModelTest, PreviewAndLabels)
{
    // The longer side becomes 256 and the other keeps the proportion, 1080 * 256 / 1920 = 144, but
    // not below 30: 1 to 20 would give 12.8. With isPGCD the labels are divided by the common
    // divisor, 1920 / 120 = 16 and 1080 / 120 = 9; without it they are the sides.
    struct Case { int width, height; bool pgcd; double previewW, previewH; int labelW, labelH; };
    for (const Case c : {Case{1920, 1080, true, 256, 144, 16, 9}, Case{1, 4, true, 64, 256, 1, 4},
                         Case{1, 20, true, 30, 256, 1, 20}, Case{20, 1, true, 256, 30, 20, 1},
                         Case{256, 256, true, 256, 256, 1, 1}, Case{1920, 1080, false, 256, 144, 1920, 1080},
                         Case{7, 5, true, 256, 256.0 * 5 / 7, 7, 5}, Case{3, 4, true, 192, 256, 3, 4}}) {
        RatioPickerModel m;
        m.isPGCD = c.pgcd;
        m.width = c.width;
        m.height = c.height;
        const QSizeF preview = m.PreviewSize();
        EXPECT_NEAR(preview.width(), c.previewW, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(preview.height(), c.previewH, 1e-3) << c.width << "x" << c.height;
        EXPECT_EQ(m.WidthLabel(), c.labelW) << c.width << "x" << c.height;
        EXPECT_EQ(m.HeightLabel(), c.labelH) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(m.Ratio(), float(c.height) / float(c.width));
    }
    EXPECT_EQ(RatioPickerModel::PGCD(1920, 1080), 120);
    EXPECT_EQ(RatioPickerModel::PGCD(7, 0), 7);
    // Two zeros give 1 and not 0, so that dividing by the result stays defined.
    EXPECT_EQ(RatioPickerModel::PGCD(0, 0), 1);
}

TEST(RatioPickerModelTest, ARefusedTextKeepsTheSideAndTheRatio)
{
    RatioPickerModel m;
    m.Reset();
    m.OnWidthChanged(QStringLiteral("1920"));
    m.OnHeightChanged(QStringLiteral("1080"));
    // The inner space makes this no number, so height stays 1080 and the ratio 1080 / 1920 =
    // 0.5625.
    m.OnHeightChanged(QStringLiteral("10 80"));
    EXPECT_EQ(m.height, 1080);
    EXPECT_FLOAT_EQ(m.Ratio(), 0.5625f);
}

TEST(PreCutButtonTest, PanelsFollowTheEditorsCut)
{
    // perRow lists the panels of each row from the top, so 7 gives rows of 3, 2 and 2.
    struct Case { int n; std::vector<int> perRow; };
    for (const Case& c : {Case{1, {1}}, Case{2, {1, 1}}, Case{3, {2, 1}}, Case{4, {2, 2}}, Case{5, {2, 2, 1}},
                          Case{6, {2, 2, 2}}, Case{7, {3, 2, 2}}, Case{9, {3, 3, 3}}}) {
        const auto panels = Utilities::PreCutButton::Panels(c.n);
        ASSERT_EQ(panels.size(), static_cast<std::size_t>(c.n));
        std::vector<int> rows;
        double area = 0;
        for (const QRectF& p : panels) {
            // Panels are fractions of the page and rows are equally high, so top times the row
            // count is the row index: the third of three starts at 2/3 and gives 2. Rounding
            // absorbs the floating-point error.
            const int row = qRound(p.top() * c.perRow.size());
            if (row >= static_cast<int>(rows.size()))
                rows.resize(row + 1);
            ++rows[row];
            area += p.width() * p.height();
        }
        EXPECT_EQ(rows, c.perRow) << c.n;
        EXPECT_NEAR(area, 1.0, 1e-9) << "the panels tile the page, " << c.n;
    }
}

TEST(CreationDataTest, PackagedFileIsReadAndChecked)
{
    CreationData data;
    const Result r = CreationData::Load(CreationData::PackagedPath(), data);
    ASSERT_TRUE(r) << r.detail.toStdString();
    for (Step step : CreationData::FormatSteps())
        EXPECT_FALSE(data.FormatsOf(step).empty()) << StateManager::StepName(step).toStdString();
    const auto& shortFormats = data.FormatsOf(Step::SHORT_FORMAT);
    for (Format f : shortFormats)
        EXPECT_TRUE(f == Format::MEME || f == Format::COMIC_STRIP || f == Format::YON_KOMA || f == Format::PORTRAIT_STRIP
                    || f == Format::PORTRAIT)
            << "a short project's step offers short formats only";
    EXPECT_LT(data.caseSize.min, data.caseSize.max);
    EXPECT_FALSE(data.ratioPresets.empty());
    EXPECT_FALSE(data.preCut.empty());
}

TEST(CreationDataTest, BrokenFilesAreRefusedWithEveryProblemAndChangeNothing)
{
    const QByteArray good = R"({"formatDialogs": {"SHORT_FORMAT": ["MEME"], "LONG_FORMAT": ["WAFFLE"], "ANY_FORMAT": ["MEME"]},
        "caseSize": {"min": 400, "max": 1200, "start": 800, "step": 50},
        "ratioPresets": [{"width": 16, "height": 9}], "preCut": [1, 4]})";
    CreationData data;
    ASSERT_TRUE(CreationData::Parse(good, data));
    EXPECT_EQ(data.FormatsOf(Step::LONG_FORMAT), std::vector<Format>{Format::WAFFLE});
    EXPECT_EQ(data.ratioPresets, (std::vector<CreationData::RatioPresetValue>{{16, 9}}));

    struct Case { const char* what; QByteArray from; QByteArray to; const char* problem; };
    // ["MEME"] stands twice in the text, so the repeated-format case also matches the start of the
    // LONG key to change the first one alone.
    const Case cases[] = {
        {"not json", "{", "[", ""},
        {"unknown format", "\"WAFFLE\"", "\"SQUARE\"", "SQUARE"},
        {"free is not a dialog choice", "\"WAFFLE\"", "\"FREE\"", "FREE"},
        {"twice", "[\"MEME\"], \"LONG", "[\"MEME\", \"MEME\"], \"LONG", "twice"},
        {"missing dialog", "\"ANY_FORMAT\": [\"MEME\"]", "\"ANY_FORMAT\": []", "ANY_FORMAT"},
        {"unknown step", "\"ANY_FORMAT\"", "\"SCRIPTING\"", "SCRIPTING"},
        {"slider upside down", "\"min\": 400", "\"min\": 1300", "caseSize"},
        {"slider not whole", "\"step\": 50", "\"step\": 0.5", "caseSize"},
        {"zero side", "\"width\": 16", "\"width\": 0", "ratio preset"},
        {"side too long", "\"width\": 16", "\"width\": 5000", "ratio preset"},
        {"pre-cut repeated", "[1, 4]", "[1, 1]", "pre-cut"},
        {"pre-cut too many", "[1, 4]", "[1, 40]", "pre-cut"},
        {"pre-cut missing", "\"preCut\": [1, 4]", "\"preCut\": []", "preCut"},
    };
    for (const Case& c : cases) {
        QByteArray broken = good;
        // Without this a pattern that matches nothing would leave the text good and the case would
        // test nothing.
        ASSERT_NE(broken.indexOf(c.from), -1) << c.what;
        broken.replace(c.from, c.to);
        // Parse gets a filled object, so the last check can tell that a refused text did not
        // overwrite the formats.
        CreationData kept = data;
        const Result r = CreationData::Parse(broken, kept);
        EXPECT_FALSE(r) << c.what;
        EXPECT_EQ(r.key, QStringLiteral("ER_file_unreadable")) << c.what;
        EXPECT_TRUE(r.detail.contains(QLatin1String(c.problem))) << c.what << ": " << r.detail.toStdString();
        EXPECT_EQ(kept.FormatsOf(Step::LONG_FORMAT), data.FormatsOf(Step::LONG_FORMAT)) << c.what;
    }
    CreationData none;
    EXPECT_FALSE(CreationData::Load(QStringLiteral("/nonexistent/creation.json"), none));
}

TEST(CreationDataTest, FallbackOffersEveryDialog)
{
    // The fallback meets demands the parser makes on a file: no dialog without formats, and at
    // least one pre-cut.
    const CreationData fallback = CreationData::Fallback();
    for (Step step : CreationData::FormatSteps())
        EXPECT_FALSE(fallback.FormatsOf(step).empty());
    EXPECT_FALSE(fallback.preCut.empty());
    EXPECT_FALSE(fallback.ratioPresets.empty());
}

} // namespace
