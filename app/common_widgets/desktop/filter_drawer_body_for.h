#pragma once

// The filter body of a screen whose filters an owner (its controller)
// keeps: "Clear All" runs `clear(owner)`; "Apply" closes the drawer, then
// runs `apply(owner)`; neither does anything once the owner is gone.

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"

#include <QPointer>

template <class Owner, class Clear, class Apply>
FilterDrawerBody* filterDrawerBodyFor(QPointer<Owner> owner, Clear clear, Apply apply)
{
    auto* body = new FilterDrawerBody(QStringLiteral("Filter"),
        [owner, clear] {
            if (owner)
                clear(*owner);
        },
        {});
    QPointer<FilterDrawerBody> guard(body);
    body->header()->applyButton()->setAction([guard, owner, apply] {
        if (guard)
            closeFilterDrawer(guard);
        if (owner)
            apply(*owner);
    });
    return body;
}
