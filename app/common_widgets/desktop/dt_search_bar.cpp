/*
 * Builds a search field from an icon and a bare line edit in one row, and paints the box around
 * them itself. Text is tied to the caller's controller, while changes go out through `onChanged`.
 */
#include "common_widgets/desktop/dt_search_bar.h"

#include "common_widgets/app_text_field/bare_input.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

DtSearchBar::DtSearchBar(Options options, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dtSearchBar"));
    setFixedHeight(options.height);
    if (options.width)
        setFixedWidth(*options.width);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = box::row(this, { 12, 0, 12, 0 }, 0);
    // The 18 px icon sits at the left of a 32 px slot, which leaves 14 px before the text.
    auto* iconSlot = new QWidget(this);
    iconSlot->setFixedWidth(32);
    auto* icon = new MaterialIcon(QStringLiteral("search"), 18, dt::c(tokens::kSecondaryGrey), iconSlot);
    icon->move(0, (options.height - 18) / 2);
    row->addWidget(iconSlot);

    m_edit = bareInput(QString(), dt::font(13), dt::c(tokens::kTextOnSurface), this);
    m_edit->setPlaceholderText(options.hint);
    row->addWidget(m_edit, 1);

    // Bound before the signal is connected, so text set during this call isn't reported to
    // `onChanged`.
    dt::bindText(m_edit, options.controller);
    // The lambda keeps its own copy of the callback, as `options` ends with the constructor.
    if (options.onChanged)
        connect(m_edit, &QLineEdit::textChanged, this, [fn = options.onChanged](const QString& t) { fn(t); });
}

void DtSearchBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, rect(), tokens::kFieldRadius, Qt::white, dt::c(tokens::kBorderGrey));
}
