// The associated-record profile: which kind a route opens, the record of its
// id, the stand-in's scope, and what a reopening asks.

#include "../contacts/window_fixture.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "controller/business_controller.h"
#include "controller/partners_controller.h"
#include "controller/teams_controller.h"
#include "core/service_locator.h"
#include "pages/associated_record/compact/associated_detail_screen.h"
#include "utils/env.h"

#include <QPushButton>

#include <QRegularExpression>
#include <QLabel>

using testing_support::spinUntil;
using Source = AssociatedDetailScreen::Source;

namespace {

// Places a profile screen in the window without going through the navigator, and reads what it
// shows by object names and properties. Tests that need real routes set up a route stack or use
// the phone fixture further down.
class AssociatedProfileTest : public ContactsWindowTest {
protected:
    // Returns once the body has left "loading", which may mean profile, notFound or error. Each
    // test has to check the state itself before it reads the profile's labels.
    AssociatedDetailScreen* open(const QString& route, QVariantMap args)
    {
        auto* screen = place(new AssociatedDetailScreen(AssociatedDetailScreen::detectSource(args, route), args));
        EXPECT_TRUE(spinUntil([screen] { return screen->bodyState() != QLatin1String("loading"); }));
        testing_support::flushEvents();
        return screen;
    }
    // An empty result may mean that no such label is visible or that the visible one is blank.
    static QString shown(QWidget* root, const char* name)
    {
        for (QLabel* l : root->findChildren<QLabel*>(QLatin1String(name)))
            if (l->isVisible())
                return l->text();
        return QString();
    }
    static QString row(QWidget* root, const QString& card, const QString& label)
    {
        for (QWidget* c : root->findChildren<QWidget*>(QStringLiteral("associatedCard")))
            if (c->isVisible() && c->property("cardTitle").toString() == card)
                for (QLabel* l : c->findChildren<QLabel*>(QStringLiteral("rowValue")))
                    if (l->property("rowLabel").toString() == label)
                        return l->text();
        return QStringLiteral("<none>");
    }
};

// Needs no window or server, since detectSource is static and works from its arguments alone.
TEST(AssociatedSource, theArgumentWinsThenTheRouteThenTeam)
{
    // The arguments are a QVariant so that a case can also pass none at all, as the last two do.
    struct Case {
        QVariant args;
        const char* route;
        Source want;
    };
    // The source argument is matched without regard to case, so "PARTNER" and "Business" both
    // count. An unknown word such as "other" is passed over and the route decides; a route that is
    // unknown too ends at team.
    const QList<Case> cases {
        { QVariantMap { { QStringLiteral("source"), QStringLiteral("PARTNER") } }, "/team-profile", Source::partner },
        { QVariantMap { { QStringLiteral("source"), QStringLiteral("Business") } }, "/team-profile", Source::business },
        { QVariantMap { { QStringLiteral("source"), QStringLiteral("other") } }, "/partner-profile", Source::partner },
        { QVariantMap {}, "/business-profile", Source::business },
        { QVariant(), "/team-profile", Source::team },
        { QVariant(), "/somewhere", Source::team },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssociatedDetailScreen::detectSource(c.args, QString::fromLatin1(c.route)), c.want) << c.route;
}

TEST_F(AssociatedProfileTest, aBusinessOpensByATextIdAndATextThatIsNoIdFindsNothing)
{
    // The id comes as text here and still opens the record, as a number does in the other tests.
    AssociatedDetailScreen* screen = open(QStringLiteral("/business-profile"), { { QStringLiteral("id"), "1" } });
    ASSERT_EQ(screen->bodyState(), QStringLiteral("profile"));
    EXPECT_EQ(shown(screen, "associatedName"), QStringLiteral("Harbor & Pine Trading Co."));
    EXPECT_EQ(shown(screen, "associatedEmail"), QStringLiteral("priya.raman@harborpine.example"));
    EXPECT_EQ(row(screen, QStringLiteral("About"), QStringLiteral("Website")), QString());
    // The stand-in's business records carry their creation day.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d-\\d{4}$"))
                    .match(row(screen, QStringLiteral("Business Details"), QStringLiteral("Created On")))
                    .hasMatch());
    EXPECT_EQ(screen->tabs().size(), 5);
    delete screen;

    // "x" cannot be read as an id, and the body ends in notFound. A well-formed id that the server
    // does not give out ends in error instead, as the test of the bearer's scope shows.
    screen = open(QStringLiteral("/business-profile"), { { QStringLiteral("id"), "x" } });
    EXPECT_EQ(screen->bodyState(), QStringLiteral("notFound"));
    EXPECT_EQ(shown(screen, "associatedNotFound"), QStringLiteral("Business not found"));
}

// "Business Details" goes back on a tap on its arrow, routed through the
// window at a phone's size as a finger's tap is; nothing lies over the arrow.
TEST_F(AssociatedProfileTest, aTapOnTheBackArrowOfBusinessDetailsGoesBack)
{
    placeRouteStack();
    // The window's layers over the routes, as the application stacks them.
    testing_support::usePhoneSize(window.get());
    auto& nav = core::Navigator::instance();
    // Opened through the navigator, because going back needs a route underneath to return to.
    nav.to(QStringLiteral("/business-profile"), QVariantMap { { QStringLiteral("id"), 1 } });
    auto* screen = qobject_cast<AssociatedDetailScreen*>(nav.currentPage());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([screen] { return screen->bodyState() == QLatin1String("profile"); }));
    testing_support::flushEvents();
    QWidget* back = nullptr;
    for (QWidget* b : screen->findChildren<QWidget*>(QStringLiteral("appBarBack")))
        if (b->isVisible())
            back = b;
    ASSERT_TRUE(back);
    // The tap is aimed at the middle of the arrow's own glyph, converted to the window's
    // coordinates.
    QWidget* glyph = back->findChild<QWidget*>();
    ASSERT_TRUE(glyph);
    const QPoint at = glyph->mapTo(window.get(), glyph->rect().center());
    // childAt gives the widget that lies on top at that point. If a layer covered the arrow, the
    // layer would be returned, and it is neither the button nor one of its children.
    QWidget* hit = window->childAt(at);
    EXPECT_TRUE(hit == back || back->isAncestorOf(hit))
        << (hit ? hit->metaObject()->className() : "none") << " " << (hit ? hit->objectName().toStdString() : "");
    // The press goes to the native window and Qt works out who receives it. Sent to the button
    // directly, it would arrive even with something lying over the arrow.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    testing_support::flushEvents();
    ASSERT_TRUE(spinUntil([&nav] { return nav.currentRoute() == u"/academy"; }));
    // The navigator is one shared instance, so the routes opened here are cleared before another
    // test uses it.
    nav.clear();
}

TEST_F(AssociatedProfileTest, aPartnerSourceOnTheTeamRouteShowsThePartnerWithFiveTabs)
{
    // The route says team and the argument says partner. The argument wins, and the heading, the
    // tabs and the cards all follow the partner.
    AssociatedDetailScreen* screen = open(QStringLiteral("/team-profile"),
        { { QStringLiteral("id"), 7 }, { QStringLiteral("source"), QStringLiteral("PARTNER") } });
    EXPECT_EQ(screen->source(), Source::partner);
    ASSERT_EQ(screen->bodyState(), QStringLiteral("profile"));
    EXPECT_EQ(screen->tabs(),
        QStringList({ QStringLiteral("Overview"), QStringLiteral("Contacts"), QStringLiteral("Deals"),
            QStringLiteral("Team"), QStringLiteral("Activities") }));
    EXPECT_EQ(shown(screen, "associatedName"), QStringLiteral("Luis Fernández"));
    EXPECT_EQ(row(screen, QStringLiteral("About"), QStringLiteral("Contact")), QStringLiteral("+1 510 555 0166"));
    EXPECT_EQ(row(screen, QStringLiteral("Business Details"), QStringLiteral("Business Name")),
        QStringLiteral("Bayfront Partners"));
    // The number of requests is remembered instead of being fixed at one, since the check below is
    // only that it does not grow.
    const int asked = calls("/partners/7/");
    EXPECT_GE(asked, 1);
    // The same record again asks nothing.
    delete screen;
    // Another route and the id as text still lead to the same record, so what was loaded before is
    // used again.
    screen = open(QStringLiteral("/partner-profile"), { { QStringLiteral("id"), "7" } });
    EXPECT_EQ(screen->bodyState(), QStringLiteral("profile"));
    // A request sent late would be missed without this wait, and the comparison would pass for the
    // wrong reason.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(calls("/partners/7/"), asked);
}

TEST_F(AssociatedProfileTest, aTeamMemberHasFourTabsAndOtherTabsAreComingSoon)
{
    AssociatedDetailScreen* screen = open(QStringLiteral("/team-profile"), { { QStringLiteral("id"), 2 } });
    ASSERT_EQ(screen->bodyState(), QStringLiteral("profile"));
    // A team member has no "Team" tab, which is the one a partner has in addition.
    EXPECT_EQ(screen->tabs(),
        QStringList({ QStringLiteral("Overview"), QStringLiteral("Contacts"), QStringLiteral("Deals"),
            QStringLiteral("Activities") }));
    EXPECT_EQ(shown(screen, "associatedName"), QStringLiteral("Daniel Okafor"));
    EXPECT_EQ(row(screen, QStringLiteral("Data Highlights"), QStringLiteral("Assigned Leads")), QString());
    delete screen;
    screen = open(QStringLiteral("/partner-profile"), { { QStringLiteral("id"), 8 } });
    ASSERT_EQ(screen->bodyState(), QStringLiteral("profile"));
    auto* strip = screen->findChild<AppTabBarCommonWidget*>(QStringLiteral("associatedTabs"));
    ASSERT_NE(strip, nullptr);
    // A tap on "Team", the fourth tab.
    const QPoint at = strip->buttonRect(3).center();
    // The widget inside the strip has to receive the press, so the point is converted from the
    // strip's coordinates to that widget's. Index 3 is "Team" because Overview, Contacts and Deals
    // take 0 to 2.
    QWidget* target = strip->childAt(at);
    ASSERT_NE(target, nullptr);
    click(target, target->mapFrom(strip, at));
    ASSERT_TRUE(spinUntil([screen] { return shown(screen, "comingSoon") == QStringLiteral("Team - coming soon"); }));
}

TEST_F(AssociatedProfileTest, theStandInScopesRecordsByTheBearer)
{
    // The user is changed before the screen is made, so that its request already goes out in that
    // user's name.
    signInAs(2);
    AssociatedDetailScreen* screen = open(QStringLiteral("/business-profile"), { { QStringLiteral("id"), 2 } });
    // The id is well formed, so the screen asks for the record, and the server's refusal is shown
    // as an error with its text.
    EXPECT_EQ(screen->bodyState(), QStringLiteral("error"));
    EXPECT_EQ(shown(screen, "compactListErrorText"),
        QStringLiteral("It is no longer on the server: it may have been deleted."));
    delete screen;
    screen = open(QStringLiteral("/partner-profile"), { { QStringLiteral("id"), 40 } });
    EXPECT_EQ(screen->bodyState(), QStringLiteral("error"));
}

} // namespace

namespace {

// Runs the profiles in a phone-sized window over the route "/academy", opening them through the
// navigator as the program does.
class AssociatedPhoneTest : public testing_support::PhoneWindowTest<ContactsTest> {
protected:
    QString routeUnder() const override { return QStringLiteral("/academy"); }
};

} // namespace

TEST_F(AssociatedPhoneTest, theTeamPartnerAndBusinessDetailsFitThePhone)
{
    struct Case {
        const char* route;
        qint64 id;
    };
    // The three profiles are opened in one window, one after the other. Each is left with back()
    // at the end of its turn, so the next starts from the same route.
    for (const Case& c :
        { Case { "/team-profile", 2 }, Case { "/partner-profile", 7 }, Case { "/business-profile", 1 } }) {
        SCOPED_TRACE(c.route);
        core::Navigator::instance().to(QString::fromLatin1(c.route), QVariantMap { { QStringLiteral("id"), c.id } });
        AssociatedDetailScreen* screen = nullptr;
        // The current page may not be the profile yet, so the cast is tried again on each pass,
        // and screen stays null until it succeeds.
        ASSERT_TRUE(spinUntil([&] {
            screen = qobject_cast<AssociatedDetailScreen*>(core::Navigator::instance().currentPage());
            return screen && screen->bodyState() == QLatin1String("profile");
        }));
        ASSERT_TRUE(testing_support::waitForAnswers());
        // Both the picture and the measurement need a layout that has stopped moving.
        ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
        // mid(1) drops the leading slash, so "/team-profile" is saved as
        // "associated_phone_team-profile".
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("associated_phone_%1").arg(QString::fromLatin1(c.route).mid(1)));
        // The list names what is cut off at the left or right edge; on a match it is empty.
        EXPECT_EQ(testing_support::cutAtTheSides(window.get()), QStringList());
        core::Navigator::instance().back();
        testing_support::flushEvents();
    }
}

// Opened while the server cannot be reached, a team member's and a
// partner's profile say so in the program's words with the kit's picture
// and Retry; Retry, once the server answers, shows the profile.
TEST_F(AssociatedPhoneTest, aProfileOpenedOfflineSaysSoAndRetries)
{
    // The base address is shared by the whole program, so the working one is kept here to be put
    // back before Retry.
    const QString reachable = env::baseUrl();
    for (const auto& [route, id] : { std::pair { "/team-profile", 2 }, std::pair { "/partner-profile", 7 } }) {
        SCOPED_TRACE(route);
        // Normally nothing listens on port 1 of the local machine, so the connection is refused
        // quickly instead of running into a timeout. The address is set before the route opens,
        // and again on the second turn, because the first turn restored it.
        testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        core::Navigator::instance().to(QString::fromLatin1(route), QVariantMap { { QStringLiteral("id"), id } });
        AssociatedDetailScreen* screen = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            screen = qobject_cast<AssociatedDetailScreen*>(core::Navigator::instance().currentPage());
            return screen && screen->bodyState() == QLatin1String("error");
        }));
        ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("associated_offline_%1").arg(QString::fromLatin1(route).mid(1)));
        // Gives the first visible widget of that name on the screen, or null. The return type is
        // written out because the two return statements, a pointer and nullptr, would not agree on
        // one.
        const auto visible = [&](const char* name) -> QWidget* {
            for (QWidget* w : screen->findChildren<QWidget*>(QLatin1String(name)))
                if (w->isVisible())
                    return w;
            return nullptr;
        };
        ASSERT_TRUE(visible("compactListErrorIcon"));
        // qobject_cast passes a null through, so one assertion catches both a missing label and a
        // widget of another class.
        auto* text = qobject_cast<QLabel*>(visible("compactListErrorText"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), QStringLiteral("Cannot reach the server. Check your connection and try again."));
        auto* retry = qobject_cast<QPushButton*>(visible("compactListRetry"));
        ASSERT_TRUE(retry);

        // Put back before the press, since the request that Retry sends has to reach the server.
        testing_support::useBaseUrl(reachable);
        testing_support::click(retry);
        // The same screen object moves from error to profile; Retry does not open a new page, so
        // the pointer found above still serves.
        ASSERT_TRUE(spinUntil([&] { return screen->bodyState() == QLatin1String("profile"); }));
        ASSERT_TRUE(testing_support::waitForAnswers());
        core::Navigator::instance().back();
        testing_support::flushEvents();
    }
}
