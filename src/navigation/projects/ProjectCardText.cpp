/*
 * Chooses a card's label and page counter from the project's format, taking each word through the
 * caller's lookup function. Some formats have a fixed counter, while the others show the number of
 * page ids in the record. The texts are built anew at each call and nothing is kept between calls.
 */
#include "navigation/projects/ProjectCardText.h"

namespace VEXO::Navigation {

namespace {
// "Comic strip (3 panels)": the word for panels always reads in lower case there.
QString WithThreeCases(const QString& label, const ProjectCardText::Lookup& text)
{
    return label + QStringLiteral(" (3 ") + text(QStringLiteral("SB_cases")).toLower() + QStringLiteral(")");
}

QString FirstLetterUp(QString label)
{
    // Indexing an empty string would be out of range, so a lookup that returns no text passes
    // through unchanged.
    if (!label.isEmpty())
        label[0] = label[0].toUpper();
    return label;
}
} // namespace

int ProjectCardText::PageCount(const Serialization::ProjectData& project)
{
    // A record without a page id list counts as 0 pages.
    return project.pagesId ? int(project.pagesId->size()) : 0;
}

std::optional<ProjectCardText::Texts> ProjectCardText::For(const Serialization::ProjectData& project, const Lookup& text)
{
    const QString pageCount = QString::number(PageCount(project));
    switch (project.format) {
    case Format::NONE:
        return Texts{text(QStringLiteral("CP_choose_format_long")), QStringLiteral("0")};
    case Format::MEME:
        return Texts{text(QStringLiteral("CP_meme")), QStringLiteral("1")};
    case Format::COMIC_STRIP:
        return Texts{WithThreeCases(text(QStringLiteral("CP_comic_strip")), text), QStringLiteral("3")};
    case Format::YON_KOMA:
        return Texts{text(QStringLiteral("CP_yonkoma")), QStringLiteral("4")};
    case Format::INFINITE_SCROLLER:
        return Texts{text(QStringLiteral("CP_webtoon")), QStringLiteral("1")};
    // From here the counter can follow the record: five page ids read "5" for BD_STRIP, while
    // COMIC_STRIP reads "3" whatever the record holds.
    case Format::BD_STRIP:
        return Texts{text(QStringLiteral("CP_BD_strip")), pageCount};
    case Format::WAFFLE:
        return Texts{text(QStringLiteral("CP_gaufrier")), pageCount};
    case Format::PORTRAIT_STRIP:
        return Texts{WithThreeCases(text(QStringLiteral("CP_portrait_strip")), text), QStringLiteral("3")};
    case Format::FREE:
        return Texts{FirstLetterUp(text(QStringLiteral("CP_select_custom"))), pageCount};
    case Format::PORTRAIT:
        return Texts{text(QStringLiteral("CP_portrait")), QStringLiteral("1")};
    }
    // The switch has no default, so a number cast to Format that matches no case ends up here.
    return std::nullopt;
}

} // namespace VEXO::Navigation
