/*
 * Keeps an index entry's text and look up to date. A click only raises OnClick and leaves the
 * highlight alone; that changes through Select(), called from outside. Init() may be called again
 * to give the entry another corpus.
 */
#include "assets/browser/ClusterName.h"

#include "assets/ClusterRules.h"
#include "core/LocalizationManager.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"

namespace VEXO::Editor {

ClusterName::ClusterName(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("ClusterName"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(40);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
    language_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { RefreshText(); });
    // Gives a new entry its font and colours, which are set nowhere but in Select().
    Select(false);
}

ClusterName::~ClusterName() = default;

void ClusterName::Init(const QString& name, double anchor)
{
    clusterName = name;
    handleAnchor = anchor;
    // Makes the object name distinct per corpus, so that an entry can be found by it.
    setObjectName(QStringLiteral("ClusterName_") + name);
    RefreshText();
}

void ClusterName::RefreshText() { setText(ClusterRules::Localized(clusterName)); }

// Reads the theme colours at each call, so calling it again with the same value also picks up
// changed colours.
void ClusterName::Select(bool selected)
{
    selected_ = selected;
    const QColor text = UI::ColorManager::Themed(selected ? UI::ColorManager::MAIN : UI::ColorManager::GREY);
    const QColor background = selected ? UI::ColorManager::Themed(UI::ColorManager::MAIN).lighter(190) : QColor(Qt::white);
    setFont(UI::FontManager::Themed(selected ? UI::FontManager::REGULAR : UI::FontManager::LIGHT, 16));
    setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 14px; border: none; border-radius: 8px;"
                                 " color: %1; background: %2; }")
                      .arg(text.name(), background.name()));
}

} // namespace VEXO::Editor
