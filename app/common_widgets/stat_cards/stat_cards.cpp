/*
 * Builds two statistic blocks from plain-text labels stacked in a column, so markup in a caller's
 * string shows literally. The stat card turns its percentage text into a fraction once, while it
 * is constructed, and hands it to a small bar widget that paints track and fill. The card itself
 * paints only the box behind its children, while the growth card paints nothing and relies on the
 * background it is placed on.
 */
#include "common_widgets/stat_cards/stat_cards.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace stat_cards {

// The bar under a stat card's figures, painted over its track.
class StatBar : public QWidget {
public:
    StatBar(double fraction, QColor color, QWidget* parent)
        : QWidget(parent)
        , m_fraction(fraction)
        , m_color(std::move(color))
    {
        setFixedHeight(6);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Written as a negation so that a NaN fraction also leaves the bar unpainted.
        if (!(m_fraction > 0))
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor track = m_color;
        track.setAlphaF(0.15f);
        p.setBrush(track);
        p.drawRoundedRect(rect(), 3, 3);
        p.setBrush(m_color);
        p.drawRoundedRect(QRectF(0, 0, width() * m_fraction, height()), 3, 3);
    }

private:
    double m_fraction;
    QColor m_color;
};

} // namespace stat_cards

GrowthCard::GrowthCard(const QString& value, const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    auto* col = box::column(this, { 0, 0, 0, 0 }, 2);
    m_value = dt::label(value, 24, 700, tokens::kWhite, this);
    m_value->setTextFormat(Qt::PlainText);
    auto* cap = new QLabel(caption, this);
    cap->setTextFormat(Qt::PlainText);
    dt::setLabelStyle(cap, 11, 500, dt::withAlpha(tokens::kWhite, 0.75));
    col->addWidget(m_value, 0, Qt::AlignHCenter);
    col->addWidget(cap, 0, Qt::AlignHCenter);
}

double CommonStatCard::barFraction(const QString& percentage)
{
    QString text = percentage;
    text.remove(QLatin1Char('%'));
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    // "40%" gives 0.4, "2%" is raised to 0.05 and "130%" is cut to 1. Zero and negative numbers
    // also become 0.05, so they still draw a short bar.
    return std::clamp(v / 100.0, 0.05, 1.0);
}

CommonStatCard::CommonStatCard(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    auto* col = box::column(this, { 14, 12, 14, 12 }, 6);
    // This stretch and the one at the end centre the content; top alignment gets only the one at
    // the end.
    if (m_o.verticalAlignment & Qt::AlignVCenter)
        col->addStretch(1);
    auto* title = dt::label(m_o.title, 13, 500, tokens::kSecondaryGrey, this);
    title->setTextFormat(Qt::PlainText);
    m_value = dt::label(
        m_o.value, 22, 700, m_o.title == u"Failed" ? tokens::kDestructiveRed : tokens::kTextOnSurface, this);
    m_value->setTextFormat(Qt::PlainText);
    col->addWidget(title);
    col->addWidget(m_value);
    if (m_o.showPercentage) {
        auto* pct = new QLabel(m_o.percentage, this);
        pct->setTextFormat(Qt::PlainText);
        pct->setObjectName(QStringLiteral("statPercentage"));
        dt::setLabelStyle(pct, 12, 600, m_o.color);
        col->addWidget(pct);
    }
    if (m_o.showProgressBar) {
        m_bar = new stat_cards::StatBar(barFraction(m_o.percentage), m_o.color, this);
        col->addWidget(m_bar);
    }
    if (m_o.verticalAlignment & (Qt::AlignTop | Qt::AlignVCenter))
        col->addStretch(1);
}

void CommonStatCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, rect(), m_o.radius, Qt::white,
        m_o.elevation > 0 ? tokens::color(tokens::kPanelBorder) : tokens::color(tokens::kBorderGrey));
}
