#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace boxcraft {

class EnclosureController;
class MemTableColumns;
class ThermalPort;
struct AppState;

// The content of the Enclosure page: the material, the list of enclosures that hold the
// configuration (red: the glands do not fit, green: the preselected first fit), room for the
// side previews and the options, and the type code bar at the bottom.
class EnclosurePage : public QWidget
{
    Q_OBJECT
public:
    EnclosurePage(EnclosureController& controller, AppState& state, QWidget* parent = nullptr);

    // The gland side previews go under the list, the options beside it.
    void setSidePreviews(QWidget* previews);
    void setOptionsPanel(QWidget* options);
    // Where the continuity plate box stands while this page is the last one shown.
    QVBoxLayout* continuityPlateHost() const { return m_continuityHost; }

    QTableView* grid() const { return DBGridEhEnclosures; }
    QLineEdit* codeField() const { return edCode; }
    // Selects the whole code and copies it to the clipboard.
    void btCopyCodeToBufferClick();

    // The state's material and the offshore columns shown again.
    void showMaterial();
    // The heat check that fills the list's heat column; its figures changed.
    void setThermal(ThermalPort* thermal) { m_thermal = thermal; }
    void showHeatColumn();

private:
    void showOffshoreColumns();

    EnclosureController& m_controller;
    AppState& m_state;
    ThermalPort* m_thermal = nullptr;
    QComboBox* cbMaterial = nullptr;
    QTableView* DBGridEhEnclosures = nullptr;
    MemTableColumns* m_columns = nullptr;
    QWidget* PanelEnclosures = nullptr;
    QVBoxLayout* m_previewsHost = nullptr;
    QVBoxLayout* m_optionsHost = nullptr;
    QVBoxLayout* m_continuityHost = nullptr;
    QLineEdit* edCode = nullptr;
    QPushButton* btCopyCodeToBuffer = nullptr;
};

} // namespace boxcraft
