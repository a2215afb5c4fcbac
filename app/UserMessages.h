#pragma once

#include <QString>

namespace boxcraft {

// Message boxes as the logic asks for them; the window layer shows them, tests record them.
class UserMessages
{
public:
    virtual ~UserMessages() = default;
    virtual void warning(const QString& text, const QString& caption) = 0;
    virtual void error(const QString& text, const QString& caption) = 0;
};

} // namespace boxcraft
