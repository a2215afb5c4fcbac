#pragma once

#include "documents/PassportContents.h"

namespace boxcraft {

class Configurator;

// What a passport of the configuration is made of, as it stands: the Passport page's fields, the
// bill by groups, the certificate in the interface language and the templates beside the programs
// (or in `templatesFolder`, for a configurator laid out in a folder of its own).
PassportSources passportSources(Configurator& root, const QString& templatesFolder = {});
TPassportExportData passportData(Configurator& root, const QString& templatesFolder = {});

// The Passport page's way to the configuration.
class ConfiguratorPassport : public PassportSource
{
public:
    explicit ConfiguratorPassport(Configurator& root) : m_root(root) {}
    TPassportExportData passportData() override;

private:
    Configurator& m_root;
};

} // namespace boxcraft
