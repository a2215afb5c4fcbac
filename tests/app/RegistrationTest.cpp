// Guards the customer details and the interface language as a user meets them: the first-start
// form, modal once and embedded afterwards; Apply and Skip; texts kept exactly; choices and the
// caption across a change of language.
#include "support/ConfiguratorFixture.h"
#include "support/RecordingPorts.h"

#include "app/GeneralParametersPage.h"
#include "app/RegistrationForms.h"
#include "app/RegistrationStore.h"
#include "app/TfrmMain.h"
#include "app/TfrmRegistrationForm.h"
#include "app/TitleBlockPage.h"
#include "common/IniFile.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace boxcraft;

namespace {

// Fixture for the registration tests; it records what the modal form showed so the test can check
// it after FormActivate returns.
class Registration : public test::RunningConfigurator
{
protected:
    // build must run first, because the window is constructed on the root that build creates.
    std::unique_ptr<TfrmMain> startWindow(SubsystemPorts ports = {})
    {
        build(ports);
        return std::make_unique<TfrmMain>(*root, messages);
    }
    // Answers the modal form as soon as it shows: types an object, then presses the button.
    void answerModalForm(const QString& object, bool apply)
    {
        // A zero-delay timer fires inside the modal form's own event loop, so this must be queued
        // before FormActivate opens that loop. Title and Skip visibility are recorded before the
        // click.
        QTimer::singleShot(0, [object, apply, this] {
            auto* form = qobject_cast<TfrmRegistrationForm*>(QApplication::activeModalWidget());
            // An ASSERT inside the lambda returns only from the lambda; with no form, nothing is
            // typed or clicked.
            ASSERT_TRUE(form) << "the modal form is up";
            modalTitle = form->windowTitle();
            skipShown = !form->btRegSkip->isHidden();
            form->edRegObject->setText(object);
            // setText does not emit textEdited in Qt, so the signal is emitted by hand to reach
            // the handlers that typing would.
            emit form->edRegObject->textEdited(object);
            (apply ? form->btRegApply : form->btRegSkip)->click();
        });
    }
    QString stored(const char* edit)
    {
        return store->readString(QStringLiteral("frmRegistrationForm.") + QLatin1String(edit),
                                 QStringLiteral("Text"), QStringLiteral("<none>"));
    }
    QString firstStart()
    {
        return store->readString(QStringLiteral("FirstStart"), QStringLiteral("Caption"),
                                 QStringLiteral("<none>"));
    }

    // Both fields are written by the timer lambda during the modal loop.
    QString modalTitle;
    bool skipShown = false;
};

} // namespace

TEST_F(Registration, FirstStartShowsTheFormModallyThenEmbedsItWithoutSkip)
{
    // The organization is stored before start-up so the modal form comes prefilled; Apply must
    // keep it alongside the typed object.
    RegistrationDetails earlier;
    earlier.organization = QStringLiteral("Northern Gas Works");
    SetRegistrationInfo(*store, earlier);
    auto w = startWindow();
    answerModalForm(QStringLiteral("Compressor station 4"), true);
    root->FormActivate();

    EXPECT_EQ(modalTitle, QStringLiteral("Please fill registration data"));
    EXPECT_TRUE(skipShown);
    EXPECT_EQ(firstStart(), QStringLiteral("0"));
    EXPECT_EQ(stored("edRegObject"), QStringLiteral("Compressor station 4"));
    EXPECT_EQ(stored("edRegOrganization"), QStringLiteral("Northern Gas Works")) << "the form came filled";

    TfrmRegistrationForm* embedded = w->registrationForms()->form();
    ASSERT_TRUE(embedded);
    // After the modal pass the form is reparented into the title block's panel with Skip hidden,
    // and the modal flag is cleared.
    EXPECT_EQ(embedded->parentWidget(), w->titleBlockPage()->PanelRegInfo());
    EXPECT_TRUE(embedded->btRegSkip->isHidden());
    EXPECT_EQ(embedded->edRegObject->text(), QStringLiteral("Compressor station 4"));
    EXPECT_FALSE(embedded->gbRegInfo->title().isEmpty());
    EXPECT_FALSE(state().RegistrationModal);

    // Apply on the embedded form stores and leaves it in place, in the English texts.
    store->writeString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), QStringLiteral("1"));
    embedded->edRegClientCode->setText(QStringLiteral("A1"));
    // The typed client code reaches the state at once, before Apply.
    emit embedded->edRegClientCode->textEdited(QStringLiteral("A1"));
    EXPECT_EQ(state().registration.clientCode, QStringLiteral("A1"));
    embedded->btRegApply->click();
    EXPECT_EQ(stored("edRegClientCode"), QStringLiteral("A1"));
    // Apply on the embedded form stores the fields but neither replaces nor hides the form.
    EXPECT_EQ(w->registrationForms()->form(), embedded);
    EXPECT_FALSE(embedded->isHidden());
    EXPECT_EQ(embedded->btRegApply->text(), QStringLiteral("Apply registration info"));

    // Later activations of the same run leave it alone.
    root->FormActivate();
    EXPECT_EQ(w->registrationForms()->form(), embedded);
}

TEST_F(Registration, SkipStoresNothingAndTheFormNeverComesBackModally)
{
    auto w = startWindow();
    // Skip stores neither fields nor an empty object, yet FirstStart still becomes "0".
    answerModalForm(QStringLiteral("typed, then skipped"), false);
    root->FormActivate();
    EXPECT_EQ(firstStart(), QStringLiteral("0"));
    EXPECT_EQ(stored("edRegObject"), QStringLiteral("<none>"));
    ASSERT_TRUE(w->registrationForms()->form());
    EXPECT_TRUE(w->registrationForms()->form()->edRegObject->text().isEmpty())
        << "the embedded form shows what is stored";
    // The window is destroyed before the root it was built on; the root is then rebuilt by the
    // next startWindow.
    w.reset();
    root.reset();

    // The next run embeds it at once.
    auto next = startWindow();
    root->FormActivate();
    ASSERT_TRUE(next->registrationForms()->form());
    EXPECT_TRUE(next->registrationForms()->form()->btRegSkip->isHidden());
}

TEST_F(Registration, AnyTextComesBackFromTheStoreExactly)
{
    // Each text stresses ini-style storage: emptiness, padding, separators and brackets, quotes,
    // line breaks, backslash sequences, a leading semicolon and non-Latin letters.
    const QStringList texts{QString(),
                            QStringLiteral("  padded  "),
                            QStringLiteral("a=b; [x] \"quoted\" 'single'"),
                            QStringLiteral("line 1\nline 2\r\nline 3"),
                            QStringLiteral("C:\\path\\n not a break"),
                            QStringLiteral("; looks like a comment"),
                            QStringLiteral("Объект №7 «Север»")};
    for (const QString& text : texts) {
        RegistrationDetails details;
        details.object = text;
        // The suffixed and bracket-prefixed variants put the same hazards at the end and start of
        // other fields.
        details.clientCode = text + QStringLiteral("!");
        details.phone = QStringLiteral("[") + text;
        SetRegistrationInfo(*store, details);
        // Reading back must equal the written details exactly; the failing text is printed.
        EXPECT_EQ(GetRegistrationInfo(*store), details) << text.toStdString();
    }
    // A settings file that does not exist yields default-constructed details.
    EXPECT_EQ(GetRegistrationInfo(UserSettingsStore(folder() + QStringLiteral("/nobody.ini"))),
              RegistrationDetails());
}

TEST_F(Registration, ALanguageChangeKeepsEveryChoiceAndRunsNoReaction)
{
    store->writeString(QStringLiteral("FirstStart"), QStringLiteral("Caption"), QStringLiteral("0"));
    // The version comes from options.ini; the English title shows it, while the Russian title
    // omits it.
    IniFile(folder() + QStringLiteral("/options.ini"))
        .writeString(QStringLiteral("confVersion"), QStringLiteral("Caption"), QStringLiteral("v 2.40.10"));
    test::RecordingPorts ports;
    // Only the enclosure port is recorded. The log is cleared after the setup edits, so it
    // captures only reactions to the language change.
    auto w = startWindow({.enclosure = &ports.enclosure});
    GeneralParametersPage* page = w->generalParametersPage();
    // After start-up the controls show what the start-up chose.
    EXPECT_EQ(page->cbTempUp->currentText(), QStringLiteral("60"));
    EXPECT_EQ(page->cbTempDown->currentText(), QStringLiteral("-20"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled[*] - boxcraft - enclosure configurator v 2.40.10"));

    // Index 1 is the type shown as "Ex i" after the change.
    root->controller().selectExType(1); // Ex i
    root->parameters().tempUp.selectText(QStringLiteral("75"));
    root->parameters().tempDown.select(3);
    // Pushes the chosen values into the controls before the language changes.
    page->showState();
    ports.log.clear();

    // setCurrentIndex does not emit activated in Qt, so it is emitted by hand. Index 0 sets
    // CurrentLanguage to 1 and stores "1".
    w->cbInterfaceLanguage()->setCurrentIndex(0);
    emit w->cbInterfaceLanguage()->activated(0);
    EXPECT_EQ(state().CurrentLanguage, 1);
    EXPECT_EQ(store->readString(QStringLiteral("confLanguage"), QStringLiteral("Caption"), {}),
              QStringLiteral("1"));
    EXPECT_EQ(page->cbExType->currentText(), QStringLiteral("Ex i"));
    EXPECT_EQ(page->cbTempUp->currentText(), QStringLiteral("75"));
    // Index 3 of the lower temperatures shows as "-40" once the controls are refilled.
    EXPECT_EQ(page->cbTempDown->currentText(), QStringLiteral("-40"));
    EXPECT_EQ(root->parameters().tempUp.text(), QStringLiteral("75"));
    // A language change must trigger no enclosure reaction; any calls are listed on failure.
    EXPECT_TRUE(ports.log.isEmpty()) << ports.log.join(u',').toStdString();
    EXPECT_EQ(page->sbtJunctionBox->text(), QStringLiteral("Клеммная коробка"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Без имени[*] - boxcraft - конфигуратор оболочек"))
        << "no version once more";
    EXPECT_EQ(state().legendLabel(8), QStringLiteral("Элементы на DIN-рейке"));
    // Each language is named in itself, so the entry is checked, not translated.
    EXPECT_EQ(w->cbInterfaceLanguage()->itemText(0), QStringLiteral("Русский интерфейс"))
        << "each language named in itself, never translated";
}
