/*
 * Helpers behind the update check: byte counts turned into progress-bar units, the test applied to
 * a file name the server sends, the log's text for a flag, and the addresses built below the
 * server's base.
 */
#include "updater/UpdateRules.h"

#include <limits>

namespace boxcraft::updater {

int progressUnits(qint64 bytes)
{
    if (bytes <= 0)
        return 0;
    qint64 units = bytes / kBytesPerProgressUnit;
    const qint64 rest = bytes % kBytesPerProgressUnit;
    // Rounds half to even, for example 150,000 bytes give 1 unit with a rest of 50,000 and an odd
    // 1, so 2 units; 149,999 bytes stay 1.
    if (rest * 2 > kBytesPerProgressUnit || (rest * 2 == kBytesPerProgressUnit && units % 2 == 1))
        ++units;
    // A count too large for an int is held at the int maximum rather than wrapped.
    return units > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(units);
}

bool isPlainFileName(const QString& name)
{
    constexpr qsizetype kMaxNameBytes = 255;
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(QLatin1String("..")))
        return false;
    // The limit counts UTF-8 bytes, not characters: 128 Cyrillic letters take 256 bytes and are
    // refused.
    if (name.toUtf8().size() > kMaxNameBytes)
        return false;
    // Each code point is checked as one character, so one outside the Basic Multilingual Plane is
    // judged whole, not as two halves.
    for (const char32_t c : name.toUcs4()) {
        if (c == U'/' || c == U'\\' || c == QChar::ReplacementCharacter)
            return false;
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
    }
    return true;
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("-1") : QStringLiteral("0");
}

QUrl resourceAddress(const QUrl& base, const QString& relativePath)
{
    QUrl relative;
    relative.setPath(relativePath);
    return base.resolved(relative);
}

QUrl packageAddress(const QUrl& base, const QString& fileName)
{
    // Every character outside the unreserved set is percent-encoded, so "/", "?" and "#" in the
    // name cannot add a folder, a query or a fragment.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    return base.resolved(QUrl(QStringLiteral("PM/") + segment, QUrl::StrictMode));
}

} // namespace boxcraft::updater
