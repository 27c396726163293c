#pragma once

#include <QColor>

namespace VEXO::UI {

// The theme's six colours; every screen asks here instead of storing colours of its own.
class ColorManager {
public:
    enum ColorType { MAIN = 0, ALTERNATIVE = 1, GREY = 2, SHADOW = 3, TRANSPARENT = 4, GREEN = 5 };

    struct Theme {
        QColor main, alternative, grey, shadow, transparent, green;
    };
    static Theme DefaultTheme();

    // The first service created registers itself; a later one stays unregistered.
    explicit ColorManager(Theme theme = DefaultTheme());
    ~ColorManager();
    ColorManager(const ColorManager&) = delete;
    ColorManager& operator=(const ColorManager&) = delete;

    static ColorManager* Instance();

    // Any value outside the table gives `main`.
    QColor GetColor(int color) const;
    QColor GetColor(ColorType color) const { return GetColor(static_cast<int>(color)); }
    // The registered instance's colour, or the default theme's when none exists yet.
    static QColor Themed(ColorType color);

private:
    Theme theme_;
};

} // namespace VEXO::UI
