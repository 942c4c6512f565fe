/*
 * Puts cards, avatars, tab switchers, sliders, a colour picker and a bottom sheet into a test
 * window, drives them with synthetic mouse and key events, and checks their state, geometry and
 * painted pixels. The fixture-based cases hand a widget to place() or open it as a layer of the
 * host, then read back its accessors and the observables it was given. The avatar cases share one
 * process-wide image cache, so each points it at its own temporary directory and clears its memory
 * before creating a widget. Where a result arrives through the event loop, the test has to spin or
 * flush before it looks. The last two cases use no fixture and measure rendered images directly.
 */
#include "display_fixture.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/google_calendar_connect_sheet.h"
#include "common_widgets/common_kpi_card/common_kpi_card.h"
#include "common_widgets/common_network_avatar_widget/common_network_avatar_widget.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/common_tab_switcher/common_tab_switcher.h"
#include "common_widgets/custom_color_picker/custom_color_picker.h"
#include "common_widgets/custom_color_picker/hsv_color_palette.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/network_image/network_image_cache.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/tab_switcher/tab_switcher.h"
#include "core/observable.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using testing_support::flushEvents;

class KpiAndAvatarTest : public DisplayWindowTest { };

TEST_F(KpiAndAvatarTest, kpiCardLinesAndEllipses)
{
    // With nullopt for the subtitle and no icon name, the card must leave both views null instead
    // of creating empty ones.
    auto* plain = place(new CommonKpiCard(QStringLiteral("Open rate"), QStringLiteral("42.5%"), std::nullopt,
                            QColor::fromRgba(0xFF009056)),
        QSize(200, 80));
    EXPECT_EQ(plain->iconView(), nullptr);
    EXPECT_EQ(plain->subtitleView(), nullptr);
    // Both positions are mapped into the card's own coordinates, because x() alone is relative to
    // each view's direct parent. Without an icon the value and the title share one left edge.
    EXPECT_EQ(plain->valueView()->mapTo(plain, QPoint()).x(), plain->titleView()->mapTo(plain, QPoint()).x());
    EXPECT_EQ(plain->valueView()->color(), QColor::fromRgba(0xFF1B1B1B));
    EXPECT_EQ(plain->titleView()->color(), QColor::fromRgba(0xFF677489));

    // All three texts are far too long for a card 200 pixels wide, so every line has to be cut.
    auto* full = place(new CommonKpiCard(QStringLiteral("Revenue in the pipeline this quarter and the next one"),
                           QStringLiteral("₹12,34,56,789.00 across every open deal of the team"),
                           QStringLiteral("Updated hourly from every open deal of every member of the team"),
                           QColor::fromRgba(0xFF2196F3), QStringLiteral("payments")),
        QSize(200, 80));
    ASSERT_NE(full->iconView(), nullptr);
    ASSERT_NE(full->subtitleView(), nullptr);
    for (AppText* line : { full->titleView(), full->valueView(), full->subtitleView() }) {
        // Stops the test here if a line wrapped or vanished, since first() on an empty list is not
        // allowed.
        ASSERT_EQ(line->visibleLines().size(), 1);
        // U+2026 is the single ellipsis character; three separate dots would not match.
        EXPECT_TRUE(line->visibleLines().first().endsWith(QChar(0x2026)))
            << line->visibleLines().first().toStdString() << " w=" << line->width()
            << " text=" << line->text().toStdString();
    }
    EXPECT_EQ(full->height(), 80); // never taller than it is given
    EXPECT_GT(full->valueView()->x(), full->iconView()->x());
    // The metric's colour along the top edge.
    const QImage shot = full->grab().toImage();
    // Samples the middle of the top edge, at x = 200 / 2 = 100 and 3 pixels down.
    EXPECT_EQ(shot.pixelColor(full->width() / 2, 3).rgb(), QColor::fromRgba(0xFF2196F3).rgb());
}

TEST_F(KpiAndAvatarTest, avatarFallsBackWithoutTouchingTheNetworkOrAfterAFailure)
{
    // A fresh directory keeps pictures stored on disk by other tests from answering a request
    // here.
    QTemporaryDir cacheDir;
    auto& cache = NetworkImageCache::instance();
    cache.setCacheDirectory(cacheDir.path());
    cache.clearMemory();
    // The counter belongs to the shared cache and may already be above zero, so the test compares
    // it with this starting value instead of with 0.
    const int before = cache.networkRequestCount();

    auto* empty = place(new CommonNetworkAvatarWidget(QString(), QStringLiteral("business"), 32, 6));
    EXPECT_EQ(empty->state(), CommonNetworkAvatarWidget::State::fallback);
    EXPECT_EQ(empty->spinner(), nullptr);
    // Both sizes follow from the avatar's side of 32: 32 × 0.57 = 18.24 for the icon and 32 × 0.4
    // = 12.8 for the spinner.
    EXPECT_DOUBLE_EQ(empty->fallbackIconSize(), 18.24);
    EXPECT_DOUBLE_EQ(empty->spinnerDiameter(), 12.8);
    auto* none = place(new CommonNetworkAvatarWidget(std::nullopt, QStringLiteral("business"), 32, 6));
    EXPECT_EQ(none->state(), CommonNetworkAvatarWidget::State::fallback);
    // A URL with a scheme other than HTTP must end in the fallback too. The wait allows for that
    // state to be reached through the event loop.
    auto* file = place(
        new CommonNetworkAvatarWidget(QStringLiteral("file:///etc/hostname"), QStringLiteral("business"), 32, 6));
    EXPECT_TRUE(
        testing_support::spinUntil([&] { return file->state() == CommonNetworkAvatarWidget::State::fallback; }));
    // Covers the empty, the missing and the file avatar together: none of them may have added a
    // network request.
    EXPECT_EQ(cache.networkRequestCount(), before);

    // A server that takes the connection and drops it without an answer:
    // the spinner while it holds the connection, then the icon.
    QTcpServer silent;
    // No port is named, so the system picks a free one, which serverPort() then reports for the
    // URL.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    auto* failing = place(new CommonNetworkAvatarWidget(
        QStringLiteral("http://127.0.0.1:%1/logo.png").arg(silent.serverPort()), QStringLiteral("business"), 32, 6));
    // Spinning lets the avatar's request reach the server. Nothing has been answered at this
    // point, so the avatar must still be loading in the checks that follow.
    ASSERT_TRUE(testing_support::spinUntil([&] { return silent.hasPendingConnections(); }));
    EXPECT_EQ(failing->state(), CommonNetworkAvatarWidget::State::loading);
    ASSERT_NE(failing->spinner(), nullptr);
    // A widget's width is a whole number of pixels, so the diameter of 12.8 becomes 13.
    EXPECT_EQ(failing->spinner()->width(), 13);
    QTcpSocket* held = silent.nextPendingConnection();
    ASSERT_NE(held, nullptr);
    // abort() drops the connection at once without sending anything, which the client sees as a
    // failed load.
    held->abort();
    silent.close(); // a second try meets a closed port
    EXPECT_TRUE(
        testing_support::spinUntil([&] { return failing->state() == CommonNetworkAvatarWidget::State::fallback; }));
}

TEST_F(KpiAndAvatarTest, aLogoThatFailsToLoadIsLoggedWithoutItsAddress)
{
    QTemporaryDir cacheDir;
    auto& cache = NetworkImageCache::instance();
    cache.setCacheDirectory(cacheDir.path());
    cache.clearMemory();
    // The error page repeats the domain in its body, so the checks below also catch a log line
    // that quotes the server's answer.
    testing_support::RawHttpPeer peer(
        testing_support::RawHttpPeer::answer(404, "text/html", "<html>no icon for acme-private.example</html>"));
    // The capture starts before the avatar exists, so that no message from the load is missed.
    testing_support::LogCapture log;
    const QString url = peer.baseUrl() + QStringLiteral("/s2/favicons?domain=acme-private.example&sz=128");
    auto* logo = place(new CommonNetworkAvatarWidget(url, QStringLiteral("business"), 32, 6));
    ASSERT_TRUE(
        testing_support::spinUntil([&] { return logo->state() == CommonNetworkAvatarWidget::State::fallback; }));
    // This check gives the ones after it their meaning: an empty log would satisfy all of them.
    EXPECT_TRUE(log.text().contains(QStringLiteral("Image could not be loaded"))) << log.text().toStdString();
    EXPECT_FALSE(log.text().contains(QStringLiteral("acme-private"))) << log.text().toStdString();
    EXPECT_FALSE(log.text().contains(QStringLiteral("favicons"))) << log.text().toStdString();
    EXPECT_FALSE(log.text().contains(peer.baseUrl().mid(7))) << log.text().toStdString();
}

TEST_F(KpiAndAvatarTest, avatarShowsAPictureFromTheCacheAndSharesOneRequest)
{
    QTemporaryDir cacheDir;
    auto& cache = NetworkImageCache::instance();
    cache.setCacheDirectory(cacheDir.path());
    cache.clearMemory();

    // One solid colour means that the centre pixel is red whatever size the avatar scales the
    // picture to.
    QImage logo(8, 8, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    QByteArray png;
    // The buffer writes straight into png, so the encoded picture never touches the disk.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    QTcpServer server;
    int served = 0;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        // One newConnection signal may stand for several waiting sockets, so the loop takes them
        // until none is left.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // The socket pointer is copied into the closure because the loop variable is gone by
            // the time data arrives; png and served are shared by reference.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &png, &served] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                // Counts the requests that are answered, which is how the test learns whether the
                // two avatars shared one.
                ++served;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: max-age=600\r\n"
                              "Content-Length: "
                    + QByteArray::number(png.size()) + "\r\nConnection: close\r\n\r\n");
                socket->write(png);
                // Unlike abort(), this closes the connection only after the bytes written above
                // have been sent.
                socket->disconnectFromHost();
            });
        }
    });
    const QString url = QStringLiteral("http://127.0.0.1:%1/logo.png").arg(server.serverPort());
    // Both avatars ask for the same URL and size; the second must join the first one's load or use
    // its result.
    auto* a = place(new CommonNetworkAvatarWidget(url, QStringLiteral("business"), 48, 8));
    auto* b = place(new CommonNetworkAvatarWidget(url, QStringLiteral("business"), 48, 8));
    EXPECT_TRUE(testing_support::spinUntil([&] {
        return a->state() == CommonNetworkAvatarWidget::State::image
            && b->state() == CommonNetworkAvatarWidget::State::image;
    }));
    EXPECT_EQ(served, 1);
    // The point (24, 24) is the centre of a 48 pixel avatar, well away from its rounded corners.
    EXPECT_EQ(a->grab().toImage().pixelColor(24, 24).rgb(), QColor(Qt::red).rgb());
    // A later avatar takes the picture from memory at once.
    auto* c = place(new CommonNetworkAvatarWidget(url, QStringLiteral("business"), 48, 8));
    // There is no spinUntil here: the avatar has to show the image without waiting for a load.
    EXPECT_EQ(c->state(), CommonNetworkAvatarWidget::State::image);
}

class TabSwitcherTest : public DisplayWindowTest { };

TEST_F(TabSwitcherTest, selectionFollowsTheObservablesAndTapsWriteThem)
{
    core::Rx<int> index(5);
    // The label matches the first item, yet that item must stay unselected: when both observables
    // are given, the index wins, and 5 lies outside the valid 0 to 1.
    core::Rx<QString> label(QStringLiteral("Auto"));
    QList<std::pair<int, QString>> changes;
    auto* s = place(new TabSwitcher({ QStringLiteral("Auto"), QStringLiteral("Review") },
                        { .selectedIndex = &index,
                            .selectedLabel = &label,
                            .onChanged =
                                [&](int i, const QString& l) {
                                    changes.append({ i, l });
                                },
                            .accentSelected = true }),
        QSize(300, 48));
    // The position decides: out of range selects nothing.
    EXPECT_FALSE(s->isSelected(0));
    EXPECT_FALSE(s->isSelected(1));
    // The click is delivered before this call returns, so the observables can be read right after
    // it. One tap writes the index and the label together.
    QTest::mouseClick(s, Qt::LeftButton, {}, s->segmentRect(1).center());
    EXPECT_EQ(index.peek(), 1);
    EXPECT_EQ(label.peek(), QStringLiteral("Review"));
    EXPECT_TRUE(s->isSelected(1));
    // accentSelected gives the chosen label this blue; the switcher further down, built without
    // it, uses the dark text colour instead.
    EXPECT_EQ(s->labelColor(1), QColor::fromRgba(0xFF2196F3));
    EXPECT_EQ(s->labelColor(0), QColor::fromRgba(0xFF585858));
    // Tapping the segment that is already selected still calls onChanged, which is why the list
    // ends up with the same pair twice.
    QTest::mouseClick(s, Qt::LeftButton, {}, s->segmentRect(1).center());
    EXPECT_EQ(
        changes, (QList<std::pair<int, QString>> { { 1, QStringLiteral("Review") }, { 1, QStringLiteral("Review") } }));
    // A write from outside, with no tap, must move the selection as well.
    index = 0;
    EXPECT_TRUE(s->isSelected(0));

    // Label only: equal labels are both selected.
    core::Rx<QString> only(QStringLiteral("1st"));
    // No index is given, so every segment is compared with the label by text: "1st" matches
    // positions 0 and 2 but not 1.
    auto* twins = place(new TabSwitcher({ QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("1st") },
                            { .selectedLabel = &only }),
        QSize(300, 48));
    EXPECT_TRUE(twins->isSelected(0));
    EXPECT_FALSE(twins->isSelected(1));
    EXPECT_TRUE(twins->isSelected(2));
    EXPECT_EQ(twins->labelColor(0), QColor::fromRgba(0xFF1B1B1B));
}

TEST_F(TabSwitcherTest, naturalWidthWithoutExpandAndEqualSharesWithIt)
{
    core::Rx<int> index(0);
    auto* natural = new TabSwitcher(
        { QStringLiteral("Search"), QStringLiteral("URL") }, { .selectedIndex = &index, .expand = false });
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    // The layout gives the switcher its parent and would stretch it across the 900 pixel row if it
    // were willing to expand.
    layout->addWidget(natural);
    place(row, QSize(900, 60));
    EXPECT_EQ(natural->width(), natural->sizeHint().width());
    EXPECT_LT(natural->width(), 400);
    // Without expand each segment is as wide as its own text needs, so "Search" and "URL" must
    // differ.
    EXPECT_NE(natural->segmentRect(0).width(), natural->segmentRect(1).width());

    auto* common = place(new CommonTabSwitcher({ QStringLiteral("By Contacts"), QStringLiteral("By Company") }, &index,
                             nullptr, std::nullopt, true, false, 4),
        QSize(600, 48));
    EXPECT_EQ(common->segmentRect(0).width(), common->segmentRect(1).width());
    // The two segments share 600 - 8 = 592 pixels, about 296 each; the tolerance of 2 absorbs
    // rounding to whole pixels.
    EXPECT_NEAR(common->segmentRect(0).width() * 2, 600 - 8, 2);
    EXPECT_EQ(common->height(), 48);
}

TEST_F(TabSwitcherTest, tabBarSelectsThroughTheSurroundingController)
{
    auto* page = place(new QWidget, QSize(800, 80));
    // The controller is only made a child of the page and is never handed to the bar, which has to
    // find it through its parents.
    auto* controller = new TabController(3, page);
    QList<int> taps;
    auto* bar = new AppTabBarCommonWidget(
        { QStringLiteral("  Dashboard  "), QStringLiteral("  Leads  "), QStringLiteral("  Templates  ") },
        [&](int i) { taps << i; });
    // The bar is built without a parent, so the lookup can only succeed once it sits inside the
    // page.
    bar->setParent(page);
    bar->resize(800, bar->height());
    bar->show();
    flushEvents();
    EXPECT_EQ(bar->controller(), controller);
    // The click goes to the scroll area's content, while buttonRect() is in the bar's coordinates,
    // so the point has to be mapped from one to the other.
    QTest::mouseClick(bar->scrollArea()->widget(), Qt::LeftButton, {},
        bar->scrollArea()->widget()->mapFrom(bar, bar->buttonRect(2).center()));
    EXPECT_EQ(controller->index(), 2);
    EXPECT_EQ(taps, QList<int> { 2 });
    // The index must hold its new value as soon as the call returns, not when the animation ends.
    controller->animateTo(1);
    EXPECT_EQ(controller->index(), 1);
    EXPECT_EQ(bar->buttonRect(0).height(), 46);
}

class SliderTest : public DisplayWindowTest { };

TEST_F(SliderTest, storesWholeNumbersAndShowsAStoredValueOutsideTheRange)
{
    // The stored 5 lies below the minimum of 10. The badge has to show the real value while the
    // thumb rests at the nearest end of the track.
    core::Rx<int> value(5);
    auto* slider = place(new CommonSliderWidget(QStringLiteral("Max new leads per run"),
                             QStringLiteral("How many new leads one run may add"), value, 10, 200),
        QSize(360, 120));
    EXPECT_EQ(slider->badgeText()->text(), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(slider->track()->position(), 10);
    CommonSliderTrack* track = slider->track();
    const int y = track->height() / 2;
    // Scattered positions, most of which would fall between whole numbers. After each press the
    // value, the badge and the thumb must agree on the same integer.
    for (int x : { 40, 97, 123, 250, 333 }) {
        QTest::mousePress(track, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(x, y));
        EXPECT_GE(value.peek(), 10);
        EXPECT_LE(value.peek(), 200);
        EXPECT_EQ(slider->badgeText()->text(), QString::number(value.peek()));
        // The thumb snaps to the stored integer instead of staying at the exact fraction under the
        // pointer.
        EXPECT_DOUBLE_EQ(track->position(), value.peek());
    }
    QTest::mousePress(track, Qt::LeftButton, {}, QPoint(0, y));
    // The last column of the track is width() - 1, so this point is one pixel past it and the
    // value must still stop at 200.
    QTest::mouseMove(track, QPoint(track->width(), y));
    QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(track->width(), y));
    EXPECT_EQ(value.peek(), 200);
    // Above the range the same rule holds: the badge shows 900 and the thumb stops at 200.
    value = 900;
    EXPECT_EQ(slider->badgeText()->text(), QStringLiteral("900"));
    EXPECT_DOUBLE_EQ(track->position(), 200);

    core::Rx<int> people(3);
    auto* narrow = place(new CommonSliderWidget(QStringLiteral("People per company that the agent should reach"),
                             QString(), people, 1, 10),
        QSize(200, 120));
    EXPECT_TRUE(narrow->caption()->visibleLines().first().endsWith(QChar(0x2026)));
    // However long the caption is, it must give way to the badge. The badge's top right corner is
    // mapped into the slider's coordinates to show that it is not pushed out.
    EXPECT_TRUE(narrow->rect().contains(narrow->badgeText()->mapTo(narrow, narrow->badgeText()->rect().topRight())));
}

class ColorPickerTest : public DisplayWindowTest {
protected:
    // Opens the picker and finds it as the content of the host's top layer once pending events
    // have run. Returns null if there is no layer or it holds another kind of widget, so a caller
    // must check before using the pointer.
    CustomColorPicker* open(QColor current, std::function<void(const QColor&)> onSelected)
    {
        CustomColorPicker::show(current, std::move(onSelected));
        flushEvents();
        return host->topLayer() ? qobject_cast<CustomColorPicker*>(host->topLayer()->content()) : nullptr;
    }
};

TEST_F(ColorPickerTest, hexBoxPaletteAndChannelsStayInStep)
{
    int calls = 0;
    QColor saved;
    CustomColorPicker* picker = open(QColor::fromRgba(0xFF2196F3), [&](const QColor& c) {
        ++calls;
        saved = c;
    });
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->hexField()->text(), QStringLiteral("2196F3"));
    // The channels are the hex pairs in decimal: 21 is 33, 96 is 150 and F3 is 243.
    EXPECT_EQ(picker->channelTexts(),
        (QStringList { QStringLiteral("R 33"), QStringLiteral("G 150"), QStringLiteral("B 243") }));
    testing_support::saveScreenshot(window.get(), QStringLiteral("display_color_picker"));

    // With everything selected, the first key typed replaces the old digits instead of adding to
    // them.
    picker->hexField()->selectAll();
    // Five digits are not yet a colour, so the selection must keep its old value until the sixth
    // arrives.
    QTest::keyClicks(picker->hexField(), QStringLiteral("FF980"));
    EXPECT_EQ(picker->selected(), QColor::fromRgba(0xFF2196F3));
    QTest::keyClicks(picker->hexField(), QStringLiteral("0"));
    EXPECT_EQ(picker->selected(), QColor::fromRgba(0xFFFF9800));
    EXPECT_EQ(picker->hexField()->text(), QStringLiteral("FF9800"));
    EXPECT_EQ(picker->channelTexts().first(), QStringLiteral("R 255"));
    // rgb() leaves out the alpha and the colour model, both of which a direct comparison of QColor
    // values would take into account.
    EXPECT_EQ(picker->palette()->color().rgb(), QColor::fromRgba(0xFFFF9800).rgb());

    // A six-character text that is not hexadecimal changes nothing.
    picker->hexField()->selectAll();
    QTest::keyClicks(picker->hexField(), QStringLiteral("GGGGGG"));
    EXPECT_EQ(picker->selected(), QColor::fromRgba(0xFFFF9800));

    // The opacity slider moves the alpha, not the six digits.
    HsvColorPalette* palette = picker->palette();
    const QRect alpha = palette->alphaRect();
    // The middle of the strip stands for about half of 255, near 128, so the limit of 200 leaves
    // ample room for rounding.
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(alpha.left() + alpha.width() / 2, alpha.center().y()));
    EXPECT_LT(picker->selected().alpha(), 200);
    EXPECT_EQ(picker->hexField()->text(), CustomColorPicker::hexText(picker->selected()));
    // Kept so that the palette click below can be shown to change the text.
    const QString digits = picker->hexField()->text();

    // A click on the palette rewrites the hex box.
    const QRect area = palette->areaRect();
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(area.width() / 3, area.height() / 3));
    EXPECT_NE(picker->hexField()->text(), digits);
    EXPECT_EQ(picker->hexField()->text(), CustomColorPicker::hexText(picker->selected()));

    // Copied before the click, because saving closes the picker and the pointer must not be used
    // afterwards.
    const QColor chosen = picker->selected();
    QTest::mouseClick(picker->saveButton(), Qt::LeftButton);
    flushEvents();
    // Exactly one call: saving must not report the colour twice, and the edits before it must not
    // report at all.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(saved, chosen);
    EXPECT_LT(saved.alpha(), 255); // the translucent colour is what Save returns
    EXPECT_TRUE(host->layers().isEmpty());
}

TEST_F(ColorPickerTest, cancelAndAClickOutsideNeverCallBack)
{
    int calls = 0;
    // Both ways of leaving the picker add to the same counter, so the single check at the end
    // covers them together.
    CustomColorPicker* picker = open(QColor::fromRgba(0xFF009056), [&](const QColor&) { ++calls; });
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
    flushEvents();
    EXPECT_TRUE(host->layers().isEmpty());
    open(QColor::fromRgba(0xFF009056), [&](const QColor&) { ++calls; });
    // The click goes to the layer itself, near its corner, and not to the picker that it holds.
    QTest::mouseClick(host->topLayer(), Qt::LeftButton, {}, QPoint(5, 5));
    flushEvents();
    EXPECT_TRUE(host->layers().isEmpty());
    EXPECT_EQ(calls, 0);
}

class CalendarSheetTest : public DisplayWindowTest { };

TEST_F(CalendarSheetTest, nextClosesTheSheetWithNoResultThenShowsTheWebVersionNotice)
{
    // The outer optional stays empty until the coroutine has resumed; the inner one is empty if
    // the sheet closed without a value. A plain optional could not tell "still open" from "closed
    // with nothing".
    std::optional<std::optional<QVariant>> result;
    // A named lambda: a coroutine keeps referring to its closure.
    auto body = [&]() -> QCoro::Task<> {
        result = co_await CustomBottomSheet::showCustom(new GoogleCalendarConnectSheet,
            GoogleCalendarConnectSheet::kSheetTitle, GoogleCalendarConnectSheet::kHeightFactor);
    };
    // A QCoro task starts at once, so this call already runs the body up to its co_await. The rest
    // resumes from the event loop after the sheet closes.
    auto task = body();
    flushEvents();
    // The sheet was created inside the coroutine, so the test has to look it up in the window.
    auto* sheet = window->findChild<GoogleCalendarConnectSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
    testing_support::saveScreenshot(window.get(), QStringLiteral("display_calendar_sheet"));
    QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
    // Waits for the coroutine to store its result; only then may result be dereferenced on the
    // next line.
    EXPECT_TRUE(testing_support::spinUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
    // Waits for exactly one layer, so that the sheet and the notice are not both up when the top
    // layer is read.
    EXPECT_TRUE(testing_support::spinUntil([&] { return host->layers().size() == 1; }));
    QWidget* notice = host->topLayer()->content();
    QStringList texts;
    for (auto* t : notice->findChildren<AppText*>())
        texts << t->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Connect Google Calendar")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Connect your Google account using the web version of Kestrum to enable calendar access.")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("display_calendar_notice"));
    QPushButton* ok = nullptr;
    // The button is found by its text, and ok stays null if none matches, which the assertion
    // below catches before the click.
    for (auto* b : notice->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("OK"))
            ok = b;
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    flushEvents();
    EXPECT_TRUE(host->layers().isEmpty());
}

// A labelled button stretched wider than its label (the two halves of a
// form's footer) paints the label in its middle, not against its left side.
TEST(LabelledButtonTest, aWideButtonCentresItsLabel)
{
    QWidget window;
    window.resize(640, 80);
    auto* row = new QHBoxLayout(&window);
    auto* submit = new DtPrimaryButton(
        QString(), QStringLiteral("Submit"), [] {}, 40, &window);
    auto* cancel = new DtSecondaryButton(
        QString(), QStringLiteral("Cancel"), [] {}, 40, &window);
    // The casts give the list one element type, since the two buttons belong to different classes.
    // Cancel is added first and so stands on the left.
    for (QWidget* b : { static_cast<QWidget*>(cancel), static_cast<QWidget*>(submit) }) {
        // With equal stretch, the buttons share the 640 pixels of the window, roughly 300 each
        // after margins and spacing, which is far wider than their labels.
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(b, 1);
    }
    window.show();
    flushEvents();
    for (QWidget* b : { static_cast<QWidget*>(cancel), static_cast<QWidget*>(submit) }) {
        ASSERT_GT(b->width(), 200);
        // The label's pixels: those that differ from the face at the row's middle.
        const QImage face = b->grab().toImage();
        const int y = face.height() / 2;
        // The face colour is taken near the left end, where a centred label does not reach.
        const QColor ground = face.pixelColor(4, y);
        int first = -1, last = -1;
        // Four pixels at each end are left out, so that a button's edge is not mistaken for part
        // of the label.
        for (int x = 4; x < face.width() - 4; ++x) {
            const QColor c = face.pixelColor(x, y - 2);
            // The absolute difference works for light text on a dark face and the reverse, and the
            // threshold passes over faint smoothing at the edges of letters.
            if (std::abs(c.lightness() - ground.lightness()) > 60) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        // If no label pixel was found, first is still -1 and the middle computed below would mean
        // nothing.
        ASSERT_GE(first, 0);
        const int middle = (first + last) / 2;
        // A button 300 pixels wide allows 30 either way around 150. A 50 pixel label starting at x
        // = 10 would have its middle at 35 and fail.
        EXPECT_NEAR(middle, face.width() / 2, face.width() / 10) << first << ".." << last << " of " << face.width();
    }
}

// A card as tall as a long text takes its shadow from a small card's,
// stretched along its sides: its corners and edges are drawn as a short
// card's are, and its middle as that card's middle.
TEST(BoxShadowTest, aTallBoxIsShadowedAsAShortOneStretched)
{
    const BoxShadow shadow { QColor(16, 24, 40, 40), QPointF(0, 4), 12 };
    const BorderRadius radius = BorderRadius::circular(12);
    // Paints only the shadow on a transparent image, so each pixel's alpha is the shadow's
    // strength. The box starts at (30, 30), which leaves 30 pixels above and beside it and 50
    // below for the blur and the offset.
    const auto painted = [&](qreal height) {
        QImage image(260, int(height) + 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        paintBoxShadow(p, QRectF(30, 30, 200, height), radius, shadow);
        return image;
    };
    const QImage tall = painted(3000); // stretched
    const QImage reference = painted(300); // 60,000 pixels: drawn whole
    // Compares the alpha of two whole rows, allowing a difference of 1 for rounding.
    const auto sameRow = [](const QImage& a, int ya, const QImage& b, int yb) {
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qAlpha(a.pixel(x, ya)) - qAlpha(b.pixel(x, yb))) > 1)
                return false;
        return true;
    };
    // The box begins at row 30 and its corner radius is 12, so the curve ends at about row 42 and
    // 100 rows reach well into the straight sides.
    const int rows = 100; // the corners, their blur and more
    for (int y = 0; y < rows; ++y) {
        SCOPED_TRACE(y);
        ASSERT_TRUE(sameRow(tall, y, reference, y));
        // Counts rows from the bottom of each image: y = 0 pairs row 3079 of the tall one with row
        // 379 of the short one, both equally far below their boxes.
        ASSERT_TRUE(sameRow(tall, tall.height() - 1 - y, reference, reference.height() - 1 - y));
    }
    // These rows lie between the ends of the tall box, which spans 30 to 3030. Row 180 is the
    // middle of the reference box, which spans 30 to 330.
    for (const int y : { 400, 1500, 2900 })
        EXPECT_TRUE(sameRow(tall, y, reference, 180)) << y;
    // The shadow shows beside the box all along it.
    EXPECT_GT(qAlpha(tall.pixel(232, 1500)), 0);
}
