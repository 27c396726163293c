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
    const QString line = lineBreak || phoneLayout ? QStringLiteral("\n") : QString();
    QString type;
    switch (project->projectType) {
    case ProjectType::NONE: return line + text(QStringLiteral("CP_project_create"));
    case ProjectType::SHORT: type = text(QStringLiteral("CP_select_short")); break;
    case ProjectType::LONG: type = text(QStringLiteral("CP_follow_guide")); break;
    case ProjectType::FREE:
        type = text(QStringLiteral("CP_select_custom"));
        if (!type.isEmpty())
            type[0] = type[0].toUpper();
        break;
    case ProjectType::DISCOVER: type = text(QStringLiteral("CP_select_short")); break;
    case ProjectType::EXPLORE: type = text(QStringLiteral("CP_select_waffle")); break;
    }
    const QString formatKey = FormatKey(project->format);
    const QString format = formatKey.isEmpty() ? QString() : text(formatKey);
    // Both parts are joined by the separator, and only when both are there: the type's text
    // glued to the format's would read as one word.
    if (type.isEmpty() || format.isEmpty())
        return line + type + format;
    return line + type + QStringLiteral(" - ") + format;
}

} // namespace VEXO::Navigation
