#pragma once

// The parts every phone-width company list (the company tabs, the saved
// company lists, the master company list) builds its frame from, over its
// controller `C`: the pull to refresh and the load at the end, the search
// field and the count over the rows.

#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "pages/shared/companies/company_list_card.h"

#include <QCoroTask>
#include <QPointer>

namespace compact_company_tabs {

// Builds `f` in `host`: a pull runs `refresh(*c)`, the end of the list
// `more(*c)`, each while `c` is there; the frame hears when they end.
template <class C, class Refresh, class More>
void buildFrame(compact_list::Frame& f, QWidget* host, QPointer<C> c, Refresh refresh, More more)
{
    f.build(
        host,
        [&f, c, refresh] {
            if (c)
                QCoro::connect(refresh(*c), f.owner, [&f] { f.refresh.refreshCompleted(true); });
        },
        [&f, c, more] {
            if (c)
                QCoro::connect(more(*c), f.owner, [&f] { f.refresh.loadComplete(); });
        });
}

// The search field: a text goes to the controller's `onSearchChanged`; the
// filter icon only with `onFilter`.
template <class C> void addSearch(compact_list::Frame& f, C* controller, std::function<void()> onFilter)
{
    QPointer<C> c(controller);
    f.search = f.makeSearch(
        &controller->searchController,
        [c](const QString& text) {
            if (c)
                c->onSearchChanged(text);
        },
        std::move(onFilter));
    f.layout->addWidget(f.search);
}

// The count ("12 Companies", from `total` while `c` is there, else 0) over
// the rows, and the parts' names.
template <class C, class Total>
void addCountAndRows(compact_list::Frame& f, QPointer<C> c, Total total, const QString& noun)
{
    f.addCount([c, total] { return c ? QString::number(total(*c)) : QStringLiteral("0"); }, noun);
    f.count->setObjectName(QStringLiteral("companyCount"));
    f.addRows();
    nameFrame(f);
}

} // namespace compact_company_tabs
