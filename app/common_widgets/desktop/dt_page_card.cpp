/*
 * Paints the rounded white card behind a list page and builds the notice shown in place of rows.
 * The card only paints its background; its contents are child widgets placed by the caller.
 */
#include "common_widgets/desktop/dt_page_card.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

void DtPageCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, QRectF(rect()), 12, Qt::white, dt::c(tokens::kBorderGrey));
}

QWidget* dtCentredNotice(const QString& message, QWidget* parent, const QString& icon)
{
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    // Matches the stretch added last; the equal pair keeps icon and message together at
    // mid-height.
    col->addStretch(1);
    // Without an icon no glyph widget is created, so looking up "noticeIcon" finds nothing.
    if (!icon.isEmpty()) {
        auto* glyph = new MaterialIcon(icon, 40, dt::c(tokens::kSecondaryGrey), w);
        glyph->setObjectName(QStringLiteral("noticeIcon"));
        col->addWidget(glyph, 0, Qt::AlignHCenter);
    }
    QLabel* l = dt::label(message, 14, 500, tokens::kSecondaryGrey, w);
    l->setObjectName(QStringLiteral("noticeText"));
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    col->addStretch(1);
    return w;
}
