/*
 * Lays the widget gallery out at the window's size, waits until it is still, and saves pictures of
 * its top, its bottom and its whole page.
 */
#include "display_fixture.h"

#include "pages/dev/display_gallery.h"

#include <QScrollArea>
#include <QScrollBar>

TEST_F(DisplayWindowTest, galleryShowsEveryDisplayWidget)
{
    QWidget* gallery = createDisplayGallery();
    place(gallery, QSize(1280, 800));
    auto* scroll = qobject_cast<QScrollArea*>(gallery);
    ASSERT_NE(scroll, nullptr);
    // Past the graph's entry animation.
    ASSERT_TRUE(testing_support::waitUntilStill(gallery));
    testing_support::saveScreenshot(gallery, QStringLiteral("display_gallery_top"));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    testing_support::flushEvents();
    testing_support::saveScreenshot(gallery, QStringLiteral("display_gallery_bottom"));
    // The whole page in one picture.
    QWidget* body = scroll->widget();
    testing_support::saveScreenshot(body, QStringLiteral("display_gallery_full"));
    // The page has to outgrow the 800 px view, or scrolling would show nothing new.
    EXPECT_GT(body->height(), 800);
}
