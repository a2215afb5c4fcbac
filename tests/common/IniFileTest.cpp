// Guards the INI files: values survive rewrites, and bad or missing files read as defaults.
#include "common/IniFile.h"
#include "common/UserSettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace boxcraft;

namespace {
void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

TEST(IniFile, MissingFileReadsAsDefaults)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("Options"), QStringLiteral("X"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Options"), QStringLiteral("W"), 100), 100);
    EXPECT_FALSE(ini.readBool(QStringLiteral("Options"), QStringLiteral("V"), false));
}

TEST(IniFile, GarbageValuesFallBackToDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("o.ini"));
    writeText(path, "garbage line without section\n[Options]\nW=12abc\nV=maybe\nT=true\nN=0\n\x01\x02=\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Options"), QStringLiteral("W"), 100), 100);
    EXPECT_TRUE(ini.readBool(QStringLiteral("Options"), QStringLiteral("V"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("options"), QStringLiteral("t"), false)) << "names ignore case";
    EXPECT_FALSE(ini.readBool(QStringLiteral("Options"), QStringLiteral("N"), true));
}

TEST(IniFile, WriteKeepsOtherSectionsAndReadsBackFromAFreshOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("o.ini"));
    writeText(path, "[confVersion]\nCaption=v 2.40\n\n[Options]\nPanelPMWidth=250\n");
    IniFile writer(path);
    ASSERT_TRUE(writer.writeBool(QStringLiteral("Options"), QStringLiteral("PanelPMVisible"), true));
    ASSERT_TRUE(writer.writeString(QStringLiteral("Новый"), QStringLiteral("Ключ"), QStringLiteral("Значение = 1")));

    IniFile reader(path);
    EXPECT_EQ(reader.readString(QStringLiteral("confVersion"), QStringLiteral("Caption")), QStringLiteral("v 2.40"));
    EXPECT_EQ(reader.readInteger(QStringLiteral("Options"), QStringLiteral("PanelPMWidth"), 0), 250);
    EXPECT_EQ(reader.readString(QStringLiteral("Options"), QStringLiteral("PanelPMVisible")), QStringLiteral("True"));
    EXPECT_EQ(reader.readString(QStringLiteral("Новый"), QStringLiteral("Ключ")), QStringLiteral("Значение = 1"));
}

TEST(UserSettingsStore, CreatesItsFolderOnFirstWrite)
{
    QTemporaryDir dir;
    UserSettingsStore store(dir.filePath(QStringLiteral("VexoConfigurator/registry.ini")));
    EXPECT_EQ(store.readString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("1")),
              QStringLiteral("1"));
    ASSERT_TRUE(store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0")));
    UserSettingsStore again(store.filePath());
    EXPECT_EQ(again.readString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("1")),
              QStringLiteral("0"));
}
