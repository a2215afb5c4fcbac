#pragma once

#include "configuration/PassportFields.h"
#include "documents/TPassportExportData.h"

#include <QList>
#include <QString>

namespace boxcraft {

struct ConfigurationSnapshot;

// A line of the bill totalled by item group, as the passport lists it.
struct PassportComponentLine
{
    QString name;
    QString nameRussian;
    double count = 0;
};

// What a passport is made of besides the configuration itself.
struct PassportSources
{
    PassportFields fields;
    // The bill by groups, in its order.
    QList<PassportComponentLine> components;
    // The certificate designation in the interface language.
    QString certificate;
    // Where CS_template.docx and JB_template.docx lie.
    QString templatesFolder;
};

// The template of the product kind.
QString passportTemplateName(bool controlStation);

// Fills the passport from the configuration: a pure function of the snapshot and the sources.
void fillPassport(TPassportExportData& passport, const ConfigurationSnapshot& snapshot,
                  const PassportSources& sources);

// Where the composition root gives the passport of the configuration as it stands.
class PassportSource
{
public:
    virtual ~PassportSource() = default;
    virtual TPassportExportData passportData() = 0;
};

} // namespace boxcraft
