#pragma once

// The LinkedIn area against the stand-in: fresh seed data (seven agents of
// user 1, one of user 5), user 1 signed in, toasts recorded, and the
// controller's screens replaced by answers the test gives.

#include "../contacts/contacts_fixture.h"

#include "controller/linkedin/linkedin_main_controller.h"
#include "core/service_locator.h"

#include <QRegularExpression>
#include <QUrl>

// The provider's page as the user would finish it: the id the done link carries.
inline QString linkedinAccountOnPage(const httplib::Result& page)
{
    const QString html = page ? QString::fromStdString(page->body) : QString();
    const auto m = QRegularExpression(QStringLiteral("account_id=([A-Za-z0-9_]+)")).match(html);
    return m.captured(1);
}

inline std::string linkedinPathOf(const QString& address)
{
    const QUrl url(address);
    return QString(url.path() + QLatin1Char('?') + url.query(QUrl::FullyEncoded)).toStdString();
}

class LinkedinTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
        LinkedinMainController::resetUi();
        auto& ui = LinkedinMainController::ui();
        ui.confirm = [this](QString title, QString message, QString) -> QCoro::Task<bool> {
            asked << title + QStringLiteral(": ") + message;
            co_return confirmAnswer;
        };
        ui.ask = ui.confirm;
        ui.wait = [this](std::chrono::milliseconds ms) -> QCoro::Task<> {
            waits << ms.count();
            co_return;
        };
        ui.openSetup = [this] { ++setupOpened; };
        ui.navigate = [this](QString route) { routes << route; };
    }
    void TearDown() override
    {
        LinkedinMainController::resetUi();
        toasts.reset();
        ContactsTest::TearDown();
    }

    LinkedinMainController* loaded()
    {
        auto* c = core::put<LinkedinMainController>();
        EXPECT_TRUE(testing_support::spinUntil([c] { return !c->isLoading.peek(); }));
        return c;
    }

    static QStringList namesOf(const QList<LinkedinAccountModel>& list)
    {
        QStringList out;
        for (const auto& a : list)
            out << a.agentName;
        return out;
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
    QStringList asked;
    bool confirmAnswer = true;
    QList<qint64> waits;
    int setupOpened = 0;
    QStringList routes;
};
