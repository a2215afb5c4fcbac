/*
 * Builds the enclosure options side panel: two checkable tag plate groups, the type plate lists,
 * the option boxes, painting, surface and flanges. The panel only shows m_state.options. Each user
 * action goes straight to the PlatesController, and the panel changes no state itself. When the
 * controller emits optionsChanged, showState rewrites every control from the state with its
 * signals blocked, so showing the state never calls back into the controller. List texts are
 * translated through the controller's language texts. The colour chooser is created on first use
 * from the colours table.
 */
#include "specification/ui/EnclosureOptionsPanel.h"

#include "configuration/AppState.h"
#include "interior/TerminalChoice.h"
#include "interior/ui/TfrmColorChoose.h"
#include "specification/PlatesController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace boxcraft {

namespace {

// Tag plate sizes: whole millimetres, up to four digits.
constexpr int kMaxSize = 9999;
// Longest tag plate text accepted; it is set as the text edit's maximum length.
constexpr int kMaxTagPlateText = 100;

QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Lists are sized to a minimum content length instead of their longest item, so a long item does
// not widen the panel.
QComboBox* list(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(10);
    return c;
}

QCheckBox* box(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A Windows colour value (red + green * 256 + blue * 65536) as a colour.
QColor fromColourValue(int value)
{
    // Red is the low byte, green the next, blue the third; higher bits are ignored. Example: 255 +
    // 128 * 256 = 33023 gives QColor(255, 128, 0).
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

EnclosureOptionsPanel::EnclosureOptionsPanel(PlatesController& controller, AppState& state, MemTable* colours,
                                             QWidget* parent)
    : QWidget(parent), m_controller(controller), m_state(state), m_colours(colours)
{
    setObjectName(QStringLiteral("PanelEnclosureOptions"));
    // One column: the panel stands beside the enclosure list.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildTagPlate(1));
    layout->addWidget(buildTagPlate(2));
    layout->addWidget(buildOptions());

    // Each change of the controller's options redraws the whole panel. The direct call shows the
    // state as it stands at construction.
    connect(&m_controller, &PlatesController::optionsChanged, this, &EnclosureOptionsPanel::showState);
    showState();
}

QGroupBox* EnclosureOptionsPanel::buildTagPlate(int plate)
{
    // plate is 1 or 2 and indexes m_tag from zero.
    TagPlateControls& c = m_tag[plate - 1];
    const QString n = QString::number(plate);
    c.box = new QGroupBox(tr("Tag plate #%1").arg(plate), this);
    c.box->setObjectName(QStringLiteral("cbTagPlate") + n);
    // Because the group is checkable, its title box is the plate's on/off switch, and clicked
    // reports the new state.
    c.box->setCheckable(true);
    auto* grid = new QGridLayout(c.box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    // One validator, owned by the group, serves both size edits and admits whole numbers from 0 to
    // kMaxSize. The maximum length of 4 matches its digits.
    auto* sizes = new QIntValidator(0, kMaxSize, c.box);
    c.height = new QLineEdit(c.box);
    c.height->setObjectName(QStringLiteral("edTagPlate%1Height").arg(plate));
    c.width = new QLineEdit(c.box);
    c.width->setObjectName(QStringLiteral("edTagPlate%1Width").arg(plate));
    // The range the edits take, shown while they are empty and in their tooltips.
    c.height->setToolTip(tr("The plate's height in whole millimetres, 0 to %1").arg(kMaxSize));
    c.width->setToolTip(tr("The plate's width in whole millimetres, 0 to %1").arg(kMaxSize));
    for (QLineEdit* e : {c.height, c.width}) {
        e->setPlaceholderText(QStringLiteral("0–%1").arg(kMaxSize));
        e->setValidator(sizes);
        e->setMaxLength(4);
        e->setMaximumWidth(70);
        e->setAlignment(Qt::AlignRight);
    }
    c.material = list(QStringLiteral("cbTagPlate%1Material").arg(plate), c.box);
    c.fixing = list(QStringLiteral("cbTagPlate%1Fixing").arg(plate), c.box);
    c.colours = list(QStringLiteral("cbTagPlate%1Colors").arg(plate), c.box);
    c.colours->setMinimumContentsLength(24);
    c.text = new QLineEdit(c.box);
    c.text->setObjectName(QStringLiteral("edTagPlate%1Text").arg(plate));
    c.text->setMaxLength(kMaxTagPlateText);

    const QString prefix = QStringLiteral("LabelTagPlate") + n;
    grid->addWidget(label(prefix + QStringLiteral("Height"), tr("Height(mm):"), c.box), 0, 0);
    grid->addWidget(c.height, 0, 1);
    grid->addWidget(label(prefix + QStringLiteral("Width"), tr("Width(mm):"), c.box), 0, 2);
    grid->addWidget(c.width, 0, 3);
    grid->addWidget(label(prefix + QStringLiteral("Material"), tr("Material:"), c.box), 1, 0);
    grid->addWidget(c.material, 1, 1, 1, 4);
    grid->addWidget(label(prefix + QStringLiteral("Fixing"), tr("Fixing:"), c.box), 2, 0);
    grid->addWidget(c.fixing, 2, 1, 1, 4);
    grid->addWidget(label(prefix + QStringLiteral("Colors"), tr("Colours:"), c.box), 3, 0);
    grid->addWidget(c.colours, 3, 1, 1, 4);
    grid->addWidget(label(prefix + QStringLiteral("Text"), tr("Text:"), c.box), 4, 0);
    grid->addWidget(c.text, 4, 1, 1, 4);
    // The size edits stay small; the lists and the text take the width.
    grid->setColumnStretch(4, 1);

    // Each lambda captures the plate number, so one set of controller slots serves both plates.
    // textEdited and activated fire only on user input, never on the setText or setCurrentIndex
    // calls in showState.
    connect(c.box, &QGroupBox::clicked, this,
            [this, plate](bool on) { m_controller.tagPlateClicked(plate, on); });
    connect(c.height, &QLineEdit::textEdited, this,
            [this, plate](const QString& t) { m_controller.tagPlateHeightEdited(plate, t); });
    connect(c.width, &QLineEdit::textEdited, this,
            [this, plate](const QString& t) { m_controller.tagPlateWidthEdited(plate, t); });
    connect(c.material, &QComboBox::activated, this,
            [this, plate](int i) { m_controller.tagPlateMaterialChanged(plate, i); });
    connect(c.fixing, &QComboBox::activated, this,
            [this, plate](int i) { m_controller.tagPlateFixingChanged(plate, i); });
    connect(c.colours, &QComboBox::activated, this,
            [this, plate](int i) { m_controller.tagPlateColoursChanged(plate, i); });
    connect(c.text, &QLineEdit::textEdited, this,
            [this, plate](const QString& t) { m_controller.tagPlateTextEdited(plate, t); });
    return c.box;
}

QWidget* EnclosureOptionsPanel::buildOptions()
{
    auto* column = new QWidget(this);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);

    auto* plates = new QGroupBox(tr("Type plates"), column);
    plates->setObjectName(QStringLiteral("GroupBoxTypePlates"));
    auto* pg = new QGridLayout(plates);
    m_typePlateMaterial = list(QStringLiteral("edTypePlateMaterial"), plates);
    m_typePlateAtex = list(QStringLiteral("cbTypePlateATEX"), plates);
    m_typePlateTrts = list(QStringLiteral("cbTypePlateTRTS"), plates);
    pg->addWidget(label("LabelTypePlateMaterial", tr("Material:"), plates), 0, 0);
    pg->addWidget(m_typePlateMaterial, 0, 1);
    pg->addWidget(label("LabelTypePlateATEX", tr("ATEX:"), plates), 1, 0);
    pg->addWidget(m_typePlateAtex, 1, 1);
    pg->addWidget(label("LabelTypePlateTRTS", tr("TR TS:"), plates), 2, 0);
    pg->addWidget(m_typePlateTrts, 2, 1);
    pg->setColumnStretch(1, 1);
    // Connected to activated rather than an index-change signal, so only a user's pick reaches the
    // controller.
    connect(m_typePlateMaterial, &QComboBox::activated, &m_controller,
            &PlatesController::typePlateMaterialChanged);
    connect(m_typePlateAtex, &QComboBox::activated, &m_controller, &PlatesController::typePlateAtexChanged);
    connect(m_typePlateTrts, &QComboBox::activated, &m_controller, &PlatesController::typePlateTrtsChanged);
    v->addWidget(plates);

    auto* options = new QGroupBox(tr("Options"), column);
    options->setObjectName(QStringLiteral("GroupBoxEnclosureOptions"));
    auto* og = new QGridLayout(options);
    m_brackets = box("cbExternalMountingBrackets", tr("Ext. mounting brackets"), options);
    m_mountingPlate = box("cbMountingPlate", tr("Mounting plate"), options);
    m_lidScrew = box("cbSealableLidScrew", tr("Sealable lid screw"), options);
    m_hinge = box("cbExternalHinge", tr("External hinge"), options);
    og->addWidget(m_brackets, 0, 0);
    og->addWidget(m_mountingPlate, 0, 1);
    og->addWidget(m_lidScrew, 1, 0);
    og->addWidget(m_hinge, 1, 1);
    connect(m_brackets, &QCheckBox::clicked, &m_controller, &PlatesController::externalBracketsClicked);
    connect(m_lidScrew, &QCheckBox::clicked, &m_controller, &PlatesController::sealableLidScrewClicked);
    connect(m_hinge, &QCheckBox::clicked, &m_controller, &PlatesController::externalHingeClicked);
    // This box belongs to the Enclosure page, so it passes true and the controller also filters
    // the enclosure list again.
    connect(m_mountingPlate, &QCheckBox::clicked, this,
            [this](bool on) { m_controller.mountingPlateClicked(on, true); });
    v->addWidget(options);

    auto* paint = new QGroupBox(tr("Painting"), column);
    paint->setObjectName(QStringLiteral("GroupBoxPainting"));
    auto* ph = new QHBoxLayout(paint);
    m_painting = box("cbPaintBox", tr("Painting"), paint);
    m_colourEdit = new QLineEdit(paint);
    m_colourEdit->setObjectName(QStringLiteral("edColorPaintTheBox"));
    // The colour name can be set only through the chooser.
    m_colourEdit->setReadOnly(true);
    m_colourEdit->setMinimumWidth(110);
    m_colourButton = new QToolButton(paint);
    m_colourButton->setObjectName(QStringLiteral("btColorPaintTheBox"));
    m_colourButton->setText(QStringLiteral("..."));
    m_colourButton->setToolTip(tr("Opens the RAL colour list to choose the paint of the enclosure"));
    ph->addWidget(m_painting);
    ph->addWidget(m_colourEdit, 1);
    ph->addWidget(m_colourButton);
    connect(m_painting, &QCheckBox::clicked, &m_controller, &PlatesController::paintingClicked);
    connect(m_colourButton, &QToolButton::clicked, this, &EnclosureOptionsPanel::chooseColour);
    v->addWidget(paint);

    // Surface takes two parts of the row's width and flanges one.
    auto* finish = new QHBoxLayout;
    m_surfaceGroup = new QGroupBox(tr("Surface"), column);
    m_surfaceGroup->setObjectName(QStringLiteral("GroupBoxSurface"));
    auto* sl = new QVBoxLayout(m_surfaceGroup);
    m_surface = list(QStringLiteral("cbBoxSurface"), m_surfaceGroup);
    sl->addWidget(m_surface);
    connect(m_surface, &QComboBox::activated, &m_controller, &PlatesController::surfaceChanged);
    finish->addWidget(m_surfaceGroup, 2);
    m_flangesGroup = new QGroupBox(tr("Flanges quantity"), column);
    m_flangesGroup->setObjectName(QStringLiteral("GroupBoxFlanci"));
    auto* fl = new QVBoxLayout(m_flangesGroup);
    m_flanges = list(QStringLiteral("cbFlanci"), m_flangesGroup);
    m_flanges->setMinimumContentsLength(3);
    fl->addWidget(m_flanges);
    connect(m_flanges, &QComboBox::activated, &m_controller, &PlatesController::flangesChanged);
    finish->addWidget(m_flangesGroup, 1);
    v->addLayout(finish);

    return column;
}

TfrmColorChoose* EnclosureOptionsPanel::colourChooser()
{
    // The chooser is created once, and only when a colours table was given. Without the table it
    // stays null, and chooseColour does nothing.
    if (!m_chooser && m_colours)
        m_chooser = new TfrmColorChoose(m_colours, m_state.CurrentLanguage, this);
    // In the interface language of the moment.
    const QString dictionary = m_controller.languageTexts().path(m_state.CurrentLanguage);
    if (m_chooser && !dictionary.isEmpty())
        m_chooser->translate(dictionary);
    return m_chooser;
}

void EnclosureOptionsPanel::chooseColour()
{
    TfrmColorChoose* chooser = colourChooser();
    if (!chooser)
        return;
    ChosenColour chosen;
    // A cancelled chooser changes nothing.
    if (chooser->Execute(m_colourEdit, {}, &chosen))
        m_controller.paintColourChosen(chosen.name, chosen.value());
}

void EnclosureOptionsPanel::showChoice(QComboBox* combo, const QStringList& items, int index,
                                       const QStringList& designItems)
{
    // Blocks the list's signals, so clearing, refilling and setting the index reach no slot.
    const QSignalBlocker quiet(combo);
    const LanguageTexts& texts = m_controller.languageTexts();
    QStringList shown;
    for (const QString& item : items) {
        const int design = int(designItems.indexOf(item));
        // Items found in the design list are translated by the list's object name and their design
        // index; other items are shown as they are. Example: design {A, B} and items {B, X} show
        // the translation of index 1, then X.
        shown << (design < 0 ? item : texts.item(m_state.CurrentLanguage, combo->objectName(), design, item));
    }
    // The list is rebuilt only when the count or any shown text differs; otherwise only the index
    // is set.
    bool same = combo->count() == shown.size();
    for (int i = 0; same && i < shown.size(); ++i)
        same = combo->itemText(i) == shown[i];
    if (!same) {
        combo->clear();
        combo->addItems(shown);
    }
    // An index of -1 leaves no item selected.
    combo->setCurrentIndex(index);
}

void EnclosureOptionsPanel::showState()
{
    const EnclosureOptions& o = m_state.options;
    // The two plates of the state map to m_tag[0] and m_tag[1].
    for (int p = 0; p < 2; ++p) {
        const TagPlate& plate = o.tagPlates[size_t(p)];
        TagPlateControls& c = m_tag[p];
        {
            const QSignalBlocker quiet(c.box);
            // The plate's controls are enabled exactly while its box is on.
            c.box->setChecked(plate.checked);
        }
        auto showSize = [](QLineEdit* e, int value) {
            // A size of 0 or less shows as empty, which lets the placeholder show the range.
            const QString text = value > 0 ? QString::number(value) : QString();
            // The text is replaced only when it differs, so the state's echo of what the user just
            // typed does not reset the edit's cursor.
            if (e->text() != text) {
                const QSignalBlocker quiet(e);
                e->setText(text);
            }
        };
        showSize(c.height, plate.height);
        showSize(c.width, plate.width);
        showChoice(c.material, plate.material.items, plate.material.index, TagPlate::materials());
        showChoice(c.fixing, plate.fixing.items, plate.fixing.index, TagPlate::fixings());
        showChoice(c.colours, plate.colours.items, plate.colours.index, TagPlate::colourSchemes());
        if (c.text->text() != plate.text) {
            const QSignalBlocker quiet(c.text);
            c.text->setText(plate.text);
        }
    }
    showChoice(m_typePlateMaterial, o.typePlateMaterial.items, o.typePlateMaterial.index,
               EnclosureOptions::typePlateMaterials());
    showChoice(m_typePlateAtex, o.typePlateAtex.items, o.typePlateAtex.index,
               EnclosureOptions::atexTypePlates());
    showChoice(m_typePlateTrts, o.typePlateTrts.items, o.typePlateTrts.index,
               EnclosureOptions::trtsTypePlates());

    // Each box is paired with its checked and enabled values; mounting plate and painting are
    // always enabled.
    const std::pair<QCheckBox*, std::pair<bool, bool>> boxes[] = {
        {m_brackets, {o.externalBrackets, o.externalBracketsEnabled}},
        {m_lidScrew, {o.sealableLidScrew, o.sealableLidScrewEnabled}},
        {m_hinge, {o.externalHinge, o.externalHingeEnabled}},
        {m_mountingPlate, {o.mountingPlate, true}},
        {m_painting, {o.painting, true}},
    };
    for (const auto& [b, value] : boxes) {
        const QSignalBlocker quiet(b);
        b->setChecked(value.first);
        b->setEnabled(value.second);
    }

    m_colourEdit->setText(o.paintColour);
    // The colour edit and its button can be used only while painting is ticked.
    m_colourEdit->setEnabled(o.painting);
    m_colourButton->setEnabled(o.painting);
    const QColor colour = fromColourValue(o.paintColourValue);
    QPalette palette = m_colourEdit->palette();
    palette.setColor(QPalette::Base, colour);
    // Text turns white on a dark background and black on a light one, split at lightness 128 of
    // 255. Example: colour value 0 gives black with white text.
    palette.setColor(QPalette::Text, colour.lightness() < 128 ? Qt::white : Qt::black);
    m_colourEdit->setPalette(palette);

    showChoice(m_surface, o.surface.items, o.surface.index, EnclosureOptions::surfaces());
    // Surface and flanges are hidden, not disabled, when the state marks them invisible.
    m_surfaceGroup->setVisible(o.surfaceVisible);
    showChoice(m_flanges, o.flanges.items, o.flanges.index, EnclosureOptions::flangeCounts());
    m_flangesGroup->setVisible(o.flangesVisible);
}

} // namespace boxcraft
