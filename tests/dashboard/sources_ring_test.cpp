// The ring of the contacts' sources (and of the LinkedIn scores): painted
// by the widget itself, each segment over its share of the total.

#include "pages/shared/performance/linkedin_chart_cards.h"

#include <QGraphicsView>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The colour drawn halfway across the band, at `degrees` clockwise from the top.
QRgb bandAt(const QImage& drawn, double degrees, double hole)
{
    const double radius = drawn.width() / 2.0;
    const double middle = radius * (1 + hole) / 2;
    const double a = degrees * M_PI / 180;
    return drawn.pixel(int(radius + middle * std::sin(a)), int(radius - middle * std::cos(a)));
}

} // namespace

TEST(SourcesRingTest, eachSegmentIsPaintedOverItsShareWithoutAChartView)
{
    QWidget host;
    host.setAutoFillBackground(true);
    const QList<QColor> colours { QColor(0xf5a623), QColor(0x800080), QColor(0x2ed6c6) };
    auto* ring = new LinkedinDoughnut(
        { 50, 25, 25 }, colours, 0.75, 0, 120, QStringLiteral("Total"), QStringLiteral("100"), 10, 15, &host);
    host.resize(120, 120);
    EXPECT_FALSE(ring->findChild<QGraphicsView*>()) << "a chart view of its own";
    const QImage drawn = ring->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Half the ring from the top clockwise, then a quarter each.
    EXPECT_EQ(bandAt(drawn, 90, 0.75), colours[0].rgb());
    EXPECT_EQ(bandAt(drawn, 225, 0.75), colours[1].rgb());
    EXPECT_EQ(bandAt(drawn, 315, 0.75), colours[2].rgb());
    // The hole stays clear.
    EXPECT_NE(drawn.pixel(60, 30), colours[0].rgb());
}
