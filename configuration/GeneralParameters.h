#pragma once

#include <QString>
#include <QStringList>

namespace boxcraft {

// A drop-down choice as the logic sees it: the items and the selected index (-1: none).
struct Choice
{
    QStringList items;
    int index = -1;

    QString text() const { return items.value(index); }
    void select(int i) { index = (i >= 0 && i < items.size()) ? i : -1; }
    bool selectText(const QString& t)
    {
        const int i = int(items.indexOf(t));
        select(i);
        return i >= 0;
    }
    void setItems(const QStringList& list)
    {
        items = list;
        if (index >= items.size())
            index = -1;
    }
};

// The five marking texts of the General parameters page: gas and dust marking in the wording of
// each certification scheme. They hold what was computed or loaded last.
struct ExMarkingFields
{
    QString edTRTS;
    QString edATEX;
    QString edIEC;
    QString edCertificate_DustTRTS;
    QString edCertificate_DustATEX;

    bool operator==(const ExMarkingFields&) const = default;
};

// The general requirements of the configuration, as the General parameters page shows them.
struct GeneralParameters
{
    Choice exType;
    Choice tempUp;
    Choice tempDown;
    Choice ipClass;
    Choice material;
    bool atex = true;
    bool iecex = true;
    bool trts = true;
    ExMarkingFields marking;

    static QStringList junctionBoxExTypes()
    {
        return {QStringLiteral("Ex e"), QStringLiteral("Ex i"), QStringLiteral("Ex e i")};
    }
    static QStringList controlStationExTypes() { return {QStringLiteral("Ex ed")}; }
    static QStringList lowerTemperatures()
    {
        // "-30" twice is how the list has always read; the index, not the text, is saved in files.
        return {QStringLiteral("-60"), QStringLiteral("-55"), QStringLiteral("-50"), QStringLiteral("-40"),
                QStringLiteral("-30"), QStringLiteral("-30"), QStringLiteral("-20"), QStringLiteral("-10")};
    }
    static QStringList materials()
    {
        return {QStringLiteral("Stainless steel enclosure without flange"),
                QStringLiteral("Stainless steel enclosure with flange"),
                QStringLiteral("Stainless steel enclosure with door"), QStringLiteral("Polyester enclosure"),
                QStringLiteral("Aluminium enclosure")};
    }
    static QStringList ipClasses()
    {
        return {QStringLiteral("IP66"), QStringLiteral("IP67"), QStringLiteral("IP68"),
                QStringLiteral("IP69")};
    }

    GeneralParameters()
    {
        exType.setItems(junctionBoxExTypes());
        exType.select(0);
        tempDown.setItems(lowerTemperatures());
        tempDown.select(0);
        ipClass.setItems(ipClasses());
        ipClass.select(0);
        material.setItems(materials());
        material.select(0);
        fillUpperTemperatures(false);
    }

    // Refills the upper temperature list for the product kind and Ex type and selects "60".
    void fillUpperTemperatures(bool controlStationMode)
    {
        QStringList items = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                             QStringLiteral("40"), QStringLiteral("45"), QStringLiteral("50"),
                             QStringLiteral("55"), QStringLiteral("60")};
        if (!controlStationMode && exType.text() == QLatin1String("Ex i"))
            items << QStringLiteral("75") << QStringLiteral("90");
        tempUp.items = items;
        tempUp.selectText(QStringLiteral("60"));
    }
};

} // namespace boxcraft
