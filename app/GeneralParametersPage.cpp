/*
 * Builds the General parameters page: the product kind buttons, the requirement combo boxes, the
 * read-only Ex marking fields, the configuration file buttons and a contacts browser. Combo box
 * choices go straight to MainController, while the kind, file and recent-file buttons only emit
 * signals for the owner to act on. The widgets are never set from the page's own edits: showState
 * redraws them all from the controller at construction and on each generalParametersChanged. The
 * recent-files menu is filled from outside through showRecentFiles, and the contacts page through
 * showContactsPage.
 */
#include "app/GeneralParametersPage.h"

#include "app/MainController.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

namespace boxcraft {

GeneralParametersPage::GeneralParametersPage(MainController& controller, QWidget* parent)
    : PageFrame(QStringLiteral("TabSheet1"), tr("General parameters"), parent), m_controller(controller)
{
    auto* row = new QHBoxLayout;
    // Stretch 1 gives this row the page's spare height.
    contentLayout()->addLayout(row, 1);

    auto* left = new QVBoxLayout;
    row->addLayout(left);

    auto* kindBox = new QGroupBox(tr("Product"), this);
    kindBox->setObjectName(QStringLiteral("gbProductKind"));
    auto* kindLayout = new QHBoxLayout(kindBox);
    sbtControlStation = new QToolButton(kindBox);
    sbtControlStation->setObjectName(QStringLiteral("sbtControlStation"));
    sbtControlStation->setText(tr("Control station"));
    sbtJunctionBox = new QToolButton(kindBox);
    sbtJunctionBox->setObjectName(QStringLiteral("sbtJunctionBox"));
    sbtJunctionBox->setText(tr("Junction box"));
    // The group is exclusive, so checking one kind unchecks the other; it is parented to the page,
    // which frees it.
    auto* kinds = new QButtonGroup(this);
    for (QToolButton* b : {sbtControlStation, sbtJunctionBox}) {
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setMinimumWidth(130);
        kinds->addButton(b);
        kindLayout->addWidget(b);
    }
    kinds->setExclusive(true);
    // A click checks its button at once; the buttons are set back from the controller's state when
    // showState next runs.
    connect(sbtControlStation, &QToolButton::clicked, this, [this] { emit productKindRequested(true); });
    connect(sbtJunctionBox, &QToolButton::clicked, this, [this] { emit productKindRequested(false); });
    left->addWidget(kindBox);

    auto* reqBox = new QGroupBox(tr("Requirements"), this);
    reqBox->setObjectName(QStringLiteral("gbRequirements"));
    auto* form = new QFormLayout(reqBox);
    cbExType = new QComboBox(reqBox);
    cbExType->setObjectName(QStringLiteral("cbExType"));
    cbTempDown = new QComboBox(reqBox);
    cbTempDown->setObjectName(QStringLiteral("cbTempDown"));
    cbTempUp = new QComboBox(reqBox);
    cbTempUp->setObjectName(QStringLiteral("cbTempUp"));
    cbIPClass = new QComboBox(reqBox);
    cbIPClass->setObjectName(QStringLiteral("cbIPClass"));
    // The IP class follows from the enclosure range; it is shown, not chosen.
    cbIPClass->setEnabled(false);
    // Named labels: the language files find them by name.
    const std::pair<const char*, QString> labels[] = {{"LabelExType", tr("Type of protection")},
                                                      {"LabelTempDown", tr("Ambient temperature, from °C")},
                                                      {"LabelTempUp", tr("Ambient temperature, to °C")},
                                                      {"LabelIPClass", tr("Ingress protection")}};
    QComboBox* combos[] = {cbExType, cbTempDown, cbTempUp, cbIPClass};
    // labels and combos are parallel arrays: entry i's label is paired with combo i, so both must
    // keep the same order and a length of 4.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(labels[i].second, reqBox);
        label->setObjectName(QLatin1String(labels[i].first));
        form->addRow(label, combos[i]);
    }
    left->addWidget(reqBox);

    auto* markingBox = new QGroupBox(tr("Ex marking"), this);
    markingBox->setObjectName(QStringLiteral("gbExMarking"));
    auto* markingForm = new QFormLayout(markingBox);
    const std::pair<const char*, QString> markingLabels[] = {{"LabelTRTS", tr("TR TS, gas")},
                                                             {"LabelATEX", tr("ATEX, gas")},
                                                             {"LabelIEC", tr("IECEx, gas")},
                                                             {"LabelDustTRTS", tr("TR TS, dust")},
                                                             {"LabelDustATEX", tr("ATEX, dust")}};
    // Addresses of the member pointers, so the loop can store each new edit in its member;
    // markingLabels and fieldNames must list the fields in this same order.
    QLineEdit** fields[] = {&edTRTS, &edATEX, &edIEC, &edCertificate_DustTRTS, &edCertificate_DustATEX};
    const char* fieldNames[] = {"edTRTS", "edATEX", "edIEC", "edCertificate_DustTRTS",
                                "edCertificate_DustATEX"};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(markingLabels[i].second, markingBox);
        label->setObjectName(QLatin1String(markingLabels[i].first));
        auto* edit = new QLineEdit(markingBox);
        edit->setObjectName(QLatin1String(fieldNames[i]));
        // Read-only: the marking texts are only shown, set by showState from the controller's
        // parameters.
        edit->setReadOnly(true);
        edit->setMinimumWidth(260);
        *fields[i] = edit;
        markingForm->addRow(label, edit);
    }
    CheckBoxATEX = new QCheckBox(QStringLiteral("ATEX"), markingBox);
    CheckBoxATEX->setObjectName(QStringLiteral("CheckBoxATEX"));
    CheckBoxTRTS = new QCheckBox(QStringLiteral("TR TS"), markingBox);
    CheckBoxTRTS->setObjectName(QStringLiteral("CheckBoxTRTS"));
    CheckBoxIECEX = new QCheckBox(QStringLiteral("IECEx"), markingBox);
    CheckBoxIECEX->setObjectName(QStringLiteral("CheckBoxIECEX"));
    // The ATEX, TR TS and IECEx check boxes are kept in step with the controller by showState but
    // are disabled and hidden, so the user cannot change them here.
    for (QCheckBox* box : {CheckBoxATEX, CheckBoxTRTS, CheckBoxIECEX}) {
        box->setEnabled(false);
        box->hide();
    }
    left->addWidget(markingBox);

    auto* fileBox = new QGroupBox(tr("Configuration"), this);
    fileBox->setObjectName(QStringLiteral("gbConfigurationFile"));
    auto* fileLayout = new QGridLayout(fileBox);
    // Makes a named push button in the file box with a minimum width of 130, the same as the kind
    // buttons.
    auto button = [fileBox](const char* name, const QString& text) {
        auto* b = new QPushButton(text, fileBox);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(130);
        return b;
    };
    // Making and opening in the first row, saving in the second.
    btNewConfiguration = button("btNewConfiguration", tr("New"));
    btLoadEnclosure = button("btLoadEnclosure", tr("Load"));
    btRecentConfigurations = button("btRecentConfigurations", tr("Recent files"));
    btSaveEnclosure = button("btSaveEnclosure", tr("Save"));
    btSaveConfigurationAs = button("btSaveConfigurationAs", tr("Save as…"));
    fileLayout->addWidget(btNewConfiguration, 0, 0);
    fileLayout->addWidget(btLoadEnclosure, 0, 1);
    fileLayout->addWidget(btRecentConfigurations, 0, 2);
    fileLayout->addWidget(btSaveEnclosure, 1, 0);
    fileLayout->addWidget(btSaveConfigurationAs, 1, 1);
    // What each control does, for the user who hovers over it.
    sbtControlStation->setToolTip(
        tr("Configures a control station: control elements on the lid; the working set is emptied"));
    sbtJunctionBox->setToolTip(
        tr("Configures a junction box: DIN rails with terminals inside; the working set is emptied"));
    cbExType->setToolTip(tr("The type of explosion protection the box must have; it decides the Ex marking "
                            "and the enclosures listed"));
    cbTempDown->setToolTip(
        tr("The lowest ambient temperature at the place of use; glands and enclosures must be rated for it"));
    cbTempUp->setToolTip(
        tr("The highest ambient temperature at the place of use; it decides the temperature class"));
    cbIPClass->setToolTip(tr("The ingress protection the enclosure range gives; shown, not chosen"));
    edTRTS->setToolTip(tr("The Ex marking for gas atmospheres under TR TS, built from the requirements"));
    edATEX->setToolTip(tr("The Ex marking for gas atmospheres under ATEX, built from the requirements"));
    edIEC->setToolTip(tr("The Ex marking for gas atmospheres under IECEx, built from the requirements"));
    edCertificate_DustTRTS->setToolTip(tr("The Ex marking for dust atmospheres under TR TS"));
    edCertificate_DustATEX->setToolTip(tr("The Ex marking for dust atmospheres under ATEX"));
    btNewConfiguration->setToolTip(
        tr("Starts a new, empty configuration (asks first when there are unsaved changes)"));
    btLoadEnclosure->setToolTip(tr("Opens a configuration file"));
    btRecentConfigurations->setToolTip(tr("Opens one of the configuration files used last"));
    btSaveEnclosure->setToolTip(tr("Saves the configuration to its file; asks for a name the first time"));
    btSaveConfigurationAs->setToolTip(tr("Saves the configuration to a new file"));
    // The empty fourth column takes the spare width, so the buttons keep their size at the left.
    fileLayout->setColumnStretch(3, 1);
    // The menu belongs to the button and is freed with it; once set as its menu, pressing the
    // button pops it up.
    recentMenu = new QMenu(btRecentConfigurations);
    recentMenu->setToolTipsVisible(true);
    btRecentConfigurations->setMenu(recentMenu);
    connect(btNewConfiguration, &QPushButton::clicked, this, &GeneralParametersPage::newRequested);
    connect(btSaveEnclosure, &QPushButton::clicked, this, &GeneralParametersPage::saveRequested);
    connect(btSaveConfigurationAs, &QPushButton::clicked, this, &GeneralParametersPage::saveAsRequested);
    connect(btLoadEnclosure, &QPushButton::clicked, this, &GeneralParametersPage::loadRequested);
    // An empty list disables the recent-files button until the owner passes the files.
    showRecentFiles({});
    left->addWidget(fileBox);
    left->addStretch(1);

    // activated fires only on a user's choice, not on setCurrentIndex, so showState's redraw does
    // not call the controller back; the index passed is the item's position in the list shown.
    connect(cbExType, &QComboBox::activated, this, [this](int i) { m_controller.selectExType(i); });
    connect(cbTempDown, &QComboBox::activated, this,
            [this](int i) { m_controller.selectLowerTemperature(i); });
    connect(cbTempUp, &QComboBox::activated, this, [this](int i) { m_controller.selectUpperTemperature(i); });

    contactsBrowser = new QTextBrowser(this);
    contactsBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // Links in the contacts page open in the system's browser rather than in this view.
    contactsBrowser->setOpenExternalLinks(true);
    row->addWidget(contactsBrowser, 1);

    // Any change of the parameters, made on this page or elsewhere, redraws the whole page.
    connect(&m_controller, &MainController::generalParametersChanged, this,
            &GeneralParametersPage::showState);
    showState();
}

void GeneralParametersPage::showChoice(QComboBox* combo, const Choice& choice)
{
    // Signals are blocked while the combo is cleared and refilled, so these steps report no
    // change; an index of -1 leaves the combo with no current item.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(choice.items);
    combo->setCurrentIndex(choice.index);
}

void GeneralParametersPage::showState()
{
    const GeneralParameters& p = m_controller.parameters();
    showChoice(cbExType, p.exType);
    showChoice(cbTempDown, p.tempDown);
    showChoice(cbTempUp, p.tempUp);
    showChoice(cbIPClass, p.ipClass);
    edTRTS->setText(p.marking.edTRTS);
    edATEX->setText(p.marking.edATEX);
    edIEC->setText(p.marking.edIEC);
    edCertificate_DustTRTS->setText(p.marking.edCertificate_DustTRTS);
    edCertificate_DustATEX->setText(p.marking.edCertificate_DustATEX);
    CheckBoxATEX->setChecked(p.atex);
    CheckBoxTRTS->setChecked(p.trts);
    CheckBoxIECEX->setChecked(p.iecex);
    // The product kind is read from the controller's state, not from the parameters.
    const bool station = m_controller.state().ControlStationMode;
    // Each button is set explicitly; in the exclusive group the one set true unchecks the other,
    // so the kind from the controller ends up checked.
    sbtControlStation->setChecked(station);
    sbtJunctionBox->setChecked(!station);
}

void GeneralParametersPage::showRecentFiles(const QStringList& files)
{
    // clear deletes the actions the menu made earlier, with their connections, so rebuilding does
    // not stack old entries.
    recentMenu->clear();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // shown is a copy, so escaping its ampersands leaves the tooltip's path unchanged.
        QString shown = QDir::toNativeSeparators(path);
        // A mnemonic number first; an ampersand of the path is a character, not a mnemonic.
        QAction* a = recentMenu->addAction(
            QStringLiteral("&%1  %2").arg(i + 1).arg(shown.replace(u'&', QStringLiteral("&&"))));
        a->setToolTip(QDir::toNativeSeparators(path));
        // path is captured by value, so each action emits its own file even after the files list
        // is gone.
        connect(a, &QAction::triggered, this, [this, path] { emit recentFileRequested(path); });
    }
    // With no files the button is disabled rather than opening an empty menu.
    btRecentConfigurations->setEnabled(!files.isEmpty());
}

// An existing page is loaded as a local file URL, so relative links and images in it resolve
// against its folder.
void GeneralParametersPage::showContactsPage(const QString& path)
{
    // A missing page is not reported: the browser simply stays empty.
    if (QFileInfo::exists(path))
        contactsBrowser->setSource(QUrl::fromLocalFile(path));
}

} // namespace boxcraft
