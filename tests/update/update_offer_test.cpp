// The self-updater only announces a newer release; the application shell
// draws the offer and sends the user to the release page or away.

#include "my_app.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "service/self_updater.h"
#include "utils/link_launcher.h"

#include "../support/test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Matches the text shown on the button, so the tests pick buttons the way a user does. It gives
// nullptr when no button carries the text, and each caller asserts on that before clicking.
QPushButton* offerButton(QWidget* offer, const QString& text)
{
    for (auto* b : offer->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

TEST(UpdateOffer, theShellDrawsTheReleaseTheUpdaterAnnouncesAndLaterClosesIt)
{
    // The app lives in an inner block, so it is destroyed before the second reset; both resets run
    // with no window of this test alive.
    resetAppState();
    {
        kestrum::MyApp app;
        app.resize(1200, 700);
        app.show();
        flushEvents();
        // Without this check, an offer that was there from the start would pass for one drawn by
        // the signal.
        ASSERT_EQ(app.findChild<QWidget*>(QStringLiteral("updateOffer")), nullptr);

        AppcastRelease release;
        release.version = QStringLiteral("9.9.0");
        release.displayVersion = QStringLiteral("9.9");
        release.pageUrl = QUrl(QStringLiteral("https://kestrum.example.test/releases/9.9.0"));
        // Emitting the signal by hand replaces a real look-up. The app has to exist by now, since
        // a Qt signal reaches only the receivers connected when it is emitted.
        Q_EMIT SelfUpdater::instance().updateAvailable(release);
        flushEvents();

        QWidget* offer = app.findChild<QWidget*>(QStringLiteral("updateOffer"));
        ASSERT_NE(offer, nullptr);
        ASSERT_TRUE(offer->isVisible());
        QStringList texts;
        for (auto* l : offer->findChildren<QLabel*>())
            texts << l->text();
        // The offer shows displayVersion, "9.9", and not version, "9.9.0". The running version is
        // asked of the updater, so the check holds for whatever number the build carries.
        EXPECT_TRUE(texts.contains(
            QStringLiteral("Kestrum 9.9 is ready. You are using %1.").arg(SelfUpdater::instance().currentVersion())))
            << texts.join(u'|').toStdString();

        QPushButton* later = offerButton(offer, QStringLiteral("Later"));
        ASSERT_NE(later, nullptr);
        ASSERT_NE(offerButton(offer, QStringLiteral("Get the update")), nullptr);
        QTest::mouseClick(later, Qt::LeftButton);
        // findChild also finds hidden widgets, so this waits until the offer is gone from the app
        // and not merely out of sight.
        EXPECT_TRUE(spinUntil([&] { return app.findChild<QWidget*>(QStringLiteral("updateOffer")) == nullptr; }));
    }
    resetAppState();
}

// "Get the update" hands the release page to the system; when nothing opens
// it the shell says so and offers the link to copy, never nothing at all.
TEST(UpdateOffer, aReleasePageThatNothingOpensIsToldWithItsLinkToCopy)
{
    resetAppState();
    // An opener that returns false plays a system where nothing opens the page. The setter is
    // static and outlives the app, so the previous opener is kept to be put back.
    const LinkLauncher::Opener previous = LinkLauncher::setOpener([](const QUrl&, LaunchMode) { return false; });
    {
        kestrum::MyApp app;
        app.resize(1200, 700);
        app.show();
        flushEvents();
        AppcastRelease release;
        release.version = QStringLiteral("9.9.0");
        release.displayVersion = QStringLiteral("9.9");
        release.pageUrl = QUrl(QStringLiteral("https://kestrum.example.test/releases/9.9.0"));
        Q_EMIT SelfUpdater::instance().updateAvailable(release);
        flushEvents();
        QWidget* offer = app.findChild<QWidget*>(QStringLiteral("updateOffer"));
        ASSERT_NE(offer, nullptr);
        QPushButton* get = offerButton(offer, QStringLiteral("Get the update"));
        ASSERT_NE(get, nullptr);
        QTest::mouseClick(get, Qt::LeftButton);
        DtConfirmDialog* told = nullptr;
        // The predicate stores the dialog in told as it polls, so the checks below use the very
        // dialog that ended the wait.
        ASSERT_TRUE(spinUntil([&] { return (told = app.findChild<DtConfirmDialog*>()) != nullptr; }));
        EXPECT_TRUE(told->message().contains(release.pageUrl.toString())) << told->message().toStdString();
        QTest::mouseClick(static_cast<QAbstractButton*>(told->cancelButton()), Qt::LeftButton);
        EXPECT_TRUE(spinUntil([&] { return app.findChild<DtConfirmDialog*>() == nullptr; }));
    }
    LinkLauncher::setOpener(previous);
    resetAppState();
}
