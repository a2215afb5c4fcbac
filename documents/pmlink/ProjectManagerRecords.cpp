/*
 * Translates between boxcraft's state and configuration rows and the TRecDrawObject records
 * exchanged with the project manager. Header records come in two layouts: questionHeader places
 * painting, colour, flanges and surface in one set of fields, and transferHeader in another.
 * stageHeader reads the transfer layout back into title keys, and headerFromConfiguration writes
 * it from them. Row records map through the kInts and kTexts tables, which rowRecord and
 * rowFromRecord share, so both directions use the same columns. Text fields are escaped on the way
 * out and unescaped on the way in. Dates travel in the system locale's short format, with an ISO
 * fallback when read.
 */
#include "documents/pmlink/ProjectManagerRecords.h"

#include "configuration/AppState.h"
#include "data/Vocabulary.h"
#include "data/WorkingTable.h"

#include <QLocale>

#include <cmath>

namespace boxcraft::pmrecords {

namespace {

const QString kExType = QStringLiteral("ExType");
const QString kTempUp = QStringLiteral("TempUp");
const QString kTempDown = QStringLiteral("TempDown");
const QString kIpClass = QStringLiteral("IPClass");
const QString kMaterial = QStringLiteral("EnclosureType");
const QString kTypePlateMaterial = QStringLiteral("TypePlateMaterial");
const QString kFlanges = QStringLiteral("Flanges");
const QString kSurface = QStringLiteral("Surface");
const QString kPainting = QStringLiteral("Painting");
const QString kPaintingText = QStringLiteral("PaintingText");
const QString kPaintingColor = QStringLiteral("PaintingColor");
const char* const kPersons[6] = {"TitleDesigned1",  "TitleDesigned2", "TitleInspector1",
                                 "TitleInspector2", "TitleApproved1", "TitleApproved2"};
const char* const kDates[3] = {"TitleDesignedDate", "TitleInspectorDate", "TitleApprovedDate"};
const QString kDrawingNote = QStringLiteral("TitleDrawingNote");

QString tagName(int plate, const char* what)
{
    // Example: plate 2 and "Width" give "Tag2Width"; an empty suffix gives "Tag2".
    return QStringLiteral("Tag%1").arg(plate) + QLatin1String(what);
}

// The header fields both forms share: the choices, the project name, people, dates and notes.
TRecDrawObject commonHeader(const AppState& s)
{
    // strValue[3] is left blank here; only transferHeader fills it, with the type code.
    TRecDrawObject r;
    ResetDrawObject(r);
    const GeneralParameters& g = s.general;
    const EnclosureOptions& o = s.options;
    const TitleBlock& t = s.titleBlock;
    r.nType = g.exType.index;
    r.nCount = g.tempUp.index;
    r.nColor = g.tempDown.index;
    r.nParentId = g.ipClass.index;
    r.nItemId = g.material.index;
    r.nOwnerId = o.typePlateMaterial.index;
    r.sTemplate = o.paintColour;
    r.bPlaceAtLegend = false;
    // strValue 0..2 carry projectName 1..3; stageHeader reads them back as TitleProjectName2..4.
    for (int i = 0; i < 3; ++i)
        r.strValue[i] = t.projectName[i + 1];
    r.strValue[4] = t.designed[0];
    r.strValue[5] = t.designed[1];
    r.strValue[6] = t.inspector[0];
    r.strValue[7] = t.inspector[1];
    r.strValue[8] = t.approved[0];
    r.strValue[9] = t.approved[1];
    // These dates use the system short format, which dateFromText reads on the other side.
    r.strValue[10] = dateText(t.designedDate);
    r.strValue[11] = dateText(t.inspectorDate);
    r.strValue[12] = dateText(t.approvedDate);
    r.strValue[13] = t.drawingNote;
    r.strValue[14] = t.specificationNote;
    return r;
}

// A count of a received list: an index at or past the end selects nothing (-1).
int clamp(int value, int count)
{
    // Only the upper end is checked. Callers pass values of zero or more, so with 3 items, 2 stays
    // 2 and 3 becomes -1.
    return value >= count ? -1 : value;
}

QString escaped(const QString& s)
{
    // Text without either character is returned as is.
    if (!s.contains(u'|') && !s.contains(u'\\'))
        return s;
    QString out;
    out.reserve(s.size() + 4);
    // Each character is handled once, so "a|b\c" becomes "a\/b\\c" with no raw '|' left.
    for (QChar c : s) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'|')
            out += QStringLiteral("\\/");
        else
            out += c;
    }
    return out;
}

QString unescaped(const QString& s)
{
    // Reverses escaped: "\/" becomes '|' and "\\" becomes '\'. Any other backslash is kept, so
    // "a\x" stays "a\x".
    if (!s.contains(u'\\'))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size() && (s[i + 1] == u'\\' || s[i + 1] == u'/')) {
            out += s[i + 1] == u'/' ? u'|' : u'\\';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

template <typename F> void forEachText(TRecDrawObject& r, F f)
{
    // Covers the four named text fields and every strValue entry, so recordText and readRecord
    // treat the same fields.
    for (QString* t : {&r.sTemplate, &r.sTemplateFile, &r.sName, &r.strMark})
        *t = f(*t);
    for (QString& t : r.strValue)
        t = f(t);
}

} // namespace

QByteArray recordText(const TRecDrawObject& record)
{
    // The escaping is done on a copy, which leaves the caller's record untouched.
    TRecDrawObject r = record;
    forEachText(r, escaped);
    return DrawObjectToUtf8(r, 0);
}

DrawObjectParse readRecord(QByteArrayView text)
{
    DrawObjectParse parsed = TextToDrawObject(text);
    // Unescaping runs on whatever TextToDrawObject returned; the caller checks parsed.error.
    forEachText(parsed.record, unescaped);
    return parsed;
}

QString dateText(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QDate dateFromText(const QString& text)
{
    const QLocale locale = QLocale::system();
    // The short format is tried first, then ISO (yyyy-MM-dd).
    QDate d = locale.toDate(text.trimmed(), QLocale::ShortFormat);
    if (!d.isValid())
        d = QDate::fromString(text.trimmed(), Qt::ISODate);
    // A short format with a two-digit year reads it in the 1900s: the title block's dates are of
    // this century.
    if (d.isValid() && d.year() < 2000 && !locale.dateFormat(QLocale::ShortFormat).contains(u"yyyy"))
        d = d.addYears(100);
    return d;
}

TRecDrawObject questionHeader(const AppState& s)
{
    TRecDrawObject r = commonHeader(s);
    // In the question layout, painting is a 1/0 in nId, the colour is in nAngle, and the flanges
    // and surface indices are in cPoint; cPoint1 is cleared.
    r.nId = s.options.painting ? 1 : 0;
    r.nAngle = s.options.paintColourValue;
    r.cPoint = {(long double)s.options.flanges.index, (long double)s.options.surface.index};
    r.cPoint1 = {};
    return r;
}

TRecDrawObject transferHeader(const AppState& s, int boxId, const QString& typeCode)
{
    TRecDrawObject r = commonHeader(s);
    // In the transfer layout, nId is the box id (0 for a new box), and painting, colour, flanges
    // and surface move to bPlaceAtLegend, nHeight and cPoint1.
    r.nId = boxId;
    r.nAngle = 0;
    r.nScale = 0;
    r.cPoint = {};
    r.bPlaceAtLegend = s.options.painting;
    r.nHeight = s.options.paintColourValue;
    r.cPoint1 = {(long double)s.options.flanges.index, (long double)s.options.surface.index};
    r.strValue[3] = typeCode;
    return r;
}

int badDateField(const TRecDrawObject& h)
{
    // Blank or all-space dates pass. The first unreadable one returns kFirstDateField plus its
    // offset 0..2, and 0 means every date is acceptable.
    for (int i = 0; i < 3; ++i) {
        const QString& text = h.strValue[10 + i];
        if (!text.trimmed().isEmpty() && !dateFromText(text).isValid())
            return kFirstDateField + i;
    }
    return 0;
}

void stageHeader(const TRecDrawObject& h, const AppState* current, QHash<QString, QVariant>& title)
{
    for (int i = 0; i < 3; ++i)
        title.insert(QStringLiteral("TitleProjectName%1").arg(i + 2), h.strValue[i]);
    // A negative index leaves the title's current choice unchanged. With a current state, the
    // index is limited to that list's size through clamp.
    if (h.nItemId >= 0)
        title.insert(kMaterial,
                     current ? clamp(h.nItemId, int(current->general.material.items.size())) : h.nItemId);
    // Binds each title key to its received value and, when a current state is given, the list that
    // bounds it.
    const struct
    {
        const QString& name;
        int value;
        const Choice* list;
    } choices[] = {
        {kExType, h.nType, current ? &current->general.exType : nullptr},
        {kTempUp, h.nCount, current ? &current->general.tempUp : nullptr},
        {kTempDown, h.nColor, current ? &current->general.tempDown : nullptr},
        {kIpClass, h.nParentId, current ? &current->general.ipClass : nullptr},
        {kTypePlateMaterial, h.nOwnerId, current ? &current->options.typePlateMaterial : nullptr},
    };
    for (const auto& c : choices)
        if (c.value >= 0)
            title.insert(c.name, c.list ? clamp(c.value, int(c.list->items.size())) : c.value);
    // Empty names are skipped, so they never blank out names already in the title.
    for (int i = 0; i < 6; ++i)
        if (!h.strValue[4 + i].isEmpty())
            title.insert(QLatin1String(kPersons[i]), h.strValue[4 + i]);
    for (int i = 0; i < 3; ++i)
        if (!h.strValue[10 + i].isEmpty())
            title.insert(QLatin1String(kDates[i]), dateFromText(h.strValue[10 + i]));
    if (!h.strValue[13].isEmpty())
        title.insert(kDrawingNote, h.strValue[13]);
    // A false paint flag leaves the painting as it is.
    if (h.bPlaceAtLegend)
        title.insert(kPainting, true);
    // Only a positive colour is taken; 0 keeps the current colour.
    if (h.nHeight > 0)
        title.insert(kPaintingColor, int(h.nHeight));
    if (!h.sTemplate.isEmpty())
        title.insert(kPaintingText, h.sTemplate);
    // The long double coordinates are truncated to int indices; negative ones are skipped.
    if (h.cPoint1.X >= 0)
        title.insert(kFlanges, current ? clamp(int(h.cPoint1.X), int(current->options.flanges.items.size()))
                                       : int(h.cPoint1.X));
    if (h.cPoint1.Y >= 0)
        title.insert(kSurface, current ? clamp(int(h.cPoint1.Y), int(current->options.surface.items.size()))
                                       : int(h.cPoint1.Y));
}

std::optional<QString> specificationNote(const TRecDrawObject& h)
{
    // An empty note gives nullopt, so the caller keeps the existing note.
    if (h.strValue[14].isEmpty())
        return std::nullopt;
    return h.strValue[14];
}

void stageNewConfiguration(QHash<QString, QVariant>& title)
{
    // Resets every option that row records can switch on, so only the rows of the new
    // configuration decide them through stageRowOptions.
    for (const char* name : {"Tag1", "Tag2", "MountingPlate", "ExtMountingBrackets", "ExternalHinges",
                             "SealableLidScrew", "Painting"})
        title.insert(QLatin1String(name), false);
    // No type plate and no continuity plate unless a row brings one.
    for (const char* name : {"ContinuityPlate", "TypePlateATEX", "TypePlate"})
        title.insert(QLatin1String(name), 0);
}

namespace {

// The row record's fields and the columns they carry, both directions.
struct IntField
{
    // A pointer to the int member of TRecDrawObject that holds this column.
    int TRecDrawObject::*field;
    const QString& column;
};
struct TextField
{
    int index; // strValue index
    const QString& column;
};

// Used by rowRecord and rowFromRecord, so a column added here travels both ways.
const IntField kInts[] = {
    {&TRecDrawObject::nType, wt::N_TYPE},      {&TRecDrawObject::nCount, wt::N_COUNT},
    {&TRecDrawObject::nColor, wt::N_COLOR},    {&TRecDrawObject::nParentId, wt::N_PARENT_ID},
    {&TRecDrawObject::nItemId, wt::N_ITEM_ID}, {&TRecDrawObject::nOwnerId, wt::N_OWNER_ID}};
// Indices 11 and 14 are absent: 11 carries the legend name and 14 the row id, each handled
// separately.
const TextField kTexts[] = {{0, wt::VC_NAME},
                            {1, wt::V_VALUE_1},
                            {2, wt::VC_VALUE_2},
                            {3, wt::VEXO_CODE},
                            {4, wt::VC_VALUE_3},
                            {5, wt::VC_VALUE_4},
                            {6, wt::VC_VALUE_5},
                            {7, wt::VC_VEXO_CODE_1},
                            {8, wt::VC_VEXO_CODE_2},
                            {9, wt::VC_VEXO_CODE_3},
                            {10, wt::VC_LEGEND_NO},
                            {12, wt::VC_LEGEND_NO_SORT_L1},
                            {13, wt::VC_LEGEND_NO_SORT_L2}};

double real(const QVariantMap& v, const QString& column)
{
    // A missing column reads as 0.0.
    return v.value(column).toDouble();
}

} // namespace

TRecDrawObject rowRecord(const ConfigurationRow& row, int boxId)
{
    const QVariantMap& v = row.values;
    TRecDrawObject r;
    ResetDrawObject(r);
    r.nId = boxId;
    for (const IntField& f : kInts)
        r.*f.field = int(std::lround(real(v, f.column)));
    r.bValue1 = v.value(wt::B_VALUE_1).toInt() != 0;
    r.bValue2 = v.value(wt::B_VALUE_2).toInt() != 0;
    r.bValue3 = v.value(wt::B_VALUE_3).toInt() != 0;
    r.bValue4 = v.value(wt::B_VALUE_4).toInt() != 0;
    r.cPoint = {(long double)real(v, wt::N_VALUE_1), (long double)real(v, wt::N_VALUE_2)};
    r.cPoint1 = {(long double)real(v, wt::N_VALUE_3), (long double)real(v, wt::N_VALUE_4)};
    r.nWidth = real(v, wt::N_WIDTH);
    r.nHeight = real(v, wt::N_SECTION);
    r.nValue1 = real(v, wt::N_SORT_LOCAL);
    r.nValue2 = real(v, wt::N_VALUE_5);
    for (const TextField& f : kTexts)
        r.strValue[f.index] = v.value(f.column).toString();
    r.strValue[11] = v.value(cfgfile::kLegendName).toString();
    // The row's own id travels as text in strValue[14], so a parent reference can still be matched
    // on return.
    r.strValue[14] = v.value(wt::N_ID).toString();
    return r;
}

ConfigurationRow rowFromRecord(const TRecDrawObject& r)
{
    ConfigurationRow row;
    QVariantMap& v = row.values;
    bool ok = false;
    // Only a positive id that parses is kept; otherwise the receiver assigns one.
    const int id = r.strValue[14].toInt(&ok);
    if (ok && id > 0)
        v.insert(wt::N_ID, id);
    for (const IntField& f : kInts)
        v.insert(f.column, r.*f.field);
    v.insert(wt::B_VALUE_1, r.bValue1 ? 1 : 0);
    v.insert(wt::B_VALUE_2, r.bValue2 ? 1 : 0);
    v.insert(wt::B_VALUE_3, r.bValue3 ? 1 : 0);
    v.insert(wt::B_VALUE_4, r.bValue4 ? 1 : 0);
    v.insert(wt::N_VALUE_1, double(r.cPoint.X));
    v.insert(wt::N_VALUE_2, double(r.cPoint.Y));
    v.insert(wt::N_VALUE_3, double(r.cPoint1.X));
    v.insert(wt::N_VALUE_4, double(r.cPoint1.Y));
    v.insert(wt::N_WIDTH, double(r.nWidth));
    v.insert(wt::N_SECTION, double(r.nHeight));
    v.insert(wt::N_SORT_LOCAL, r.nValue1);
    v.insert(wt::N_VALUE_5, r.nValue2);
    for (const TextField& f : kTexts)
        v.insert(f.column, r.strValue[f.index]);
    return row;
}

void stageRowOptions(const TRecDrawObject& r, QHash<QString, QVariant>& title)
{
    switch (r.nType) {
    case wt::TagPlate1:
    case wt::TagPlate2: {
        // TagPlate1 maps to plate 1, and any other tag type here to plate 2.
        const int plate = r.nType == wt::TagPlate1 ? 1 : 2;
        title.insert(tagName(plate, ""), true);
        // Height comes from nValue2 and width from nWidth, truncated to whole numbers and stored
        // as text.
        title.insert(tagName(plate, "Height"), QString::number(qint64(r.nValue2)));
        title.insert(tagName(plate, "Width"), QString::number(qint64(r.nWidth)));
        title.insert(tagName(plate, "Material"), int(r.cPoint.Y));
        title.insert(tagName(plate, "Fixing"), int(r.cPoint1.X));
        title.insert(tagName(plate, "Colors"), int(r.cPoint1.Y));
        title.insert(tagName(plate, "Text"), r.strValue[1]);
        break;
    }
    case wt::MountingPlate:
        title.insert(QStringLiteral("MountingPlate"), true);
        break;
    case wt::ExternalBrackets:
        title.insert(QStringLiteral("ExtMountingBrackets"), true);
        break;
    case wt::ExternalHinge:
        title.insert(QStringLiteral("ExternalHinges"), true);
        break;
    case wt::SealableLidScrew:
        title.insert(QStringLiteral("SealableLidScrew"), true);
        break;
    // A type plate's row holds the choice it was written for (N_VALUE_2).
    case wt::TypePlateAtex:
        title.insert(QStringLiteral("TypePlateATEX"), int(r.cPoint.Y));
        break;
    case wt::TypePlateTrts:
        title.insert(QStringLiteral("TypePlate"), int(r.cPoint.Y));
        break;
    default:
        // Tries every continuity plate choice from AllSides to SidesABD; if more than one has this
        // item type, the last one wins.
        for (int choice = vocab::AllSides; choice <= vocab::SidesABD; ++choice)
            if (vocab::continuityPlateItemType(choice) == r.nType)
                title.insert(QStringLiteral("ContinuityPlate"), choice);
        break;
    }
}

ConfigurationData configurationFromRecords(const TRecDrawObject& header, const QList<TRecDrawObject>& rows)
{
    ConfigurationData data;
    // Starts from the new-configuration defaults, then applies the header with no current state,
    // so no index is clamped.
    stageNewConfiguration(data.title);
    stageHeader(header, nullptr, data.title);
    if (const auto note = specificationNote(header))
        data.title.insert(QStringLiteral("TitleSpecificationNote"), *note);
    qint64 number = 0;
    for (const TRecDrawObject& r : rows) {
        stageRowOptions(r, data.title);
        ConfigurationRow row = rowFromRecord(r);
        // Rows are numbered 1..n in arrival order; a row without a positive id takes its number as
        // its id.
        row.number = ++number;
        if (!row.values.contains(wt::N_ID))
            row.values.insert(wt::N_ID, int(number));
        // The legend name, which rowFromRecord does not set, is added here from strValue[11].
        row.values.insert(cfgfile::kLegendName, r.strValue[11]);
        data.rows.append(std::move(row));
    }
    data.detailCount = int(data.rows.size());
    return data;
}

TRecDrawObject headerFromConfiguration(const ConfigurationData& data)
{
    const QHash<QString, QVariant>& t = data.title;
    // A missing title key gives -1, which stageHeader skips, so a choice absent here stays absent
    // on the way back.
    auto index = [&](const QString& name) { return t.contains(name) ? t.value(name).toInt() : -1; };
    TRecDrawObject r;
    ResetDrawObject(r);
    r.nType = index(kExType);
    r.nCount = index(kTempUp);
    r.nColor = index(kTempDown);
    r.nParentId = index(kIpClass);
    r.nItemId = index(kMaterial);
    r.nOwnerId = index(kTypePlateMaterial);
    r.sTemplate = t.value(kPaintingText).toString();
    r.bPlaceAtLegend = t.value(kPainting).toBool();
    // A missing colour gives 0, which stageHeader likewise ignores.
    r.nHeight = t.value(kPaintingColor).toInt();
    r.cPoint1 = {(long double)index(kFlanges), (long double)index(kSurface)};
    for (int i = 0; i < 3; ++i)
        r.strValue[i] = t.value(QStringLiteral("TitleProjectName%1").arg(i + 2)).toString();
    for (int i = 0; i < 6; ++i)
        r.strValue[4 + i] = t.value(QLatin1String(kPersons[i])).toString();
    // Only dates present in the title are written; the others stay blank, which badDateField
    // accepts.
    for (int i = 0; i < 3; ++i)
        if (t.contains(QLatin1String(kDates[i])))
            r.strValue[10 + i] = dateText(t.value(QLatin1String(kDates[i])).toDate());
    r.strValue[13] = t.value(kDrawingNote).toString();
    r.strValue[14] = t.value(QStringLiteral("TitleSpecificationNote")).toString();
    return r;
}

} // namespace boxcraft::pmrecords
