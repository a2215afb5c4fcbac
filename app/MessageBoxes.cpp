#include "app/MessageBoxes.h"

#include <QMessageBox>

namespace boxcraft {

void MessageBoxes::warning(const QString& text, const QString& caption)
{
    QMessageBox::warning(m_owner, caption, text);
}

void MessageBoxes::error(const QString& text, const QString& caption)
{
    QMessageBox::critical(m_owner, caption, text);
}

} // namespace boxcraft
