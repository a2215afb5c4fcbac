#pragma once

#include <QDate>
#include <QString>

namespace boxcraft {

// What the Passport page asks for a passport: production date, serial numbers, quantity and
// article; order, weight and description have no field of their own and stay as they are.
struct PassportFields
{
    QDate productionDate = QDate::currentDate();
    QString serialNumbers;
    QString quantity = QStringLiteral("1");
    QString article;
    QString order;
    QString weight;
    QString boxDescription;
};

} // namespace boxcraft
