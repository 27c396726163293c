/*
 * Supplies the theme's fonts from one font family, which is resolved on first use and then kept
 * for the process. The first manager constructed registers itself as the shared instance, and
 * Themed takes its fonts from there or, with none registered, builds the defaults. Both routes
 * hand out copies, so a caller can resize its font without touching the stored ones.
 */
#include "ui/FontManager.h"

#include "core/Log.h"
#include "platform/DataFolder.h"

#include <QFontDatabase>
#include <QStringList>

namespace VEXO::UI {

namespace {
FontManager* instance = nullptr;

QString LoadFamily()
{
    static const QString family = [] {
        QString loaded;
        const QString folder = Platform::DataFolder::PackagedDataPath() + QStringLiteral("/theme/");
        // The last file that loads decides the family; one that fails is logged and leaves the
        // earlier name in place.
        for (const char* file : {"ComicNeue-Light.otf", "ComicNeue-Regular.otf", "ComicNeue-Bold.otf"}) {
            const int id = QFontDatabase::addApplicationFont(folder + QString::fromLatin1(file));
            const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
            if (families.isEmpty())
                Log::Warning(QStringLiteral("Theme font not loaded: %1%2").arg(folder, QString::fromLatin1(file)));
            else
                loaded = families.first();
        }
        return loaded.isEmpty() ? QStringLiteral("DejaVu Sans") : loaded;
    }();
    return family;
}

QFont Make(const QString& family, QFont::Weight weight)
{
    QFont f(family);
    f.setWeight(weight);
    f.setPixelSize(18);
    return f;
}
} // namespace

FontManager::Fonts FontManager::DefaultFonts()
{
    const QString family = LoadFamily();
    return Fonts{Make(family, QFont::Light), Make(family, QFont::Bold), Make(family, QFont::Normal)};
}

QString FontManager::ThemeFamily() { return LoadFamily(); }

FontManager::FontManager(Fonts fonts) : fonts_(std::move(fonts))
{
    // A later manager does not take over the shared slot, nor is it promoted when the first is
    // destroyed.
    if (!instance)
        instance = this;
}

FontManager::~FontManager()
{
    if (instance == this)
        instance = nullptr;
}

FontManager* FontManager::Instance() { return instance; }

QFont FontManager::Themed(FontType type, int pixelSize)
{
    QFont f;
    if (instance) {
        f = instance->GetFont(type);
    } else {
        const Fonts fallback = DefaultFonts();
        f = type == LIGHT ? fallback.lightFont : type == BOLD ? fallback.boldFont : fallback.regularFont;
    }
    // Zero or less keeps the font's own size, 18 pixels for the default fonts.
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    return f;
}

QFont FontManager::GetFont(int type) const
{
    switch (type) {
    case LIGHT: return fonts_.lightFont;
    case BOLD: return fonts_.boldFont;
    case REGULAR:
    default: return fonts_.regularFont;
    }
}

} // namespace VEXO::UI
