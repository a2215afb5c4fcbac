#pragma once

// The configurator as the program starts it, over a copy of a catalogue, with a working set of a
// given size: what the benchmarks of whole user actions measure on.
#include "app/ConfigurationFiles.h"
#include "app/Configurator.h"
#include "app/UserMessages.h"
#include "common/UserSettingsStore.h"
#include "data/TDM.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace boxcraft::bench {

struct PrintedMessages : UserMessages
{
    void warning(const QString& text, const QString& caption) override
    {
        std::fprintf(stderr, "warning: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
    void error(const QString& text, const QString& caption) override
    {
        std::fprintf(stderr, "error: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
};

// The configurator as the program starts it over a copy of `catalogue`, with a configuration of
// `rows` working rows saved to a file: terminals filling ten rails, glands on the four sides, loose
// bridges.
struct Program
{
    QTemporaryDir dir;
    std::unique_ptr<UserSettingsStore> store;
    PrintedMessages messages;
    std::unique_ptr<Configurator> root;
    QString file;

    Program(const QString& catalogue, int rows)
    {
        const QString path = dir.filePath(QStringLiteral("VEXO2.FDB"));
        if (!QFile::copy(catalogue, path))
            qFatal("cannot copy the catalogue %s", qPrintable(catalogue));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir().mkpath(dir.filePath(QStringLiteral("Lang")));
        for (const char* name : {"lang_rus.ini", "lang_eng.ini"})
            QFile::copy(QStringLiteral(BOXCRAFT_RESOURCES "/Lang/") + QLatin1String(name),
                        dir.filePath(QStringLiteral("Lang/")) + QLatin1String(name));
        store = std::make_unique<UserSettingsStore>(dir.filePath(QStringLiteral("registry.ini")));
        root = std::make_unique<Configurator>(
            ConfiguratorEnvironment{AppPaths(dir.path()), store.get(), &messages});
        root->FormCreate();
        fill(rows);
        file = dir.filePath(QStringLiteral("configuration.cfg"));
        QString error;
        if (!root->files().SaveToXML(file, &error))
            qFatal("cannot save: %s", qPrintable(error));
    }

    void fill(int rows)
    {
        TDM& dm = root->dm();
        const QVariantList terminals = dm.column(QStringLiteral(
            "SELECT N_TERMINAL_ID FROM ITEMS_TERMINALS WHERE N_TERMINAL_TYPE_ID = 1 AND N_WIDTH > 0 "
            "AND N_DIN_TYPE_ID = 1 ORDER BY N_TERMINAL_ID"));
        const QVariantList glands =
            dm.column(QStringLiteral("SELECT N_ID FROM VVODI WHERE N_SEAL_ID IS NOT NULL ORDER BY N_ID"));
        // Each gland row carries its own gland's item type: a row whose type and item disagree is
        // one the catalogue does not hold, and a load leaves it out.
        const QVariantList glandTypes =
            dm.column(QStringLiteral("SELECT N_TYPE FROM VVODI WHERE N_SEAL_ID IS NOT NULL ORDER BY N_ID"));
        if (terminals.isEmpty() || glands.isEmpty() || glandTypes.size() != glands.size())
            qFatal("the catalogue has no terminals or glands");
        const QString insert = QStringLiteral(
            "INSERT INTO VIRT_CHOOSEN_ITEMS (N_ID, N_TYPE, N_ITEM_ID, N_COUNT, VC_NAME, VEXO_CODE, "
            "V_VALUE_1, "
            "N_VALUE_3, N_VALUE_4, N_WIDTH, N_SECTION, N_OWNER_ID, B_VALUE_1, B_VALUE_3, N_VALUE_5, "
            "N_PARENT_ID, "
            "N_COLOR, N_SORT_LOCAL) VALUES (:ID, :T, :ITEM, :N, :NAME, :CODE, :SIDE, :RAIL, 10, 6.2, 2.5, 1, "
            ":LN, :ET, :M, :PARENT, 128, :SORT)");
        const QStringList sides = {QStringLiteral("Side A"), QStringLiteral("Side B"),
                                   QStringLiteral("Side C"), QStringLiteral("Side D")};
        ActionScope action = dm.action();
        dm.ClearWorkingSet();
        // 300 terminal rows (ten rails of thirty groups, the largest layout), 150 glands, the rest
        // loose bridges of the terminals.
        for (int i = 1; i <= rows; ++i) {
            const bool terminal = i <= rows * 3 / 5;
            const bool gland = !terminal && i <= rows * 9 / 10;
            dm.execute(insert, {{QStringLiteral("ID"), i},
                                {QStringLiteral("T"),
                                 terminal ? 1 : (gland ? glandTypes[i % glands.size()].toInt() : 5)},
                                {QStringLiteral("ITEM"), terminal ? terminals[i % terminals.size()]
                                                                  : (gland ? glands[i % glands.size()] : 0)},
                                {QStringLiteral("N"), terminal ? 1 + i % 4 : 1},
                                {QStringLiteral("NAME"), QStringLiteral("item %1").arg(i)},
                                {QStringLiteral("CODE"), QStringLiteral("C%1").arg(i)},
                                {QStringLiteral("SIDE"), gland ? sides[i % 4] : QString()},
                                {QStringLiteral("RAIL"), terminal ? 1 + (i - 1) % 10 : 0},
                                {QStringLiteral("LN"), gland ? i % 2 : 0},
                                {QStringLiteral("ET"), gland ? (i / 2) % 2 : 0},
                                {QStringLiteral("M"), gland ? 400 : (terminal ? 0 : 101)},
                                {QStringLiteral("PARENT"), terminal || gland ? 0 : 1 + i % (rows * 3 / 5)},
                                {QStringLiteral("SORT"), i}});
        }
        dm.NumberLegend();
        if (!action.commit())
            qFatal("cannot fill the working set: %s", qPrintable(dm.lastError()));
        dm.reopenWorkingSetTables();
    }
};

} // namespace boxcraft::bench
