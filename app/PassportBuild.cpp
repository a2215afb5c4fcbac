/*
 * Gathers the passport's inputs from the Configurator: the Passport page fields, grouped
 * specification lines turned into name, Russian name and count rows, the certificate legend label,
 * and the templates folder. fillPassport then joins these inputs with the configuration snapshot.
 */
#include "app/PassportBuild.h"

#include "app/Configurator.h"
#include "app/DrawingSources.h"

namespace boxcraft {

namespace {

// The certificate designation among the words of legends and documents.
constexpr int kCertificateLabel = 17;

} // namespace

PassportSources passportSources(Configurator& root, const QString& templatesFolder)
{
    PassportSources sources;
    sources.fields = root.state().passport;
    for (const GroupedSpecificationLine& line : readSpecificationByGroups(root.dm()))
        sources.components << PassportComponentLine{line.name, line.nameRussian, line.count};
    sources.certificate = root.state().legendLabel(kCertificateLabel);
    sources.templatesFolder =
        templatesFolder.isEmpty() ? root.paths().file(QStringLiteral("templates")) : templatesFolder;
    return sources;
}

TPassportExportData passportData(Configurator& root, const QString& templatesFolder)
{
    TPassportExportData passport;
    // The configuration is read through root.snapshot() at the moment of the call.
    fillPassport(passport, *root.snapshot(), passportSources(root, templatesFolder));
    return passport;
}

TPassportExportData ConfiguratorPassport::passportData()
{
    // No folder is passed, so the Passport page always uses the default templates folder.
    return boxcraft::passportData(m_root);
}

} // namespace boxcraft
