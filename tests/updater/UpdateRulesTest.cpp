// Guards the updater's rules: progress units, which server file names are taken, the addresses and the
// [Update] settings.
#include "updater/UpdateRules.h"
#include "common/IniFile.h"
#include "updater/UpdateSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace boxcraft;
using namespace boxcraft::updater;

// Each case is a byte count divided by 100000 and rounded to the nearest whole unit, with an exact
// half going to the even neighbour: 50000 is 0.5 and gives 0, 150000 is 1.5 and gives 2, 250000 is
// 2.5 and gives 2, and 1150000 is 11.5 and gives 12. A count just past a half, such as 50001,
// rounds up to 1, and a negative count gives 0.
TEST(UpdateRules, ProgressCountsHundredThousandsRoundingHalvesToEven)
{
    const struct
    {
        qint64 bytes;
        int units;
    } cases[] = {
        {-1, 0},     {0, 0},      {49999, 0},  {50000, 0},  {50001, 1},    {150000, 2},   {250000, 2},
        {250001, 3}, {350000, 4}, {449999, 4}, {450000, 4}, {1000000, 10}, {1050000, 10}, {1150000, 12},
    };
    // The byte count is streamed into the failure message so a failing case can be told from the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(progressUnits(c.bytes), c.units) << c.bytes << " bytes";
}

// Letters beyond ASCII and inner spaces are accepted. The length limit is 255 bytes of UTF-8, not
// 255 characters: 128 copies of a two-byte letter make 256 bytes and are refused. Empty names, the
// dot entries, either slash, trailing or leading dots, control characters, the bidirectional
// override and the line separator are all refused.
TEST(UpdateRules, OnlyPlainFileNamesAreTaken)
{
    const struct
    {
        QString name;
        // True when isPlainFileName accepts the name.
        bool taken;
    } cases[] = {
        {QStringLiteral("boxcraft-2.5.0.zip"), true},
        {QStringLiteral("Setup Vexo 2.5.exe"), true},
        {QStringLiteral("конфигуратор-2.5.zip"), true},
        {QStringLiteral("a"), true},
        {QString(QChar(u'x')).repeated(255), true},
        {QString(QChar(u'x')).repeated(256), false},
        {QString(QChar(u'ж')).repeated(128), false}, // 256 bytes in UTF-8
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("../x"), false},
        {QStringLiteral("/etc/x"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("..\\x"), false},
        {QStringLiteral("x.."), false},
        {QStringLiteral(".hidden"), false},
        {QStringLiteral("package.zip\n"), false},
        {QStringLiteral("package.zip\r"), false},
        {QStringLiteral("a\tb"), false},
        {QStringLiteral("a") + QChar(0x7f), false},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
        {QStringLiteral("setup") + QChar(0x202e) + QStringLiteral("piz.exe"),
         false},                                      // right-to-left override
        {QStringLiteral("a") + QChar(0x2028), false}, // line separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPlainFileName(c.name), c.taken) << c.name.toStdString();
}

// A true flag is written as "-1", not "1".
TEST(UpdateRules, FlagsAreWrittenAsTheWindowsProgramWroteThem)
{
    EXPECT_EQ(flagText(true), QStringLiteral("-1"));
    EXPECT_EQ(flagText(false), QStringLiteral("0"));
}

// A resource path is appended below the base folder. A package name goes under PM/ as a single
// path segment: its space becomes %20, and its "?" and "#" become %3F and %23, so they cannot
// begin a query or a fragment.
TEST(UpdateRules, AddressesLieBelowTheBaseAndTheNameIsOneSegment)
{
    const QUrl base(QStringLiteral("https://example.org/vexo/"));
    EXPECT_EQ(resourceAddress(base, QStringLiteral("PM/version")).toString(),
              QStringLiteral("https://example.org/vexo/PM/version"));
    EXPECT_EQ(packageAddress(base, QStringLiteral("Setup 2.5.exe")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://example.org/vexo/PM/Setup%202.5.exe"));
    EXPECT_EQ(packageAddress(base, QStringLiteral("a?b#c.zip")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://example.org/vexo/PM/a%3Fb%23c.zip"));
}

// The defaults are a 15000 ms timeout and 1024 MB, which is 1073741824 bytes. MaxDownloadMB=2
// gives 2 * 1024 * 1024 = 2097152 bytes. Addresses with the file or ftp scheme, and text that is
// no address, leave baseUrl invalid. A timeout of zero or one that is not a number falls back to
// the default, one above the limit is cut to kMaxTimeoutMs, and a negative size falls back to the
// default.
TEST(UpdateSettings, MissingOrUnusableValuesTakeTheirDefaults)
{
    const struct
    {
        const char* ini;
        QString baseUrl; // empty: no usable address
        int timeoutMs;
        qint64 maxBytes;
    } cases[] = {
        {"", QString::fromLatin1(ServerSettings::kDefaultBaseUrl), 15000, 1024LL * 1024 * 1024},
        {"[Update]\nBaseUrl=http://127.0.0.1:8080/up/\nTimeoutMs=300\nMaxDownloadMB=2\n",
         QStringLiteral("http://127.0.0.1:8080/up/"), 300, 2LL * 1024 * 1024},
        // The resources lie below the base, so it is a folder either way.
        {"[Update]\nBaseUrl=https://example.org/vexo\n", QStringLiteral("https://example.org/vexo/"), 15000,
         1024LL * 1024 * 1024},
        {"[Update]\nBaseUrl=file:///etc/\nTimeoutMs=0\nMaxDownloadMB=-5\n", QString(), 15000,
         1024LL * 1024 * 1024},
        {"[Update]\nBaseUrl=ftp://example.org/\nTimeoutMs=many\n", QString(), 15000, 1024LL * 1024 * 1024},
        {"[Update]\nBaseUrl=not an address\nTimeoutMs=99999999\n", QString(), ServerSettings::kMaxTimeoutMs,
         1024LL * 1024 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        // Each case gets a fresh temporary folder, so no case reads another case's options.ini.
        QTemporaryDir dir;
        IniFile file(dir.filePath(QStringLiteral("options.ini")));
        // ASSERT_TRUE ends this test as soon as a file cannot be written, so no settings are read
        // from a stale or missing file.
        ASSERT_TRUE(file.save(IniDocument::fromText(QString::fromUtf8(c.ini))));
        const ServerSettings settings = ServerSettings::read(file);
        // An invalid address is compared as an empty string, which matches the expected empty
        // value of the refused cases.
        EXPECT_EQ(settings.baseUrl.isValid() ? settings.baseUrl.toString() : QString(), c.baseUrl);
        EXPECT_EQ(settings.timeoutMs, c.timeoutMs);
        EXPECT_EQ(settings.maxDownloadBytes, c.maxBytes);
    }
}
