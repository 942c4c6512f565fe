// The main window opens at its content size centred on the screen's free
// area, and never larger than that area.

#include "main_window.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

TEST(MainWindowTest, theWindowFitsTheScreensFreeArea)
{
    // Room to spare centres the window: in 1920 x 1040, (1920 - 1280) / 2 = 320 and (1040 - 800) /
    // 2 = 120. An exact fit is not maximised, but one side too short, as 741 against 800, gives
    // the whole area, maximised, at the area's own offset. The minimum shrinks side by side: 1200
    // x 668 keeps the width and cuts 700 to 668.
    const struct {
        QRect area;
        QRect geometry;
        QSize minimum;
        bool maximised;
    } cases[] = {
        { QRect(0, 0, 1920, 1040), QRect(320, 120, 1280, 800), QSize(1200, 700), false },
        { QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800), QSize(1200, 700), false },
        { QRect(0, 27, 1366, 741), QRect(0, 27, 1366, 741), QSize(1200, 700), true },
        { QRect(0, 32, 1200, 668), QRect(0, 32, 1200, 668), QSize(1200, 668), true },
        { QRect(1920, 0, 1024, 768), QRect(1920, 0, 1024, 768), QSize(1024, 700), true },
    };
    for (const auto& k : cases) {
        const MainWindow::Placement p = MainWindow::placementIn(k.area);
        EXPECT_EQ(p.geometry, k.geometry) << k.area.width() << "x" << k.area.height();
        EXPECT_EQ(p.minimum, k.minimum) << k.area.width() << "x" << k.area.height();
        EXPECT_EQ(p.maximised, k.maximised) << k.area.width() << "x" << k.area.height();
        EXPECT_TRUE(k.area.contains(p.geometry));
    }
}

TEST(MainWindowTest, onTheTestsScreenItOpensCentredAtItsContentSize)
{
    // Needs a test screen whose free area holds the content size; a smaller one would get the area
    // itself instead.
    MainWindow window;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.size(), MainWindow::kContentSize);
    EXPECT_EQ(window.geometry().center(), area.center());
    EXPECT_EQ(window.minimumSize(), MainWindow::kMinimumSize);
}
