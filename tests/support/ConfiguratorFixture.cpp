#include "support/ConfiguratorFixture.h"

namespace boxcraft::test {

void RunningConfigurator::SetUp()
{
    FreshCatalogue::SetUp();
    store = std::make_unique<UserSettingsStore>(folder() + QStringLiteral("/user/registry.ini"));
    store->writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("2"));
}

void RunningConfigurator::TearDown()
{
    root.reset();
    store.reset();
    FreshCatalogue::TearDown();
}

Configurator& RunningConfigurator::build(SubsystemPorts ports)
{
    releaseDb(); // as a separate program, the test must not hold the catalogue while it starts
    root = std::make_unique<Configurator>(
        ConfiguratorEnvironment{AppPaths(folder()), store.get(), &messages, ports});
    return *root;
}

Configurator& RunningConfigurator::start(SubsystemPorts ports)
{
    build(ports);
    root->FormCreate();
    return *root;
}

} // namespace boxcraft::test
