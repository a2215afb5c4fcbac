/*
 * Reads section [Update] of options.ini into ServerSettings. Each missing, empty or non-positive
 * value takes its default, and the two millisecond time-outs are capped at kMaxTimeoutMs. The base
 * address is kept only when it is http or https with a host; otherwise it stays an invalid QUrl.
 */
#include "updater/UpdateSettings.h"

#include "common/IniFile.h"

namespace boxcraft::updater {

namespace {
const QString kSection = QStringLiteral("Update");
}

bool isServerAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

ServerSettings ServerSettings::read(const IniFile& options)
{
    ServerSettings settings;

    QString base = options.readString(kSection, QStringLiteral("BaseUrl")).trimmed();
    if (base.isEmpty())
        base = QString::fromLatin1(kDefaultBaseUrl);
    // The resources lie below the base, so it is a folder whether or not the setting says so.
    if (!base.endsWith(u'/'))
        base += u'/';
    // Strict mode makes a malformed address invalid, and isServerAddress then refuses it.
    const QUrl url(base, QUrl::StrictMode);
    settings.baseUrl = isServerAddress(url) ? url : QUrl();

    const int timeout = options.readInteger(kSection, QStringLiteral("TimeoutMs"), kDefaultTimeoutMs);
    // For example, 0 or -5 gives 15000, and 900000 is held at 600000.
    settings.timeoutMs = timeout > 0 ? std::min(timeout, kMaxTimeoutMs) : kDefaultTimeoutMs;

    const int answer =
        options.readInteger(kSection, QStringLiteral("AnswerTimeoutMs"), kDefaultAnswerTimeoutMs);
    settings.answerTimeoutMs = answer > 0 ? std::min(answer, kMaxTimeoutMs) : kDefaultAnswerTimeoutMs;

    const int maxMB = options.readInteger(kSection, QStringLiteral("MaxDownloadMB"), kDefaultMaxDownloadMB);
    // Multiplying in qint64 keeps large limits whole: 4096 MB is 4,294,967,296 bytes, which an int
    // cannot hold. No upper cap is applied.
    settings.maxDownloadBytes = qint64(maxMB > 0 ? maxMB : kDefaultMaxDownloadMB) * 1024 * 1024;

    const int downloadS =
        options.readInteger(kSection, QStringLiteral("DownloadTimeoutS"), kDefaultDownloadTimeoutS);
    // Seconds become milliseconds, so the default of 3600 gives 3,600,000.
    settings.downloadTimeoutMs = qint64(downloadS > 0 ? downloadS : kDefaultDownloadTimeoutS) * 1000;
    return settings;
}

} // namespace boxcraft::updater
