#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace boxcraft {

class PassportSource;
struct PassportFields;
struct PassportTexts;

// The Passport page (TabSheet13): production date, serial numbers, quantity and article of the
// passport, and "Generate passport file", which writes the .docx (and a PDF beside it when
// LibreOffice is there and it is asked for) and opens it.
class PassportPage : public QWidget
{
    Q_OBJECT
public:
    PassportPage(PassportSource& source, PassportFields& fields, QWidget* parent = nullptr);

    // Where the save dialog starts, and where it ended (the folder used last).
    void setDialogFolder(std::function<QString()> startFolder, std::function<void(const QString&)> chosen);
    // How a written file is shown (default: the desktop's application for it), a file is asked
    // for (default: the save dialog) and a failure told (default: a message box).
    void setOpener(std::function<void(const QString&)> open) { m_open = std::move(open); }
    void setFileChooser(std::function<QString(const QString& suggested)> choose)
    {
        m_choose = std::move(choose);
    }
    void setWarner(std::function<void(const QString&)> warn) { m_warn = std::move(warn); }

    // The fields shown again from the state.
    void showState();
    // "Generate passport file": asks where, then generateTo().
    void generate();
    // Writes the passport (and its PDF when asked for) to `docxPath`; true when everything was
    // written, and then the .docx is opened.
    bool generateTo(const QString& docxPath);
    // The name the dialog offers.
    QString suggestedFileName() const;

    QDateEdit* dtPassportProductionDate;
    QLineEdit* edPassportSerialNumbers;
    QLineEdit* edPassportQuantity;
    QLineEdit* edPassportArticle;
    QCheckBox* cbPassportPdf;
    QPushButton* btGeneratePassport;
    QLabel* LabelPassportResult;

private:
    PassportTexts texts() const;

    PassportSource& m_source;
    PassportFields& m_fields;
    std::function<QString()> m_startFolder;
    std::function<void(const QString&)> m_chosen;
    std::function<void(const QString&)> m_open;
    std::function<QString(const QString&)> m_choose;
    std::function<void(const QString&)> m_warn;
    QLabel* m_fileWord;
    QLabel* m_fileTypes;
    QLabel* m_noOffice;
    QLabel* m_written;
    QLabel* m_templateMissing;
    QLabel* m_templateUnreadable;
    QLabel* m_noTable;
    QLabel* m_tableNotInRow;
    QLabel* m_notWritten;
    QLabel* m_pdfFailed;
};

} // namespace boxcraft
