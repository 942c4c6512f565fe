#pragma once

// A 360 x 724 window with the route stack and the overlay host over the
// stand-in, for the compact template screens and the WhatsApp chat: clicks
// and keys go where a user would press.

#include "templates_fixture.h"

#include "common_widgets/overlay/overlay_host.h"
#include "controller/whatsapp/whatsapp_controller.h"
#include "core/navigator.h"
#include "routes/feature_routes.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

class CompactTemplatesWindowTest : public TemplatesTest {
protected:
    void SetUp() override
    {
        TemplatesTest::SetUp();
        WhatsAppController::setPollInterval(std::chrono::hours(1));
        window = std::make_unique<QWidget>();
        window->resize(360, 724);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        routes = new QStackedWidget(window.get());
        layout->addWidget(routes);
        overlay = new OverlayHost(window.get());
        auto& nav = core::Navigator::instance();
        nav.clear();
        nav.setRoutes(featureRoutes());
        nav.setHost(routes);
        window->show();
        testing_support::flushEvents();
    }
    void TearDown() override
    {
        testing_support::waitForAnswers();
        core::Navigator::instance().clear();
        core::Navigator::instance().setHost(nullptr);
        testing_support::flushEvents();
        window.reset();
        testing_support::flushEvents();
        WhatsAppController::setPollInterval(WhatsAppController::kPollInterval);
        TemplatesTest::TearDown();
    }

    static void click(QWidget* w, QPoint at = {})
    {
        ASSERT_TRUE(w);
        const QPoint point = at.isNull() ? w->rect().center() : at;
        QWidget* target = w->childAt(point);
        if (!target)
            target = w;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, point));
        testing_support::flushEvents();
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

    std::unique_ptr<QWidget> window;
    QStackedWidget* routes = nullptr;
    OverlayHost* overlay = nullptr;
};
