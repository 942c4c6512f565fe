/*
 * Paints the choice chip and assembles the dialog frame, then hands the frame to the overlay
 * layer. The frame's constructor stacks header, scrolling body and action row, and callers fill
 * the last two through body() and actions(). Its size hint grows with the body, and the placement
 * callback of brainPushDialog reads that hint, so a dialog should be filled before it is pushed.
 * Both the close mark and Cancel end in BrainDialogFrame::close(), which closes the overlay route
 * and not just the widget.
 */
#include "pages/brain/desktop/brain_icp_editor_widgets.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

BrainChoiceChip::BrainChoiceChip(
    QString label, bool selected, std::function<void()> onTap, QWidget* parent, std::optional<QColor> dot)
    : TapRow(std::move(onTap), parent)
    , m_label(std::move(label))
    , m_selected(selected)
    , m_dot(dot)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_label);
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::Medium);
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BrainChoiceChip::setSelected(bool selected)
{
    // Only a repaint is needed: paintEvent picks the colours from this flag, and the size hint
    // does not depend on it. The tap callback is not run.
    m_selected = selected;
    update();
}

// The label's width plus 28 px for the sides, and 14 more for a dot (8 px wide, 6 px gap). A 60 px
// label with a dot asks for 102 px; paintEvent then starts the text at x = 28 and has 102 - 28 -
// 10 = 64 px for it.
QSize BrainChoiceChip::sizeHint() const
{
    const int dot = m_dot ? 14 : 0;
    return { fontMetrics().horizontalAdvance(m_label) + 28 + dot, 32 };
}

void BrainChoiceChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the 1 px outline falls on whole pixels and is not cut
    // at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(tokens::color(m_selected ? tokens::kBrandBlue : tokens::kBorderGrey), 1));
    p.setBrush(tokens::color(m_selected ? tokens::kSelectedRow : tokens::kWhite));
    p.drawRoundedRect(r, 16, 16);
    int x = 14;
    if (m_dot) {
        p.setPen(Qt::NoPen);
        p.setBrush(*m_dot);
        p.drawEllipse(QRectF(x, height() / 2.0 - 4, 8, 8));
        x += 14;
    }
    p.setPen(tokens::color(m_selected ? tokens::kBrandBlue : tokens::kTextBody));
    p.drawText(QRect(x, 0, width() - x - 10, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

BrainDialogFrame::BrainDialogFrame(
    const QString& objectName, const QString& title, const QString& subtitle, QSize largest, QWidget* parent)
    : QWidget(parent)
    , m_largest(largest)
{
    setObjectName(objectName);
    auto* col = box::column(this, QMargins(24, 20, 24, 20), 14);
    auto* head = new QHBoxLayout;
    m_title = dt::label(title, 18, 700, tokens::kTextOnSurface, this);
    m_title->setObjectName(QStringLiteral("brainDialogTitle"));
    head->addWidget(m_title, 1);
    auto* close = new QPushButton(QStringLiteral("\u2715"), this);
    close->setObjectName(QStringLiteral("brainDialogClose"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(28, 28);
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    head->addWidget(close);
    col->addLayout(head);
    if (!subtitle.isEmpty()) {
        auto* sub = dt::label(subtitle, 13, 400, tokens::kSecondaryGrey, this);
        sub->setWordWrap(true);
        sub->setTextFormat(Qt::PlainText);
        col->addWidget(sub);
    }
    auto* scroll = clearScroll(this, QString(), ScrollSideways::AsNeeded);
    // The dialog's white shows through the scrolling part.
    QPalette clear = scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    scroll->setPalette(clear);
    scroll->viewport()->setPalette(clear);
    m_bodyWidget = new QWidget(scroll);
    m_bodyWidget->setPalette(palette()); // the fields keep their own colours
    m_body = box::column(m_bodyWidget, QMargins(0, 0, 4, 0), 10);
    scroll->setWidget(m_bodyWidget);
    // Has to follow setWidget(), which turns the background fill of its widget on.
    m_bodyWidget->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(10);
    // The stretch comes first, so buttons added later gather at the right, in the order they are
    // added.
    m_actions->addStretch(1);
    col->addLayout(m_actions);
}

// A body of 300 px asks for 470; with a largest height of 400 it is held to 400 and the body
// scrolls.
QSize BrainDialogFrame::sizeHint() const
{
    const int bodyHeight = m_bodyWidget->sizeHint().height();
    return { m_largest.width(), std::min(m_largest.height(), bodyHeight + 170) };
}

// Hides QWidget::close(), which is not virtual: a call through a QWidget pointer would run Qt's
// version and leave the route alone.
void BrainDialogFrame::close()
{
    DtOverlayRoute::closeOf(this);
}

QWidget* BrainDialogFrame::addCancel()
{
    auto* cancel = brainStyledButton(QStringLiteral("Cancel"), QStringLiteral("brainDialogCancel"), 40,
        QStringLiteral("QPushButton{background:transparent;border:none;padding:0 14px;color:%1;font-weight:600;}")
            .arg(tokens::css(tokens::kSecondaryGrey)),
        this);
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    m_actions->addWidget(cancel);
    return cancel;
}

void BrainDialogFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, rect(), 16, Qt::white, Qt::transparent);
}

// The height follows the content, but is at least 240 px unless the largest size or the window
// allows less. In a 1000 x 600 area, a frame with a largest size of 640 x 700 and a hint of 470
// becomes 640 x 470; with a hint of 650 it is held to 520. The cast holds because the content
// pushed here is a BrainDialogFrame.
DtOverlayRoute* brainPushDialog(BrainDialogFrame* frame)
{
    OverlayOptions o;
    o.placement = [](const QRect& area, QWidget* content) {
        auto* f = static_cast<BrainDialogFrame*>(content);
        const int w = std::min(f->largest().width(), area.width() - 80);
        const int h = std::min({ f->largest().height(), area.height() - 80, std::max(f->sizeHint().height(), 240) });
        return QRect(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
    };
    return DtOverlayRoute::push(frame, o);
}
