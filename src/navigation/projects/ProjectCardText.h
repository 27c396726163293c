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
    // The number of pages the project holds: its record's page ids. Listed projects are not
    // loaded, so the in-memory page list would read 0 for every card.
    static int PageCount(const Serialization::ProjectData& project);
};

} // namespace VEXO::Navigation
