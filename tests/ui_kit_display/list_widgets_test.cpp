/*
 * Drives the widgets of list screens with clicks and wheel turns: count lines, filter chips, list
 * rows, folding cards, pull-to-refresh lists and loading placeholders. Nearly all are put into the
 * shown window with place(), because visibility, layout and animation can only be judged there. In
 * the refresh tests a gesture on the list or a call on the RefreshController moves the header and
 * footer through their states; the list asks through its callbacks, and the controller has to be
 * told how the request ended. What comes with a delay is awaited by spinning the event loop.
 */
#include "../support/screen_support.h"
#include "display_fixture.h"

#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/app_list_footer/app_list_footer.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/common_list_item_widget/common_list_item_widget.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "common_widgets/details_widgets/section_card.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/shimmers/team_detail_shimmer.h"
#include "common_widgets/shimmers/desktop/shimmer_base.h"
#include "common_widgets/shimmers/desktop_list_shimmer.h"
#include "common_widgets/shimmers/footer_two_line_shimmer.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/shimmers/shimmer.h"
#include "common_widgets/scroll_end/scroll_end.h"
#include "core/observable.h"

#include <QLayout>
#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using testing_support::flushEvents;

namespace {

// Turns the wheel once over the middle of the target. 120 is one notch in Qt's units; positive
// turns towards the top of the list, negative towards its end. sendEvent delivers at once, so what
// the handler itself changes can be checked on the next line. For a scroll area the target is its
// viewport, which receives the wheel.
void wheel(QWidget* target, int dy)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent e(
        at, target->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &e);
}

} // namespace

class ListCountTest : public DisplayWindowTest { };

TEST_F(ListCountTest, countLineLoadingAndReactivity)
{
    core::Rx<int> total(12);
    // The last two flags are whether the line follows its source by itself and whether it is
    // loading; while loading, the count 99 is not shown.
    auto* loading
        = place(new ShowingListCount([] { return QStringLiteral("99"); }, QStringLiteral("leads"), false, true));
    EXPECT_EQ(loading->displayText(), QStringLiteral("Loading..."));
    auto* zero
        = place(new ShowingListCount([] { return QStringLiteral("0"); }, QStringLiteral("Companies"), false, false));
    EXPECT_EQ(zero->displayText(), QStringLiteral("Showing 0 Companies"));

    auto* reactive = place(
        new ShowingListCount([&] { return QString::number(total.value()); }, QStringLiteral("Templates"), true, false));
    auto* still = place(new ShowingListCount(
        [&] { return QString::number(total.value()); }, QStringLiteral("Templates"), false, false));
    // Both closures read the same total. Only the reactive line hears of the change; the other
    // keeps the 12 it was built with until rebuild() asks the closure again.
    total = 30;
    flushEvents();
    EXPECT_EQ(reactive->displayText(), QStringLiteral("Showing 30 Templates"));
    EXPECT_EQ(still->displayText(), QStringLiteral("Showing 12 Templates"));
    still->rebuild();
    EXPECT_EQ(still->displayText(), QStringLiteral("Showing 30 Templates"));

    auto* row = place(
        new CommonListCountSortWidget([] { return QStringLiteral("4"); }, QStringLiteral("Partners"), false, false),
        QSize(500, 30));
    EXPECT_EQ(row->countLine()->displayText(), QStringLiteral("Showing 4 Partners"));
    EXPECT_EQ(row->countLine()->x(), 0);
}

TEST_F(ListCountTest, onlyTheRoundButtonRemovesAFilter)
{
    int removed = 0;
    auto* chip = place(new AppFilterChip(QStringLiteral("Stage: Qualified"), [&] { ++removed; }));
    // place() stretched the chip to 400 x 120; its own size brings the label and the button to
    // where they normally sit before the clicks below.
    chip->resize(chip->sizeHint());
    flushEvents();
    QTest::mouseClick(chip->labelView(), Qt::LeftButton);
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(3, chip->height() / 2));
    EXPECT_EQ(removed, 0);
    QTest::mouseClick(chip->removeButton(), Qt::LeftButton);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(chip->removeButton()->size(), QSize(16, 16));

    auto* longChip = place(new AppFilterChip(QStringLiteral("Industry: Information technology, software, services "
                                                            "and consulting for the public sector"),
                               [] {}),
        QSize(180, 26));
    // 0x2026 is the ellipsis. The text gives way in 180 px, so the remove button stays whole
    // inside the chip.
    EXPECT_TRUE(longChip->labelView()->visibleLines().first().endsWith(QChar(0x2026)));
    const QRect button = longChip->removeButton()->geometry();
    EXPECT_TRUE(longChip->rect().contains(button));
}

class ListItemTest : public DisplayWindowTest { };

TEST_F(ListItemTest, tapsLongPressesAndTheDescriptionLine)
{
    int taps = 0;
    int selectTaps = 0;
    int longPresses = 0;
    CommonListItemOptions o { .title = QStringLiteral("Enterprise prospects"),
        .countText = QStringLiteral("42"),
        .countLabel = QStringLiteral("Companies"),
        .description = QStringLiteral("   "),
        .onSelectTap = [&] { ++selectTaps; },
        .onTap = [&] { ++taps; },
        .onLongPress = [&] { ++longPresses; },
        .iconAsset = QStringLiteral("assets/svg/company_list.svg") };
    auto* item = place(new CommonListItem(o), QSize(400, 90));
    EXPECT_FALSE(item->showsDescription());
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(200, 40));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(selectTaps, 0);

    // From here the same click goes to onSelectTap instead of onTap.
    item->setSelectionState(true, true);
    flushEvents();
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(200, 40));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(selectTaps, 1);

    // Pressed and held without a release: the long press comes only after a while, so the event
    // loop has to run. The release that follows must not end in a tap.
    QTest::mousePress(item, Qt::LeftButton, {}, QPoint(200, 40));
    EXPECT_TRUE(testing_support::spinUntil([&] { return longPresses == 1; }, std::chrono::seconds(3)));
    QTest::mouseRelease(item, Qt::LeftButton, {}, QPoint(200, 40));
    EXPECT_EQ(selectTaps, 1); // the long press was not also a tap

    o.description = QStringLiteral("Accounts over 500 employees");
    auto* withDescription = place(new CommonListItem(o), QSize(400, 90));
    EXPECT_TRUE(withDescription->showsDescription());
}

TEST_F(ListItemTest, roleRowsTakeTheNextTintOnEveryBuild)
{
    CommonListItemOptions o { .title = QStringLiteral("Sales Manager"),
        .countText = QStringLiteral("12"),
        .countLabel = QStringLiteral("Permission"),
        .initialsStyle = true };
    const QList<QColor> tints { QColor::fromRgba(0xFF009056), QColor::fromRgba(0xFFFF9500),
        QColor::fromRgba(0xFF1E9BE1) };
    // The counter is shared by all rows in the process and may have moved already, so the
    // expectations count from its present value: from 4 the row gets tints[1], then tints[2], and
    // the counter stands at 6.
    const int start = CommonListItem::tintCounter();
    auto* row = place(new CommonListItem(o), QSize(400, 90));
    EXPECT_EQ(row->avatarTint(), tints[start % 3]);
    // A change of the selection state builds the row again, which takes another tint.
    row->setSelectionState(false, true);
    EXPECT_EQ(row->avatarTint(), tints[(start + 1) % 3]);
    EXPECT_EQ(CommonListItem::tintCounter(), start + 2);
    // Saved-list rows have no tint and do not move the counter.
    o.initialsStyle = false;
    auto* saved = place(new CommonListItem(o), QSize(400, 90));
    EXPECT_FALSE(saved->avatarTint().isValid());
    EXPECT_EQ(CommonListItem::tintCounter(), start + 2);
}

TEST_F(ListItemTest, sectionCardFoldsAndLabeledValueHidesNotAvailable)
{
    auto* content = new QLabel(QStringLiteral("Fields"));
    auto* card
        = place(new SectionCard(QStringLiteral("Basic details"), content, QStringLiteral("Step 1")), QSize(400, 160));
    EXPECT_TRUE(card->isExpanded());
    EXPECT_EQ(card->chevron()->iconName(), QStringLiteral("expand_less"));
    EXPECT_TRUE(content->isVisible());
    QTest::mouseClick(card->header(), Qt::LeftButton);
    EXPECT_FALSE(card->isExpanded());
    // Folding hides the content but does not delete it; the same pointer is used again after
    // unfolding.
    EXPECT_FALSE(content->isVisible());
    EXPECT_EQ(card->chevron()->iconName(), QStringLiteral("expand_more"));
    QTest::mouseClick(card->header(), Qt::LeftButton);
    EXPECT_TRUE(content->isVisible());

    // Not Available hides the whole field, down to a size of 0 x 0 although place() asked for 400
    // x 120; N/A is an ordinary value and stays.
    auto* hidden = place(new LabeledValue(QStringLiteral("Phone"), QStringLiteral("Not Available")));
    EXPECT_FALSE(hidden->isShown());
    EXPECT_EQ(hidden->sizeHint(), QSize(0, 0));
    EXPECT_EQ(hidden->size(), QSize(0, 0));
    auto* shown = place(new LabeledValue(QStringLiteral("Phone"), QStringLiteral("N/A"), QColor(Qt::red)));
    EXPECT_TRUE(shown->isShown());
    EXPECT_EQ(shown->valueView()->text(), QStringLiteral("N/A"));
    EXPECT_EQ(shown->valueView()->color(), QColor(Qt::red));
    EXPECT_GT(shown->sizeHint().height(), 20);
}

class RefreshTest : public DisplayWindowTest {
protected:
    // Builds a plain list to hand to AppSmartRefresh: three rows are enough to pull at the top,
    // while 60 give it an end to scroll to.
    QListWidget* list(int rows)
    {
        auto* l = new QListWidget;
        for (int i = 0; i < rows; ++i)
            l->addItem(QStringLiteral("Row %1").arg(i));
        return l;
    }
};

TEST_F(RefreshTest, pullingPastTheTopRefreshesAndTheScreenEndsIt)
{
    RefreshController controller;
    int refreshes = 0;
    auto* refresh = place(new AppSmartRefresh(
                              list(3), &controller, false, [&] { ++refreshes; }, [] {}),
        QSize(300, 300));
    EXPECT_FALSE(refresh->footer()->isVisible());
    wheel(refresh->child()->viewport(), 120);
    EXPECT_EQ(controller.headerStatus(), RefreshStatus::idle); // 30 px: not far enough
    // The second notch adds to the first, and the pull passes the trigger distance. The status is
    // read before events run, as the refresh then starts by itself.
    wheel(refresh->child()->viewport(), 120);
    EXPECT_EQ(controller.headerStatus(), RefreshStatus::canRefresh);
    EXPECT_GE(refresh->header()->height(), AppSmartRefresh::kTriggerDistance);
    EXPECT_TRUE(testing_support::spinUntil([&] { return refreshes == 1; }, std::chrono::seconds(3)));
    // The header stays in this state until the screen reports the end through the controller.
    EXPECT_EQ(controller.headerStatus(), RefreshStatus::refreshing);
    controller.refreshCompleted();
    flushEvents();
    EXPECT_EQ(refresh->header()->height(), 0);

    // A short pull springs back without refreshing.
    wheel(refresh->child()->viewport(), 120);
    testing_support::spinUntil([&] { return refresh->header()->height() == 0; }, std::chrono::seconds(3));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(RefreshTest, loadMoreAtTheEndAndTheDefaultFooterTexts)
{
    RefreshController controller;
    int loads = 0;
    auto* refresh = place(new AppSmartRefresh(
                              list(60), &controller, true, [] {}, [&] { ++loads; }),
        QSize(300, 300));
    auto* footer = qobject_cast<ClassicLoadFooter*>(refresh->footer());
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->isVisible());
    EXPECT_EQ(footer->height(), 60);
    EXPECT_EQ(footer->shownText(), QString());
    QScrollBar* bar = refresh->child()->verticalScrollBar();
    // Reaching the end asks for the next page at once, without a pull.
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(footer->isSpinning());
    controller.loadFailed();
    EXPECT_EQ(footer->shownText(), QStringLiteral("Failed to load more"));
    // Pulling past the end after a failure offers the retry and loads on release.
    wheel(refresh->child()->viewport(), -120);
    EXPECT_EQ(footer->shownText(), QStringLiteral("Release to load more"));
    EXPECT_TRUE(testing_support::spinUntil([&] { return loads == 2; }, std::chrono::seconds(3)));
    controller.loadNoData();
    EXPECT_EQ(footer->shownText(), QStringLiteral("No more Data"));
    // No more pages: the end no longer loads.
    bar->setValue(0);
    // The step to 0 above is needed: a bar already at its maximum emits no change, and the check
    // would prove nothing.
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 2);
    // Passing true also clears the no-more-data state, so the footer is back at idle.
    controller.refreshCompleted(true);
    EXPECT_EQ(controller.footerStatus(), LoadStatus::idle);

    refresh->setEnablePullUp(false);
    EXPECT_FALSE(footer->isVisible());
}

// A list whose first ask at its end was dropped (a page was on its way)
// asks again when the user turns the wheel there, though nothing moves.
TEST_F(RefreshTest, aWheelAtTheEndOfAListAsksAgainThoughTheBarCannotMove)
{
    auto* rows = new QWidget;
    rows->setFixedSize(280, 3000);
    auto* area = new QScrollArea;
    area->setWidget(rows);
    place(area, QSize(300, 300));
    QScrollBar* bar = area->verticalScrollBar();
    int asks = 0;
    scroll_end::onReached(bar, area, [&] { ++asks; });
    wheel(area->viewport(), 120);
    EXPECT_EQ(asks, 0) << "far from the end";
    bar->setValue(bar->maximum());
    ASSERT_EQ(asks, 1);
    // With the bar at its maximum a turn changes no value, so the second ask can only come from
    // the wheel event itself.
    const int value = bar->value();
    wheel(area->viewport(), -120);
    EXPECT_EQ(bar->value(), value);
    EXPECT_EQ(asks, 2);
}

TEST_F(RefreshTest, theListFooterHasItsOwnTextsAndRetriesOnAClick)
{
    RefreshController controller;
    int loads = 0;
    auto* own = new AppListFooter;
    auto* refresh = place(new AppSmartRefresh(
                              list(2), &controller, true, [] {}, [&] { ++loads; }, own),
        QSize(300, 400));
    EXPECT_EQ(refresh->footer(), own);
    // Two rows leave the end in view from the start, yet nothing is loaded until it is asked for.
    EXPECT_EQ(own->shownText(), QStringLiteral("Pull to load more"));
    EXPECT_GE(own->height(), 60);
    // Asks through the controller, with no gesture; the placeholder shows and the load callback
    // runs before the call returns.
    controller.requestLoading();
    EXPECT_TRUE(own->showsPlaceholder());
    EXPECT_EQ(loads, 1);
    controller.loadFailed();
    EXPECT_EQ(own->shownText(), QStringLiteral("Load Failed! Click retry!"));
    QTest::mouseClick(own, Qt::LeftButton);
    EXPECT_EQ(loads, 2);
    controller.loadNoData();
    EXPECT_EQ(own->shownText(), QStringLiteral("No more data"));
    // A click retries after a failure, but with no more data it is ignored.
    QTest::mouseClick(own, Qt::LeftButton);
    EXPECT_EQ(loads, 2);
}

class ShimmerTest : public DisplayWindowTest { };

TEST_F(ShimmerTest, tablePlaceholderRowsFramesAndSweep)
{
    auto* headerOnly = place(new DtListShimmer(0, true), QSize(900, 300));
    // The header band's check box and six column bars.
    EXPECT_EQ(headerOnly->findChildren<ShimmerBox*>().size(), 7);

    auto* many = place(new DtListShimmer(30, true), QSize(900, 300));
    // Seven bars in the header and nine in each row: 7 + 30 * 9 = 277.
    EXPECT_EQ(many->findChildren<ShimmerBox*>().size(), 7 + 30 * 9);
    auto* scroll = many->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(many->shimmer()->isAnimating());

    auto* framed = place(new DtListShimmer(2, false), QSize(900, 300));
    // With false as its second argument the placeholder is inset by 25 px; with true it reaches
    // the edge.
    EXPECT_EQ(framed->layout()->contentsMargins().left(), 24 + 1);
    EXPECT_EQ(headerOnly->layout()->contentsMargins().left(), 0);
    // A hidden shimmer stops its animation, so a placeholder kept off screen does not go on
    // repainting.
    framed->hide();
    EXPECT_FALSE(framed->shimmer()->isAnimating());

    // The band moves: a bar is painted differently at two phases.
    ShimmerBox* bar = many->findChildren<ShimmerBox*>().at(3);
    // Setting the phase by hand and grabbing at once leaves the running animation no chance to
    // move the band in between.
    many->shimmer()->setPhase(0.1);
    const QImage a = bar->grab().toImage();
    many->shimmer()->setPhase(0.5);
    const QImage b = bar->grab().toImage();
    EXPECT_NE(a, b);

    // Outside a shimmer a bar is a plain shape.
    auto* plain = place(shimmerBox(10, 40.0), QSize(40, 10));
    // Read in the middle of the 40 x 10 bar, away from its corners and edges.
    EXPECT_EQ(plain->grab().toImage().pixelColor(20, 5), QColor::fromRgba(0xFFEDF2F7));
    const BoxDecoration card = shimmerCardDecoration();
    EXPECT_EQ(card.borderColor, QColor::fromRgba(0xFFE5E7EB));
    EXPECT_EQ(card.radius.topLeft, 8);
    auto* panel = place(shimmerPanel(new QLabel(QStringLiteral("x"))));
    EXPECT_EQ(panel->padding(), QMargins(16, 16, 16, 16));

    auto* footer = place(new FooterTwoLineShimmer, QSize(400, 140));
    EXPECT_EQ(footer->findChildren<ShimmerBox*>().size(), 6);

    // The compact lists' placeholder: four bars a row, one shimmer, the column never wider than 402.
    auto* teamRows = place(new TeamListShimmer(8), QSize(600, 900));
    EXPECT_EQ(teamRows->findChildren<ShimmerBox*>().size(), 32);
    EXPECT_LE(teamRows->shimmer()->width(), 402);
    EXPECT_EQ(place(new TeamListShimmer(3), QSize(360, 400))->findChildren<ShimmerBox*>().size(), 12);
}

TEST_F(ShimmerTest, theRecordSkeletonIsCutToAPhoneScreenRatherThanGrowingIt)
{
    // A compact screen of 360 x 724 whose body is the record skeleton, as a profile shows it while loading.
    QWidget screen;
    auto* column = new QVBoxLayout(&screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("App bar")));
    auto* skeleton = new TeamDetailShimmer;
    column->addWidget(skeleton, 1);
    // A top-level widget with a layout cannot be made smaller than the layout's minimum. If the
    // skeleton claimed its full height as its minimum, this resize would end up taller than 724;
    // instead it has to accept being cut.
    screen.resize(testing_support::kPhoneSize);
    screen.show();
    testing_support::flushEvents();
    EXPECT_EQ(screen.size(), QSize(360, 724));
    EXPECT_LE(screen.minimumSizeHint().height(), 724);
    // It must still fill the body: with a small minimum it could also have collapsed.
    EXPECT_GT(skeleton->height(), 600);
    EXPECT_FALSE(skeleton->findChildren<ShimmerBox*>().isEmpty());
}
