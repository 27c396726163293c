#include "ui/UiText.h"

namespace VEXO::UI {

namespace {
UiText::Lookup& Current()
{
    static UiText::Lookup lookup;
    return lookup;
}
} // namespace

QString UiText::Get(const QString& key) { return Current() ? Current()(key) : QString(); }

void UiText::SetLookup(Lookup lookup) { Current() = std::move(lookup); }

} // namespace VEXO::UI
