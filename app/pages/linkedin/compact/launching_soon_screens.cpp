/*
 * Builds two static announcement pages from one shared body, so a page differs only in its object
 * name, icon, texts and feature lines. Each screen function fills a scrolling body first, then
 * hands it to `page()`, which puts an app bar with a back button above it. The widgets are created
 * without a parent and pass into a Qt parent as they are assembled; the finished page goes to the
 * caller, who must own it. The two binding functions put the route controllers in place, and the
 * widgets here read nothing from them.
 */
#include "pages/linkedin/compact/launching_soon_screens.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "core/service_locator.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace launching_soon_view {

// Titles, subtitles and the pill all come through here. Plain text is forced because QLabel
// otherwise guesses the format and could render a string that looks like markup.
QLabel* centred(const QString& s, double size, int weight, tokens::Colour color, QWidget* parent)
{
    auto* l = dt::label(s, size, weight, color, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The radius decides the shape: half the diameter gives a circle (120 and 60), less gives a
// rounded square (40 and 10).
QWidget* roundIcon(const QString& icon, int diameter, int radius, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("launchingSoonIcon"));
    box->setFixedSize(diameter, diameter);
    box->setAttribute(Qt::WA_StyledBackground);
    // The style is bound to the object name so that the fill and radius stay on the tile and don't
    // cascade to the glyph inside it.
    box->setStyleSheet(QStringLiteral("#launchingSoonIcon{background:%1;border-radius:%2px;}")
                           .arg(tokens::css(tokens::kIconTileBlue))
                           .arg(radius));
    // The glyph is 40% of the tile, except that a 40 px tile gets 20 instead of 16. A 120 px tile
    // gets 48, placed at (120 - 48) / 2 = 36 from the left and top; a 40 px tile places its glyph
    // at 10. No layout is involved, so the fixed size above is what keeps it centred.
    const int glyph = diameter == 40 ? 20 : int(diameter * 0.4);
    auto* i = new MaterialIcon(icon, glyph, QColor::fromRgba(tokens::kBrandBlue), box);
    i->move((diameter - glyph) / 2, (diameter - glyph) / 2);
    return box;
}

} // namespace launching_soon_view

QWidget* createLaunchingSoonBody(
    const QString& icon, const QString& title, const QString& subtitle, const QList<FeatureItemData>& features)
{
    using launching_soon_view::centred;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("launchingSoonBody"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the viewport width, so the labels wrap again on resize and the
    // final stretch has spare height to take.
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("launchingSoonInner"));
    inner->setStyleSheet(QStringLiteral("#launchingSoonInner{background:white;}"));
    const int side = int(ScreenUtil::w(32));
    auto* column = box::column(inner, QMargins(side, 24, side, 24), 0);
    column->addWidget(launching_soon_view::roundIcon(icon, 120, 60, inner), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* pill = centred(QStringLiteral("LAUNCHING SOON"), 12, 500, tokens::kBrandBlue, inner);
    pill->setObjectName(QStringLiteral("launchingSoonPill"));
    pill->setStyleSheet(QStringLiteral("#launchingSoonPill{border:1px solid %1;border-radius:12px;padding:4px 12px;}")
                            .arg(tokens::css(tokens::kBrandBlue)));
    column->addWidget(pill, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    column->addWidget(centred(title, 20, 700, tokens::kTextOnSurface, inner));
    column->addSpacing(8);
    column->addWidget(centred(subtitle, 14, 400, tokens::kSecondaryGrey, inner));
    column->addSpacing(32);
    // Each line brings 16 px of space after it. With the 16 added after the loop, the button sits
    // 32 px below the last line, matching the gap above the first. An empty list is accepted and
    // leaves 48 px between subtitle and button.
    for (const FeatureItemData& f : features) {
        auto* line = new QWidget(inner);
        line->setObjectName(QStringLiteral("launchingSoonFeature"));
        auto* row = box::row(line, QMargins(0, 0, 0, 0), 16);
        row->addWidget(launching_soon_view::roundIcon(f.icon, 40, 10, line));
        auto* t = dt::label(f.text, 14, 400, tokens::kTextOnSurface, line);
        t->setTextFormat(Qt::PlainText);
        t->setWordWrap(true);
        // The stretch gives the text all the width left beside the icon, which is the width it
        // wraps to.
        row->addWidget(t, 1);
        column->addWidget(line);
        column->addSpacing(16);
    }
    column->addSpacing(16);
    PrimaryButton::Options o;
    o.label = QStringLiteral("Notify Me When It Launches");
    o.height = 50;
    o.backgroundColor = tokens::color(tokens::kTextOnSurface);
    // The icon is made on request, so it can be parented to the widget passed in rather than to
    // this body.
    o.leading = [](QWidget* parent) -> QWidget* {
        return new MaterialIcon(QStringLiteral("notifications"), 18, Qt::white, parent);
    };
    // Nothing is recorded yet: the press is accepted and does nothing.
    o.onPressed = [] {};
    auto* notify = new PrimaryButton(o, inner);
    notify->setObjectName(QStringLiteral("launchingSoonNotify"));
    column->addWidget(notify);
    column->addSpacing(8);
    column->addWidget(
        centred(QStringLiteral("Be the first to try it when it goes live"), 12, 400, tokens::kSecondaryGrey, inner));
    column->addStretch(1);
    // Set only after the column is filled: QScrollArea needs the layout in place before it
    // receives the widget. It also takes ownership of it.
    scroll->setWidget(inner);
    return scroll;
}

namespace launching_soon_view {

// Expects a body without a parent, since adding it to the column makes the page its owner. The
// stretch of 1 gives the body the height left under the app bar.
QWidget* page(const QString& name, QWidget* body)
{
    auto* page = new QWidget;
    QVBoxLayout* column = compact_screen::screenColumn(page, name);
    CustomAppBar::Options bar;
    bar.showBackButton = true;
    column->addWidget(new CustomAppBar(bar, page));
    column->addWidget(body, 1);
    return page;
}

} // namespace launching_soon_view

QWidget* createAutoPostScreen()
{
    return launching_soon_view::page(QStringLiteral("autoPostScreen"),
        createLaunchingSoonBody(QStringLiteral("event_note"), QStringLiteral("Auto Post"),
            QStringLiteral("Let an agent automatically create and post content to your LinkedIn"),
            { { QStringLiteral("auto_awesome"), QStringLiteral("AI-powered post creation") },
                { QStringLiteral("event_note"), QStringLiteral("Schedule posts across your LinkedIn account") },
                { QStringLiteral("calendar_month"), QStringLiteral("Content calendar and performance insights") },
                { QStringLiteral("smart_toy"), QStringLiteral("Agent-driven engagement") } }));
}

QWidget* createGrowYourPageScreen()
{
    return launching_soon_view::page(QStringLiteral("growYourPageScreen"),
        createLaunchingSoonBody(QStringLiteral("trending_up"), QStringLiteral("Grow Your Page"),
            QStringLiteral("Boost your reach and grow your audience automatically"),
            { { QStringLiteral("person_search"), QStringLiteral("Discover and follow relevant profiles") },
                { QStringLiteral("event_note"), QStringLiteral("Plan and schedule content") },
                { QStringLiteral("account_tree"), QStringLiteral("Automate engagement workflows") },
                { QStringLiteral("bar_chart"), QStringLiteral("Track follower growth and insights") } }));
}

// Meant to run for the route, apart from building the widget: `createAutoPostScreen()` doesn't
// look the controller up.
void AutoPostBinding::dependencies()
{
    core::put<AutoPostController>();
}

void GrowYourPageBinding::dependencies()
{
    core::put<GrowYourPageController>();
}
