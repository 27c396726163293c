/*
 * Maps a font's number, its stored name and its family name onto each other through one table, and
 * loads the packaged files behind them. Lookups by number index the table directly, while lookups
 * by name scan it. Font registers the files before it builds a QFont, so callers need no setup
 * beyond an existing QGuiApplication. The outcome of loading is kept for the whole process.
 */
#include "content/TextFonts.h"

#include "core/Log.h"
#include "platform/DataFolder.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <array>

namespace VEXO::Editor {

namespace {
// The member name is what records store and the family is what Qt is asked for; they can differ,
// as with "Brushline" and "Kaushan Script".
struct Face {
    const char* member;
    const char* family;
    const char* folder;               // under the packaged "fonts/"
    std::array<const char*, 4> files; // regular first; unused slots are null
};

// In value order. Two members keep a face the font packages do not have: Shadows Into Light
// stands for its second version and Baloo Bhaijaan 2 for the first Baloo Bhaijaan.
constexpr std::array<Face, TextFonts::Count> faces{{
    {"Rubik",
     "Rubik",
     "rubik",
     {"Rubik-Regular.ttf", "Rubik-Bold.ttf", "Rubik-Italic.ttf", "Rubik-BoldItalic.ttf"}},
    {"Open_Sans",
     "Open Sans",
     "open-sans",
     {"OpenSans-Regular.ttf", "OpenSans-Bold.ttf", "OpenSans-Italic.ttf", "OpenSans-BoldItalic.ttf"}},
    {"Shadow_Into_Light_Two", "Shadows Into Light", "shadows-into-light", {"ShadowsIntoLight-Regular.ttf"}},
    {"Baloo_Bhaijaan",
     "Baloo Bhaijaan 2",
     "baloo-bhaijaan-2",
     {"BalooBhaijaan2-Regular.ttf", "BalooBhaijaan2-Bold.ttf"}},
    {"Bangers", "Bangers", "bangers", {"Bangers-Regular.ttf"}},
    {"Permanent_Marker", "Permanent Marker", "permanent-marker", {"PermanentMarker-Regular.ttf"}},
    {"Acme", "Acme", "acme", {"Acme-Regular.ttf"}},
    {"Caveat_Brush", "Caveat Brush", "caveat-brush", {"CaveatBrush-Regular.ttf"}},
    {"Sigmar_One", "Sigmar One", "sigmar-one", {"SigmarOne-Regular.ttf"}},
    {"Brushline", "Kaushan Script", "kaushan-script", {"KaushanScript-Regular.ttf"}},
}};

// Set once loading has been attempted, whatever came of it; allLoaded keeps the result for later
// calls.
bool registered = false;
bool allLoaded = false;

// Goes on after a failure, so one missing file costs only that file and the log names each one
// that failed.
bool LoadAll()
{
    const QString root = Platform::DataFolder::PackagedDataPath() + QStringLiteral("/fonts/");
    bool ok = true;
    for (const Face& face : faces) {
        const QString family = QString::fromLatin1(face.family);
        for (const char* file : face.files) {
            if (!file)
                continue;
            const QString path = root + QString::fromLatin1(face.folder) + u'/' + QString::fromLatin1(file);
            const int id = QFontDatabase::addApplicationFont(path);
            if (id < 0) {
                Log::Warning(QStringLiteral("Text font not loaded: %1").arg(path));
                ok = false;
            } else if (!QFontDatabase::applicationFontFamilies(id).contains(family)) {
                // Texts would then draw in whatever Qt substitutes for the family.
                Log::Warning(QStringLiteral("Text font %1 does not hold the family %2").arg(path, family));
                ok = false;
            }
        }
    }
    return ok;
}
} // namespace

bool TextFonts::Register()
{
    if (registered)
        return allLoaded;
    // The cast also fails for a plain QCoreApplication. Returning before the flag is set leaves a
    // later call free to load.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        Log::Warning(QStringLiteral("Text fonts asked for before the application exists"));
        return false;
    }
    registered = true;
    allLoaded = LoadAll();
    return allLoaded;
}

bool TextFonts::IsDefined(int value)
{
    return value >= 0 && value < Count;
}

QString TextFonts::MemberName(int value)
{
    // The range check must come first, since the value is used as an array index.
    return IsDefined(value) ? QString::fromLatin1(faces[value].member) : QString();
}

int TextFonts::ValueOf(const QString& name)
{
    for (int value = 0; value < Count; ++value)
        if (name == QLatin1String(faces[value].member))
            return value;
    return Rubik;
}

QString TextFonts::Family(int value)
{
    return QString::fromLatin1(faces[IsDefined(value) ? value : Rubik].family);
}

int TextFonts::ValueOfFamily(const QString& family)
{
    for (int value = 0; value < Count; ++value)
        if (family == QLatin1String(faces[value].family))
            return value;
    // Unlike ValueOf, this does not fall back to Rubik, so a caller can tell an unknown family
    // from font 0.
    return -1;
}

QFont TextFonts::Font(int value)
{
    // The family has to be in the font database before the font is used, or Qt substitutes
    // another. The result is ignored: a font is returned even when a file failed.
    Register();
    return QFont(Family(value));
}

QList<QFont> TextFonts::Fonts()
{
    QList<QFont> fonts;
    for (int value = 0; value < Count; ++value)
        fonts << Font(value);
    return fonts;
}

} // namespace VEXO::Editor
