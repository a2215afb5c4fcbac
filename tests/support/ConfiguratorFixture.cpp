/*
 * Prepares the configurator as the program would find it: a per-user store under the test folder
 * with language 2 and, in server mode, options naming the server copy, with logins answered by the
 * administrator's password. build constructs the root and start also runs FormCreate. TearDown
 * destroys the root before the store it was given.
 */
#include "support/ConfiguratorFixture.h"

#include "data/CatalogueConnection.h"

namespace boxcraft::test {

void RunningConfigurator::SetUp()
{
    FreshCatalogue::SetUp();
    store = std::make_unique<UserSettingsStore>(folder() + QStringLiteral("/user/registry.ini"));
    store->writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("2"));
    if (serverMode()) {
        const ConnectionSettings server = connectionSettings();
        IniFile options(AppPaths(folder()).options());
        const QString section = QStringLiteral("Database");
        options.writeString(section, QStringLiteral("Server"), qEnvironmentVariable("BOXCRAFT_TEST_SERVER"));
        options.writeString(section, QStringLiteral("Path"), server.databasePath);
        options.writeString(section, QStringLiteral("User"), server.user);
        // The password reaches the configurator only through the login answer, never through the
        // options file.
        m_administrator.password = server.password;
        login = &m_administrator;
    }
}

void RunningConfigurator::TearDown()
{
    // The root holds pointers to the store and messages, so it is destroyed first.
    root.reset();
    store.reset();
    FreshCatalogue::TearDown();
}

Configurator& RunningConfigurator::build(SubsystemPorts ports)
{
    releaseDb(); // as a separate program, the test must not hold the catalogue while it starts
    root = std::make_unique<Configurator>(
        ConfiguratorEnvironment{AppPaths(folder()), store.get(), &messages, ports, login, passwords});
    return *root;
}

Configurator& RunningConfigurator::start(SubsystemPorts ports)
{
    build(ports);
    root->FormCreate();
    return *root;
}

} // namespace boxcraft::test
