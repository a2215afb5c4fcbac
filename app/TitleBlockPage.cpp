/*
 * Builds editors for a TitleBlock held by reference. Small helpers create each widget and bind it
 * to one field, so user edits go straight into the title block through take. take emits edited
 * only when the value really changes. showState pushes the stored values back into the widgets and
 * skips any widget already showing its value. The editors sit in a scroll area; beside them is a
 * fixed-width panel, empty at construction, which PanelRegInfo returns so another widget can be
 * placed in it.
 */
#include "app/TitleBlockPage.h"

#include "configuration/TitleBlock.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace boxcraft {

namespace {

// Every created widget gets an object name, so it can be looked up by name like the designed ones.
QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Sets `bound` to `value`; the page tells that the title block changed when it did.
template <typename T> void take(T& bound, const T& value, TitleBlockPage* page)
{
    // The early return matters when showState refills the widgets: the note's textChanged then
    // arrives with the value already stored, so nothing is assigned and edited stays silent.
    if (bound == value)
        return;
    bound = value;
    emit page->edited();
}

// The lambda captures `bound` by reference, so the TitleBlock must outlive the page. Using the
// edit as connection context drops the connection when the edit is destroyed.
QLineEdit* edit(const QString& name, QString& bound, QWidget* parent, TitleBlockPage* page)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // textEdited ignores the setText calls from showState, so only typing reaches take.
    QObject::connect(e, &QLineEdit::textEdited, e,
                     [&bound, page](const QString& text) { take(bound, text, page); });
    return e;
}

QDateEdit* date(const char* name, QDate& bound, QWidget* parent, TitleBlockPage* page)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The whole date with its four-digit year, and the calendar button beside it.
    d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 40);
    // Also the date shown again (showState) passes here: it changes nothing then.
    QObject::connect(d, &QDateEdit::userDateChanged, d,
                     [&bound, page](QDate value) { take(bound, value, page); });
    return d;
}

QGroupBox* group(const char* name, const QString& title, QWidget* parent)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

} // namespace

TitleBlockPage::TitleBlockPage(TitleBlock& titleBlock, QWidget* parent)
    : PageFrame(QStringLiteral("TabSheet12"), tr("Title Block"), parent), m_titleBlock(titleBlock)
{
    auto* row = new QHBoxLayout;
    contentLayout()->addLayout(row, 1);

    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("PanelTitleBlock"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    TitleBlock& t = m_titleBlock;

    QGroupBox* project = group("gbTitleProject", tr("Project"), form);
    auto* projectGrid = new QGridLayout(project);
    projectGrid->addWidget(label("LabelTitleProjectName", tr("Project name (4 lines):"), project), 0, 0, 1,
                           4);
    for (int i = 0; i < 4; ++i) {
        // Object names run from edTitleProjectName1 to edTitleProjectName4, and index i is bound
        // to projectName[i].
        edTitleProjectName[i] =
            edit(QStringLiteral("edTitleProjectName%1").arg(i + 1), t.projectName[i], project, this);
        // One row per line of the title block, as the lines are printed.
        projectGrid->addWidget(edTitleProjectName[i], i + 1, 0, 1, 4);
    }
    column->addWidget(project);

    // Texts in two languages: the first column Russian, the second English.
    QGroupBox* drawing = group("gbTitleDrawing", tr("Drawing"), form);
    auto* drawingGrid = new QGridLayout(drawing);
    drawingGrid->addWidget(label("LabelTitleRussian", tr("Russian"), drawing), 0, 1);
    drawingGrid->addWidget(label("LabelTitleEnglish", tr("English"), drawing), 0, 2);
    // `edits` points at one of the page's two-element arrays and `bound` at the matching
    // two-element field, so index 0 feeds column 1 and index 1 feeds column 2.
    struct Pair
    {
        const char* label;
        QString text;
        QLineEdit** edits;
        QString* bound;
        const char* name;
    };
    const Pair pairs[] = {
        {"LabelTitleDrawingName", tr("Drawing name:"), edTitleDrawingName, t.drawingName,
         "edTitleDrawingName"},
        {"LabelTitleTypeText", tr("Type text:"), edTitleTypeText, t.typeText, "edTitleTypeText"},
        {"LabelTitleCompanyName", tr("Company:"), edTitleCompanyName, t.companyName, "edTitleCompanyName"},
        {"LabelTitleSpecification", tr("Specification sheet name:"), edTitleSpecification, t.specification,
         "edTitleSpecification"},
    };
    int r = 1;
    for (const Pair& p : pairs) {
        drawingGrid->addWidget(label(p.label, p.text, drawing), r, 0);
        for (int i = 0; i < 2; ++i) {
            // The index is appended to the name, so "edTitleDrawingName" gives edTitleDrawingName1
            // and edTitleDrawingName2.
            p.edits[i] = edit(QLatin1String(p.name) + QString::number(i + 1), p.bound[i], drawing, this);
            drawingGrid->addWidget(p.edits[i], r, i + 1);
        }
        ++r;
    }
    column->addWidget(drawing);

    QGroupBox* people = group("gbTitlePeople", tr("Signatures"), form);
    auto* peopleGrid = new QGridLayout(people);
    peopleGrid->addWidget(label("LabelTitleNameRussian", tr("Name, Russian"), people), 0, 1);
    peopleGrid->addWidget(label("LabelTitleNameEnglish", tr("Name, English"), people), 0, 2);
    peopleGrid->addWidget(label("LabelTitleDate", tr("Date"), people), 0, 3);
    // Person extends the Pair idea with one date editor per row, its object name and the QDate it
    // is bound to.
    struct Person
    {
        const char* label;
        QString text;
        QLineEdit** edits;
        QString* bound;
        const char* name;
        QDateEdit** dateEdit;
        const char* dateName;
        QDate* dateBound;
    };
    const Person persons[] = {
        {"LabelTitleDesigned", tr("Designed:"), edTitleDesigned, t.designed, "edTitleDesigned",
         &dtTitleDesignedDate, "dtTitleDesignedDate", &t.designedDate},
        {"LabelTitleInspector", tr("Checked:"), edTitleInspector, t.inspector, "edTitleInspector",
         &dtTitleInspectorDate, "dtTitleInspectorDate", &t.inspectorDate},
        {"LabelTitleApproved", tr("Approved:"), edTitleApproved, t.approved, "edTitleApproved",
         &dtTitleApprovedDate, "dtTitleApprovedDate", &t.approvedDate},
    };
    r = 1;
    for (const Person& p : persons) {
        peopleGrid->addWidget(label(p.label, p.text, people), r, 0);
        for (int i = 0; i < 2; ++i) {
            p.edits[i] = edit(QLatin1String(p.name) + QString::number(i + 1), p.bound[i], people, this);
            peopleGrid->addWidget(p.edits[i], r, i + 1);
        }
        *p.dateEdit = date(p.dateName, *p.dateBound, people, this);
        peopleGrid->addWidget(*p.dateEdit, r, 3);
        ++r;
    }
    column->addWidget(people);

    QGroupBox* note = group("gbTitleDrawingNote", tr("Drawing note"), form);
    auto* noteLayout = new QVBoxLayout(note);
    MemoTitleDrawingNote = new QPlainTextEdit(note);
    MemoTitleDrawingNote->setObjectName(QStringLiteral("MemoTitleDrawingNote"));
    // textChanged also fires when setPlainText runs in showState; the equality check in take keeps
    // that from counting as an edit.
    connect(MemoTitleDrawingNote, &QPlainTextEdit::textChanged, this,
            [this] { take(m_titleBlock.drawingNote, MemoTitleDrawingNote->toPlainText(), this); });
    noteLayout->addWidget(MemoTitleDrawingNote);
    // A stretch of 1 gives the note all the spare height of the column.
    column->addWidget(note, 1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ScrollTitleBlock"));
    // With a resizable widget, the form fills the scroll area's width and scrolls only when the
    // page is too short.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    // The scroll area has stretch 3 and the panel has 0, so all extra width goes to the title
    // block form.
    row->addWidget(scroll, 3);

    m_regPanel = new QWidget;
    m_regPanel->setObjectName(QStringLiteral("PanelRegInfo"));
    // The panel stays 450 pixels wide whatever the page width.
    m_regPanel->setFixedWidth(450);
    auto* regLayout = new QVBoxLayout(m_regPanel);
    regLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_regPanel, 0, Qt::AlignTop);
    // The constructor ends by showing the title block's current values.
    showState();
}

void TitleBlockPage::showState()
{
    const TitleBlock& t = m_titleBlock;
    auto show = [](QLineEdit* e, const QString& text) {
        if (e->text() == text)
            return;
        e->setText(text);
        // A text longer than its box shows its beginning, not its end.
        e->setCursorPosition(0);
    };
    for (int i = 0; i < 4; ++i)
        show(edTitleProjectName[i], t.projectName[i]);
    for (int i = 0; i < 2; ++i) {
        show(edTitleDrawingName[i], t.drawingName[i]);
        show(edTitleTypeText[i], t.typeText[i]);
        show(edTitleCompanyName[i], t.companyName[i]);
        show(edTitleSpecification[i], t.specification[i]);
        show(edTitleDesigned[i], t.designed[i]);
        show(edTitleInspector[i], t.inspector[i]);
        show(edTitleApproved[i], t.approved[i]);
    }
    // setDate runs even when the date is equal; take's equality check keeps edited from being
    // emitted for unchanged dates.
    dtTitleDesignedDate->setDate(t.designedDate);
    dtTitleInspectorDate->setDate(t.inspectorDate);
    dtTitleApprovedDate->setDate(t.approvedDate);
    // The comparison avoids setPlainText when the text is already equal, because setPlainText
    // resets the cursor and clears the undo history.
    if (MemoTitleDrawingNote->toPlainText() != t.drawingNote)
        MemoTitleDrawingNote->setPlainText(t.drawingNote);
}

} // namespace boxcraft
