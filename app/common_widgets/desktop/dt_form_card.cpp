/*
 * Builds a card and the scrolling page around it out of plain Qt widgets. Neither function keeps
 * any state: the widgets pass to the layouts and parents they are added to, so the caller only
 * holds on to the returned grid.
 */
#include "common_widgets/desktop/dt_form_card.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QFrame>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

QGridLayout* dtFormCard(QVBoxLayout* into, const QString& objectName)
{
    auto* card = new QFrame;
    card->setObjectName(objectName);
    // The `#name` selector ties the border and radius to the card itself; a rule without it would
    // also reach the widgets laid inside.
    card->setStyleSheet(QStringLiteral("#%1{background:white;border:1px solid %2;border-radius:10px;}")
                            .arg(objectName, tokens::css(tokens::kPanelBorder)));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(24, 20, 24, 24);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(16);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    into->addWidget(card);
    return grid;
}

void dtFormPageBody(QVBoxLayout* root, const QString& pageName, const std::function<void(QVBoxLayout* column)>& fill)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    dt::styleScrollBars(area);
    auto* page = new QWidget;
    page->setObjectName(pageName);
    page->setStyleSheet(QStringLiteral("#%1{background:%2;}").arg(pageName, tokens::css(tokens::kShellBackground)));
    auto* column = box::column(page, { 24, 20, 24, 24 });
    fill(column);
    // Added after `fill` so that it sits under the last field and takes the spare height;
    // otherwise the fields would spread apart on a tall window.
    column->addStretch(1);
    area->setWidget(page);
    root->addWidget(area, 1);
}
