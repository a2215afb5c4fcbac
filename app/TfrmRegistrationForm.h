#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace boxcraft {

struct RegistrationDetails;

// The customer registration form: eight details in a group box, Apply and Skip. It shows and
// edits the details it is given; the same form is the first-start modal window and, later, a
// borderless part of the Title Block page.
class TfrmRegistrationForm : public QDialog
{
    Q_OBJECT
public:
    TfrmRegistrationForm(RegistrationDetails& details, QWidget* parent = nullptr);

    // Shows the details again (after they were read from the store or a file).
    void showDetails();
    // A part of another window: no frame, no Skip, the caption over the details.
    void embedIn(QWidget* panel);

    // The height of the explanation above the rows (why the form asks, that nothing is required).
    static constexpr int kWhyHeight = 66;

    QGroupBox* gbRegInfo;
    QLabel* LabelRegWhy;
    QLineEdit* edRegObject;
    QLineEdit* edRegBuilding;
    QLineEdit* edRegOrganization;
    QLineEdit* edRegTIN;
    QLineEdit* edRegUserName;
    QLineEdit* edRegEMail;
    QLineEdit* edRegPhone;
    QLineEdit* edRegClientCode;
    QPushButton* btRegApply;
    QPushButton* btRegSkip;

signals:
    void applyRequested();
    void skipRequested();
    // The user typed into one of the details.
    void detailsEdited();

public slots:
    // Esc leaves the modal form as Skip does; the embedded form stays.
    void reject() override;

private:
    RegistrationDetails& m_details;
    bool m_embedded = false;
};

} // namespace boxcraft
