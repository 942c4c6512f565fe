/*
 * Shows a list of applied filters as a row of chips, built anew from the whole list whenever it
 * publishes. The constructor makes the scroll area and the "Clear All" button, then subscribes
 * rebuild() to the list. A chip's close button only calls m_onRemove with that filter's key and
 * value; the row changes when the list next publishes. The button sits beside the scroll area, not
 * in it, so it stays put while the chips scroll.
 */
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop/dt_horizontal_scroll_area.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/observable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

namespace {

QString shout(QString text)
{
    return text.replace(u'_', u' ').toUpper();
}

class ClearAllButton : public DtButtonBase {
public:
    ClearAllButton(std::function<void()> action, QWidget* parent)
        : DtButtonBase(std::move(action), parent)
    {
        setObjectName(QStringLiteral("clearAllFilters"));
        setText(QStringLiteral("Clear All"));
        setFont(dt::font(12, 600));
        const QFontMetrics fm(font());
        // Measured after setText and setFont, since both decide the width. The text gets 14 px at
        // each side and 8 px above and below.
        setFixedSize(14 + fm.horizontalAdvance(text()) + 14, 8 + fm.height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, rect(), 4, dt::c(tokens::kBrandBlue), Qt::transparent);
        // The tint goes over the blue as a second box: white at alpha 0.12 while pressed, 0.08 on
        // hover or focus. At alpha 0 there is nothing to paint, so the second box is skipped.
        const QColor overlay = stateOverlay(Qt::white);
        if (overlay.alpha() > 0)
            dt::paintBox(p, rect(), 4, overlay, Qt::transparent);
        p.setFont(font());
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

class AppliedFilterChip : public QWidget {
public:
    AppliedFilterChip(const QString& text, std::function<void()> onRemove, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("appliedFilterChip"));
        auto* row = box::row(this, { 10, 6, 8, 6 }, 6);
        m_label = new QLabel(text, this);
        // Filter labels are data, so a value that looks like markup must show as typed and not be
        // read as rich text.
        m_label->setTextFormat(Qt::PlainText);
        m_label->setFont(dt::font(11, 600, 0.3));
        QPalette pal = m_label->palette();
        pal.setColor(QPalette::WindowText, dt::c(tokens::kBrandBlue));
        m_label->setPalette(pal);
        m_label->setMaximumWidth(320);
        const QFontMetrics fm(m_label->font());
        // The label shows the text cut to 320 px, while m_text keeps it whole, so text() and
        // chipText() return the full wording even when the chip ends in an ellipsis.
        m_label->setText(shown_text::elided(fm, text, Qt::ElideRight, 320));
        m_text = text;
        row->addWidget(m_label);
        m_close = new DtIconButton(QStringLiteral("close"), 14, dt::c(tokens::kBrandBlue), std::move(onRemove), this);
        m_close->setFixedSize(18, 18);
        row->addWidget(m_close);
        // Keeps the chip at its hinted size, so the row's spare width goes to the stretch that
        // rebuild() adds at the end.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QString text() const { return m_text; }
    QAbstractButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Half the height gives fully round ends: a chip 30 px tall gets radius 15. From 40 px up
        // the radius stays at 20.
        dt::paintBox(
            p, rect(), std::min(20.0, height() / 2.0), dt::withAlpha(tokens::kBrandBlue, 0.10), Qt::transparent);
    }

private:
    QLabel* m_label;
    QString m_text;
    DtIconButton* m_close;
};

} // namespace

QString dtAppliedFilterText(const AppliedFilter& filter)
{
    return shout(filter.key) + QStringLiteral(" : ") + shout(filter.label);
}

DtAppliedFiltersBar::DtAppliedFiltersBar(const core::RxList<AppliedFilter>* filters, OnRemove onRemove,
    std::function<void()> onClearAll, QMargins padding, QWidget* parent)
    : QWidget(parent)
    , m_onRemove(std::move(onRemove))
{
    setObjectName(QStringLiteral("dtAppliedFiltersBar"));
    auto* row = box::row(this, padding, 8);
    m_area = new DtHorizontalScrollArea(this);
    row->addWidget(m_area, 1);
    m_clearAll = new ClearAllButton(std::move(onClearAll), this);
    row->addWidget(m_clearAll);
    // Subscribed last because rebuild() uses both m_area and m_clearAll, which must exist before a
    // list can arrive. The subscription is tied to m_lifetime and ends with the bar.
    filters->subscribe(m_lifetime, [this](const QList<AppliedFilter>& list) { rebuild(list); });
}

void DtAppliedFiltersBar::rebuild(const QList<AppliedFilter>& filters)
{
    setVisible(!filters.isEmpty());
    // The old row may be running a chip's removal right now.
    if (QWidget* old = m_area->takeWidget())
        old->deleteLater();
    // These pointers lead into the old row, which is about to be deleted. Clearing them here keeps
    // chip() and its siblings from handing out a chip of that row.
    m_chips.clear();
    auto* content = new QWidget;
    auto* row = box::row(content, { 0, 0, 0, 0 }, 8);
    int h = 0;
    for (const AppliedFilter& f : filters) {
        auto* chip = new AppliedFilterChip(
            dtAppliedFilterText(f),
            [this, key = f.key, value = f.value] {
                if (m_onRemove)
                    m_onRemove(key, value);
            },
            content);
        row->addWidget(chip);
        m_chips << chip;
        // The new row has not been laid out yet, so the size hint is asked for and not the actual
        // height.
        h = std::max(h, chip->sizeHint().height());
    }
    row->addStretch(1);
    m_area->setWidget(content);
    // The area is as tall as the tallest chip, but no lower than the button: chips of 30 px beside
    // a button of 31 px give 31. With no filters `h` is 0 and the button's height decides.
    m_area->setFixedHeight(std::max(h, m_clearAll->height()));
}

int DtAppliedFiltersBar::chipCount() const
{
    return int(m_chips.size());
}

QWidget* DtAppliedFiltersBar::chip(int i) const
{
    // QList::value gives a null pointer for an index out of range, negative ones included, so
    // callers need not check against chipCount() first.
    return m_chips.value(i);
}

QAbstractButton* DtAppliedFiltersBar::chipCloseButton(int i) const
{
    // m_chips is typed as QWidget* because the chip class is local to this file. The cast holds as
    // long as rebuild() puts nothing but AppliedFilterChip into the list; a null from a bad index
    // stays null and is tested next.
    auto* c = static_cast<AppliedFilterChip*>(m_chips.value(i));
    return c ? c->closeButton() : nullptr;
}

QString DtAppliedFiltersBar::chipText(int i) const
{
    auto* c = static_cast<AppliedFilterChip*>(m_chips.value(i));
    return c ? c->text() : QString();
}

void DtAppliedFiltersBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
