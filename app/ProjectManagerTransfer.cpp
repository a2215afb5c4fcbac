/*
 * Implements the ProjectManagerConfigurator side of the project manager link on top of a
 * Configurator. It hands out the current configuration, the type code and the passport quantity.
 * It loads configurations received from the project manager through ConfigurationFiles::load.
 * Questions and problems become UserMessages calls, with their texts taken from the language
 * tables. actionUnderWay reports whether a session action or a file load is running.
 */
#include "app/ProjectManagerTransfer.h"

#include "app/ConfigurationFiles.h"
#include "app/Configurator.h"
#include "app/DocumentState.h"
#include "app/UserMessages.h"
#include "data/TDM.h"
#include "enclosure/EnclosureController.h"

namespace boxcraft {

namespace {
const QString kCaption = QStringLiteral("Caption");
}

ConfigurationData ProjectManagerTransfer::currentConfiguration()
{
    return m_root.files().currentConfiguration();
}

QString ProjectManagerTransfer::typeCode()
{
    // The configurator is settled before the type code is read from the enclosure.
    m_root.settle();
    return m_root.enclosure().typeCode();
}

QString ProjectManagerTransfer::passportQuantity()
{
    return m_root.state().passport.quantity;
}

bool ProjectManagerTransfer::actionUnderWay() const
{
    // True while the data model's session is inside an action or a configuration file is loading.
    return m_root.dm().session().inAction() || m_root.files().loading();
}

bool ProjectManagerTransfer::applyReceived(const ConfigurationData& data,
                                           const std::optional<QString>& specificationNote,
                                           bool newConfiguration)
{
    // A box opened from the project replaces the configuration as a loaded file does: unsaved
    // changes are asked about first, and kept when the user says so.
    if (newConfiguration && m_root.maySetConfigurationAside && !m_root.maySetConfigurationAside())
        return false;
    // A failed load returns false before the specification note or the modified mark is applied.
    const LoadOutcome outcome = m_root.files().load(data);
    if (!outcome.loaded())
        return false;
    // The title block's note is replaced only when the project sent one; otherwise the loaded
    // value stays.
    if (specificationNote)
        m_root.state().titleBlock.specificationNote = *specificationNote;
    // A box of the project is nobody's file.
    if (newConfiguration)
        m_root.document().markModified();
    // Skipped elements still count as a successful load. The user is warned with one line per
    // skipped element, and true is returned.
    if (!outcome.skipped.isEmpty())
        m_messages.warning(
            m_root.languageText(QStringLiteral("LabelLoadedWithNotes"), kCaption,
                                QStringLiteral("The configuration was loaded; these elements were "
                                               "not applied:")) +
                u'\n' + outcome.skipped.join(u'\n'),
            m_root.languageText(QStringLiteral("LabelWarningCaption"), kCaption, QStringLiteral("Warning")));
    return true;
}

ProjectManagerConfigurator::Answer ProjectManagerTransfer::askToReplaceBox(const QString& projectName)
{
    const TextMessage message = m_root.dm().GetTextMessage(1, m_root.state().CurrentLanguage);
    // The project name is appended in square brackets, for example "text [Plant A]". Any answer
    // other than Yes or No counts as Cancel.
    switch (m_messages.askYesNoCancel(message.text + QStringLiteral(" [") + projectName + u']',
                                      message.caption)) {
    case QuestionAnswer::Yes:
        return Answer::Yes;
    case QuestionAnswer::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void ProjectManagerTransfer::showStatus(int status)
{
    // The status number is shown as it is, with an empty caption.
    m_messages.information(QStringLiteral("Status = ") + QString::number(status), QString());
}

void ProjectManagerTransfer::showProblem(const char* label, const QString& fallback, const QString& argument)
{
    // The label names the language table entry, and fallback is passed for use when no entry is
    // found. Every "%1" in the text is then replaced by argument.
    QString text = m_root.languageText(QLatin1String(label), kCaption, fallback);
    text.replace(QStringLiteral("%1"), argument);
    m_messages.error(
        text, m_root.languageText(QStringLiteral("LabelErrorCaption"), kCaption, QStringLiteral("Error")));
}

} // namespace boxcraft
