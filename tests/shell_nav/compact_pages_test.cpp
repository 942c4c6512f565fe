// The areas that have only their phone layout, reached from the desktop
// shell at the smallest window: the sidebar opens each on the page stack, in
// a column of a readable width under the shell's title; what a screen opens
// in turn comes above it with the shell's back arrow, which closes it and
// its route.

#include "pages/dev/fit_check.h"
#include <QLineEdit>
#include "common_widgets/app_list_footer/app_list_footer.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "pages/invoices/invoice_card.h"
#include "pages/shell/compact_route_pages.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/json.h"
#include "routes/feature_routes.h"
#include "utils/screen_util.h"

#include "shell_nav_fixture.h"

#include <httplib.h>

#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

using namespace testing_support;

namespace {

// The names of the widgets of `column` that reach past its right edge.
QStringList pastTheRightEdge(QWidget* column);

class CompactPagesTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        ShellNavTest::SetUp();
        window->resize(1200, 700);
        QSet<QString> features;
        for (const core::RouteDefinition& route : featureRoutes())
            features.insert(route.name);
        compact_pages::install(std::move(features));
    }
    void TearDown() override
    {
        core::Navigator::instance().setEmbedder({});
        ShellNavTest::TearDown();
    }

    // A GET straight to the stand-in as the signed-in user.
    httplib::Result rawGet(const std::string& pathAndQuery) const
    {
        httplib::Client client("127.0.0.1", server().port());
        return client.Get(
            pathAndQuery, httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
    }
    QWidget* topPage() const
    {
        const auto pages = nav()->stackPages();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    // Clicks tab `tab` of the Outreach Agent's tab row on `screen`, scrolled
    // into view first; false when the row does not show.
    bool openVendaroTab(QWidget* screen, int tab)
    {
        AppTabBarCommonWidget* bar = nullptr;
        if (!spinUntil([&] {
                bar = screen->findChild<AppTabBarCommonWidget*>(QStringLiteral("vendaroTabBar"));
                return bar && bar->isVisible();
            }))
            return false;
        bar->scrollArea()->ensureVisible(bar->buttonRect(tab).center().x(), 0);
        flushEvents();
        click(bar, bar->buttonRect(tab).center());
        return true;
    }
    // Find Leads chosen in the sidebar at the smallest window, once shown.
    QWidget* openFindLeads()
    {
        window->resize(1200, 700);
        ScreenUtil::update(window->size());
        openShell(kMasterAdmin);
        click(sidebar()->itemFor(QStringLiteral("find_leads")));
        QWidget* screen = nullptr;
        spinUntil([&] { return (screen = shownScreen("findLeadsScreen")) != nullptr; });
        return screen;
    }
    // The top page's column, once still, saved as `shot` and found to fit:
    // nothing past its right edge or cut at its sides, no text cut short.
    QWidget* expectColumnFits(const QString& shot)
    {
        waitForAnswers();
        waitUntilStill(window.get());
        QWidget* column = topPage()->findChild<QWidget*>(QStringLiteral("compactPageColumn"));
        EXPECT_TRUE(column) << shot.toStdString();
        saveScreenshot(window.get(), shot);
        if (!column)
            return nullptr;
        EXPECT_EQ(pastTheRightEdge(column), QStringList()) << shot.toStdString();
        EXPECT_EQ(cutAtTheSides(column), QStringList()) << shot.toStdString();
        EXPECT_EQ(textsCutShort(column), QStringList()) << shot.toStdString();
        return column;
    }
    // The phone-layout screen on top of the page stack, once it is named `name`.
    QWidget* shownScreen(const char* name) const
    {
        QWidget* screen = compact_pages::screenOf(topPage());
        return screen && screen->objectName() == QLatin1String(name) ? screen : nullptr;
    }
};

struct EntryCase {
    const char* key;
    const char* route;
    const char* screen;
    const char* title;
};

const EntryCase kEntries[] = {
    { "find_leads", "/find-leads", "findLeadsScreen", "Find Leads" },
    { "email_agent", "/email-stat", "", "Email Agent" },
    { "outreach_agent", "/vendarov2", "vendaroV2Screen", "Outreach Agent" },
    { "invoices", "/invoices", "invoicesScreen", "Invoices" },
    { "meta_ads", "/meta-ads", "", "Meta Ads" },
};

} // namespace

TEST_F(CompactPagesTest, eachAreaOpensFromTheSidebarAtAReadableWidthUnderTheShellsTitle)
{
    openShell(kMasterAdmin);
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.key);
        SidebarItem* item = sidebar()->itemFor(QLatin1String(c.key));
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isVisible());
        click(item);
        ASSERT_TRUE(spinUntil([&] { return compact_pages::screenOf(topPage()) != nullptr; }));
        EXPECT_EQ(core::Navigator::instance().currentRoute(), QLatin1String(c.route));
        ASSERT_EQ(nav()->entries.peek().size(), 1);
        EXPECT_FALSE(nav()->canPop());
        EXPECT_EQ(topBar()->titleLabel()->text(), QLatin1String(c.title));
        EXPECT_TRUE(item->isActive());
        QWidget* screen = compact_pages::screenOf(topPage());
        if (*c.screen)
            EXPECT_EQ(screen->objectName(), QLatin1String(c.screen));
        waitForAnswers();
        waitUntilStill(window.get());
        // Not stretched across the window: a column of the readable width, in the window.
        EXPECT_TRUE(screen->isVisible());
        EXPECT_LE(screen->width(), compact_pages::kColumnWidth);
        EXPECT_GT(topPage()->width(), screen->width());
        const QPoint left = screen->mapTo(window.get(), QPoint(0, 0));
        EXPECT_GE(left.x(), sidebar()->width());
        EXPECT_LE(left.x() + screen->width(), window->width());
        saveScreenshot(window.get(), QStringLiteral("compact_page_%1_1200x700").arg(QLatin1String(c.key)));
    }
    // Choosing a desktop page again leaves the phone-layout route behind.
    click(sidebar()->itemFor(QStringLiteral("brain")));
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == u"/home"; }));
    EXPECT_EQ(compact_pages::screenOf(topPage()), nullptr);
}

namespace {

// How a column is laid out: the pixel size each shown text is drawn at, and
// the width of each shown named widget, by its text or name.
// The most a shown or hidden vertical scroll bar changes a width by.
constexpr int kScrollBarWidth = 8;

struct ColumnLayout {
    QHash<QString, int> textSizes;
    QHash<QString, int> widths;
};

ColumnLayout layoutOf(QWidget* column)
{
    ColumnLayout out;
    for (QWidget* w : column->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (!w->objectName().isEmpty())
            out.widths.insert(w->objectName(), w->width());
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* t = qobject_cast<AppText*>(w))
            text = t->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        if (!text.trimmed().isEmpty())
            out.textSizes.insert(text, QFontInfo(w->font()).pixelSize());
    }
    return out;
}

// What of `now` differs from `first` by more than `slack` where both show
// it, each as "what: first -> now".
QStringList differences(const QHash<QString, int>& first, const QHash<QString, int>& now, int slack = 0)
{
    QStringList out;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (first.contains(it.key()) && std::abs(first.value(it.key()) - it.value()) > slack)
            out << QStringLiteral("%1: %2 -> %3").arg(it.key().left(40)).arg(first.value(it.key())).arg(it.value());
    out.sort();
    return out;
}

// The shown widgets of `column` that reach past its right edge.
QStringList pastTheRightEdge(QWidget* column)
{
    QStringList past;
    for (QWidget* w : column->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->width() <= 0)
            continue;
        bool sideways = false;
        for (QWidget* p = w->parentWidget(); p && p != column && !sideways; p = p->parentWidget())
            sideways = p->property("scrollsSideways").toBool();
        const int right = w->mapTo(column, QPoint(w->width(), 0)).x();
        if (!sideways && right > column->width() + 1)
            past << QStringLiteral("%1 %2 to %3")
                        .arg(QLatin1String(w->metaObject()->className()), w->objectName())
                        .arg(right);
    }
    return past;
}

// The part of `w` that can be seen, in `root`'s coordinates: its rectangle
// cut by each ancestor's up to `root`.
QRect seenPart(const QWidget* w, const QWidget* root)
{
    QRect r = w->rect();
    for (const QWidget* p = w; p && p != root; p = p->parentWidget()) {
        r.translate(p->pos());
        if (p->parentWidget())
            r &= p->parentWidget()->rect();
    }
    return r;
}

// The shown texts and controls under `root` that the floating `button` lies over.
QStringList underTheFloatingButton(QWidget* button, QWidget* root)
{
    QStringList under;
    const QRect over = seenPart(button, root);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w == button || button->isAncestorOf(w) || w->isAncestorOf(button) || !w->isVisible())
            continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* t = qobject_cast<AppText*>(w))
            text = t->text();
        const bool control = qobject_cast<QAbstractButton*>(w) != nullptr;
        if ((text.trimmed().isEmpty() && !control) || !seenPart(w, root).intersects(over))
            continue;
        under << QStringLiteral("%1 %2 '%3'")
                     .arg(QLatin1String(w->metaObject()->className()), w->objectName(), text.left(30));
    }
    return under;
}

} // namespace

// The phone-layout screens stand in a column of a fixed width, so a larger
// window gives them no more room: they are drawn at the same sizes at the
// smallest window and on a full-HD screen, and fit their column at both.
TEST_F(CompactPagesTest, eachAreaIsDrawnAtTheSameSizesInItsColumnAtEitherWindowSize)
{
    const QSize sizes[] = { QSize(1200, 700), QSize(1920, 1080) };
    QHash<QString, ColumnLayout> firstLayouts;
    for (const QSize size : sizes) {
        SCOPED_TRACE(size.width());
        // Scaled as the main window scales its screens.
        window->resize(size);
        ScreenUtil::update(size);
        if (!sidebar())
            openShell(kMasterAdmin);
        flushEvents();
        for (const EntryCase& c : kEntries) {
            SCOPED_TRACE(c.key);
            click(sidebar()->itemFor(QLatin1String(c.key)));
            ASSERT_TRUE(spinUntil([&] {
                return core::Navigator::instance().currentRoute() == QLatin1String(c.route)
                    && compact_pages::screenOf(topPage()) != nullptr;
            }));
            const QString shot = QStringLiteral("compact_page_%1_%2x%3")
                                     .arg(QLatin1String(c.key))
                                     .arg(size.width())
                                     .arg(size.height());
            QWidget* column = expectColumnFits(shot);
            ASSERT_TRUE(column);
            const ColumnLayout drawn = layoutOf(column);
            if (!firstLayouts.contains(QLatin1String(c.key))) {
                firstLayouts.insert(QLatin1String(c.key), drawn);
                continue;
            }
            const ColumnLayout& first = firstLayouts[QLatin1String(c.key)];
            EXPECT_EQ(differences(first.textSizes, drawn.textSizes), QStringList()) << shot.toStdString();
            // A list that fits the taller window shows no scroll bar beside it.
            EXPECT_EQ(differences(first.widths, drawn.widths, kScrollBarWidth), QStringList()) << shot.toStdString();
        }
    }
    ScreenUtil::update(QSize(int(ScreenUtil::kDesignWidth), int(ScreenUtil::kDesignHeight)));
}

// Find Leads in its column: one way back (the shell's), the tab row's last
// tabs reached by the chevron at its end, and its Settings tab fits, at the
// smallest window and once the window is made full-HD.
TEST_F(CompactPagesTest, findLeadsShowsOneWayBackAndItsLastTabsAreReachedByTheRowsChevron)
{
    QWidget* screen = openFindLeads();
    ASSERT_TRUE(screen);
    waitForAnswers();
    waitUntilStill(window.get());
    for (QWidget* back : screen->findChildren<QWidget*>(QStringLiteral("findLeadsBack")))
        EXPECT_FALSE(back->isVisible()) << "a second way back beside the shell's";
    auto* bar = screen->findChild<AppTabBarCommonWidget*>();
    ASSERT_TRUE(bar);
    QWidget* more = bar->findChild<QWidget*>(QStringLiteral("tabRowMoreRight"));
    ASSERT_TRUE(more);
    ASSERT_TRUE(more->isVisible()) << "tabs past the row's end with no cue";
    for (int i = 0; i < 6 && more->isVisible(); ++i) {
        click(more);
        flushEvents();
    }
    EXPECT_FALSE(more->isVisible());
    QScrollArea* area = bar->scrollArea();
    const QRect shown(area->mapTo(bar, QPoint(0, 0)), area->viewport()->size());
    const QRect settings = bar->buttonRect(4);
    ASSERT_TRUE(shown.contains(settings));
    click(bar, settings.center());
    ASSERT_TRUE(spinUntil([&] {
        QWidget* page = screen->findChild<QWidget*>(QStringLiteral("findLeadsSettings"));
        return page && page->isVisible();
    }));
    for (const QSize size : { QSize(1200, 700), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        ScreenUtil::update(size);
        expectColumnFits(QStringLiteral("find_leads_settings_%1x%2").arg(size.width()).arg(size.height()));
    }
    ScreenUtil::update(QSize(int(ScreenUtil::kDesignWidth), int(ScreenUtil::kDesignHeight)));
}

namespace {

// The dots of a pill's label or outline that show under a tab row's chevron
// `cue`: grey, darker than the row's white fades them to. The chevron
// itself is blue.
int labelDotsUnder(AppTabBarCommonWidget* bar, QWidget* cue)
{
    const QImage picture = bar->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    const QRect at(cue->mapTo(bar, QPoint(0, 0)), cue->size());
    int dots = 0;
    for (int y = at.top(); y <= at.bottom(); ++y)
        for (int x = at.left(); x <= at.right(); ++x) {
            const QColor c = picture.pixelColor(int(x * ratio), int(y * ratio));
            const int spread = std::max({ c.red(), c.green(), c.blue() }) - std::min({ c.red(), c.green(), c.blue() });
            if (spread < 40 && c.value() < 200)
                ++dots;
        }
    return dots;
}

} // namespace

// A tab row too long for its column ends at a whole pill: none shows half
// under the chevron at either end (its label cut to "Se"), at the smallest
// window and on a full-HD screen, on Find Leads' row and its History row.
TEST_F(CompactPagesTest, aTabRowShowsNoPillHalfUnderItsChevron)
{
    QWidget* screen = openFindLeads();
    ASSERT_TRUE(screen);
    for (const QSize size : { QSize(1200, 700), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        ScreenUtil::update(size);
        waitForAnswers();
        waitUntilStill(window.get());
        auto* bar = screen->findChild<AppTabBarCommonWidget*>();
        ASSERT_TRUE(bar);
        QWidget* right = bar->findChild<QWidget*>(QStringLiteral("tabRowMoreRight"));
        QWidget* left = bar->findChild<QWidget*>(QStringLiteral("tabRowMoreLeft"));
        ASSERT_TRUE(right && left);
        bar->scrollArea()->ensureVisible(0, 0);
        waitUntilStill(window.get());
        ASSERT_TRUE(right->isVisible());
        saveScreenshot(bar, QStringLiteral("tab_row_find_leads_start_%1").arg(size.width()));
        EXPECT_EQ(labelDotsUnder(bar, right), 0) << "a pill shows half under the right chevron";
        // The History tab's own row, reached as a user does.
        click(bar, bar->buttonRect(3).center());
        AppTabBarCommonWidget* history = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            history = screen->findChild<AppTabBarCommonWidget*>(QStringLiteral("historyTabs"));
            return history && history->isVisible();
        }));
        waitUntilStill(window.get());
        if (QWidget* more = history->findChild<QWidget*>(QStringLiteral("tabRowMoreRight")); more->isVisible()) {
            saveScreenshot(history, QStringLiteral("tab_row_history_%1").arg(size.width()));
            EXPECT_EQ(labelDotsUnder(history, more), 0) << "a pill shows half under the History row's chevron";
        }
        for (int i = 0; i < 6 && right->isVisible(); ++i)
            click(right);
        waitUntilStill(window.get());
        ASSERT_TRUE(left->isVisible());
        saveScreenshot(bar, QStringLiteral("tab_row_find_leads_end_%1").arg(size.width()));
        EXPECT_EQ(labelDotsUnder(bar, left), 0) << "a pill shows half under the left chevron";
    }
    ScreenUtil::update(QSize(int(ScreenUtil::kDesignWidth), int(ScreenUtil::kDesignHeight)));
}

// The Outreach Agent's card lists keep their cards clear of the thin scroll
// bar beside them: no card's edge runs under it, at either window size.
TEST_F(CompactPagesTest, theOutreachAgentsCardsEndClearOfTheScrollBar)
{
    struct Case {
        int tab;
        const char* scroll;
    };
    const Case cases[]
        = { { 1, "vendaroPipelineScroll" }, { 2, "vendaroLeadsScroll" }, { 8, "vendaroActivityScroll" } };
    window->resize(1200, 700);
    ScreenUtil::update(window->size());
    openShell(kMasterAdmin);
    click(sidebar()->itemFor(QStringLiteral("outreach_agent")));
    ASSERT_TRUE(spinUntil([&] { return compact_pages::screenOf(topPage()) != nullptr; }));
    QWidget* screen = compact_pages::screenOf(topPage());
    int checked = 0;
    for (const QSize size : { QSize(1200, 700), QSize(1920, 1080) }) {
        window->resize(size);
        ScreenUtil::update(size);
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.scroll)).arg(size.width()).toStdString());
            ASSERT_TRUE(openVendaroTab(screen, c.tab));
            QScrollArea* area = nullptr;
            ASSERT_TRUE(spinUntil([&] {
                area = screen->findChild<QScrollArea*>(QLatin1String(c.scroll));
                return area && area->isVisible();
            }));
            waitForAnswers();
            waitUntilStill(window.get());
            saveScreenshot(
                window.get(), QStringLiteral("outreach_cards_%1_%2").arg(QLatin1String(c.scroll)).arg(size.width()));
            QScrollBar* bar = area->verticalScrollBar();
            if (!bar->isVisible())
                continue; // the cards fit: no bar to run under
            const int barLeft = bar->mapTo(window.get(), QPoint(0, 0)).x();
            int cards = 0;
            for (QWidget* card : area->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                // The pull-to-load footer is no card: it draws only its spinner, centred.
                if (!card->isVisible() || card->width() < 100 || card->inherits("ClassicLoadFooter"))
                    continue;
                ++cards;
                const int right = card->mapTo(window.get(), QPoint(card->width(), 0)).x();
                EXPECT_LE(right + 4, barLeft) << card->metaObject()->className() << " "
                                              << card->objectName().toStdString() << " runs under the scroll bar";
            }
            EXPECT_GT(cards, 0);
            ++checked;
        }
    }
    EXPECT_GE(checked, 3) << "too few lists long enough to scroll";
    ScreenUtil::update(QSize(int(ScreenUtil::kDesignWidth), int(ScreenUtil::kDesignHeight)));
}

// A floating button stands in a band of its own under its page's list, so
// it lies over no card's amount, switch or bar, at any window size.
TEST_F(CompactPagesTest, noFloatingButtonLiesOverWhatItsPageShows)
{
    struct Case {
        const char* key; // the sidebar entry
        int tab; // the tab of the Outreach Agent's row to open; -1: none
        const char* button;
        const char* shown; // what is on the page once its list is in
    };
    const Case cases[] = {
        { "invoices", -1, "invoicesAddFab", "InvoiceCard" },
        { "outreach_agent", 0, "vendaroRunDraft", "vendaroFunnel" },
        { "outreach_agent", 4, "addSenderButton", "senderCard:" },
    };
    window->resize(1200, 700);
    ScreenUtil::update(window->size());
    openShell(kMasterAdmin);
    for (const QSize size : { QSize(1200, 700), QSize(1280, 800), QSize(1920, 1080) }) {
        window->resize(size);
        ScreenUtil::update(size);
        for (const Case& c : cases) {
            SCOPED_TRACE(
                QStringLiteral("%1 %2 %3").arg(QLatin1String(c.key)).arg(c.tab).arg(size.width()).toStdString());
            if (!compact_pages::screenOf(topPage()) || sidebar()->activeRoute.peek() != QLatin1String(c.key)) {
                click(sidebar()->itemFor(QLatin1String(c.key)));
                ASSERT_TRUE(spinUntil([&] { return compact_pages::screenOf(topPage()) != nullptr; }));
            }
            QWidget* screen = compact_pages::screenOf(topPage());
            if (c.tab >= 0)
                ASSERT_TRUE(openVendaroTab(screen, c.tab));
            const auto shown = [&] {
                for (QWidget* w : screen->findChildren<QWidget*>())
                    if (w->isVisible() && (w->inherits(c.shown) || w->objectName().startsWith(QLatin1String(c.shown))))
                        return true;
                return false;
            };
            ASSERT_TRUE(spinUntil(shown));
            QWidget* button = nullptr;
            ASSERT_TRUE(spinUntil([&] {
                for (QWidget* b : screen->findChildren<QWidget*>(QLatin1String(c.button)))
                    if (b->isVisible())
                        button = b;
                return button != nullptr;
            }));
            waitForAnswers();
            waitUntilStill(window.get());
            const QString shot = QStringLiteral("floating_button_%1_%2_%3x%4")
                                     .arg(QLatin1String(c.key))
                                     .arg(c.tab)
                                     .arg(size.width())
                                     .arg(size.height());
            saveScreenshot(window.get(), shot);
            EXPECT_EQ(underTheFloatingButton(button, window.get()), QStringList()) << shot.toStdString();
        }
    }
    ScreenUtil::update(QSize(int(ScreenUtil::kDesignWidth), int(ScreenUtil::kDesignHeight)));
}

// The wheel turned over the grey beside a phone-layout screen's column
// scrolls the screen, as it does over the column.
TEST_F(CompactPagesTest, theWheelBesideTheColumnScrollsItsScreen)
{
    window->resize(1200, 700);
    ScreenUtil::update(window->size());
    openShell(kMasterAdmin);
    int scrolled = 0;
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.key);
        click(sidebar()->itemFor(QLatin1String(c.key)));
        ASSERT_TRUE(spinUntil([&] { return compact_pages::screenOf(topPage()) != nullptr; }));
        waitForAnswers();
        waitUntilStill(window.get());
        QWidget* frame = topPage();
        QWidget* column = frame->findChild<QWidget*>(QStringLiteral("compactPageColumn"));
        ASSERT_TRUE(column);
        // The scroll area of the screen that has room to scroll, under the frame's middle.
        const QPoint middle(column->x() + column->width() / 2, frame->height() / 2);
        QAbstractScrollArea* area = nullptr;
        for (QWidget* w = frame->childAt(middle); w && w != frame; w = w->parentWidget())
            if (auto* a = qobject_cast<QAbstractScrollArea*>(w); a && a->verticalScrollBar()->maximum() > 0) {
                area = a;
                break;
            }
        if (!area)
            continue; // all of it in view: nothing to scroll
        const int before = area->verticalScrollBar()->value();
        // Beside the column, the window's turn goes to the frame itself.
        const QPoint beside(column->x() / 2, frame->height() / 2);
        ASSERT_EQ(frame->childAt(beside), nullptr);
        QWheelEvent turn(QPointF(beside), QPointF(frame->mapToGlobal(beside)), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(frame, &turn);
        flushEvents();
        EXPECT_GT(area->verticalScrollBar()->value(), before);
        ++scrolled;
    }
    EXPECT_GE(scrolled, 2) << "screens long enough to scroll";
    ScreenUtil::update(QSize(int(ScreenUtil::kDesignWidth), int(ScreenUtil::kDesignHeight)));
}

// The Outreach Agent's sender form in its column: the SMTP fields, their
// help and the warm-up weeks' caps whole at each window size.
TEST_F(CompactPagesTest, theSenderFormFitsItsColumnWithItsSmtpFieldsAndWeeklyCaps)
{
    openShell(kMasterAdmin);
    click(sidebar()->itemFor(QStringLiteral("outreach_agent")));
    QWidget* screen = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (screen = shownScreen("vendaroV2Screen")) != nullptr; }));
    ASSERT_TRUE(openVendaroTab(screen, 4));
    QWidget* add = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (add = screen->findChild<QWidget*>(QStringLiteral("addSenderButton"))) && add->isVisible(); }));
    click(add);
    QWidget* form = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        form = topPage() ? topPage()->findChild<QWidget*>(QStringLiteral("VendaroV2AddSenderScreen")) : nullptr;
        return form && form->isVisible();
    }));
    QWidget* smtp = form->findChild<QWidget*>(QStringLiteral("senderKind:SMTP"));
    ASSERT_TRUE(smtp);
    click(smtp);
    for (const QSize size : { QSize(1200, 700), QSize(1280, 800), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        ScreenUtil::update(size);
        const QString shot = QStringLiteral("sender_form_smtp_%1x%2").arg(size.width()).arg(size.height());
        QWidget* column = expectColumnFits(shot);
        ASSERT_TRUE(column);
        EXPECT_EQ(fit_check::widerThanTheirView(column), QStringList()) << shot.toStdString();
        // Each week's cap is drawn whole in its box, not its top half.
        for (int week = 1; week <= 5; ++week) {
            auto* cap = form->findChild<QWidget*>(QStringLiteral("weekCap%1").arg(week));
            ASSERT_TRUE(cap) << week;
            QLineEdit* edit = cap->findChild<QLineEdit*>();
            ASSERT_TRUE(edit) << week;
            EXPECT_FALSE(edit->text().isEmpty()) << week;
            const QRect box(cap->mapTo(window.get(), QPoint()), cap->size());
            const QRect line(edit->mapTo(window.get(), QPoint()), edit->size());
            EXPECT_TRUE(box.contains(line)) << week;
            EXPECT_GE(edit->height(), edit->fontMetrics().height()) << week;
        }
    }
    ScreenUtil::update(QSize(int(ScreenUtil::kDesignWidth), int(ScreenUtil::kDesignHeight)));
}

// A list whose first page failed says so with its Retry, and offers no
// "Pull to load more" under it.
TEST_F(CompactPagesTest, aFailedInvoiceListOffersNothingMoreToLoad)
{
    openShell(kMasterAdmin);
    server().failNext("/invoices/", 500);
    click(sidebar()->itemFor(QStringLiteral("invoices")));
    QWidget* screen = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (screen = shownScreen("invoicesScreen")) != nullptr; }));
    QWidget* tab = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        tab = screen->findChild<QWidget*>(QStringLiteral("invoicesTab0"));
        if (!tab)
            return false;
        for (QWidget* retry : tab->findChildren<QWidget*>())
            if (retry->isVisible() && retry->objectName().contains(QStringLiteral("Retry"), Qt::CaseInsensitive))
                return true;
        return false;
    }));
    waitForAnswers();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("compact_page_invoices_failed_1200x700"));
    for (AppListFooter* footer : tab->findChildren<AppListFooter*>())
        EXPECT_FALSE(footer->isVisible() && !footer->shownText().isEmpty()) << footer->shownText().toStdString();
}

TEST_F(CompactPagesTest, anInvoiceOpensAboveTheListAndTheShellsBackClosesItsRoute)
{
    openShell(kMasterAdmin);
    click(sidebar()->itemFor(QStringLiteral("invoices")));
    ASSERT_TRUE(spinUntil([&] { return shownScreen("invoicesScreen") != nullptr; }));
    InvoiceCard* card = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        for (InvoiceCard* c : topPage()->findChildren<InvoiceCard*>())
            if (c->isVisible())
                return (card = c) != nullptr;
        return false;
    }));
    waitUntilStill(window.get());
    click(card);
    ASSERT_TRUE(spinUntil([&] { return shownScreen("invoiceDetailScreen") != nullptr; }));
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/invoice-detail"));
    EXPECT_EQ(nav()->entries.peek().size(), 2);
    EXPECT_TRUE(nav()->canPop());
    EXPECT_EQ(topBar()->titleLabel()->text(), QStringLiteral("Invoice"));
    waitForAnswers();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("compact_page_invoice_detail_1200x700"));

    // The shell's back arrow closes the page and its route.
    QWidget* back = topBar()->findChild<QWidget*>(QStringLiteral("topBarBack"));
    ASSERT_TRUE(back && back->isVisible());
    click(back);
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == u"/invoices"; }));
    ASSERT_TRUE(spinUntil([&] { return shownScreen("invoicesScreen") != nullptr; }));
    EXPECT_EQ(nav()->entries.peek().size(), 1);
}

// The WhatsApp conversation is opened from the contact it is with: the
// profile's "Chat" runs the entry flow (a template first, when none has
// started) and the chat opens on the shell's stack above the profile.
TEST_F(CompactPagesTest, aContactsChatOpensFromItsProfileAboveIt)
{
    openShell(kMasterAdmin);
    qint64 contact = 0;
    for (qint64 id = 1; id < 40 && contact == 0; ++id) {
        const auto r = rawGet("/contacts/" + std::to_string(id) + "/");
        if (!r || r->status != 200)
            continue;
        const auto o = json::parseObject(QByteArray::fromStdString(r->body));
        if (!o)
            continue;
        const json::Reader row(*o);
        const bool started = o->contains("is_conversation_started")
            && json::Reader(o->at("is_conversation_started").as_object()).boolean("whatsapp");
        if (!row.string("corporate_phone").trimmed().isEmpty() && !started)
            contact = id;
    }
    ASSERT_GT(contact, 0);
    nav()->replace(desktoppages::freshPage(QStringLiteral("ContactProfileScreenDesktop"),
                       QStringLiteral("id=%1&master=0").arg(contact), QStringLiteral("Contact")),
        QStringLiteral("Contact"));
    QWidget* chat = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        chat = topPage() ? topPage()->findChild<QWidget*>(QStringLiteral("actionTile_Chat")) : nullptr;
        return chat && chat->isVisible() && chat->property("actionEnabled").toBool();
    }));
    waitForAnswers();
    waitUntilStill(window.get());
    click(chat);
    QWidget* row = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        row = window->findChild<QWidget*>(QStringLiteral("waTemplateRow:0"));
        return row && row->isVisible();
    }));
    waitUntilStill(window.get());
    click(row);
    click(window->findChild<QWidget*>(QStringLiteral("waTemplateNext")));
    QWidget* next = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        next = window->findChild<QWidget*>(QStringLiteral("waPreviewNext"));
        return next && next->isVisible();
    }));
    waitUntilStill(window.get());
    click(next);
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == u"/whatsapp-chat"; }));
    ASSERT_TRUE(spinUntil([&] { return compact_pages::screenOf(topPage()) != nullptr; }));
    EXPECT_EQ(nav()->entries.peek().size(), 2);
    EXPECT_EQ(topBar()->titleLabel()->text(), QStringLiteral("WhatsApp"));
    waitForAnswers();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("compact_page_whatsapp_chat_1200x700"));
    click(topBar()->findChild<QWidget*>(QStringLiteral("topBarBack")));
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == u"/home"; }));
    EXPECT_EQ(nav()->entries.peek().size(), 1);
}

namespace {

// Where the pill of `tab` lies against the part of the row's view clear of
// the chevrons at its ends: before it (<0), whole in it (0) or past it (>0).
int pillPlace(AppTabBarCommonWidget* bar, int tab)
{
    QScrollArea* area = bar->scrollArea();
    QRect clear(area->mapTo(bar, QPoint(0, 0)), area->viewport()->size());
    if (auto* left = bar->findChild<QWidget*>(QStringLiteral("tabRowMoreLeft")); left && left->isVisible())
        clear.setLeft(left->mapTo(bar, QPoint(left->width(), 0)).x());
    if (auto* right = bar->findChild<QWidget*>(QStringLiteral("tabRowMoreRight")); right && right->isVisible())
        clear.setRight(right->mapTo(bar, QPoint(0, 0)).x() - 1);
    const QRect pill = bar->buttonRect(tab);
    if (pill.left() < clear.left())
        return -1;
    return pill.right() > clear.right() ? 1 : 0;
}

// Clicks every tab of each tab row `screen` shows, one after another, each
// building its body, and waits for what each asks for. A pill past the
// row's end is brought in by its chevron, as a user does.
void openEveryTab(QWidget* screen)
{
    for (AppTabBarCommonWidget* bar : screen->findChildren<AppTabBarCommonWidget*>()) {
        if (!bar->isVisible() || !bar->controller())
            continue;
        for (int tab = 0; tab < bar->controller()->length(); ++tab) {
            SCOPED_TRACE(tab);
            for (int i = 0; i < 12 && pillPlace(bar, tab) != 0; ++i) {
                auto* more = bar->findChild<QWidget*>(
                    pillPlace(bar, tab) < 0 ? QStringLiteral("tabRowMoreLeft") : QStringLiteral("tabRowMoreRight"));
                if (!more || !more->isVisible())
                    break;
                click(more);
            }
            EXPECT_EQ(pillPlace(bar, tab), 0);
            click(bar, bar->buttonRect(tab).center());
            EXPECT_EQ(bar->controller()->index(), tab);
            waitForAnswers();
        }
    }
}

} // namespace

// The Outreach Agent chosen again while it shows is built afresh, and the
// first opening's going takes nothing the new screen holds: each of its
// tabs, built later, works on a live controller.
TEST_F(CompactPagesTest, theOutreachAgentChosenAgainWhileShownKeepsTheControllerItsTabsUse)
{
    openShell(kMasterAdmin);
    SidebarItem* item = sidebar()->itemFor(QStringLiteral("outreach_agent"));
    click(item);
    QPointer<QWidget> first;
    ASSERT_TRUE(spinUntil([&] { return (first = shownScreen("vendaroV2Screen")) != nullptr; }));
    ASSERT_TRUE(waitForAnswers());
    click(item);
    QWidget* screen = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        screen = shownScreen("vendaroV2Screen");
        return screen && screen != first;
    }));
    ASSERT_TRUE(spinUntil([&] { return !first; }));
    ASSERT_TRUE(waitForAnswers());
    waitUntilStill(window.get());
    ASSERT_TRUE(openVendaroTab(screen, 7));
    QWidget* sender = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        sender = screen->findChild<QWidget*>(QStringLiteral("warmupSenderSelector"));
        return sender && sender->isVisible();
    }));
    // The seeded active sender, read from the live controller.
    auto* senderText = sender->findChild<QLabel*>(QStringLiteral("warmupSenderText"));
    ASSERT_TRUE(senderText);
    EXPECT_TRUE(senderText->text().startsWith(QStringLiteral("outreach@harborpine.example")))
        << senderText->text().toStdString();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("outreach_agent_chosen_again_spam_protection"));
    openEveryTab(screen);
    EXPECT_TRUE(core::isRegistered<VendaroV2Controller>());
    EXPECT_EQ(nav()->entries.peek().size(), 1);
    EXPECT_TRUE(item->isActive());
}

// Every entry chosen twice in a row, then again after another page, shows
// its page each time; a phone-layout screen built again over the one it
// replaces builds each of its tabs on what its own opening holds.
TEST_F(CompactPagesTest, everySidebarEntryChosenAgainShowsItsPageEachTime)
{
    openShell(kMasterAdmin);
    SidebarItem* dashboard = sidebar()->itemFor(QStringLiteral("dashboard"));
    SidebarItem* contacts = sidebar()->itemFor(QStringLiteral("contacts"));
    ASSERT_TRUE(dashboard && contacts);
    int chosen = 0;
    for (SidebarItem* item : sidebar()->items()) {
        // Delete Data opens a dialog, not a page.
        if (!item->isVisible() || item->label() == QStringLiteral("Delete Data"))
            continue;
        SCOPED_TRACE(item->label().toStdString());
        ++chosen;
        QPointer<QWidget> shown;
        const auto choose = [&](bool everyTab) {
            click(item);
            ASSERT_TRUE(spinUntil([&] { return item->isActive(); }));
            ASSERT_TRUE(waitForAnswers());
            waitUntilStill(window.get());
            QWidget* screen = compact_pages::screenOf(topPage());
            if (!screen)
                return;
            EXPECT_NE(screen, shown.data());
            // The page it replaced is gone before its tabs are built.
            ASSERT_TRUE(spinUntil([&] { return !shown; }));
            shown = screen;
            if (everyTab)
                openEveryTab(screen);
        };
        choose(false);
        ASSERT_FALSE(HasFatalFailure());
        choose(true);
        ASSERT_FALSE(HasFatalFailure());
        click(item == dashboard ? contacts : dashboard);
        ASSERT_TRUE(waitForAnswers());
        choose(false);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_GE(chosen, 25);
}
