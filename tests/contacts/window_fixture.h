#pragma once

// The stand-in signed in as user 1, and a 1280 × 800 window with its overlay
// host (drawers, pickers, dialogs and toasts live there) holding the page
// under test.

#include "../support/screen_support.h"
#include "contacts_fixture.h"

#include "common_widgets/overlay/overlay_host.h"
#include "core/navigator.h"
#include "routes/app_pages.h"

#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using testing_support::click;

class ContactsWindowTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        host = new OverlayHost(window.get());
        window->show();
        testing_support::flushEvents();
    }

    void TearDown() override
    {
        window.reset();
        testing_support::flushEvents();
        ContactsTest::TearDown();
    }

    // A route stack of the application's routes filling the window, the
    // navigator's host, with "/academy" under the screens; none of the
    // session's pages before it lies under them.
    void placeRouteStack()
    {
        auto& navigator = core::Navigator::instance();
        navigator.clear();
        navigator.setRoutes(AppPages::routes());
        navigator.setHost(place(new QStackedWidget));
        navigator.to(QStringLiteral("/academy"));
    }

    template <class W> W* place(W* w)
    {
        window->layout()->addWidget(w);
        host->raise();
        testing_support::flushEvents();
        return w;
    }

    std::unique_ptr<QWidget> window;
    OverlayHost* host = nullptr;
};

// The same window at a phone's size, for the compact screens.
class ContactsPhoneWindowTest : public ContactsWindowTest {
protected:
    void SetUp() override
    {
        ContactsWindowTest::SetUp();
        testing_support::usePhoneSize(window.get());
    }
};
