// Guards work against a catalogue server across a lost connection: the loss is told once, the
// program connects again as soon as the server answers, and the configuration is what the last
// completed action left, with nothing of the action under way half-written. Runs in the
// server-mode pass only: the connection is ended by the server itself.
#include "support/ConfiguratorFixture.h"

#include "app/ConfigurationFiles.h"
#include "app/DocumentState.h"
#include "app/ServerReconnection.h"
#include "configuration/ConfigurationFile.h"
#include "data/CatalogueConnection.h"
#include "data/MemTable.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "glands/GlandChoice.h"
#include "glands/GlandsController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

using namespace boxcraft;

namespace {

class ServerReconnect : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        if (!test::serverMode())
            GTEST_SKIP() << "runs in the server-mode pass (BOXCRAFT_TEST_SERVER)";
        RunningConfigurator::SetUp();
        start();
        ASSERT_FALSE(state().DatabaseUnavailable);
        ASSERT_TRUE(root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/junction-box.cfg")).loaded());
        ASSERT_EQ(glands().setCount(0, 3), GlandEdit::Written);
        before = folder() + QStringLiteral("/before.cfg");
        ASSERT_TRUE(root->saveConfiguration(before));
        root->reconnection().setRetryInterval(50);
        messages.warnings.clear();
        messages.errors.clear();
        messages.informed.clear();
    }

    GlandChoice& glands()
    {
        dm().glands().MemTableEhChoosenGlands->sync();
        return root->glands().choice();
    }
    int attachment()
    {
        return dm().column(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).value(0).toInt();
    }

    // The server's own tool on this test's database: "-shut full -force 0" ends every attachment
    // and refuses new ones, "-online" takes them again.
    void gfix(const QStringList& arguments) { runServerTool(QStringLiteral("gfix"), arguments); }

    // Runs the event loop until `done` or `limit` milliseconds have passed.
    template <typename Done> bool waitFor(Done done, int limit = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < limit) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return done();
    }

    void expectAsBefore()
    {
        const QString after = folder() + QStringLiteral("/after.cfg");
        QString error;
        ASSERT_TRUE(root->files().SaveToXML(after, &error)) << error.toStdString();
        const ConfigurationRead was = readConfigurationFile(before);
        const ConfigurationRead is = readConfigurationFile(after);
        ASSERT_TRUE(was.ok() && is.ok());
        ASSERT_EQ(is.data.rows.size(), was.data.rows.size());
        // Every value but the ids of the rows a load makes itself (the enclosure, the rails), which
        // are numbered anew as after any load.
        for (qsizetype i = 0; i < was.data.rows.size(); ++i)
            for (auto it = was.data.rows[i].values.cbegin(); it != was.data.rows[i].values.cend(); ++it)
                if (it.key() != wt::N_ID) {
                    EXPECT_EQ(is.data.rows[i].values.value(it.key()).toString(), it.value().toString())
                        << "row " << i + 1 << " " << it.key().toStdString();
                }
        EXPECT_EQ(is.data.title, was.data.title);
    }

    QString before;
};

} // namespace

TEST_F(ServerReconnect, AnEndedAttachmentIsToldOnceAndTheConfigurationComesBackAsItWas)
{
    const int first = attachment();
    {
        const QString name = QStringLiteral("reconnect-killer");
        QString error;
        QSqlDatabase other = openCatalogue(connectionSettings(), name, &error);
        ASSERT_TRUE(other.isOpen()) << error.toStdString();
        QSqlQuery end(other);
        ASSERT_TRUE(
            end.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(first)))
            << end.lastError().text().toStdString();
        end = QSqlQuery();
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

    // The change that finds the connection gone is not applied, and not reported as a failure.
    EXPECT_NE(glands().setCount(0, 5), GlandEdit::Written);
    EXPECT_TRUE(dm().connectionLost());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();

    ASSERT_TRUE(waitFor([&] { return !root->reconnection().waiting(); }));
    ASSERT_EQ(messages.warnings.size(), 1) << messages.warnings.join(u'\n').toStdString();
    EXPECT_TRUE(messages.warnings.first().contains(QStringLiteral("was lost and has been made again")))
        << messages.warnings.first().toStdString();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    EXPECT_NE(attachment(), first);
    // Put back as saved: nothing new to save, and the file says the same.
    EXPECT_FALSE(root->document().isModified());
    expectAsBefore();
    // Work goes on.
    EXPECT_EQ(glands().setCount(0, 4), GlandEdit::Written);
}

TEST_F(ServerReconnect, AServerThatIsAwayIsWaitedForQuietlyAndNothingIsSavedWithoutItsRows)
{
    // The rail's terminals as their page shows them.
    MemTable* templates = dm().interior().ZTableDinRailsTemplates;
    ASSERT_TRUE(templates->isOpen() || templates->open());
    templates->setCurrentRow(0);
    MemTable* terminals = dm().interior().MemTableEhChoosenTerminals;
    ASSERT_TRUE(terminals->sync());
    const int shown = terminals->count();
    ASSERT_GT(shown, 0);

    gfix({QStringLiteral("-shut"), QStringLiteral("full"), QStringLiteral("-force"), QStringLiteral("0")});
    EXPECT_NE(glands().setCount(0, 5), GlandEdit::Written);
    // A page read again meanwhile keeps what it showed.
    EXPECT_FALSE(terminals->refresh());
    EXPECT_TRUE(terminals->isOpen());
    EXPECT_EQ(terminals->count(), shown);
    ASSERT_TRUE(waitFor([&] { return !messages.warnings.isEmpty(); }));
    // Told once while it keeps trying; a second change meanwhile says nothing more.
    QCoreApplication::processEvents();
    EXPECT_NE(glands().setCount(0, 6), GlandEdit::Written);
    waitFor([] { return false; }, 500); // ten tries of the program meanwhile
    EXPECT_TRUE(root->reconnection().waiting());
    ASSERT_EQ(messages.warnings.size(), 1) << messages.warnings.join(u'\n').toStdString();
    EXPECT_TRUE(
        messages.warnings.first().contains(QStringLiteral("connects again as soon as the server answers")))
        << messages.warnings.first().toStdString();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    // A file without the configuration's rows is never written.
    const QString during = folder() + QStringLiteral("/during.cfg");
    QString error;
    EXPECT_FALSE(root->files().SaveToXML(during, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("connection to the catalogue server is lost")))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(during));

    gfix({QStringLiteral("-online")});
    ASSERT_TRUE(waitFor([&] { return !root->reconnection().waiting(); }));
    ASSERT_EQ(messages.informed.size(), 1);
    EXPECT_TRUE(messages.informed.first().contains(QStringLiteral("answers again")))
        << messages.informed.first().toStdString();
    EXPECT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    expectAsBefore();
    // And shows the rows again, from the new connection.
    EXPECT_TRUE(terminals->sync());
    EXPECT_EQ(terminals->count(), shown);
}
