#include "pages/linkedin/linkedin_desktop_shimmers.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

Shimmer* liShimmer(QWidget* parent)
{
    return new Shimmer(tokens::color(tokens::kBorderGrey), tokens::color(tokens::kShimmerHighlight), parent);
}

ShimmerBox* liBox(QWidget* parent, double h, std::optional<double> w = std::nullopt, double r = 4)
{
    return new ShimmerBox(h, w, r, parent);
}

// A white card (radius 8, a faint shadow line) whose content shimmers.
DtPaintedCard* liCard(QWidget* parent, Shimmer** inner, QVBoxLayout** column)
{
    DtCardLook look;
    look.radius = 8;
    look.border = tokens::color(tokens::kCardBorder);
    auto* card = new DtPaintedCard(look, parent);
    auto* outer = box::column(card, { 16, 16, 16, 16 });
    *inner = liShimmer(card);
    outer->addWidget(*inner);
    *column = new QVBoxLayout(*inner);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(12);
    return card;
}

QWidget* liLeadsRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("linkedinLeadsRowShimmer"));
    row->setFixedHeight(56);
    auto* line = box::row(row, { 16, 0, 16, 0 }, 0);
    line->addWidget(liBox(row, 18, 18, 2));
    line->addSpacing(16);
    line->addWidget(liBox(row, 36, 36, 18));
    line->addSpacing(12);
    auto* names = new QVBoxLayout;
    names->setSpacing(6);
    names->addWidget(liBox(row, 12, 130));
    names->addWidget(liBox(row, 10, 160));
    auto* nameBlock = new QWidget(row);
    nameBlock->setFixedWidth(180);
    nameBlock->setLayout(names);
    line->addWidget(nameBlock);
    line->addSpacing(24);
    const std::pair<double, double> bars[] = { { 14, 80 }, { 22, 90 }, { 14, 110 }, { 14, 120 }, { 22, 70 } };
    for (std::size_t i = 0; i < std::size(bars); ++i) {
        if (i > 0)
            line->addSpacing(30);
        line->addWidget(liBox(row, bars[i].first, bars[i].second));
    }
    line->addStretch(1);
    return row;
}

} // namespace

LinkedinDashboardShimmer::LinkedinDashboardShimmer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("linkedinDashboardShimmer"));
    QScrollArea* scroll = shimmerScroll(this, true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    auto* column = box::column(body, { 20, 20, 20, 20 }, 16);

    // The filter row: two captions over fields.
    Shimmer* filters = liShimmer(body);
    auto* filterRow = box::row(filters, { 0, 0, 0, 0 }, 16);
    for (const auto& [caption, field] : { std::pair { 40.0, 180.0 }, std::pair { 70.0, 160.0 } }) {
        auto* pair = new QVBoxLayout;
        pair->setSpacing(6);
        pair->addWidget(liBox(filters, 10, caption));
        pair->addWidget(liBox(filters, 34, field, 6));
        filterRow->addLayout(pair);
    }
    filterRow->addStretch(1);
    column->addWidget(filters);

    // Five figure cards.
    auto* stats = new QHBoxLayout;
    stats->setSpacing(12);
    for (int i = 0; i < 5; ++i) {
        Shimmer* inner = nullptr;
        QVBoxLayout* c = nullptr;
        DtPaintedCard* card = liCard(body, &inner, &c);
        card->setObjectName(QStringLiteral("linkedinStatCardShimmer"));
        c->setSpacing(8);
        c->addWidget(liBox(inner, 10, 80));
        c->addWidget(liBox(inner, 24, 70));
        c->addWidget(liBox(inner, 10, 40));
        stats->addWidget(card, 1);
    }
    column->addLayout(stats);

    // The funnel: a title, eight columns, a band.
    {
        Shimmer* inner = nullptr;
        QVBoxLayout* c = nullptr;
        DtPaintedCard* card = liCard(body, &inner, &c);
        c->addWidget(liBox(inner, 14, 120));
        auto* columns = new QHBoxLayout;
        columns->setSpacing(8);
        for (int i = 0; i < 8; ++i) {
            auto* one = new QVBoxLayout;
            one->setSpacing(6);
            one->addWidget(liBox(inner, 16, 30));
            one->addWidget(liBox(inner, 10, 60));
            one->addWidget(liBox(inner, 10, 40));
            columns->addLayout(one, 1);
        }
        c->addLayout(columns);
        c->addWidget(liBox(inner, 70, std::nullopt, 6));
        column->addWidget(card);
    }

    // The score distribution (four parts) and the trend (six parts).
    auto* charts = new QHBoxLayout;
    charts->setSpacing(16);
    {
        Shimmer* inner = nullptr;
        QVBoxLayout* c = nullptr;
        DtPaintedCard* card = liCard(body, &inner, &c);
        c->addWidget(liBox(inner, 14, 150));
        c->addWidget(liBox(inner, 180, 180, 90), 0, Qt::AlignHCenter);
        auto* legend = new QHBoxLayout;
        legend->setSpacing(16);
        for (int i = 0; i < 4; ++i) {
            legend->addWidget(liBox(inner, 8, 8, 4));
            legend->addWidget(liBox(inner, 10, 60));
        }
        legend->addStretch(1);
        c->addLayout(legend);
        charts->addWidget(card, 4);
    }
    {
        Shimmer* inner = nullptr;
        QVBoxLayout* c = nullptr;
        DtPaintedCard* card = liCard(body, &inner, &c);
        c->addWidget(liBox(inner, 14, 140));
        c->addWidget(liBox(inner, 200, std::nullopt, 6));
        charts->addWidget(card, 6);
    }
    column->addLayout(charts);

    // The hot leads table: a header line, a column strip, six rows.
    {
        Shimmer* inner = nullptr;
        QVBoxLayout* c = nullptr;
        DtPaintedCard* card = liCard(body, &inner, &c);
        auto* head = new QHBoxLayout;
        head->addWidget(liBox(inner, 14, 80));
        head->addStretch(1);
        head->addWidget(liBox(inner, 12, 60));
        c->addLayout(head);
        const int weights[] = { 5, 2, 2, 2, 3, 2 };
        const double headers[] = { 50, 40, 40, 40, 70, 40 };
        auto* strip = new QHBoxLayout;
        for (int i = 0; i < 6; ++i)
            strip->addWidget(liBox(inner, 10, headers[i]), weights[i], Qt::AlignLeft);
        c->addLayout(strip);
        for (int r = 0; r < 6; ++r) {
            auto* row = new QHBoxLayout;
            auto* who = new QHBoxLayout;
            who->setSpacing(8);
            who->addWidget(liBox(inner, 32, 32, 16));
            auto* lines = new QVBoxLayout;
            lines->setSpacing(4);
            lines->addWidget(liBox(inner, 12, 140));
            lines->addWidget(liBox(inner, 10, 180));
            who->addLayout(lines);
            row->addLayout(who, 5);
            const std::pair<double, double> cells[] = { { 12, 36 }, { 18, 70 }, { 12, 70 }, { 12, 110 }, { 18, 60 } };
            for (int i = 0; i < 5; ++i)
                row->addWidget(liBox(inner, cells[i].first, cells[i].second), weights[i + 1], Qt::AlignLeft);
            c->addLayout(row);
        }
        column->addWidget(card);
    }
    column->addSpacing(4);
    column->addStretch(1);
    scroll->setWidget(body);
}

QList<Shimmer*> LinkedinDashboardShimmer::shimmers() const
{
    return findChildren<Shimmer*>();
}

LinkedinLeadsTableShimmer::LinkedinLeadsTableShimmer(int rows, QWidget* parent)
    : ShimmerPage(tokens::color(tokens::kBorderGrey), tokens::color(tokens::kShimmerHighlight), true, parent)
    , m_rows(std::clamp(rows, 0, kMaxRows))
{
    setObjectName(QStringLiteral("linkedinLeadsTableShimmer"));
    QVBoxLayout* column = shimmerColumn(QMargins(0, 0, 0, 0), 0);
    auto* header = new QWidget(m_shimmer);
    header->setFixedHeight(36);
    auto* strip = box::row(header, { 16, 0, 16, 0 }, 20);
    for (double w : { 60.0, 78.0, 96.0, 60.0, 78.0, 96.0 })
        strip->addWidget(liBox(header, 10, w));
    strip->addStretch(1);
    column->addWidget(header);
    for (int i = 0; i < m_rows; ++i)
        column->addWidget(liLeadsRow(m_shimmer));
    column->addStretch(1);
}
