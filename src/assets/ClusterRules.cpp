/*
 * Orders, filters and measures the sections of the corpus browser, keeping no state of its own;
 * the language and its texts come from GameManager at each call. Sorting and filtering read a name
 * through the same `localize` function, so both follow the text on screen while the lists keep the
 * raw names.
 */
#include "assets/ClusterRules.h"

#include "core/GameManager.h"

#include <QCollator>

#include <algorithm>

namespace VEXO::Editor {

QString ClusterRules::Localized(const QString& name)
{
    const QString text = GameManager::GetTextForKey(name);
    return text.isEmpty() ? name : text;
}

QStringList ClusterRules::SortedNames(QStringList names, const Localize& localize)
{
    // The order of the language shown, whatever the system's locale ("Été" before "zèbre").
    const GameManager* game = GameManager::Instance();
    const bool french = game && game->currentLanguage == GameManager::Language::FRENCH;
    QCollator collator(QLocale(french ? QLocale::French : QLocale::English));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return collator.compare(localize(a), localize(b)) < 0;
    });
    // indexOf gives -1 for a missing starter and 0 for one already first; neither needs a move.
    if (const qsizetype starter = names.indexOf(StarterCorpus); starter > 0)
        names.move(starter, 0);
    return names;
}

int ClusterRules::SectionHeight(int tiles, float displaySize, bool phone)
{
    const int n = std::max(0, tiles);
    if (phone)
        return int((displaySize + 40) * float(n / 2 + 1) + 90);
    // With 12 tiles of size 100: (100 + 20) x (12 / 6 + 1) + 70 = 430.
    return int((displaySize + 20) * float(n / 6 + 1) + 70);
}

bool ClusterRules::Matches(const QString& name, const QString& filter, const Localize& localize)
{
    return localize(name).toUpper().contains(filter.toUpper());
}

QSizeF ClusterRules::TileImageSize(QSizeF texture, float displaySize)
{
    // A null picture fills the whole square, which also keeps a zero height out of the division
    // below.
    if (texture.width() <= 0 || texture.height() <= 0)
        return {displaySize, displaySize};
    const double r = texture.width() / texture.height();
    if (r > 1)
        return {displaySize, displaySize / r};
    return {r * displaySize, displaySize};
}

} // namespace VEXO::Editor
