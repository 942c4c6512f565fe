#pragma once

// The desktop LinkedIn page in a 1280 × 800 window against the stand-in:
// its dashboard controller registered (under the main type too) with the
// agents loaded, an overlay host for menus and dialogs, and the helpers the
// page's screen tests share: a pick from a drop-down's menu and the PNGs at
// both window sizes.

#include "../support/screen_support.h"
#include "linkedin_fixture.h"

#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "pages/linkedin/linkedin_stat_screen_desktop.h"

#include <QVBoxLayout>

class LinkedinPageTest : public LinkedinTest {
protected:
    void SetUp() override
    {
        LinkedinTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        controller = core::put<LinkedinDashboardController>();
        if (!core::isRegistered<LinkedinMainController>())
            core::ServiceLocator::instance().alias<LinkedinMainController, LinkedinDashboardController>();
        EXPECT_TRUE(testing_support::spinUntil([this] { return !controller->isLoading.peek(); }));
        home = new LinkedinStatScreenDesktop(controller, window.get());
        layout->addWidget(home);
        overlay = new OverlayHost(window.get());
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        testing_support::flushEvents();
        LinkedinTest::TearDown();
    }

    // Opens `anchor`'s menu and clicks the entry `entry` (an agent's entry
    // may carry " · " and its company).
    void pick(QWidget* anchor, const QString& entry)
    {
        testing_support::click(anchor);
        testing_support::flushEvents();
        auto* menu = window->findChild<DtMenu*>();
        ASSERT_TRUE(menu);
        for (int i = 0; i < menu->items().size(); ++i)
            if (menu->items()[i].text == entry || menu->items()[i].text.startsWith(entry + QStringLiteral(" \u00B7"))) {
                testing_support::click(menu->list(), menu->itemRect(i).center());
                testing_support::flushEvents();
                return;
            }
        FAIL() << "no entry " << entry.toStdString();
    }
    // `root` (the window when none) at 1280 × 800 and 1200 × 700.
    void shoot(const QString& name, QWidget* root = nullptr)
    {
        for (const QSize size : { QSize(1280, 800), QSize(1200, 700) }) {
            window->resize(size);
            testing_support::flushEvents();
            testing_support::waitUntilStill(window.get());
            testing_support::saveScreenshot(
                root ? root : window.get(), QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()));
        }
        window->resize(1280, 800);
        testing_support::flushEvents();
    }
    template <class T = QWidget> T* find(const QString& name) const { return window->findChild<T*>(name); }

    std::unique_ptr<QWidget> window;
    LinkedinDashboardController* controller = nullptr;
    LinkedinStatScreenDesktop* home = nullptr;
    OverlayHost* overlay = nullptr;
};
