// The lead-finding gallery at 360 x 724 against the stand-in: its entries
// open lead finding over the program's routes, where a schedule card, "New
// schedule" and a history card open the schedule editor and the past run.

#include "../contacts/contacts_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "controller/find_leads/find_leads_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/dev/find_leads_gallery.h"
#include "pages/dev/table_kit_gallery.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

namespace {

class FindLeadsGalleryTest : public testing_support::PhoneWindowTest<ContactsTest> {
protected:
    QString routeUnder() const override { return QStringLiteral("/academy"); }

    template <class T = QWidget> T* shown(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    static QString route() { return core::Navigator::instance().currentRoute(); }
    void openTab(int i)
    {
        auto* strip = shown<AppTabBarCommonWidget>(QStringLiteral("findLeadsTabs"));
        ASSERT_TRUE(strip);
        // The row scrolls sideways on a phone: the tab is brought into view first, as a finger would.
        if (QScrollArea* row = strip->scrollArea(); row && row->widget()) {
            const QRect pill = strip->buttonRect(i);
            const QPoint inRow = row->widget()->mapFrom(strip, pill.center());
            row->ensureVisible(inRow.x(), inRow.y(), pill.width() / 2, 0);
            flushEvents();
        }
        click(strip, strip->buttonRect(i).center());
        flushEvents();
    }
    // A tap on `w` opens `wanted` over lead finding; Back returns to it.
    void opensThenBack(QWidget* w, const QString& wanted, const QString& screen)
    {
        ASSERT_TRUE(w);
        click(w);
        ASSERT_TRUE(spinUntil([&] { return route() == wanted && shown(screen); })) << route().toStdString();
        waitForAnswers();
        waitUntilStill(window.get());
        testing_support::saveScreenshot(window.get(), QStringLiteral("find_leads_gallery_") + screen);
        core::Navigator::instance().back();
        ASSERT_TRUE(spinUntil([&] { return route() == u"/find-leads"; }));
        flushEvents();
    }
};

} // namespace

TEST_F(FindLeadsGalleryTest, itsCardsAndNewScheduleOpenTheirScreensThroughTheProgramsRoutes)
{
    qputenv("KESTRUM_GALLERY", "find-leads");
    std::unique_ptr<QWidget> gallery(
        createDevGalleryFromEnvironment(nullptr, [](QWidget* p) { return new QWidget(p); }));
    qunsetenv("KESTRUM_GALLERY");
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->objectName(), QStringLiteral("findLeadsGallery"));
    gallery->show();
    flushEvents();
    auto* entry = gallery->findChild<QAbstractButton*>(QStringLiteral("galleryEntry:Find leads"));
    ASSERT_TRUE(entry);
    click(entry);
    ASSERT_TRUE(spinUntil([&] { return route() == u"/find-leads" && shown(QStringLiteral("findLeadsTabs")); }));
    auto* leads = core::find<FindLeadsController>();
    ASSERT_TRUE(leads);

    openTab(2);
    ASSERT_TRUE(spinUntil([&] { return shown(QStringLiteral("findLeadsScheduleCard")) != nullptr; }));
    opensThenBack(
        shown(QStringLiteral("findLeadsScheduleCard")), QStringLiteral("/find-leads/schedule"), "addScheduleScreen");
    opensThenBack(shown(QStringLiteral("scheduleAdd")), QStringLiteral("/find-leads/schedule"), "addScheduleScreen");

    openTab(3);
    ASSERT_TRUE(spinUntil([&] { return shown(QStringLiteral("findLeadsRunCard")) != nullptr; }));
    opensThenBack(shown(QStringLiteral("findLeadsRunCard")), QStringLiteral("/find-leads/run"), "runLeadsScreen");
    gallery.reset();
    flushEvents();
}

// A schedule editor opened above another is built on a controller of its
// own: with "New schedule" left open, editing a schedule shows that
// schedule, and the blank editor under it stays blank.
TEST_F(FindLeadsGalleryTest, aSecondScheduleEditorEditsItsOwnSchedule)
{
    qputenv("KESTRUM_GALLERY", "find-leads");
    std::unique_ptr<QWidget> gallery(
        createDevGalleryFromEnvironment(nullptr, [](QWidget* p) { return new QWidget(p); }));
    qunsetenv("KESTRUM_GALLERY");
    ASSERT_TRUE(gallery);
    gallery->show();
    flushEvents();
    click(gallery->findChild<QAbstractButton*>(QStringLiteral("galleryEntry:Find leads")));
    ASSERT_TRUE(spinUntil([&] { return route() == u"/find-leads" && shown(QStringLiteral("findLeadsTabs")); }));
    auto* leads = core::find<FindLeadsController>();
    ASSERT_TRUE(leads);
    openTab(2);
    ASSERT_TRUE(spinUntil([&] { return shown(QStringLiteral("findLeadsScheduleCard")) != nullptr; }));
    ASSERT_FALSE(leads->schedules.peek().isEmpty());
    const FindLeadsScheduleModel schedule = leads->schedules.peek().first();
    ASSERT_FALSE(schedule.name.isEmpty());

    click(shown(QStringLiteral("scheduleAdd")));
    ASSERT_TRUE(
        spinUntil([&] { return route() == u"/find-leads/schedule" && shown(QStringLiteral("addScheduleScreen")); }));
    QWidget* blank = core::Navigator::instance().currentPage();
    auto* blankName = blank->findChild<QLineEdit*>(QStringLiteral("scheduleName"));
    ASSERT_TRUE(blankName);
    EXPECT_TRUE(blankName->text().isEmpty());

    // The scheduler's card opens the editor of its schedule, here above the blank one.
    ASSERT_TRUE(core::Navigator::instance().to(QStringLiteral("/find-leads/schedule"), QVariant::fromValue(schedule)));
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentPage() != blank; }));
    QWidget* editing = core::Navigator::instance().currentPage();
    waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("find_leads_second_schedule_editor"));
    auto* name = editing->findChild<QLineEdit*>(QStringLiteral("scheduleName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), schedule.name);
    EXPECT_TRUE(shown(QStringLiteral("scheduleDelete"))); // an edit, not "New schedule"

    core::Navigator::instance().back();
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentPage() == blank; }));
    EXPECT_TRUE(blankName->text().isEmpty());
    gallery.reset();
    flushEvents();
}

// At the phone's width every tab of lead finding, tapped on its tab row,
// and the screens its cards open (a schedule's editor, a past run) fit the
// 360 x 724 frame: no card runs past the edge, no list scrolls sideways and
// the title and the run's buttons keep their words.
TEST_F(FindLeadsGalleryTest, eachTabAndTheScreensItsCardsOpenFitThePhone)
{
    core::Navigator::instance().to(QStringLiteral("/find-leads"));
    ASSERT_TRUE(spinUntil([&] { return shown(QStringLiteral("findLeadsTabs")) != nullptr; }));
    waitForAnswers();
    auto* strip = shown<AppTabBarCommonWidget>(QStringLiteral("findLeadsTabs"));
    ASSERT_TRUE(strip);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        openTab(i);
        waitForAnswers();
        testing_support::expectFitsThePhone(window.get(), QStringLiteral("find_leads_tab_%1_360x724").arg(i));
    }
    const struct {
        int tab;
        const char* card;
        const char* route;
        const char* screen;
    } taps[] = {
        { 2, "findLeadsScheduleCard", "/find-leads/schedule", "addScheduleScreen" },
        { 3, "findLeadsRunCard", "/find-leads/run", "runLeadsScreen" },
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.screen);
        openTab(tap.tab);
        ASSERT_TRUE(spinUntil([&] { return shown(QString::fromLatin1(tap.card)) != nullptr; }));
        click(shown(QString::fromLatin1(tap.card)));
        ASSERT_TRUE(
            spinUntil([&] { return route() == QLatin1String(tap.route) && shown(QString::fromLatin1(tap.screen)); }));
        testing_support::expectFitsThePhone(
            window.get(), QStringLiteral("find_leads_%1_360x724").arg(QString::fromLatin1(tap.screen)));
        core::Navigator::instance().back();
        ASSERT_TRUE(spinUntil([&] { return route() == u"/find-leads"; }));
        flushEvents();
    }
}
