#include "splash/kestrum_splash_screen.h"

#include "../support/test_support.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdio>

using namespace testing_support;

namespace {

// Records the area of every paint the splash receives.
class PaintAreas : public QObject {
public:
    explicit PaintAreas(QWidget* watched) { watched->installEventFilter(this); }
    QList<qint64> areas;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            qint64 area = 0;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                area += qint64(r.width()) * r.height();
            areas << area;
        }
        return false;
    }
};

QImage shownSplashImage(QWidget* window)
{
    QPaintDevice* device = window->backingStore() ? window->backingStore()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return {};
    return static_cast<QImage*>(device)->copy(QRect(QPoint(), window->size()));
}

} // namespace

// Once in, the splash repaints the parts that move, not the whole window.
TEST(SplashPaintingTest, afterTheFirstFrameOnlyWhatMovesRepaints)
{
    KestrumSplashScreen splashScreen;
    splashScreen.resize(1280, 800);
    splashScreen.setVersion(QStringLiteral("0.1.0"));
    splashScreen.show();
    flushEvents();
    PaintAreas paints(&splashScreen);
    // The entrance (some 27 frames at 25 a second) and a second and a half
    // of the loop (8 a second).
    ASSERT_TRUE(spinUntil([&] { return paints.areas.size() >= 40; }));
    const qint64 window = 1280 * 800;
    // A busy machine may expose the window once more late; the frames of the
    // animation itself repaint only what moves. Sparse frames on a busy machine
    // may cover much of the rings' way, so only a repaint of (nearly) the whole
    // window counts as one.
    qint64 total = 0;
    qsizetype whole = 0;
    for (const qint64 area : paints.areas) {
        if (area >= window * 19 / 20)
            ++whole;
        else
            total += area;
    }
    EXPECT_LE(whole, 2);
    const qsizetype frames = paints.areas.size() - whole;
    ASSERT_GT(frames, 0);
    // About a tenth of the window on a quiet machine; sparser frames on a
    // busy one each cover more of the rings' way, never the whole window.
    EXPECT_LT(total / frames, window * 2 / 5);
    std::printf("average repainted share of the window: %.3f\n", double(total) / frames / window);
}

// What the partial repaints leave on screen is the frame a full repaint draws.
TEST(SplashPaintingTest, partialRepaintsAddUpToTheFullFrame)
{
    KestrumSplashScreen splashScreen;
    splashScreen.resize(1280, 800);
    splashScreen.setVersion(QStringLiteral("0.1.0"));
    PaintAreas paints(&splashScreen);
    splashScreen.show();
    // Through the entrance (some 27 frames at 25 a second) and past a ring's
    // full course (2.4 s of the loop, 8 frames a second).
    ASSERT_TRUE(spinUntil([&] { return paints.areas.size() >= 60; }));
    // The repaint the last clock tick asked for, without another tick.
    QCoreApplication::sendPostedEvents(&splashScreen, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(splashScreen.window()->windowHandle(), QEvent::UpdateRequest);
    const QImage shown = shownSplashImage(&splashScreen);
    ASSERT_FALSE(shown.isNull());
    const QImage full = splashScreen.grab().toImage().convertToFormat(shown.format());
    ASSERT_EQ(shown.size(), full.size());
    qint64 differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = full.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2
                || std::abs(qBlue(a) - qBlue(b)) > 2)
                ++differing;
        }
    EXPECT_LT(differing, shown.width() * shown.height() / 1000) << differing << " pixels differ";
}

// Past the entrance the slow loop is ticked far below the display's rate:
// the splash repaints a few times a second (8), not at every 16 ms tick. A
// busy machine only lowers the count.
TEST(SplashPaintingTest, pastTheEntranceTheLoopRepaintsSparingly)
{
    KestrumSplashScreen splashScreen;
    splashScreen.resize(1280, 800);
    splashScreen.setVersion(QStringLiteral("0.1.0"));
    QElapsedTimer shown;
    shown.start();
    splashScreen.show();
    // The entrance lasts 1.1 s on the splash's own clock.
    ASSERT_TRUE(spinUntil([&] { return shown.elapsed() >= 1300; }));
    PaintAreas paints(&splashScreen);
    QElapsedTimer span;
    span.start();
    ASSERT_TRUE(spinUntil([&] { return span.elapsed() >= 2000; }));
    const double perSecond = paints.areas.size() * 1000.0 / double(span.elapsed());
    std::printf("repaints a second past the entrance: %.1f\n", perSecond);
    EXPECT_LE(perSecond, 25.0);
}

// The scene (background, glow, rings, mark, dots) is drawn by a thread of
// the application's pool, straight into the window's image; rendered into
// an image a caller is painting, it is drawn on this thread. Both give the
// same pixels, for the whole window and after a repaint of a part of it.
// The texts are laid out, and their glyphs readied, on this thread while the
// scene is drawn: the entrance's first frame (no mark, no wordmark yet) and
// a frame past it (both there) are the frames drawn in turn.
TEST(SplashPaintingTest, theSceneDrawnOffThisThreadIsTheFrameDrawnOnIt)
{
    const struct {
        double loop;
        double entrance;
    } frames[] = { { 0.0, 0.0 }, { 0.3, 1.0 } };
    for (const auto& frame : frames) {
        SCOPED_TRACE(testing::Message() << "loop " << frame.loop << ", entrance " << frame.entrance);
        KestrumSplashScreen splashScreen;
        splashScreen.resize(1280, 800);
        splashScreen.setVersion(QStringLiteral("0.1.0"));
        splashScreen.freezeAt(frame.loop, frame.entrance);
        splashScreen.show();
        flushEvents();
        splashScreen.repaint();
        const QImage pooledWhole = shownSplashImage(&splashScreen);
        ASSERT_FALSE(pooledWhole.isNull());
        const QRect part(500, 200, 300, 300);
        splashScreen.repaint(part);
        const QImage pooledPart = shownSplashImage(&splashScreen);

        QImage hereWhole(splashScreen.size(), pooledWhole.format());
        {
            QPainter painter(&hereWhole);
            splashScreen.render(&painter);
        }
        EXPECT_TRUE(pooledWhole == hereWhole);
        // The same part painted over the whole frame.
        QImage herePart = hereWhole;
        {
            QPainter painter(&herePart);
            splashScreen.render(&painter, part.topLeft(), QRegion(part));
        }
        EXPECT_TRUE(pooledPart == herePart);
    }
}
