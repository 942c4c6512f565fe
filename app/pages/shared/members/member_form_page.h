#pragma once

// The frame of a desktop page that adds a member (business, partner, team
// member): the header with Close (the page goes) and Save (the screen's
// `save`), and the white card in a scroll area whose grid of two columns
// the fields go in, under "Basic Information".

#include "common_widgets/desktop_base/dt_enter_submits.h"
#include "common_widgets/desktop/dt_form_page.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "pages/shared/members/member_form_fields.h"
#include "utils/design_tokens.h"

#include <QCoroTask>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace member_form {

// The header named after `prefix` ("addBusinessHeader", "addBusinessCloseButton",
// "addBusinessSaveButton"), added to `outer`.
template <class Screen>
DtFormPageHeader addHeader(Screen* screen, QVBoxLayout* outer, const QString& prefix, const QString& title)
{
    DtFormPageHeader header = DtFormPageHeader::make(prefix + QStringLiteral("Header"), title);
    header.close->setObjectName(prefix + QStringLiteral("CloseButton"));
    header.save->setObjectName(prefix + QStringLiteral("SaveButton"));
    outer->addWidget(header.bar);
    QObject::connect(header.close, &QPushButton::clicked, screen, [] { closePage(); });
    QPointer<Screen> guard(screen);
    QObject::connect(header.save, &QPushButton::clicked, screen, [guard] {
        if (guard)
            QCoro::connect(guard->save(), guard.data(), [] {});
    });
    dt::enterSubmits(screen, header.save);
    return header;
}

// The card's grid, added to `outer` under the header; `evenColumns`: the
// two columns share the width.
inline QGridLayout* addCard(QWidget* screen, QVBoxLayout* outer, bool evenColumns)
{
    auto* area = clearScroll(screen, QString(), ScrollSideways::AsNeeded);
    auto* holder = new QWidget;
    auto* hv = box::column(holder, QMargins(24, 16, 24, 24));
    auto* card = new DtPageCard(holder);
    hv->addWidget(card);
    hv->addStretch(1);
    area->setWidget(holder);
    holder->setAutoFillBackground(false);
    outer->addWidget(area, 1);
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(24, 20, 24, 24);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(14);
    if (evenColumns) {
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    }
    grid->addWidget(dt::label(QStringLiteral("Basic Information"), 14, 700, tokens::kTextOnSurface), 0, 0, 1, 2);
    return grid;
}

} // namespace member_form
