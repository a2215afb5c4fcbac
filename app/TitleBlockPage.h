#pragma once

#include "app/PageFrame.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace boxcraft {

struct TitleBlock;

// The Title Block page: the texts of the drawing's title block, filled top to bottom, and beside
// them the panel that holds the embedded customer registration form.
class TitleBlockPage : public PageFrame
{
    Q_OBJECT
public:
    TitleBlockPage(TitleBlock& titleBlock, QWidget* parent = nullptr);

    // Shows the title block again (start-up emptied names, a loaded configuration).
    void showState();
    QWidget* PanelRegInfo() const { return m_regPanel; }

    QLineEdit* edTitleProjectName[4];
    QLineEdit* edTitleDrawingName[2];
    QLineEdit* edTitleTypeText[2];
    QLineEdit* edTitleCompanyName[2];
    QLineEdit* edTitleSpecification[2];
    QLineEdit* edTitleDesigned[2];
    QLineEdit* edTitleInspector[2];
    QLineEdit* edTitleApproved[2];
    QDateEdit* dtTitleDesignedDate;
    QDateEdit* dtTitleInspectorDate;
    QDateEdit* dtTitleApprovedDate;
    QPlainTextEdit* MemoTitleDrawingNote;

signals:
    // The user changed a text or date of the title block.
    void edited();

private:
    TitleBlock& m_titleBlock;
    QWidget* m_regPanel;
};

} // namespace boxcraft
