#pragma once

#include "common/AppPaths.h"
#include "ports/RegistrationPort.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace boxcraft {

class TfrmRegistrationForm;
class UserSettingsStore;
struct AppState;

// The registration form in use: first the modal one of a user's first start, then the one
// embedded on the Title Block page. Apply takes the English texts and stores the details; Skip
// stores nothing.
class RegistrationForms : public QObject, public RegistrationPort
{
    Q_OBJECT
public:
    RegistrationForms(AppState& state, UserSettingsStore& store, const AppPaths& paths, QWidget* mainWindow,
                      QWidget* panel, QObject* parent = nullptr);

    bool showModal() override;
    void embed() override;
    void translate(const QString& dictionaryPath) override;

    // The form in use, or null before the first activation.
    TfrmRegistrationForm* form() const { return m_form; }
    // The details changed elsewhere (a loaded configuration): the form shows them.
    void showDetails();

signals:
    // The user changed the details of the configuration on the Title Block page's form (the
    // first-start form edits only the user's own details).
    void detailsEdited();

private:
    TfrmRegistrationForm* create(QWidget* parent);
    QString currentLanguageFile() const;
    void apply();

    AppState& m_state;
    UserSettingsStore& m_store;
    AppPaths m_paths;
    QWidget* m_mainWindow;
    QWidget* m_panel;
    QPointer<TfrmRegistrationForm> m_form;
};

} // namespace boxcraft
