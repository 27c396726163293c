#include "navigation/titlebar/ProjectBottomLine.h"

#include "navigation/creation/FormatTexts.h"

namespace VEXO::Navigation {

using Format = Serialization::ProjectData::Format;
using ProjectType = Serialization::ProjectData::ProjectType;

QString ProjectBottomLine::FormatKey(Format format)
{
    // A free project names itself by its type alone; no format yet reads as the creation title.
    if (format == Format::NONE)
        return QStringLiteral("TT_CP_title");
    if (format == Format::FREE)
        return {};
    return FormatTexts::NameKey(format);
}

QString ProjectBottomLine::Get(const Serialization::ProjectData* project, bool lineBreak, bool phoneLayout, const Lookup& text)
{
    if (!project)
        return phoneLayout ? QString() : text(QStringLiteral("TT_CP_title"));
    QString line = lineBreak || phoneLayout ? QStringLiteral("\n") : QString();
    const QString separator = QStringLiteral(" - ");
    switch (project->projectType) {
    case ProjectType::NONE: return line + text(QStringLiteral("CP_project_create"));
    // Joined like the other types: the type's text glued to the format's reads as one word.
    case ProjectType::SHORT: line += text(QStringLiteral("CP_select_short")) + separator; break;
    case ProjectType::LONG: line += text(QStringLiteral("CP_follow_guide")) + separator; break;
    case ProjectType::FREE: {
        QString custom = text(QStringLiteral("CP_select_custom"));
        if (!custom.isEmpty())
            custom[0] = custom[0].toUpper();
        line += custom;
        break;
    }
    case ProjectType::DISCOVER: line += text(QStringLiteral("CP_select_short")) + separator; break;
    case ProjectType::EXPLORE: line += text(QStringLiteral("CP_select_waffle")) + separator; break;
    }
    const QString formatKey = FormatKey(project->format);
    if (!formatKey.isEmpty())
        line += text(formatKey);
    return line;
}

} // namespace VEXO::Navigation
