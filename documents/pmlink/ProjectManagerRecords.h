#pragma once

#include "configuration/ConfigurationFile.h"
#include "drawing/DrawObject.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace boxcraft {

struct AppState;

// The records the project manager's messages carry, as draw objects (docs/link-protocol.md):
// the header with the general parameters and the title block, and one record per working-set
// row. Pure conversions between them and the state, the configuration file's rows and the
// settings a load applies.
namespace pmrecords {

// A record as the project manager's messages carry it: the draw-object text, with a backslash
// written as two and "|" written as a backslash and "/" inside its texts, so that a "|" in a name or a
// plate's text cannot shift the fields after it.
QByteArray recordText(const TRecDrawObject& record);
// The inverse: the reader's result, its texts unescaped.
DrawObjectParse readRecord(QByteArrayView text);

// The header record sent with 10152: the paint flag in nId, the colour value in nAngle, the
// flange and surface indices in cPoint.
TRecDrawObject questionHeader(const AppState& state);
// The header record sent with 10150 and 10110, nId the box. Beside the fields of the first form's
// layout it carries what a received header applies and the first form keeps elsewhere: the paint
// flag in bPlaceAtLegend, the colour value in nHeight, flanges and surface in cPoint1; and the type
// code in strValue4, for the project manager's list.
TRecDrawObject transferHeader(const AppState& state, int boxId, const QString& typeCode);

// A date of the title block as the header carries it: the user's short date format.
QString dateText(const QDate& date);
// The inverse; a two-digit year is taken in this century. Invalid when the text is not a date.
QDate dateFromText(const QString& text);

// The field (numbered as TextToDrawObject numbers them) of the first date of a received header
// that is not empty and not a date; 0 when every date reads.
int badDateField(const TRecDrawObject& header);
inline constexpr int kFirstDateField = 39; // strValue11

// What a received header changes, as the settings a configuration load applies, with the item
// counts of the lists it indexes taken from `current`. A value below 0 leaves a setting as it
// is; a value at or past the end of its list selects no item. The header must have been checked
// whole (badDateField) first. Without `current` the values go as they are (a stored box).
void stageHeader(const TRecDrawObject& header, const AppState* current, QHash<QString, QVariant>& title);
// The specification note, which a load does not carry: set when the header's is not empty.
std::optional<QString> specificationNote(const TRecDrawObject& header);

// A new configuration sent by the project manager: the options that only rows switch on start
// off, so that the received rows alone decide them.
void stageNewConfiguration(QHash<QString, QVariant>& title);

// The row record of one working-set row (its columns by name, as the export reads them), nId the
// box. Beside the Part's mapping, strValue15 carries the row's own id, so that the rows that
// belong to it (N_PARENT_ID) still find it when the rows come back.
TRecDrawObject rowRecord(const ConfigurationRow& row, int boxId);
// The working-set row a received row record gives (N_ID from strValue15 when it carries one;
// the legend name is not taken).
ConfigurationRow rowFromRecord(const TRecDrawObject& record);
// The settings a received row switches on: a tag plate with its sizes, material, fixing, colours
// and text; the mounting plate; the external brackets, hinge and sealable lid screw; the type
// plates and the continuity plate it was written for.
void stageRowOptions(const TRecDrawObject& record, QHash<QString, QVariant>& title);

// A whole stored box (header and rows, as received by the project manager) as a configuration
// file holds it, and back: the project manager's export and import of .cfg files.
ConfigurationData configurationFromRecords(const TRecDrawObject& header, const QList<TRecDrawObject>& rows);
// The header (transfer form, box id 0) and rows of a configuration read from a file.
TRecDrawObject headerFromConfiguration(const ConfigurationData& data);

} // namespace pmrecords
} // namespace boxcraft
