/*
 * Tests the desktop title bar and its phone counterpart: which title and second line they show,
 * which buttons a project type gets, and how a name is edited in place. SetUp puts both bars on
 * the fixture's root window, and the tests then change the tab, the project or the language
 * elsewhere and read the result from the bars' labels. Renames are compared in up to three places,
 * the bar, the project in memory and the stored record, because a refused or abandoned edit must
 * leave the last two alone.
 */
#include "navigation/creation/CreationScreenFixture.h"

#include "core/InputKeyFilter.h"
#include "navigation/titlebar/ActiveProjectDisplay.h"
#include "navigation/titlebar/ProjectBar.h"
#include "navigation/titlebar/ProjectBarButton.h"
#include "navigation/titlebar/ProjectBarMobile.h"
#include "ui/InputFieldPlus.h"
#include "ui/Toast.h"

#include <QLabel>
#include <QPushButton>

using namespace VEXO;
using namespace VEXO::Navigation;
using Tab = StateManager::NavBarTabState;

namespace {

class ProjectBarTest : public Testing::CreationScreenTest {
protected:
    void SetUp() override
    {
        CreationScreenTest::SetUp();
        // The keyboard reaches the action stacks as in the application.
        keyFilter = InputKeyFilter::Install();
        auto* top = new QWidget(root.get());
        top->setObjectName(QStringLiteral("TopBarBackdrop"));
        top->setGeometry(0, 0, 1366, 72);
        top->setAttribute(Qt::WA_StyledBackground);
        top->setStyleSheet(QStringLiteral("QWidget#TopBarBackdrop { background: white; border-bottom: 1px solid #e2e2e8; }"));
        bar = new ProjectBar(ProjectBar::TitleFormat::Section, root.get());
        mobile = new ProjectBarMobile(root.get());
        mobile->move(80, 200);
        // A braced list needs one element type, so the two bars are cast to the QWidget pointer
        // that top already is.
        for (QWidget* w : {top, static_cast<QWidget*>(bar), static_cast<QWidget*>(mobile)})
            w->show();
        // The bars only listen to tabs someone shows; the chrome's tab buttons do so in the scene.
        tabs = StateManager::OnTabChanged.Subscribe([](Tab) {});
        root->activateWindow();
        // Typed keys reach a focused widget only in an active window. A failure here is fatal in
        // SetUp, so the test body is then not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
        // Comes after the new widgets are made, so that they don't cover the toasts.
        toasts->raise();
    }
    void TearDown() override
    {
        // The listener and the key filter go before the base class takes down what SetUp built
        // first.
        tabs.Reset();
        delete keyFilter;
        CreationScreenTest::TearDown();
    }
    // The format is set second because it is applied to the active project, which NewProject has
    // to provide. The returned pointer lets a test compare the name in memory with the stored one.
    std::shared_ptr<ProjectData> Open(Type type, Format format, const QString& name)
    {
        auto project = NewProject(type, name);
        projects->SetActiveProjectFormat(format);
        return project;
    }
    // A key through the window, as the keyboard delivers it, so the action stacks hear it.
    void Key(Qt::Key key)
    {
        // The window handle is null until root has a native window, so Key can be used only once
        // root has been shown.
        QTest::keyClick(root->windowHandle(), key);
        Step(2);
    }
    QString LastToast() const
    {
        const auto& queue = toasts->DisplayedToastQueue();
        // An empty queue or a null last entry gives an empty string, so a comparison fails with a
        // message instead of reading through null.
        return queue.empty() || !queue.back() ? QString() : queue.back()->Content();
    }

    // Deleted by hand in TearDown, unlike the two bars, which are children of root and go with it.
    QObject* keyFilter = nullptr;
    ProjectBar* bar = nullptr;
    ProjectBarMobile* mobile = nullptr;
    Subscription tabs;
};

TEST_F(ProjectBarTest, NamesWhereTheUserIs)
{
    EXPECT_EQ(bar->currentTitleFormat, ProjectBar::TitleFormat::Section);
    EXPECT_EQ(bar->projectTitle->text(), QStringLiteral("My projects"));
    Shoot(QStringLiteral("titlebar-projects-EN"));

    steps->DisplayTab(Tab::CREATE_PROJECT);
    EXPECT_EQ(bar->projectTitle->text(), QStringLiteral("New project"));
    // The project is only pending here, yet the bar already shows its name. The ampersand is
    // deliberate: Qt can take it as a shortcut mark, and the checks expect it to come through
    // unchanged.
    projects->CreateNewProject(QStringLiteral("Tom & Jerry : 2"), Format::NONE);
    EXPECT_EQ(bar->currentTitleFormat, ProjectBar::TitleFormat::Project) << "the pending project's name";
    EXPECT_EQ(bar->ShownName(), QStringLiteral("Tom & Jerry : 2"));
    EXPECT_EQ(bar->projectInfos->text(), QStringLiteral("Choose a format"));

    // Turns the pending project into an open one. No DisplayTab call follows, so opening itself
    // has to move the tab on from CREATE_PROJECT.
    projects->NewShortProject();
    EXPECT_EQ(steps->GetCurrentTab(), Tab::ACTIVE_PROJECT) << "an opened project shows its tab";
    EXPECT_TRUE(display->isProjectSelected);
    projects->SetActiveProjectFormat(Format::MEME);
    EXPECT_EQ(bar->ShownName(), QStringLiteral("Tom & Jerry : 2")) << "a name is never read as markup";
    EXPECT_EQ(bar->placeholder->text(), QStringLiteral("Tom & Jerry : 2"));
    EXPECT_EQ(bar->projectInfos->text(), QStringLiteral("Short project - Meme"));
    // The phone bar has one label for both lines, so the name and the type line are joined by a
    // line break.
    EXPECT_EQ(mobile->projectTitle->text(), QStringLiteral("Tom & Jerry : 2\nShort project - Meme"));
    Shoot(QStringLiteral("titlebar-project-EN"));

    // Only the tab changes. The title therefore has to follow the tab as well as the active
    // project, and the second line must be emptied or the old one would linger.
    steps->DisplayTab(Tab::OPEN_PROJECT);
    EXPECT_EQ(bar->currentTitleFormat, ProjectBar::TitleFormat::Section) << "the project list, project still open";
    EXPECT_EQ(bar->projectTitle->text(), QStringLiteral("My projects"));
    EXPECT_EQ(bar->projectInfos->text(), QString());
    EXPECT_EQ(mobile->projectTitle->text(), QStringLiteral("My projects"));

    // Goes back to the project's tab first, since the list has no second line in which the new
    // language could show.
    steps->DisplayTab(Tab::ACTIVE_PROJECT);
    SetLanguage(GameManager::Language::FRENCH);
    EXPECT_EQ(bar->projectInfos->text(), QStringLiteral("Projet court - Mème")) << "redrawn in the new language";
    Shoot(QStringLiteral("titlebar-project-FR"));
    projects->CloseActiveProject();
    EXPECT_EQ(bar->projectTitle->text(), QStringLiteral("Mes projets"));
    EXPECT_FALSE(display->isProjectSelected);
    Shoot(QStringLiteral("titlebar-projects-FR"));
}

// A free project given another format names both, apart, in the bar and on the phone bar.
TEST_F(ProjectBarTest, AFreeProjectOfAnotherFormatNamesBoth)
{
    Open(Type::FREE, Format::WAFFLE, QStringLiteral("Grid"));
    EXPECT_EQ(bar->projectInfos->text(), QStringLiteral("Free format - Waffle grid"));
    EXPECT_EQ(mobile->projectTitle->text(), QStringLiteral("Grid\nFree format - Waffle grid"));
    Shoot(QStringLiteral("titlebar-free-waffle-EN"));
    SetLanguage(GameManager::Language::FRENCH);
    EXPECT_EQ(bar->projectInfos->text(), QStringLiteral("Format libre - Gaufrier"));
    Shoot(QStringLiteral("titlebar-free-waffle-FR"));
}

TEST_F(ProjectBarTest, ButtonsByProjectType)
{
    struct Case { Type type; bool characters; bool script; };
    // LONG gets both buttons, SHORT the characters alone, and the other three types neither. The
    // phone bar's character button stays hidden throughout, even for LONG.
    for (const Case c : {Case{Type::LONG, true, true}, Case{Type::SHORT, true, false}, Case{Type::FREE, false, false},
                         Case{Type::DISCOVER, false, false}, Case{Type::EXPLORE, false, false}}) {
        Open(c.type, Format::BD_STRIP, QStringLiteral("P%1").arg(int(c.type)));
        // isVisible() is true only when the parents are shown too, which SetUp has seen to.
        EXPECT_EQ(bar->CharacterButton->isVisible(), c.characters) << int(c.type);
        EXPECT_EQ(bar->ScriptButton->isVisible(), c.script) << int(c.type);
        EXPECT_FALSE(mobile->CharacterButton->isVisible());
        projects->CloseActiveProject();
        EXPECT_FALSE(bar->CharacterButton->isVisible());
    }
    // LONG is the one type in the table with both buttons, so both clicks can be tried on a single
    // project.
    auto project = Open(Type::LONG, Format::BD_STRIP, QStringLiteral("Long"));
    QTest::mouseClick(bar->ScriptButton, Qt::LeftButton);
    EXPECT_EQ(CurrentStep(), FlowStep::SCRIPTING);
    QTest::mouseClick(bar->CharacterButton, Qt::LeftButton);
    EXPECT_EQ(CurrentStep(), FlowStep::CHARACTERS_CREATION);
}

TEST_F(ProjectBarTest, RenameInPlaceWritesTheRecordAndHoldsTheKeys)
{
    auto project = Open(Type::SHORT, Format::MEME, QStringLiteral("Old name"));
    // The depth before the edit, compared again after Return. An entry left behind by the edit
    // would keep taking the arrow keys from whoever had them before.
    const std::size_t arrows = input.StackSize(InputManager::InputAction::MoveLeft);
    QTest::mouseClick(bar->placeholder, Qt::LeftButton);
    ASSERT_TRUE(bar->IsEditing());
    EXPECT_TRUE(bar->projectTitleInputField->isVisible());
    EXPECT_FALSE(bar->placeholder->isVisible());
    EXPECT_EQ(bar->projectTitleInputField->text(), QStringLiteral("Old name"));
    // At least one entry, not exactly one, because a stack may already hold entries from before
    // the edit.
    for (auto action : {InputManager::InputAction::MoveRight, InputManager::InputAction::MoveLeft, InputManager::InputAction::MoveUp,
                        InputManager::InputAction::MoveDown, InputManager::InputAction::Confirm, InputManager::InputAction::Delete,
                        InputManager::InputAction::Abort})
        EXPECT_GE(input.StackSize(action), 1u);

    // The test selects nothing itself, so opening the edit must select the whole old name.
    // Otherwise the typed text would be added to it, as in "Old nameWhat now?".
    QTest::keyClicks(bar->projectTitleInputField, QStringLiteral("What now?"));
    Step(30);
    Shoot(QStringLiteral("titlebar-rename-EN"));
    Key(Qt::Key_Return);
    EXPECT_FALSE(bar->IsEditing());
    EXPECT_EQ(project->name, QStringLiteral("What now?"));
    EXPECT_EQ(Stored().name, QStringLiteral("What now?")) << "written at once";
    EXPECT_EQ(bar->ShownName(), QStringLiteral("What now?"));
    EXPECT_TRUE(bar->placeholder->isVisible());
    EXPECT_EQ(input.StackSize(InputManager::InputAction::MoveLeft), arrows) << "the keys go back";

    // Escape gives the old name back; so does an empty name, without a write.
    QTest::mouseClick(bar->placeholder, Qt::LeftButton);
    QTest::keyClicks(bar->projectTitleInputField, QStringLiteral("Never"));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(bar->IsEditing());
    EXPECT_EQ(bar->ShownName(), QStringLiteral("What now?"));
    QTest::mouseClick(bar->placeholder, Qt::LeftButton);
    // Leaves the field empty for Return. Unlike a refused name, an empty one ends the edit and
    // keeps the last name.
    bar->projectTitleInputField->selectAll();
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_FALSE(bar->IsEditing());
    EXPECT_EQ(Stored().name, QStringLiteral("What now?"));
    EXPECT_EQ(bar->ShownName(), QStringLiteral("What now?"));
}

TEST_F(ProjectBarTest, ARefusedNameKeepsWhatWasTyped)
{
    Open(Type::FREE, Format::FREE, QStringLiteral("Taken"));
    projects->CloseActiveProject();
    // Refreshes the known projects while "Taken" is closed, so that its name is among those the
    // rename is checked against.
    projects->UpdateAvailableProjects();
    auto project = Open(Type::FREE, Format::FREE, QStringLiteral("Mine"));
    QTest::mouseClick(bar->placeholder, Qt::LeftButton);
    // Lower case on purpose: "taken" must collide with "Taken", so the comparison can't depend on
    // case.
    QTest::keyClicks(bar->projectTitleInputField, QStringLiteral("taken"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(bar->IsEditing()) << "still editing";
    EXPECT_EQ(bar->projectTitleInputField->text(), QStringLiteral("taken"));
    EXPECT_EQ(LastToast(), GameManager::GetTextForKey(QStringLiteral("TO_name_exists")));
    EXPECT_EQ(project->name, QStringLiteral("Mine"));
    EXPECT_EQ(Stored().name, QStringLiteral("Mine"));

    // A control character pasted in is refused the same way.
    bar->projectTitleInputField->setText(QStringLiteral("Bad") + QChar(0x0007));
    Key(Qt::Key_Return);
    EXPECT_EQ(LastToast(), GameManager::GetTextForKey(QStringLiteral("TO_invalid_title")));
    EXPECT_EQ(Stored().name, QStringLiteral("Mine"));

    // Both refusals left the edit open, so new text can be set without another click. "Taken 2"
    // passes because only a match of the whole name counts, not a shared beginning.
    bar->projectTitleInputField->setText(QStringLiteral("Taken 2"));
    Key(Qt::Key_Return);
    EXPECT_FALSE(bar->IsEditing());
    EXPECT_EQ(Stored().name, QStringLiteral("Taken 2"));
    EXPECT_EQ(bar->projectTitleInputField->maxLength(), ProjectManager::MaxTitleLength);

    // The longest name fits the bar, elided, and is still whole in the record.
    const QString longest(ProjectManager::MaxTitleLength, QLatin1Char('W'));
    // Renames directly, without opening the edit; a true result means that the name was accepted.
    ASSERT_TRUE(bar->EditProjectTitle(longest));
    EXPECT_EQ(Stored().name, longest);
    // The shortened text is what the label itself holds, so its width can be measured against the
    // label. Wide letters at full length make sure that there is something to cut.
    EXPECT_LE(bar->placeholder->fontMetrics().horizontalAdvance(bar->placeholder->text()), bar->placeholder->width());
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(bar->placeholder->text().endsWith(QChar(0x2026)));
}

} // namespace
