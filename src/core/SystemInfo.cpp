/*
 * Compares dotted version texts numerically, part by part, so 1.10 ranks above 1.9.
 */
#include "core/SystemInfo.h"

#include <QStringList>

#include <algorithm>

namespace VEXO {

bool SystemInfo::Compare(const QString& cmp) const
{
    const QStringList stored = version.split(u'.');
    const QStringList target = cmp.split(u'.');
    const qsizetype n = std::min(stored.size(), target.size());
    for (qsizetype i = 0; i < n; ++i) {
        bool storedOk = false, targetOk = false;
        const qlonglong s = stored[i].trimmed().toLongLong(&storedOk);
        const qlonglong t = target[i].trimmed().toLongLong(&targetOk);
        // A failed toLongLong yields 0, which could pass as a real part, so both flags are tested
        // before the numbers.
        if (!storedOk || !targetOk || s < t)
            return false;
    }
    return true;
}

} // namespace VEXO
