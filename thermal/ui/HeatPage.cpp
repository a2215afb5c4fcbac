/*
 * Shows the heat check on one page: an editable table of the circuit rows, one utilisation bar per
 * class, the verdict, the split of the losses, and the advice list with a button that picks an
 * advised enclosure. The page's sentences come from invisible labels whose texts the language file
 * can replace, and showResult reads them back every time it fills the page. On the controller's
 * resultChanged the page redraws only while visible; otherwise it marks itself stale and redraws
 * in showEvent. Table edits go through HeatTableModel, which the delegate supplies with an editor
 * fitted to each column.
 */
#include "thermal/ui/HeatPage.h"

#include "ports/EnclosurePort.h"
#include "thermal/HeatVerdict.h"
#include "thermal/ThermalController.h"
#include "thermal/ui/HeatTableModel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace boxcraft {

namespace {

// This item role holds the advised enclosure's code; it is empty on conductor and class advice,
// which keeps the choose button disabled for those.
constexpr int kAdviceNameInt = Qt::UserRole + 1;

// Editors for the inputs: numbers within what the check takes, the conductor sizes and classes
// of the catalogue's table as choices.
class HeatInputDelegate : public QStyledItemDelegate
{
public:
    HeatInputDelegate(ThermalController& controller, HeatTableModel& model, QObject* parent)
        : QStyledItemDelegate(parent), m_controller(controller), m_model(model)
    {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        const heat::Circuit* c = m_model.circuit(index.row());
        switch (index.column()) {
        case HeatTableModel::Section: {
            auto* box = new QComboBox(parent);
            // The sizes come from the conductor table for the row's stranding class, smallest
            // first; class 5 is used when the row has no circuit.
            for (double s : m_controller.catalogue().sections(c ? c->entry.stranding : 5))
                box->addItem(QString::number(s), s);
            return box;
        }
        case HeatTableModel::Stranding: {
            auto* box = new QComboBox(parent);
            // These are the four classes the editor offers; their display names come from the
            // model.
            for (int k : {1, 2, 5, 6})
                box->addItem(m_model.strandingName(k), k);
            return box;
        }
        case HeatTableModel::Conductors: {
            auto* spin = new QSpinBox(parent);
            // A value of 0 conductors leaves the row with no conductor loss.
            spin->setRange(0, 20);
            return spin;
        }
        case HeatTableModel::Current:
        case HeatTableModel::Length:
        case HeatTableModel::LoadFactor:
        case HeatTableModel::DeviceLoss: {
            auto* spin = new QDoubleSpinBox(parent);
            const int col = index.column();
            spin->setDecimals(col == HeatTableModel::Length ? 0 : 2);
            // The load factor runs 0 to 1 in steps of 0.1, the length up to 10000 with no
            // decimals, and current and device loss up to 1000.
            spin->setRange(0, col == HeatTableModel::LoadFactor ? 1.0
                              : col == HeatTableModel::Length   ? 10000.0
                                                                : 1000.0);
            spin->setSingleStep(col == HeatTableModel::LoadFactor ? 0.1 : 1.0);
            return spin;
        }
        default:
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // A value missing from the list gives -1, which leaves the box with nothing chosen.
            const int at = box->findData(index.data(Qt::EditRole));
            box->setCurrentIndex(at);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // With nothing chosen, the model keeps its value.
            if (box->currentIndex() >= 0)
                model->setData(index, box->currentData(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    ThermalController& m_controller;
    HeatTableModel& m_model;
};

// Makes an invisible label that carries one translatable text, found by its object name.
QLabel* hiddenText(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setVisible(false);
    return label;
}

} // namespace

HeatPage::HeatPage(ThermalController& controller, EnclosurePort& enclosure, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_enclosure(enclosure)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LabelHeatHeader = new QLabel(this);
    LabelHeatHeader->setWordWrap(true);
    layout->addWidget(LabelHeatHeader);

    // The table takes the upper part and the bars and advice the lower, at 3 to 2; neither part
    // can be collapsed away.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("SplitterHeat"));
    splitter->setChildrenCollapsible(false);
    gridHeat = new QTableView(splitter);
    gridHeat->setObjectName(QStringLiteral("gridHeat"));
    m_model = new HeatTableModel(controller, this);
    gridHeat->setModel(m_model);
    gridHeat->setItemDelegate(new HeatInputDelegate(controller, *m_model, gridHeat));
    gridHeat->setEditTriggers(QAbstractItemView::AllEditTriggers);
    gridHeat->setSelectionBehavior(QAbstractItemView::SelectItems);
    gridHeat->verticalHeader()->hide();
    gridHeat->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its contents except the name, which takes the spare width.
    gridHeat->horizontalHeader()->setSectionResizeMode(HeatTableModel::Name, QHeaderView::Stretch);

    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    gbHeatUtilisation = new QGroupBox(tr("Utilisation at the upper ambient"), lower);
    gbHeatUtilisation->setObjectName(QStringLiteral("gbHeatUtilisation"));
    auto* bars = new QVBoxLayout(gbHeatUtilisation);
    // Creates one bar for each element of m_bars; showResult fills them by class index.
    for (UtilisationBar*& bar : m_bars) {
        bar = new UtilisationBar(gbHeatUtilisation);
        bars->addWidget(bar);
    }
    LabelHeatVerdict = new QLabel(gbHeatUtilisation);
    LabelHeatVerdict->setWordWrap(true);
    QFont bold = LabelHeatVerdict->font();
    bold.setBold(true);
    LabelHeatVerdict->setFont(bold);
    bars->addWidget(LabelHeatVerdict);
    LabelHeatLossSplit = new QLabel(gbHeatUtilisation);
    LabelHeatLossSplit->setWordWrap(true);
    bars->addWidget(LabelHeatLossSplit);
    bars->addStretch(1);
    // Utilisation and advice share the lower row at 3 to 2.
    lowerLayout->addWidget(gbHeatUtilisation, 3);

    gbHeatAdvice = new QGroupBox(tr("Advice, best first"), lower);
    gbHeatAdvice->setObjectName(QStringLiteral("gbHeatAdvice"));
    auto* adviceLayout = new QVBoxLayout(gbHeatAdvice);
    lbAdvice = new QListWidget(gbHeatAdvice);
    lbAdvice->setObjectName(QStringLiteral("lbHeatAdvice"));
    lbAdvice->setWordWrap(true);
    adviceLayout->addWidget(lbAdvice, 1);
    btHeatChooseEnclosure = new QPushButton(tr("Choose this enclosure"), gbHeatAdvice);
    btHeatChooseEnclosure->setObjectName(QStringLiteral("btHeatChooseEnclosure"));
    // The button is enabled only while the selected advice item carries an enclosure code.
    btHeatChooseEnclosure->setEnabled(false);
    adviceLayout->addWidget(btHeatChooseEnclosure, 0, Qt::AlignRight);
    lowerLayout->addWidget(gbHeatAdvice, 2);
    splitter->addWidget(gridHeat);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    // The placeholders are %1 the enclosure's name, %2 the ambient and %3 the required class, as
    // showResult fills them.
    LabelHeatHeaderText = hiddenText(this, "LabelHeatHeader",
                                     tr("Enclosure %1, upper ambient %2 °C, class of the type code %3"));
    // The verdict's words start in English; the language file gives them in the interface's language.
    const heat::VerdictWords english;
    // The English texts are also VerdictWords' defaults, so an untranslated page gives the same
    // sentences heat::verdict would give by default.
    LabelHeatNoEnclosure = hiddenText(this, "LabelHeatNoEnclosure", english.noEnclosure);
    LabelHeatHolds = hiddenText(this, "LabelHeatHolds", english.holds);
    LabelHeatFails = hiddenText(this, "LabelHeatFails", english.fails);
    LabelHeatAmbientAbove = hiddenText(this, "LabelHeatAmbientAbove", english.ambientAbove);
    LabelHeatNoFigures = hiddenText(this, "LabelHeatNoFigures", english.noFigures);
    LabelHeatOverRated = hiddenText(this, "LabelHeatOverRated", english.overRated);
    LabelHeatMissingData = hiddenText(this, "LabelHeatMissingData", english.missingData);
    LabelHeatHighest = hiddenText(this, "LabelHeatHighest", tr("Highest class that holds: %1."));
    LabelHeatNoneHolds = hiddenText(this, "LabelHeatNoneHolds", tr("No class holds."));
    LabelHeatLosses =
        hiddenText(this, "LabelHeatLosses",
                   tr("Losses at %1: terminals %2, bars %3, conductors %4, devices %5; in all %6."));
    LabelHeatBar = hiddenText(this, "LabelHeatBar", tr("%1 of %2"));
    LabelHeatAdviceEnclosure = hiddenText(this, "LabelHeatAdviceEnclosure", tr("Enclosure %1: %2 of %3."));
    LabelHeatAdviceConductor = hiddenText(this, "LabelHeatAdviceConductor",
                                          tr("%1: conductors of %2 mm² instead of %3 mm²: %4 of %5."));
    LabelHeatAdviceClass =
        hiddenText(this, "LabelHeatAdviceClass", tr("Mark the enclosure %1 instead of %2: %3."));
    LabelHeatNoAdvice = hiddenText(this, "LabelHeatNoAdvice", tr("Nothing to advise: the class holds."));
    LabelHeatWatt = hiddenText(this, "LabelHeatWatt", english.watt);
    // This hidden combo only lists translatable bar-slot names for the model; its item order is
    // the order setWords receives.
    cbHeatBarSlots = new QComboBox(this);
    cbHeatBarSlots->setObjectName(QStringLiteral("cbHeatBarSlots"));
    cbHeatBarSlots->addItems({tr("PE bar A"), tr("Screen bar A"), tr("PE bar B"), tr("Screen bar B"),
                              tr("PE bar C"), tr("Screen bar C"), tr("PE bar D"), tr("Screen bar D")});
    cbHeatBarSlots->setVisible(false);
    // Likewise lists the stranding class names, in the order 1, 2, 5, 6 the delegate offers.
    cbHeatStrandings = new QComboBox(this);
    cbHeatStrandings->setObjectName(QStringLiteral("cbHeatStrandings"));
    cbHeatStrandings->addItems({tr("1 solid"), tr("2 stranded"), tr("5 flexible"), tr("6 highly flexible")});
    cbHeatStrandings->setVisible(false);

    // While hidden, the page is only marked stale and is redrawn when shown.
    connect(&controller, &ThermalController::resultChanged, this, [this] {
        m_stale = true;
        if (isVisible())
            showResult();
    });
    // Each change of the current item sets the button from that item's code, so no selection
    // disables it.
    connect(lbAdvice, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        btHeatChooseEnclosure->setEnabled(item && !item->data(kAdviceNameInt).toString().isEmpty());
    });
    connect(btHeatChooseEnclosure, &QPushButton::clicked, this, &HeatPage::chooseSelectedEnclosure);
    // Double-clicking an advice item chooses it, as the button does.
    connect(lbAdvice, &QListWidget::itemDoubleClicked, this, &HeatPage::chooseSelectedEnclosure);
}

void HeatPage::setLanguage(int language)
{
    m_model->setLanguage(language);
    // Re-reads every text, so the new language appears at once.
    showResult();
}

bool HeatPage::chooseSelectedEnclosure()
{
    const QListWidgetItem* item = lbAdvice->currentItem();
    const QString nameInt = item ? item->data(kAdviceNameInt).toString() : QString();
    // With nothing selected or no code, this returns false without asking the port; otherwise it
    // returns the port's answer.
    return !nameInt.isEmpty() && m_enclosure.chooseEnclosureByCode(nameInt);
}

void HeatPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Redraws only if a change arrived while the page was hidden.
    if (m_stale)
        showResult();
}

QString HeatPage::text(QLabel* label) const
{
    // Returns the label's current text, which the language file may have replaced.
    return label->text();
}

QString HeatPage::verdict() const
{
    return LabelHeatVerdict->text();
}

void HeatPage::showResult()
{
    m_stale = false;
    QStringList barSlots, strandings;
    for (int i = 0; i < cbHeatBarSlots->count(); ++i)
        barSlots << cbHeatBarSlots->itemText(i);
    for (int i = 0; i < cbHeatStrandings->count(); ++i)
        strandings << cbHeatStrandings->itemText(i);
    // The model gets the current names before it refreshes, so its rows follow the language.
    m_model->setWords(barSlots, strandings);
    m_model->refresh();

    // The controller computes the check here if its result is stale.
    const heat::Result& r = m_controller.result();
    const QString required = heat::className(r.required);
    const QString ambient = QString::number(r.ambient);
    heat::VerdictWords words;
    words.holds = text(LabelHeatHolds);
    words.fails = text(LabelHeatFails);
    words.ambientAbove = text(LabelHeatAmbientAbove);
    words.noFigures = text(LabelHeatNoFigures);
    words.overRated = text(LabelHeatOverRated);
    words.missingData = text(LabelHeatMissingData);
    words.noEnclosure = text(LabelHeatNoEnclosure);
    words.watt = text(LabelHeatWatt);
    // Without an enclosure, the header shows the no-enclosure sentence instead.
    LabelHeatHeader->setText(r.enclosurePresent
                                 ? text(LabelHeatHeaderText).arg(r.enclosureName, ambient, required)
                                 : text(LabelHeatNoEnclosure));
    for (int cls = 0; cls < heat::kClasses; ++cls) {
        const heat::ClassResult& k = r.classes[size_t(cls)];
        // Each caption reads like "74 %   17.3 W of 23.4 W"; an infinite utilisation shows as "∞".
        m_bars[size_t(cls)]->show(
            heat::className(cls), k.utilisation,
            heat::percent(k.utilisation) + QStringLiteral("   ") +
                text(LabelHeatBar).arg(heat::watts(k.loss, words.watt), heat::watts(k.allowed, words.watt)));
    }

    const QString sentence = heat::verdict(r, words);
    LabelHeatVerdict->setText(sentence);
    QPalette palette = LabelHeatVerdict->palette();
    // The verdict is green only when the required class holds; every other verdict, including the
    // no-enclosure one, is red.
    palette.setColor(QPalette::WindowText, r.requiredHolds ? QColor(0, 110, 0) : QColor(190, 0, 0));
    LabelHeatVerdict->setPalette(palette);
    // The loss split is followed by the highest class that holds, or by the sentence that none
    // does.
    LabelHeatLossSplit->setText(
        text(LabelHeatLosses)
            .arg(required, heat::watts(r.terminalLoss, words.watt), heat::watts(r.busbarLoss, words.watt),
                 heat::watts(r.conductorLoss, words.watt), heat::watts(r.deviceLoss, words.watt),
                 heat::watts(r.totalLoss(), words.watt)) +
        u' ' +
        (r.highestHolding >= 0 ? text(LabelHeatHighest).arg(heat::className(r.highestHolding))
                               : text(LabelHeatNoneHolds)));

    lbAdvice->clear();
    for (const heat::Advice& a : r.advice) {
        QString line;
        QString nameInt;
        switch (a.kind) {
        case heat::Advice::Enclosure:
            line = text(LabelHeatAdviceEnclosure)
                       .arg(a.enclosureName, heat::percent(a.utilisationAfter), heat::className(a.cls));
            nameInt = a.enclosureNameInt;
            break;
        case heat::Advice::Conductor: {
            // circuit indexes r.circuits, and the name is read from the same row of the model, so
            // the model's rows must follow the circuit order.
            const heat::Circuit& c = r.circuits[a.circuit];
            line = text(LabelHeatAdviceConductor)
                       .arg(m_model->data(m_model->index(a.circuit, HeatTableModel::Name)).toString(),
                            QString::number(a.section), QString::number(c.entry.section.value_or(0)),
                            heat::percent(a.utilisationAfter), heat::className(a.cls));
            break;
        }
        case heat::Advice::LowerClass:
            line = text(LabelHeatAdviceClass)
                       .arg(heat::className(a.cls), required, heat::percent(a.utilisationAfter));
            break;
        }
        auto* item = new QListWidgetItem(line, lbAdvice);
        // Conductor and class advice store an empty code here.
        item->setData(kAdviceNameInt, nameInt);
    }
    // A failing class with no advice leaves the list empty.
    if (r.advice.isEmpty() && r.requiredHolds)
        new QListWidgetItem(text(LabelHeatNoAdvice), lbAdvice);
    // The list was rebuilt with nothing selected, so the button starts disabled.
    btHeatChooseEnclosure->setEnabled(false);
}

UtilisationBar::UtilisationBar(QWidget* parent) : QWidget(parent)
{
    // The bar has a fixed height of 26 px, and its width takes the space available.
    setMinimumHeight(26);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void UtilisationBar::show(const QString& className, double utilisation, const QString& caption)
{
    m_class = className;
    m_utilisation = utilisation;
    m_caption = caption;
    update();
}

QColor UtilisationBar::colour(double utilisation)
{
    // Below 80 % the colour is green, up to 100 % amber, and above that red; an infinite
    // utilisation is red.
    if (utilisation < 0.8)
        return QColor(0x3c, 0xa0, 0x3c);
    if (utilisation <= 1.0)
        return QColor(0xe8, 0xa2, 0x1c);
    return QColor(0xd0, 0x30, 0x30);
}

QSize UtilisationBar::sizeHint() const
{
    return {360, 26};
}

void UtilisationBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves room for a two-character class name plus one spare character.
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("T66"));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(0, 0, labelWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, m_class);
    // The track starts 4 px after the label and keeps 3 px free above and below.
    const QRectF track(labelWidth + 4, 3, width() - labelWidth - 6, height() - 6);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(track, 3, 3);
    // The bar is full at the limit and beyond it.
    const double shown = std::isfinite(m_utilisation) ? std::clamp(m_utilisation, 0.0, 1.0) : 1.0;
    QRectF fill = track.adjusted(1, 1, -1, -1);
    // For example, 0.5 fills half of the inner track; an infinite utilisation fills all of it.
    fill.setWidth(fill.width() * shown);
    p.setPen(Qt::NoPen);
    p.setBrush(colour(m_utilisation));
    p.drawRoundedRect(fill, 2, 2);
    // The 100 % mark at the track's end, the 80 % mark where amber starts.
    p.setPen(QPen(palette().color(QPalette::Dark), 1, Qt::DashLine));
    const double at80 = track.left() + track.width() * 0.8;
    // The dashed line sits at four fifths of the track width, for example 280 px along a 350 px
    // track.
    p.drawLine(QPointF(at80, track.top()), QPointF(at80, track.bottom()));
    p.setPen(palette().color(QPalette::Text));
    // The caption is drawn over the track and the fill, 6 px in from each end.
    p.drawText(track.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
}

} // namespace boxcraft
