// Guards the INI files: values survive rewrites, and bad or missing files read as defaults.
#include "common/IniFile.h"
#include "common/UserSettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace boxcraft;

namespace {
// Writes the bytes exactly as given, with no encoding step. A failed open ends only this helper,
// so the calling test goes on and then fails on its later checks.
void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

// Nothing exists at the path, so each read must give back the default that was passed to it.
TEST(IniFile, MissingFileReadsAsDefaults)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("Options"), QStringLiteral("X"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Options"), QStringLiteral("W"), 100), 100);
    EXPECT_FALSE(ini.readBool(QStringLiteral("Options"), QStringLiteral("V"), false));
}

TEST(IniFile, GarbageValuesFallBackToDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("o.ini"));
    // The first line comes before any section header, "12abc" is not a whole integer, "maybe" is
    // neither truth value, and the last line's key is two control characters. Reading must get
    // past all of these and still find T and N.
    writeText(path, "garbage line without section\n[Options]\nW=12abc\nV=maybe\nT=true\nN=0\n\x01\x02=\n");
    IniFile ini(path);
    // 100 comes back because "12abc" is not read as 12.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Options"), QStringLiteral("W"), 100), 100);
    // A default of true shows that "maybe" is not taken as false.
    EXPECT_TRUE(ini.readBool(QStringLiteral("Options"), QStringLiteral("V"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("options"), QStringLiteral("t"), false)) << "names ignore case";
    // The default of true shows that "0" reads as false rather than being rejected.
    EXPECT_FALSE(ini.readBool(QStringLiteral("Options"), QStringLiteral("N"), true));
}

TEST(IniFile, WriteKeepsOtherSectionsAndReadsBackFromAFreshOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("o.ini"));
    // Two sections are already on disk, and the writes below must leave the caption and the width
    // as they were.
    writeText(path, "[confVersion]\nCaption=v 2.40\n\n[Options]\nPanelPMWidth=250\n");
    IniFile writer(path);
    // The text stored for true is "True", as the read-back below expects.
    ASSERT_TRUE(writer.writeBool(QStringLiteral("Options"), QStringLiteral("PanelPMVisible"), true));
    // The section and key are in Cyrillic and the value holds " = ". The read-back expects the
    // whole value, so only the first '=' of the line separates key from value.
    ASSERT_TRUE(
        writer.writeString(QStringLiteral("Новый"), QStringLiteral("Ключ"), QStringLiteral("Значение = 1")));

    // A second object on the same path, so the checks read what reached the file and not what the
    // writer holds.
    IniFile reader(path);
    EXPECT_EQ(reader.readString(QStringLiteral("confVersion"), QStringLiteral("Caption")),
              QStringLiteral("v 2.40"));
    EXPECT_EQ(reader.readInteger(QStringLiteral("Options"), QStringLiteral("PanelPMWidth"), 0), 250);
    EXPECT_EQ(reader.readString(QStringLiteral("Options"), QStringLiteral("PanelPMVisible")),
              QStringLiteral("True"));
    EXPECT_EQ(reader.readString(QStringLiteral("Новый"), QStringLiteral("Ключ")),
              QStringLiteral("Значение = 1"));
}

TEST(UserSettingsStore, CreatesItsFolderOnFirstWrite)
{
    QTemporaryDir dir;
    // The subfolder does not exist yet. The read before any write returns the default, and the
    // write must create the folder.
    UserSettingsStore store(dir.filePath(QStringLiteral("VexoConfigurator/registry.ini")));
    EXPECT_EQ(store.readString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("1")),
              QStringLiteral("1"));
    ASSERT_TRUE(
        store.writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0")));
    // The store is reopened through the first store's filePath(), so the value must have reached
    // that file.
    UserSettingsStore again(store.filePath());
    EXPECT_EQ(again.readString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("1")),
              QStringLiteral("0"));
}

TEST(IniDocument, RewriteKeepsEveryLineItRead)
{
    // The texts hold stray lines, a line with no key before '=', blanks around keys and values,
    // values with '=' and quotes, a repeated section and an indented header. None of these may
    // change in a read and a rewrite.
    const char* texts[] = {
        "",
        "; comment only\n",
        "stray text\n=no key\n[A]\nk=v\n",
        // One text in two literals (in parentheses, so no compiler takes them for two elements).
        ("[A]\n  Key With Blanks  =  value with blanks  \n;k=commented\nno equals "
         "sign\n\n\n[B]\nx=\"quoted\" "
         "= a\n"),
        "[Section]\nItem[0,3,1]=a=b=c\nItem[0]=\nColumn[12]= Значение \n",
        "[A]\nk=first\n[A]\nk=second\nother=z\n",
        "  [Indented]  \nk=v\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const QString original = QString::fromUtf8(text);
        // fromText followed by toText, with no change in between, must give back the exact text,
        // the empty one included.
        EXPECT_EQ(IniDocument::fromText(original).toText(), original);
    }
}

// One setValue call: the text before it, the section, key and value passed, and the whole text
// expected after it.
struct SetCase
{
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

TEST(IniDocument, SetValueChangesOnlyItsOwnLine)
{
    // In the first case "K" finds "k" and the line becomes "k=new": the key keeps its spelling and
    // the blanks around '=' go. In the second case the value of " k = v" is " v", everything after
    // '=', so setting " v" changes nothing and the line stays as read. New keys go after the
    // section's last entry, ahead of trailing comments and blank lines. A line break in a value
    // becomes a blank.
    const SetCase cases[] = {
        {"value replaced in place", "; c\n[A]\nk = old\nz=1\n", "A", "K", "new", "; c\n[A]\nk=new\nz=1\n"},
        {"same value leaves the line as read", "[A]\n k = v\n", "A", "k", " v", "[A]\n k = v\n"},
        {"new key after the last entry, before the blank line", "[A]\nk=v\n; end of A\n\n[B]\n", "a", "n",
         "w", "[A]\nk=v\nn=w\n; end of A\n\n[B]\n"},
        {"new key in an empty section", "[A]\n\n[B]\nx=1\n", "A", "n", "w", "[A]\nn=w\n\n[B]\nx=1\n"},
        {"new section set apart by a blank line", "[A]\nk=v\n", "B", "n", "w", "[A]\nk=v\n\n[B]\nn=w\n"},
        {"new section after a closing blank line", "[A]\nk=v\n\n", "B", "n", "w", "[A]\nk=v\n\n[B]\nn=w\n"},
        {"first of two equal keys is set", "[A]\nk=1\nk=2\n", "A", "k", "3", "[A]\nk=3\nk=2\n"},
        {"key of a repeated section found in its second block", "[A]\nk=1\n[A]\nm=2\n", "A", "m", "5",
         "[A]\nk=1\n[A]\nm=5\n"},
        {"a line break cannot split the file", "", "A", "k", "one\ntwo", "[A]\nk=one two\n"},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument doc = IniDocument::fromText(QString::fromUtf8(c.before));
        doc.setValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        EXPECT_EQ(doc.toText(), QString::fromUtf8(c.after));
    }
}

TEST(IniDocument, RepeatedNamesReadTheFirstOccurrence)
{
    // "[a]" is the same section as "[A]". k reads 1 from the first line, m is found in the second
    // block, and sections() names the section once, as first spelt.
    const IniDocument doc = IniDocument::fromText(QStringLiteral("[A]\nk=1\nk=2\n[a]\nk=3\nm=4\n"));
    EXPECT_EQ(doc.value(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
    EXPECT_EQ(doc.value(QStringLiteral("A"), QStringLiteral("m")), QStringLiteral("4"));
    EXPECT_EQ(doc.sections(), QStringList{QStringLiteral("A")});
}
