#include "core/NameValidator.h"

#include <QDir>
#include <QFileInfo>

namespace VEXO {

namespace {

const QString InvalidKey = QStringLiteral("TO_invalid_name");

bool IsReservedDeviceName(const QString& name)
{
    // Windows refuses these with any extension ("con.txt" included).
    const QString stem = name.section(QLatin1Char('.'), 0, 0).toUpper();
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                      QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (fixed.contains(stem))
        return true;
    if (stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
    return false;
}

// Resolves the links of the longest existing head of `path`, keeping the missing tail as is.
// Gives the empty text for a dangling link, which leads nowhere we can vouch for.
QString Resolve(const QString& path)
{
    QString head = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList tail;
    for (;;) {
        const QFileInfo info(head);
        if (info.isSymLink() || info.exists()) {
            const QString real = info.canonicalFilePath();
            if (real.isEmpty())
                return {};
            tail.prepend(real);
            return QDir::cleanPath(tail.join(QLatin1Char('/')));
        }
        const int slash = head.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return QDir::cleanPath(path);
        tail.prepend(head.mid(slash + 1));
        head = head.left(slash);
    }
}

} // namespace

Result NameValidator::Check(const QString& name)
{
    if (name.isEmpty())
        return Result::Fail(InvalidKey, QStringLiteral("empty name"));
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return Result::Fail(InvalidKey, QStringLiteral("name \"%1\" names a folder link").arg(name));
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
            return Result::Fail(InvalidKey, QStringLiteral("control character in name"));
        if (forbidden.contains(c))
            return Result::Fail(InvalidKey, QStringLiteral("character '%1' is not allowed in a name").arg(c));
    }
    if (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('.')))
        return Result::Fail(InvalidKey, QStringLiteral("name \"%1\" ends with a space or a dot").arg(name));
    if (IsReservedDeviceName(name))
        return Result::Fail(InvalidKey, QStringLiteral("name \"%1\" is a reserved device name").arg(name));
    return Result::Ok();
}

Result NameValidator::ChildPath(const QString& parent, const QString& name, QString& path)
{
    if (Result r = Check(name); !r)
        return r;
    const QString candidate = QDir::cleanPath(parent + QLatin1Char('/') + name);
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
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return target.startsWith(prefix) && target.size() > prefix.size();
}

} // namespace VEXO
