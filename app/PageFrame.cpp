/*
 * Builds a page widget from a bold title, a sunken horizontal line and an expanding body. The
 * owning subsystem fills the body through contentLayout(). The page emits shown() each time Qt
 * shows it.
 */
#include "app/PageFrame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace boxcraft {

PageFrame::PageFrame(const QString& objectName, const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    m_title = new QLabel(title, this);
    m_title->setObjectName(objectName + QStringLiteral("Title"));
    QFont f = m_title->font();
    // The title uses the label's own font scaled by 1.3, so 10 pt becomes 13 pt.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    m_title->setFont(f);
    outer->addWidget(m_title);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    // The body takes all room below the title, so the title stays at the top of an empty page.
    auto* body = new QWidget(this);
    body->setObjectName(objectName + QStringLiteral("Body"));
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_content = new QVBoxLayout(body);
    m_content->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body, 1);
}

QString PageFrame::title() const
{
    return m_title->text();
}

void PageFrame::setTitle(const QString& title)
{
    m_title->setText(title);
}

void PageFrame::showEvent(QShowEvent* event)
{
    // The base handler runs first, then shown() is emitted. This happens on every show, for
    // example each time a stacked widget switches back to this page.
    QWidget::showEvent(event);
    emit shown();
}

} // namespace boxcraft
