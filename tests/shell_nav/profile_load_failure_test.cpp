// The desktop contact, lead, company and deal profiles opened while the
// server cannot be reached: each says so with a Retry, which loads the
// record once the server answers again; "not found" is only for a record the
// server does not have.

#include "../support/screen_support.h"
#include "shell_nav_fixture.h"

#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/env.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// Adds a lookup by object name and a way to open a page. The tests recognise the state of a
// profile by which named body is visible, so renaming a body in the pages breaks them.
class ProfileLoadFailureTest : public ShellNavTest {
protected:
    // A hidden widget can carry the same name, so a plain findChild could return the wrong one.
    // Gives the first visible match, or null when there is none, which lets it serve as a
    // condition to wait on.
    QWidget* shownNamed(const QString& name) const
    {
        for (QWidget* w : window->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    void open(const QString& page, const QString& argument, const QString& title)
    {
        // Only the pending events are handled here, not the answers of the server; callers wait
        // for the body they expect.
        nav()->push(desktoppages::freshPage(page, argument, title), title);
        flushEvents();
    }
};

TEST_F(ProfileLoadFailureTest, aProfileOpenedWhileTheServerCannotBeReachedSaysSoAndRetries)
{
    openShell(kMasterAdmin);
    window->resize(1200, 700);
    // Read before the loop changes the address for the first time, as Retry needs the working one
    // back.
    const QString reachable = env::baseUrl();
    struct Case {
        const char* page;
        const char* record; // an id the stand-in holds
        const char* failed; // the bodies' names
        const char* notFound;
    };
    const Case cases[] = {
        { "ContactProfileScreenDesktop", "id=1181&master=0", "contactLoadFailed", "contactNotFound" },
        { "LeadProfileScreenDesktop", "id=1", "leadLoadFailed", "leadNotFound" },
        { "CompanyProfileScreenDesktop", "id=39&master=0", "companyLoadFailed", "companyNotFound" },
        { "DealProfileScreenDesktop", "id=240", "dealLoadFailed", "dealNotFound" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.page);
        const QString page = QString::fromLatin1(k.page);
        const QString failedName = QString::fromLatin1(k.failed);
        const QString notFoundName = QString::fromLatin1(k.notFound);
        // Set only once the shell is up, so its own first loads succeed and the profile's load is
        // the one that fails.
        testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        open(page, QString::fromLatin1(k.record), QStringLiteral("Profile"));
        QWidget* failed = nullptr;
        // The condition also stores the widget it finds. The assertion ends the test on a timeout,
        // before `failed` is dereferenced below.
        ASSERT_TRUE(spinUntil([&] { return (failed = shownNamed(failedName)) != nullptr; }));
        EXPECT_FALSE(shownNamed(notFoundName));
        auto* reason = failed->findChild<QLabel*>(QStringLiteral("profileLoadFailureText"));
        ASSERT_TRUE(reason);
        EXPECT_TRUE(reason->text().startsWith(QStringLiteral("Cannot reach the server")))
            << reason->text().toStdString();
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(window.get(), failedName + QStringLiteral("_1200x700"));

        // The server answers again: Retry loads the record.
        testing_support::useBaseUrl(reachable);
        click(failed->findChild<QAbstractButton*>(QStringLiteral("profileLoadFailureRetry")));
        // The failure body may vanish as soon as the retry starts, so its absence is checked a
        // second time after the answers have landed.
        ASSERT_TRUE(spinUntil([&] { return !shownNamed(failedName); }));
        ASSERT_TRUE(testing_support::waitForAnswers());
        EXPECT_FALSE(shownNamed(failedName));
        EXPECT_FALSE(shownNamed(notFoundName));
        nav()->pop();
        flushEvents();

        // A record the server does not have is "not found".
        open(page, QStringLiteral("id=99999999&master=0"), QStringLiteral("Profile"));
        // The address still works at this point, so this result comes from an answer of the server
        // and not from a lost connection.
        ASSERT_TRUE(spinUntil([&] { return shownNamed(notFoundName) != nullptr; }));
        EXPECT_FALSE(shownNamed(failedName));
        nav()->pop();
        flushEvents();
        // Lets requests still under way finish before the next round points the app at the
        // unreachable address.
        ASSERT_TRUE(testing_support::waitForAnswers());
    }
}

TEST_F(ProfileLoadFailureTest, aLeadOpenedBeforeThatTheServerNoLongerGivesIsNotShownFromItsOldCopy)
{
    openShell(kMasterAdmin);
    window->resize(1200, 700);
    const QString lead = QStringLiteral("id=1");
    open(QStringLiteral("LeadProfileScreenDesktop"), lead, QStringLiteral("Profile"));
    // The first visit has to succeed and end, or there would be no old copy that could wrongly
    // reappear. "leftColumn" is what marks a loaded lead on screen.
    ASSERT_TRUE(spinUntil([&] { return shownNamed(QStringLiteral("leftColumn")) != nullptr; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    nav()->pop();
    flushEvents();

    struct Case {
        int status;
        const char* shown; // the body's name
        const char* notShown;
    };
    const Case cases[] = {
        { 404, "leadNotFound", "leadLoadFailed" }, // deleted by a colleague meanwhile
        { 500, "leadLoadFailed", "leadNotFound" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.status);
        // Set after the earlier answers are in and right before the page opens, so that this
        // opening's own request meets the failure and not a late one from the visit before.
        server().failNext("/records/1/", k.status);
        open(QStringLiteral("LeadProfileScreenDesktop"), lead, QStringLiteral("Profile"));
        QWidget* body = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (body = shownNamed(QString::fromLatin1(k.shown))) != nullptr; }));
        ASSERT_TRUE(testing_support::waitForAnswers());
        // Checked again once every answer is in, as a late one could still replace the body first
        // seen.
        EXPECT_TRUE(shownNamed(QString::fromLatin1(k.shown)));
        EXPECT_FALSE(shownNamed(QString::fromLatin1(k.notShown)));
        EXPECT_FALSE(shownNamed(QStringLiteral("leftColumn"))) << "the old copy stays on screen";
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(window.get(), QStringLiteral("lead_reopened_%1_1200x700").arg(k.status));
        // Nothing has to be switched off before the retry: the failure applied to the earlier
        // request, so this load gets the lead.
        if (k.status == 500) {
            // Retry brings the lead back once the server answers.
            click(body->findChild<QAbstractButton*>(QStringLiteral("profileLoadFailureRetry")));
            ASSERT_TRUE(spinUntil([&] { return shownNamed(QStringLiteral("leftColumn")) != nullptr; }));
            ASSERT_TRUE(testing_support::waitForAnswers());
        }
        nav()->pop();
        flushEvents();
        ASSERT_TRUE(testing_support::waitForAnswers());
    }
}

} // namespace
