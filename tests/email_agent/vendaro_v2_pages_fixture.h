#pragma once

// The outreach agent's Senders, Templates, Settings and Spam Protection tabs
// in a 1280 × 800 window against the stand-in, with user 1 signed in and
// toasts recorded; clicks and keys as a user gives them.

#include "../support/screen_support.h"
#include "../contacts/contacts_fixture.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "pages/dev/outreach_tabs_gallery.h"
#include "pages/vendaro_v2/vendaro_v2_page_parts.h"
#include "pages/vendaro_v2/vendaro_v2_pages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;

class VendaroPagesTest : public ContactsTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so what it provides outlives the window and
        // the toast recorder made here.
        ContactsTest::SetUp();
        core::Navigator::instance().clear();
        toasts = std::make_unique<testing_support::ToastCapture>();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        routes = new QStackedWidget(window.get());
        layout->addWidget(routes);
        core::Navigator::instance().setHost(routes);
        overlay = new OverlayHost(window.get());
        // Shown before the page is opened, because the lookups below skip whatever is not visible
        // and the children of an unshown window never are.
        window->show();
        openAgent();
    }
    void TearDown() override
    {
        // The navigator lets go of its pages and its host while the stack still exists; destroying
        // the window first would leave it holding a dead pointer.
        core::Navigator::instance().clear();
        core::Navigator::instance().setHost(nullptr);
        testing_support::flushEvents();
        window.reset();
        toasts.reset();
        ContactsTest::TearDown();
    }

    // The agent's controller with its first loads done, and the page of the
    // four tabs on top of the route stack.
    void openAgent()
    {
        // The locator owns the controller; the fixture keeps the plain pointer that put hands
        // back.
        controller = core::ServiceLocator::instance().put(std::make_unique<VendaroV2Controller>());
        // A timeout here is a fatal failure within SetUp, so GoogleTest skips the test body but
        // still runs TearDown.
        ASSERT_TRUE(testing_support::spinUntil([this] {
            return !controller->isLoading.peek() && !controller->isSendersLoading.peek()
                && !controller->isTemplatesLoading.peek();
        }));
        // The gallery's page of the four tabs, over the controller just loaded.
        openOutreachTabsPage();
        agent = top();
        ASSERT_TRUE(agent && agent->objectName() == QStringLiteral("agentTabsPage"));
        testing_support::flushEvents();
    }
    void openTab(const QString& label) { click(find(QStringLiteral("agentTab:") + label)); }

    // Returns the first visible match or null. Pages lower in the route stack keep their widgets,
    // hidden, so a name alone could match the wrong page.
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    template <class T = QWidget> T* findIn(QWidget* root, const QString& name) const
    {
        // A null root gives null, so a card lookup can be nested in the call without a check of
        // its own.
        if (!root)
            return nullptr;
        for (T* w : root->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    QLabel* label(const QString& text) const
    {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return l;
        return nullptr;
    }
    QLabel* labelIn(QWidget* root, const QString& name) const { return findIn<QLabel>(root, name); }
    // Clicks into the field and types, as a user does; `replace` selects what is there first.
    void type(const QString& field, const QString& text, bool replace = true)
    {
        auto* f = find<AppTextField>(field);
        // An ASSERT in a helper leaves the helper alone; the calling test goes on after it.
        ASSERT_TRUE(f) << field.toStdString();
        click(f->editor());
        // With `replace` and an empty text the field is simply cleared, which tests use to try out
        // defaults.
        if (replace) {
            QTest::keyClick(f->editor(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(f->editor(), Qt::Key_Delete);
        }
        QTest::keyClicks(f->editor(), text);
        testing_support::flushEvents();
    }
    QString fieldText(const QString& field) const
    {
        auto* f = find<AppTextField>(field);
        // A missing field gives a text naming it, such as "(no field smtpHost)", so the comparison
        // fails readably instead of dereferencing null.
        return f ? f->text() : QStringLiteral("(no field %1)").arg(field);
    }
    QWidget* top() const { return core::Navigator::instance().currentPage(); }
    bool onTop(const char* name) const { return top() && top()->objectName() == QLatin1String(name); }
    void shoot(const char* name)
    {
        testing_support::flushEvents();
        testing_support::saveScreenshot(window.get(), QString::fromLatin1(name));
    }
    // The page fits the smallest window: nothing wider than it.
    void expectFitsSmallestWindow(QWidget* page)
    {
        window->resize(1200, 700);
        testing_support::flushEvents();
        EXPECT_LE(page->minimumSizeHint().width(), 1200) << page->objectName().toStdString();
        EXPECT_LE(window->minimumSizeHint().width(), 1200);
        // The layout has no margins, so a page that fits is exactly as wide as the window. The
        // usual size is then restored for the steps that follow.
        EXPECT_EQ(page->width(), 1200);
        window->resize(1280, 800);
        testing_support::flushEvents();
    }

    static json::Object lastOf(const char* path, const char* method)
    {
        // No such request and a body that does not parse both give an empty object.
        const auto seen = server().lastRequest(path, method);
        return seen ? json::parseObject(QByteArray::fromStdString(seen->body)).value_or(json::Object())
                    : json::Object();
    }
    static std::string bodyText(const json::Object& o) { return json::serialize(o).toStdString(); }
    // Joins the keys in the order they were sent, so {"a":1,"b":2} gives "a,b" and a test can pin
    // which fields go out without their values.
    static std::string keysOf(const json::Object& o)
    {
        std::string out;
        for (const auto& m : o)
            out += (out.empty() ? "" : ",") + std::string(m.key());
        return out;
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
    std::unique_ptr<QWidget> window;
    // The fixture owns none of these plain pointers: the stack and the overlay host are made on
    // the window, the controller lives in the locator, and `agent` is a page on the stack.
    QStackedWidget* routes = nullptr;
    OverlayHost* overlay = nullptr;
    VendaroV2Controller* controller = nullptr;
    QWidget* agent = nullptr;
};
