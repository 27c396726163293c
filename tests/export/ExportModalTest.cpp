/*
 * Drives the export dialog without running a real export: the fixture's run hook records each
 * request and keeps the completion callback, so a test decides when an export ends and with what
 * result. The dialog and the tests share one PostProcessEffect, so a slider moved in the dialog
 * can be read back from the material and compared with what the rig captures. Tests open the
 * dialog with SetPages, act through child widgets or the dialog's own methods, then check widgets,
 * requests and the dismissal count.
 */
#include "export/ExportModal.h"

#include "core/GameManager.h"
#include "core/InputManager.h"
#include "export/ExportModalEffectButton.h"
#include "export/ExportModalFormatButton.h"
#include "export/RigFixture.h"

#include <QSlider>

#include <cstdlib>

namespace VEXO::Testing {
namespace {

using namespace Utilities::Export;
using Utilities::Effect::EffectMaterial;
using Utilities::Effect::PostProcessEffect;
using Effect = PostProcessEffect::Effect;

// GoogleTest builds a new fixture object for each test, so the recorded requests, share flags and
// dismissals start empty every time.
class ExportModalTest : public RigTest {
protected:
    void SetUp() override
    {
        RigTest::SetUp();
        // Makes a manager only when none exists yet; otherwise input stays null and the existing
        // one is left to its owner.
        if (!InputManager::Instance())
            input = std::make_unique<InputManager>();
        effect = std::make_shared<PostProcessEffect>();
        modal = std::make_unique<ExportModal>(*rig, effect);
        ExportModal::Hooks hooks;
        // Stands in for the export: the request and share flag are recorded and the callback is
        // moved into pendingDone. With true returned, the dialog stays in its exporting state
        // until a test calls pendingDone.
        hooks.run = [this](const ExportRequest& r, bool share, ExportModal::Done done) {
            requests.push_back(r);
            shares.push_back(share);
            pendingDone = std::move(done);
            return true;
        };
        hooks.dismiss = [this] { ++dismissals; };
        modal->SetHooks(hooks);
        // Two pages, so a test can pass both, or wrap pages[0] alone to export a single case.
        pages = {EditorWorkspace::RowsPage({2}), EditorWorkspace::RowsPage({1, 1})};
    }
    void TearDown() override
    {
        // The dialog goes first: destroying it takes an entry off the input manager's stack, so
        // the manager must still be there, and it was built on the rig of the base fixture.
        modal.reset();
        input.reset();
        RigTest::TearDown();
    }
    // The first page must have at least one frame, since front() on an empty container is
    // undefined. Passing this id to SetPages turns a page export into a case export.
    QUuid FirstCase() const { return pages[0]->frames->front()->nodeId; }
    template <class W>
    W* Child(const char* name) const
    {
        // Searches the whole widget tree below the dialog. The result is null when the name is
        // missing or the widget is of another type, so callers that use it directly depend on the
        // object name staying the same.
        return modal->findChild<W*>(QString::fromLatin1(name));
    }
    bool Visible(const char* name) const
    {
        QWidget* w = Child<QWidget>(name);
        // isVisibleTo tells whether the widget would show if the dialog did, so the dialog itself
        // need not be on screen. A missing widget reads as hidden.
        return w && w->isVisibleTo(modal.get());
    }
    ExportModalFormatButton* Format(ExportFormat f) const
    {
        // Finds a button by its format, not its position, and finds hidden ones too: the MP4
        // button is still returned when a case export hides it.
        for (auto* b : modal->FormatButtons())
            if (b->Format() == f)
                return b;
        return nullptr;
    }

    std::unique_ptr<InputManager> input;
    std::shared_ptr<PostProcessEffect> effect;
    std::unique_ptr<ExportModal> modal;
    ExportManager::Pages pages;
    // requests[i] and shares[i] come from the same call of the run hook.
    std::vector<ExportRequest> requests;
    std::vector<bool> shares;
    // Holds the callback of the latest run only, so one export must be ended before the next
    // starts, and it must not be called before the hook has run.
    ExportModal::Done pendingDone;
    int dismissals = 0;
};

// Opening resets the standard material's three adjustments only; the others keep theirs.
TEST_F(ExportModalTest, OpeningResetsOnlyTheStandardAdjustments)
{
    effect->Material(Effect::NONE)->SetFloat(EffectMaterial::Saturation, 0.3f);
    effect->Material(Effect::NONE)->SetFloat(EffectMaterial::Brightness, 1.7f);
    effect->Material(Effect::SEPIA)->SetFloat(EffectMaterial::Contrast, 0.4f);
    modal->SetPages(pages, false);
    EXPECT_TRUE(effect->Material(Effect::NONE)->IsIdentity());
    EXPECT_FLOAT_EQ(effect->Material(Effect::SEPIA)->GetFloat(EffectMaterial::Contrast), 0.4f);
    EXPECT_FALSE(modal->PreviewImage().isNull());
    EXPECT_TRUE(rig->HasEffect());
    EXPECT_FALSE(Visible("ExportImportRow"));

    // The same dialog is opened again with a case id, which is what brings up the import row.
    modal->SetPages({pages[0]}, FirstCase(), false);
    EXPECT_TRUE(Visible("ExportImportRow"));
    EXPECT_FALSE(modal->PreviewImage().isNull());
}

// The adjustment row shows for every effect but NONE, the line width only for the cartoon,
// and the sliders read the material (x 100, the line width x 200).
TEST_F(ExportModalTest, AdjustmentRowFollowsTheEffect)
{
    modal->SetPages(pages, false);
    // Written before the effect is selected, so the sliders must pick the values up on the switch:
    // 0.35 x 200 = 70 and 1.25 x 100 = 125. Saturation is left alone and reads 100, which is 1.0.
    effect->Material(Effect::CARTOONIZE)->SetFloat(EffectMaterial::Level, 0.35f);
    effect->Material(Effect::CARTOONIZE)->SetFloat(EffectMaterial::Contrast, 1.25f);
    struct Row {
        Effect effect;
        bool row, line;
    } rows[] = {{Effect::NONE, false, false},     {Effect::SEPIA, true, false},     {Effect::GRAYSCALE, true, false},
                {Effect::NEGATIVE, true, false},  {Effect::CARTOONIZE, true, true}, {Effect::COLORIZED, true, false}};
    for (const Row& r : rows) {
        modal->UpdateEffect(r.effect);
        EXPECT_EQ(Visible("ExportAdjustments"), r.row) << int(r.effect);
        EXPECT_EQ(Visible("ExportLineWidthSlider"), r.line) << int(r.effect);
        EXPECT_EQ(effect->Current(), r.effect);
        // Checking every button also catches an earlier selection that was left on.
        for (auto* b : modal->EffectButtons())
            EXPECT_EQ(b->Selected(), b->GetEffect() == r.effect);
    }
    // The loop ended on COLORIZED, so the cartoon has to be selected again before its sliders are
    // read.
    modal->UpdateEffect(Effect::CARTOONIZE);
    EXPECT_EQ(Child<QSlider>("ExportLineWidthSlider")->value(), 70);
    EXPECT_EQ(Child<QSlider>("ExportContrastSlider")->value(), 125);
    EXPECT_EQ(Child<QSlider>("ExportSaturationSlider")->value(), 100);
}

// A slider writes the preview's material, which is the rig's: the preview changes and the
// next capture carries it; the line width acts only for the cartoon.
TEST_F(ExportModalTest, SlidersWriteTheSharedMaterial)
{
    modal->SetPages(pages, false);
    modal->UpdateEffect(Effect::SEPIA);
    const QImage before = modal->PreviewImage();
    // setValue emits the slider's change signal, so this takes the same path as a user's drag; 40
    // / 100 gives 0.4.
    Child<QSlider>("ExportBrightnessSlider")->setValue(40);
    EXPECT_FLOAT_EQ(effect->Material(Effect::SEPIA)->GetFloat(EffectMaterial::Brightness), 0.4f);
    EXPECT_NE(modal->PreviewImage(), before);
    // Called directly because the line width slider is hidden for sepia. The sepia material must
    // not even gain a Level property.
    modal->UpdateLineWitdh(150);
    EXPECT_FALSE(effect->Material(Effect::SEPIA)->HasProperty(EffectMaterial::Level));
    modal->UpdateEffect(Effect::CARTOONIZE);
    Child<QSlider>("ExportLineWidthSlider")->setValue(150);
    EXPECT_FLOAT_EQ(effect->Material(Effect::CARTOONIZE)->GetFloat(EffectMaterial::Level), 0.75f);
}

// What the preview shows is what the rig captures through its pass.
TEST_F(ExportModalTest, PreviewAgreesWithTheExport)
{
    for (Effect e : {Effect::NEGATIVE, Effect::GRAYSCALE, Effect::SEPIA}) {
        modal->SetPages(pages, false);
        modal->UpdateEffect(e);
        const QImage shown = modal->PreviewImage();
        // The capture is scaled to the preview's size and converted to RGB32, so the two can be
        // compared pixel by pixel.
        const QImage captured = rig->GetPageTexture(*pages[0], Quality::MEDIUM)
                                    .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        // Fatal on a mismatch, because the loops read both images by the size of the preview.
        ASSERT_EQ(shown.size(), captured.size());
        long long diff = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = captured.pixel(x, y);
                diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        // Mean difference per colour channel, out of 255. The small allowance absorbs rounding
        // from scaling: for 100 x 100 pixels the sum must stay below 90000.
        EXPECT_LT(double(diff) / (3.0 * shown.width() * shown.height()), 3.0) << int(e);
    }
}

// Formats by what is exported: a case takes PNG or PDF, pages also MP4.
TEST_F(ExportModalTest, FormatsByWhatIsExported)
{
    modal->SetPages(pages, false);
    EXPECT_TRUE(Format(ExportFormat::MP4)->isVisibleTo(modal.get()));
    struct Row {
        ExportFormat format;
        bool animated, pdf;
    } rows[] = {{ExportFormat::PDF, false, true}, {ExportFormat::MP4, true, false}, {ExportFormat::PNG, false, false}};
    // PNG comes last, so the invalid format tried after the loop has to leave PNG in place.
    for (const Row& r : rows) {
        Format(r.format)->click();
        EXPECT_EQ(modal->CurrentFormat(), r.format);
        EXPECT_EQ(modal->IsAnimated(), r.animated);
        EXPECT_EQ(modal->IsPdf(), r.pdf);
        for (auto* b : modal->FormatButtons())
            EXPECT_EQ(b->Active(), b->Format() == r.format);
    }
    modal->UpdateFormat(ExportFormat(9)); // not a format: nothing changes
    EXPECT_EQ(modal->CurrentFormat(), ExportFormat::PNG);

    // Reopening on a case while MP4 is current hides that button, and the format must fall back to
    // PNG so that no hidden choice stays active.
    modal->UpdateFormat(ExportFormat::MP4);
    modal->SetPages({pages[0]}, FirstCase(), false);
    EXPECT_FALSE(Format(ExportFormat::MP4)->isVisibleTo(modal.get()));
    EXPECT_EQ(modal->CurrentFormat(), ExportFormat::PNG);
}

// The export button hands the request over once, the dialog stays until the export has ended,
// then goes.
TEST_F(ExportModalTest, ExportHandsTheRequestAndClosesWhenDone)
{
    modal->SetPages({pages[0]}, FirstCase(), false);
    // The dialog passes the import choice on even with PDF; ExportPlan is what drops it for a case
    // exported as PDF.
    Child<QAbstractButton>("ExportImportToggle")->click();
    Format(ExportFormat::PDF)->click();
    Child<QAbstractButton>("ExportStartButton")->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caseId, FirstCase());
    EXPECT_TRUE(requests[0].importAfterward);
    EXPECT_EQ(requests[0].format, ExportFormat::PDF);
    EXPECT_FALSE(shares[0]);
    EXPECT_TRUE(modal->Exporting());
    Child<QAbstractButton>("ExportStartButton")->click(); // disabled while it runs
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(dismissals, 0);
    // Ending the export through the kept callback is what dismisses the dialog.
    pendingDone(Result::Ok());
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(modal->Exporting());

    // Reopened on pages after an export that asked for the import, so that choice must not carry
    // over into this request.
    modal->SetPages(pages, true);
    Format(ExportFormat::MP4)->click();
    modal->ManageExport();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].caseId.isNull());
    EXPECT_FALSE(requests[1].importAfterward); // the row is a case's only
    EXPECT_EQ(requests[1].format, ExportFormat::MP4);
    EXPECT_EQ(requests[1].pages.size(), 2u);
    EXPECT_TRUE(shares[1]);
    // A failed export dismisses the dialog just as a successful one does.
    pendingDone(Result::Fail(QStringLiteral("TO_export_failed"), QStringLiteral("test")));
    EXPECT_EQ(dismissals, 2);
}

// Abort closes; confirm does nothing while the main panel is fully shown.
TEST_F(ExportModalTest, KeysAbortAndConfirm)
{
    modal->SetPages(pages, false);
    ASSERT_TRUE(modal->MainPanelShown());
    InputManager::Instance()->CallAction(InputManager::InputAction::Confirm);
    EXPECT_TRUE(requests.empty());
    InputManager::Instance()->CallAction(InputManager::InputAction::Abort);
    EXPECT_EQ(dismissals, 1);
    // Counted while the dialog is alive. Destroying it must remove exactly one Abort entry, so the
    // manager keeps nothing that belongs to a deleted dialog.
    const std::size_t aborts = InputManager::Instance()->StackSize(InputManager::InputAction::Abort);
    modal.reset();
    EXPECT_EQ(InputManager::Instance()->StackSize(InputManager::InputAction::Abort), aborts - 1);
}

// The carousel steps do not wrap.
TEST_F(ExportModalTest, EffectStepsStopAtTheEnds)
{
    modal->SetPages(pages, false);
    modal->UpdateEffect(Effect::COLORIZED);
    modal->NextEffect();
    EXPECT_EQ(modal->CurrentEffect(), Effect::COLORIZED);
    modal->UpdateEffect(Effect::NONE);
    modal->PreviousEffect();
    EXPECT_EQ(modal->CurrentEffect(), Effect::NONE);
    modal->NextEffect();
    EXPECT_EQ(modal->CurrentEffect(), Effect::SEPIA);
    EXPECT_EQ(modal->CurrentEffectId(), 1);
}

} // namespace
} // namespace VEXO::Testing

namespace VEXO::Testing {
namespace {

// The phone layout's dialog starts on the colorized effect.
TEST_F(ExportModalTest, PhoneLayoutStartsColorized)
{
    // Filled only when there is no manager yet, so one made here ends with the test and an
    // existing one is left alone.
    std::unique_ptr<GameManager> made;
    GameManager* game = GameManager::Instance();
    if (!game) {
        made = std::make_unique<GameManager>();
        game = GameManager::Instance();
    }
    ASSERT_NE(game, nullptr);
    const bool before = game->isMobileVersion;
    // The flag is set only around the construction, so the starting effect must be chosen there,
    // and it is put back for later tests in the same process.
    game->isMobileVersion = true;
    ExportModal phone(*rig, effect);
    game->isMobileVersion = before;
    EXPECT_EQ(phone.CurrentEffect(), Effect::COLORIZED);
    EXPECT_EQ(effect->Current(), Effect::COLORIZED);
}

} // namespace
} // namespace VEXO::Testing
