/*
 * Turns free text into file names by working on code points. MakeValidFileName replaces refused
 * characters, normalizes the result and then repairs its ends. WithSuffix builds on it, cutting
 * the stem to leave room for a suffix and checking the joined name. Numbered splits off the
 * extension and goes through WithSuffix, whereas SliceName only edits a name it is given.
 */
#include "export/ExportFileName.h"

#include "core/NameValidator.h"

#include <QStringList>

#include <algorithm>

namespace VEXO::Utilities::Export {

namespace {

bool Refused(char32_t c)
{
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    // The range test comes first because QChar holds one UTF-16 unit and a larger code point would
    // not fit in it.
    if (c < 0x80 && forbidden.contains(QChar(c)))
        return true;
    return NameValidator::IsControlOrFormat(c) || c == 0xfffe || c == 0xffff;
}

// Code points, with lone surrogates kept as such so they are refused rather than dropped.
std::u32string CodePoints(const QString& text)
{
    std::u32string out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            out.push_back(c.unicode());
        }
    }
    return out;
}

QString FromCodePoints(const std::u32string& codes)
{
    return QString::fromUcs4(codes.data(), qsizetype(codes.size()));
}

// Spaces off both ends; a run of dots at the start (a hidden file) or at the end to "_"; a
// device name takes a "_" before its extension.
QString CleanEnds(std::u32string codes)
{
    while (!codes.empty() && NameValidator::IsSpace(codes.front()))
        codes.erase(codes.begin());
    while (!codes.empty() && NameValidator::IsSpace(codes.back()))
        codes.pop_back();
    // Spaces are already gone, so dots behind them are seen here. A name of dots only, such as
    // "...", becomes "_" here and skips the next step.
    if (!codes.empty() && codes.front() == U'.') {
        const auto end = std::find_if(codes.begin(), codes.end(), [](char32_t c) { return c != U'.'; });
        codes.replace(codes.begin(), end, 1, U'_');
    }
    if (!codes.empty() && codes.back() == U'.') {
        while (!codes.empty() && codes.back() == U'.')
            codes.pop_back();
        codes.push_back(U'_');
    }
    QString name = FromCodePoints(codes);
    if (!name.isEmpty() && NameValidator::IsReservedDeviceName(name)) {
        // The first dot counts, not the last: a reserved "con.tar.gz" becomes "con_.tar.gz".
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        name.insert(dot < 0 ? name.size() : dot, QLatin1Char('_'));
    }
    return name;
}

} // namespace

QString ExportFileName::MakeValidFileName(const QString& raw)
{
    std::u32string codes;
    bool inRun = false;
    for (const char32_t c : CodePoints(raw)) {
        if (Refused(c)) {
            // Only the first refused character of a run adds "_", so "a/:b" gives "a_b".
            if (!inRun)
                codes.push_back(U'_');
            inRun = true;
        } else {
            codes.push_back(c);
            inRun = false;
        }
    }
    const QString name = CleanEnds(CodePoints(NameValidator::Normalized(FromCodePoints(codes))));
    return name.isEmpty() ? QString::fromLatin1(Fallback) : name;
}

QString ExportFileName::WithSuffix(const QString& stem, const QString& suffix)
{
    QString name = MakeValidFileName(stem);
    const qsizetype room = NameValidator::MaxFileNameBytes - suffix.toUtf8().size();
    if (name.toUtf8().size() > room) {
        std::u32string codes = CodePoints(name);
        // Whole code points are dropped until the UTF-8 size fits, so no character is split. A
        // 6-byte suffix such as "_3.png" leaves 249 bytes.
        while (!codes.empty() && FromCodePoints(codes).toUtf8().size() > room)
            codes.pop_back();
        // The cut can leave a space or a dot at the new end, so the ends are cleaned again.
        name = CleanEnds(codes);
        if (name.isEmpty())
            name = QString::fromLatin1(Fallback);
    }
    const QString full = name + suffix;
    return NameValidator::Check(full) ? full : QString::fromLatin1(Fallback) + suffix;
}

QString ExportFileName::SliceName(const QString& name, int slice, int sliceCount)
{
    if (sliceCount <= 1)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= 0 ? name.left(dot) : name;
    return stem + QStringLiteral("-%1.png").arg(slice);
}

QString ExportFileName::Numbered(const QString& name, int n)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts no extension, so ".x" is all stem.
    const bool hasExtension = dot > 0;
    const QString stem = hasExtension ? name.left(dot) : name;
    const QString extension = hasExtension ? name.mid(dot) : QString();
    // Number and extension travel together as the suffix, so shortening takes from the stem alone:
    // "page.png" with 2 gives "page (2).png".
    return WithSuffix(stem, QStringLiteral(" (%1)").arg(n) + extension);
}

} // namespace VEXO::Utilities::Export
