#pragma once

#include <QFont>
#include <QList>
#include <QString>

namespace VEXO::Editor {

// The ten faces a text in a panel can take, in the order of the toolbar's font list. A text
// record stores the member name ("Brushline"); the member's value indexes `Fonts()`. The faces
// are packaged under "fonts/" (see data/fonts/SOURCES.md).
class TextFonts {
public:
    enum FontProperty {
        Rubik = 0,
        Open_Sans = 1,
        Shadow_Into_Light_Two = 2,
        Baloo_Bhaijaan = 3,
        Bangers = 4,
        Permanent_Marker = 5,
        Acme = 6,
        Caveat_Brush = 7,
        Sigmar_One = 8,
        Brushline = 9,
    };
    static constexpr int Count = 10;

    // Adds every packaged face to the application's font database, once per process; later calls
    // only answer. Needs the QGuiApplication: called earlier it registers nothing and a later call
    // tries again. False when a file did not load; the faces that did stay usable.
    static bool Register();

    static bool IsDefined(int value);
    // The member's name as records store it; empty for an undefined value.
    static QString MemberName(int value);
    // The value whose member name is exactly `name`. A name that names no member (a file written
    // elsewhere, an old or mistyped record) gives 0, Rubik, so the text still draws.
    static int ValueOf(const QString& name);
    // Family name of the face behind `value`; an undefined value gives font 0's.
    static QString Family(int value);
    // The member drawn with `family`, or -1 when no face has it.
    static int ValueOfFamily(const QString& family);

    // A font of that face (the faces are registered first); an undefined value gives font 0.
    static QFont Font(int value);
    static QFont FontForName(const QString& name) { return Font(ValueOf(name)); }
    // One font per member, in value order: the toolbar's `Fonts`.
    static QList<QFont> Fonts();
};

} // namespace VEXO::Editor
