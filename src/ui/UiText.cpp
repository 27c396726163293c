/*
 * Label texts come from one process-wide lookup when one has been set, otherwise from GameManager,
 * and that choice is made again at each call.
 */
#include "ui/UiText.h"

#include "core/GameManager.h"

namespace VEXO::UI {

namespace {
UiText::Lookup& Current()
{
    static UiText::Lookup lookup;
    return lookup;
}
} // namespace

QString UiText::Get(const QString& key)
{
    if (Current())
        return Current()(key);
    return GameManager::GetTextForKey(key);
}

void UiText::SetLookup(Lookup lookup) { Current() = std::move(lookup); }

QString UiText::ButtonLabel(const QString& text)
{
    QString label = text;
    label.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return label;
}

} // namespace VEXO::UI
