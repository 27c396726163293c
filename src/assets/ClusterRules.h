#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

namespace VEXO::Editor {

// The corpus browser's rules, apart from its widgets: the order of the corpora, the height of
// a section, what the name filter keeps and how a tile fits its picture.
class ClusterRules {
public:
    // The corpus shown first, whatever the language.
    static inline const QString StarterCorpus = QStringLiteral("Corpus TESK");
    // Localized text of a corpus name: the table's text, the name itself when it is no key.
    using Localize = std::function<QString(const QString& name)>;
    static QString Localized(const QString& name);

    // Sorted by localized name (culture-aware), the starter corpus first.
    static QStringList SortedNames(QStringList names, const Localize& localize = Localized);
    // Full layout (s + 20) x (n / 6 + 1) + 70; phone layout (s + 40) x (n / 2 + 1) + 90, with
    // integer division, so a full last row still adds an empty one.
    static int SectionHeight(int tiles, float displaySize, bool phone);
    // Shown when the localized name, in upper case, holds the filter in upper case.
    static bool Matches(const QString& name, const QString& filter, const Localize& localize = Localized);
    // A picture of aspect r = w / h in a box of side s: (s, s / r) when r > 1, else (r s, s).
    static QSizeF TileImageSize(QSizeF texture, float displaySize);
};

} // namespace VEXO::Editor
