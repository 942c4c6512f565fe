/*
 * Builds the placeholder for a tool that is not there yet, as a column with its icon over its
 * text.
 */
#include "pages/workflow_analysis/desktop/wf_coming_soon.h"

#include "common_widgets/icons/material_icon.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget* wfComingSoon(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("wfComingSoon"));
    auto* column = new QVBoxLayout(w);
    column->addStretch(1);
    auto* icon = new QLabel(w);
    icon->setFont(icons::font(36));
    // This is the icon's name: in the icon font it shows as a glyph, not as letters.
    icon->setText(QStringLiteral("build"));
    icon->setStyleSheet(QStringLiteral("color:%1;").arg(tokens::css(tokens::kNeutralGrey)));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* text = wf_ui::text(name + QStringLiteral(" \u2014 coming soon"), 15, 500, tokens::kSecondaryGrey, w);
    text->setObjectName(QStringLiteral("wfComingSoonText"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    // Matches the stretch above, which keeps the pair centred in height.
    column->addStretch(1);
    return w;
}
