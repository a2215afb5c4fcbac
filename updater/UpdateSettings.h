#pragma once

#include <QString>
#include <QUrl>

namespace boxcraft {
class IniFile;
}

namespace boxcraft::updater {

// How the program reaches the update server, from section [Update] of options.ini. Every key is
// optional; a missing or unusable value takes its default. docs/updater.md lists them.
struct ServerSettings
{
    static constexpr auto kDefaultBaseUrl = "https://updates.boxcraft.example/";
    static constexpr int kDefaultTimeoutMs = 15000;
    static constexpr int kMaxTimeoutMs = 600000;
    static constexpr int kDefaultMaxDownloadMB = 1024;
    static constexpr int kDefaultDownloadTimeoutS = 3600;
    static constexpr int kDefaultAnswerTimeoutMs = 4000;

    // The folder of the resources "PM/version", "PM/filename" and "PM/" + package name; always
    // ends in "/". Invalid when the setting is no http or https address: every request then fails.
    QUrl baseUrl;
    // A request that gets no byte for this long is given up, and the server counts as unreachable.
    int timeoutMs = kDefaultTimeoutMs;
    // The version and file-name requests: a server that does not begin to answer within this
    // (it accepts the connection and stays silent) counts as unreachable, so the configurator
    // starts after a few seconds rather than after the whole time-out.
    int answerTimeoutMs = kDefaultAnswerTimeoutMs;
    // A package larger than this is refused, so a wrong or hostile server cannot fill the disk.
    qint64 maxDownloadBytes = qint64(kDefaultMaxDownloadMB) * 1024 * 1024;
    // A download not complete within this time is given up, however steadily bytes trickle in.
    qint64 downloadTimeoutMs = qint64(kDefaultDownloadTimeoutS) * 1000;

    static ServerSettings read(const IniFile& options);
};

// "http" or "https" with a host: the only addresses the program asks (Qt would also read file:
// and other schemes, which a setting must not turn the update check into).
bool isServerAddress(const QUrl& url);

} // namespace boxcraft::updater
