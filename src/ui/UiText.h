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
    // `text` as a button shows it: an ampersand stays an ampersand instead of becoming a
    // keyboard mnemonic (a button labelled "Save & quit" must not read "Save _quit").
    static QString ButtonLabel(const QString& text);
};

} // namespace VEXO::UI
