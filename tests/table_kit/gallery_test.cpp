/*
 * Puts the developer gallery of table widgets on a test page, checks that its table, overlays and
 * chip menu come up, and saves a picture of each state. A test creates the gallery once and passes
 * it to the functions that open the overlays. One overlay is closed before the next opens, because
 * the lookups search the whole host. The last test covers the environment variable that decides
 * whether a gallery is created.
 */
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/filter_multi_select_row.h"
#include "common_widgets/desktop/multi_select_picker_dialog.h"
#include "pages/dev/table_kit_gallery.h"
#include "pages/dev/table_kit_sample.h"

#include "table_kit_fixture.h"

#include <QScrollBar>

namespace {

class GalleryTest : public KitWindowTest {
protected:
    QWidget* gallery()
    {
        // Googletest builds a new fixture for each test, so the pointer starts null and the
        // gallery is created once per test.
        if (!m_gallery)
            m_gallery = place(createTableKitGallery());
        return m_gallery;
    }
    bool drawerOpen()
    {
        return testing_support::spinUntil([this] {
            auto* p = host->findChild<DtSlideInPanel*>();
            return p && p->progress() >= 1.0;
        });
    }
    QWidget* m_gallery = nullptr;
};

} // namespace

TEST_F(GalleryTest, showsEveryWidgetOfTheKit)
{
    window->resize(1440, 2000);
    QWidget* g = gallery();
    testing_support::flushEvents();
    auto* table = g->findChild<DtFrozenTableShell*>(QStringLiteral("galleryTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->rowCount(), 500);
    EXPECT_EQ(table->model()->columnCount(), int(table_kit_sample::ColumnCount));
    // Hover a row so its actions show in the picture.
    DtTableView* frozen = table->frozenView();
    // visualRect() answers in viewport coordinates, so the move goes to the viewport and not to
    // the view around it.
    QTest::mouseMove(frozen->viewport(), frozen->visualRect(table->model()->index(2, 1)).center());
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_gallery"));
}

TEST_F(GalleryTest, tableScrolledSidewaysAndDown)
{
    window->resize(1440, 900);
    QWidget* g = gallery();
    auto* table = g->findChild<DtFrozenTableShell*>(QStringLiteral("galleryTable"));
    table->scrollView()->horizontalScrollBar()->setValue(table->scrollView()->horizontalScrollBar()->maximum());
    // Set on the scrolling view and read back from the frozen one, which shows that both halves
    // move together. A scroll bar clamps to its range, so the table must be long enough to reach
    // 48 * 120 = 5760.
    table->scrollView()->verticalScrollBar()->setValue(48 * 120);
    testing_support::flushEvents();
    EXPECT_EQ(table->frozenView()->verticalScrollBar()->value(), 48 * 120);
    testing_support::saveScreenshot(table, QStringLiteral("table_kit_gallery_table_scrolled"));
}

TEST_F(GalleryTest, layersOpenOverTheGallery)
{
    window->resize(1440, 900);
    QWidget* g = gallery();

    table_kit_gallery::openFilterDrawer(g);
    ASSERT_TRUE(drawerOpen());
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_gallery_filter_drawer"));
    // The multi-select row opens its picker above the drawer.
    auto* row = host->findChild<FilterMultiSelectRowBase*>();
    ASSERT_NE(row, nullptr);
    row->openPicker();
    auto* picker = host->findChild<MultiSelectPickerDialog*>();
    ASSERT_NE(picker, nullptr);
    // The picker loads its entries asynchronously; the picture waits until they are in.
    ASSERT_TRUE(testing_support::spinUntil([picker] { return !picker->isLoading(); }));
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_gallery_filter_picker"));
    host->closeAll();
    // A drawer left over from here would already stand at progress 1.0, and drawerOpen() would
    // accept it in place of the next one.
    testing_support::spinUntil([this] { return host->layers().isEmpty(); });

    table_kit_gallery::openEditDrawer(g);
    ASSERT_TRUE(drawerOpen());
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_gallery_edit_drawer"));
    host->closeAll();
    testing_support::spinUntil([this] { return host->layers().isEmpty(); });

    table_kit_gallery::openBulkDelete(g, 3);
    testing_support::flushEvents();
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_gallery_bulk_delete"));
    host->closeAll();
    testing_support::flushEvents();

    table_kit_gallery::openDatePicker(g);
    testing_support::flushEvents();
    ASSERT_NE(calendar(), nullptr);
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_gallery_date_picker"));
    host->closeAll();
    testing_support::flushEvents();

    // The chip is part of the gallery, while the menu it opens is found under the host.
    auto* chip = g->findChild<DtOptionChip*>(QStringLiteral("galleryChip"));
    ASSERT_NE(chip, nullptr);
    chip->openMenu();
    testing_support::flushEvents();
    ASSERT_NE(host->findChild<DtMenu*>(), nullptr);
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_gallery_chip_menu"));
}

TEST(DevGallery, onlyTheDeveloperFlagOpensIt)
{
    // A value inherited from the shell would make the first check fail.
    qunsetenv("KESTRUM_GALLERY");
    EXPECT_EQ(createDevGalleryFromEnvironment(), nullptr);
    qputenv("KESTRUM_GALLERY", "table-kit");
    // Nothing places this gallery in a window, so the unique_ptr has to delete it.
    std::unique_ptr<QWidget> g(createDevGalleryFromEnvironment());
    EXPECT_NE(g, nullptr);
    // The environment belongs to the whole process, so a value left set would reach tests that run
    // later.
    qunsetenv("KESTRUM_GALLERY");
}
