/*
 * Builds one pill per tab inside a horizontally scrolling area and reports taps by tab index
 * through the callback. A tap changes nothing here: the owner answers it with setSelectedIndex,
 * which restyles the existing pills, or with setTabs, which goes through rebuild and replaces
 * them. After a rebuild m_pills matches m_tabs index by index, and the selection, the width sum
 * and the tap indexes rely on that.
 */
#include "common_widgets/desktop/dt_tab_strip.h"

#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop/dt_horizontal_scroll_area.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kMainTabPillGap = 6;

class MainTabPill : public DtButtonBase {
public:
    MainTabPill(DtTabItem item, bool selected, std::function<void()> onTap, QWidget* parent)
        : DtButtonBase(std::move(onTap), parent)
        , m_item(std::move(item))
        , m_selected(selected)
    {
        setObjectName(QStringLiteral("dtTabPill"));
        setText(m_item.label);
        setFont(dt::font(14, 600));
        // Measured once, so text and font must be set before this line. A changed label or count
        // needs a new pill, which rebuild makes.
        setFixedSize(sizeHint());
    }

    // An unset, zero or negative count gives no badge, so *m_item.count is read only where a value
    // exists.
    bool hasBadge() const { return m_item.count && *m_item.count >= 1; }
    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // These paddings are repeated in paintEvent and must change together. A 60 px label with a
        // 23 px badge gives 14 + 60 + 14 + 6 + 23 = 117; the badge is painted from x = 80 to 103,
        // leaving 14 on the right.
        int w = 14 + fm.horizontalAdvance(text()) + 14;
        if (hasBadge())
            w += 6 + badgeWidth();
        return { w, 8 + fm.height() + 8 };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_selected)
            dt::paintBox(p, rect(), 8, dt::c(tokens::kBrandBlue), Qt::transparent);
        else if (isHovered())
            dt::paintBox(p, rect(), 8, dt::withAlpha(tokens::kSecondaryGrey, 0.08), Qt::transparent);
        const QFontMetrics fm(font());
        const int textW = fm.horizontalAdvance(text());
        p.setFont(font());
        p.setPen(m_selected ? QColor(Qt::white) : dt::c(tokens::kSecondaryGrey));
        p.drawText(QRect(14, 0, textW + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (!hasBadge())
            return;
        const QFont bf = dt::font(12, 600);
        const QRect badge(14 + textW + 6, (height() - badgeHeight()) / 2, badgeWidth(), badgeHeight());
        // A radius of half the height makes the badge's ends fully round.
        dt::paintBox(p, badge, badge.height() / 2.0,
            m_selected ? tokens::color(tokens::kVeilWhite24) : dt::c(tokens::kBadgeGrey), Qt::transparent);
        p.setFont(bf);
        p.setPen(m_selected ? QColor(Qt::white) : dt::c(tokens::kSecondaryGrey));
        p.drawText(badge, Qt::AlignCenter, QString::number(*m_item.count));
    }

private:
    int badgeWidth() const
    {
        return 7 + QFontMetrics(dt::font(12, 600)).horizontalAdvance(QString::number(m_item.count.value_or(0))) + 7;
    }
    int badgeHeight() const { return 1 + QFontMetrics(dt::font(12, 600)).height() + 1; }

    DtTabItem m_item;
    bool m_selected;
};

} // namespace

DtTabStrip::DtTabStrip(QList<DtTabItem> tabs, int selectedIndex, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_tabs(std::move(tabs))
    , m_selected(selectedIndex)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("dtTabStrip"));
    auto* outer = box::row(this, { 12, 10, 12, 11 });
    m_area = new DtHorizontalScrollArea(this);
    outer->addWidget(m_area);
    rebuild();
}

void DtTabStrip::setTabs(QList<DtTabItem> tabs, int selectedIndex)
{
    m_tabs = std::move(tabs);
    m_selected = selectedIndex;
    rebuild();
}

void DtTabStrip::setSelectedIndex(int index)
{
    m_selected = index;
    // An index outside the list leaves every pill unselected. The cast holds because rebuild puts
    // nothing but MainTabPill objects into m_pills.
    for (int i = 0; i < m_pills.size(); ++i)
        static_cast<MainTabPill*>(m_pills[i])->setSelected(i == index);
}

QWidget* DtTabStrip::pill(int i) const
{
    // QList::value gives a null pointer for an index out of range.
    return m_pills.value(i);
}

int DtTabStrip::fullWidth() const
{
    const QMargins outer = layout()->contentsMargins();
    // Gaps lie between pills only, so three pills add 2 * 6 = 12. The max keeps an empty strip
    // from subtracting a gap.
    int w = outer.left() + outer.right() + kMainTabPillGap * std::max(0, int(m_pills.size()) - 1);
    for (QWidget* p : m_pills)
        w += p->width();
    return w;
}

void DtTabStrip::rebuild()
{
    // Read before the old row is taken out, and put back at the end, so that new counts don't
    // throw the user back to the first tab. The first build has no row yet and starts at 0.
    const int scrollX = m_area->widget() ? m_area->horizontalScrollBar()->value() : 0;
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* row = box::row(content, { 0, 0, 0, 0 }, kMainTabPillGap);
    m_pills.clear();
    for (int i = 0; i < m_tabs.size(); ++i) {
        // The index is captured by value, so a pill reports the position it was built for;
        // reordering tabs without a rebuild would report wrong ones.
        auto* pill = new MainTabPill(
            m_tabs[i], i == m_selected,
            [this, i] {
                if (m_onChanged)
                    m_onChanged(i);
            },
            content);
        row->addWidget(pill);
        m_pills << pill;
    }
    row->addStretch(1);
    // The old row may be running one of its pills' actions right now.
    if (QWidget* old = m_area->takeWidget())
        old->deleteLater();
    // The scroll area owns the content from here. It would delete a row still installed at once,
    // which is why the old one is taken out first and deleted later.
    m_area->setWidget(content);
    int h = 0;
    for (QWidget* p : std::as_const(m_pills))
        h = std::max(h, p->height());
    // Without tabs the tallest pill is 0, and the area keeps a height of 20.
    m_area->setFixedHeight(std::max(h, 20));
    // Set only once the new content is in place, since the scroll bar limits the value to its
    // current range.
    m_area->horizontalScrollBar()->setValue(scrollX);
}

void DtTabStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, height() - 1, width(), 1), dt::c(tokens::kBorderGrey));
}
