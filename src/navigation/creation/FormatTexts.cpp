/*
 * Maps each format to its language-table keys through two parallel switches, one for names and one
 * for descriptions. A new format needs a case in both.
 */
#include "navigation/creation/FormatTexts.h"

namespace VEXO::Navigation {

// The keys do not always follow the enum names: WAFFLE gives "CP_gaufrier" and INFINITE_SCROLLER
// gives "CP_webtoon".
QString FormatTexts::NameKey(Format format)
{
    switch (format) {
    case Format::MEME: return QStringLiteral("CP_meme");
    case Format::COMIC_STRIP: return QStringLiteral("CP_comic_strip");
    case Format::YON_KOMA: return QStringLiteral("CP_yonkoma");
    case Format::INFINITE_SCROLLER: return QStringLiteral("CP_webtoon");
    case Format::BD_STRIP: return QStringLiteral("CP_BD_strip");
    case Format::WAFFLE: return QStringLiteral("CP_gaufrier");
    case Format::PORTRAIT_STRIP: return QStringLiteral("CP_portrait_strip");
    case Format::PORTRAIT: return QStringLiteral("CP_portrait");
    case Format::FREE: return QStringLiteral("CP_select_custom");
    case Format::NONE: break;
    }
    return {};
}

// Spelled out rather than built by adding "_desc" to the name key, because FREE breaks that
// pattern: "CP_select_custom" goes with "CP_free_desc".
QString FormatTexts::DescriptionKey(Format format)
{
    switch (format) {
    case Format::MEME: return QStringLiteral("CP_meme_desc");
    case Format::COMIC_STRIP: return QStringLiteral("CP_comic_strip_desc");
    case Format::YON_KOMA: return QStringLiteral("CP_yonkoma_desc");
    case Format::INFINITE_SCROLLER: return QStringLiteral("CP_webtoon_desc");
    case Format::BD_STRIP: return QStringLiteral("CP_BD_strip_desc");
    case Format::WAFFLE: return QStringLiteral("CP_gaufrier_desc");
    case Format::PORTRAIT_STRIP: return QStringLiteral("CP_portrait_strip_desc");
    case Format::PORTRAIT: return QStringLiteral("CP_portrait_desc");
    case Format::FREE: return QStringLiteral("CP_free_desc");
    case Format::NONE: break;
    }
    // Only NONE is meant to get here. Without a default label, compilers can warn about a format
    // that has no case.
    return {};
}

} // namespace VEXO::Navigation
