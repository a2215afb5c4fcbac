// Guards the side-panel settings in options.ini: defaults for missing or bad values, and a
// faithful round trip of what the window writes at close.
#include "app/MainWindowOptions.h"
#include "common/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace boxcraft;

// A missing file and a file whose values cannot be read must both give the same defaults: both
// panels hidden and both widths 100.
TEST(MainWindowOptions, MissingOrBadValuesGiveHiddenPanelsOfWidth100)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("options.ini"));
    const MainWindowOptions none = MainWindowOptions::read(IniFile(path));
    EXPECT_FALSE(none.specificationPanelVisible);
    EXPECT_FALSE(none.pmPanelVisible);
    EXPECT_EQ(none.specificationPanelWidth, 100);
    EXPECT_EQ(none.pmPanelWidth, 100);

    // The file is written as raw bytes so the bad values reach the reader exactly as typed. None
    // of them is a boolean or a positive number: "yes please", an empty value, a width of -40 and
    // the word "wide".
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[Options]\nPanelSpecificationVisible=yes please\nPanelSpecificationWidth=-40\nPanelPMWidth=wide\n"
        "PanelPMVisible=\n");
    f.close();
    const MainWindowOptions bad = MainWindowOptions::read(IniFile(path));
    EXPECT_FALSE(bad.specificationPanelVisible);
    EXPECT_EQ(bad.specificationPanelWidth, 100);
    EXPECT_EQ(bad.pmPanelWidth, 100);
    EXPECT_FALSE(bad.pmPanelVisible);
}

// A value in another section is written first, so the last check proves that o.write leaves the
// rest of options.ini alone. pmPanelVisible keeps its default of false.
TEST(MainWindowOptions, WrittenValuesReadBackAndKeepTheVersion)
{
    QTemporaryDir dir;
    IniFile file(dir.filePath(QStringLiteral("options.ini")));
    ASSERT_TRUE(file.writeString(QStringLiteral("confVersion"), QStringLiteral("Caption"),
                                 QStringLiteral("v 2.40.10.2.62")));
    MainWindowOptions o;
    o.specificationPanelVisible = true;
    o.specificationPanelWidth = 320;
    o.pmPanelWidth = 180;
    ASSERT_TRUE(o.write(file));

    const MainWindowOptions back = MainWindowOptions::read(file);
    EXPECT_TRUE(back.specificationPanelVisible);
    EXPECT_EQ(back.specificationPanelWidth, 320);
    EXPECT_FALSE(back.pmPanelVisible);
    EXPECT_EQ(back.pmPanelWidth, 180);
    // A true flag is stored as the text "True".
    EXPECT_EQ(file.readString(QStringLiteral("Options"), QStringLiteral("PanelSpecificationVisible")),
              QStringLiteral("True"));
    EXPECT_EQ(MainWindowOptions::readVersion(file), QStringLiteral("v 2.40.10.2.62"));
}
