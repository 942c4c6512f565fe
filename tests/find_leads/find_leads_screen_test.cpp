// The find-leads page driven as a user would, against the stand-in: an AI
// search typed and started, followed to its leads, which go to the contacts
// once; the ICP tab with the default profile; the scheduler, history and
// settings tabs with a slider dragged and saved. PNGs at 1280 x 800 and at
// the smallest window, 1200 x 700.

#include "../contacts/contacts_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/find_leads/find_leads_controller.h"
#include "core/service_locator.h"
#include "pages/find_leads/compact/find_leads_screen.h"
#include "pages/find_leads/widgets/find_leads_widgets.h"
#include "utils/json.h"

#include <QLabel>
#include <QLayoutItem>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using testing_support::await;
using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

namespace {

class FindLeadsScreenTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
        c = core::put<FindLeadsController>();
        ASSERT_TRUE(spinUntil([this] { return c->settings.peek() && !c->isLoadingIcps.peek(); }));
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(createFindLeadsScreen(c, window.get()));
        new OverlayHost(window.get());
        window->show();
        flushEvents();
    }
    void TearDown() override
    {
        window.reset();
        flushEvents();
        toasts.reset();
        ContactsTest::TearDown();
    }
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    void openTab(int i)
    {
        auto* strip = find<AppTabBarCommonWidget>(QStringLiteral("findLeadsTabs"));
        ASSERT_TRUE(strip);
        click(strip, strip->buttonRect(i).center());
        flushEvents();
    }
    void shoot(const QString& name)
    {
        flushEvents();
        testing_support::saveScreenshot(window.get(), name);
        window->resize(1200, 700);
        flushEvents();
        EXPECT_TRUE(testing_support::cutAtTheSides(window.get()).isEmpty())
            << testing_support::cutAtTheSides(window.get()).join(u'\n').toStdString();
        testing_support::saveScreenshot(window.get(), name + QStringLiteral("_1200x700"));
        window->resize(1280, 800);
        flushEvents();
    }
    QString shown(const QString& name) const
    {
        auto* l = find<QLabel>(name);
        return l ? l->text() : QString();
    }

    FindLeadsController* c = nullptr;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<testing_support::ToastCapture> toasts;
};

} // namespace

TEST_F(FindLeadsScreenTest, anAiSearchTypedAndStartedShowsItsLeadsAddedOnce)
{
    shoot(QStringLiteral("find_leads_ai_search"));
    auto* prompt = find<QPlainTextEdit>(QStringLiteral("findLeadsPrompt"));
    ASSERT_TRUE(prompt);
    click(prompt->viewport());
    QTest::keyClicks(prompt, QStringLiteral("Boutique hotels on the North Sea"));
    click(find(QStringLiteral("findLeadsAiButton")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("findLeadsResults")) != nullptr; }));
    EXPECT_EQ(shown(QStringLiteral("findLeadsStatus")), QStringLiteral("Finding Leads..."));
    // The run's progress follows the status answers: its step and figures.
    auto* progress = find<find_leads_ui::RunProgressView>(QStringLiteral("findLeadsProgress"));
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(progress->findChild<QWidget*>(QStringLiteral("findLeadsPulsingDot"))->isVisible());
    const auto mirrors = [&](const FindRunStatusModel& st) {
        return progress->step() == st.currentStep
            && progress->figure(QStringLiteral("Companies")).toLongLong() == st.companiesFound
            && progress->figure(QStringLiteral("People")).toLongLong() == st.peopleFound
            && progress->figure(QStringLiteral("Leads")).toLongLong() == st.leadsCount;
    };
    ASSERT_TRUE(spinUntil([&] { return c->runStatus.peek() && (flushEvents(), mirrors(*c->runStatus.peek())); }));
    shoot(QStringLiteral("find_leads_progress"));
    bool running = false;
    ASSERT_TRUE(spinUntil(
        [&] {
            flushEvents();
            const auto& st = c->runStatus.peek();
            if (st && st->status == u"running" && progress->isVisible())
                running = mirrors(*st) && st->companiesFound > 0;
            return running || !c->isPolling.peek();
        },
        std::chrono::seconds(20)));
    if (running)
        shoot(QStringLiteral("find_leads_progress_running"));
    ASSERT_TRUE(spinUntil(
        [this] { return !c->runLeads.peek().isEmpty() && c->leadsNotAdded().isEmpty(); }, std::chrono::seconds(20)));
    flushEvents();
    EXPECT_TRUE(shown(QStringLiteral("findLeadsStatus")).endsWith(QStringLiteral(" Found")));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(find(QStringLiteral("findLeadsAddContacts"))->isEnabled()); // all are in the contacts already
    EXPECT_EQ(calls("/leads/add-to-contacts/"), 1);
    shoot(QStringLiteral("find_leads_results"));
}

// In the phone frame the results toolbar lays out its parts side by side
// without one over another ("New search" whole), and a run's title in the
// history ends in "…" where its row cuts it.
TEST_F(FindLeadsScreenTest, atThePhonesWidthTheResultsToolbarAndRunTitlesShowWhole)
{
    auto* prompt = find<QPlainTextEdit>(QStringLiteral("findLeadsPrompt"));
    ASSERT_TRUE(prompt);
    click(prompt->viewport());
    QTest::keyClicks(prompt, QStringLiteral("Boutique hotels on the North Sea"));
    click(find(QStringLiteral("findLeadsAiButton")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("findLeadsResults")) != nullptr; }));
    ASSERT_TRUE(
        spinUntil([this] { return !c->runLeads.peek().isEmpty() && !c->isPolling.peek(); }, std::chrono::seconds(20)));
    testing_support::usePhoneSize(window.get());
    flushEvents();
    testing_support::saveScreenshot(window.get(), QStringLiteral("find_leads_results_phone"));
    QList<QWidget*> parts;
    for (const char* name : { "findLeadsNewSearch", "findLeadsStatus", "findLeadsResultsToggle", "findLeadsAddContacts",
             "findLeadsOutreach" }) {
        QWidget* w = find(QString::fromLatin1(name));
        ASSERT_TRUE(w) << name;
        parts << w;
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QRect a(parts[i]->mapTo(window.get(), QPoint()), parts[i]->size());
        EXPECT_TRUE(window->rect().contains(a)) << parts[i]->objectName().toStdString();
        for (qsizetype j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(a.intersects(QRect(parts[j]->mapTo(window.get(), QPoint()), parts[j]->size())))
                << parts[i]->objectName().toStdString() << " over " << parts[j]->objectName().toStdString();
    }
    // Nor does the toolbar ask for more than the phone's width, row by row:
    // the parts that share a line need no more room than the phone has.
    // The least a layout gives each part (its size policy taken into account).
    const auto need = [](QWidget* w) { return QWidgetItem(w).minimumSize().width(); };
    for (QWidget* part : parts) {
        const QRect a(part->mapTo(window.get(), QPoint()), part->size());
        int row = 0;
        for (QWidget* other : parts) {
            const QRect b(other->mapTo(window.get(), QPoint()), other->size());
            if (b.top() <= a.bottom() && a.top() <= b.bottom())
                row += need(other);
        }
        EXPECT_LE(row, testing_support::kPhoneSize.width() - 48) << "the row of " << part->objectName().toStdString();
    }
    QWidget* back = parts.first();
    EXPECT_GE(back->width(), back->sizeHint().width()); // "New search", not a cut "I"
    for (QWidget* part : parts)
        EXPECT_EQ(testing_support::cutAtTheSides(part), QStringList()) << part->objectName().toStdString();

    // The history's run titles: whole, or cut with "…".
    click(back);
    window->resize(1280, 800);
    flushEvents();
    openTab(3);
    ASSERT_TRUE(spinUntil([this] { return c->runs.state.rowCount() == 20; }));
    testing_support::usePhoneSize(window.get());
    flushEvents();
    testing_support::saveScreenshot(window.get(), QStringLiteral("find_leads_history_phone"));
    int titles = 0;
    for (QLabel* t : window->findChildren<QLabel*>(QStringLiteral("runCardTitle"))) {
        if (!t->isVisibleTo(window.get()))
            continue;
        ++titles;
        const int room = t->contentsRect().width();
        EXPECT_LE(t->fontMetrics().horizontalAdvance(t->text()), room) << t->text().toStdString();
    }
    EXPECT_GT(titles, 0);
    // Nor does a long title widen its card past the phone's width.
    for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("findLeadsRunCard")))
        if (card->isVisibleTo(window.get())) {
            const QRect r(card->mapTo(window.get(), QPoint()), card->size());
            EXPECT_LE(r.right(), window->width()) << r.right();
        }
}

TEST_F(FindLeadsScreenTest, theIcpTabShowsTheDefaultProfile)
{
    auto* strip = find(QStringLiteral("findLeadsSearch"));
    ASSERT_TRUE(strip);
    // The mode switch's second segment.
    QWidget* switcher = nullptr;
    for (QWidget* w : strip->findChildren<QWidget*>())
        if (QString::fromLatin1(w->metaObject()->className()) == u"CommonTabSwitcher" && w->isVisible())
            switcher = w;
    ASSERT_TRUE(switcher);
    click(switcher, QPoint(switcher->width() * 3 / 4, switcher->height() / 2));
    ASSERT_EQ(c->searchMode.peek(), QStringLiteral("ICP Search"));
    EXPECT_TRUE(shown(QStringLiteral("findLeadsIcpSummary")).contains(QStringLiteral("Industries: Hospitality")));
    shoot(QStringLiteral("find_leads_icp_search"));
    click(find(QStringLiteral("findLeadsIcpButton")));
    ASSERT_TRUE(spinUntil([this] { return c->runId() > 0; }));
    EXPECT_EQ(lastBody("/find-leads/find/", "POST").at("source").as_string(), "manual");
    c->stopPolling();
}

// Opening the page builds the AI search form alone; each other tab, the ICP
// form and the results are built when first chosen.
TEST_F(FindLeadsScreenTest, onlyTheAiSearchFormIsBuiltUntilAnotherTabOrModeIsChosen)
{
    ASSERT_TRUE(find(QStringLiteral("findLeadsAiBody")));
    for (const char* name : { "findLeadsIcpBody", "findLeadsResults", "findLeadsScheduler", "findLeadsSettings" })
        EXPECT_FALSE(window->findChild<QWidget*>(QLatin1String(name))) << name;
    QWidget* switcher = nullptr;
    for (QWidget* w : find(QStringLiteral("findLeadsSearch"))->findChildren<QWidget*>())
        if (QString::fromLatin1(w->metaObject()->className()) == u"CommonTabSwitcher" && w->isVisible())
            switcher = w;
    ASSERT_TRUE(switcher);
    click(switcher, QPoint(switcher->width() * 3 / 4, switcher->height() / 2));
    EXPECT_TRUE(find(QStringLiteral("findLeadsIcpBody")));
    openTab(4);
    EXPECT_TRUE(find(QStringLiteral("findLeadsSettings")));
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("findLeadsScheduler")));
    openTab(2);
    EXPECT_TRUE(find(QStringLiteral("findLeadsScheduler")));
}

TEST_F(FindLeadsScreenTest, schedulerHistoryAndSettingsTabs)
{
    openTab(2);
    ASSERT_TRUE(find(QStringLiteral("findLeadsScheduler")));
    shoot(QStringLiteral("find_leads_scheduler"));
    openTab(3);
    ASSERT_TRUE(spinUntil([this] { return c->runs.state.rowCount() == 20; }));
    flushEvents();
    shoot(QStringLiteral("find_leads_history"));
    openTab(4);
    auto* settings = find(QStringLiteral("findLeadsSettings"));
    ASSERT_TRUE(settings);
    auto* slider = settings->findChildren<CommonSliderWidget*>().value(0);
    ASSERT_TRUE(slider);
    // Leads per run: a press at the track's right end is its maximum.
    CommonSliderTrack* track = slider->track();
    QTest::mousePress(track, Qt::LeftButton, {}, QPoint(track->width() - 2, track->height() / 2));
    QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(track->width() - 2, track->height() / 2));
    flushEvents();
    shoot(QStringLiteral("find_leads_settings"));
    click(find(QStringLiteral("findLeadsSaveSettings")));
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Settings saved successfully")); }));
    EXPECT_EQ(lastBody("/find-leads/settings/", "PATCH").at("leads_per_run").as_int64(), 25);
}

// A server that answers thousands of schedules: the tab builds the cards the
// view shows and the next ones as the user scrolls, never all at once (a
// card is some fifty widgets; a hundred thousand held the window for
// seconds).
TEST_F(FindLeadsScreenTest, aLongScheduleListBuildsTheCardsInViewAndMoreOnScrolling)
{
    constexpr int kAnswered = 3000;
    server().rewriteNext("/find-leads/schedules/", [](const std::string& body) {
        auto o = json::parseObject(QByteArray::fromStdString(body));
        if (!o)
            return body;
        json::Value* rows = o->if_contains("results");
        if (!rows || !rows->is_array() || rows->get_array().empty() || !rows->get_array().front().is_object())
            return body;
        const json::Object first = rows->get_array().front().get_object();
        json::Array many;
        for (int i = 0; i < kAnswered; ++i) {
            json::Object row = first;
            row["id"] = 50000 + i;
            many.push_back(std::move(row));
        }
        (*o)["results"] = std::move(many);
        (*o)["count"] = kAnswered;
        return json::serialize(*o).toStdString();
    });
    await(c->fetchSchedules(true));
    ASSERT_EQ(c->schedules.peek().size(), kAnswered);
    openTab(2);
    QWidget* scheduler = find(QStringLiteral("findLeadsScheduler"));
    ASSERT_TRUE(scheduler);
    const auto built
        = [scheduler] { return scheduler->findChildren<QWidget*>(QStringLiteral("findLeadsScheduleCard")).size(); };
    ASSERT_TRUE(spinUntil([&] { return built() > 0; }));
    flushEvents();
    const qsizetype first = built();
    EXPECT_LT(first, 60);
    // The scroll area the cards are in.
    QScrollArea* area = nullptr;
    for (QWidget* w = scheduler->findChild<QWidget*>(QStringLiteral("findLeadsScheduleCard")); w && !area;
         w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_TRUE(area);
    // The end of the list, by the scroll bar's End key.
    QTest::keyClick(area->verticalScrollBar(), Qt::Key_End);
    EXPECT_TRUE(spinUntil([&] { return built() > first; }));
    shoot(QStringLiteral("find_leads_scheduler_long"));
}

// A schedule list that could not be loaded says why with Refresh, never
// "No schedules yet"; Refresh loads it, and a refresh that fails keeps the
// schedules shown under the failure.
TEST_F(FindLeadsScreenTest, aFailedScheduleListSaysWhyWithRefreshNeverNoSchedules)
{
    server().failNext("/find-leads/schedules/", 502, 2);
    await(c->fetchSchedules(true));
    openTab(2);
    QWidget* scheduler = find(QStringLiteral("findLeadsScheduler"));
    ASSERT_TRUE(scheduler);
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    const auto visible = [scheduler](const char* name) {
        QWidget* w = scheduler->findChild<QWidget*>(QLatin1String(name));
        return w && w->isVisible() ? w : nullptr;
    };
    const auto saysNoSchedules = [scheduler] {
        for (QLabel* l : scheduler->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == u"No schedules yet")
                return true;
        return false;
    };
    ASSERT_TRUE(spinUntil([&] { return visible("workspaceErrorPage") != nullptr; }));
    EXPECT_FALSE(saysNoSchedules());
    auto* reason = scheduler->findChild<QLabel*>(QStringLiteral("workspaceErrorText"));
    ASSERT_TRUE(reason);
    EXPECT_FALSE(reason->text().isEmpty());
    shoot(QStringLiteral("find_leads_scheduler_failed"));

    click(visible("workspaceErrorPage")->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(spinUntil(
        [&] { return !scheduler->findChildren<QWidget*>(QStringLiteral("findLeadsScheduleCard")).isEmpty(); }));
    EXPECT_FALSE(visible("workspaceErrorPage"));
    const qsizetype shown = c->schedules.peek().size();

    server().failNext("/find-leads/schedules/", 500);
    await(c->fetchSchedules());
    flushEvents();
    EXPECT_TRUE(visible("workspaceErrorBand"));
    EXPECT_EQ(c->schedules.peek().size(), shown);
    EXPECT_FALSE(saysNoSchedules());
}
