#pragma once

#include "LocalHttpServer.h"
#include "updater/UpdateController.h"
#include "updater/UpdaterEffects.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace boxcraft::test {

// Records what the updater starts and shows instead of doing it.
struct RecordingEffects final : updater::UpdaterEffects
{
    QStringList started;
    QStringList shown;
    bool startConfigurator(const QString& program) override
    {
        started << program;
        return true;
    }
    void showInFileManager(const QString& file) override { shown << file; }
};

// An installation in a temporary folder: <tmp>/outer/parent/bin is the program's folder, so a
// package lands in <tmp>/outer/parent and anything written above it would show in <tmp>/outer.
// A local server answers the update requests.
class UpdaterFixture : public ::testing::Test
{
protected:
    UpdaterFixture();

    QString programFolder() const { return m_root.path() + QStringLiteral("/outer/parent/bin"); }
    QString parentFolder() const { return m_root.path() + QStringLiteral("/outer/parent"); }

    // options.ini: the installed version, the language (none when nullopt) and [Update].
    struct Options
    {
        QString version = QStringLiteral("2.4.0");
        std::optional<QString> language;
        std::optional<QUrl> baseUrl; // the local server's when unset
        int timeoutMs = 2000;
        int maxDownloadMB = 8;
        int downloadTimeoutS = 60;
    };
    void writeOptions(const Options& options);
    // The server's answers to the version and file-name requests.
    void publish(const QByteArray& version, const QByteArray& fileName);

    // A controller for the installation, with FormCreate run.
    std::unique_ptr<updater::UpdateController> check(QString* dictionaryPath = nullptr);

    // Every file below the temporary folder, relative to it, sorted.
    QStringList filesWritten() const;
    static QByteArray readBytes(const QString& path);
    static void writeBytes(const QString& path, const QByteArray& bytes);

    QTemporaryDir m_root;
    LocalHttpServer server;
    RecordingEffects effects;
};

} // namespace boxcraft::test
