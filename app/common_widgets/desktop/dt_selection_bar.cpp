/*
 * Shows how many rows are selected and offers buttons that run the caller's callbacks. The bar can
 * sit in a layout, or `floatOver` can lay it on top of a sibling, the anchor. In that case an
 * event filter on the anchor passes its moves and resizes to `followAnchor`, which copies the
 * geometry and raises the bar again. The count and any added actions work the same in both uses.
 */
#include "common_widgets/desktop/dt_selection_bar.h"

#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

// An icon-and-text button of the band: outlined (Deselect) or filled red (Delete).
class BandButton : public DtButtonBase {
public:
    BandButton(QString icon, QString label, bool filled, std::function<void()> action, QWidget* parent)
        : DtButtonBase(std::move(action), parent)
        , m_icon(std::move(icon))
        , m_filled(filled)
    {
        setText(label);
        setFont(dt::font(12, filled ? 600 : 500));
        // The font must be set before this, since the fixed size is measured from it.
        const QFontMetrics fm(font());
        // Padding, icon, gap, text, padding: a 50 px label gives 12 + 14 + 6 + 50 + 12 = 94. The
        // height is 32 unless the font needs more: a 24 px line gives 36.
        setFixedSize(12 + 14 + 6 + fm.horizontalAdvance(text()) + 12, std::max(32, 6 + fm.height() + 6));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QColor content;
        if (m_filled) {
            dt::paintBox(p, rect(), 6, dt::c(tokens::kDangerRed), Qt::transparent);
            const QColor overlay = stateOverlay(Qt::white);
            if (overlay.alpha() > 0)
                dt::paintBox(p, rect(), 6, overlay, Qt::transparent);
            content = Qt::white;
        } else {
            // The outlined kind has no fill of its own, so the overlay itself is the fill.
            dt::paintBox(p, rect(), 6, stateOverlay(dt::c(tokens::kCellText)), dt::c(tokens::kSlateBorder));
            content = dt::c(tokens::kCellText);
        }
        icons::paint(p, QRectF(12, (height() - 14) / 2.0, 14, 14), m_icon, content);
        p.setFont(font());
        p.setPen(content);
        // The text starts at 32 px, past padding, icon and gap; the fixed width already leaves the
        // 12 px on the right.
        p.drawText(rect().adjusted(12 + 14 + 6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QString m_icon;
    bool m_filled;
};

} // namespace

DtSelectionBar::DtSelectionBar(
    int count, std::function<void()> onDeselect, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dtSelectionBar"));
    auto* row = new QHBoxLayout(this);
    m_row = row;
    row->setContentsMargins(24, 11, 24, 11);
    row->setSpacing(0);
    m_count = dt::label(QString(), 13, 600, tokens::kTextOnSurface, this);
    row->addWidget(m_count);
    row->addStretch(1);
    m_deselect
        = new BandButton(QStringLiteral("close"), QStringLiteral("Deselect"), false, std::move(onDeselect), this);
    m_delete = new BandButton(QStringLiteral("delete"), QStringLiteral("Delete"), true, std::move(onDelete), this);
    row->addWidget(m_deselect);
    row->addSpacing(12);
    row->addWidget(m_delete);
    setCount(count);
}

void DtSelectionBar::setCount(int count)
{
    m_count->setText(QString::number(count) + QStringLiteral(" selected"));
}

void DtSelectionBar::addAction(QWidget* action)
{
    action->setParent(this);
    // The place is looked up on every call because earlier actions shift "Deselect". It starts at
    // index 2, after the count and the stretch; one action and its spacing move it to 4, so the
    // next action lands to the right of the first.
    const int at = m_row->indexOf(m_deselect);
    m_row->insertWidget(at, action);
    m_row->insertSpacing(at + 1, 12);
}

void DtSelectionBar::floatOver(QWidget* anchor)
{
    // Dropping the old filter first keeps a former anchor from still moving the bar. A null
    // `anchor` ends the following and leaves the bar where it is.
    if (m_anchor)
        m_anchor->removeEventFilter(this);
    m_anchor = anchor;
    if (!anchor)
        return;
    // The geometry copied from the anchor is relative to its parent, so the bar must share that
    // parent. Qt hides a widget whose parent changes, so the caller has to show the bar
    // afterwards.
    setParent(anchor->parentWidget());
    // The anchor's height is the band's: the buttons sit centred in it.
    m_row->setContentsMargins(24, 0, 24, 0);
    anchor->installEventFilter(this);
    followAnchor();
}

bool DtSelectionBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_anchor && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followAnchor();
    // The event is only observed; the anchor still gets it.
    return QWidget::eventFilter(watched, event);
}

void DtSelectionBar::followAnchor()
{
    // The QPointer turns null by itself when the anchor is destroyed.
    if (!m_anchor)
        return;
    setGeometry(m_anchor->geometry());
    // Siblings overlap in stacking order, so the bar has to be on top to cover the anchor.
    raise();
}

void DtSelectionBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSelectionBand));
    p.fillRect(QRect(0, 0, width(), 1), dt::c(tokens::kSelectionBandBorder));
    p.fillRect(QRect(0, height() - 1, width(), 1), dt::c(tokens::kSelectionBandBorder));
}
