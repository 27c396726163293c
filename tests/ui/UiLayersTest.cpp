/*
 * Builds a bare root widget with a page and a chrome strip, installs the layers over both, then
 * drives an alert, a toast and the loading overlay through them. Each phase triggers something
 * through a static entry point or a returned layer, lets frames pass with Step, and checks
 * visibility, hit testing or grabbed pixels. The text table has to be ready before the alert asks
 * for its strings, and the layers have to go in after the page and chrome. The alert stays open
 * from the first phase to the last, so its button can be tested again once the overlay has gone.
 */
#include "core/CharacterManager.h"
#include "core/InputManager.h"
#include "core/ProjectManager.h"
#include "core/LocalizationManager.h"
#include "support/HookGuard.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"
#include "ui/AlertModal.h"
#include "ui/LoadingManager.h"
#include "ui/Modal.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"
#include "ui/ToolTipManager.h"
#include "ui/UiLayers.h"
#include "ui/UiText.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace VEXO::Utilities {

class UiLayersTest : public Testing::DataDirTest {};

// A stand-in of the main window: a page under its chrome, then the toolkit's layers.
TEST_F(UiLayersTest, LayersStackAboveThePageInAFixedOrder)
{
    // The layers install the stores' overlay hooks; put them back however the test ends.
    Testing::HookGuard projectOverlay(Navigation::ProjectManager::LoadingOverlay, {});
    Testing::HookGuard characterOverlay(Navigation::CharacterManager::LoadingOverlay, {});
    InputManager input;
    LocalizationManager localization;
    localization.LoadLocalizedText(QStringLiteral("content-EN"));
    // Loading is waited for by stepping at most ten times; the loop stops early once the table
    // reports ready.
    for (int i = 0; i < 10 && !LocalizationManager::GetIsReady(); ++i)
        Step();
    ASSERT_TRUE(LocalizationManager::GetIsReady());
    // The application reaches the table through GameManager; here the table alone stands in.
    Testing::RestoreOnExit lookupReset([] { UI::UiText::SetLookup({}); });
    // The lambda holds a reference to localization. lookupReset is declared later than the table,
    // so it is destroyed first and the lookup is cleared before the table goes.
    UI::UiText::SetLookup([&](const QString& key) { return localization.GetLocalizedValue(key); });

    auto root = std::make_unique<QWidget>();
    root->resize(1366, 768);
    auto* page = new QLabel(QStringLiteral("page"), root.get());
    page->setGeometry(root->rect());
    page->setAlignment(Qt::AlignCenter);
    page->setStyleSheet(QStringLiteral("background: #f4efe6; color: #b0a890; font-size: 160px;"));
    auto* chrome = new QWidget(root.get());
    chrome->setGeometry(0, 0, 1366, 64);
    chrome->setStyleSheet(QStringLiteral("background: #273569;"));
    const UiLayers layers = InstallUiLayers(root.get());
    root->show();

    // A widget's child list runs from bottom to top of the stacking order, so a smaller index
    // means further back.
    const QObjectList& children = root->children();
    auto at = [&](QObject* o) { return children.indexOf(o); };
    EXPECT_LT(at(chrome), at(layers.modals));
    EXPECT_LT(at(layers.modals), at(layers.toolTips));
    EXPECT_LT(at(layers.toolTips), at(layers.toasts));
    EXPECT_LT(at(layers.toasts), at(layers.loading));
    EXPECT_TRUE(layers.modals->isHidden()) << "an empty modal layer never covers the page";
    EXPECT_TRUE(layers.loading->isHidden());
    EXPECT_TRUE(layers.toasts->testAttribute(Qt::WA_TransparentForMouseEvents));

    ModalManager::Alert({}, {}, UI::UiText::Get("AL_project_deletion_title"),
                        UI::UiText::Get("AL_project_deletion_desc"), UI::UiText::Get("GE_yes").toUpper(),
                        UI::UiText::Get("GE_no").toUpper());
    Step(30);
    ToastManager::Toast(UI::UiText::Get("TO_saved"));
    Step(40);
    // Taken before the overlay starts, as the brightness to compare the veiled picture with.
    const QImage beforeLoading = root->grab().toImage();
    Testing::KeepScreenshot(beforeLoading, QStringLiteral("vexo-ui-alert.png"));
    layers.loading->SetLoadingStatus(true);
    Step(5);
    EXPECT_NEAR(layers.loading->Alpha(), 0.5, 0.05);
    EXPECT_EQ(layers.loading->MessageText(), QStringLiteral("Loading..."));
    EXPECT_FALSE(layers.modals->isHidden());

    // A click on the alert's buttons is blocked while the overlay shows.
    auto* alert = qobject_cast<AlertModal*>(layers.modals->modal()->Content());
    ASSERT_NE(alert, nullptr);
    // childAt expects the root's coordinates, so the button's centre is mapped up to the root. The
    // point is used again after the overlay has hidden.
    const QPoint onButton = alert->continueButton()->mapTo(root.get(), alert->continueButton()->rect().center());
    EXPECT_EQ(root->childAt(onButton), layers.loading);

    const QImage shot = root->grab().toImage();
    Testing::KeepScreenshot(shot, QStringLiteral("vexo-ui-layers.png"));
    // The overlay shows over everything: half over it, the dark chrome is veiled.
    EXPECT_GT(qGray(shot.pixel(10, 10)), qGray(beforeLoading.pixel(10, 10)) + 40);

    layers.loading->SetLoadingStatus(false);
    Step(40);
    EXPECT_TRUE(layers.loading->isHidden());

    // The stores' long work goes behind the overlay.
    bool worked = false;
    ASSERT_TRUE(bool(Navigation::ProjectManager::LoadingOverlay));
    ASSERT_TRUE(bool(Navigation::CharacterManager::LoadingOverlay));
    Navigation::ProjectManager::LoadingOverlay(true, [&] { worked = true; });
    EXPECT_FALSE(layers.loading->isHidden());
    // The work passed to the overlay is expected to have run only by the end of these steps.
    Step(90);
    EXPECT_TRUE(worked);
    Navigation::ProjectManager::LoadingOverlay(false, {});
    Step(40);
    EXPECT_TRUE(layers.loading->isHidden());
    EXPECT_EQ(root->childAt(onButton), alert->continueButton());
    // Destroying the root here, while input and localization still exist, lets the deferred
    // deletions be flushed before those go.
    root.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace VEXO::Utilities
