#include "pages/teams/compact/role_detail_shimmer.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using tokens::px;

// A ring with a 2 px grey border where a check mark goes.
class RoleShimmerRing : public QWidget {
public:
    explicit RoleShimmerRing(int size) { setFixedSize(size, size); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(tokens::kLightGrey), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

QWidget* roleShimmerRow(double barHeight, double barWidth, int ring)
{
    auto* row = new QWidget;
    auto* h
        = box::row(row, { px(ScreenUtil::w(12)), px(ScreenUtil::h(10)), px(ScreenUtil::w(12)), px(ScreenUtil::h(10)) });
    h->addWidget(new ShimmerBox(ScreenUtil::h(barHeight), ScreenUtil::w(barWidth), 4), 3, Qt::AlignLeft);
    for (int i = 0; i < 4; ++i)
        h->addWidget(new RoleShimmerRing(ring), 1, Qt::AlignCenter);
    return row;
}

} // namespace

RoleDetailShimmer::RoleDetailShimmer(QWidget* parent)
    : ShimmerPage(QColor::fromRgba(tokens::kLightGrey), QColor::fromRgba(tokens::kBadgeGrey), false, parent)
{
    setObjectName(QStringLiteral("roleDetailShimmer"));
    QScrollArea* scroll = shimmerScroll(this, true);
    // The sweeping layer is see-through: it lies on a white page, as the
    // screen's own background, rather than being the scroll area's widget
    // (which left its gaps unpainted, black).
    auto* page = new QWidget;
    dtFillBackground(page, Qt::white);
    box::column(page, { 0, 0, 0, 0 }, 0)->addWidget(m_shimmer);
    auto* v = box::column(m_shimmer,
        { px(ScreenUtil::w(16)), px(ScreenUtil::h(16)), px(ScreenUtil::w(16)), px(ScreenUtil::h(16)) },
        px(ScreenUtil::h(10)));
    v->addWidget(new ShimmerBox(ScreenUtil::h(14), ScreenUtil::w(100), 4), 0, Qt::AlignLeft);
    v->addWidget(new ShimmerBox(ScreenUtil::h(18), ScreenUtil::w(180), 4), 0, Qt::AlignLeft);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new ShimmerBox(ScreenUtil::h(14), ScreenUtil::w(120), 4));
    heading->addWidget(new ShimmerBox(18, 18.0, 9));
    heading->addStretch(1);
    v->addLayout(heading);
    DtCardLook look;
    look.fill = Qt::white;
    look.border = QColor::fromRgba(tokens::kLightGrey);
    look.radius = 10;
    auto* card = new DtPaintedCard(look);
    auto* cv = box::column(card, { 1, 1, 1, 1 }, 0);
    cv->addWidget(roleShimmerRow(14, 140, 22));
    for (int i = 0; i < 10; ++i) {
        cv->addWidget(shimmerDivider(QColor::fromRgba(tokens::kDividerLight)));
        cv->addWidget(roleShimmerRow(15, 160, 22));
    }
    // The last row's bar is no longer than the others': at 200 the row
    // (margins, bar and four rings) came to 372 px, past a 360 px phone.
    cv->addWidget(shimmerDivider(QColor::fromRgba(tokens::kDividerLight)));
    cv->addWidget(roleShimmerRow(15, 160, 22));
    v->addWidget(card);
    v->addStretch(1);
    scroll->setWidget(page);
}
