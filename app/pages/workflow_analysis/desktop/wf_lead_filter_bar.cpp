/*
 * Draws the filter pills by hand and lays them out in a row with the record count and the refresh
 * button. The bar keeps no filter of its own: a pill's look is fixed when it is built, and a click
 * only passes the filter to onChosen, so the owner must build a new bar to show the new choice.
 */
#include "pages/workflow_analysis/desktop/wf_lead_filter_bar.h"

#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

WfFilterPill::WfFilterPill(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_selected(selected)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setFont(dt::font(12, 600));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize WfFilterPill::sizeHint() const
{
    // Leaves 14 on each side of the label. The Fixed size policy keeps the pill at exactly this
    // size.
    return { fontMetrics().horizontalAdvance(m_label) + 28, 32 };
}

void WfFilterPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = tokens::color(m_selected ? tokens::kFilterPillDark : tokens::kWhite);
    const QColor border = tokens::color(m_selected ? tokens::kFilterPillDark : tokens::kDrawerHandle);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // The half-pixel inset centres the 1-wide border on whole pixels, which keeps it sharp under
    // antialiasing.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(tokens::color(m_selected ? tokens::kWhite : tokens::kTextBody));
    p.drawText(rect(), Qt::AlignCenter, m_label);
}

void WfFilterPill::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on release, so dragging off the pill before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

using workflow_rules::LeadFilter;

QStringList WfLeadFilterBar::labels()
{
    // The order must follow the values of LeadFilter, because the bar turns a label's index
    // straight into the filter: index 0 stands for the filter with value 0. pill() looks pills up
    // by the same number.
    return { QStringLiteral("All"), QStringLiteral("\u2713 Passed"), QStringLiteral("\u2717 Cond. Failed"),
        QStringLiteral("Run Failed"), QStringLiteral("Skipped") };
}

WfLeadFilterBar::WfLeadFilterBar(LeadFilter selected, std::function<void(LeadFilter)> onChosen, int runCount,
    std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfLeadFilterBar"));
    auto* row = box::row(this, QMargins(0, 0, 0, 0), 8);
    const QStringList texts = labels();
    for (int i = 0; i < texts.size(); ++i) {
        auto* pill = new WfFilterPill(
            texts[i], int(selected) == i, [onChosen, i] { onChosen(LeadFilter(i)); }, this);
        pill->setObjectName(QStringLiteral("wfLeadFilter%1").arg(i));
        m_pills << pill;
        row->addWidget(pill);
    }
    row->addStretch(1);
    m_count
        = wf_ui::text(QString::number(runCount) + QStringLiteral(" records"), 13, 500, tokens::kSecondaryGrey, this);
    m_count->setObjectName(QStringLiteral("wfLeadCount"));
    row->addWidget(m_count);
    m_refresh
        = new DtSecondaryButton(QStringLiteral("refresh"), QStringLiteral("Refresh"), std::move(onRefresh), 34, this);
    m_refresh->setObjectName(QStringLiteral("wfLeadRefresh"));
    row->addWidget(m_refresh);
}
