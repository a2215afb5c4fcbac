/*
 * Builds a fixed-size dialog with an explanation label and eight label/edit rows. The rows are
 * generated from one table, and each edit is tied to a RegistrationDetails member through a
 * pointer to member. Typing writes straight into the shared details object and emits
 * detailsEdited. showDetails copies the details back into the edits when they change elsewhere.
 * embedIn turns the dialog into a child of a panel. Apply and Skip only emit signals, and the
 * owner decides what follows.
 */
#include "app/TfrmRegistrationForm.h"

#include "configuration/RegistrationDetails.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace boxcraft {

// The form keeps a reference to `details`, not a copy, so the details object must outlive the
// form.
TfrmRegistrationForm::TfrmRegistrationForm(RegistrationDetails& details, QWidget* parent)
    : QDialog(parent), m_details(details)
{
    setObjectName(QStringLiteral("frmRegistrationForm"));
    setWindowTitle(tr("Please fill registration data"));
    // A fixed frame without a close box: the form is left through Apply or Skip.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The rows as designed, and room above them for why the form asks.
    setFixedSize(440, 304 + kWhyHeight);

    auto* outer = new QVBoxLayout(this);
    // Tight margins: the label column and the 326-pixel edits fill the fixed 440-pixel width.
    outer->setContentsMargins(2, 2, 2, 2);
    gbRegInfo = new QGroupBox(this);
    gbRegInfo->setObjectName(QStringLiteral("gbRegInfo"));
    outer->addWidget(gbRegInfo);

    auto* grid = new QGridLayout(gbRegInfo);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    // A new user is asked before anything else: say what the details are for and that nothing
    // is required.
    LabelRegWhy =
        new QLabel(tr("These details are printed in the registration label of your drawings and saved "
                      "with your configurations; the client code is added to the type code. Every "
                      "field may stay empty. You can change them at any time on the Title block page."),
                   gbRegInfo);
    LabelRegWhy->setObjectName(QStringLiteral("LabelRegWhy"));
    LabelRegWhy->setWordWrap(true);
    // The label takes 60 of the 66 pixels added to the dialog height, leaving 6 free below it.
    LabelRegWhy->setFixedHeight(kWhyHeight - 6);
    LabelRegWhy->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(LabelRegWhy, 0, 0, 1, 2);
    // Each entry says where to store the created edit, the object names, the label text, the fixed
    // width and the details member it edits, so one loop builds all rows alike.
    struct Row
    {
        QLineEdit** edit;
        const char* name;
        const char* label;
        QString text;
        int width;
        QString RegistrationDetails::*member;
    };
    const Row rows[] = {
        {&edRegObject, "edRegObject", "LabelRegObject", tr("Object:"), 326, &RegistrationDetails::object},
        {&edRegBuilding, "edRegBuilding", "LabelRegBuilding", tr("Building:"), 326,
         &RegistrationDetails::building},
        {&edRegOrganization, "edRegOrganization", "LabelRegOrganization", tr("Organization:"), 326,
         &RegistrationDetails::organization},
        {&edRegTIN, "edRegTIN", "LabelRegTIN", tr("TIN or ITN:"), 190, &RegistrationDetails::tin},
        {&edRegUserName, "edRegUserName", "LabelRegUserName", tr("FCs:"), 326,
         &RegistrationDetails::userName},
        {&edRegEMail, "edRegEMail", "LabelRegEMail", tr("E-mail:"), 326, &RegistrationDetails::email},
        {&edRegPhone, "edRegPhone", "LabelRegPhone", tr("Phone:"), 190, &RegistrationDetails::phone},
        {&edRegClientCode, "edRegClientCode", "LabelRegClientCode", tr("Client code:"), 190,
         &RegistrationDetails::clientCode},
    };
    QWidget* previous = nullptr;
    // The bound 8 is the number of entries in `rows`; adding a row means changing it too.
    for (int i = 0; i < 8; ++i) {
        const Row& r = rows[i];
        auto* label = new QLabel(r.text, gbRegInfo);
        label->setObjectName(QLatin1String(r.label));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* edit = new QLineEdit(gbRegInfo);
        edit->setObjectName(QLatin1String(r.name));
        edit->setFixedWidth(r.width);
        label->setBuddy(edit);
        // Rows start at 1 because row 0 holds the explanation.
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(edit, i + 1, 1, Qt::AlignLeft);
        *r.edit = edit;
        const auto member = r.member;
        // Every user of the details reads what the form shows.
        connect(edit, &QLineEdit::textEdited, this, [this, member](const QString& text) {
            m_details.*member = text;
            emit detailsEdited();
        });
        // Tab order follows creation order; the first edit has no predecessor to chain from.
        if (previous)
            setTabOrder(previous, edit);
        previous = edit;
    }
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    btRegApply = new QPushButton(tr("Apply registration info"), gbRegInfo);
    btRegApply->setObjectName(QStringLiteral("btRegApply"));
    btRegSkip = new QPushButton(tr("Skip registration"), gbRegInfo);
    btRegSkip->setObjectName(QStringLiteral("btRegSkip"));
    // With auto-default off on both buttons, Return in an edit presses neither button.
    btRegApply->setAutoDefault(false);
    btRegSkip->setAutoDefault(false);
    buttons->addWidget(btRegApply);
    buttons->addStretch(1);
    buttons->addWidget(btRegSkip);
    // Row 9 is the first row below the eight detail rows.
    grid->addLayout(buttons, 9, 0, 1, 2);
    setTabOrder(previous, btRegApply);
    setTabOrder(btRegApply, btRegSkip);
    connect(btRegApply, &QPushButton::clicked, this, &TfrmRegistrationForm::applyRequested);
    connect(btRegSkip, &QPushButton::clicked, this, &TfrmRegistrationForm::skipRequested);
    showDetails();
}

void TfrmRegistrationForm::showDetails()
{
    const std::pair<QLineEdit*, const QString*> shown[] = {
        {edRegObject, &m_details.object},
        {edRegBuilding, &m_details.building},
        {edRegOrganization, &m_details.organization},
        {edRegTIN, &m_details.tin},
        {edRegUserName, &m_details.userName},
        {edRegEMail, &m_details.email},
        {edRegPhone, &m_details.phone},
        {edRegClientCode, &m_details.clientCode},
    };
    // The text is set only when it differs, so an edit already showing the value keeps its cursor
    // and selection.
    for (const auto& [edit, text] : shown)
        if (edit->text() != *text)
            edit->setText(*text);
}

void TfrmRegistrationForm::embedIn(QWidget* panel)
{
    m_embedded = true;
    // With Qt::Widget the frame is dropped, and the limits from setFixedSize are lifted so the
    // panel's layout can size the form.
    setWindowFlags(Qt::Widget);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setParent(panel);
    btRegSkip->hide();
    // On the Title Block page the details are already known for what they are.
    LabelRegWhy->hide();
    // Without a window frame, the group box shows the caption instead.
    gbRegInfo->setTitle(windowTitle());
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) {
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addStretch(1); // the details stay at the top of the panel
    }
    // If the panel has no layout, the form is only reparented, not placed.
    if (panel->layout())
        panel->layout()->addWidget(this);
}

void TfrmRegistrationForm::reject()
{
    // QDialog::reject is not called, so Esc never hides the dialog by itself; the owner reacts to
    // skipRequested, and in the embedded form Esc does nothing.
    if (!m_embedded)
        emit skipRequested();
}

} // namespace boxcraft
