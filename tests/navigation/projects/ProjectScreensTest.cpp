/*
 * Drives the project list and the creation screen with real clicks and keystrokes and checks the
 * outcome in three places: the widgets, the managers and the files on disk. List tests usually
 * store projects first, build the screen, act on a card and then wait for the overlay to finish.
 * Creation tests start at the naming step and go on through a type card. Cover tests answer a
 * scripted file picker in place of a real dialog. Tests that edit a record on disk must refresh
 * the store's list afterwards, as the cards show that list.
 */
#include "navigation/projects/ProjectScreenFixture.h"

#include "core/serialization/SerialisationManager.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/UserFlow.h"
#include "navigation/projects/CreateProjectButton.h"
#include "navigation/projects/NewProjectCard.h"
#include "navigation/projects/ProjectCreationScreen.h"
#include "navigation/projects/ProjectFilter.h"
#include "navigation/projects/ProjectItem.h"
#include "navigation/projects/ProjectTypeCard.h"
#include "navigation/projects/ProjectTypeIcon.h"
#include "navigation/projects/ProjectsDisplay.h"
#include "navigation/projects/ProjectsScreen.h"
#include "ui/AlertModal.h"
#include "ui/InputFieldPlus.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace VEXO;
using namespace VEXO::Navigation;

namespace {

// Adds the list screen and shortcuts to its cards, filter and alerts. The screen is built by
// MakeScreen and not in SetUp, so that a test can store its projects beforehand.
class ProjectsScreenTest : public Testing::ProjectScreenTest {
protected:
    ProjectsScreen* MakeScreen()
    {
        screen = new ProjectsScreen(root.get());
        screen->setGeometry(root->rect());
        // The screen is the newest child of `root` and would cover the older ones, so overlay,
        // toasts and modals are raised above it again.
        overlay->raise();
        toasts->raise();
        modals->raise();
        root->show();
        QCoreApplication::processEvents();
        return screen;
    }
    ProjectsDisplay* List() const { return screen->Display(); }
    // Indexes the whole pool, hidden cards included, so it can differ from the i-th shown card
    // once a filter or a shorter list applies. An index out of range throws.
    ProjectItem* Card(int i) const { return List()->Pool().at(i); }
    // Finds a descendant by object name and type. The result is null when there is none, which
    // Click reports as a failure.
    template <class W>
    W* In(QWidget* parent, const char* name) const { return parent->findChild<W*>(QLatin1String(name)); }
    std::vector<QString> ShownTitles() const
    {
        std::vector<QString> titles;
        for (ProjectItem* card : List()->ShownCards())
            titles.push_back(card->Title());
        return titles;
    }
    void TypeFilter(const QString& text)
    {
        UI::InputFieldPlus* input = screen->Filter()->Input();
        // Clearing first means that an empty text resets the filter: no key is typed after it.
        // Other texts arrive key by key, as from a user.
        input->clear();
        QTest::keyClicks(input, text);
        QCoreApplication::processEvents();
    }
    // Clicks the confirm (true) or cancel button of the alert on show.
    void AnswerAlert(bool confirm)
    {
        // The alert on show is the newest; earlier ones may still be on their way out.
        const auto alerts = root->findChildren<Utilities::AlertModal*>();
        ASSERT_FALSE(alerts.isEmpty());
        Utilities::AlertModal* alert = alerts.back();
        QPushButton* chosen = confirm ? alert->continueButton() : alert->cancelButton();
        ASSERT_TRUE(chosen);
        // The button text confirms that this is the deletion alert before it is answered.
        EXPECT_EQ(chosen->text(), confirm ? Text("ED_delete").toUpper() : Text("GE_cancel").toUpper());
        Click(chosen);
        // Runs the frame clock on, so that the answer has taken effect before the caller looks at
        // the list.
        Step(40);
    }

    ProjectsScreen* screen = nullptr;
};

TEST_F(ProjectsScreenTest, CardsShowTheStoreListInOrderWithTheNewProjectCardLast)
{
    MakeProject(QStringLiteral("Crabe"), Type::SHORT, Format::COMIC_STRIP);
    MakeProject(QStringLiteral("Zoo"), Type::LONG, Format::YON_KOMA);
    MakeProject(QStringLiteral("Abeille"), Type::FREE, Format::FREE);
    MakeScreen();

    const auto& store = projects->AvailableProjects();
    // Must be fatal, because the loop below uses the store's indices on the shown cards.
    ASSERT_EQ(List()->ShownCards().size(), store.size());
    for (std::size_t i = 0; i < store.size(); ++i) {
        ProjectItem* card = List()->ShownCards()[i];
        // Compares pointers: the card holds the store's own record, not an equal copy.
        EXPECT_EQ(card->Project(), store[i]) << "the i-th card shows the i-th project";
        EXPECT_EQ(card->DateText(), store[i]->lastSaved);
    }
    for (ProjectItem* card : List()->ShownCards()) {
        if (card->Title() == QStringLiteral("Crabe")) {
            EXPECT_EQ(card->FormatText(), Text("CP_comic_strip") + QStringLiteral(" (3 ") + Text("SB_cases").toLower() + QStringLiteral(")"));
            EXPECT_EQ(card->PagesText(), QStringLiteral("3"));
        } else if (card->Title() == QStringLiteral("Zoo")) {
            EXPECT_EQ(card->PagesText(), QStringLiteral("4"));
        } else {
            // The language table may hold this text with a lower-case first letter, so only the
            // raised first letter is checked.
            EXPECT_TRUE(card->FormatText().startsWith(Text("CP_select_custom").left(1).toUpper()));
        }
    }
    // The new-project card comes after the last card in reading order.
    const QPoint last = List()->ShownCards().back()->pos();
    // A lower row, or the same row further right, counts as later. This holds for whatever number
    // of columns the width allows.
    const QPoint newCard = List()->NewProjectButton()->pos();
    EXPECT_TRUE(newCard.y() > last.y() || (newCard.y() == last.y() && newCard.x() > last.x()));
    EXPECT_FALSE(List()->EmptyListHint()->isVisible());
}

TEST_F(ProjectsScreenTest, ShorterListHidesSurplusCardsAndTheFilterNeverBringsThemBack)
{
    // Kept in the order of creation, because the store's list may be ordered differently; the
    // deletions below go by id.
    std::vector<std::shared_ptr<ProjectData>> made;
    for (const char* name : {"Crabe", "Zoo", "Abeille", "Crabe bis", "Zoo bis"})
        made.push_back(MakeProject(QString::fromLatin1(name), Type::SHORT));
    MakeScreen();
    ASSERT_EQ(List()->ShownCards().size(), 5u);

    // Two projects go: the list is rebuilt from disk.
    for (int i = 3; i < 5; ++i) {
        bool done = false;
        // The deletion reports through a callback, so the event loop has to run until the flag is
        // set.
        projects->DeleteProject(made[i]->id, [&](Result) { done = true; });
        ASSERT_TRUE(Until([&] { return done; }));
    }
    EXPECT_EQ(List()->Pool().size(), 5u) << "cards are pooled, never destroyed by a refresh";
    EXPECT_EQ(List()->ShownCards().size(), 3u);

    TypeFilter(QStringLiteral("ab"));
    for (const QString& title : ShownTitles())
        EXPECT_TRUE(title.contains(QStringLiteral("ab"), Qt::CaseInsensitive));
    // Three of the five names contain "ab", but "Crabe bis" is deleted. A count of 3 would mean
    // that its surplus card had been brought back.
    EXPECT_EQ(ShownTitles().size(), 2u) << "Crabe and Abeille, never the deleted Crabe bis";
    EXPECT_TRUE(List()->NewProjectButton()->isHidden());
    EXPECT_TRUE(List()->NoProjectsDisplay()->isHidden());

    TypeFilter(QStringLiteral("nothing like it"));
    EXPECT_TRUE(ShownTitles().empty());
    EXPECT_FALSE(List()->NoProjectsDisplay()->isHidden());
    EXPECT_TRUE(List()->NewProjectButton()->isHidden());

    // The cleared filter must undo both earlier filters and still leave the two surplus cards
    // hidden, giving 3 and not 5.
    TypeFilter(QString());
    EXPECT_EQ(ShownTitles().size(), 3u) << "each project on exactly one card";
    EXPECT_TRUE(List()->NoProjectsDisplay()->isHidden());
    EXPECT_FALSE(List()->NewProjectButton()->isHidden());
}

TEST_F(ProjectsScreenTest, ReusedCardShowsTheBadgeOfItsNewProjectsType)
{
    MakeProject(QStringLiteral("One"), Type::SHORT);
    MakeScreen();
    ProjectItem* card = Card(0);
    // NONE comes just before the last LONG, so the final step checks that a hidden badge is shown
    // again when the card is reused. Neighbouring entries differ, so each step needs a real
    // change.
    const Type order[] = {Type::LONG, Type::DISCOVER, Type::SHORT, Type::EXPLORE, Type::FREE, Type::NONE, Type::LONG};
    for (Type type : order) {
        // Each step gives the card a fresh copy, which leaves the store's record unchanged.
        auto project = std::make_shared<ProjectData>(*projects->AvailableProjects()[0]);
        project->projectType = type;
        card->SetProject(project);
        EXPECT_EQ(card->TypeIcon()->Type(), type);
        EXPECT_EQ(card->TypeIcon()->isHidden(), type == Type::NONE) << int(type);
    }
}

TEST_F(ProjectsScreenTest, ClickingACardOpensItAtItsStoredStepAndClearsTheFilter)
{
    auto project = MakeProject(QStringLiteral("Crabe"), Type::LONG);
    // The step is stored as a number in the record. It is written straight to project.xml and the
    // list is then reread, so the card gets its step from disk.
    project->creationStepState = int(FlowStep::SCRIPTING);
    ASSERT_TRUE(Serialization::SerialisationManager::SaveProject(ProjectFolder(project->id) + QStringLiteral("/project.xml"), *project));
    projects->UpdateAvailableProjects();
    MakeScreen();
    TypeFilter(QStringLiteral("cra"));
    ASSERT_EQ(ShownTitles().size(), 1u);

    Click(List()->ShownCards()[0]);
    // Opening continues behind the overlay, so both conditions are needed: the project is selected
    // and the overlay has finished.
    ASSERT_TRUE(Until([&] { return projects->IsProjectSelected() && !overlay->IsLoading(); }));
    EXPECT_EQ(projects->ActiveProject()->name, QStringLiteral("Crabe"));
    EXPECT_EQ(steps->GetCurrentStep(), FlowStep::SCRIPTING);
    EXPECT_TRUE(screen->Filter()->Input()->text().isEmpty()) << "opening a project empties the filter";
}

TEST_F(ProjectsScreenTest, OpeningAnotherProjectSavesTheOpenWorkFirstAndStaysWhenThatFails)
{
    MakeProject(QStringLiteral("First"), Type::SHORT);
    MakeProject(QStringLiteral("Second"), Type::SHORT);
    MakeScreen();
    ProjectItem* first = nullptr;
    ProjectItem* second = nullptr;
    // The conditional picks which pointer to assign. Any title other than "First" goes to
    // `second`, which works because exactly two projects exist.
    for (ProjectItem* card : List()->ShownCards())
        (card->Title() == QStringLiteral("First") ? first : second) = card;
    Click(first);
    ASSERT_TRUE(Until([&] { return projects->IsProjectSelected() && !overlay->IsLoading(); }));

    int saves = 0;
    bool saveWorks = false;
    // The saver captures the counter and the switch by reference, so flipping `saveWorks` later
    // changes its answer without installing it again.
    LeaveProject::SetSaver([&] {
        ++saves;
        return saveWorks ? Result::Ok() : Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("disk full"));
    });
    Click(second);
    // Nothing is expected to change here, so there is no condition to wait for. A fixed run of
    // frames gives a wrongly opened project time to show up.
    Step(60);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(projects->ActiveProject()->name, QStringLiteral("First")) << "a failed save keeps the open project";
    EXPECT_EQ(LastToast(), Text("TO_save_failed"));

    saveWorks = true;
    Click(second);
    ASSERT_TRUE(Until([&] { return projects->ActiveProject() && projects->ActiveProject()->name == QStringLiteral("Second") && !overlay->IsLoading(); }));
    // One save per attempt: the failed one and the successful one. Opening the first project is
    // not counted, as the saver was installed after it.
    EXPECT_EQ(saves, 2);
}

TEST_F(ProjectsScreenTest, DeletionAsksFirstThenRemovesTheCardBehindTheOverlay)
{
    auto doomed = MakeProject(QStringLiteral("Doomed"), Type::SHORT);
    MakeProject(QStringLiteral("Kept"), Type::SHORT);
    MakeScreen();
    ProjectItem* card = nullptr;
    // The card is looked up by title, since its place in the list depends on the store's order.
    for (ProjectItem* c : List()->ShownCards())
        if (c->Title() == QStringLiteral("Doomed"))
            card = c;
    ASSERT_TRUE(card);

    Click(In<QPushButton>(card, "ProjectDelete"));
    AnswerAlert(false);
    EXPECT_EQ(List()->ShownCards().size(), 2u) << "cancel changes nothing";
    EXPECT_TRUE(QFile::exists(ProjectFolder(doomed->id) + QStringLiteral("/project.xml")));

    Click(In<QPushButton>(card, "ProjectDelete"));
    AnswerAlert(true);
    // Accepts both timings: the deletion may still be running behind the overlay or may already be
    // complete.
    EXPECT_TRUE(overlay->IsLoading() || projects->AvailableProjects().size() == 1);
    // Allows more rounds than the default 400, as the files must be gone, the list rebuilt and the
    // overlay finished.
    ASSERT_TRUE(Until([&] { return projects->AvailableProjects().size() == 1 && !overlay->IsLoading(); }, 2000));
    EXPECT_EQ(ShownTitles(), (std::vector<QString>{QStringLiteral("Kept")}));
    EXPECT_FALSE(QFile::exists(ProjectFolder(doomed->id) + QStringLiteral("/project.xml")));
    EXPECT_EQ(LastToast(), Text("TO_project_deletion_success"));
}

// Adds a temporary directory for the pictures to pick. It lies outside the project folders, so a
// cover found beside a project must have been copied there.
class ProjectCoverScreenTest : public ProjectsScreenTest {
protected:
    QString PictureFile(int w, int h)
    {
        QImage picture(w, h, QImage::Format_ARGB32);
        picture.fill(QColor(240, 120, 20));
        // The size is part of the name, so pictures of different sizes in one test do not
        // overwrite each other.
        const QString path = pictures.filePath(QStringLiteral("pick%1x%2.png").arg(w).arg(h));
        picture.save(path);
        return path;
    }
    QTemporaryDir pictures;
};

TEST_F(ProjectCoverScreenTest, PickedCoverIsWrittenBesideTheProjectAndNamedInItsRecord)
{
    auto project = MakeProject(QStringLiteral("Crabe"), Type::SHORT);
    MakeScreen();
    ProjectItem* card = Card(0);
    EXPECT_FALSE(card->CoverShown());

    Click(In<QPushButton>(card, "ProjectEditCover"));
    // The pick button belongs to the edit mode, so that mode has to be on before the next click.
    ASSERT_TRUE(card->IsEditing());
    Click(In<QPushButton>(card, "ProjectCoverPick"));
    // The scripted picker holds the request until the test calls Choose or Cancel, which lets the
    // state in between be checked.
    ASSERT_TRUE(picker->HasPending());
    picker->Choose(PictureFile(1024, 768));
    QCoreApplication::processEvents();

    EXPECT_FALSE(card->IsEditing());
    // The cover is named after the project id, not after the picked file, which was called
    // pick1024x768.png.
    const QString file = ProjectFolder(project->id) + QLatin1Char('/') + project->id + QStringLiteral(".png");
    EXPECT_EQ(QImage(file).size(), QSize(256, 192)) << "the gallery picture is constrained to 256";
    // Reads the record back from disk into a fresh object, so a change made only in memory would
    // not pass.
    Serialization::ProjectData stored;
    ASSERT_TRUE(Serialization::SerialisationManager::LoadProject(ProjectFolder(project->id) + QStringLiteral("/project.xml"), stored));
    EXPECT_EQ(stored.profileImagePath, project->id + QStringLiteral(".png"));
    EXPECT_TRUE(card->CoverShown());
    // 4:3 is taller than the 236 x 148 cover: it keeps the width and overflows downwards.
    EXPECT_NEAR(card->CoverSize().width(), 236.0, 1e-6);
    // The stored cover is 256 x 192. The factors are 236 / 256 = 0.922 and 148 / 192 = 0.771; the
    // larger one gives 192 x 236 / 256 = 177.
    EXPECT_NEAR(card->CoverSize().height(), 177.0, 1e-6);

    // A new list shows the cover from the record.
    projects->UpdateAvailableProjects();
    EXPECT_TRUE(Card(0)->CoverShown());
}

TEST_F(ProjectCoverScreenTest, CancelledPickAndAbortKeepWhatWasThere)
{
    MakeProject(QStringLiteral("Crabe"), Type::SHORT);
    MakeScreen();
    ProjectItem* card = Card(0);
    Click(In<QPushButton>(card, "ProjectEditCover"));
    Click(In<QPushButton>(card, "ProjectCoverPick"));
    picker->Cancel();
    EXPECT_FALSE(card->IsPicking()) << "a cancelled pick leaves nothing pending";
    // Cancelling the picker ends only the pick. The card stays in edit mode until its own cancel
    // button is clicked.
    EXPECT_TRUE(card->IsEditing());
    Click(In<QPushButton>(card, "ProjectCoverPick"));
    // The count shows that the second click reached the picker and was not swallowed by a pick
    // still marked as pending.
    EXPECT_EQ(picker->RequestCount(), 2) << "a new pick can start";
    picker->Cancel();

    Click(In<QPushButton>(card, "ProjectCoverCancel"));
    EXPECT_FALSE(card->IsEditing());
    EXPECT_FALSE(card->CoverShown()) << "aborting without a cover leaves it transparent";
}

TEST_F(ProjectCoverScreenTest, RecordNamingAFileOutsideItsFolderShowsNoCover)
{
    auto project = MakeProject(QStringLiteral("Crabe"), Type::SHORT);
    // The picture exists and is readable, so the refusal can only come from its place outside the
    // project folder, where no file of the same name lies.
    const QString outside = PictureFile(40, 40);
    project->profileImagePath = outside;
    ASSERT_TRUE(Serialization::SerialisationManager::SaveProject(ProjectFolder(project->id) + QStringLiteral("/project.xml"), *project));
    projects->UpdateAvailableProjects();
    MakeScreen();
    EXPECT_FALSE(Card(0)->CoverShown());
}

// Sets up the creation screen already standing at the naming step, with shortcuts to its name
// field, create button and type cards.
class ProjectCreationScreenTest : public Testing::ProjectScreenTest {
protected:
    void SetUp() override
    {
        // Has to run first: it creates `root`, the toasts and the managers that the following
        // lines use.
        ProjectScreenTest::SetUp();
        screen = new ProjectCreationScreen(root.get());
        screen->setGeometry(root->rect());
        toasts->raise();
        root->show();
        // Called once the screen exists, so the screen sees the change to the naming step.
        ProjectsDisplay::StartNewProject();
        QCoreApplication::processEvents();
    }
    QPushButton* CreateButton() const { return screen->Form()->Button(); }
    UI::InputFieldPlus* NameField() const { return screen->Form()->Field(); }
    void TypeName(const QString& name)
    {
        // Replaces the old text and then types for real, so the form checks the name on each key
        // as it does for a user.
        NameField()->clear();
        QTest::keyClicks(NameField(), name);
    }
    // Null when no card has the type; Click then reports the failure.
    ProjectTypeCard* TypeCard(Type type) const
    {
        for (ProjectTypeCard* card : screen->TypeCards())
            if (card->Type() == type)
                return card;
        return nullptr;
    }
    ProjectCreationScreen* screen = nullptr;
};

TEST_F(ProjectCreationScreenTest, NameFormAcceptsFortyCharactersAndRefusesFortyOne)
{
    EXPECT_TRUE(StateElementAdapter::IsShown(screen));
    EXPECT_TRUE(StateElementAdapter::IsShown(screen->NamePanel()));
    EXPECT_FALSE(StateElementAdapter::IsShown(screen->TypePanel()));
    EXPECT_FALSE(CreateButton()->isEnabled()) << "nothing typed yet";
    // The field takes the 41st character instead of cutting it off, so the form has to refuse the
    // name and say why.
    TypeName(QString(41, QLatin1Char('x')));
    EXPECT_FALSE(CreateButton()->isEnabled());
    EXPECT_EQ(screen->Form()->Message()->text(), Text("TO_invalid_title"));
    // Going back to the limit must undo both effects: the button works again and the message is
    // emptied.
    TypeName(QString(40, QLatin1Char('x')));
    EXPECT_TRUE(CreateButton()->isEnabled());
    EXPECT_TRUE(screen->Form()->Message()->text().isEmpty());
}

TEST_F(ProjectCreationScreenTest, EveryTypeCardCreatesItsProjectAndStartsItsFlow)
{
    struct Case {
        Type type;
        FlowStep first;
    };
    // SHORT and DISCOVER start at the same step, so the step alone cannot tell them apart; the
    // project type is checked as well.
    const Case cases[] = {
        {Type::SHORT, FlowStep::SHORT_FORMAT},   {Type::LONG, FlowStep::GUIDANCE},
        {Type::FREE, FlowStep::FREE_MODE_SETTINGS}, {Type::DISCOVER, FlowStep::SHORT_FORMAT},
        {Type::EXPLORE, FlowStep::LONG_FORMAT},
    };
    // The projects are made one after another in the same session, so from the second round on
    // another project is still open when the new one is created.
    for (const Case& c : cases) {
        const QString name = QStringLiteral("Story ") + ProjectTypeCard::Suffix(c.type);
        ProjectsDisplay::StartNewProject();
        TypeName(name);
        // This click only accepts the name and moves on to the type step. The project stays
        // pending until a type card is clicked, which creates it and opens its flow.
        Click(CreateButton());
        ASSERT_EQ(steps->GetCurrentCreationStep(), FlowStep::TYPE_OF_PROJECT) << name.toStdString();
        EXPECT_EQ(steps->GetCurrentTab(), Tab::CREATE_PROJECT);
        EXPECT_TRUE(NameField()->text().isEmpty());
        EXPECT_TRUE(StateElementAdapter::IsShown(screen->TypePanel()));
        EXPECT_TRUE(screen->PendingName()->text().contains(name));

        Click(TypeCard(c.type));
        ASSERT_TRUE(projects->ActiveProject()) << name.toStdString();
        EXPECT_EQ(projects->ActiveProject()->name, name);
        EXPECT_EQ(projects->ActiveProject()->projectType, c.type);
        EXPECT_EQ(steps->GetCurrentStep(), c.first);
        EXPECT_EQ(steps->GetCurrentTab(), Tab::ACTIVE_PROJECT);
        EXPECT_EQ(steps->GetCurrentCreationStep(), FlowStep::NEW_PROJECT) << "the next new project starts at its name";
        // Checks that the project reached the disk and is not just active in memory.
        EXPECT_TRUE(QFile::exists(ProjectFolder(projects->ActiveProject()->id) + QStringLiteral("/project.xml")));
    }
    EXPECT_EQ(projects->AvailableProjects().size(), 5u);
}

TEST_F(ProjectCreationScreenTest, CreatingWhileAProjectIsOpenSavesItFirst)
{
    TypeName(QStringLiteral("Open one"));
    Click(CreateButton());
    Click(TypeCard(Type::SHORT));
    ASSERT_TRUE(projects->ActiveProject());
    // The id is kept because the active project could be replaced by what follows; the comparison
    // at the end needs the old value.
    const QString openId = projects->ActiveProject()->id;
    int saves = 0;
    LeaveProject::SetSaver([&] {
        ++saves;
        // Always fails, so the new project must not take the place of the open one, although its
        // name and type were accepted.
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("disk full"));
    });
    ProjectsDisplay::StartNewProject();
    TypeName(QStringLiteral("Second"));
    Click(CreateButton());
    Click(TypeCard(Type::LONG));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(projects->ActiveProject()->id, openId) << "a failed save keeps the open project";
    EXPECT_EQ(LastToast(), Text("TO_save_failed"));
}

TEST_F(ProjectCreationScreenTest, RefusedNameKeepsWhatWasTyped)
{
    // Without a profile the store cannot make the project.
    users->CloseActiveUser();
    // The name itself is valid, so the refusal comes from the store and not from the title check.
    TypeName(QStringLiteral("My comic"));
    Click(CreateButton());
    EXPECT_EQ(NameField()->text(), QStringLiteral("My comic"));
    // Only some message is required here; its wording is left open.
    EXPECT_FALSE(screen->Form()->Message()->text().isEmpty());
    EXPECT_EQ(steps->GetCurrentCreationStep(), FlowStep::NEW_PROJECT);
}

TEST_F(ProjectCreationScreenTest, TypeStepWithoutAPendingProjectGoesBackToNaming)
{
    // Moves the step on directly, without a name, so the type step is reached with no temporary
    // project behind it.
    steps->NextCreationStep();
    ASSERT_EQ(steps->GetCurrentCreationStep(), FlowStep::TYPE_OF_PROJECT);
    Click(TypeCard(Type::SHORT));
    // The click must neither create nor open anything: it leads back to naming, with a toast that
    // tells the user why.
    EXPECT_FALSE(projects->ActiveProject());
    EXPECT_EQ(steps->GetCurrentCreationStep(), FlowStep::NEW_PROJECT);
    EXPECT_EQ(LastToast(), Text("TO_project_unnamed"));
}

} // namespace

namespace {

TEST_F(ProjectsScreenTest, DeletingTheOpenProjectClosesItWithoutSavingIt)
{
    MakeProject(QStringLiteral("Open"), Type::SHORT);
    MakeScreen();
    Click(Card(0));
    ASSERT_TRUE(Until([&] { return projects->IsProjectSelected() && !overlay->IsLoading(); }));
    int saves = 0;
    // Reports success, so an unwanted save would not disturb the deletion and would show up only
    // in the counter.
    LeaveProject::SetSaver([&] {
        ++saves;
        return Result::Ok();
    });
    Click(In<QPushButton>(Card(0), "ProjectDelete"));
    AnswerAlert(true);
    // Waits for the list to be empty as well as for the overlay, because the open project is
    // closed and its files removed along the way.
    ASSERT_TRUE(Until([&] { return projects->AvailableProjects().empty() && !overlay->IsLoading(); }, 2000));
    EXPECT_FALSE(projects->IsProjectSelected());
    EXPECT_EQ(steps->GetCurrentTab(), Tab::OPEN_PROJECT);
    EXPECT_EQ(saves, 0) << "a project on its way out is not saved";
    EXPECT_TRUE(List()->ShownCards().empty());
    // With no project left and no filter typed, the hint for an empty list takes over.
    EXPECT_FALSE(List()->EmptyListHint()->isHidden());
}

} // namespace

namespace {

TEST_F(ProjectCoverScreenTest, CoverOfTheOpenProjectKeepsWhatTheOpenProjectChanged)
{
    MakeProject(QStringLiteral("Crabe"), Type::SHORT);
    MakeScreen();
    Click(Card(0));
    ASSERT_TRUE(Until([&] { return projects->IsProjectSelected() && !overlay->IsLoading(); }));
    // Changes the open project before the cover is picked. Both changes have to end up in the same
    // record.
    ASSERT_TRUE(projects->SetActiveProjectFormat(Format::MEME));
    // The list is rebuilt from disk: its copy of the open project is another record now.
    projects->UpdateAvailableProjects();
    // A pointer comparison that guards the test itself: if card and store shared one record, the
    // checks below would prove nothing.
    ASSERT_NE(Card(0)->Project(), projects->ActiveProject());

    Click(In<QPushButton>(Card(0), "ProjectEditCover"));
    Click(In<QPushButton>(Card(0), "ProjectCoverPick"));
    picker->Choose(PictureFile(64, 64));
    QCoreApplication::processEvents();
    const QString id = projects->ActiveProject()->id;
    // The path must also be set on the open record. If only the listed copy had it, the next save
    // of the open project would write a record without the cover.
    EXPECT_EQ(projects->ActiveProject()->profileImagePath, id + QStringLiteral(".png")) << "a later save keeps the cover";
    Serialization::ProjectData stored;
    ASSERT_TRUE(Serialization::SerialisationManager::LoadProject(ProjectFolder(id) + QStringLiteral("/project.xml"), stored));
    // Writing the cover must not put an outdated format back on disk.
    EXPECT_EQ(stored.format, Format::MEME);
    EXPECT_EQ(stored.profileImagePath, id + QStringLiteral(".png"));
}

TEST_F(ProjectsScreenTest, CardsFollowTheLanguage)
{
    MakeProject(QStringLiteral("Crabe"), Type::SHORT, Format::COMIC_STRIP);
    MakeScreen();
    // Kept from before the switch, because Text answers in the language that is current when it is
    // called.
    const QString english = Card(0)->FormatText();
    SetLanguage(GameManager::Language::FRENCH);
    // Shows that the card really changed. The next check alone would also pass if both languages
    // had the same text.
    EXPECT_NE(Card(0)->FormatText(), english);
    EXPECT_EQ(Card(0)->FormatText(), Text("CP_comic_strip") + QStringLiteral(" (3 ") + Text("SB_cases").toLower() + QStringLiteral(")"));
}

} // namespace

namespace {

TEST_F(ProjectsScreenTest, UnreadableProjectIsToldOnceAndTheOthersAreListed)
{
    MakeProject(QStringLiteral("Fine"), Type::SHORT);
    // The folder is made by hand, without the store, and its name is the id that the toast must
    // mention.
    const QString broken = ProjectFolder(QStringLiteral("bad001"));
    ASSERT_TRUE(QDir().mkpath(broken));
    QFile record(broken + QStringLiteral("/project.xml"));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    // The markup breaks off inside an element, so the parser fails on this record.
    record.write("<Project><name>half");
    record.close();
    projects->UpdateAvailableProjects();
    MakeScreen();
    EXPECT_EQ(ShownTitles(), (std::vector<QString>{QStringLiteral("Fine")}));
    EXPECT_EQ(LastToast(), Text("ER_project_unreadable").arg(QStringLiteral("bad001")));
    // The newest toast would read the same after a repeat, so the length of the queue is compared
    // instead.
    const std::size_t told = toasts->DisplayedToastQueue().size();
    projects->UpdateAvailableProjects();
    EXPECT_EQ(toasts->DisplayedToastQueue().size(), told) << "the same loss is told once";
}

} // namespace

namespace {

TEST_F(ProjectsScreenTest, ProjectWithAnUnreadableScriptStaysClosedAndSaysSo)
{
    auto project = MakeProject(QStringLiteral("Torn"), Type::SHORT);
    QFile script(ProjectFolder(project->id) + QStringLiteral("/Script.xml"));
    // Truncation replaces the whole script. The project.xml beside it stays intact, so the project
    // is still listed and fails only when it is opened.
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("<Script><pages");
    script.close();
    MakeScreen();
    Click(Card(0));
    // A selected project cannot be waited for, as the opening is meant to fail. The toast marks
    // the end of the attempt.
    ASSERT_TRUE(Until([&] { return !LastToast().isEmpty() && !overlay->IsLoading(); }));
    EXPECT_FALSE(projects->IsProjectSelected());
    EXPECT_EQ(LastToast(), Text("ER_project_error"));
    // The user stays on the project list and does not land in a project that was not loaded.
    EXPECT_EQ(steps->GetCurrentTab(), Tab::OPEN_PROJECT);
}

} // namespace
