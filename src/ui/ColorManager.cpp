/*
 * Maps colour numbers to the colours of one theme. A static pointer holds the registered instance,
 * and static lookups go through it or fall back to the default theme. Constructor and destructor
 * keep that pointer current.
 */
#include "ui/ColorManager.h"

namespace VEXO::UI {

namespace {
ColorManager* instance = nullptr;

QColor Pick(const ColorManager::Theme& theme, int color)
{
    switch (color) {
    case ColorManager::ALTERNATIVE: return theme.alternative;
    case ColorManager::GREY: return theme.grey;
    case ColorManager::SHADOW: return theme.shadow;
    case ColorManager::TRANSPARENT: return theme.transparent;
    case ColorManager::GREEN: return theme.green;
    case ColorManager::MAIN:
    default: return theme.main;
    }
}
} // namespace

ColorManager::Theme ColorManager::DefaultTheme()
{
    Theme t;
    t.main = QColor::fromRgbF(0.898f, 0.251f, 0.302f, 1.0f);        // coral red
    t.alternative = QColor::fromRgbF(0.153f, 0.208f, 0.416f, 1.0f); // ink blue
    t.grey = QColor::fromRgbF(0.545f, 0.545f, 0.569f, 1.0f);
    t.shadow = QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.25f);
    t.transparent = QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.0f);
    t.green = QColor::fromRgbF(0.196f, 0.647f, 0.400f, 1.0f);
    return t;
}

ColorManager::ColorManager(Theme theme) : theme_(std::move(theme))
{
    if (!instance)
        instance = this;
}

ColorManager::~ColorManager()
{
    // Only the registered instance clears the pointer, so destroying a second one leaves the first
    // in place.
    if (instance == this)
        instance = nullptr;
}

ColorManager* ColorManager::Instance() { return instance; }

QColor ColorManager::Themed(ColorType color)
{
    if (instance)
        return instance->GetColor(color);
    // Built once, on the first lookup made without an instance, then reused for later ones.
    static const Theme fallback = DefaultTheme();
    return Pick(fallback, color);
}

QColor ColorManager::GetColor(int color) const { return Pick(theme_, color); }

} // namespace VEXO::UI
