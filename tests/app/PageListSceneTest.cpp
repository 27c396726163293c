#include "app/RunningScene.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "export/ExportManager.h"
#include "layout/EditorWorkspace.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/PageProjectViewList.h"
#include "layout/editor/PageSideBarList.h"
#include "layout/editor/PageThumbnail.h"
#include "navigation/StateManager.h"
#include "support/Screenshot.h"
#include "ui/AlertModal.h"
#include "ui/Modal.h"
#include "ui/ModalManager.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::PageEditor;
using Editor::Interfaces::PageProjectViewItem;
using Editor::Interfaces::PageProjectViewList;
using Editor::Interfaces::PageSideBarList;
using Editor::Interfaces::PageThumbnail;
using Serialization::PageData;
using Serialization::ProjectData;
using FlowStep = Navigation::StateManager::ProjectCreationStep;

namespace {

// A thumbnail as the export rig draws one: the page's panels over its colour, a quarter size.
QImage Thumbnail(const PageData& page, QColor tint)
{
    QImage image(int(page.width / 4), int(page.height / 4), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(0.25, 0.25);
    p.setPen(QPen(QColor(28, 28, 30), 4));
    p.setBrush(tint);
    // The stored pages hold a full row over a row of two.
    const double h = (page.height - 40 - 10) / 2;
    const double w = (page.width - 40 - 10) / 2;
    p.drawRect(QRectF(20, 20, page.width - 40, h));
    p.drawRect(QRectF(20, 30 + h, w, h));
    p.drawRect(QRectF(30 + w, 30 + h, w, h));
    return image;
}

class PageListSceneTest : public RunningScene, public ::testing::WithParamInterface<GameManager::Language> {
protected:
    static Navigation::ProjectManager* Projects() { return Navigation::ProjectManager::Instance(); }
    static PageEditor* Editor() { return PageEditor::Instance(); }
    static std::vector<std::shared_ptr<PageData>> Pages() { return *Projects()->ActiveProject()->pages; }
    QString Suffix() const { return GetParam() == GameManager::Language::FRENCH ? QStringLiteral("fr") : QStringLiteral("en"); }
    static QString Text(const char* key) { return GameManager::GetSafeTextForKey(QString::fromLatin1(key)); }

    // The alert on screen, once its slide is in.
    static Utilities::AlertModal* ShownAlert()
    {
        UserDriver::Frames(40);
        Utilities::Modal* host = Utilities::ModalManager::currentModal();
        return host ? qobject_cast<Utilities::AlertModal*>(host->Content()) : nullptr;
    }
    // The rig writes thumbnails on threads of their own: frames run until they are on disk and
    // the lists were told, within a bound on the clock of the wall.
    static bool WritersUntil(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 5000) {
            UserDriver::Frames(1);
            QThread::yieldCurrentThread();
        }
        return done();
    }
    static QString PageFile(const QString& folder, const QUuid& id)
    {
        return folder + QStringLiteral("/Pages/") + id.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo");
    }
};

// A user opens a project of four pages at its page overview, opens a page from the grid, moves
// to another through the side strip, comes back, deletes a page and sees the rest renumbered,
// with the deleted page's files gone.
TEST_P(PageListSceneTest, OpenAPageFromTheGridSwitchInTheStripAndDeleteOne)
{
    ASSERT_TRUE(StartScene(GetParam(), QStringLiteral("PE_new_page")));
    ASSERT_TRUE(ChooseProfile());
    std::vector<std::shared_ptr<PageData>> made;
    for (int i = 0; i < 4; ++i)
        made.push_back(EditorWorkspace::RowsPage({1, 2}));
    auto stored = EditorWorkspace::Store(*Projects(), ProjectData::Format::BD_STRIP, ProjectData::ProjectType::FREE, made,
                                         PageEditor::EDITION_PROJECT);
    const QString folder = Projects()->ProjectsPath() + QLatin1Char('/') + stored->id;
    QDir().mkpath(folder + QStringLiteral("/Exports/Thumbnails"));
    const QColor tints[] = {QColor(255, 244, 214), QColor(222, 238, 255), QColor(226, 246, 228)};
    for (int i = 0; i < 3; ++i) // the fourth page has no thumbnail yet
        ASSERT_TRUE(Thumbnail(*made[std::size_t(i)], tints[i]).save(PageThumbnail::Path(folder, made[std::size_t(i)]->id)));
    Projects()->UpdateAvailableProjects();
    for (const auto& p : Projects()->AvailableProjects())
        if (p->id == stored->id)
            Projects()->OpenExistingProject(p);
    ASSERT_TRUE(WaitForOverlay());
    Navigation::StateManager::Instance()->DisplayTab(Navigation::StateManager::NavBarTabState::ACTIVE_PROJECT);

    // The grid shows the four pages, numbered, and the preview the first one.
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("PageTile3")));
    ASSERT_TRUE(driver->Shows(QStringLiteral("PagePreview")));
    EXPECT_EQ(Editor()->CurrentStyle(), PageEditor::EditorStyle::MULTI_PAGE);
    EXPECT_EQ(driver->Find(QStringLiteral("PageTile3"))->findChild<QLabel*>()->text(), Text("GE_page") + QStringLiteral(" 4"));
    EXPECT_FALSE(driver->Find(QStringLiteral("PageDeleteButton"))->isEnabled()) << "nothing selected yet";
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-page-grid-%1.png").arg(Suffix()));

    // First click selects, second opens the page.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PageTile1")));
    EXPECT_TRUE(driver->Find<PageProjectViewItem>(QStringLiteral("PageTile1"))->IsSelected());
    EXPECT_TRUE(driver->Find(QStringLiteral("PageDeleteButton"))->isEnabled());
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-page-grid-selected-%1.png").arg(Suffix()));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PageTile1")));
    ASSERT_TRUE(UserDriver::WaitFor([] { return Editor()->CurrentState() == PageEditor::EditorState::PAGE; }));
    EXPECT_EQ(Editor()->CurrentPage(), Pages()[1]);
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("PageSideTile3")));
    EXPECT_TRUE(PageSideBarList::Instance()->Items()[1]->IsSelected());
    UserDriver::Frames(30);
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-page-strip-%1.png").arg(Suffix()));

    // The side strip opens another page, saving the one left.
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PageSideTile3")));
    ASSERT_TRUE(UserDriver::WaitFor([] { return Editor()->CurrentPage() == Pages()[3]; }));
    EXPECT_TRUE(PageSideBarList::Instance()->Items()[3]->IsSelected());
    EXPECT_FALSE(PageSideBarList::Instance()->Items()[1]->IsSelected());
    // Leaving the fourth page saves it, and the rig gives it the thumbnail it lacked; the
    // lists read it from the rig's own place.
    EXPECT_FALSE(PageSideBarList::Instance()->Items()[3]->HasThumbnail());
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PageSideTile0")));
    EXPECT_EQ(Editor()->CurrentPage(), Pages()[0]);
    ASSERT_TRUE(WritersUntil([] { return PageSideBarList::Instance()->Items()[3]->HasThumbnail(); }));
    EXPECT_EQ(PageThumbnail::Path(folder, made[3]->id), Utilities::Export::ExportManager::ThumbnailPath(folder, made[3]->id));

    // Back at the overview, the second page goes: asked first, then renumbered and removed.
    Editor()->SelectPage(nullptr);
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("PageTile3")));
    const QUuid gone = Pages()[1]->id;
    const auto last = Pages()[3];
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PageTile1")));
    // The delete key asks too; cancelling keeps the page.
    driver->Press(Qt::Key_Delete);
    Utilities::AlertModal* alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title()->text(), Text("PE_page_deletion_question"));
    EXPECT_EQ(alert->cancelButton()->text(), Text("Action_cancel").toUpper());
    driver->ClickWidget(alert->cancelButton());
    UserDriver::Frames(40);
    ASSERT_EQ(Pages().size(), 4u);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PageDeleteButton")));
    alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->continueButton()->text(), Text("PE_page_deletion").toUpper());
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-page-delete-question-%1.png").arg(Suffix()));
    driver->ClickWidget(alert->continueButton());
    ASSERT_TRUE(UserDriver::WaitFor([] { return Pages().size() == 3u; }));
    UserDriver::Frames(40);
    EXPECT_FALSE(driver->Shows(QStringLiteral("PageTile3")));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(driver->Find(QStringLiteral("PageTile%1").arg(i))->findChild<QLabel*>()->text(),
                  Text("GE_page") + QStringLiteral(" %1").arg(i + 1));
    EXPECT_EQ(last->pageNumber, 3);
    EXPECT_FALSE(QFileInfo::exists(PageFile(folder, gone)));
    EXPECT_FALSE(QFileInfo::exists(PageThumbnail::Path(folder, gone)));
    EXPECT_TRUE(QFileInfo::exists(PageFile(folder, last->id)));
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-page-grid-after-delete-%1.png").arg(Suffix()));

    // Down to one page, the last one cannot go.
    for (int left = 3; left > 1; --left) {
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("PageTile0")));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("PageDeleteButton")));
        alert = ShownAlert();
        ASSERT_NE(alert, nullptr);
        driver->ClickWidget(alert->continueButton());
        ASSERT_TRUE(UserDriver::WaitFor([&] { return int(Pages().size()) == left - 1; }));
        UserDriver::Frames(40);
    }
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PageTile0")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PageDeleteButton")));
    alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title()->text(), Text("PE_page_deletion_prevent"));
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-page-delete-refused-%1.png").arg(Suffix()));
    driver->ClickWidget(alert->okButton());
    UserDriver::Frames(40);
    EXPECT_EQ(Pages().size(), 1u);
    ProjectData reread;
    ASSERT_TRUE(Serialization::SerialisationManager::LoadProject(folder + QStringLiteral("/project.xml"), reread));
    EXPECT_EQ(*reread.pagesId, std::vector<QUuid>{last->id});
    EXPECT_EQ(QDir(folder + QStringLiteral("/Pages")).entryList(QDir::Files).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, PageListSceneTest,
                         ::testing::Values(GameManager::Language::ENGLISH, GameManager::Language::FRENCH),
                         [](const auto& info) { return info.param == GameManager::Language::FRENCH ? "French" : "English"; });

} // namespace
