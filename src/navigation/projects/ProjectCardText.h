#pragma once

#include "core/records/ProjectData.h"

#include <QString>

#include <functional>
#include <optional>

namespace VEXO::Navigation {

// The format label and page counter a project card shows. Pure, so the table is tested
// without a screen.
class ProjectCardText {
public:
    using Format = Serialization::ProjectData::Format;
    // Looks a language-table key up (GameManager::GetTextForKey in the application).
    using Lookup = std::function<QString(const QString& key)>;

    struct Texts {
        QString formatLabel;
        QString pageCounter;
    };

    // Nothing for a format outside the enumeration: the card then keeps its previous texts.
    static std::optional<Texts> For(const Serialization::ProjectData& project, const Lookup& text);
    // The number of pages in memory: the size of the in-memory page list, 0 without one.
    static int PagesInMemory(const Serialization::ProjectData& project);
};

} // namespace VEXO::Navigation
