#pragma once

#include "app/PageFrame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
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
    // The recent configuration files, most recent first, in the Recent button's menu.
    void showRecentFiles(const QStringList& files);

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
    // The configuration: a new one, saved to its file or to another, loaded from a file or from
    // one of the recent files.
    QPushButton* btNewConfiguration;
    QPushButton* btSaveEnclosure;
    QPushButton* btSaveConfigurationAs;
    QPushButton* btLoadEnclosure;
    QPushButton* btRecentConfigurations;
    QMenu* recentMenu;
    QTextBrowser* contactsBrowser;

signals:
    // A product kind button was clicked; the window decides whether the switch goes ahead.
    void productKindRequested(bool controlStation);
    void newRequested();
    void saveRequested();
    void saveAsRequested();
    void loadRequested();
    void recentFileRequested(const QString& path);

private:
    static void showChoice(QComboBox* combo, const Choice& choice);

    MainController& m_controller;
};

} // namespace boxcraft
