#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace boxcraft {

class MemTable;
class PlatesController;
class TfrmColorChoose;
struct AppState;

// The plates and options of the Enclosure page: two tag plates, the type plates, brackets,
// mounting plate, lid screw, hinge, painting with its colour, the surface and the flange count.
// Every control shows the state (state.options) and hands the user's change to the controller,
// which writes the rows and the type code; the panel then shows the state again. Lists show the
// texts of the interface language for the items the state holds.
class EnclosureOptionsPanel : public QWidget
{
    Q_OBJECT
public:
    // `colours` is the RAL colour list of the colour chooser.
    EnclosureOptionsPanel(PlatesController& controller, AppState& state, MemTable* colours,
                          QWidget* parent = nullptr);

    // Shows the state again without running any change handler (after a change of language too).
    void showState();

    QCheckBox* mountingPlateBox() const { return m_mountingPlate; }
    QLineEdit* colourEdit() const { return m_colourEdit; }
    QToolButton* colourButton() const { return m_colourButton; }
    TfrmColorChoose* colourChooser();

private:
    struct TagPlateControls
    {
        QGroupBox* box = nullptr;
        QLineEdit* height = nullptr;
        QLineEdit* width = nullptr;
        QComboBox* material = nullptr;
        QComboBox* fixing = nullptr;
        QComboBox* colours = nullptr;
        QLineEdit* text = nullptr;
    };
    QGroupBox* buildTagPlate(int plate);
    QWidget* buildOptions();
    void chooseColour();
    // Fills a list with the state's items, each shown in the interface language.
    void showChoice(QComboBox* list, const QStringList& items, int index, const QStringList& designItems);

    PlatesController& m_controller;
    AppState& m_state;
    MemTable* m_colours;
    TfrmColorChoose* m_chooser = nullptr;

    TagPlateControls m_tag[2];
    QComboBox* m_typePlateMaterial = nullptr;
    QComboBox* m_typePlateAtex = nullptr;
    QComboBox* m_typePlateTrts = nullptr;
    QCheckBox* m_brackets = nullptr;
    QCheckBox* m_mountingPlate = nullptr;
    QCheckBox* m_lidScrew = nullptr;
    QCheckBox* m_hinge = nullptr;
    QCheckBox* m_painting = nullptr;
    QLineEdit* m_colourEdit = nullptr;
    QToolButton* m_colourButton = nullptr;
    QGroupBox* m_surfaceGroup = nullptr;
    QComboBox* m_surface = nullptr;
    QGroupBox* m_flangesGroup = nullptr;
    QComboBox* m_flanges = nullptr;
};

} // namespace boxcraft
