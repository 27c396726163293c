#pragma once

#include <QString>

#include <functional>

namespace VEXO::UI {

// Looks up the text of a language-table key for the toolkit's own labels.
class UiText {
public:
    using Lookup = std::function<QString(const QString& key)>;
    // The text of `key` in the language table in force, or the empty text when it is missing.
    static QString Get(const QString& key);
    // Replaces the lookup (tests); an empty lookup goes back to the language manager.
    static void SetLookup(Lookup lookup);
};

} // namespace VEXO::UI
