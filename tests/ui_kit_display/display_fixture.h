#pragma once

#include "common_widgets/overlay/overlay_host.h"
#include "../support/test_support.h"
#include "utils/screen_util.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// A window with the overlay host, at the design's desktop size, so sheets,
// dialogs and toasts have somewhere to go.
class DisplayWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::resetAppState();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        QPalette pal = window->palette();
        pal.setColor(QPalette::Window, Qt::white);
        window->setPalette(pal);
        window->setAutoFillBackground(true);
        host = new OverlayHost(window.get());
        window->show();
        testing_support::flushEvents();
    }
    void TearDown() override
    {
        window.reset();
        testing_support::flushEvents();
    }

    // Puts a widget into the window (owned by it) at a size.
    template <class W> W* place(W* widget, QSize size = QSize(400, 120))
    {
        widget->setParent(window.get());
        widget->resize(size);
        widget->show();
        testing_support::flushEvents();
        return widget;
    }

    std::unique_ptr<QWidget> window;
    OverlayHost* host = nullptr;
};
