#pragma once

// The top of a desktop page that adds one record (a company, a contact): the
// page's column, without margins or spacing, with the header bar first; its
// "Close" and "Save" call `close` and `save`, and Save shows "Saving…" while
// `saving` holds. The caller adds the body under it.

#include "common_widgets/desktop_base/dt_enter_submits.h"
#include "common_widgets/desktop/dt_form_page.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/lifetime.h"
#include "core/observable.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

struct DtFormPageTop {
    QVBoxLayout* root = nullptr;
    DtFormPageHeader header;
};

inline DtFormPageTop dtFormPageTop(QWidget* page, const QString& headerName, const QString& title,
    const core::Rx<bool>& saving, core::Lifetime& lifetime, std::function<void()> close, std::function<void()> save)
{
    auto* root = box::column(page, { 0, 0, 0, 0 }, 0);
    const DtFormPageHeader header = DtFormPageHeader::make(headerName, title);
    root->addWidget(header.bar);
    QObject::connect(header.close, &QPushButton::clicked, page, std::move(close));
    QObject::connect(header.save, &QPushButton::clicked, page, std::move(save));
    saving.subscribe(lifetime, [header](bool busy) { header.showSaving(busy); });
    dt::enterSubmits(page, header.save);
    return { root, header };
}
