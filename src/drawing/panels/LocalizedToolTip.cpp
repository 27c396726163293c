/*
 * Looks up the tool-tip text for a key and sets it on a widget, once on construction and again
 * after every language change.
 */
#include "drawing/panels/LocalizedToolTip.h"

#include "core/LocalizationManager.h"
#include "ui/UiText.h"

#include <QWidget>

namespace VEXO::Drawings {

LocalizedToolTip::LocalizedToolTip(QWidget* widget, QString key) : QObject(widget), widget_(widget), key_(std::move(key))
{
    languageChanged_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void LocalizedToolTip::Refresh()
{
    if (widget_)
        widget_->setToolTip(UI::UiText::Get(key_));
}

} // namespace VEXO::Drawings
