#pragma once

#include "core/records/PageData.h"
#include "core/records/ProjectData.h"
#include "export/ExportFormat.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <vector>

namespace VEXO::Utilities::Export {

// What the export dialog was asked for: the pages (the open page from the editor, every page
// from the page list), the focused case if any, the chosen format and the project around them.
struct ExportRequest {
    std::vector<std::shared_ptr<Serialization::PageData>> pages;
    QUuid caseId;          // null for a page export
    int casePosition = 1;  // the case's place (from 1) in the reading order of its page
    ExportFormat format = ExportFormat::PNG;
    bool importAfterward = false; // a case picture also joins the project's picture store
    QString projectName;
    Serialization::ProjectData::Format projectFormat = Serialization::ProjectData::Format::NONE;
    QString profileName; // author of an imported picture
    bool share = false;  // the written file also goes to the share sheet (the share action)
};

} // namespace VEXO::Utilities::Export
