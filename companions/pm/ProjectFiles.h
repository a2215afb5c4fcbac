#pragma once

#include "ProjectBook.h"

#include "specification/SpecificationExport.h"

#include <QStringList>

namespace boxcraft::pm {

// The groups of a project's bill, in their order.
enum class BillGroup {
    Enclosure,
    DinRailItems,
    Busbars,
    ControlElements,
    Glands,
    GlandAccessories,
    Plates,
    Other
};
inline constexpr int kBillGroups = 8;
BillGroup billGroupOf(int itemType);

// The whole project's bill: every row of every box times the box's quantity, the same article
// (and name) totalled, grouped like the specification. `groupNames` names the groups in the
// interface language, in BillGroup order.
QVector<BillLine> projectBill(const ProjectBook& book, qint64 projectId, const QStringList& groupNames);

// A project as a folder of configuration files, one per box ("<box name>.cfg", made unique),
// written as boxcraft saves them. False with the reason in `error`; files already written stay.
bool exportProjectFolder(const ProjectBook& book, qint64 projectId, const QString& folder, QString* error);
// Every configuration file of the folder as a box of the project (named after its file). The
// number of boxes stored; files that are not configurations are named in `skipped`.
int importProjectFolder(ProjectBook& book, qint64 projectId, const QString& folder, QStringList* skipped);

} // namespace boxcraft::pm
