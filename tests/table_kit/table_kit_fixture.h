#pragma once

// A window with its overlay host, as the main window has, for the kit's
// widgets and their layers; and small helpers to find and click things.

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/overlay/overlay_host.h"

#include "../support/test_support.h"
#include "../support/screen_support.h"

#include <QAbstractButton>
#include <QApplication>
#include "common_widgets/date_picker/dt_calendar.h"
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using testing_support::click;

class KitWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::resetAppState();
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("kitWindow"));
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        page = new QWidget(window.get());
        page->setAutoFillBackground(true);
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, QColor::fromRgba(0xFFF4F6FA));
        page->setPalette(pal);
        layout->addWidget(page);
        host = new OverlayHost(window.get());
        window->show();
        testing_support::flushEvents();
    }

    void TearDown() override
    {
        window.reset();
        testing_support::flushEvents();
        testing_support::resetAppState();
    }

    // Places `w` (taken over) on the page, filling it.
    template <class W> W* place(W* w)
    {
        if (!page->layout()) {
            auto* l = new QVBoxLayout(page);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(0);
        }
        page->layout()->addWidget(w);
        testing_support::flushEvents();
        return w;
    }

    // A click on the barrier of the top layer, away from its content.
    void clickBarrier()
    {
        OverlayLayer* top = host->topLayer();
        ASSERT_NE(top, nullptr);
        QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(5, 5));
        testing_support::flushEvents();
    }

    // Waits until the route's result task has finished.
    template <class T> static bool settle(const QCoro::Task<T>& task)
    {
        return testing_support::spinUntil([&task] { return task.isReady(); });
    }

    int layerCount() const { return int(host->layers().size()); }

    // The open date picker of the common kit.
    DtCalendar* calendar() const { return host->findChild<DtCalendar*>(QStringLiteral("datePickerCalendar")); }
    void answerDatePicker(std::optional<QDate> day)
    {
        DtCalendar* c = calendar();
        ASSERT_NE(c, nullptr);
        if (day)
            c->setSelectedDate(*day);
        click(host->findChild<QAbstractButton*>(day ? QStringLiteral("pickerOk") : QStringLiteral("pickerCancel")));
        testing_support::spinUntil([this] { return host->layers().isEmpty(); });
        testing_support::flushEvents();
    }

    std::unique_ptr<QWidget> window;
    QWidget* page = nullptr;
    OverlayHost* host = nullptr;
};
