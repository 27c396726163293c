/*
 * Drives the project creation pages with real clicks and key presses, from the choice of a format
 * through composition or free ratio to validation and the editor. The fixture puts the pages on
 * one root, where the step machine decides which is shown; a test opens a project, acts on the
 * shown page, then checks the flow's step, the project in memory and the saved file. The way into
 * the editor runs through process-wide hooks, which tests replace with counters and TearDown
 * clears. Many tests also save screenshots, which are written but not compared.
 */
#include "navigation/creation/CreationScreenFixture.h"

#include "navigation/StateElementAdapter.h"
#include "navigation/creation/CasesSizeModal.h"
#include "navigation/creation/CompositionSelector.h"
#include "navigation/creation/CreationData.h"
#include "navigation/creation/EditorEntry.h"
#include "navigation/creation/FormatDialog.h"
#include "navigation/creation/FormatItem.h"
#include "navigation/creation/FormatStepScreen.h"
#include "navigation/creation/FreeModeScreen.h"
#include "navigation/creation/OrientationModal.h"
#include "navigation/creation/PreCutButton.h"
#include "navigation/creation/PreCutPicker.h"
#include "navigation/creation/RatioPickerPanel.h"
#include "navigation/creation/RatioPreset.h"
#include "navigation/creation/ValidationScreen.h"
#include "ui/InputFieldPlus.h"
#include "ui/ToolTipManager.h"
#include "ui/ToolTipStackCustom.h"
#include "ui/ToggleButton.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace VEXO;
using namespace VEXO::Navigation;
using VEXO::Testing::CreationScreenTest;

namespace {

// Holds one instance of each creation page, all the size of the screen and lying on top of each
// other, so that visibility alone tells which step is open.
class CreationScreensTest : public CreationScreenTest {
protected:
    void SetUp() override
    {
        // The base comes first because the pages need its root, and the layers raised below exist
        // only after it has run.
        CreationScreenTest::SetUp();
        const CreationData& data = CreationData::Packaged();
        // One page for each format step, in the order of the packaged list. ShownPage reads the
        // first three by index, so the list must keep at least three steps.
        for (FlowStep step : CreationData::FormatSteps()) {
            auto* page = new FormatStepScreen(step, data, root.get());
            page->setGeometry(0, 0, 1366, 768);
            formatPages.push_back(page);
        }
        composition = new CompositionSelector(data, root.get());
        free = new FreeModeScreen(data, root.get());
        validation = new ValidationScreen(data, root.get());
        for (QWidget* page : std::initializer_list<QWidget*>{composition, free, validation})
            page->setGeometry(0, 0, 1366, 768);
        // The modal layer lies over the pages, as in the scene.
        modals->raise();
        // The raises run from bottom to top: modals over the pages, the overlay over the modals,
        // the toasts over everything. Without them the pages, created later, would cover the
        // layers.
        overlay->raise();
        toasts->raise();
    }
    void TearDown() override
    {
        // The hooks outlive a test and capture locals of its body by reference. Those locals are
        // already gone here, so the hooks are emptied before the rest is taken down.
        EditorEntry::SetHooks({});
        CreationScreenTest::TearDown();
    }
    FormatStepScreen* FormatPage(FlowStep step)
    {
        // Pages are found by object name, which is built from the step's name. A step without a
        // format page gives null.
        for (FormatStepScreen* page : formatPages)
            if (page->objectName() == QStringLiteral("FormatStep_%1").arg(StateManager::StepName(step)))
                return page;
        return nullptr;
    }
    // The single shown page, or null when none or several are shown.
    QWidget* ShownPage()
    {
        QWidget* shown = nullptr;
        int count = 0;
        // The list type is spelled out because the pages have different classes and need a common
        // pointer type.
        for (QWidget* page : std::initializer_list<QWidget*>{formatPages[0], formatPages[1], formatPages[2], composition, free, validation})
            if (StateElementAdapter::IsShown(page)) {
                shown = page;
                ++count;
            }
        // Two pages shown at once would be a mistake of the flow, so that case gives null too and
        // a comparison with the expected page fails.
        return count == 1 ? shown : nullptr;
    }
    // Chooses `format` on the shown format page through its card and dialog.
    void ChooseFormat(Format format)
    {
        // The ASSERTs below leave this helper only; the calling test goes on and meets the
        // consequences in its own checks.
        QWidget* page = ShownPage();
        ASSERT_NE(page, nullptr);
        auto* card = page->findChild<VEXO::Format::FormatItem*>(QStringLiteral("FormatItem_%1").arg(CreationData::FormatName(format)));
        ASSERT_NE(card, nullptr) << CreationData::FormatName(format).toStdString();
        QTest::mouseClick(card, Qt::LeftButton);
        auto* dialog = OpenModal<FormatDialog>();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->ChooseButton(), Qt::LeftButton);
        // Waiting for the dialog to close keeps a following OpenModal from finding this one still
        // open.
        ASSERT_TRUE(ModalClosed());
    }

    std::vector<FormatStepScreen*> formatPages;
    CompositionSelector* composition = nullptr;
    FreeModeScreen* free = nullptr;
    ValidationScreen* validation = nullptr;
};

TEST_F(CreationScreensTest, EachFormatStepShowsItsOwnCards)
{
    struct Case { Type type; FlowStep step; std::size_t cards; };
    const CreationData& data = CreationData::Packaged();
    // The expected card counts come from the same data that the pages are built from, so adding a
    // format does not break the test. SHORT and DISCOVER projects lead to the same page, EXPLORE
    // to another.
    for (const Case c : {Case{Type::SHORT, FlowStep::SHORT_FORMAT, data.FormatsOf(FlowStep::SHORT_FORMAT).size()},
                         Case{Type::DISCOVER, FlowStep::SHORT_FORMAT, data.FormatsOf(FlowStep::SHORT_FORMAT).size()},
                         Case{Type::EXPLORE, FlowStep::LONG_FORMAT, data.FormatsOf(FlowStep::LONG_FORMAT).size()}}) {
        NewProject(c.type);
        EXPECT_EQ(ShownPage(), FormatPage(c.step)) << StateManager::StepName(c.step).toStdString();
        EXPECT_EQ(FormatPage(c.step)->Items().size(), c.cards);
        projects->CloseActiveProject();
        EXPECT_EQ(ShownPage(), nullptr) << "closing the project hides the creation pages";
    }
    // A LONG project does not begin on a format page: it takes one step forward to reach its
    // cards.
    auto project = NewProject(Type::LONG);
    steps->NextStep(); // past the guide
    EXPECT_EQ(ShownPage(), FormatPage(FlowStep::ANY_FORMAT));
}

TEST_F(CreationScreensTest, ChoosingAFormatWritesItAndMovesTheFlowOn)
{
    auto project = NewProject(Type::SHORT);
    SetLanguage(GameManager::Language::ENGLISH);
    Shoot(QStringLiteral("creation-short-format-EN"));
    auto* card = FormatPage(FlowStep::SHORT_FORMAT)->findChild<VEXO::Format::FormatItem*>(QStringLiteral("FormatItem_YON_KOMA"));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
    auto* dialog = OpenModal<FormatDialog>();
    ASSERT_NE(dialog, nullptr);
    Shoot(QStringLiteral("creation-format-dialog-EN"));

    // Cancel leaves everything as it was; a new click opens a fresh dialog.
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    // The old dialog must have slid out first, or the next OpenModal could return it in place of
    // the fresh one.
    ASSERT_TRUE(ModalClosed());
    EXPECT_EQ(project->format, Format::NONE);
    EXPECT_EQ(CurrentStep(), FlowStep::SHORT_FORMAT);

    ChooseFormat(Format::YON_KOMA);
    EXPECT_EQ(project->format, Format::YON_KOMA);
    // Checked in memory above and on disk here, since a choice that was not saved would pass the
    // first check alone.
    EXPECT_EQ(Stored().format, Format::YON_KOMA);
    EXPECT_EQ(CurrentStep(), FlowStep::CHARACTERS_CREATION);
    EXPECT_EQ(Stored().creationStepState, int(FlowStep::CHARACTERS_CREATION)) << "the next step is written at once";
    // The characters step belongs to none of the six pages, so all of them must be hidden.
    EXPECT_EQ(ShownPage(), nullptr);
}

TEST_F(CreationScreensTest, CompositionShowsTheGroupOfTheFormat)
{
    // The group is given by its object name, so one comparison serves all three groups.
    struct Case { Format format; const char* group; };
    for (const Case c : {Case{Format::WAFFLE, "StandardGroup"}, Case{Format::INFINITE_SCROLLER, "ScrollGroup"},
                         Case{Format::BD_STRIP, "ShortGroup"}}) {
        NewProject(Type::EXPLORE);
        ChooseFormat(c.format);
        EXPECT_EQ(CurrentStep(), FlowStep::COMPOSING);
        EXPECT_EQ(ShownPage(), composition);
        // Each group is checked, not only the expected one: for WAFFLE, StandardGroup must be
        // shown while ScrollGroup and ShortGroup must be hidden.
        for (QWidget* group : {composition->ScrollGroup, composition->StandardGroup, composition->ShortGroup})
            EXPECT_EQ(StateElementAdapter::IsShown(group), group->objectName() == QLatin1String(c.group))
                << c.group << " / " << group->objectName().toStdString();
        projects->CloseActiveProject();
    }
}

// The endless page's tips wait for its composition page: the format is chosen a step earlier.
TEST_F(CreationScreensTest, PanelSizeTipsShowOnTheCompositionPageOnly)
{
    // The base fixture has no tooltip manager, so this test brings its own, created on the root.
    auto* tips = new Utilities::ToolTipManager(root.get());
    tips->SetToolTipOn(true);
    NewProject(Type::EXPLORE);
    ASSERT_EQ(CurrentStep(), FlowStep::LONG_FORMAT);
    // The format is set on the project directly, without the card and dialog. The flow therefore
    // stays on the format step while the composition page already learns of an endless format,
    // which is the moment its tips must hold back.
    projects->SetActiveProjectFormat(Format::INFINITE_SCROLLER);
    Step(10);
    EXPECT_FALSE(composition->tooltips->wasDisplayed);
    // Only the format step's own tip is up there.
    ASSERT_NE(tips->currentTip(), nullptr);
    EXPECT_EQ(tips->currentTip()->TextKey(), QStringLiteral("CP_tip_format_card"));
    // Only now does the composition page open, and its tips with it. The flag is checked at once,
    // the tip on screen after a few frames.
    steps->NextStep();
    EXPECT_EQ(ShownPage(), composition);
    EXPECT_TRUE(composition->tooltips->wasDisplayed);
    Step(10);
    ASSERT_NE(tips->currentTip(), nullptr);
    EXPECT_EQ(tips->currentTip()->TextKey(), QStringLiteral("TT_case_size"));
}

TEST_F(CreationScreensTest, OrientationTogglesAreExclusivePairsAndConfirmWritesThem)
{
    auto project = NewProject(Type::EXPLORE);
    ChooseFormat(Format::WAFFLE);
    // The starting state is portrait and left to right, with one toggle on in each pair.
    OrientationModal* o = composition->WaffleOrientation();
    EXPECT_TRUE(o->Portrait->isToggle());
    EXPECT_FALSE(o->Paysage->isToggle());
    EXPECT_TRUE(o->LeftRight->isToggle());
    EXPECT_FALSE(o->RightLeft->isToggle());

    QTest::mouseClick(o->Paysage, Qt::LeftButton);
    EXPECT_FALSE(o->vertical);
    EXPECT_FALSE(o->Portrait->isToggle()) << "landscape turns portrait off";
    QTest::mouseClick(o->RightLeft, Qt::LeftButton);
    EXPECT_FALSE(o->leftToRight);
    EXPECT_FALSE(o->LeftRight->isToggle());
    // Turning the chosen one off again chooses the other of its pair.
    QTest::mouseClick(o->RightLeft, Qt::LeftButton);
    EXPECT_TRUE(o->leftToRight);
    EXPECT_TRUE(o->LeftRight->isToggle());
    QTest::mouseClick(o->LeftRight, Qt::LeftButton);
    EXPECT_FALSE(o->leftToRight);
    Step(30);
    Shoot(QStringLiteral("creation-composition-waffle-EN"));

    // Confirming saves the choices and moves the flow on in the same click, so the file can be
    // read without running frames.
    QTest::mouseClick(o->ConfirmButton(), Qt::LeftButton);
    const ProjectData stored = Stored();
    EXPECT_FALSE(stored.isOrientationVertical);
    EXPECT_FALSE(stored.isReadingLeftToRigth);
    EXPECT_EQ(stored.format, Format::WAFFLE);
    EXPECT_EQ(CurrentStep(), FlowStep::VALIDATION);
}

TEST_F(CreationScreensTest, PanelSizeSliderAndScrollDirection)
{
    auto project = NewProject(Type::EXPLORE);
    ChooseFormat(Format::INFINITE_SCROLLER);
    CasesSizeModal* size = composition->CaseSize();
    // The label shows the slider's number while realsize holds the width derived from it, and the
    // two differ: 800p stands for 666.
    EXPECT_EQ(size->realsize, 666) << "untouched slider";
    EXPECT_EQ(size->sizeDisplay->text(), QStringLiteral("800p"));
    struct Case { int slider; const char* label; int real; };
    // The relation is not a straight scale. From 400 to 600 the real size grows by 145, from 600
    // to 800 by 146, and from 800 to 1000 by only 111. The values are therefore checked one by
    // one.
    for (const Case c : {Case{600, "600p", 520}, Case{1000, "1000p", 777}, Case{400, "400p", 375}}) {
        size->sizeSelector->setValue(c.slider);
        EXPECT_EQ(size->sizeDisplay->text(), QLatin1String(c.label));
        EXPECT_EQ(size->realsize, c.real);
    }
    // The keyboard moves the slider by its step.
    size->sizeSelector->setValue(600);
    QTest::keyClick(size->sizeSelector, Qt::Key_Right);
    EXPECT_EQ(size->CaseSize, 600 + CreationData::Packaged().caseSize.step);
    // Back to a value whose real size is known from the table, so the saved number can be checked
    // below.
    size->sizeSelector->setValue(1000);

    QTest::mouseClick(size->HorizontalToggle(), Qt::LeftButton);
    EXPECT_TRUE(size->isHorizontal);
    EXPECT_FALSE(size->VerticalToggle()->isToggle());
    Step(30);
    Shoot(QStringLiteral("creation-composition-scroll-EN"));
    QTest::mouseClick(size->ConfirmButton(), Qt::LeftButton);
    const ProjectData stored = Stored();
    // The file holds the real size, 777, and not the slider's 1000.
    EXPECT_EQ(stored.caseSize, 777);
    // The horizontal toggle has no field of its own in the file: it is stored as the orientation
    // not being vertical.
    EXPECT_FALSE(stored.isOrientationVertical);
    EXPECT_EQ(CurrentStep(), FlowStep::VALIDATION);
}

TEST_F(CreationScreensTest, FreeFormatRatioFromFieldsPresetsAndSwap)
{
    auto project = NewProject(Type::FREE);
    EXPECT_EQ(ShownPage(), free);
    Utilities::RatioPickerPanel* picker = free->Picker();
    EXPECT_EQ(picker->widthField->text(), QStringLiteral("256"));

    picker->widthField->selectAll();
    // The digits are typed one at a time and the page follows each edit; nothing here leaves the
    // field before the results are checked.
    QTest::keyClicks(picker->widthField, QStringLiteral("1920"));
    picker->heightField->selectAll();
    QTest::keyClicks(picker->heightField, QStringLiteral("1080"));
    // The labels show the reduced ratio: 1920 and 1080 share the divisor 120, which leaves 16 and
    // 9.
    EXPECT_EQ(picker->widthLabel->text(), QStringLiteral("16"));
    EXPECT_EQ(picker->heightLabel->text(), QStringLiteral("9"));
    // The preview's longer side is 256 and the other follows the ratio: 256 * 9 / 16 = 144.
    EXPECT_EQ(picker->page->size(), QSize(256, 144));
    // The project's ratio is height over width, 1080 / 1920 = 0.5625, not the other way round.
    EXPECT_FLOAT_EQ(project->caseRatio, 0.5625f) << "the ratio is given to the project at once";

    // A text that is not a number keeps the value; leaving the field shows it again.
    picker->heightField->selectAll();
    // The selected digits are replaced by the letter, so the field and the model disagree until
    // editing ends.
    QTest::keyClicks(picker->heightField, QStringLiteral("x"));
    EXPECT_EQ(picker->model.height, 1080);
    // Sent by hand, as the test does not move the keyboard focus away from the field.
    emit picker->heightField->editingFinished();
    EXPECT_EQ(picker->heightField->text(), QStringLiteral("1080"));

    QTest::mouseClick(free->SwitchButton(), Qt::LeftButton);
    EXPECT_EQ(picker->model.width, 1080);
    EXPECT_EQ(picker->model.height, 1920);
    // Swapping turns the preview too, from 256 x 144 to 144 x 256, the longer side staying at 256.
    EXPECT_EQ(picker->page->size(), QSize(144, 256));

    auto* preset = free->findChild<Utilities::RatioPreset*>(QStringLiteral("RatioPreset_3x4"));
    ASSERT_NE(preset, nullptr);
    QTest::mouseClick(preset, Qt::LeftButton);
    EXPECT_EQ(picker->widthField->text(), QStringLiteral("3"));
    EXPECT_EQ(picker->heightField->text(), QStringLiteral("4"));
    // For 3 x 4 the height is the longer side: 256 * 3 / 4 = 192 wide.
    EXPECT_EQ(picker->page->size(), QSize(192, 256));
    Shoot(QStringLiteral("creation-free-format-EN"));

    QTest::mouseClick(free->NextButton(), Qt::LeftButton);
    EXPECT_EQ(CurrentStep(), FlowStep::VALIDATION);
    // Height over width again, 4 / 3, so a portrait page has a ratio above one.
    EXPECT_FLOAT_EQ(Stored().caseRatio, 4.0f / 3.0f) << "the next step writes the ratio";
}

// The same page serves both projects, so numbers left from the first would leak into the second if
// opening a project did not reset them. The reset is to 256 x 256, a ratio of 1.
TEST_F(CreationScreensTest, ANewFreeProjectStartsFromItsOwnRatio)
{
    NewProject(Type::FREE, QStringLiteral("First"));
    free->Picker()->SetWidth(16);
    free->Picker()->SetHeight(9);
    projects->CloseActiveProject();
    auto second = NewProject(Type::FREE, QStringLiteral("Second"));
    EXPECT_EQ(free->Picker()->widthField->text(), QStringLiteral("256"));
    EXPECT_EQ(free->Picker()->heightField->text(), QStringLiteral("256"));
    EXPECT_FLOAT_EQ(second->caseRatio, 1.0f);
}

// Validation leads into the editor through the scene's hooks; a one-page explore project is
// then offered the pre-cut dialog, whose choice cuts the page.
TEST_F(CreationScreensTest, ValidationOpensTheEditorAndOffersThePreCut)
{
    int generated = 0, refreshed = 0, selected = 0, cut = 0;
    // The hooks are, in order: make the pages, refresh the editor, select a page, cut the page in
    // n. The first stands in for the page generator by adding one page and returning the result of
    // the save, which decides whether the flow goes on.
    EditorEntry::SetHooks({[&] {
                               ++generated;
                               auto page = std::make_shared<Serialization::PageData>();
                               page->id = QUuid::createUuid();
                               projects->AddPage(page, -1);
                               return projects->SaveActiveProject();
                           },
                           [&] { ++refreshed; }, [&] { ++selected; }, [&](int n) { cut = n; }});
    auto project = NewProject(Type::EXPLORE, QStringLiteral("Le grand voyage"));
    ChooseFormat(Format::WAFFLE);
    QTest::mouseClick(composition->WaffleOrientation()->ConfirmButton(), Qt::LeftButton);
    ASSERT_EQ(ShownPage(), validation);
    auto* name = validation->findChild<QLabel*>(QStringLiteral("ValidationProjectName"));
    EXPECT_EQ(name->text(), QStringLiteral("Le grand voyage"));
    // Forty of one of the widest letters is a hard case for the label's width. The text has to be
    // fitted to it, so the tooltip carries the full name.
    project->name = QString(40, QLatin1Char('W'));
    validation->Refresh();
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), ValidationScreen::NameWidth) << "the longest title fits";
    EXPECT_EQ(name->toolTip(), project->name);
    // The short name is put back before the screenshot and before the project is saved again.
    project->name = QStringLiteral("Le grand voyage");
    validation->Refresh();
    Shoot(QStringLiteral("creation-validation-EN"));

    QTest::mouseClick(validation->OpenButton(), Qt::LeftButton);
    QTest::mouseClick(validation->OpenButton(), Qt::LeftButton); // a second click while the overlay comes up
    // The pages are made some frames after the click, once the overlay is up, hence the generous
    // frame limit. The count of exactly one then proves that the second click was ignored.
    ASSERT_TRUE(Until([&] { return generated > 0; }, 400));
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(selected, 1) << "one page: the editor opens it";
    EXPECT_EQ(Stored().pagesId->size(), 1u);
    // The overlay must stop taking input before the dialog beneath it can be used.
    ASSERT_TRUE(Until([&] { return !overlay->BlocksInput(); }, 400));

    auto* picker = OpenModal<Utilities::PreCutPicker>();
    ASSERT_NE(picker, nullptr) << "an explore project is offered the pre-cut";
    ASSERT_EQ(picker->Buttons().size(), CreationData::Packaged().preCut.size());
    EXPECT_TRUE(picker->Buttons().front()->IsHighlighted()) << "the first cut is chosen at first";
    Utilities::PreCutButton* four = picker->findChild<Utilities::PreCutButton*>(QStringLiteral("PreCutButton4"));
    ASSERT_NE(four, nullptr);
    QTest::mouseClick(four, Qt::LeftButton);
    EXPECT_TRUE(four->IsHighlighted());
    // Highlighting is exclusive: choosing the cut in four takes it from the first button.
    EXPECT_FALSE(picker->Buttons().front()->IsHighlighted());
    Shoot(QStringLiteral("creation-precut-EN"));
    QTest::mouseClick(picker->ConfirmButton(), Qt::LeftButton);
    // The count started at zero, so a four can only have come through the hook on confirming.
    EXPECT_EQ(cut, 4);
    EXPECT_TRUE(ModalClosed());
}

TEST_F(CreationScreensTest, ValidationThatCannotSaveStaysAndSaysSo)
{
    bool refreshed = false;
    // The first hook reports a failed save. The flow must stop there, so the refresh hook only
    // records whether it was wrongly reached.
    EditorEntry::SetHooks({[] { return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("disk full")); },
                           [&] { refreshed = true; }, {}, {}});
    NewProject(Type::FREE);
    // The untouched ratio is a valid choice, so the free page can be left at once.
    QTest::mouseClick(free->NextButton(), Qt::LeftButton);
    ASSERT_EQ(CurrentStep(), FlowStep::VALIDATION);
    QTest::mouseClick(validation->OpenButton(), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return !overlay->IsLoading() && !overlay->BlocksInput(); }, 400));
    EXPECT_FALSE(refreshed);
    EXPECT_EQ(CurrentStep(), FlowStep::VALIDATION);
    // The user is told by a toast; its text is not checked here.
    ASSERT_FALSE(toasts->DisplayedToastQueue().empty());
}

// A walk through the pages to picture them in French. The few checks only make sure that the
// dialogs open and that the pictures can be saved.
TEST_F(CreationScreensTest, ScreenshotsInFrench)
{
    SetLanguage(GameManager::Language::FRENCH);
    NewProject(Type::LONG, QStringLiteral("Mon histoire"));
    steps->NextStep();
    Shoot(QStringLiteral("creation-any-format-FR"));
    auto* card = FormatPage(FlowStep::ANY_FORMAT)->findChild<VEXO::Format::FormatItem*>(QStringLiteral("FormatItem_BD_STRIP"));
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_NE(OpenModal<FormatDialog>(), nullptr);
    Shoot(QStringLiteral("creation-format-dialog-FR"));
    // Dismissing chooses nothing, so the flow stays on the format page and ChooseFormat can click
    // a card there.
    Utilities::ModalManager::DissMissModal();
    ASSERT_TRUE(ModalClosed());
    ChooseFormat(Format::INFINITE_SCROLLER);
    // Jumps over the steps that lie between the format and the composition of a LONG project.
    steps->GoToStep(FlowStep::COMPOSING);
    Step(30);
    Shoot(QStringLiteral("creation-composition-scroll-FR"));
    // Changing the format while the composition page is open switches its group in place, so one
    // visit to the page yields a picture of each group.
    projects->SetActiveProjectFormat(Format::WAFFLE);
    Shoot(QStringLiteral("creation-composition-waffle-FR"));
    projects->SetActiveProjectFormat(Format::COMIC_STRIP);
    Shoot(QStringLiteral("creation-composition-short-FR"));
    steps->GoToStep(FlowStep::VALIDATION);
    Shoot(QStringLiteral("creation-validation-FR"));
    projects->CloseActiveProject();
    NewProject(Type::FREE);
    Shoot(QStringLiteral("creation-free-format-FR"));
    NewProject(Type::SHORT);
    Shoot(QStringLiteral("creation-short-format-FR"));
    // Shown directly, without passing through validation and the editor hooks.
    Utilities::ModalManager::ShowModal(new Utilities::PreCutPicker(CreationData::Packaged().preCut));
    ASSERT_NE(OpenModal<Utilities::PreCutPicker>(), nullptr);
    Shoot(QStringLiteral("creation-precut-FR"));
}

} // namespace
