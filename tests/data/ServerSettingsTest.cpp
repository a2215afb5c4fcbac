// Guards how the server mode is read from the settings file and how a server's refusal is told
// apart (wrong login, no server, no right).
#include "common/IniFile.h"
#include "data/CatalogueConnection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace boxcraft;

namespace {

// What readServerSettings gives back: whether server mode is on, the settings it filled, and any
// error text.
struct Read
{
    bool server = false;
    ConnectionSettings settings;
    QString error;
};

// Writes Server, Path and, when given, User under Database into an ini file in a temporary
// directory, then reads them back. The directory lasts only while this function runs, which covers
// the read.
Read readWith(const QString& server, const QString& path, const QString& user = {})
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("options.ini")));
    ini.writeString(QStringLiteral("Database"), QStringLiteral("Server"), server);
    ini.writeString(QStringLiteral("Database"), QStringLiteral("Path"), path);
    if (!user.isEmpty())
        ini.writeString(QStringLiteral("Database"), QStringLiteral("User"), user);
    Read r;
    r.server = readServerSettings(ini, &r.settings, &r.error);
    return r;
}

} // namespace

TEST(ServerSettings, HostPortAndPathNameTheDatabaseOnTheServer)
{
    // "host/port" is split at the slash: "catalogue.office.lan/3051" gives host
    // catalogue.office.lan and port 3051.
    Read r = readWith(QStringLiteral("catalogue.office.lan/3051"), QStringLiteral("/srv/fb/VEXO2.FDB"),
                      QStringLiteral("anna"));
    ASSERT_TRUE(r.server) << r.error.toStdString();
    EXPECT_EQ(r.settings.host, QStringLiteral("catalogue.office.lan"));
    EXPECT_EQ(r.settings.port, 3051);
    EXPECT_EQ(r.settings.user, QStringLiteral("anna"));
    EXPECT_TRUE(r.settings.password.isEmpty()) << "the built-in password is never sent to a server";
    // The shown name joins host/port and path with a colon.
    EXPECT_EQ(r.settings.shownName(), QStringLiteral("catalogue.office.lan/3051:/srv/fb/VEXO2.FDB"));

    // Without a port the server's own; without a user name the system's.
    qputenv("USER", "engineer7");
    r = readWith(QStringLiteral("fbhost"), QStringLiteral("/srv/VEXO2.FDB"));
    ASSERT_TRUE(r.server);
    // Without a port the value is 0.
    EXPECT_EQ(r.settings.port, 0);
    EXPECT_EQ(r.settings.user, QStringLiteral("engineer7"));
    EXPECT_EQ(r.settings.shownName(), QStringLiteral("fbhost:/srv/VEXO2.FDB"));
}

TEST(ServerSettings, NoServerIsTheEmbeddedCatalogueAndABadEntryIsExplained)
{
    // An empty Server entry means no server mode and no error.
    Read r = readWith(QString(), QStringLiteral("/srv/VEXO2.FDB"));
    EXPECT_FALSE(r.server);
    EXPECT_TRUE(r.error.isEmpty());

    // A non-numeric port is refused, and the error quotes the whole entry.
    r = readWith(QStringLiteral("fbhost/port"), QStringLiteral("/srv/VEXO2.FDB"));
    EXPECT_FALSE(r.server);
    EXPECT_TRUE(r.error.contains(QStringLiteral("fbhost/port"))) << r.error.toStdString();

    // A server without a path is refused with an error naming the Path key.
    r = readWith(QStringLiteral("fbhost"), QString());
    EXPECT_FALSE(r.server);
    EXPECT_TRUE(r.error.contains(QStringLiteral("Path"))) << r.error.toStdString();
}

TEST(ServerSettings, TheServersRefusalsAreToldApart)
{
    // This message also contains the unreachable-network phrase, yet it is classed as WrongLogin.
    EXPECT_EQ(classifyConnectionFailure(QStringLiteral(
                  "Your user name and password are not defined. Ask your database administrator to set up a "
                  "Firebird login. Unable to complete network request")),
              ConnectionFailure::WrongLogin);
    EXPECT_EQ(classifyConnectionFailure(QStringLiteral(
                  "Unable to complete network request to host \"fbhost\". Failed to establish a "
                  "connection.")),
              ConnectionFailure::Unreachable);
    EXPECT_EQ(classifyConnectionFailure(
                  QStringLiteral("no permission for SELECT access to TABLE GLOBAL_ITEM_TYPES")),
              ConnectionFailure::NoRight);
    // Text matching none of the other cases is Other.
    EXPECT_EQ(classifyConnectionFailure(QStringLiteral("I/O error during \"open\" operation for file")),
              ConnectionFailure::Other);
}
