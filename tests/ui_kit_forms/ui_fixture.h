#pragma once

// A main window stand-in for screen tests: a 1280 x 800 root with the one
// overlay host, shown on the offscreen platform, and helpers to reach the
// layers it holds.

#include "common_widgets/overlay/overlay_host.h"
#include "utils/screen_util.h"

#include "../support/test_support.h"
#include "../support/screen_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using testing_support::click;

class UiRoot {
public:
    explicit UiRoot(QSize size = QSize(1280, 800))
    {
        root = std::make_unique<QWidget>();
        root->setObjectName(QStringLiteral("testRoot"));
        root->setStyleSheet(QStringLiteral("#testRoot { background: white; }"));
        root->resize(size);
        ScreenUtil::update(size);
        host = new OverlayHost(root.get());
        root->show();
        testing_support::flushEvents();
    }
    ~UiRoot()
    {
        if (host)
            host->closeAll();
        testing_support::flushEvents();
    }

    QWidget* topContent() const
    {
        OverlayLayer* top = host->topLayer();
        return top ? top->content() : nullptr;
    }
    int layerCount() const { return int(host->layers().size()); }

    template <class W = QWidget> W* find(const QString& name) const
    {
        if (QWidget* c = topContent())
            return c->findChild<W*>(name);
        return nullptr;
    }

    std::unique_ptr<QWidget> root;
    OverlayHost* host = nullptr;
};
