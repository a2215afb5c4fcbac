#include "app/ConfigurationFiles.h"

#include "app/MainController.h"
#include "common/CursorGuard.h"
#include "configuration/AppState.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "interior/Buses.h"
#include "ports/EnclosurePort.h"
#include "ports/GlandsPort.h"
#include "ports/InteriorPort.h"
#include "ports/PlatesPort.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <memory>
#include <optional>
#include <utility>

namespace boxcraft {

namespace {

// The busbar count elements, in the order of the eight slots.
const char* const kBusCounts[BusSlots::kSlots] = {"PEBusACount",  "ScrBusACount", "PEBusBCount",
                                                  "ScrBusBCount", "PEBusCCount",  "ScrBusCCount",
                                                  "PEBusDCount",  "ScrBusDCount"};

QString tagName(int plate, const char* what)
{
    return QStringLiteral("Tag%1").arg(plate) + QLatin1String(what);
}

bool isEnclosureRow(int type)
{
    return type == wt::EnclosureStainless || type == wt::EnclosurePolyester || type == wt::EnclosureAluminium;
}

// The settings of a file as the load applies them: each getter gives a value only when the file
// has it, and a choice is taken only when the list has such an item.
class TitleValues
{
public:
    TitleValues(const QHash<QString, QVariant>& values, QStringList& notes) : m_values(values), m_notes(notes)
    {}

    std::optional<QString> text(const QString& name) const { return value<QString>(name); }
    std::optional<int> integer(const QString& name) const { return value<int>(name); }
    std::optional<bool> flag(const QString& name) const { return value<bool>(name); }
    std::optional<QDate> date(const QString& name) const { return value<QDate>(name); }
    // Selects the file's item (-1: none). False when the file has no such setting or the list
    // no such item (then the choice stays as it was).
    bool choice(const QString& name, Choice& c) const
    {
        const std::optional<int> index = integer(name);
        if (!index)
            return false;
        if (*index == -1) {
            c.index = -1;
            return true;
        }
        if (*index < 0 || *index >= c.items.size()) {
            m_notes << QObject::tr("TitleData/%1: the list has no item %2; skipped").arg(name).arg(*index);
            return false;
        }
        c.select(*index);
        return true;
    }
    void note(const QString& text) const { m_notes << text; }

private:
    // The file's value of a setting; none when the file does not have it.
    template <typename T> std::optional<T> value(const QString& name) const
    {
        const auto it = m_values.constFind(name);
        return it == m_values.cend() ? std::nullopt : std::optional<T>(it->value<T>());
    }

    const QHash<QString, QVariant>& m_values;
    QStringList& m_notes;
};

// A tag plate size as its edit holds it: whole millimetres, 0 for an empty edit.
std::optional<int> plateSize(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<int> v = xmltext::readInteger(text);
    if (!v || *v < 0)
        return std::nullopt;
    return *v;
}

} // namespace

struct ConfigurationFiles::Snapshot
{
    bool controlStation = false;
    GeneralParameters general;
    EnclosureOptions options;
    TitleBlock titleBlock;
    RegistrationDetails registration;
    bool enclosureShown = false;
    bool contentsChanged = false;
    bool arranged = false;
    int selectedEnclosureId = 0;
    bool enclosureChosenByUser = false;
    HeatInputs heat;
};

ConfigurationFiles::ConfigurationFiles(AppState& state, TDM& dm, MainController& controller, BusSlots& buses,
                                       const SubsystemPorts& ports, QObject* parent)
    : QObject(parent), m_state(state), m_dm(dm), m_controller(controller), m_buses(buses), m_ports(ports)
{}

ConfigurationData ConfigurationFiles::currentConfiguration(bool* rowsRead)
{
    if (rowsRead)
        *rowsRead = true;
    if (!m_dm.isConnected())
        return configurationWithRows({});
    // A quantity still being typed in a grid belongs to the saved configuration.
    m_ports.interior->postPendingEdits();
    m_ports.glands->postPendingEdits();
    return configurationWithRows(workingRows(rowsRead));
}

QList<ConfigurationRow> ConfigurationFiles::workingRows(bool* ok)
{
    QList<ConfigurationRow> out;
    MemTable* rows = m_dm.workingSet().ZQueryPMExport;
    const bool read = !m_dm.connectionLost() && (rows->isOpen() ? rows->refresh() : rows->open());
    if (ok)
        *ok = read;
    if (read) {
        out.reserve(rows->count());
        for (int i = 0; i < rows->count(); ++i) {
            ConfigurationRow row;
            row.number = i + 1;
            for (const cfgfile::Field& f : cfgfile::itemFields())
                row.values.insert(f.name, rows->value(i, f.name));
            out.append(std::move(row));
        }
    }
    // Nothing shows the export: kept open, it would be read again after every change.
    rows->close();
    return out;
}

ConfigurationData ConfigurationFiles::configurationWithRows(QList<ConfigurationRow> rows)
{
    ConfigurationData data;
    QHash<QString, QVariant>& t = data.title;
    const GeneralParameters& g = m_state.general;
    const EnclosureOptions& o = m_state.options;
    t.insert(QStringLiteral("ExType"), g.exType.index);
    t.insert(QStringLiteral("TempDown"), g.tempDown.index);
    t.insert(QStringLiteral("TempUp"), g.tempUp.index);
    t.insert(QStringLiteral("IPClass"), g.ipClass.index);
    t.insert(QStringLiteral("TRTS"), g.marking.edTRTS);
    t.insert(QStringLiteral("ATEX"), g.marking.edATEX);
    t.insert(QStringLiteral("IEC"), g.marking.edIEC);
    t.insert(QStringLiteral("TRTSDust"), g.marking.edCertificate_DustTRTS);
    t.insert(QStringLiteral("ATEXDust"), g.marking.edCertificate_DustATEX);
    t.insert(QStringLiteral("ContinuityPlate"), o.continuityPlate);
    for (int slot = 1; slot <= BusSlots::kSlots; ++slot)
        t.insert(QLatin1String(kBusCounts[slot - 1]), QString::number(m_buses.bus(slot).nN_TERMINAL_COUNT));
    t.insert(QStringLiteral("EnclosureType"), g.material.index);
    t.insert(QStringLiteral("Flanges"), o.flanges.index);
    t.insert(QStringLiteral("Surface"), o.surface.index);
    t.insert(QStringLiteral("Painting"), o.painting);
    t.insert(QStringLiteral("PaintingColor"), o.paintColourValue);
    t.insert(QStringLiteral("PaintingText"), o.paintColour);
    for (int plate = 1; plate <= 2; ++plate) {
        const TagPlate& p = o.tagPlates[size_t(plate - 1)];
        t.insert(tagName(plate, ""), p.checked);
        t.insert(tagName(plate, "Height"), p.height > 0 ? QString::number(p.height) : QString());
        t.insert(tagName(plate, "Width"), p.width > 0 ? QString::number(p.width) : QString());
        t.insert(tagName(plate, "Material"), p.material.index);
        t.insert(tagName(plate, "Fixing"), p.fixing.index);
        t.insert(tagName(plate, "Colors"), p.colours.index);
        t.insert(tagName(plate, "Text"), p.text);
    }
    t.insert(QStringLiteral("TypePlateMaterial"), o.typePlateMaterial.index);
    t.insert(QStringLiteral("TypePlateATEX"), o.typePlateAtex.index);
    t.insert(QStringLiteral("TypePlate"), o.typePlateTrts.index);
    t.insert(QStringLiteral("ExtMountingBrackets"), o.externalBrackets);
    t.insert(QStringLiteral("ExternalHinges"), o.externalHinge);
    t.insert(QStringLiteral("MountingPlate"), o.mountingPlate);
    t.insert(QStringLiteral("SealableLidScrew"), o.sealableLidScrew);

    const TitleBlock& tb = m_state.titleBlock;
    for (int i = 0; i < 4; ++i)
        t.insert(QStringLiteral("TitleProjectName%1").arg(i + 1), tb.projectName[i]);
    for (int i = 0; i < 2; ++i) {
        t.insert(QStringLiteral("TitleDesigned%1").arg(i + 1), tb.designed[i]);
        t.insert(QStringLiteral("TitleInspector%1").arg(i + 1), tb.inspector[i]);
        t.insert(QStringLiteral("TitleApproved%1").arg(i + 1), tb.approved[i]);
        t.insert(QStringLiteral("TitleDrawingName%1").arg(i + 1), tb.drawingName[i]);
        t.insert(QStringLiteral("TitleTypeText%1").arg(i + 1), tb.typeText[i]);
        t.insert(QStringLiteral("TitleSpecification%1").arg(i + 1), tb.specification[i]);
    }
    t.insert(QStringLiteral("TitleDesignedDate"), tb.designedDate);
    t.insert(QStringLiteral("TitleInspectorDate"), tb.inspectorDate);
    t.insert(QStringLiteral("TitleApprovedDate"), tb.approvedDate);
    t.insert(QStringLiteral("TitleDrawingNote"), tb.drawingNote);

    const RegistrationDetails& r = m_state.registration;
    t.insert(QStringLiteral("RegObject"), r.object);
    t.insert(QStringLiteral("RegBuilding"), r.building);
    t.insert(QStringLiteral("RegOrganization"), r.organization);
    t.insert(QStringLiteral("RegUserName"), r.userName);
    t.insert(QStringLiteral("RegPhone"), r.phone);
    t.insert(QStringLiteral("RegEMail"), r.email);
    t.insert(QStringLiteral("RegTIN"), r.tin);
    t.insert(QStringLiteral("RegClientCode"), r.clientCode);

    data.rows = std::move(rows);
    data.detailCount = int(data.rows.size());
    // The heat inputs of the rows and bars the configuration still has: a deleted terminal
    // group's currents do not travel with the file.
    QSet<std::pair<int, int>> present;
    for (const ConfigurationRow& row : std::as_const(data.rows))
        present.insert({row.values.value(wt::N_ID).toInt(), row.values.value(wt::N_ITEM_ID).toInt()});
    for (const HeatEntry& e : m_state.heat.entries) {
        const bool kept = e.kind == HeatEntry::Kind::Busbar ? e.key >= 0 && e.key < BusSlots::kSlots &&
                                                                  m_buses.bus(e.key + 1).nN_BUS_ID == e.itemId
                                                            : present.contains({e.key, e.itemId});
        if (kept)
            data.heat.entries.append(e);
    }
    return data;
}

bool ConfigurationFiles::SaveToXML(const QString& path, QString* error)
{
    CursorGuard busy;
    bool rowsRead = true;
    const ConfigurationData data = currentConfiguration(&rowsRead);
    // A file without the rows that could not be read would pass for the configuration.
    if (!rowsRead) {
        if (error)
            *error =
                m_dm.connectionLost()
                    ? tr("The connection to the catalogue server is lost: the configuration can be saved "
                         "once it is back.")
                    : tr("The configuration's rows could not be read from the catalogue: %1")
                          .arg(m_dm.lastError());
        return false;
    }
    return saveConfigurationFile(path, data, error);
}

namespace {

LoadOutcome refusedWhileLoading()
{
    LoadOutcome out;
    out.result = LoadOutcome::Refused;
    out.error = ConfigurationFiles::tr("Another configuration is being loaded.");
    return out;
}

// Reads the file on a worker thread; meanwhile the event loop runs without user input, so that
// the window paints, and no user action starts before the load has ended.
ConfigurationRead readWithoutBlocking(const QString& path)
{
    ConfigurationRead read;
    if (!QCoreApplication::instance()) {
        read = readConfigurationFile(path);
        return read;
    }
    QEventLoop loop;
    std::unique_ptr<QThread> reader(QThread::create([&read, path] { read = readConfigurationFile(path); }));
    QObject::connect(reader.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    reader->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    reader->wait();
    return read;
}

// For its lifetime the enclosure list and the type code are left stale by every reaction: the
// load filters the list once and the settle step at its end builds the code.
class DeferredEnclosure
{
public:
    explicit DeferredEnclosure(EnclosurePort& enclosure) : m_enclosure(enclosure)
    {
        m_enclosure.defer(EnclosurePort::Deferred::ListAndTypeCode);
    }
    ~DeferredEnclosure() { release(); }
    DeferredEnclosure(const DeferredEnclosure&) = delete;
    DeferredEnclosure& operator=(const DeferredEnclosure&) = delete;
    void release() { m_enclosure.defer(EnclosurePort::Deferred::Nothing); }

private:
    EnclosurePort& m_enclosure;
};

} // namespace

LoadOutcome ConfigurationFiles::LoadFromXML(const QString& path)
{
    if (m_loading)
        return refusedWhileLoading();
    const QScopedValueRollback<bool> loading(m_loading, true);
    CursorGuard busy;
    const ConfigurationRead read = readWithoutBlocking(path);
    if (!read.ok()) {
        LoadOutcome out;
        out.result = LoadOutcome::Refused;
        out.refusal = read.refusal;
        out.error = read.error;
        out.line = read.line;
        out.column = read.column;
        return out;
    }
    return apply(read.data);
}

ConfigurationFiles::Snapshot ConfigurationFiles::snapshot() const
{
    return {m_state.ControlStationMode,
            m_state.general,
            m_state.options,
            m_state.titleBlock,
            m_state.registration,
            m_state.EnclosureShown,
            m_state.ContentsChanged,
            m_state.gArranged,
            m_state.selectedEnclosureId,
            m_state.enclosureChosenByUser,
            m_state.heat};
}

void ConfigurationFiles::restore(const Snapshot& s)
{
    const bool kindChanged = s.controlStation != m_state.ControlStationMode;
    m_state.ControlStationMode = s.controlStation;
    m_state.general = s.general;
    m_state.options = s.options;
    m_state.titleBlock = s.titleBlock;
    m_state.registration = s.registration;
    m_state.EnclosureShown = s.enclosureShown;
    m_state.ContentsChanged = s.contentsChanged;
    m_state.gArranged = s.arranged;
    m_state.selectedEnclosureId = s.selectedEnclosureId;
    m_state.enclosureChosenByUser = s.enclosureChosenByUser;
    m_state.heat = s.heat;
    // The working set is back as it was: so are the slots and every copy over it.
    m_dm.reopenWorkingSetTables();
    m_buses.restoreFromWorkingSet();
    if (kindChanged) {
        m_ports.interior->clearCanvas();
        if (m_state.ControlStationMode) {
            // The lid the switch cleared, with the elements that are back in the working set.
            m_ports.interior->drawCanvasPlaces();
            m_ports.interior->redrawControlElements();
        }
    }
    m_ports.enclosure->rebuildTypeCode();
}

LoadOutcome ConfigurationFiles::load(const ConfigurationData& data)
{
    if (m_loading)
        return refusedWhileLoading();
    const QScopedValueRollback<bool> loading(m_loading, true);
    return apply(data);
}

LoadOutcome ConfigurationFiles::apply(const ConfigurationData& data)
{
    LoadOutcome out;
    out.skipped = data.skipped;
    if (!m_dm.isConnected()) {
        out.result = LoadOutcome::Failed;
        out.error = tr("The catalogue is not open.");
        return out;
    }
    // A count above 0 starts a new configuration, also when none of its rows could be read.
    const bool replaceRows = data.detailCount > 0;
    const Snapshot before = snapshot();
    QString enclosureCode;
    bool applied = false;
    {
        CursorGuard busy;
        // The whole file is one action, settled once: a step that fails leaves the configuration
        // as it was before the load.
        ActionScope action = m_dm.action();
        LegendHold legend(m_dm);
        // The settings and the rows are applied first; the list is filtered once, for all of them.
        DeferredEnclosure deferred(*m_ports.enclosure);
        // A new configuration: its settings' reactions run on it, not on the rows it replaces.
        if (replaceRows) {
            // The enclosure the previous configuration's user picked means nothing for this one.
            m_state.enclosureChosenByUser = false;
            productKindFromRows(data);
            // The copies over the working set are read when a reaction asks for them, and the rest
            // once when the load has ended.
            m_dm.clearWorkingSetForRefill();
        }
        out.skipped += applyTitle(data);
        // The heat inputs belong to the file's rows; a file of settings alone keeps the open
        // configuration's unless it brings its own.
        if (replaceRows || data.heatPresent)
            m_state.heat = data.heat;
        m_rowNotes.clear();
        if (replaceRows && insertRows(data, &enclosureCode))
            dropRowsWithoutCatalogueItem();
        out.skipped += std::exchange(m_rowNotes, {});
        if (action.ok())
            out.skipped += refreshAfterLoad(enclosureCode, replaceRows, legend);
        legend.release();
        deferred.release();
        applied = action.commit();
    }
    if (!applied) {
        restore(before);
        out.result = LoadOutcome::Failed;
        out.error = m_dm.lastError();
        emit configurationLoaded(false);
        return out;
    }
    out.result = LoadOutcome::Loaded;
    out.rowsReplaced = replaceRows;
    // What the load wrote is the configuration the list was filtered for.
    m_state.ContentsChanged = false;
    m_ports.enclosure->rebuildTypeCode();
    emit configurationLoaded(replaceRows);
    return out;
}

void ConfigurationFiles::productKindFromRows(const ConfigurationData& data)
{
    // The file does not say which product it is; its rows do. The Ex type is an index into the
    // product kind's own list, so the kind is set before the settings.
    bool elements = false, terminals = false;
    for (const ConfigurationRow& row : data.rows) {
        const int type = row.values.value(wt::N_TYPE).toInt();
        elements = elements || wt::isControlElement(type);
        terminals = terminals || type == wt::Terminal;
    }
    if (elements == terminals)
        return;
    if (elements != m_state.ControlStationMode)
        m_controller.switchProductKind(elements);
}

QStringList ConfigurationFiles::applyTitle(const ConfigurationData& data)
{
    QStringList notes;
    const TitleValues t(data.title, notes);
    GeneralParameters& g = m_state.general;
    EnclosureOptions& o = m_state.options;
    PlatesPort& plates = *m_ports.plates;

    // Combo boxes are set without their change handlers, except where a handler is named.
    if (t.choice(QStringLiteral("ExType"), g.exType))
        g.fillUpperTemperatures(m_state.ControlStationMode);
    if (t.choice(QStringLiteral("TempDown"), g.tempDown))
        plates.temperatureLimitChanged();
    if (t.choice(QStringLiteral("TempUp"), g.tempUp))
        m_ports.enclosure->upperTemperatureChanged();
    t.choice(QStringLiteral("IPClass"), g.ipClass);
    // The marking texts hold what the file says until the Ex type or upper temperature changes.
    const std::pair<const char*, QString*> marking[] = {{"TRTS", &g.marking.edTRTS},
                                                        {"ATEX", &g.marking.edATEX},
                                                        {"IEC", &g.marking.edIEC},
                                                        {"TRTSDust", &g.marking.edCertificate_DustTRTS},
                                                        {"ATEXDust", &g.marking.edCertificate_DustATEX}};
    for (const auto& [name, field] : marking)
        if (const auto v = t.text(QLatin1String(name)))
            *field = *v;
    if (const auto v = t.integer(QStringLiteral("ContinuityPlate"))) {
        if (*v >= -1 && *v <= EnclosureOptions::SidesABD)
            o.continuityPlate = std::max(*v, int(EnclosureOptions::Without));
        else
            t.note(tr("TitleData/ContinuityPlate: the list has no item %1; skipped").arg(*v));
    }

    // A typed count changes a chosen bar; an empty slot takes its bar from the file's rows.
    for (int slot = 1; slot <= BusSlots::kSlots; ++slot) {
        const QString name = QLatin1String(kBusCounts[slot - 1]);
        const auto v = t.text(name);
        if (!v || m_buses.bus(slot).nN_BUS_ID == 0)
            continue;
        const std::optional<int> count = BusSlots::parseCount(*v);
        if (!count)
            t.note(tr("TitleData/%1: \"%2\" is not a terminal count; skipped").arg(name, *v));
        else if (*count != m_buses.bus(slot).nN_TERMINAL_COUNT)
            m_buses.BusCountChange(slot, double(*count));
    }

    // The material runs its own reaction at once: what depends on it (flanges shown, the options
    // it allows, the painting defaults) follows it here, and the file's options then go on top,
    // where a later change to the same material leaves them. The enclosure list is filtered once
    // the rows are in.
    if (t.choice(QStringLiteral("EnclosureType"), g.material))
        m_ports.enclosure->materialChanged();
    t.choice(QStringLiteral("Flanges"), o.flanges);
    t.choice(QStringLiteral("Surface"), o.surface);
    if (const auto v = t.flag(QStringLiteral("Painting")); v && *v != o.painting) {
        o.painting = *v;
        plates.paintingClicked(*v);
    }
    if (const auto v = t.integer(QStringLiteral("PaintingColor")))
        o.paintColourValue = *v;
    if (const auto v = t.text(QStringLiteral("PaintingText")); v && *v != o.paintColour) {
        o.paintColour = *v;
        plates.paintColourChosen(*v, o.paintColourValue);
    }

    // A plate's values are all in place before its handlers run: a size is then checked against
    // the plate's own other size and material, never against what the plate had before.
    for (int plate = 1; plate <= 2; ++plate) {
        TagPlate& p = o.tagPlates[size_t(plate - 1)];
        const TagPlate before = p;
        if (const auto v = t.flag(tagName(plate, "")))
            p.checked = *v;
        for (auto [what, size] : {std::pair{"Height", &p.height}, std::pair{"Width", &p.width}})
            if (const auto v = t.text(tagName(plate, what))) {
                if (const std::optional<int> mm = plateSize(*v))
                    *size = *mm;
                else
                    t.note(tr("TitleData/%1: \"%2\" is not a size in millimetres; skipped")
                               .arg(tagName(plate, what), *v));
            }
        // Indexes count in the full lists; the rules take out what the plate does not allow.
        p.material.setItems(TagPlate::materials());
        p.fixing.setItems(TagPlate::fixings());
        p.colours.setItems(TagPlate::colourSchemes());
        t.choice(tagName(plate, "Material"), p.material);
        t.choice(tagName(plate, "Fixing"), p.fixing);
        t.choice(tagName(plate, "Colors"), p.colours);
        if (const auto v = t.text(tagName(plate, "Text")))
            p.text = *v;
        if (p.checked != before.checked)
            plates.tagPlateClicked(plate, p.checked);
        if (p.height != before.height)
            plates.tagPlateHeightEdited(plate, p.height > 0 ? QString::number(p.height) : QString());
        if (p.width != before.width)
            plates.tagPlateWidthEdited(plate, p.width > 0 ? QString::number(p.width) : QString());
        if (p.text != before.text)
            plates.tagPlateTextEdited(plate, p.text);
    }

    t.choice(QStringLiteral("TypePlateMaterial"), o.typePlateMaterial);
    if (t.choice(QStringLiteral("TypePlateATEX"), o.typePlateAtex))
        plates.typePlateAtexChanged(o.typePlateAtex.index);
    if (t.choice(QStringLiteral("TypePlate"), o.typePlateTrts))
        plates.typePlateTrtsChanged(o.typePlateTrts.index);
    if (const auto v = t.flag(QStringLiteral("ExtMountingBrackets")); v && *v != o.externalBrackets) {
        o.externalBrackets = *v;
        plates.externalBracketsClicked(*v);
    }
    if (const auto v = t.flag(QStringLiteral("ExternalHinges")); v && *v != o.externalHinge) {
        o.externalHinge = *v;
        plates.externalHingeClicked(*v);
    }
    if (const auto v = t.flag(QStringLiteral("MountingPlate")); v && *v != o.mountingPlate) {
        o.mountingPlate = *v;
        plates.mountingPlateClicked(*v, false);
    }
    if (const auto v = t.flag(QStringLiteral("SealableLidScrew")); v && *v != o.sealableLidScrew) {
        o.sealableLidScrew = *v;
        plates.sealableLidScrewClicked(*v);
    }

    TitleBlock& tb = m_state.titleBlock;
    auto setText = [&](const QString& name, QString& field) {
        if (const auto v = t.text(name))
            field = *v;
    };
    for (int i = 0; i < 4; ++i)
        setText(QStringLiteral("TitleProjectName%1").arg(i + 1), tb.projectName[i]);
    for (int i = 0; i < 2; ++i) {
        setText(QStringLiteral("TitleDesigned%1").arg(i + 1), tb.designed[i]);
        setText(QStringLiteral("TitleInspector%1").arg(i + 1), tb.inspector[i]);
        setText(QStringLiteral("TitleApproved%1").arg(i + 1), tb.approved[i]);
        setText(QStringLiteral("TitleDrawingName%1").arg(i + 1), tb.drawingName[i]);
        setText(QStringLiteral("TitleTypeText%1").arg(i + 1), tb.typeText[i]);
        setText(QStringLiteral("TitleSpecification%1").arg(i + 1), tb.specification[i]);
    }
    for (auto [name, date] : {std::pair{"TitleDesignedDate", &tb.designedDate},
                              std::pair{"TitleInspectorDate", &tb.inspectorDate},
                              std::pair{"TitleApprovedDate", &tb.approvedDate}})
        if (const auto v = t.date(QLatin1String(name)))
            *date = *v;
    setText(QStringLiteral("TitleDrawingNote"), tb.drawingNote);

    // The details of the registration form in use; the per-user store keeps its own until the
    // user applies them.
    RegistrationDetails& r = m_state.registration;
    setText(QStringLiteral("RegObject"), r.object);
    setText(QStringLiteral("RegBuilding"), r.building);
    setText(QStringLiteral("RegOrganization"), r.organization);
    setText(QStringLiteral("RegUserName"), r.userName);
    setText(QStringLiteral("RegPhone"), r.phone);
    setText(QStringLiteral("RegEMail"), r.email);
    setText(QStringLiteral("RegTIN"), r.tin);
    setText(QStringLiteral("RegClientCode"), r.clientCode);

    return notes;
}

bool ConfigurationFiles::insertRows(const ConfigurationData& data, QString* enclosureCode)
{
    // What the settings' reactions wrote goes. The copies over the working set are read once,
    // when the rows are in.
    if (!m_dm.clearWorkingSetForRefill())
        return false;
    // The rows go into the working table as the file has them: ids, legend numbers and sort keys
    // included. One prepared statement per set of columns (a file written by the program gives
    // every row every column).
    QHash<QString, QSqlQuery> statements;
    for (const ConfigurationRow& row : data.rows) {
        // A terminal or gland of no quantity is not part of the product (the type code would drop
        // it): it is left out and named.
        const int type = row.values.value(wt::N_TYPE).toInt();
        const QVariant count = row.values.value(wt::N_COUNT);
        if (!isEnclosureRow(type) && count.isValid() && !count.isNull() && count.toDouble() <= 0) {
            m_rowNotes << tr("Row %1 (%2): a quantity of %3; left out")
                              .arg(row.values.value(wt::N_ID).toString(),
                                   row.values.value(wt::VC_NAME).toString().trimmed(), count.toString());
            continue;
        }
        // The legend name is written for the reader of the file only: the working table has no
        // such column (a configuration taken from the program still carries it).
        QStringList columns = row.values.keys();
        columns.removeAll(cfgfile::kLegendName);
        const QString key = columns.join(u',');
        auto it = statements.find(key);
        if (it == statements.end()) {
            QSqlQuery q(m_dm.session().database());
            QStringList marks;
            for (const QString& c : columns)
                marks << u':' + c;
            if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(wt::kTable, columns.join(u", "), marks.join(u", ")))) {
                m_dm.session().fail(q.lastError().text());
                return false;
            }
            it = statements.insert(key, q);
        }
        QSqlQuery& q = *it;
        for (const QString& c : columns)
            q.bindValue(u':' + c, row.values.value(c));
        if (!q.exec()) {
            m_dm.session().fail(q.lastError().text());
            return false;
        }
        if (isEnclosureRow(row.values.value(wt::N_TYPE).toInt()))
            *enclosureCode = row.values.value(wt::VEXO_CODE).toString().trimmed();
    }
    return true;
}

void ConfigurationFiles::dropRowsWithoutCatalogueItem()
{
    // A row whose item the catalogue does not hold would stay in the working set where no grid,
    // bill or drawing shows it: it leaves, and is named.
    // Rows that name no item (N_ITEM_ID empty or 0) are not checked against the catalogue.
    const QString unknown = QStringLiteral(
        "FROM VIRT_CHOOSEN_ITEMS V WHERE "
        "(V.N_TYPE <> 0 AND NOT EXISTS (SELECT 1 FROM GLOBAL_ITEM_TYPES G WHERE G.N_TYPE = V.N_TYPE)) "
        "OR (V.N_ITEM_ID IS NOT NULL AND V.N_ITEM_ID <> 0 AND ("
        "(V.N_TYPE = 1 AND NOT EXISTS (SELECT 1 FROM ITEMS_TERMINALS T WHERE T.N_TERMINAL_ID = V.N_ITEM_ID)) "
        "OR (V.N_TYPE = 5 AND NOT EXISTS (SELECT 1 FROM ITEMS_TERMINALS_BRIDGES B "
        "WHERE B.N_BRIDGE_ID = V.N_ITEM_ID)) "
        "OR (V.N_TYPE BETWEEN 100 AND 400 AND NOT EXISTS (SELECT 1 FROM C_COMPONENTS C "
        "WHERE C.N_COMPONENT_ID = V.N_ITEM_ID)) "
        "OR (V.N_TYPE IN (SELECT G.N_TYPE FROM GLOBAL_ITEM_TYPES G WHERE G.B_IS_GLAND = 1) "
        "AND NOT EXISTS (SELECT 1 FROM VVODI W WHERE W.N_ID = V.N_ITEM_ID AND W.N_TYPE = V.N_TYPE))))");
    const QList<QSqlRecord> rows =
        m_dm.records(QStringLiteral("SELECT V.N_ID, V.N_TYPE, V.N_ITEM_ID, V.VC_NAME ") + unknown);
    if (rows.isEmpty())
        return;
    for (const QSqlRecord& r : rows)
        m_rowNotes << tr("Row %1 (%2): the catalogue has no item %3 of type %4; left out")
                          .arg(r.value(0).toString(), r.value(3).toString().trimmed(), r.value(2).toString(),
                               r.value(1).toString());
    m_dm.execute(QStringLiteral("DELETE ") + unknown);
}

QStringList ConfigurationFiles::refreshAfterLoad(const QString& enclosureCode, bool rowsReplaced,
                                                 LegendHold& legend)
{
    QStringList notes;
    CursorGuard busy;
    m_state.ContentsChanged = false;
    {
        ActionScope action = m_dm.action();
        // Every copy over the working set is read again as it is next used, each once.
        m_dm.invalidateWorkingSetTables();
        if (rowsReplaced)
            notes += m_buses.restoreFromWorkingSet();
        // A control station's canvas shows the lid with its elements, not rails.
        if (m_state.ControlStationMode)
            for (const QString& element : m_ports.interior->redrawControlElements())
                notes << tr("Not drawn on the lid (no free place of the grid): %1").arg(element);
        else
            for (const QString& refused : m_ports.interior->arrangeTerminals())
                notes << tr("Left out of the DIN rail layout: %1").arg(refused);
        // The list is filtered for the loaded configuration, whatever it showed before: once, here,
        // for the settings and the rows together (the settings' reactions left it stale). What the
        // preselected enclosure does not allow is switched off on the way; the file's enclosure
        // decides below. The type code waits for the settle step.
        const EnclosureOptions loaded = m_state.options;
        m_ports.enclosure->defer(EnclosurePort::Deferred::TypeCode);
        m_ports.enclosure->materialChanged();
        if (!enclosureCode.isEmpty()) {
            // As a click on it: the options it allows, of those the file chose, and their rows.
            const EnclosureOptions filtered = m_state.options;
            m_state.options.externalBrackets = loaded.externalBrackets;
            m_state.options.externalHinge = loaded.externalHinge;
            m_state.options.sealableLidScrew = loaded.sealableLidScrew;
            if (!m_ports.enclosure->chooseEnclosureByCode(enclosureCode)) {
                m_state.options = filtered;
                notes << tr("The enclosure %1 of the file is not among those listed for this configuration; "
                            "the list keeps its own choice.")
                             .arg(enclosureCode);
            } else if (m_ports.enclosure->selectedEnclosureIsBad()) {
                // The file's enclosure stays the configuration's (bill, code and list agree); it
                // cannot be drawn until the glands or the enclosure change.
                notes
                    << tr("The chosen glands do not fit on the sides of the enclosure %1 of the file; it is "
                          "shown in red and cannot be drawn.")
                           .arg(enclosureCode);
            }
        }
        // Options of the file that the material or the enclosure does not allow were switched off on
        // the way: each is named.
        const EnclosureOptions& now = m_state.options;
        const std::pair<bool EnclosureOptions::*, const char*> options[] = {
            {&EnclosureOptions::externalBrackets, QT_TR_NOOP("External mounting brackets")},
            {&EnclosureOptions::externalHinge, QT_TR_NOOP("External hinges")},
            {&EnclosureOptions::sealableLidScrew, QT_TR_NOOP("Sealable lid screw")},
            {&EnclosureOptions::mountingPlate, QT_TR_NOOP("Mounting plate")}};
        for (const auto& [option, name] : options)
            if (loaded.*option && !(now.*option))
                notes << tr("%1: not allowed for this enclosure or material; left out").arg(tr(name));
        if (loaded.continuityPlate != EnclosureOptions::Without &&
            now.continuityPlate != loaded.continuityPlate)
            notes << tr("Continuity plate: not allowed for this enclosure or material; left out");
        // A new configuration names its enclosure in the type code exactly when the file has one.
        if (rowsReplaced || !enclosureCode.isEmpty())
            m_state.EnclosureShown = !enclosureCode.isEmpty();
        // The list is the loaded configuration's: the glands go on the sides of its enclosure.
        m_state.ContentsChanged = false;
        // The previews show the legend numbers: numbered before the glands are placed.
        legend.release();
        m_ports.glands->resetDefaultSideSchemas();
        action.commit();
    }
    return notes;
}

} // namespace boxcraft
