#pragma once

// The stand-in with user 1 signed in (Gmail with two aliases, WhatsApp
// Business and a Meta Ads account connected), the link launcher recording
// what would go to the browser, and a way to tell the application that the
// user left the window and came back, as the platform does.

#include "../contacts/contacts_fixture.h"

#include "controller/integration_controller.h"
#include "core/service_locator.h"
#include "utils/link_launcher.h"

#include <QGuiApplication>

class IntegrationsTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        m_previousOpener = LinkLauncher::setOpener([this](const QUrl& url, LaunchMode) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        LinkLauncher::setOpener(m_previousOpener);
        core::ServiceLocator::instance().reset();
        ContactsTest::TearDown();
    }

    // The controller as the pages find or register it, with its first
    // three fetches answered.
    static IntegrationController* loadedController()
    {
        auto* c = core::findOrPut<IntegrationController>();
        EXPECT_TRUE(testing_support::spinUntil([c] { return idle(c); }));
        return c;
    }
    static bool idle(const IntegrationController* c)
    {
        return !c->isLoading.peek() && !c->isWhatsappLoading.peek() && !c->isMetaLoading.peek()
            && !c->isDisconnecting.peek() && !c->isWhatsappDisconnecting.peek() && !c->isMetaDisconnecting.peek()
            && !c->isConnecting.peek();
    }

    // The application's report that it went to the background and came
    // to the front again, as it sends it when the window system tells it
    // (the offscreen platform never does).
    static void applicationState(Qt::ApplicationState state)
    {
        Q_EMIT qGuiApp->applicationStateChanged(state);
        testing_support::flushEvents();
    }
    static void leaveAndReturn()
    {
        applicationState(Qt::ApplicationInactive);
        applicationState(Qt::ApplicationActive);
    }

    // A POST straight to the stand-in as the signed-in user.
    httplib::Result rawPost(const std::string& path, const std::string& body) const
    {
        httplib::Client client("127.0.0.1", server().port());
        return client.Post(path, httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } }, body,
            "application/json");
    }

    QList<QUrl> opened;

private:
    LinkLauncher::Opener m_previousOpener;
};
