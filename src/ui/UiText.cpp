#include "ui/UiText.h"

#include "core/LocalizationManager.h"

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
    const auto* localization = Utilities::LocalizationManager::Instance();
    return localization ? localization->GetLocalizedValue(key) : QString();
}

void UiText::SetLookup(Lookup lookup) { Current() = std::move(lookup); }

} // namespace VEXO::UI
