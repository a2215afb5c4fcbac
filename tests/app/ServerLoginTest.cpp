// Guards the start-up against a catalogue server: a kept password is tried first, a refusal is one
// message, and the user can go back to the local catalogue or give up.
#include "support/ConfiguratorFixture.h"

#include "app/LoginPrompt.h"
#include "data/PasswordStore.h"

#include <QMap>

using namespace boxcraft;

namespace {

struct ScriptedLogin : LoginPrompt
{
    QList<LoginAnswer> answers; // given in turn; Cancel when they run out
    QList<LoginRequest> asked;
    LoginAnswer askLogin(const LoginRequest& request) override
    {
        asked << request;
        return answers.isEmpty() ? LoginAnswer{} : answers.takeFirst();
    }
};

struct MemoryKeyStore : PasswordStore
{
    QMap<QString, QString> kept;
    QString read(const QString& account) override { return kept.value(account); }
    bool write(const QString& account, const QString& password) override
    {
        kept[account] = password;
        return true;
    }
    void remove(const QString& account) override { kept.remove(account); }
};

class ServerLogin : public test::RunningConfigurator
{
protected:
    void SetUp() override
    {
        RunningConfigurator::SetUp();
        login = &m_login;
        passwords = &m_store;
    }
    void nameServer(const QString& server, const QString& path)
    {
        IniFile options(AppPaths(folder()).options());
        options.writeString(QStringLiteral("Database"), QStringLiteral("Server"), server);
        options.writeString(QStringLiteral("Database"), QStringLiteral("Path"), path);
        options.writeString(QStringLiteral("Database"), QStringLiteral("User"), QStringLiteral("anna"));
    }

    ScriptedLogin m_login;
    MemoryKeyStore m_store;
};

} // namespace

TEST_F(ServerLogin, AnUnreachableServerIsOneMessageAndTheLocalCatalogueIsTheWayBack)
{
    // Port 1 on the loopback address: nobody listens, the refusal is immediate.
    nameServer(QStringLiteral("127.0.0.1/1"), QStringLiteral("/srv/boxcraft/VEXO2.FDB"));
    const QString account =
        passwordAccount(QStringLiteral("anna"), QStringLiteral("127.0.0.1/1:/srv/boxcraft/VEXO2.FDB"));
    m_store.kept[account] = QStringLiteral("kept-secret");
    m_login.answers = {{LoginAnswer::Choice::UseEmbedded, {}, {}, false}};

    start();

    // The kept password was tried without asking; the failure is told once; then the dialog.
    ASSERT_EQ(messages.errors.size(), 1) << messages.errors.join(u'\n').toStdString();
    EXPECT_TRUE(messages.errors.first().contains(QStringLiteral("cannot be reached")))
        << messages.errors.first().toStdString();
    EXPECT_FALSE(messages.errors.first().contains(QStringLiteral("kept-secret")));
    ASSERT_EQ(m_login.asked.size(), 1);
    EXPECT_EQ(m_login.asked.first().catalogue, QStringLiteral("127.0.0.1/1:/srv/boxcraft/VEXO2.FDB"));
    EXPECT_EQ(m_login.asked.first().user, QStringLiteral("anna"));
    EXPECT_TRUE(m_login.asked.first().canRemember);
    // A server that is away does not make the kept password wrong.
    EXPECT_EQ(m_store.kept.value(account), QStringLiteral("kept-secret"));

    // The local catalogue runs as it always did.
    EXPECT_FALSE(state().DatabaseUnavailable);
    ASSERT_TRUE(dm().isConnected());
    EXPECT_EQ(dm().session().database().databaseName(), cataloguePath());
    EXPECT_TRUE(dm().session().database().hostName().isEmpty());
}

TEST_F(ServerLogin, GivingUpTheLoginOpensNothing)
{
    nameServer(QStringLiteral("127.0.0.1/1"), QStringLiteral("/srv/boxcraft/VEXO2.FDB"));
    m_login.answers = {{LoginAnswer::Choice::Connect, QStringLiteral("anna"), QStringLiteral("pw"), true}};

    start();

    // One failed try, one message, and the user cancelled the second ask: no catalogue at all,
    // not the local one behind the user's back; nothing kept from a login that did not work.
    EXPECT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(m_login.asked.size(), 2);
    EXPECT_TRUE(state().DatabaseUnavailable);
    EXPECT_FALSE(dm().isConnected());
    EXPECT_TRUE(m_store.kept.isEmpty());
}

TEST_F(ServerLogin, ASettingThatCannotBeReadIsToldAndTheLocalCatalogueOpens)
{
    nameServer(QStringLiteral("fbhost/notaport"), QStringLiteral("/srv/boxcraft/VEXO2.FDB"));

    start();

    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().contains(QStringLiteral("fbhost/notaport")));
    EXPECT_TRUE(m_login.asked.isEmpty());
    EXPECT_FALSE(state().DatabaseUnavailable);
    EXPECT_TRUE(dm().isConnected());
}
