#pragma once

#include "common/AppPaths.h"
#include "updater/HttpClient.h"
#include "updater/UpdateSettings.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace boxcraft::updater {

class UpdaterEffects;

// What one download ("Yes") came to.
enum class DownloadOutcome {
    Saved,          // the package lies under its name beside the program's folder
    DownloadFailed, // nothing came, or not all of it: no file was written
    SaveFailed,     // the package could not be written there: no file under its name
};

// The update check without its window: the settings, the requests, the comparison, the
// download's progress and saving, and the start of the configurator. The window shows what
// this holds and passes the user's clicks to it.
//
// The configurator is started when the check has nothing to offer (the server's version text
// equals the installed one exactly) and when the server could not be asked; the window is then
// never shown (CloseOnShow). Otherwise the window offers the download.
class UpdateController : public QObject, private TransferEvents
{
    Q_OBJECT
public:
    UpdateController(AppPaths paths, UpdaterEffects& effects, QObject* parent = nullptr);

    // The creation of the window, in its order: flags cleared, settings and paths, the installed
    // version, the language (the window is translated by `translate` with the dictionary's path),
    // the version request, the file-name request, and the start of the configurator when there is
    // nothing to offer.
    using Translate = std::function<void(const QString& dictionaryPath)>;
    void FormCreate(const Translate& translate);

    // One value of options.ini, empty when missing. A missing options.ini is created empty, as
    // the configurator expects one beside it.
    QString ReadIdentOptionUpd(const QString& section, const QString& key);
    // The server's answers: the body on success; empty with DownloadError set on failure. A file
    // name that is no plain file name is a failure: it would become a path.
    QString GetConfVersion();
    QString GetConfFileName();
    // The package, streamed to a temporary file beside the target and renamed to the target
    // only when all of it has come; then shown in the file manager.
    DownloadOutcome DownloadLastestConf();
    void OpenExplorer();
    void StartConf();

    DownloadOutcome UPDbtYesClick();
    // "No": the installed configurator is started; the window then closes.
    void UPDbtNoClick();
    // Gives up a running request (the window was closed during the download).
    void cancel();

    bool DownloadError() const { return m_downloadError; }
    bool Downloading() const { return m_downloading; }
    bool CloseOnShow() const { return m_closeOnShow; }

    const QString& installedVersion() const { return m_installedVersion; }
    const QString& latestVersion() const { return m_latestVersion; }
    const QString& language() const { return m_language; }
    // The English dictionary when the language is "2", else the Russian one.
    QString dictionaryPath() const;
    const ServerSettings& server() const { return m_server; }
    const QString& fileName() const { return m_fileName; }
    const QUrl& downloadAddress() const { return m_downloadAddress; }
    const QString& downloadTarget() const { return m_downloadTarget; }
    QString configuratorPath() const { return m_paths.program(QStringLiteral("boxcraft")); }

    // The download's progress in units of 100,000 bytes.
    int progressMaximum() const { return m_progressMaximum; }
    int progressPosition() const { return m_progressPosition; }
    bool transferring() const { return m_transferring; }

    // The diagnostic log: kept, and shown in the window's hidden memo.
    const QStringList& logLines() const { return m_log; }
    void log(const QString& line);

signals:
    void logged(const QString& line);
    void progressChanged(int maximum, int position);
    // The busy cursor is shown while a transfer runs.
    void transferringChanged(bool transferring);

private:
    // Count only while Downloading: the two text requests at creation move nothing.
    void IdHTTPWorkBegin(qint64 expectedBytes) override;
    void IdHTTPWork(qint64 bytesSoFar) override;
    void IdHTTPWorkEnd() override;

    QString getText(const QUrl& url);

    AppPaths m_paths;
    UpdaterEffects& m_effects;
    HttpClient m_http;
    ServerSettings m_server;

    bool m_closeOnShow = false;
    bool m_downloading = false;
    bool m_downloadError = false;

    QString m_installedVersion;
    QString m_language;
    QString m_latestVersion;
    QString m_fileName;
    QUrl m_downloadAddress;
    QString m_downloadTarget;

    int m_progressMaximum = 0;
    int m_progressPosition = 0;
    bool m_transferring = false;
    QStringList m_log;
};

} // namespace boxcraft::updater
