/*
 * Tests the table footer with its page list, navigation buttons, total and page-size menu, along
 * with the paging arithmetic beneath it. The footer reports a click through callbacks, which the
 * fixture collects in two lists, and the tests compare those lists with the expected requests. The
 * total comes from an observable that the footer watches, so changing it redraws the page list.
 * The pure functions are tested directly, by tables of cases and by a sweep over many page counts.
 */
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "core/observable.h"

#include "table_kit_fixture.h"

#include <QLabel>

namespace {

using Kind = DtFooterPagination::Kind;

// The page list as the footer draws it: numbers, "…" for a gap mark.
QString shownPages(const DtFooterPagination* nav)
{
    QStringList out;
    // The navigation buttons are entries of the same list and are left out of the text.
    for (const auto& e : nav->entries()) {
        if (e.kind == Kind::Page)
            out << QString::number(e.page);
        else if (e.kind == Kind::Gap)
            out << QStringLiteral("…");
    }
    return out.join(u' ');
}

// The kind must be present, because at() needs a valid index.
bool enabled(const DtFooterPagination* nav, Kind kind)
{
    return nav->entries().at(nav->indexOf(kind)).enabled;
}

// The page text is UTF-8 because of the gap mark. shownPage differs from current where the current
// page lies outside the list.
struct PageCase {
    qint64 total;
    int pageSize;
    int current;
    const char* pages;
    int shownPage;
};

class FooterTest : public KitWindowTest {
protected:
    DtTableFooter* makeFooter(qint64 totalValue, int pageSize, int current)
    {
        // The observable holds an int, so a larger total is cut short here and is handed over in
        // full by setTotal() below.
        total.set(int(totalValue));
        DtTableFooter::Options o;
        o.total = &total;
        o.pageSize = pageSize;
        o.currentPage = current;
        o.onPageChanged = [this](int p) { pageRequests << p; };
        o.onPageSizeChanged = [this](int s) { sizeRequests << s; };
        auto* footer = new DtTableFooter(o);
        if (totalValue > std::numeric_limits<int>::max())
            footer->setTotal(totalValue);
        return place(footer);
    }

    core::Rx<int> total;
    QList<int> pageRequests;
    QList<int> sizeRequests;
};

} // namespace

TEST_F(FooterTest, pageListFollowsTotalPageSizeAndCurrentPage)
{
    // With 10 pages seen from page 1, the opening run 1 to 9 meets the closing run 8 to 10, and
    // with 12 pages it ends right before 10, so neither shows a gap. With 20 pages, 10 to 17 are
    // left out and a gap stands for them.
    const PageCase cases[] = {
        { 0, 20, 1, "1", 1 },
        { 20, 20, 1, "1", 1 },
        { 45, 20, 2, "1 2 3", 2 },
        { 45, 50, 1, "1", 1 },
        { 100, 20, 3, "1 2 3 4 5", 3 },
        { 180, 20, 9, "1 2 3 4 5 6 7 8 9", 9 },
        { 200, 20, 1, "1 2 3 4 5 6 7 8 9 10", 1 },
        { 200, 20, 5, "1 … 4 5 6 7 8 9 10", 5 },
        { 200, 20, 10, "1 … 8 9 10", 10 },
        { 240, 20, 1, "1 2 3 4 5 6 7 8 9 10 11 12", 1 },
        { 400, 20, 1, "1 2 3 4 5 6 7 8 9 … 18 19 20", 1 },
        { 400, 20, 5, "1 … 4 5 6 7 8 9 … 18 19 20", 5 },
        { 400, 20, 10, "1 … 9 10 11 … 18 19 20", 10 },
        { 400, 20, 16, "1 … 15 16 17 18 19 20", 16 },
        { 400, 20, 17, "1 … 16 17 18 19 20", 17 },
        { 400, 20, 20, "1 … 18 19 20", 20 },
        { 2000, 20, 50, "1 … 49 50 51 … 98 99 100", 50 },
        { 1000000, 20, 9999, "1 … 9997 9998 9999", 9999 },
        // A current page outside the list is shown clamped.
        { 400, 20, 0, "1 2 3 4 5 6 7 8 9 … 18 19 20", 1 },
        { 45, 20, 7, "1 2 3", 3 },
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " rows, " << c.pageSize << " a page, page " << c.current);
        DtTableFooter* footer = makeFooter(c.total, c.pageSize, c.current);
        EXPECT_EQ(shownPages(footer->pagination()), QString::fromUtf8(c.pages));
        EXPECT_EQ(footer->shownPage(), c.shownPage);
        // All cases share one observable, so the footer is deleted before the next case changes
        // the total.
        delete footer;
    }
}

TEST_F(FooterTest, pageCountIsCappedAt9999)
{
    // 1000000 / 20 would be 50000 pages, which the cap cuts to 9999. A part page counts in full,
    // so 45 rows at 20 make 3, and no rows still make one page.
    EXPECT_EQ(dt_paging::pageCount(1000000, 20), 9999);
    EXPECT_EQ(dt_paging::pageCount(45, 20), 3);
    EXPECT_EQ(dt_paging::pageCount(45, 50), 1);
    EXPECT_EQ(dt_paging::pageCount(0, 20), 1);
}

TEST_F(FooterTest, noPageIsListedTwiceAndNoGapSitsBetweenNeighbours)
{
    for (int n = 10; n <= 40; ++n) {
        for (int c = 1; c <= n; ++c) {
            const auto list = dt_paging::pageList(n, c);
            // Starting from 0 makes page 1 the expected neighbour, so a gap in front of it would
            // fail too.
            int previous = 0;
            bool gapPending = false;
            for (const auto& entry : list) {
                // An entry without a value is a gap. Two in a row are an error, as only a page
                // number clears the flag.
                if (!entry) {
                    EXPECT_FALSE(gapPending) << n << "/" << c;
                    gapPending = true;
                    continue;
                }
                ASSERT_GT(*entry, previous) << n << "/" << c;
                // Checks both directions at once: after 1, a 4 needs a gap before it, and after 4,
                // a 5 must not have one.
                EXPECT_EQ(gapPending, *entry != previous + 1) << "pages " << n << ", current " << c;
                previous = *entry;
                gapPending = false;
            }
            EXPECT_EQ(previous, n);
        }
    }
}

TEST_F(FooterTest, emptyListShowsZeroAndDisablesEveryButton)
{
    DtTableFooter* footer = makeFooter(0, 20, 1);
    EXPECT_EQ(footer->totalValueLabel()->text(), QStringLiteral("0"));
    const auto* nav = footer->pagination();
    for (Kind k : { Kind::First, Kind::Previous, Kind::Next, Kind::Last })
        EXPECT_FALSE(enabled(nav, k));
    // A disabled button still has its place in the strip, so the click lands on it and must ask
    // for nothing.
    click(footer->pagination(), footer->pagination()->entryRect(nav->indexOf(Kind::Next)).center());
    EXPECT_TRUE(pageRequests.isEmpty());
}

TEST_F(FooterTest, navigationButtonsRequestTheirPages)
{
    DtTableFooter* footer = makeFooter(400, 20, 5);
    auto* nav = footer->pagination();
    for (Kind k : { Kind::First, Kind::Previous, Kind::Next, Kind::Last })
        click(nav, nav->entryRect(nav->indexOf(k)).center());
    // All four are counted from page 5, which shows that a click only asks for a page. The footer
    // stays where it is until setCurrentPage() is called.
    EXPECT_EQ(pageRequests, (QList<int> { 1, 4, 6, 20 }));

    pageRequests.clear();
    // 400 rows at 20 a page end at page 20. Moving there from code must not count as a request
    // either.
    footer->setCurrentPage(20);
    EXPECT_FALSE(enabled(nav, Kind::Next));
    EXPECT_FALSE(enabled(nav, Kind::Last));
    EXPECT_TRUE(enabled(nav, Kind::First));
    click(nav, nav->entryRect(nav->indexOf(Kind::Last)).center());
    EXPECT_TRUE(pageRequests.isEmpty());
}

TEST_F(FooterTest, tappingTheCurrentPageStillRequestsIt)
{
    DtTableFooter* footer = makeFooter(400, 20, 5);
    auto* nav = footer->pagination();
    click(nav, nav->entryRect(nav->indexOf(Kind::Page, 5)).center());
    click(nav, nav->entryRect(nav->indexOf(Kind::Page, 19)).center());
    EXPECT_EQ(pageRequests, (QList<int> { 5, 19 }));
}

TEST_F(FooterTest, totalFollowsItsObservable)
{
    DtTableFooter* footer = makeFooter(45, 20, 1);
    EXPECT_EQ(shownPages(footer->pagination()), QStringLiteral("1 2 3"));
    // Only the observable changes, with no call on the footer: 1000 / 20 = 50 pages, so the
    // closing run becomes 48 to 50.
    total.set(1000);
    EXPECT_EQ(footer->totalValueLabel()->text(), QStringLiteral("1000"));
    EXPECT_EQ(shownPages(footer->pagination()), QStringLiteral("1 2 3 4 5 6 7 8 9 … 48 49 50"));
}

TEST_F(FooterTest, pageSizeMenuOffersTheFourSizesAndReportsEveryPick)
{
    DtTableFooter* footer = makeFooter(400, 20, 1);
    click(footer->sizeMenuButton());
    auto* menu = host->findChild<DtMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const DtMenuItem& item : menu->items())
        texts << item.text;
    EXPECT_EQ(texts, (QStringList { "20", "50", "100", "500" }));
    EXPECT_TRUE(menu->items().at(0).highlighted);
    // The size in force is reported too; the screen decides to ignore it.
    click(menu->list(), menu->itemRect(0).center());
    EXPECT_EQ(sizeRequests, QList<int> { 20 });
    EXPECT_EQ(layerCount(), 0);

    click(footer->sizeMenuButton());
    menu = host->findChild<DtMenu*>();
    ASSERT_NE(menu, nullptr);
    click(menu->list(), menu->itemRect(3).center());
    // The list still holds the first pick, so the second is appended to it.
    EXPECT_EQ(sizeRequests, (QList<int> { 20, 500 }));
}

TEST(PageSizeChange, keepsTheFirstShownRowInView)
{
    struct Case {
        int current, oldSize, newSize;
        qint64 total;
        int expected;
    };
    // Page 4 at 20 a page starts at row 60, counted from 0. At 50 a page that row is on page 60 /
    // 50 + 1 = 2. Going the other way, page 4 at 100 starts at row 300, which is page 16 at 20 a
    // page.
    const Case cases[] = {
        { 1, 20, 50, 1000, 1 },
        { 3, 20, 50, 1000, 1 },
        { 4, 20, 50, 1000, 2 },
        { 6, 20, 50, 1000, 3 },
        { 2, 50, 20, 1000, 3 },
        { 10, 20, 100, 1000, 2 },
        { 4, 100, 20, 1000, 16 },
        { 5, 20, 500, 1000, 1 },
        { 3, 20, 20, 1000, 3 },
        // Never beyond the last page at the new size.
        { 50, 20, 500, 1000, 2 },
        { 9, 20, 50, 45, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.current << " at " << c.oldSize << " -> " << c.newSize);
        const int page = dt_paging::pageAfterSizeChange(c.current, c.oldSize, c.newSize, c.total);
        EXPECT_EQ(page, c.expected);
        const qint64 firstRow = qint64(c.current - 1) * c.oldSize;
        // A page past the end has no first row to keep in view. Page 9 of 45 rows would start at
        // row 160, and there the limit to the last page decides.
        if (c.oldSize != c.newSize && firstRow < c.total) {
            EXPECT_GE(firstRow, qint64(page - 1) * c.newSize);
            EXPECT_LT(firstRow, qint64(page) * c.newSize);
        }
    }
}

TEST_F(FooterTest, navigationShrinksToFitANarrowWindow)
{
    // Page 5000 of the capped 9999 gives "1 … 4999 5000 5001 … 9997 9998 9999", a wide strip of
    // mostly four-digit numbers.
    DtTableFooter* footer = makeFooter(1000000, 20, 5000);
    window->resize(1280, 800);
    testing_support::flushEvents();
    auto* nav = footer->pagination();
    // The strip takes 42 percent of the window's width with the fraction cut off: 1280 * 0.42 =
    // 537.6 gives 537, which still holds this list at full scale.
    EXPECT_EQ(nav->width(), int(1280 * 0.42));
    EXPECT_DOUBLE_EQ(nav->scale(), 1.0);

    window->resize(1000, 800);
    testing_support::flushEvents();
    // A window can refuse to go below the minimum size of its content, and the widths below would
    // then be measured against the wrong base.
    ASSERT_EQ(window->width(), 1000);
    EXPECT_EQ(nav->width(), int(1000 * 0.42));
    EXPECT_LT(nav->scale(), 1.0);
    const QRect last = nav->entryRect(nav->indexOf(Kind::Last));
    const QRect first = nav->entryRect(nav->indexOf(Kind::First));
    // Both outer buttons must lie within the strip, so the smaller scale has to apply to the
    // entries' rectangles and not just to the drawing.
    EXPECT_GE(first.left(), 0);
    EXPECT_LE(last.right(), nav->width());
    testing_support::saveScreenshot(footer, QStringLiteral("table_kit_footer_narrow"));
}

// In a column narrower than the window's share (a profile's tab at 1200 px)
// the pages shrink, so the footer asks the column for no more than its texts.
TEST_F(FooterTest, aNarrowColumnShrinksThePagesNotTheColumn)
{
    // Ten pages seen from page 1 are all listed without a gap.
    DtTableFooter* footer = makeFooter(200, 20, 1);
    window->resize(1200, 700);
    testing_support::flushEvents();
    // The minimum hint is what a layout above the footer has to respect, so this bounds the demand
    // on the column and not just the current width.
    EXPECT_LE(footer->minimumSizeHint().width(), 560);
    EXPECT_LE(footer->pagination()->width(), int(1200 * 0.42));
    const QRect last = footer->pagination()->entryRect(footer->pagination()->indexOf(Kind::Last));
    EXPECT_LE(last.right(), footer->pagination()->width());
}
