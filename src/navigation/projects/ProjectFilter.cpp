/*
 * Puts one search field over the project list and hands its text to the display on every change.
 * Typing, the clear button and UnFilter() share the route through textChanged, so the field's text
 * is the only filter state kept here. Opening a project empties the field by that route, while a
 * language change rewrites just the placeholder.
 */
#include "navigation/projects/ProjectFilter.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ProjectManager.h"
#include "navigation/projects/CardGlyph.h"
#include "navigation/projects/ProjectLook.h"
#include "navigation/projects/ProjectsDisplay.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/InputFieldPlus.h"

#include <QAction>
#include <QHBoxLayout>

namespace VEXO::Navigation {

using UI::ColorManager;

ProjectFilter::ProjectFilter(ProjectsDisplay* display, QWidget* parent) : QWidget(parent), display(display)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    filterInput = new UI::InputFieldPlus(this);
    filterInput->setObjectName(QStringLiteral("ProjectFilterInput"));
    filterInput->setFixedHeight(48);
    filterInput->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 20));
    filterInput->setStyleSheet(ProjectLook::FieldStyle());
    filterInput->addAction(CardGlyph::Icon(CardGlyph::Kind::Search, ColorManager::Themed(ColorManager::GREY), 22),
                           QLineEdit::LeadingPosition);
    filterInput->setClearButtonEnabled(true);
    row->addWidget(filterInput);
    connect(filterInput, &QLineEdit::textChanged, this, [this] { Filter(); });

    projectOpened_ = ProjectManager::OnProjectOpened.Subscribe([this](const Serialization::ProjectData&) { UnFilter(); });
    languageChanged_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { RefreshPlaceholder(); });
    RefreshPlaceholder();
}

void ProjectFilter::Filter()
{
    // The QPointer turns null when the display is destroyed, after which typing has no effect.
    if (display)
        display->Filter(filterInput->text());
}

void ProjectFilter::UnFilter()
{
    // setText emits textChanged when the text differs, so the list is refiltered through Filter()
    // without a direct call.
    filterInput->setText(QString());
}

void ProjectFilter::RefreshPlaceholder()
{
    filterInput->setPlaceholderText(GameManager::GetSafeTextForKey(QStringLiteral("EP_filter_placeholder")));
}

} // namespace VEXO::Navigation
