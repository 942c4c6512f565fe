/*
 * Paints each header section from the model's header data plus one sort state held here. A click
 * does not change that state: it is only reported, and the arrow moves once the owner calls
 * `setSortState`. That keeps two headers able to act as one, with at most one of them active.
 */
#include "common_widgets/desktop/dt_header_view.h"

#include "common_widgets/desktop/dt_col_header.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"

#include <QPainter>

DtHeaderView::DtHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false); // drawn by DtColHeader; never flipped by Qt
    setSectionResizeMode(QHeaderView::Fixed);
    setStretchLastSection(true);
    // Lets a section be as narrow as the model asks, without the style's own lower limit.
    setMinimumSectionSize(0);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFixedHeight(kHeight);
    connect(this, &QHeaderView::sectionClicked, this, [this](int section) {
        if (isSortable(section))
            Q_EMIT sortClicked(section);
    });
}

bool DtHeaderView::isSortable(int section) const
{
    // A model that gives no value for the role yields an invalid variant, which reads as false, so
    // columns are not sortable by default.
    return model() && model()->headerData(section, Qt::Horizontal, dt::SortableRole).toBool();
}

void DtHeaderView::setSortState(int section, bool ascending)
{
    if (m_active == section && m_ascending == ascending)
        return;
    m_active = section;
    m_ascending = ascending;
    // The header is a scroll area, so the repaint has to be asked of its viewport.
    viewport()->update();
}

QSize DtHeaderView::sizeHint() const
{
    return { QHeaderView::sizeHint().width(), kHeight };
}

void DtHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid() || !model())
        return;
    painter->save();
    painter->fillRect(rect, dt::c(tokens::kTableHeaderFill));
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), dt::c(tokens::kBorderGrey));

    DtColHeader::Spec spec;
    spec.label = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    spec.sortable = isSortable(logicalIndex);
    const QVariant align = model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole);
    spec.align = align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignLeft;
    spec.active = logicalIndex == m_active;
    spec.ascending = m_ascending;
    // Insets by 12 px on the left and 6 on the right, so a section 100 px wide leaves 82 for its
    // content; the last pixel row is kept free for the bottom line.
    DtColHeader::paint(*painter, QRectF(rect.adjusted(kPadding, 0, -kPadding / 2, -1)), spec);
    painter->restore();
}
