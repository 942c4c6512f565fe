#include "pages/shared/profile/profile_folding_column.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_column_fold.h"

#include "pages/shared/profile/contact_profile_columns.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace profile {

void FoldingColumn::build(
    QWidget* page, QHBoxLayout* row, QWidget* side, QWidget* cards, int width, std::function<int()> threeColumnWidth)
{
    m_page = page;
    m_side = side;
    m_cards = cards;
    m_threeColumnWidth = std::move(threeColumnWidth);
    auto* holder = new QWidget;
    auto* v = box::column(holder, QMargins(0, 0, 0, 0));
    v->addStretch(1);
    // Made in the row's widget, where it stays: it is styled there once.
    m_column = profileScrollArea(holder, width, row->parentWidget());
    m_column->setObjectName(QStringLiteral("rightColumn"));
    row->addWidget(m_column);
    m_folded = std::nullopt;
    if (page->testAttribute(Qt::WA_Resized) || page->isVisible()) {
        arrange();
    } else {
        // Not placed yet: the cards start in their own column, and the
        // first resize moves them only if the page turns out narrow.
        v->insertWidget(0, cards);
        m_folded = false;
    }
}

void FoldingColumn::arrange()
{
    if (!m_cards || !m_side || !m_column || !m_page)
        return;
    if (!m_page->testAttribute(Qt::WA_Resized) && !m_page->isVisible())
        return;
    const bool fold = m_page->width() < m_threeColumnWidth();
    if (m_folded == fold)
        return;
    m_folded = fold;
    foldRightCards(m_cards, m_side, m_column, fold);
}

} // namespace profile
