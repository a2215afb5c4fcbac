#include "updater/UpdateController.h"

#include "common/IniFile.h"
#include "common/UserFile.h"
#include "updater/UpdateRules.h"
#include "updater/UpdaterEffects.h"

#include <QDir>
#include <QFileInfo>

namespace boxcraft::updater {

namespace {
// The name of the last package saved, the one file a download may replace.
const QString kLastPackageKey = QStringLiteral("LastPackage");
} // namespace

UpdateController::UpdateController(AppPaths paths, UpdaterEffects& effects, QObject* parent)
    : QObject(parent), m_paths(std::move(paths)), m_effects(effects)
{}

void UpdateController::log(const QString& line)
{
    m_log << line;
    emit logged(line);
}

QString UpdateController::dictionaryPath() const
{
    return m_paths.languageFile(m_language == u"2" ? 2 : 1);
}

QString UpdateController::ReadIdentOptionUpd(const QString& section, const QString& key)
{
    IniFile options(m_paths.options());
    const QString value = options.readString(section, key);
    // An existing file is not rewritten: it would be the same text, and a rewrite could undo a
    // change the configurator made in between.
    if (!QFileInfo::exists(options.path()))
        options.save(IniDocument());
    return value;
}

void UpdateController::FormCreate(const Translate& translate)
{
    m_closeOnShow = false;
    m_downloading = false;
    m_downloadError = false;

    m_server = ServerSettings::read(IniFile(m_paths.options()));
    if (!m_server.baseUrl.isValid())
        log(QStringLiteral("[Update] BaseUrl is no http or https address; the server cannot be asked"));

    m_installedVersion = ReadIdentOptionUpd(QStringLiteral("confVersion"), QStringLiteral("Caption"));
    m_language = ReadIdentOptionUpd(QStringLiteral("confLanguage"), QStringLiteral("Caption"));
    if (translate)
        translate(dictionaryPath());

    m_latestVersion = GetConfVersion();
    log(QStringLiteral("true = ") + flagText(true));
    log(QStringLiteral("false = ") + flagText(false));
    log(QStringLiteral("bError GetConfVersion = ") + flagText(m_downloadError));

    if (!m_downloadError) {
        m_fileName = GetConfFileName();
        log(QStringLiteral("bError GetConfFileName = ") + flagText(m_downloadError));
        // The name is a plain file name here, or empty after a failure: then there is nothing to
        // download and nowhere to write.
        if (!m_fileName.isEmpty()) {
            m_downloadAddress = packageAddress(m_server.baseUrl, m_fileName);
            m_downloadTarget = QDir::cleanPath(m_paths.folder() + QStringLiteral("/..")) + u'/' + m_fileName;
        }
    }

    if (m_latestVersion == m_installedVersion || m_downloadError) {
        StartConf();
        m_closeOnShow = true;
    }
}

QString UpdateController::getText(const QUrl& url)
{
    HttpClient::Result result;
    const QByteArray body = m_http.getText(url, m_server.timeoutMs, &result, this, m_server.answerTimeoutMs);
    if (!result.ok()) {
        m_downloadError = true;
        log(url.toString() + QStringLiteral(" failed: ") + result.reason);
        return {};
    }
    return QString::fromUtf8(body);
}

QString UpdateController::GetConfVersion()
{
    const QUrl url = resourceAddress(m_server.baseUrl, QStringLiteral("PM/version"));
    log(url.toString());
    return getText(url);
}

QString UpdateController::GetConfFileName()
{
    QString name = getText(resourceAddress(m_server.baseUrl, QStringLiteral("PM/filename")));
    if (m_downloadError)
        return {};
    // The name is a line of text: the line break that ends it, as a text file's last line has one,
    // is no part of it. (The version is compared as it comes, character for character.)
    if (name.endsWith(u'\n'))
        name.chop(name.endsWith(QLatin1String("\r\n")) ? 2 : 1);
    if (!isPlainFileName(name)) {
        m_downloadError = true;
        log(QStringLiteral("refused file name from the server: ") +
            QString::fromLatin1(name.toUtf8().toPercentEncoding(" ")).left(300));
        return {};
    }
    return name;
}

DownloadOutcome UpdateController::UPDbtYesClick()
{
    log(QStringLiteral("bError DownloadLastestConf Before = ") + flagText(m_downloadError));
    const DownloadOutcome outcome = DownloadLastestConf();
    log(QStringLiteral("bError DownloadLastestConf After = ") + flagText(m_downloadError));
    return outcome;
}

void UpdateController::UPDbtNoClick()
{
    StartConf();
}

void UpdateController::cancel()
{
    m_http.cancel();
}

DownloadOutcome UpdateController::DownloadLastestConf()
{
    m_downloading = true;
    // The target was built from a checked name; without one there is nothing to fetch.
    if (m_downloadTarget.isEmpty() || !isPlainFileName(m_fileName)) {
        m_downloadError = true;
        log(QStringLiteral("no package to download"));
        return DownloadOutcome::DownloadFailed;
    }

    // The package goes to a new file beside the target (made without following any link), which
    // takes the target's name only when everything has come: a broken transfer never leaves part
    // of a package under the real name, and an older package there stays until the new one is
    // complete.
    FileBeside file(m_downloadTarget);
    if (!file.open()) {
        log(QStringLiteral("cannot write ") + file.errorString());
        return DownloadOutcome::SaveFailed;
    }
    const HttpClient::Limits limits{.timeoutMs = m_server.timeoutMs,
                                    .deadline = HttpClient::Deadline::BetweenPieces,
                                    .maxBytes = m_server.maxDownloadBytes,
                                    .totalMs = m_server.downloadTimeoutMs};
    const HttpClient::Result result = m_http.get(
        m_downloadAddress, limits, [&file](const QByteArray& piece) { return file.write(piece); }, this);

    // Only an earlier package of ours is replaced: the server names the file, and the folder
    // above the program holds the user's other files too. A link there is never written through.
    IniFile options(m_paths.options());
    const QString earlier = options.readString(QStringLiteral("Update"), kLastPackageKey);
    const auto mayReplace = [&](const struct stat& existing) {
        return S_ISREG(existing.st_mode) && !earlier.isEmpty() && earlier == m_fileName;
    };
    DownloadOutcome outcome = DownloadOutcome::Saved;
    if (result.failure == HttpClient::Failure::SinkRefused) {
        log(QStringLiteral("cannot write ") + file.errorString());
        outcome = DownloadOutcome::SaveFailed;
    } else if (!result.ok()) {
        m_downloadError = true;
        log(m_downloadAddress.toString() + QStringLiteral(" failed: ") + result.reason);
        outcome = DownloadOutcome::DownloadFailed;
    } else if (!file.commit(mayReplace)) {
        log(QStringLiteral("cannot write ") + file.errorString());
        outcome = DownloadOutcome::SaveFailed;
    }
    if (outcome == DownloadOutcome::Saved) {
        options.writeString(QStringLiteral("Update"), kLastPackageKey, m_fileName);
        OpenExplorer();
    }
    log(QStringLiteral("bError DownloadLastestConf = ") + flagText(m_downloadError));
    return outcome;
}

void UpdateController::OpenExplorer()
{
    m_effects.showInFileManager(m_downloadTarget);
}

void UpdateController::StartConf()
{
    // Nothing is reported when the configurator is missing; the log keeps the fact.
    const QString program = configuratorPath();
    const bool started = m_effects.startConfigurator(program);
    log(QStringLiteral("StartConf ") + program + (started ? QString() : QStringLiteral(" (not started)")));
}

void UpdateController::IdHTTPWorkBegin(qint64 expectedBytes)
{
    if (!m_downloading)
        return;
    m_transferring = true;
    emit transferringChanged(true);
    m_progressMaximum = progressUnits(expectedBytes);
    m_progressPosition = 0;
    emit progressChanged(m_progressMaximum, m_progressPosition);
}

void UpdateController::IdHTTPWork(qint64 bytesSoFar)
{
    if (!m_downloading)
        return;
    const int position = progressUnits(bytesSoFar);
    if (position == m_progressPosition)
        return;
    m_progressPosition = position;
    emit progressChanged(m_progressMaximum, m_progressPosition);
}

void UpdateController::IdHTTPWorkEnd()
{
    if (!m_downloading)
        return;
    m_transferring = false;
    emit transferringChanged(false);
    log(QStringLiteral("bError HTTPWorkEnd = ") + flagText(m_downloadError));
}

} // namespace boxcraft::updater
