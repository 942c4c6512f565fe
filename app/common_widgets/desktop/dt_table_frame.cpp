/*
 * Paints the white background, cuts the widget to rounded corners with a mask, and leaves the
 * border to a transparent child kept on top of the others. setFlush switches between the plain and
 * the bordered form, and updateShape fits overlay and mask to the current size after each switch
 * or resize.
 */
#include "common_widgets/desktop/dt_table_frame.h"

#include "common_widgets/desktop_base/dt_style.h"

#include <QChildEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

// A separate child because a widget's own painting lies beneath its children, so a border drawn by
// the frame would be covered by the table.
class BorderOverlay : public QWidget {
public:
    explicit BorderOverlay(QWidget* parent)
        : QWidget(parent)
    {
        // Without this the overlay, which covers the whole frame, would take the clicks meant for
        // the table.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, rect(), tokens::kCardRadius, Qt::transparent, dt::c(tokens::kBorderGrey));
    }
};

} // namespace

DtTableFrame::DtTableFrame(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
    m_border = new BorderOverlay(this);
    m_border->hide();
}

void DtTableFrame::setFlush(bool flush)
{
    m_flush = flush;
    m_border->setVisible(!flush);
    // Leaves 1 px for the border. A layout installed after this call keeps its own margins until
    // setFlush is called again.
    if (layout())
        layout()->setContentsMargins(flush ? 0 : 1, flush ? 0 : 1, flush ? 0 : 1, flush ? 0 : 1);
    updateShape();
    update();
}

void DtTableFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_flush)
        p.fillRect(rect(), Qt::white);
    else
        dt::paintBox(p, rect(), tokens::kCardRadius, Qt::white, Qt::transparent);
}

void DtTableFrame::resizeEvent(QResizeEvent*)
{
    updateShape();
}

void DtTableFrame::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    // The overlay's own construction already sends ChildAdded, while m_border is still null. Later
    // children would otherwise be stacked above the border.
    if (event->type() == QEvent::ChildAdded && m_border)
        m_border->raise();
}

void DtTableFrame::updateShape()
{
    m_border->setGeometry(rect());
    m_border->raise();
    if (m_flush) {
        clearMask();
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), tokens::kCardRadius, tokens::kCardRadius);
    // The mask also clips the children, which a rounded background alone would not do.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}
