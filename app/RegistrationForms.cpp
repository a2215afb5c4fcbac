/*
 * Creates and drives the registration form in two settings: as a modal dialog over the main
 * window, and embedded in the Title Block page's panel. Each activation creates a fresh form and
 * records in the shared state whether it is modal. It then translates the form, reloads the stored
 * details into the state and shows them. Apply stores the state's details through the registration
 * store and closes the dialog as accepted, but only when the form is modal. Skip rejects the
 * dialog without storing anything.
 */
#include "app/RegistrationForms.h"

#include "app/RegistrationStore.h"
#include "app/TfrmRegistrationForm.h"
#include "common/Translation.h"
#include "configuration/AppState.h"

#include <QApplication>

namespace boxcraft {

namespace {
const QString kPrefix = QStringLiteral("frmRegistrationForm.");
}

RegistrationForms::RegistrationForms(AppState& state, UserSettingsStore& store, const AppPaths& paths,
                                     QWidget* mainWindow, QWidget* panel, QObject* parent)
    : QObject(parent), m_state(state), m_store(store), m_paths(paths), m_mainWindow(mainWindow),
      m_panel(panel)
{}

QString RegistrationForms::currentLanguageFile() const
{
    // The hidden setting "2" chooses dictionary 2; any other value, including an empty one, falls
    // back to 1.
    return m_paths.languageFile(m_state.hidden.edConfLanguage() == QLatin1String("2") ? 2 : 1);
}

TfrmRegistrationForm* RegistrationForms::create(QWidget* parent)
{
    auto* form = new TfrmRegistrationForm(m_state.registration, parent);
    connect(form, &TfrmRegistrationForm::applyRequested, this, &RegistrationForms::apply);
    // Skip is handled on the form itself, so nothing reaches apply() and nothing is stored.
    connect(form, &TfrmRegistrationForm::skipRequested, form, [form] { form->done(QDialog::Rejected); });
    connect(form, &TfrmRegistrationForm::detailsEdited, this, [this] {
        // Only edits on the embedded form count as changes to the configuration; on the modal form
        // they are the user's own details.
        if (!m_state.RegistrationModal)
            emit detailsEdited();
    });
    return form;
}

bool RegistrationForms::showModal()
{
    TfrmRegistrationForm* form = create(m_mainWindow);
    m_form = form;
    // The flag is set before exec, so apply() and the detailsEdited filter see the modal mode
    // while the dialog runs.
    m_state.RegistrationModal = true;
    TranslateForm(form, currentLanguageFile(), kPrefix);
    // The state is filled from the store before showDetails, so the form shows what was last
    // applied.
    m_state.registration = GetRegistrationInfo(m_store);
    form->showDetails();
    // exec runs a nested loop until done() is called by Apply or Skip; the result is not looked
    // at, and true is returned either way.
    form->exec();
    return true;
}

void RegistrationForms::embed()
{
    // The modal form, if it is still about, makes room for the embedded one.
    if (m_form)
        m_form->deleteLater();
    // Created without a parent; embedIn then places it in the Title Block panel.
    TfrmRegistrationForm* form = create(nullptr);
    form->embedIn(m_panel);
    m_form = form;
    m_state.RegistrationModal = false;
    form->show();
    TranslateForm(form, currentLanguageFile(), kPrefix);
    m_state.registration = GetRegistrationInfo(m_store);
    form->showDetails();
}

void RegistrationForms::translate(const QString& dictionaryPath)
{
    // m_form is null before any activation, and the QPointer also becomes null once the form is
    // deleted; then nothing is translated.
    if (m_form)
        TranslateForm(m_form, dictionaryPath, kPrefix);
}

void RegistrationForms::showDetails()
{
    if (m_form)
        m_form->showDetails();
}

void RegistrationForms::apply()
{
    if (!m_form)
        return;
    // The form is left in the English texts, whatever the interface language.
    TranslateForm(m_form, m_paths.languageFile(2), kPrefix);
    SetRegistrationInfo(m_store, m_state.registration);
    // The embedded form stays open after Apply; only the modal dialog ends.
    if (m_state.RegistrationModal)
        m_form->done(QDialog::Accepted);
}

} // namespace boxcraft
