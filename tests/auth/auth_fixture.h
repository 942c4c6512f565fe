/*
 * Builds the real root view for each test that calls startApp and offers helpers to find, fill and
 * click what is on the current page. The helpers ask the navigator for its page on every call, so
 * they follow a route change without being told. Pointers they return belong to that page and
 * should be looked up again after navigation. Navigator, service locator and splash wait are
 * shared by the whole process, so SetUp resets them before a view exists.
 */
#pragma once

// Sign-in and sign-up screens driven for real: the application's root view
// at the host's size, on the offscreen platform, against the stand-in.

#include "../support/screen_support.h"
#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "my_app.h"
#include "splash/splash_screen.h"
#include "utils/json.h"

#include "../service/service_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

#include <memory>

using testing_support::click;

// The seeded user every sign-in test signs in as.
inline const QString kEmail = QStringLiteral("priya.raman@harborpine.example");

class AuthScreenTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Both singletons may still hold pages and controllers of an earlier test; flushing events
        // afterwards lets pending deletions finish before the new view is built.
        core::Navigator::instance().clear();
        core::ServiceLocator::instance().reset();
        testing_support::flushEvents();
        splash::setWait(std::chrono::milliseconds(1));
        SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    }
    void TearDown() override
    {
        // The capture was made after the view, so it goes first, and both go before the base class
        // takes its part down.
        toasts.reset();
        app.reset();
        splash::setWait(std::chrono::milliseconds(3000));
        ServiceTest::TearDown();
    }

    // The root view at 1280 x 800, past the splash, on `route`.
    void startApp(const QString& route = QStringLiteral("/login"))
    {
        app = std::make_unique<kestrum::MyApp>();
        app->resize(1280, 800);
        app->show();
        toasts = std::make_unique<testing_support::ToastCapture>();
        auto& nav = core::Navigator::instance();
        // The splash leaves by itself once its shortened wait is over; navigating earlier would
        // compete with that move.
        ASSERT_TRUE(testing_support::spinUntil([&] { return nav.currentRoute() != QStringLiteral("/splash"); }));
        // Skipped when the splash has already landed on the wanted route, so that the screen is
        // not built twice.
        if (nav.currentRoute() != route)
            nav.offAll(route);
        testing_support::flushEvents();
    }

    QWidget* page() const { return core::Navigator::instance().currentPage(); }

    // The page's screen of type T: the page itself or one inside it.
    template <class T> T* screen() const
    {
        QWidget* p = page();
        if (auto* self = qobject_cast<T*>(p))
            return self;
        return p ? p->findChild<T*>() : nullptr;
    }

    template <class T = QWidget> T* child(const QString& name) const
    {
        // A missing widget is recorded as a failure and returned as null, so callers must still
        // check before using it.
        T* w = page() ? page()->findChild<T*>(name) : nullptr;
        EXPECT_TRUE(w) << "no " << name.toStdString() << " on " << route().toStdString();
        return w;
    }
    static QString route() { return core::Navigator::instance().currentRoute(); }

    void type(const QString& fieldName, const QString& text)
    {
        auto* field = child<AuthTextField>(fieldName);
        ASSERT_TRUE(field);
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), text);
    }
    // An empty result means no error shown or no such field; in the second case child has already
    // recorded a failure.
    std::optional<QString> errorOf(const QString& fieldName)
    {
        auto* field = child<AuthTextField>(fieldName);
        return field ? field->currentError() : std::nullopt;
    }
    // The visible button or link of that text on the current page.
    QWidget* labelled(const QString& text) const
    {
        // Primary buttons are tried first, then labels, then other buttons, so a text shared by a
        // label and a plain button yields the label.
        for (auto* b : page()->findChildren<AuthPrimaryButton*>())
            if (b->isVisible() && b->label() == text)
                return b;
        for (auto* l : page()->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return l;
        for (auto* b : page()->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == text)
                return b;
        ADD_FAILURE() << "nothing labelled " << text.toStdString();
        return nullptr;
    }
    bool waitForRoute(const QString& name)
    {
        return testing_support::spinUntil([&] { return route() == name; });
    }
    void signInAs(const QString& email, const QString& password)
    {
        type(QStringLiteral("loginEmailField"), email);
        type(QStringLiteral("loginPasswordField"), password);
        click(labelled(QStringLiteral("Login")));
    }

    static json::Object lastJsonBody(const char* path)
    {
        const auto seen = server().lastRequest(path);
        EXPECT_TRUE(seen) << path;
        const auto body = seen ? json::parseObject(QByteArray::fromStdString(seen->body)) : std::nullopt;
        // Without a request or a readable body the result is an empty object, so the caller's
        // comparison fails instead of crashing.
        return body.value_or(json::Object {});
    }

    std::unique_ptr<kestrum::MyApp> app;
    std::unique_ptr<testing_support::ToastCapture> toasts;
};
