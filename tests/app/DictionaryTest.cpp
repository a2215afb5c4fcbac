// Guards the shipped language files: every text of every window of the configurator is in both,
// so that no window or control is added without its texts.
#include "support/ConfiguratorFixture.h"

#include "app/RegistrationForms.h"
#include "app/TfrmMain.h"
#include "app/TfrmRegistrationForm.h"
#include "common/IniFile.h"
#include "common/Translation.h"
#include "configuration/RegistrationDetails.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>

using namespace boxcraft;

namespace {

class ShippedDictionaries : public test::RunningConfigurator,
                            public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        RunningConfigurator::SetUp();
        store->writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
        // The program's own title, which the main window's translation looks up.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("boxcraft"));
    }
    void TearDown() override
    {
        QGuiApplication::setApplicationDisplayName(QString());
        RunningConfigurator::TearDown();
    }
    QString shippedFile() const
    {
        return QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/") + QLatin1String(GetParam());
    }

    // The lines a translation would add to the shipped file; empty when it holds every text.
    QStringList missingAfter(const std::function<void(IniDocument&)>& translate)
    {
        IniDocument dictionary = IniFile(shippedFile()).load();
        const QStringList before = dictionary.toText().split(u'\n');
        translate(dictionary);
        const QSet<QString> known(before.cbegin(), before.cend());
        QStringList added;
        QString section;
        for (const QString& line : dictionary.toText().split(u'\n')) {
            if (line.startsWith(u'['))
                section = line;
            else if (!known.contains(line) && !line.isEmpty())
                added << section + u' ' + line;
        }
        return added;
    }
};

// Every text a window shows, by object: what a translation may change.
QStringList shownTexts(QWidget* window)
{
    QStringList texts;
    for (QObject* o : window->findChildren<QObject*>()) {
        // Texts that code shows sit on hidden holders whose own captions are only placeholders.
        if (o->objectName().isEmpty() || o->parent()->objectName() == QLatin1String("PanelHiddenTexts"))
            continue;
        QString text;
        if (auto* a = qobject_cast<QAction*>(o))
            text = a->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(o))
            text = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(o))
            text = g->title();
        else
            continue;
        texts << o->objectName() + u'=' + text;
    }
    return texts;
}

// The design-time texts keep the spellings they were written with; the English file shows them
// corrected ("name=text" as shownTexts gives them).
bool isCorrection(const QString& built, const QString& shown)
{
    static const QList<QPair<QString, QString>> corrections = {
        {QStringLiteral("Prallel Side"), QStringLiteral("Parallel Side")},
        {QStringLiteral("Zoom extens"), QStringLiteral("Zoom extents")},
        {QStringLiteral("Din rails"), QStringLiteral("DIN rails")},
        {QStringLiteral("Add din rail"), QStringLiteral("Add DIN rail")},
        {QStringLiteral("Set din rail length"), QStringLiteral("Set DIN rail length")},
        {QStringLiteral("Delete DinRail"), QStringLiteral("Delete DIN rail")},
        {QStringLiteral("Elements on dinrail"), QStringLiteral("Elements on DIN rail")},
    };
    for (const auto& c : corrections) {
        QString corrected = built;
        corrected.replace(c.first, c.second);
        if (corrected == shown)
            return true;
    }
    return false;
}

} // namespace

TEST(EnglishDictionary, ShowsTheCorrectedSpellingsAndOneNameForTheDinRail)
{
    const QString text =
        IniFile(QStringLiteral(BOXCRAFT_TEST_RESOURCES "/Lang/lang_eng.ini")).load().toText();
    for (const char* right : {"Parallel Side A", "Parallel Side B", "Manufacturer's code", "Zoom extents",
                              "Across corners", "DIN rail"})
        EXPECT_TRUE(text.contains(QLatin1String(right))) << right;
    for (const char* wrong :
         {"Prallel", "Manufacture's", "Manufacrurer", "Zoom extens", "conrners", "Across Corners"})
        EXPECT_FALSE(text.contains(QLatin1String(wrong))) << wrong;
    // One name for one thing: "DIN rail", never "Din rail", "dinrail" or "DinRail" in a shown text.
    static const QRegularExpression otherRailNames(QStringLiteral("=.*\\b(Din ?[Rr]ail|din ?rail|DinRail)"));
    QStringList found;
    for (const QString& line : text.split(u'\n'))
        if (otherRailNames.match(line).hasMatch())
            found << line;
    EXPECT_EQ(found, QStringList());
}

TEST_P(ShippedDictionaries, HoldEveryTextOfEveryWindow)
{
    ASSERT_TRUE(QFile::exists(shippedFile()));
    // No language files beside the program: the window shows the texts its code gives it.
    QDir(folder() + QStringLiteral("/Lang")).removeRecursively();
    build();
    TfrmMain window(*root, messages);
    window.show();
    root->FormActivate(); // the registration form on the Title Block page
    ASSERT_TRUE(window.registrationForms()->form());
    const QStringList builtWith = shownTexts(&window);
    EXPECT_EQ(missingAfter([&](IniDocument& d) { TranslateForm(&window, d, QString()); }), QStringList())
        << "main window";
    if (QLatin1String(GetParam()) == QLatin1String("lang_eng.ini")) {
        // A key that moved (an action put before others on a bar) would give a control another
        // control's text: the English file must give every control the text the code wrote.
        // Only the design-time spellings that the English file corrects may differ.
        QStringList changed;
        const QStringList translated = shownTexts(&window);
        for (int i = 0; i < builtWith.size() && i < translated.size(); ++i)
            if (builtWith[i] != translated[i] && !isCorrection(builtWith[i], translated[i]))
                changed << builtWith[i] + QStringLiteral(" -> ") + translated[i];
        EXPECT_EQ(changed, QStringList());
    }
    EXPECT_EQ(missingAfter([&](IniDocument& d) {
                  TranslateForm(window.registrationForms()->form(), d,
                                QStringLiteral("frmRegistrationForm."));
              }),
              QStringList())
        << "the registration form on the Title Block page";
    RegistrationDetails details;
    TfrmRegistrationForm modal(details);
    EXPECT_EQ(missingAfter(
                  [&](IniDocument& d) { TranslateForm(&modal, d, QStringLiteral("frmRegistrationForm.")); }),
              QStringList())
        << "the first-start registration form";
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedDictionaries, ::testing::Values("lang_eng.ini", "lang_rus.ini"));
