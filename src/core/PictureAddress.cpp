/*
 * Turns a stored picture address into a full path, or into a refusal that names the address and
 * the reason. Both entry points take the same route: reject empty text and control characters,
 * clean the folder path, cut an absolute address down to its part under that folder, check what
 * remains, then test the joined path with NameValidator::IsInside. `path` is filled only after
 * that last test.
 */
#include "core/PictureAddress.h"

#include "core/NameValidator.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace VEXO {

namespace {

Result Refuse(const QString& address, const char* why)
{
    return Result::Fail(QStringLiteral("TO_picture_unreadable"),
                        QStringLiteral("picture address \"%1\" refused: %2").arg(address, QLatin1String(why)));
}

bool HasControl(const QString& text)
{
    // The format category covers invisible marks such as the zero-width joiner or the
    // right-to-left override, which can make two different names look alike.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    return false;
}

// A name that stands for a file of its own: not empty, blank, "." or "..".
bool IsPlainName(const QString& name)
{
    return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

Result PictureAddress::Resolve(const QString& folder, const QString& address, QString& path)
{
    path.clear();
    if (folder.isEmpty())
        return Refuse(address, "no picture folder");
    if (address.isEmpty())
        return Refuse(address, "empty");
    if (address.contains(QChar(0)) || HasControl(address))
        return Refuse(address, "control character");
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString name = address;
    // Old indexes hold absolute paths: accepted only when the file sits right in the store folder.
    if (QDir::isAbsolutePath(address)) {
        if (address.contains(QLatin1Char('\\')))
            return Refuse(address, "separator");
        // Cleaning comes before the comparison: with the store at "/s", "/s/x/../a.png" becomes
        // "/s/a.png" and passes, while "/s/x/a.png" has the parent "/s/x" and is refused.
        const QFileInfo cleaned(QDir::cleanPath(address));
        if (QDir::cleanPath(cleaned.path()) != base)
            return Refuse(address, "outside the picture folder");
        name = cleaned.fileName();
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return Refuse(address, "not a file name");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return Refuse(address, "separator");
    if (name.trimmed().isEmpty())
        return Refuse(address, "blank");
    const QString candidate = base + QLatin1Char('/') + name;
    // Links resolved: a planted link must not lead out of the folder.
    if (!NameValidator::IsInside(base, candidate))
        return Refuse(address, "leads outside the picture folder");
    path = candidate;
    return Result::Ok();
}

Result PictureAddress::ResolveRelative(const QString& folder, const QString& address, QString& path)
{
    path.clear();
    if (folder.isEmpty())
        return Refuse(address, "no picture folder");
    if (address.isEmpty())
        return Refuse(address, "empty");
    if (address.contains(QChar(0)) || HasControl(address))
        return Refuse(address, "control character");
    if (address.contains(QLatin1Char('\\')))
        return Refuse(address, "backslash");
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString relative = address;
    if (QDir::isAbsolutePath(address)) {
        const QString cleaned = QDir::cleanPath(address);
        // The added slash matters: without it, "/store2/a.png" would count as lying inside
        // "/store".
        if (!cleaned.startsWith(base + QLatin1Char('/')))
            return Refuse(address, "outside the picture folder");
        relative = cleaned.mid(base.size() + 1);
    }
    // Splitting keeps empty parts, so "a//b.png" gives "a", "" and "b.png" and is refused. A
    // relative address is not cleaned first, so "a/../b.png" is refused too.
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (!IsPlainName(part))
            return Refuse(address, "not a plain path inside the folder");
    const QString candidate = base + QLatin1Char('/') + parts.join(QLatin1Char('/'));
    if (!NameValidator::IsInside(base, candidate))
        return Refuse(address, "leads outside the picture folder");
    path = candidate;
    return Result::Ok();
}

} // namespace VEXO
