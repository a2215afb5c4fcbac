#pragma once

#include "thermal/HeatCheck.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace boxcraft {

class ThermalController;

// The rows of circuits of the heat check: what each carries and loses. Edits of the inputs go to
// the controller; the titles are set by translation (setHeaderData).
class HeatTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        Name,
        Count,
        Current,
        Section,
        Stranding,
        Length,
        Conductors,
        LoadFactor,
        DeviceLoss,
        RatedCurrent,
        Loss,
        ColumnCount
    };

    explicit HeatTableModel(ThermalController& controller, QObject* parent = nullptr);

    // The words rows are named with: the bar slots (PE A, screen A, ... screen D) and the
    // conductor classes (1, 2, 5, 6), in the interface language.
    void setWords(const QStringList& barSlots, const QStringList& strandings);
    // Rows named in Russian (1) or English (2), as the catalogue names them.
    void setLanguage(int language) { m_language = language; }
    // The controller's result again: values in place when the rows stay, else a new set of rows.
    void refresh();
    const heat::Circuit* circuit(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

    QString strandingName(int stranding) const;

private:
    ThermalController& m_controller;
    QList<heat::Circuit> m_rows;
    QStringList m_titles;
    QStringList m_barSlots;
    QStringList m_strandings;
    int m_language = 2;
};

} // namespace boxcraft
