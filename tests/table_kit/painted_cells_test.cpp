#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/shimmers/desktop_list_shimmer.h"

#include "table_kit_fixture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include <cstdlib>

namespace {

QImage whiteCanvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The largest difference of one colour channel between two images.
int largestChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                { worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
        }
    return worst;
}

} // namespace

TEST(PaintCache, cutTextsAreTheMetricsOwnForEveryWidth)
{
    dt_paint_cache::clearTexts();
    const QFont font = dt::font(12, 400);
    const QFontMetricsF fm(font);
    const QString texts[] = { QStringLiteral("aisha.bello@coastlinefreight.example"), QStringLiteral("Manager"),
        QStringLiteral("Zoë Ødegård-Nakamura"), QString() };
    for (const QString& text : texts)
        for (qreal width : { 0.0, 20.0, 57.5, 120.0, 400.0 }) {
            // twice: the second answer comes from the cache
            EXPECT_EQ(dt_paint_cache::elided(text, font, width), fm.elidedText(text, Qt::ElideRight, width));
            EXPECT_EQ(dt_paint_cache::elided(text, font, width), fm.elidedText(text, Qt::ElideRight, width));
        }
    // Another font is another entry, never the first font's cut.
    const QFont bold = dt::font(12, 700);
    EXPECT_EQ(
        dt_paint_cache::elided(texts[0], bold, 120), QFontMetricsF(bold).elidedText(texts[0], Qt::ElideRight, 120));
    EXPECT_DOUBLE_EQ(dt_paint_cache::advance(texts[1], bold), QFontMetricsF(bold).horizontalAdvance(texts[1]));
}

TEST(PaintCache, aPictureIsPaintedOncePerKeyAndSize)
{
    QPixmapCache::clear();
    int paints = 0;
    QImage canvas = whiteCanvas({ 80, 40 });
    QPainter p(&canvas);
    const auto fill = [&](QPainter& into) {
        ++paints;
        into.fillRect(QRect(0, 0, 10, 10), Qt::red);
    };
    dt_paint_cache::drawCached(p, { 0, 0 }, { 10, 10 }, QStringLiteral("test|red"), fill);
    dt_paint_cache::drawCached(p, { 30, 5 }, { 10, 10 }, QStringLiteral("test|red"), fill);
    EXPECT_EQ(paints, 1);
    dt_paint_cache::drawCached(p, { 50, 5 }, { 12, 12 }, QStringLiteral("test|red"), fill);
    EXPECT_EQ(paints, 2); // another size is another picture
    p.end();
    EXPECT_EQ(canvas.pixelColor(35, 10), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(45, 10), QColor(Qt::white));
}

// A chip from the cache looks as the chip painted directly.
TEST(PaintCache, cachedChipLooksAsThePaintedOne)
{
    QPixmapCache::clear();
    const QRect chip(12, 9, 118, 30);
    for (const QColor& colour : { QColor::fromRgba(0xFF15803D), QColor::fromRgba(0xFFDB0000) })
        for (const QString& text : { QStringLiteral("Connected"), QStringLiteral("A very long call status text") }) {
            QImage direct = whiteCanvas({ 150, 48 });
            QImage cached = whiteCanvas({ 150, 48 });
            {
                QPainter p(&direct);
                dt_chip::paint(p, chip, text, colour);
            }
            for (int i = 0; i < 2; ++i) {
                QPainter p(&cached);
                dt_chip::paintCached(p, chip, text, colour, Qt::white);
            }
            EXPECT_LE(largestChannelDifference(direct, cached), 3) << text.toStdString();
        }
}

// A 500-row page loading shows a placeholder as tall as a screen, not 500
// rows of widgets kept alive after the page has come.
TEST_F(KitWindowTest, loadingPlaceholderStopsAtWhatAScreenShows)
{
    auto* body = new DtPagedListBody(DtPagedListBody::Loading::Shimmer, {}, page);
    body->resize(1200, 700);
    body->show();
    body->showLoading(20);
    ASSERT_TRUE(testing_support::spinUntil([&] { return body->shimmer() && body->shimmer()->isVisible(); }));
    EXPECT_EQ(body->shimmer()->rowCount(), 20);
    body->showLoading(500);
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return body->shimmer() && body->shimmer()->rowCount() == DtPagedListBody::kMaxShimmerRows; }));
    EXPECT_GT(DtPagedListBody::kMaxShimmerRows * 56, 2160);
}

// The placeholder's rows are hundreds of widgets: a page whose rows come
// before the loading page is first painted (a list asked for as its page is
// built) never builds them. Painted while its rows are on their way, the
// loading page shows them.
TEST_F(KitWindowTest, loadingPlaceholderIsBuiltOnlyOnceTheLoadingPageIsPainted)
{
    auto* body = new DtPagedListBody(DtPagedListBody::Loading::Shimmer, {}, page);
    auto* rows = new QWidget;
    const int rowsPage = body->addPage(rows);
    place(body);
    testing_support::flushEvents();

    // Asked and answered within one turn of the event loop.
    body->showLoading(20);
    body->showPage(rowsPage);
    testing_support::flushEvents();
    EXPECT_EQ(body->shimmer(), nullptr);
    EXPECT_TRUE(rows->isVisible());

    body->showLoading(20);
    ASSERT_TRUE(testing_support::spinUntil([&] { return body->shimmer() && body->shimmer()->isVisible(); }));
    EXPECT_EQ(body->shimmer()->rowCount(), 20);
    testing_support::saveScreenshot(window.get(), QStringLiteral("kit_loading_placeholder_painted"));
}
