#pragma once

#include <QFont>
#include <QString>

namespace VEXO::UI {

// The theme's three fonts (Comic Neue Light, Regular and Bold, packaged under "theme/").
class FontManager {
public:
    enum FontType { REGULAR = 0, LIGHT = 1, BOLD = 2 };

    struct Fonts {
        QFont lightFont, boldFont, regularFont;
    };
    // Loads the packaged font files once; falls back to DejaVu Sans when they are missing.
    static Fonts DefaultFonts();

    explicit FontManager(Fonts fonts = DefaultFonts());
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    static FontManager* Instance();

    // Any value outside the table gives `regularFont`.
    QFont GetFont(int type) const;
    QFont GetFont(FontType type) const { return GetFont(static_cast<int>(type)); }
    // The registered instance's font, or the default font when none exists yet.
    static QFont Themed(FontType type, int pixelSize = 0);

    // Family name of the loaded theme fonts ("Comic Neue" when the files loaded).
    static QString ThemeFamily();

private:
    Fonts fonts_;
};

} // namespace VEXO::UI
