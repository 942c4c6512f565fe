#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

BottomSheetFrame::BottomSheetFrame(QWidget* content, BottomSheetOptions options, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("bottomSheet"));
    useThinScrollBars(this);
    auto* layout = box::column(this, { 0, 0, 0, 0 });
    layout->addWidget(content);
}

OverlayLayer* BottomSheetFrame::layer() const
{
    return qobject_cast<OverlayLayer*>(parentWidget());
}

DtOverlayRoute* BottomSheetFrame::route() const
{
    return DtOverlayRoute::of(this);
}

void BottomSheetFrame::dismiss(std::optional<QVariant> result)
{
    if (DtOverlayRoute* r = route())
        r->close(std::move(result));
    else if (auto* l = layer())
        l->close();
}

BottomSheetFrame* BottomSheetFrame::enclosing(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<BottomSheetFrame*>(w))
            return frame;
    return nullptr;
}

BottomSheetFrame* BottomSheetFrame::open(QWidget* content, BottomSheetOptions options)
{
    OverlayHost* host = OverlayHost::instance();
    if (!host) {
        delete content;
        return nullptr;
    }
    auto* frame = new BottomSheetFrame(content, options);
    OverlayOptions o;
    o.dismissOnBarrier = options.dismissOnBarrier;
    QPointer<BottomSheetFrame> guard(frame);
    o.placement = [guard](const QRect& area, QWidget* w) {
        const int width = std::min(area.width(), guard ? guard->m_options.maxWidth : area.width());
        int height = guard && guard->m_options.height ? *guard->m_options.height : w->sizeHint().height();
        height = std::min(height, area.height());
        const int offset = guard ? guard->m_dragOffset : 0;
        return QRect(area.left() + (area.width() - width) / 2, area.bottom() + 1 - height + offset, width, height);
    };
    DtOverlayRoute::push(frame, o);
    return frame;
}

void BottomSheetFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = m_options.topRadius;
    const QRectF box = rect();
    QPainterPath path;
    path.moveTo(box.left(), box.bottom() + 1);
    path.lineTo(box.left(), box.top() + r);
    path.quadTo(box.topLeft(), QPointF(box.left() + r, box.top()));
    path.lineTo(box.right() + 1 - r, box.top());
    path.quadTo(QPointF(box.right() + 1, box.top()), QPointF(box.right() + 1, box.top() + r));
    path.lineTo(box.right() + 1, box.bottom() + 1);
    path.closeSubpath();
    p.fillPath(path, m_options.background);
}

void BottomSheetFrame::mousePressEvent(QMouseEvent* event)
{
    if (m_options.draggable && event->button() == Qt::LeftButton)
        m_dragStart = event->globalPosition().y();
}

void BottomSheetFrame::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragStart)
        return;
    m_dragOffset = std::max(0, int(event->globalPosition().y() - *m_dragStart));
    if (auto* l = layer())
        move(x(), l->height() - height() + m_dragOffset);
}

void BottomSheetFrame::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_dragStart)
        return;
    m_dragStart.reset();
    const int dragged = m_dragOffset;
    m_dragOffset = 0;
    if (dragged > std::min(120, height() / 4)) {
        dismiss();
        return;
    }
    if (auto* l = layer())
        move(x(), l->height() - height());
}
