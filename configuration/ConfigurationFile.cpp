/*
 * Reads and writes a configuration as an XML document whose root holds Parameters, TitleData, an
 * optional DetailData and an optional HeatData. Two static field tables, one for the title and one
 * for a detail row, give each known element its name and form. Reading checks the parsed tree
 * against these tables, converts each value by its form and adds a note for everything it leaves
 * out. It refuses the whole file only when the file cannot be opened, is too large or not XML,
 * lacks the root or a required section, or holds too many rows. Writing builds an XmlNode tree
 * from ConfigurationData in table order and hands it to writeXmlDocument, or to writeUserFile when
 * a path is given.
 */
#include "configuration/ConfigurationFile.h"

#include "common/UserFile.h"

#include "data/WorkingTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace boxcraft {

namespace cfgfile {

namespace {

// The order of this list is the order in which title elements are written.
QList<Field> makeTitleFields()
{
    using F = Form;
    QList<Field> f = {{QStringLiteral("ExType"), F::Choice}, {QStringLiteral("TempDown"), F::Choice},
                      {QStringLiteral("TempUp"), F::Choice}, {QStringLiteral("IPClass"), F::Choice},
                      {QStringLiteral("TRTS"), F::Text},     {QStringLiteral("ATEX"), F::Text},
                      {QStringLiteral("IEC"), F::Text},      {QStringLiteral("TRTSDust"), F::Text},
                      {QStringLiteral("ATEXDust"), F::Text}, {QStringLiteral("ContinuityPlate"), F::Choice}};
    // Eight busbar count fields, such as "PEBusACount" and "ScrBusACount" for side A.
    for (const char* side : {"A", "B", "C", "D"})
        for (const char* kind : {"PEBus", "ScrBus"})
            f.append({QLatin1String(kind) + QLatin1String(side) + QStringLiteral("Count"), F::Text});
    f += {{QStringLiteral("EnclosureType"), F::Choice},  {QStringLiteral("Flanges"), F::Choice},
          {QStringLiteral("Surface"), F::Choice},        {QStringLiteral("Painting"), F::Flag},
          {QStringLiteral("PaintingColor"), F::Integer}, {QStringLiteral("PaintingText"), F::Text}};
    // Each tag plate gets seven fields, such as "Tag1", "Tag1Height" and so on up to "Tag1Text".
    for (const QString& plate : {QStringLiteral("Tag1"), QStringLiteral("Tag2")})
        f += {{plate, F::Flag},
              {plate + QStringLiteral("Height"), F::Text},
              {plate + QStringLiteral("Width"), F::Text},
              {plate + QStringLiteral("Material"), F::Choice},
              {plate + QStringLiteral("Fixing"), F::Choice},
              {plate + QStringLiteral("Colors"), F::Choice},
              {plate + QStringLiteral("Text"), F::Text}};
    f += {{QStringLiteral("TypePlateMaterial"), F::Choice}, {QStringLiteral("TypePlateATEX"), F::Choice},
          {QStringLiteral("TypePlate"), F::Choice},         {QStringLiteral("ExtMountingBrackets"), F::Flag},
          {QStringLiteral("ExternalHinges"), F::Flag},      {QStringLiteral("MountingPlate"), F::Flag},
          {QStringLiteral("SealableLidScrew"), F::Flag}};
    for (int i = 1; i <= 4; ++i)
        f.append({QStringLiteral("TitleProjectName%1").arg(i), F::Text});
    // Two lines per signer, such as "TitleDesigned1" and "TitleDesigned2".
    for (const char* who : {"Designed", "Inspector", "Approved"})
        for (int i = 1; i <= 2; ++i)
            f.append({QStringLiteral("Title%1%2").arg(QLatin1String(who)).arg(i), F::Text});
    // One date per signer, such as "TitleDesignedDate", read and written in Date form.
    for (const char* who : {"Designed", "Inspector", "Approved"})
        f.append({QStringLiteral("Title%1Date").arg(QLatin1String(who)), F::Date});
    for (const char* what : {"DrawingName", "TypeText", "Specification"})
        for (int i = 1; i <= 2; ++i)
            f.append({QStringLiteral("Title%1%2").arg(QLatin1String(what)).arg(i), F::Text});
    f.append({QStringLiteral("TitleDrawingNote"), F::Text});
    for (const char* reg : {"RegObject", "RegBuilding", "RegOrganization", "RegUserName", "RegPhone",
                            "RegEMail", "RegTIN", "RegClientCode"})
        f.append({QLatin1String(reg), F::Text});
    return f;
}

// The columns of a row, in the order every row is written; readRow relies on this order to guess
// the next element. kLegendName is written but never read back.
QList<Field> makeItemFields()
{
    QList<Field> f;
    for (const QString& c :
         {wt::N_ID, wt::N_COUNT, wt::N_PARENT_ID, wt::N_TYPE, wt::N_ITEM_ID, wt::N_COLOR, wt::N_OWNER_ID})
        f.append({c, Form::Integer});
    for (const QString& c : {wt::B_VALUE_1, wt::B_VALUE_2, wt::B_VALUE_3, wt::B_VALUE_4})
        f.append({c, Form::Flag});
    for (const QString& c : {wt::N_VALUE_1, wt::N_VALUE_2, wt::N_VALUE_3, wt::N_VALUE_4, wt::N_WIDTH,
                             wt::N_SECTION, wt::N_SORT_LOCAL, wt::N_VALUE_5})
        f.append({c, Form::Real});
    for (const QString& c :
         {wt::VC_NAME, wt::V_VALUE_1, wt::VC_VALUE_2, wt::VEXO_CODE, wt::VC_VALUE_3, wt::VC_VALUE_4,
          wt::VC_VALUE_5, wt::VC_VEXO_CODE_1, wt::VC_VEXO_CODE_2, wt::VC_VEXO_CODE_3, wt::VC_LEGEND_NO,
          kLegendName, wt::VC_LEGEND_NO_SORT_L1, wt::VC_LEGEND_NO_SORT_L2})
        f.append({c, Form::Text});
    return f;
}

// Each field's place in its list by name: a file names a field at every row.
QHash<QString, int> fieldPlaces(const QList<Field>& fields)
{
    QHash<QString, int> places;
    places.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i)
        places.insert(fields[i].name, i);
    return places;
}

const Field* findField(const QList<Field>& fields, const QHash<QString, int>& places, const QString& name)
{
    const auto it = places.constFind(name);
    // The pointer points into the function-local static list, so it stays valid for the whole run.
    return it == places.cend() ? nullptr : &fields[*it];
}

} // namespace

const QList<Field>& titleFields()
{
    // Built once, on the first call, under C++'s thread-safe initialisation of local statics.
    static const QList<Field> fields = makeTitleFields();
    return fields;
}

const QList<Field>& itemFields()
{
    static const QList<Field> fields = makeItemFields();
    return fields;
}

const Field* titleField(const QString& name)
{
    // Built from the same static list, so every index in it points into the list that findField is
    // given.
    static const QHash<QString, int> places = fieldPlaces(titleFields());
    return findField(titleFields(), places, name);
}

const Field* itemField(const QString& name)
{
    static const QHash<QString, int> places = fieldPlaces(itemFields());
    return findField(itemFields(), places, name);
}

// Returns 0 for any name that is not "Item" followed by a plain decimal number. For example,
// "Item12" gives 12, while "Item012", "Item" and "Item1a" give 0. Because a leading zero is
// refused, 0 never names a row, and the limit of 18 digits keeps n below 10^18, so it cannot
// overflow qint64.
qint64 itemNumber(const QString& elementName)
{
    if (!elementName.startsWith(kItem))
        return 0;
    const QStringView digits = QStringView(elementName).mid(kItem.size());
    // The program writes "Item" + the number in decimal: nothing else names a row.
    if (digits.isEmpty() || digits.size() > 18 || digits.front() == u'0')
        return 0;
    qint64 n = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace cfgfile

namespace {

using cfgfile::Field;
using cfgfile::Form;

QString tr(const char* text)
{
    // Translated in the "ConfigurationFile" context, so every message of this file shares one
    // context.
    return QCoreApplication::translate("ConfigurationFile", text);
}

// Every element not applied is named; a hostile file could name thousands.
constexpr int kMaxSkippedNotes = 500;

// Appends notes to the caller's list until the list holds kMaxSkippedNotes entries, then only
// counts the rest. The destructor adds a single "... and N more." line, so the summary appears
// only once the object goes out of scope.
class SkippedNotes
{
public:
    explicit SkippedNotes(QStringList& notes) : m_notes(notes) {}
    ~SkippedNotes()
    {
        if (m_more > 0)
            m_notes << tr("... and %1 more.").arg(m_more);
    }
    void add(const QString& where, const XmlNode& node, const QString& why)
    {
        if (m_notes.size() >= kMaxSkippedNotes) {
            ++m_more;
            return;
        }
        m_notes << tr("%1 (line %2): %3").arg(where).arg(node.line).arg(why);
    }

private:
    QStringList& m_notes;
    int m_more = 0;
};

QString quoted(const QString& text)
{
    constexpr int kShown = 40;
    // At most 40 characters are quoted. A 50-character text shows its first 40 characters followed
    // by "...".
    return u'"' + (text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text) + u'"';
}

// The value of a value element by its form; an invalid QVariant and the reason when it does not
// convert.
QVariant convert(const XmlNode& node, Form form, QString* why)
{
    // An element that has children is refused whatever its form. A Choice is read as a whole
    // number, like an Integer, and Text always converts.
    if (!node.holdsValue()) {
        *why = tr("holds elements, not a value; skipped");
        return {};
    }
    const QString& t = node.text;
    switch (form) {
    case Form::Integer:
    case Form::Choice:
        if (const auto v = xmltext::readInteger(t))
            return *v;
        *why = tr("%1 is not a whole number; skipped").arg(quoted(t));
        return {};
    case Form::Flag:
        if (const auto v = xmltext::readFlag(t))
            return *v;
        *why = tr("%1 is neither True nor False; skipped").arg(quoted(t));
        return {};
    case Form::Real:
        if (const auto v = xmltext::readReal(t))
            return *v;
        *why = tr("%1 is not a number; skipped").arg(quoted(t));
        return {};
    case Form::Date:
        if (const auto v = xmltext::readDate(t))
            return *v;
        *why = tr("%1 is not a date; skipped").arg(quoted(t));
        return {};
    case Form::Text:
        return t;
    }
    return {};
}

// Names the children that are not `known` and those that repeat a name (the first one counts).
void noteUnusedChildren(const XmlNode& parent, const QString& path,
                        const std::function<bool(const QString&)>& known, SkippedNotes& notes)
{
    // The path is spelled out only for a note: a row's thirty fields are nearly always all known.
    QSet<QString> seen;
    // Unknown names are added to the set as well. A repeated unknown element gets the "not part"
    // note each time, never "repeated".
    seen.reserve(parent.children.size());
    for (const XmlNode& c : parent.children) {
        if (!known(c.name))
            notes.add(path + u'/' + c.name, c, tr("not part of a configuration; ignored"));
        else if (seen.contains(c.name))
            notes.add(path + u'/' + c.name, c, tr("repeated; the first one is used"));
        seen.insert(c.name);
    }
}

void readTitle(const XmlNode& titleData, ConfigurationData& data, SkippedNotes& notes)
{
    const QString path = cfgfile::kTitleData;
    noteUnusedChildren(
        titleData, path, [](const QString& n) { return cfgfile::titleField(n) != nullptr; }, notes);
    // Goes through the field table rather than the file's children. The file's element order
    // therefore does not matter, and a value that fails to convert is left out of data.title
    // instead of being stored invalid.
    for (const Field& f : cfgfile::titleFields()) {
        const XmlNode* node = titleData.child(f.name);
        if (!node)
            continue;
        QString why;
        const QVariant value = convert(*node, f.form, &why);
        if (value.isValid())
            data.title.insert(f.name, value);
        else
            notes.add(path + u'/' + f.name, *node, why);
    }
}

bool readRow(const XmlNode& item, qint64 number, QSet<int>& ids, ConfigurationRow& row, SkippedNotes& notes)
{
    const QString path = cfgfile::kDetailData + u'/' + item.name;
    // One pass over the row's elements: each field's first element, and a note for every element
    // that is no field or repeats one.
    const QList<Field>& fields = cfgfile::itemFields();
    // Built once. A width of 0 or less means the working set sets no length limit for that column.
    static const QList<int> widths = [] {
        QList<int> w;
        for (const Field& f : cfgfile::itemFields())
            w.append(wt::textWidth(f.name));
        return w;
    }();
    // One slot per field, in table order, holding the first element found for that field; any
    // later element with the same name gets a note.
    QVarLengthArray<const XmlNode*, 40> nodes(fields.size(), nullptr);
    qsizetype next = 0; // a written row has its fields in order: the next one is tried first
    for (const XmlNode& c : item.children) {
        // The fast path needs no hash lookup. After a match at field i, the element is first
        // compared with field i+1, so a row written in table order never touches the hash.
        const Field* f =
            next < fields.size() && fields[next].name == c.name ? &fields[next] : cfgfile::itemField(c.name);
        if (f)
            next = f - fields.constData() + 1;
        if (!f)
            notes.add(path + u'/' + c.name, c, tr("not part of a configuration; ignored"));
        else if (const XmlNode*& first = nodes[f - fields.constData()]; first)
            notes.add(path + u'/' + c.name, c, tr("repeated; the first one is used"));
        else
            first = &c;
    }
    row.number = number;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        const XmlNode* node = nodes[i];
        // The legend name is never taken from the file, even when it is present and valid.
        if (!node || f.name == cfgfile::kLegendName)
            continue;
        QString why;
        QVariant value = convert(*node, f.form, &why);
        // Flags are stored as the integers 1 and 0, not as booleans.
        if (value.isValid() && f.form == Form::Flag)
            value = value.toBool() ? 1 : 0;
        const int width = widths[i];
        // The check uses the value's text form, whatever the field's form. With a width of 10, a
        // 12-character text is skipped with a note.
        if (value.isValid() && width > 0 && value.toString().size() > width) {
            why = tr("longer than the %1 characters the working set holds; skipped").arg(width);
            value = QVariant();
        }
        if (value.isValid())
            row.values.insert(f.name, value);
        else
            notes.add(path + u'/' + f.name, *node, why);
    }
    // A row is kept only when it has an N_ID above 0 that no earlier kept row used, and a
    // convertible N_TYPE. Ids are added only when a row is accepted, so a rejected row does not
    // block a later row with the same id.
    const QVariant id = row.values.value(wt::N_ID);
    if (!id.isValid() || id.toInt() <= 0) {
        notes.add(path, item, tr("no row id above 0; the row is skipped"));
        return false;
    }
    if (ids.contains(id.toInt())) {
        notes.add(path, item, tr("row id %1 is taken by an earlier row; the row is skipped").arg(id.toInt()));
        return false;
    }
    if (!row.values.value(wt::N_TYPE).isValid()) {
        notes.add(path, item, tr("no item type; the row is skipped"));
        return false;
    }
    ids.insert(id.toInt());
    return true;
}

// DetailData: the count, then the rows 1..count that are present, in that order.
ConfigurationRefusal readDetails(const XmlNode& details, const ConfigurationLimits& limits,
                                 ConfigurationData& data, SkippedNotes& notes, QString* error)
{
    const QString path = cfgfile::kDetailData;
    // A count that is missing, unconvertible or negative leaves data.detailCount unchanged. Item
    // elements numbered above it are then ignored.
    if (const XmlNode* count = details.child(cfgfile::kDetailCount)) {
        QString why;
        const QVariant value = convert(*count, Form::Integer, &why);
        if (!value.isValid())
            notes.add(path + u'/' + cfgfile::kDetailCount, *count, why + tr(", no rows are read"));
        else if (value.toInt() < 0)
            notes.add(path + u'/' + cfgfile::kDetailCount, *count, tr("below 0; no rows are read"));
        else
            data.detailCount = value.toInt();
    }
    // Only the elements present are looked at: a count of two thousand million costs nothing.
    std::map<qint64, const XmlNode*> items;
    bool countSeen = false;
    // An item number becomes a key only when it is between 1 and detailCount, and only the first
    // element with that number is kept.
    for (const XmlNode& c : details.children) {
        const QString where = path + u'/' + c.name;
        if (c.name == cfgfile::kDetailCount) {
            if (countSeen)
                notes.add(where, c, tr("repeated; the first one is used"));
            countSeen = true;
            continue;
        }
        const qint64 k = cfgfile::itemNumber(c.name);
        if (k == 0)
            notes.add(where, c, tr("not part of a configuration; ignored"));
        else if (k > data.detailCount)
            notes.add(where, c, tr("beyond DetailCount %1; ignored").arg(data.detailCount));
        else if (!items.emplace(k, &c).second)
            notes.add(where, c, tr("repeated; the first one is used"));
    }
    // The limit applies to the rows actually present, before any row is parsed. Going over it
    // refuses the whole file, including the title already read.
    if (qsizetype(items.size()) > limits.maxRows) {
        *error = tr("The file holds %1 rows; a configuration holds at most %2.")
                     .arg(items.size())
                     .arg(limits.maxRows);
        return ConfigurationRefusal::TooManyRows;
    }
    QSet<int> ids;
    // The map's order reads rows by number, whatever their order in the file. Each row keeps the
    // file's number, so Item4 written before Item1 is read as rows 1 and 4.
    for (const auto& [k, node] : items) {
        ConfigurationRow row;
        if (readRow(*node, k, ids, row, notes))
            data.rows.append(std::move(row));
    }
    return ConfigurationRefusal::None;
}

// HeatData: each "Circuit" with its kind, row and item; a value that does not convert keeps its
// default and is named, a circuit without a known kind or a row is skipped.
void readHeat(const XmlNode& heat, ConfigurationData& data, SkippedNotes& notes)
{
    // Set as soon as the section exists, even when no circuit in it turns out to be usable.
    data.heatPresent = true;
    for (const XmlNode& c : heat.children) {
        const QString path = cfgfile::kHeatData + u'/' + c.name;
        if (c.name != cfgfile::kCircuit) {
            notes.add(path, c, tr("not part of a configuration; ignored"));
            continue;
        }
        HeatEntry e;
        bool usable = true;
        // A missing element gives an invalid value with no note; an element that does not convert
        // gives an invalid value and a note.
        auto value = [&](const char* name, Form form) -> QVariant {
            const XmlNode* node = c.child(QLatin1String(name));
            if (!node)
                return {};
            QString why;
            const QVariant v = convert(*node, form, &why);
            if (!v.isValid())
                notes.add(path + u'/' + QLatin1String(name), *node, why);
            return v;
        };
        const QVariant kind = value("Kind", Form::Text);
        const std::optional<HeatEntry::Kind> k = heatKindFromName(kind.toString());
        const QVariant key = value("Key", Form::Integer);
        // Kind must be a name that heatKindFromName knows and Key must be a whole number;
        // otherwise nothing of the circuit is kept.
        if (!k || !key.isValid()) {
            notes.add(path, c, tr("no known kind or no row; the circuit is skipped"));
            usable = false;
        }
        if (!usable)
            continue;
        e.kind = *k;
        e.key = key.toInt();
        // A missing or unconvertible ItemId becomes 0, because toInt of an invalid QVariant is 0.
        e.itemId = value("ItemId", Form::Integer).toInt();
        // A value outside what the heat check takes is named and left at its default.
        auto real = [&](const char* name, double low, double high, auto assign) {
            const QVariant v = value(name, Form::Real);
            if (!v.isValid())
                return;
            if (v.toDouble() < low || v.toDouble() > high || !std::isfinite(v.toDouble()))
                notes.add(path + u'/' + QLatin1String(name), c,
                          tr("%1 is outside %2 to %3; skipped").arg(v.toDouble()).arg(low).arg(high));
            else
                assign(v.toDouble());
        };
        real("Current", 0, 1e5, [&](double v) { e.current = v; });
        real("Section", 0.01, 1000, [&](double v) { e.section = v; });
        real("Length", 0, 1e5, [&](double v) { e.length = v; });
        real("LoadFactor", 0, 1, [&](double v) { e.loadFactor = v; });
        real("DeviceLoss", 0, 1e5, [&](double v) { e.deviceLoss = v; });
        // The range check lets 1 to 6 through; this then keeps only 1, 2, 5 and 6, so 3 or 2.5 is
        // named and skipped.
        real("Stranding", 1, 6, [&](double v) {
            if (v == 1 || v == 2 || v == 5 || v == 6)
                e.stranding = int(v);
            else
                notes.add(path + QStringLiteral("/Stranding"), c,
                          tr("%1 is no class of stranding (1, 2, 5 or 6); skipped").arg(v));
        });
        // Rounded to the nearest whole number, so 2.6 becomes 3.
        real("Conductors", 0, 100, [&](double v) { e.conductors = int(std::lround(v)); });
        // Duplicates are detected only after all values are parsed, by kind, key and item id
        // together, and the entry already stored wins.
        if (data.heat.find(e.kind, e.key, e.itemId)) {
            notes.add(path, c, tr("repeated; the first one is used"));
            continue;
        }
        data.heat.entries.append(e);
    }
}

// The returned data is left empty. Line and column stay 0 when the refusal has no place in the
// document.
ConfigurationRead refused(ConfigurationRefusal why, const QString& error, qint64 line = 0, qint64 column = 0)
{
    ConfigurationRead r;
    r.refusal = why;
    r.error = error;
    r.line = line;
    r.column = column;
    return r;
}

// Converts a stored title value to the field's form before it is written, so a Flag held as an
// integer is written as a boolean.
QVariant typed(const QVariant& value, Form form)
{
    switch (form) {
    case Form::Integer:
    case Form::Choice:
        return value.toInt();
    case Form::Flag:
        return value.toBool();
    case Form::Real:
        return value.toDouble();
    case Form::Date:
        return value.toDate();
    case Form::Text:
        return value.toString();
    }
    return value;
}

// A row's column as the file writes it: empty columns as 0, "False" or an empty text; integers
// rounded to a whole number, halves to even (the count is a real in the working set).
QString rowText(const QVariant& value, Form form, QChar decimalPoint)
{
    switch (form) {
    case Form::Integer:
    case Form::Choice: {
        // Rounding is to nearest, halves to even, so a count of 2.5 becomes "2" and 3.5 becomes
        // "4". NaN and infinities become "0".
        const double v = value.isNull() ? 0.0 : value.toDouble();
        if (!std::isfinite(v))
            return QStringLiteral("0");
        return QString::number(std::nearbyint(v), 'f', 0);
    }
    case Form::Flag:
        // A flag is true when its value is a non-zero number; a null value writes as false.
        return xmltext::flagText(!value.isNull() && value.toDouble() != 0);
    case Form::Real:
        return xmltext::realText(value.isNull() ? 0.0 : value.toDouble(), decimalPoint);
    case Form::Date:
        return xmltext::dateText(value.toDate());
    case Form::Text:
        return value.toString();
    }
    return {};
}

} // namespace

ConfigurationRead readConfiguration(const QByteArray& bytes, const ConfigurationLimits& limits)
{
    const XmlReadResult xml = readXmlDocument(bytes, limits.xml);
    if (!xml.ok)
        return refused(ConfigurationRefusal::NotXml, xml.error, xml.line, xml.column);
    const XmlNode& root = xml.root;
    if (root.name != cfgfile::kRoot)
        return refused(
            ConfigurationRefusal::NotConfiguration,
            tr("The file is XML but not a configuration: its root element is \"%1\".").arg(root.name),
            root.line, root.column);
    const XmlNode* parameters = root.child(cfgfile::kParameters);
    const XmlNode* titleData = root.child(cfgfile::kTitleData);
    // Parameters and TitleData are required. DetailData and HeatData may be absent.
    if (!parameters || !titleData)
        return refused(ConfigurationRefusal::NotConfiguration,
                       tr("The file is not a configuration: it has no \"%1\" section.")
                           .arg(!parameters ? cfgfile::kParameters : cfgfile::kTitleData),
                       root.line, root.column);

    ConfigurationRead read;
    read.refusal = ConfigurationRefusal::None;
    ConfigurationData& data = read.data;
    {
        // The inner block ends the notes object before `read` is returned, so its "... and N
        // more." line ends up in data.skipped.
        SkippedNotes notes(data.skipped);
        noteUnusedChildren(
            root, cfgfile::kRoot,
            [](const QString& n) {
                return n == cfgfile::kParameters || n == cfgfile::kTitleData || n == cfgfile::kDetailData ||
                       n == cfgfile::kHeatData;
            },
            notes);
        // Only a Version element is expected in Parameters, and its value is not read.
        noteUnusedChildren(
            *parameters, cfgfile::kParameters, [](const QString& n) { return n == cfgfile::kVersion; },
            notes);
        readTitle(*titleData, data, notes);
        if (const XmlNode* details = root.child(cfgfile::kDetailData)) {
            QString error;
            const ConfigurationRefusal r = readDetails(*details, limits, data, notes, &error);
            // A refusal from the details throws away the title and the notes gathered so far.
            if (r != ConfigurationRefusal::None)
                return refused(r, error, details->line, details->column);
        }
        if (const XmlNode* heat = root.child(cfgfile::kHeatData))
            readHeat(*heat, data, notes);
    }
    return read;
}

ConfigurationRead readConfiguration(QIODevice& in, const ConfigurationLimits& limits)
{
    // Reads one byte more than the limit, so a stream longer than the limit arrives larger than
    // allowed instead of being cut to a size that fits.
    const QByteArray bytes = in.read(limits.xml.maxBytes + 1);
    return readConfiguration(bytes, limits);
}

ConfigurationRead readConfigurationFile(const QString& path, const ConfigurationLimits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(ConfigurationRefusal::Unreadable, file.errorString());
    // A file far too large is refused before a byte of it is read.
    if (file.size() > limits.xml.maxBytes)
        return refused(ConfigurationRefusal::NotXml,
                       tr("The file is larger than %1 MB; a configuration is far smaller.")
                           .arg(limits.xml.maxBytes / (1024 * 1024)));
    return readConfiguration(file, limits);
}

XmlNode configurationDocument(const ConfigurationData& data, QChar decimalPoint)
{
    XmlNode root;
    root.name = cfgfile::kRoot;
    XmlNode parameters{cfgfile::kParameters, {}, {}, 0, 0};
    AddXMLNodeEx(parameters, cfgfile::kVersion, cfgfile::kVersionText);
    root.children.append(std::move(parameters));

    XmlNode title{cfgfile::kTitleData, {}, {}, 0, 0};
    // Only title fields present in data.title are written, in table order, whatever order they
    // were stored in.
    for (const Field& f : cfgfile::titleFields()) {
        const auto it = data.title.constFind(f.name);
        if (it != data.title.cend())
            AddXMLNodeEx(title, f.name, typed(*it, f.form), decimalPoint);
    }
    root.children.append(std::move(title));

    XmlNode details{cfgfile::kDetailData, {}, {}, 0, 0};
    // DetailCount is the number of rows, and rows are renumbered from 1 with no gaps. Rows
    // numbered 1 and 4 are written as Item1 and Item2.
    AddXMLNodeEx(details, cfgfile::kDetailCount, int(data.rows.size()));
    qint64 k = 0;
    for (const ConfigurationRow& row : data.rows) {
        XmlNode item{cfgfile::kItem + QString::number(++k), {}, {}, 0, 0};
        // Every column is written for every row; a column the row lacks is written by rowText as
        // 0, "False" or an empty text.
        for (const Field& f : cfgfile::itemFields())
            item.children.append({f.name, rowText(row.values.value(f.name), f.form, decimalPoint), {}, 0, 0});
        details.children.append(std::move(item));
    }
    root.children.append(std::move(details));

    // Circuits still at their defaults are left out, and the HeatData section is omitted entirely
    // when no circuit remains.
    QList<const HeatEntry*> heat;
    for (const HeatEntry& e : data.heat.entries)
        if (!e.isDefault())
            heat << &e;
    if (!heat.isEmpty()) {
        XmlNode element{cfgfile::kHeatData, {}, {}, 0, 0};
        for (const HeatEntry* e : heat) {
            XmlNode c{cfgfile::kCircuit, {}, {}, 0, 0};
            AddXMLNodeEx(c, QStringLiteral("Kind"), heatKindName(e->kind));
            AddXMLNodeEx(c, QStringLiteral("Key"), e->key);
            AddXMLNodeEx(c, QStringLiteral("ItemId"), e->itemId);
            AddXMLNodeEx(c, QStringLiteral("Current"), e->current, decimalPoint);
            // Section and Length are optional, so each is written only when it is set.
            if (e->section)
                AddXMLNodeEx(c, QStringLiteral("Section"), *e->section, decimalPoint);
            AddXMLNodeEx(c, QStringLiteral("Stranding"), e->stranding);
            if (e->length)
                AddXMLNodeEx(c, QStringLiteral("Length"), *e->length, decimalPoint);
            AddXMLNodeEx(c, QStringLiteral("Conductors"), e->conductors);
            AddXMLNodeEx(c, QStringLiteral("LoadFactor"), e->loadFactor, decimalPoint);
            AddXMLNodeEx(c, QStringLiteral("DeviceLoss"), e->deviceLoss, decimalPoint);
            element.children.append(std::move(c));
        }
        root.children.append(std::move(element));
    }
    return root;
}

bool writeConfiguration(const ConfigurationData& data, QIODevice& out, QChar decimalPoint)
{
    return writeXmlDocument(configurationDocument(data, decimalPoint), out);
}

bool saveConfigurationFile(const QString& path, const ConfigurationData& data, QString* error,
                           QChar decimalPoint)
{
    // The document is built and written only inside the callback that writeUserFile calls with the
    // open device.
    return writeUserFile(
        path, [&](QIODevice& out) { return writeConfiguration(data, out, decimalPoint); }, error);
}

} // namespace boxcraft
