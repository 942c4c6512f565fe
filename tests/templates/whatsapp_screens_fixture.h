#pragma once

// A 360 x 724 window with the route stack and the overlay host over the
// stand-in, for the compact template screens and the WhatsApp chat: clicks
// and keys go where a user would press.

#include "../support/screen_support.h"
#include "templates_fixture.h"

#include "common_widgets/overlay/overlay_host.h"
#include "controller/whatsapp/whatsapp_controller.h"
#include "core/navigator.h"
#include "routes/feature_routes.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;

class CompactTemplatesWindowTest : public testing_support::PhoneWindowTest<TemplatesTest> {
protected:
    void SetUp() override
    {
        PhoneWindowTest::SetUp();
        WhatsAppController::setPollInterval(std::chrono::hours(1));
    }
    void TearDown() override
    {
        PhoneWindowTest::TearDown();
        WhatsAppController::setPollInterval(WhatsAppController::kPollInterval);
    }

    template <class T = QWidget> T* find(const QString& name = {}) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    template <class T = QWidget> QList<T*> all(const QString& name) const
    {
        QList<T*> out;
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                out.append(w);
        return out;
    }
    template <class T = QWidget> T* waitFor(const QString& name)
    {
        T* found = nullptr;
        EXPECT_TRUE(testing_support::spinUntil([&] { return (found = find<T>(name)) != nullptr; }))
            << name.toStdString();
        testing_support::waitUntilStill(window.get());
        return found;
    }
    QLabel* label(const QString& text) const
    {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return l;
        return nullptr;
    }
    int layers() const { return int(overlay->layers().size()); }
    void shoot(const char* name)
    {
        testing_support::waitUntilStill(window.get());
        testing_support::flushEvents();
        EXPECT_EQ(window->size(), QSize(360, 724)) << name;
        testing_support::saveScreenshot(window.get(), QString::fromLatin1(name) + QStringLiteral("_360x724"));
    }
};
