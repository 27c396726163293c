#include "app/CorpusBrowserLink.h"

#include "assets/browser/ClusterDisplay.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"
#include "ui/ModalManager.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace VEXO::App {

Editor::ClusterDisplay* CorpusBrowserLink::Install(QWidget* holder, QWidget* libraryPanel)
{
    auto* browser = new Editor::ClusterDisplay(holder);
    browser->hide();
    if (!libraryPanel)
        return browser;
    auto* button = new QPushButton(libraryPanel);
    button->setObjectName(QStringLiteral("LibraryCorpusButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(44);
    button->setFont(UI::FontManager::Themed(UI::FontManager::BOLD, 16));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 22px; color: white; background: %1;"
                                         " padding: 0 22px; }")
                              .arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name()));
    button->setMaximumWidth(260);
    new Utilities::LocalizedText(button, QStringLiteral("CP_corpus_open"));
    if (auto* column = qobject_cast<QVBoxLayout*>(libraryPanel->layout()))
        column->insertWidget(column->count() - 1, button, 0, Qt::AlignHCenter);
    QPointer<Editor::ClusterDisplay> kept(browser);
    QObject::connect(button, &QPushButton::clicked, button, [kept] { Open(kept); });
    return browser;
}

void CorpusBrowserLink::Open(Editor::ClusterDisplay* browser)
{
    if (browser)
        Utilities::ModalManager::PreLoadedModal(browser);
}

} // namespace VEXO::App
