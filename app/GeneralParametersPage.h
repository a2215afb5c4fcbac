#pragma once

#include "app/PageFrame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QToolButton;

namespace boxcraft {

class MainController;
struct Choice;

// The General parameters page: product kind, Ex type, ambient temperatures, IP class, the
// configuration file and the maker's contacts page. The controls show the general parameters; user changes go
// to the controller.
class GeneralParametersPage : public PageFrame
{
    Q_OBJECT
public:
    GeneralParametersPage(MainController& controller, QWidget* parent = nullptr);

    // Shows the state again without running any change reaction.
    void showState();
    void showContactsPage(const QString& path);

    QToolButton* sbtControlStation;
    QToolButton* sbtJunctionBox;
    QComboBox* cbExType;
    QComboBox* cbTempDown;
    QComboBox* cbTempUp;
    QComboBox* cbIPClass;
    // The marking texts, read-only: they follow the Ex type, the upper temperature, the IP class
    // and the product kind.
    QLineEdit* edTRTS;
    QLineEdit* edATEX;
    QLineEdit* edIEC;
    QLineEdit* edCertificate_DustTRTS;
    QLineEdit* edCertificate_DustATEX;
    // The certificates asked for; hidden, they follow the type plates.
    QCheckBox* CheckBoxATEX;
    QCheckBox* CheckBoxTRTS;
    QCheckBox* CheckBoxIECEX;
    // The configuration saved to a file and loaded from one.
    QPushButton* btSaveEnclosure;
    QPushButton* btLoadEnclosure;
    QTextBrowser* contactsBrowser;

signals:
    void saveRequested();
    void loadRequested();

private:
    static void showChoice(QComboBox* combo, const Choice& choice);

    MainController& m_controller;
};

} // namespace boxcraft
