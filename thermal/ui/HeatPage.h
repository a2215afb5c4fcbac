#pragma once

#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace boxcraft {

class EnclosurePort;
class HeatTableModel;
class ThermalController;
class UtilisationBar;

// The Heat page: one row per terminal group, bar and control element with what it carries, the
// utilisation of the enclosure per temperature class, the verdict in one sentence and the advice,
// of which an enclosure is taken as the user's choice of it. Its texts are hidden labels of the
// page, translated with the window.
class HeatPage : public QWidget
{
    Q_OBJECT
public:
    HeatPage(ThermalController& controller, EnclosurePort& enclosure, QWidget* parent = nullptr);

    // The controller's result shown again, its sentences composed from the words in the interface
    // language (after every translation too).
    void showResult();
    // The interface language (1 Russian, 2 English): the rows' names follow it.
    void setLanguage(int language);
    QTableView* grid() const { return gridHeat; }
    QString verdict() const;
    QListWidget* adviceList() const { return lbAdvice; }
    // Takes the enclosure of the selected advice, as a choice of it in the list.
    bool chooseSelectedEnclosure();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString text(QLabel* label) const;

    ThermalController& m_controller;
    EnclosurePort& m_enclosure;
    HeatTableModel* m_model = nullptr;
    bool m_stale = true;

    QLabel* LabelHeatHeader = nullptr;
    QTableView* gridHeat = nullptr;
    QGroupBox* gbHeatUtilisation = nullptr;
    std::array<UtilisationBar*, 4> m_bars{};
    QLabel* LabelHeatVerdict = nullptr;
    QLabel* LabelHeatLossSplit = nullptr;
    QGroupBox* gbHeatAdvice = nullptr;
    QListWidget* lbAdvice = nullptr;
    QPushButton* btHeatChooseEnclosure = nullptr;

    // The words the page composes its sentences from (hidden; translated with the window).
    QLabel* LabelHeatHeaderText = nullptr;
    QLabel* LabelHeatNoEnclosure = nullptr;
    QLabel* LabelHeatHolds = nullptr;
    QLabel* LabelHeatFails = nullptr;
    QLabel* LabelHeatAmbientAbove = nullptr;
    QLabel* LabelHeatNoFigures = nullptr;
    QLabel* LabelHeatOverRated = nullptr;
    QLabel* LabelHeatMissingData = nullptr;
    QLabel* LabelHeatHighest = nullptr;
    QLabel* LabelHeatNoneHolds = nullptr;
    QLabel* LabelHeatLosses = nullptr;
    QLabel* LabelHeatBar = nullptr;
    QLabel* LabelHeatAdviceEnclosure = nullptr;
    QLabel* LabelHeatAdviceConductor = nullptr;
    QLabel* LabelHeatAdviceClass = nullptr;
    QLabel* LabelHeatNoAdvice = nullptr;
    QLabel* LabelHeatWatt = nullptr;
    QComboBox* cbHeatBarSlots = nullptr;
    QComboBox* cbHeatStrandings = nullptr;
};

// One temperature class's bar: how much of what the enclosure may dissipate the losses take;
// green below 80 %, amber up to 100 %, red above.
class UtilisationBar : public QWidget
{
    Q_OBJECT
public:
    explicit UtilisationBar(QWidget* parent = nullptr);
    // `utilisation` 1 is the limit (infinite: nothing is allowed); `caption` is drawn on the bar.
    void show(const QString& className, double utilisation, const QString& caption);
    static QColor colour(double utilisation);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_class;
    double m_utilisation = 0;
    QString m_caption;
};

} // namespace boxcraft
