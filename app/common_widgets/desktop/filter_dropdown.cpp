/*
 * Makes a filter box into a chooser: opening it builds a menu from the entries, and a pick reaches
 * the owner's callback as an entry index. The pick does not change the shown entry here; that
 * waits for setCurrent, so the owner's stored value decides what the box shows. The menu pointer
 * is kept only until the menu reports that it closed.
 */
#include "common_widgets/desktop/filter_dropdown.h"

#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/layout/box_layouts.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kBesideMinWidth = 180;
constexpr int kBesideMaxWidth = 280;
constexpr int kBesideGap = 8;
} // namespace

FilterDropdown::FilterDropdown(QStringList entries, std::function<void(int)> onChosen, QWidget* parent)
    : QWidget(parent)
    , m_entries(std::move(entries))
    , m_onChosen(std::move(onChosen))
{
    auto* column = box::column(this, { 0, 0, 0, 0 });
    // The chevron of the filter rows' other choosers (the pickers beside it).
    m_box = new FilterBox(
        QStringLiteral("keyboard_arrow_down"), [this] { openMenu(); }, this);
    column->addWidget(m_box);
}

void FilterDropdown::setCurrent(int index)
{
    // An index outside the entries, such as the -1 of a failed lookup, becomes -1 and empties the
    // box.
    m_current = index >= 0 && index < m_entries.size() ? index : -1;
    m_box->setText(m_current >= 0 ? m_entries.at(m_current) : QString());
}

DtMenu* FilterDropdown::openMenu()
{
    QList<DtMenuItem> items;
    for (int i = 0; i < m_entries.size(); ++i) {
        DtMenuItem item;
        item.text = m_entries.at(i);
        item.value = i;
        item.font = dt::font(13);
        item.height = 36;
        // The chosen entry is marked (its check), not only tinted.
        item.highlighted = i == m_current;
        item.checked = i == m_current;
        items << item;
    }
    DtMenuOptions options;
    options.matchAnchorWidth = true;
    if (m_beside) {
        // A 400 px box gives width 280 and offset -288, the menu's width plus the gap.
        const int width = std::clamp(m_box->width(), kBesideMinWidth, kBesideMaxWidth);
        options.matchAnchorWidth = false;
        options.minWidth = width;
        options.maxWidth = width;
        options.offsetX = -(width + kBesideGap);
        // From the box's top to the bottom of its row, then a gap.
        const QWidget* row = parentWidget();
        // With a 60 px row and the box's top at 10, 50 px remain; a 40 px box is lower than that,
        // so the offset becomes 50 + 4 = 54.
        const int below = row ? row->height() - m_box->mapTo(row, QPoint()).y() : m_box->height();
        options.offsetY = std::max(below, m_box->height()) + kBesideGap / 2;
        options.flipAbove = true;
    }
    m_menu = DtMenu::open(m_box, std::move(items), options);
    if (!m_menu)
        return nullptr;
    m_box->setActive(true);
    QPointer<FilterDropdown> self(this);
    connect(m_menu, &DtMenu::picked, this, [self](const QVariant& v) {
        if (self && self->m_onChosen)
            self->m_onChosen(v.toInt());
    });
    connect(m_menu, &DtMenu::closed, this, [self] {
        if (!self)
            return;
        // Dropped here so that menu() gives null once the menu is gone.
        self->m_menu = nullptr;
        self->m_box->setActive(false);
    });
    return m_menu;
}
