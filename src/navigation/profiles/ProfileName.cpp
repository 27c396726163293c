/*
 * Checks a name in the normalized form it is stored in and returns the first refusal.
 */
#include "navigation/profiles/ProfileName.h"

#include "core/NameValidator.h"

namespace VEXO::Navigation {

QString ProfileName::Normalized(const QString& name) { return name.normalized(QString::NormalizationForm_C); }

Result ProfileName::Check(const QString& name)
{
    const QString normalized = Normalized(name);
    if (Result r = NameValidator::Check(normalized); !r)
        return r;
    for (const QChar c : normalized)
        if (c.category() == QChar::Other_Format)
            return Result::Fail(QStringLiteral("TO_invalid_name"), QStringLiteral("format character in name"));
    // The limit counts UTF-8 bytes, not characters: 126 letters "é" take 252 bytes and are
    // refused, although 125 pass this test.
    if (normalized.toUtf8().size() > MaxBytes)
        return Result::Fail(QStringLiteral("TO_invalid_name"), QStringLiteral("name longer than %1 bytes").arg(MaxBytes));
    return Result::Ok();
}

} // namespace VEXO::Navigation
