#pragma once

#include "documents/pmlink/ProjectManagerLink.h"

namespace boxcraft {

class Configurator;
class UserMessages;

// The configurator as the project manager's link reaches it: the configuration to send, a
// received one applied through the load's path (one action, settled once), and the user's answers.
class ProjectManagerTransfer final : public ProjectManagerConfigurator
{
public:
    ProjectManagerTransfer(Configurator& root, UserMessages& messages) : m_root(root), m_messages(messages) {}

    ConfigurationData currentConfiguration() override;
    QString typeCode() override;
    QString passportQuantity() override;
    bool actionUnderWay() const override;
    bool applyReceived(const ConfigurationData& data, const std::optional<QString>& specificationNote,
                       bool newConfiguration) override;
    Answer askToReplaceBox(const QString& projectName) override;
    void showStatus(int status) override;
    void showProblem(const char* label, const QString& fallback, const QString& argument) override;

private:
    Configurator& m_root;
    UserMessages& m_messages;
};

} // namespace boxcraft
