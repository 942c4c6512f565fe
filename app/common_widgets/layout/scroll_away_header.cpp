#include "common_widgets/layout/scroll_away_header.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <memory>

ScrollAwayHeader::ScrollAwayHeader(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
{
    setObjectName(QStringLiteral("scrollAwayHeader"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    content->setParent(this);
    content->installEventFilter(this);
    content->show();
    place();
}

void ScrollAwayHeader::follow(QScrollBar* bar)
{
    if (!bar)
        return;
    // Where the list stood: a move from there is the user's scroll, or a
    // jump the list made; a value clamped to a new range is neither.
    auto last = std::make_shared<int>(bar->value());
    connect(bar, &QAbstractSlider::rangeChanged, this,
        [bar, last](int min, int max) { *last = std::clamp(bar->value(), min, max); });
    connect(bar, &QAbstractSlider::valueChanged, this, [this, bar, last](int value) {
        const int delta = value - *last;
        *last = value;
        moveBy(value <= bar->minimum() ? -m_offset : delta);
    });
}

int ScrollAwayHeader::shownHeight() const
{
    return std::max(0, contentHeight() - m_offset);
}

QSize ScrollAwayHeader::sizeHint() const
{
    return { m_content ? m_content->sizeHint().width() : 0, shownHeight() };
}

QSize ScrollAwayHeader::minimumSizeHint() const
{
    return { 0, shownHeight() };
}

bool ScrollAwayHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::eventFilter(watched, event);
}

void ScrollAwayHeader::resizeEvent(QResizeEvent*)
{
    place();
}

int ScrollAwayHeader::contentHeight() const
{
    if (!m_content)
        return 0;
    const int w = width() > 0 ? width() : m_content->sizeHint().width();
    const int h = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
    // Never less than the content takes: a geometry under its minimum would be
    // widened back to it and show past the strip.
    return std::max({ 0, h, m_content->minimumSizeHint().height(), m_content->minimumHeight() });
}

void ScrollAwayHeader::moveBy(int delta)
{
    const int offset = std::clamp(m_offset + delta, 0, contentHeight());
    if (offset == m_offset)
        return;
    m_offset = offset;
    place();
}

void ScrollAwayHeader::place()
{
    const int full = contentHeight();
    m_offset = std::min(m_offset, full);
    if (m_content)
        m_content->setGeometry(0, -m_offset, width(), full);
    // Gone entirely, it takes no tab stops or clicks.
    if (m_content)
        m_content->setVisible(m_offset < full || full == 0);
    if (height() != full - m_offset)
        setFixedHeight(full - m_offset);
}
