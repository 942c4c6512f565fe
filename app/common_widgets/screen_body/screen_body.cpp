/*
 * Swaps the one body widget a screen shows and merges the requests to rebuild it. Requests gather
 * in a flag until the queued run hands them to the callback given to attach. Call attach before
 * show, which uses the layout unchecked.
 */
#include "common_widgets/screen_body/screen_body.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/navigator.h"
#include "utils/queue_once.h"

#include <QVBoxLayout>
#include <QWidget>

void ScreenBody::attach(QWidget* screen, QVBoxLayout* layout, std::function<void(bool force)> rebuild)
{
    m_screen = screen;
    m_layout = layout;
    m_rebuild = std::move(rebuild);
}

void ScreenBody::queue(bool force)
{
    // Requests add up: true followed by false still rebuilds with true. The flag is kept even
    // without a screen, so an early force reaches the next run.
    m_force = m_force || force;
    if (!m_screen)
        return;
    queueOnce(m_queued, m_screen, [this] {
        const bool f = m_force;
        // Cleared before the callback, so a force requested during the rebuild survives for the
        // next one.
        m_force = false;
        if (m_rebuild)
            m_rebuild(f);
    });
}

void ScreenBody::show(QWidget* body)
{
    if (m_body) {
        // Hidden at once because deleteLater frees it only back in the event loop, which also lets
        // a handler inside the old body trigger its own replacement.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    m_layout->addWidget(body);
    body->show();
}

QWidget* underAppBar(QWidget* parent, QWidget* content, const QString& title, bool back, QList<QWidget*> actions)
{
    auto* page = new QWidget(parent);
    auto* v = box::column(page, { 0, 0, 0, 0 }, 0);
    CustomAppBar::Options o;
    o.title = title;
    o.showBackButton = back;
    o.actions = std::move(actions);
    o.onBackPressed = [] { core::Navigator::instance().back(); };
    v->addWidget(new CustomAppBar(o, page));
    v->addWidget(content, 1);
    return page;
}

QWidget* ScreenBody::underBackBar(QWidget* content, const QString& title, QList<QWidget*> actions) const
{
    return underAppBar(m_screen, content, title, true, std::move(actions));
}
