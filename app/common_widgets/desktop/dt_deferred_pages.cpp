/*
 * Keeps factories and pages in two vectors of equal length, where a null page is one not built
 * yet; selecting an index fills its slot and shows it.
 */
#include "common_widgets/desktop/dt_deferred_pages.h"

#include <QStackedLayout>

DtDeferredPages::DtDeferredPages(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
}

int DtDeferredPages::addPage(Factory factory)
{
    m_factories.push_back(std::move(factory));
    m_pages.push_back(nullptr);
    return int(m_factories.size()) - 1;
}

void DtDeferredPages::setCurrentIndex(int index)
{
    if (index < 0 || index >= int(m_factories.size()))
        return;
    m_current = index;
    if (!m_pages[size_t(index)]) {
        QWidget* page = m_factories[size_t(index)](this);
        m_pages[size_t(index)] = page;
        m_stack->addWidget(page);
    }
    m_stack->setCurrentWidget(m_pages[size_t(index)]);
}

QWidget* DtDeferredPages::builtPage(int index) const
{
    return index >= 0 && index < int(m_pages.size()) ? m_pages[size_t(index)] : nullptr;
}

void DtDeferredPages::reset()
{
    for (QWidget*& page : m_pages) {
        if (page) {
            m_stack->removeWidget(page);
            // Leaving the layout does not delete the page. The deletion is deferred, as reset may
            // be running from one of its signals.
            page->deleteLater();
        }
        page = nullptr;
    }
    // Only the current page is rebuilt at once.
    if (m_current >= 0)
        setCurrentIndex(m_current);
}
