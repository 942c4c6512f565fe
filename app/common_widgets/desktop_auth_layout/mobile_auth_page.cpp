/*
 * Stacks an optional back bar, the content and an optional footer in one white column. The content
 * either sits in a scroll area or takes the remaining height directly, while the footer stays
 * outside it and so does not move with the scrolling. Content and footer are reparented into this
 * tree, which owns them from then on. Margins are scaled and rounded once, during construction.
 */
#include "common_widgets/desktop_auth_layout/mobile_auth_page.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "core/navigator.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

QWidget* mobileBackButton(QWidget* parent)
{
    auto* back = new QToolButton(parent);
    back->setObjectName(QStringLiteral("mobileBackButton"));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    // A tap on the button leaves the keyboard focus where it is, and Tab skips it.
    back->setFocusPolicy(Qt::NoFocus);
    back->setFixedSize(40, 40);
    back->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    back->setIconSize(QSize(24, 24));
    // Rendered at the device pixel ratio known at construction, so the picture is sharp on dense
    // screens. The 40 px button leaves 8 px of clickable room around the 24 px icon.
    back->setIcon(QIcon(SvgGenImage(QStringLiteral("assets/svg/back.svg"))
                            .render(QSize(24, 24), tokens::color(tokens::kTextStandard), back->devicePixelRatioF())));
    QObject::connect(back, &QToolButton::clicked, back, [] { core::Navigator::instance().back(); });
    return back;
}

MobileAuthPage::MobileAuthPage(QWidget* content, Options options, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mobileAuthPage"));
    dtFillBackground(this, Qt::white);

    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    if (options.backBar)
        column->addWidget(CustomAppBar::transparent({}, mobileBackButton(), false, this));

    const int side = qRound(ScreenUtil::w(options.sideMargin));
    const int top = qRound(ScreenUtil::h(options.topMargin));
    // In this branch m_scroll stays null, so scroll() returns null and callers have to allow for
    // that. The bottom margin is 0, which lets the content reach the footer or the page's edge.
    if (!options.scrolls) {
        auto* holder = new QWidget(this);
        holder->setObjectName(QStringLiteral("mobileAuthColumn"));
        auto* inner = box::column(holder, { side, top, side, 0 }, 0);
        content->setParent(holder);
        inner->addWidget(content, 1);
        column->addWidget(holder, 1);
    } else {
        m_scroll = clearScroll(this, QStringLiteral("mobileAuthScroll"));
        auto* scrolled = new QWidget;
        scrolled->setObjectName(QStringLiteral("mobileAuthColumn"));
        auto* inner = box::column(scrolled, { side, top, side, qRound(ScreenUtil::h(16)) }, 0);
        content->setParent(scrolled);
        inner->addWidget(content);
        // The column fills at least the height it is given; what is left stays free below.
        inner->addStretch(1);
        m_scroll->setWidget(scrolled);
        // QScrollArea::setWidget turns the background fill on, so it can only be switched off
        // after that call.
        scrolled->setAutoFillBackground(false);
        column->addWidget(m_scroll, 1);
    }

    // Added without a stretch factor, the footer keeps its own height and the part above, with
    // factor 1, takes the rest. Without a footer m_footer stays null.
    if (options.footer) {
        m_footer = new QWidget(this);
        m_footer->setObjectName(QStringLiteral("mobileAuthFooter"));
        auto* f = box::column(m_footer, { side, qRound(ScreenUtil::h(8)), side, qRound(ScreenUtil::h(16)) });
        options.footer->setParent(m_footer);
        f->addWidget(options.footer);
        column->addWidget(m_footer);
    }
}
