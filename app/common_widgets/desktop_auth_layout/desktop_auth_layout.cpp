/*
 * Puts a branding panel and a scrolling form card side by side and hands the given content to the
 * card. One constructor builds the whole widget tree; the others only choose which branding goes
 * on the left.
 */
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_auth_layout/auth_branding_panel.h"
#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

DesktopAuthLayout::DesktopAuthLayout(QWidget* content, QWidget* parent)
    : DesktopAuthLayout(content, Branding::signIn, parent)
{
}

DesktopAuthLayout::DesktopAuthLayout(QWidget* content, Branding branding, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("desktopAuthLayout"));
    dtFillBackground(this, Qt::white);

    auto* row = box::row(this, { 0, 0, 0, 0 }, 0);
    // The cast gives both branches of the conditional one common type, as the two panels are
    // different classes.
    m_branding = branding == Branding::signIn ? static_cast<QWidget*>(new AuthBrandingPanel(this))
                                              : new RegistrationBrandingPanel(this);
    row->addWidget(m_branding, 42);

    auto* formPanel = new QWidget(this);
    formPanel->setObjectName(QStringLiteral("authFormPanel"));
    dtFillBackground(formPanel, tokens::color(tokens::kSurfaceMuted));
    auto* panelLayout = box::column(formPanel, { 0, 0, 0, 0 });

    m_scroll = clearScroll(formPanel, QStringLiteral("authFormScroll"));
    // No style sheet here: one would reset the colours the card's labels set
    // through their palettes (white button labels drew dark).
    m_scroll->setAutoFillBackground(false);

    // Created without a parent; setWidget below hands it to the scroll area once its layout is
    // filled.
    auto* scrolled = new QWidget;
    scrolled->setAutoFillBackground(false);
    const int margin = tokens::kAuthPanelMargin;
    auto* centre = box::column(scrolled, { margin, margin, margin, margin });
    // Together with the stretch after the card this centres it vertically; when the card needs the
    // full height both shrink to nothing and the margins remain.
    centre->addStretch();
    m_card = new AuthCard(content, scrolled);
    m_card->setMaximumWidth(tokens::kAuthCardMaxWidth);
    // As wide as it may be, whatever its content asks for, and centred.
    auto* cardRow = new QHBoxLayout;
    // With weights 1, 100 and 1 a 612 px row splits into 6, 600 and 6 while the card is below its
    // maximum width. Past that, the two sides share the rest equally.
    cardRow->addStretch(1);
    cardRow->addWidget(m_card, 100);
    cardRow->addStretch(1);
    centre->addLayout(cardRow);
    centre->addStretch();
    m_scroll->setWidget(scrolled);
    panelLayout->addWidget(m_scroll);
    row->addWidget(formPanel, 58);
}

DesktopRegistrationLayout::DesktopRegistrationLayout(QWidget* content, QWidget* parent)
    : DesktopAuthLayout(content, Branding::registration, parent)
{
    // Runs after the base constructor and so replaces the name set there.
    setObjectName(QStringLiteral("desktopRegistrationLayout"));
}
