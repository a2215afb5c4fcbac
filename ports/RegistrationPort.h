#pragma once

#include <QString>

namespace boxcraft {

// The customer registration form, shown modally once per user and embedded on the Title Block
// page afterwards. Until the form exists nothing is shown, and the first start stays pending.
class RegistrationPort
{
public:
    virtual ~RegistrationPort() = default;

    // Shows the form modally; false when there is no form to show.
    virtual bool showModal() = 0;
    // Embeds the form on the Title Block page, without its skip button.
    virtual void embed() = 0;
    // A new interface language: the form in use (if any) takes its texts from this file.
    virtual void translate(const QString& dictionaryPath) = 0;
};

} // namespace boxcraft
