#pragma once

// The contact screens against the stand-in: fresh seed data, user 1 (master
// admin of business 1) signed in, the home area's controllers registered,
// and a 1280 × 800 window with its overlay host for dialogs and drawers.

#include "../contacts/window_fixture.h"

#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/contact_list_controller.h"
#include "controller/home_controller.h"
#include "controller/my_contacts_controller.h"
#include "core/service_locator.h"

#include <QAbstractItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

class ContactsUiTest : public ContactsWindowTest {
protected:
    void SetUp() override
    {
        ContactsWindowTest::SetUp();
        auto& locator = core::ServiceLocator::instance();
        // The home route's binding registered a home controller before the
        // sign-in; a fresh one starts its loads with the session.
        locator.remove<HomeController>();
        testing_support::flushEvents();
        locator.put(std::make_unique<MyContactsController>());
        locator.put(std::make_unique<ContactListController>());
        locator.put(std::make_unique<HomeController>());
        testing_support::flushEvents();
    }

    // A click on the check box of `row` in the table's frozen part.
    static void tickRow(DtFrozenTableShell* shell, int row)
    {
        DtTableView* view = shell->frozenView();
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, DtCheckBoxDelegate::boxRect(cell).center());
        testing_support::flushEvents();
    }

    // A click on the title of a scrolling column.
    static void clickHeader(DtFrozenTableShell* shell, int column)
    {
        DtHeaderView* header = shell->scrollView()->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        testing_support::flushEvents();
    }

    DtMenu* openMenu() const { return host->findChild<DtMenu*>(); }
};
