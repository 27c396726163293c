/*
 * Check tests a name as text, in its NFC form, and stops at the first broken rule with a failure
 * that says which. ChildPath builds on it: it joins the accepted name to a parent folder, then has
 * IsInside compare both paths with their links resolved. The text rules need no disk access, while
 * the path test looks at the file system as it is at that moment.
 */
#include "core/NameValidator.h"

#include <QDir>
#include <QFileInfo>

namespace VEXO {

namespace {

const QString InvalidKey = QStringLiteral("TO_invalid_name");

} // namespace

bool NameValidator::IsReservedDeviceName(const QString& name)
{
    // Windows refuses these with any extension ("con.txt" included) and ignores spaces before
    // the extension; COM and LPT take the digits 0 to 9 and the superscripts 1 to 3.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (fixed.contains(stem))
        return true;
    // Exactly four characters: "com1.tar.gz" has the stem "COM1" and is reserved, while "COM10"
    // has five and is not.
    if (stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))) {
        const char16_t last = stem.at(3).unicode();
        return (last >= u'0' && last <= u'9') || last == u'\u00b9' || last == u'\u00b2' || last == u'\u00b3';
    }
    return false;
}

bool NameValidator::IsSpace(char32_t c)
{
    return QChar::isSpace(c) || c == 0x180e || c == 0x200b || c == 0xfeff;
}

bool NameValidator::IsControlOrFormat(char32_t c)
{
    // Surrogates are listed here because a caller may pass single UTF-16 units, which Check never
    // does with its own test.
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

namespace {

// Characters that hide, reorder or break a name on screen: controls, format characters
// (zero-width, bidirectional controls, soft hyphen), line and paragraph separators.
bool IsInvisibleOrControl(char32_t c)
{
    // No surrogate case is needed: Check has refused lone ones by then, and toUcs4 joins the
    // pairs.
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Resolves the links of the longest existing head of `path`, keeping the missing tail as is.
// Gives the empty text for a dangling link, which leads nowhere we can vouch for.
QString Resolve(const QString& path)
{
    // The loop moves missing parts from head to tail until head exists. For /data/a/b where only
    // /data exists and links to /mnt/d, tail grows to "a", "b" and the result is /mnt/d/a/b.
    QString head = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList tail;
    for (;;) {
        const QFileInfo info(head);
        // exists() follows links and is false for a dangling one, so isSymLink is asked as well;
        // otherwise such a link would pass for a missing part and be kept as it is.
        if (info.isSymLink() || info.exists()) {
            const QString real = info.canonicalFilePath();
            if (real.isEmpty())
                return {};
            tail.prepend(real);
            return QDir::cleanPath(tail.join(QLatin1Char('/')));
        }
        const int slash = head.lastIndexOf(QLatin1Char('/'));
        // Nothing below the root exists, so there is no link to resolve.
        if (slash <= 0)
            return QDir::cleanPath(path);
        tail.prepend(head.mid(slash + 1));
        head = head.left(slash);
    }
}

} // namespace

QString NameValidator::Normalized(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C);
}

Result NameValidator::Check(const QString& raw, QStringView longestSuffix)
{
    if (raw.isEmpty())
        return Result::Fail(InvalidKey, QStringLiteral("empty name"));
    // Lone surrogates first: they do not survive normalization or UTF-8 unchanged.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c.isHighSurrogate() && i + 1 < raw.size() && raw.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return Result::Fail(InvalidKey, QStringLiteral("lone surrogate in name"));
    }
    // The rules below run on the NFC form, since that is the text callers store and normalization
    // can change characters and length.
    const QString name = Normalized(raw);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return Result::Fail(InvalidKey, QStringLiteral("name \"%1\" names a folder link").arg(name));
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    const QList<uint> codes = name.toUcs4();
    for (const uint code : codes) {
        const char32_t c = char32_t(code);
        if (IsInvisibleOrControl(c))
            return Result::Fail(InvalidKey, QStringLiteral("control or invisible character U+%1 in name")
                                                .arg(uint(c), 4, 16, QLatin1Char('0')));
        if (c < 0x80 && forbidden.contains(QChar(c)))
            return Result::Fail(InvalidKey, QStringLiteral("character '%1' is not allowed in a name").arg(QChar(c)));
    }
    // front() and back() need at least one code point, which the empty-name test at the top
    // ensures.
    if (IsSpace(char32_t(codes.front())) || IsSpace(char32_t(codes.back())))
        return Result::Fail(InvalidKey, QStringLiteral("name \"%1\" starts or ends with a space").arg(name));
    if (name.endsWith(QLatin1Char('.')))
        return Result::Fail(InvalidKey, QStringLiteral("name \"%1\" ends with a dot").arg(name));
    if (IsReservedDeviceName(name))
        return Result::Fail(InvalidKey, QStringLiteral("name \"%1\" is a reserved device name").arg(name));
    // The limit counts UTF-8 bytes, not characters. With ".xml", 125 letters "é" take 250 + 4 =
    // 254 bytes and pass; 126 take 256 and are refused.
    const qsizetype bytes = name.toUtf8().size() + longestSuffix.toUtf8().size();
    if (bytes > MaxFileNameBytes)
        return Result::Fail(InvalidKey, QStringLiteral("a file named after \"%1\" would take %2 bytes, above %3")
                                            .arg(name.left(40))
                                            .arg(bytes)
                                            .arg(MaxFileNameBytes));
    return Result::Ok();
}

Result NameValidator::ChildPath(const QString& parent, const QString& name, QString& path)
{
    if (Result r = Check(name); !r)
        return r;
    // The name holds no separator by now, but an existing entry of that name may be a link leading
    // elsewhere, so the joined path is still tested. `path` is written only on success.
    const QString candidate = QDir::cleanPath(parent + QLatin1Char('/') + Normalized(name));
    if (!IsInside(parent, candidate))
        return Result::Fail(InvalidKey, QStringLiteral("%1 leads outside %2").arg(candidate, parent));
    path = candidate;
    return Result::Ok();
}

bool NameValidator::IsInside(const QString& parent, const QString& path)
{
    if (parent.isEmpty() || path.isEmpty())
        return false;
    const QString base = Resolve(parent);
    const QString target = Resolve(path);
    if (base.isEmpty() || target.isEmpty())
        return false;
    // The closing slash makes the match end at a folder boundary: without it, /data/ab would count
    // as inside /data/a. The size test refuses the root as a child of itself.
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return target.startsWith(prefix) && target.size() > prefix.size();
}

} // namespace VEXO
