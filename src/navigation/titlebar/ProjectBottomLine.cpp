#include "navigation/titlebar/ProjectBottomLine.h"

namespace VEXO::Navigation {

using Format = Serialization::ProjectData::Format;
using ProjectType = Serialization::ProjectData::ProjectType;

QString ProjectBottomLine::FormatKey(Format format)
{
    switch (format) {
    case Format::NONE: return QStringLiteral("TT_CP_title");
    case Format::MEME: return QStringLiteral("CP_meme");
    case Format::COMIC_STRIP: return QStringLiteral("CP_comic_strip");
    case Format::YON_KOMA: return QStringLiteral("CP_yonkoma");
    case Format::INFINITE_SCROLLER: return QStringLiteral("CP_webtoon");
    case Format::BD_STRIP: return QStringLiteral("CP_BD_strip");
    case Format::WAFFLE: return QStringLiteral("CP_gaufrier");
    case Format::PORTRAIT_STRIP: return QStringLiteral("CP_portrait_strip");
    case Format::PORTRAIT: return QStringLiteral("CP_portrait");
    case Format::FREE: break;
    }
    return {};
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
