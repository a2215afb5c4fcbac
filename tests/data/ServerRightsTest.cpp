// Guards the rights of a catalogue on a server: a reader reads, works on a working set of its own and
// is refused catalogue writes by the server, reported once; a user without a role reads nothing.
// Runs in the server-mode pass only (it needs a server's users and roles).
#include "support/CatalogueFixture.h"

#include "data/CatalogueConnection.h"
#include "data/DataSession.h"
#include "data/TDM.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

using namespace boxcraft;

namespace {

class ServerRights : public test::FreshCatalogue
{
protected:
    void SetUp() override
    {
        if (!test::serverMode()) {
            GTEST_SKIP() << "runs in the server-mode pass (BOXCRAFT_TEST_SERVER)";
        }
        FreshCatalogue::SetUp();
        // The roles, granted by the set-up's own script.
        runServerTool(QStringLiteral("isql-fb"),
                      {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"),
                       QStringLiteral(BOXCRAFT_ROLES_SCRIPT)});
        if (HasFatalFailure())
            return;
        reader = makeUser(QStringLiteral("BOXCRAFT_READER"));
        stranger = makeUser(QString());
    }
    void TearDown() override
    {
        for (const QString& user : {reader, stranger})
            if (!user.isEmpty())
                QSqlQuery(db()).exec(QStringLiteral("DROP USER ") + user);
        FreshCatalogue::TearDown();
    }

    // A user of its own for this test, with the role given (none: no grant at all).
    QString makeUser(const QString& role)
    {
        const QString name =
            QStringLiteral("BCT_") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
        QSqlQuery q(db());
        // User management takes no parameters; the name and password are made here of hex digits.
        EXPECT_TRUE(
            q.exec(QStringLiteral("CREATE USER %1 PASSWORD '%2' USING PLUGIN Srp").arg(name, password)))
            << q.lastError().text().toStdString();
        if (!role.isEmpty()) {
            EXPECT_TRUE(q.exec(QStringLiteral("GRANT %1 TO USER %2").arg(role, name)))
                << q.lastError().text().toStdString();
        }
        return name;
    }
    ConnectionSettings as(const QString& user, const QString& role)
    {
        ConnectionSettings s = connectionSettings();
        s.user = user;
        s.password = password;
        s.role = role;
        return s;
    }

    const QString password = QUuid::createUuid().toString(QUuid::Id128).left(16);
    QString reader;
    QString stranger;
};

} // namespace

TEST_F(ServerRights, EveryProcedureAndFunctionIsGrantedToBothRoles)
{
    for (const QString& role : {ConnectionSettings::readerRole(), ConnectionSettings::maintainerRole()}) {
        for (const auto& [table, column] : {std::pair{"RDB$PROCEDURES", "RDB$PROCEDURE_NAME"},
                                            std::pair{"RDB$FUNCTIONS", "RDB$FUNCTION_NAME"}}) {
            const QString missing =
                QStringLiteral("SELECT COUNT(*) FROM %1 O WHERE COALESCE(O.RDB$SYSTEM_FLAG, 0) = 0 AND "
                               "NOT EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES P WHERE P.RDB$USER = '%3' "
                               "AND P.RDB$RELATION_NAME = O.%2 AND P.RDB$PRIVILEGE = 'X')")
                    .arg(QLatin1String(table), QLatin1String(column), role);
            EXPECT_EQ(scalar(missing).toInt(), 0) << table << " " << role.toStdString();
        }
    }
}

TEST_F(ServerRights, AReaderReadsAndKeepsItsOwnWorkingSetButCannotChangeTheCatalogue)
{
    TDM dm;
    ASSERT_TRUE(dm.connectCatalogue(as(reader, ConnectionSettings::readerRole())))
        << dm.lastError().toStdString();
    MemTable* terminals = dm.interior().MemTableEhRefTerminals;
    ASSERT_TRUE(terminals->refresh()) << terminals->lastError().toStdString();
    EXPECT_GT(terminals->rowCount(), 0);

    // Its working set is its own: a row of the administrator's connection is not in it.
    insertWorkingRow({{"N_ID", 40}, {"N_TYPE", 700}});
    QSqlQuery mine(dm.session().database());
    ASSERT_TRUE(mine.exec(QStringLiteral("SELECT COUNT(*) FROM VIRT_CHOOSEN_ITEMS")) && mine.next());
    EXPECT_EQ(mine.value(0).toInt(), 0);
    EXPECT_TRUE(dm.execute(QStringLiteral("INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE) VALUES (1, 700)")));
    EXPECT_EQ(workingRowCount(), 1);

    // Two catalogue writes in one action: the server refuses the first, the second never goes,
    // and the user hears of it once.
    const QVariant before = scalar(QStringLiteral("SELECT MAX(N_TYPE) FROM GLOBAL_ITEM_TYPES"));
    QSignalSpy failed(&dm.session(), &DataSession::failed);
    {
        ActionScope action(dm.session());
        EXPECT_FALSE(dm.execute(QStringLiteral("UPDATE GLOBAL_ITEM_TYPES SET N_TYPE = N_TYPE + 1000")));
        EXPECT_FALSE(dm.execute(QStringLiteral("DELETE FROM OWNERS")));
        action.commit();
    }
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.first().first().toString().contains(QStringLiteral("no permission")))
        << failed.first().first().toString().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(N_TYPE) FROM GLOBAL_ITEM_TYPES")), before);
}

TEST_F(ServerRights, AUserWithoutARoleIsRefusedAtConnectAsARefusedRight)
{
    TDM dm;
    EXPECT_FALSE(dm.connectCatalogue(as(stranger, ConnectionSettings::readerRole())));
    EXPECT_EQ(classifyConnectionFailure(dm.lastError()), ConnectionFailure::NoRight)
        << dm.lastError().toStdString();

    TDM wrong;
    ConnectionSettings s = as(reader, ConnectionSettings::readerRole());
    s.password += QStringLiteral("x");
    EXPECT_FALSE(wrong.connectCatalogue(s));
    EXPECT_EQ(classifyConnectionFailure(wrong.lastError()), ConnectionFailure::WrongLogin)
        << wrong.lastError().toStdString();
}

TEST_F(ServerRights, ARailTemplateEditedByAReaderIsTheirOwnAndAMaintainerPublishesOne)
{
    const QString other = makeUser(QStringLiteral("BOXCRAFT_READER"));
    const QString maintainer = makeUser(QStringLiteral("BOXCRAFT_MAINTAINER"));
    auto templates = [](TDM& dm) {
        MemTable* t = dm.interior().ZTableDinRailsTemplates;
        EXPECT_TRUE(t->refresh()) << t->lastError().toStdString();
        return t;
    };
    auto railOf = [](MemTable* t, int railNo) {
        return t->value(t->findRow(QStringLiteral("N_DIN_RAIL_NO"), railNo), QStringLiteral("N_DIN_RAIL_ID"))
            .toInt();
    };
    const int shared =
        scalar(QStringLiteral("SELECT N_DIN_RAIL_ID FROM DIN_RAILS_TEMPLATES WHERE N_DIN_RAIL_NO = 2"))
            .toInt();
    const int otherRail =
        scalar(QStringLiteral("SELECT FIRST 1 N_ID FROM DIN_RAILS WHERE N_ID <> %1").arg(shared)).toInt();

    // A reader's edit of the shared template, through the program's own data set, is their own copy.
    TDM anna;
    ASSERT_TRUE(anna.connectCatalogue(as(reader, ConnectionSettings::readerRole())))
        << anna.lastError().toStdString();
    MemTable* mine = templates(anna);
    const int row = mine->findRow(QStringLiteral("N_DIN_RAIL_NO"), 2);
    QSqlRecord r = mine->record(row);
    r.setValue(QStringLiteral("N_DIN_RAIL_ID"), otherRail);
    ASSERT_TRUE(mine->updateRecord(row, r)) << mine->lastError().toStdString();
    EXPECT_EQ(railOf(templates(anna), 2), otherRail);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM DIN_RAILS_TEMPLATES WHERE N_DIN_RAIL_NO = 2")).toInt(),
        2);

    // Another reader still sees the shared one, and cannot change Anna's or the shared one directly.
    TDM boris;
    ASSERT_TRUE(boris.connectCatalogue(as(other, ConnectionSettings::readerRole())));
    EXPECT_EQ(railOf(templates(boris), 2), shared);
    QSignalSpy refused(&boris.session(), &DataSession::failed);
    EXPECT_FALSE(boris.execute(QStringLiteral("UPDATE DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = NULL")));
    EXPECT_EQ(refused.size(), 1);
    // Nor publish one of his own: that is a maintainer's.
    EXPECT_TRUE(boris.execute(
        QStringLiteral("UPDATE V_USER_DIN_RAILS_TEMPLATES SET N_DIN_RAIL_ID = :RAIL WHERE N_ID = 2"),
        {{QStringLiteral("RAIL"), otherRail}}));
    EXPECT_FALSE(boris.execute(QStringLiteral("EXECUTE PROCEDURE PUBLISH_DIN_RAIL_TEMPLATE(2)")));
    EXPECT_EQ(refused.size(), 2);
    EXPECT_EQ(
        scalar(
            QStringLiteral(
                "SELECT N_DIN_RAIL_ID FROM DIN_RAILS_TEMPLATES WHERE N_DIN_RAIL_NO = 2 AND VC_OWNER IS NULL"))
            .toInt(),
        shared);

    // A maintainer's own template, published, is everyone's; Anna's own one still wins for her.
    const int shared3 = railOf(templates(boris), 3);
    ASSERT_NE(shared3, otherRail);
    TDM vera;
    ASSERT_TRUE(vera.connectCatalogue(as(maintainer, ConnectionSettings::maintainerRole())));
    MemTable* hers = templates(vera);
    const int row3 = hers->findRow(QStringLiteral("N_DIN_RAIL_NO"), 3);
    QSqlRecord r3 = hers->record(row3);
    r3.setValue(QStringLiteral("N_DIN_RAIL_ID"), otherRail);
    ASSERT_TRUE(hers->updateRecord(row3, r3)) << hers->lastError().toStdString();
    EXPECT_EQ(railOf(templates(boris), 3), shared3) << "not published yet";
    EXPECT_TRUE(vera.execute(QStringLiteral("EXECUTE PROCEDURE PUBLISH_DIN_RAIL_TEMPLATE(3)")));
    EXPECT_EQ(railOf(templates(boris), 3), otherRail);
    EXPECT_EQ(railOf(templates(anna), 2), otherRail);
    for (const QString& user : {other, maintainer})
        QSqlQuery(db()).exec(QStringLiteral("DROP USER ") + user);
}
