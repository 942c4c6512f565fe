#pragma once

// An edit drawer form whose "Close" discards the edits and closes the drawer
// and whose "Save" runs `onSave` with the form (which closes the drawer
// itself once the save has gone through).

#include "common_widgets/desktop/desktop_edit_drawer.h"

#include <QPointer>

#include <functional>
#include <memory>

inline EditDrawerForm* saveDrawerForm(const QString& title, std::function<void(EditDrawerForm*)> onSave)
{
    auto holder = std::make_shared<QPointer<EditDrawerForm>>();
    auto* form = new EditDrawerForm(
        title, QStringLiteral("Save"),
        [holder] {
            if (*holder)
                closeDesktopEditDrawer(*holder);
        },
        [holder, onSave = std::move(onSave)] {
            if (*holder)
                onSave(*holder);
        });
    *holder = form;
    return form;
}
