#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "utils/screen_util.h"

#include <QResizeEvent>

ResponsiveAuthPage::ResponsiveAuthPage(Builder build, QWidget* parent)
    : ResponsiveAuthPage(nullptr, std::move(build), parent)
{
}

ResponsiveAuthPage::ResponsiveAuthPage(QObject* state, Builder build, QWidget* parent)
    : QWidget(parent)
    , m_build(std::move(build))
{
    if (state)
        state->setParent(this);
    setObjectName(QStringLiteral("responsiveAuthPage"));
    dtFillBackground(this, Qt::white);
    // Until the page is given its size, the window's size decides (and is the
    // size it starts with, so a first show does not build the wrong layout).
    const QSize window = ScreenUtil::size();
    const bool known = window.isValid() && window.width() > 0;
    if (known)
        resize(window);
    buildLayout(known && isCompactWidth(window.width()));
}

ResponsiveAuthPage::~ResponsiveAuthPage()
{
    // The layout goes before the state it works on (a child like the layout).
    delete m_layout.data();
}

QSize ResponsiveAuthPage::sizeHint() const
{
    return m_layout ? m_layout->sizeHint() : QWidget::sizeHint();
}

void ResponsiveAuthPage::buildLayout(bool compact)
{
    QWidget* old = m_layout.data();
    m_compact = compact;
    m_layout = m_build ? m_build(compact) : nullptr;
    if (m_layout) {
        m_layout->setParent(this);
        m_layout->setGeometry(rect());
        m_layout->show();
    }
    if (old) {
        old->hide();
        delete old;
    }
}

void ResponsiveAuthPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool compact = isCompactWidth(event->size().width());
    if (compact != m_compact) {
        buildLayout(compact);
        Q_EMIT layoutSwitched(compact);
    } else if (m_layout) {
        m_layout->setGeometry(rect());
    }
}
