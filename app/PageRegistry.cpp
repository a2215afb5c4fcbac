/*
 * Keeps the pages in a list together with their stack widgets and actions. Both action triggers
 * and direct calls go through showPage(). showPage() asks MainController::mayEnter, switches the
 * stack, then calls entered() and the entry's onEnter in that order.
 */
#include "app/PageRegistry.h"

#include "app/UserMessages.h"

#include <QAction>
#include <QStackedWidget>

namespace boxcraft {

PageRegistry::PageRegistry(QStackedWidget* stack, MainController& controller, UserMessages& messages,
                           QObject* parent)
    : QObject(parent), m_stack(stack), m_controller(controller), m_messages(messages)
{}

void PageRegistry::add(Entry entry)
{
    m_stack->addWidget(entry.widget);
    if (entry.action) {
        const Page page = entry.page;
        // The page is captured by value, so the lambda stays valid after the entry is moved into
        // the vector.
        connect(entry.action, &QAction::triggered, this, [this, page] { showPage(page); });
    }
    // find() hands out pointers into m_entries, and growing the vector may move its elements. Such
    // pointers must therefore not be kept across add().
    m_entries.push_back(std::move(entry));
}

const PageRegistry::Entry* PageRegistry::find(Page page) const
{
    // This is a linear search; if a page was added twice, the first entry wins.
    for (const Entry& e : m_entries)
        if (e.page == page)
            return &e;
    return nullptr;
}

QWidget* PageRegistry::widget(Page page) const
{
    const Entry* e = find(page);
    return e ? e->widget : nullptr;
}

QAction* PageRegistry::action(Page page) const
{
    const Entry* e = find(page);
    return e ? e->action : nullptr;
}

void PageRegistry::showPage(Page page)
{
    const PageRefusal refusal = m_controller.mayEnter(page);
    if (refusal.refused) {
        m_messages.warning(refusal.text, refusal.caption);
        // After a refusal the user is warned and the fallback page is entered without a second
        // mayEnter check.
        page = refusal.instead;
    }
    const Entry* entry = find(page);
    if (!entry)
        return;
    // The action is checked even when the page is already current, which keeps the tool bar in
    // step with the stack.
    if (entry->action)
        entry->action->setChecked(true);
    // Asking for the page already shown stops here, so entered() and onEnter do not run again and
    // m_current is left unchanged.
    if (m_stack->currentWidget() == entry->widget)
        return;
    m_current = page;
    m_stack->setCurrentWidget(entry->widget);
    m_controller.entered(page);
    if (entry->onEnter)
        entry->onEnter();
}

} // namespace boxcraft
