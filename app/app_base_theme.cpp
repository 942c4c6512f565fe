#include "app_base_theme.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStyleFactory>

QPalette AppBaseTheme::palette()
{
    using namespace tokens;
    QPalette p;
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        p.setColor(group, QPalette::Window, color(kWhite));
        p.setColor(group, QPalette::Base, color(kWhite));
        p.setColor(group, QPalette::AlternateBase, color(kWhite));
        p.setColor(group, QPalette::WindowText, color(kTextOnSurface));
        p.setColor(group, QPalette::Text, color(kTextOnSurface));
        p.setColor(group, QPalette::Button, color(kWhite));
        p.setColor(group, QPalette::ButtonText, color(kTextOnSurface));
        p.setColor(group, QPalette::Highlight, color(kBrandBlue));
        p.setColor(group, QPalette::HighlightedText, color(kWhite));
        p.setColor(group, QPalette::Link, color(kBrandBlue));
        p.setColor(group, QPalette::ToolTipBase, color(kTextOnSurface));
        p.setColor(group, QPalette::ToolTipText, color(kWhite));
        p.setColor(group, QPalette::PlaceholderText, color(kSecondaryGrey));
    }
    p.setColor(QPalette::Disabled, QPalette::Text, color(kNeutralGrey));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, color(kNeutralGrey));
    return p;
}

// The attribute selectors here are on push buttons only: each restyle (every
// new subtree, every reparenting) looks the attribute up by name on every
// widget the selector's type matches, and a QFrame selector matched every
// label. The separators (QFrame lines) set their own colour.
QString AppBaseTheme::styleSheet()
{
    using namespace tokens;
    const QString blue = color(kBrandBlue).name();
    return QStringLiteral(
        "QPushButton[kind=\"filled\"] { background: %1; color: white; border: none; border-radius: %2px;"
        " padding: 16px 24px; font-size: 16px; font-weight: 600; }"
        "QPushButton[kind=\"text\"] { background: transparent; color: %1; border: none; font-size: 14px;"
        " font-weight: 500; }"
        "QPushButton[kind=\"outlined\"] { background: transparent; color: %1; border: 1px solid %1;"
        " border-radius: %2px; padding: 16px 24px; }"
        // One scroll bar everywhere (drawers, dialogs, nested panes, slot
        // lists): the kit's thin rounded handle on no track, no arrow buttons.
        "%3")
        .arg(blue)
        .arg(kButtonRadius)
        .arg(dt::scrollBarStyleSheet());
}

void AppBaseTheme::apply(QApplication& app)
{
    BaseFonts::load();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(palette());
    QFont font(QString::fromLatin1(BaseFonts::kPoppins));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    app.setFont(font);
    app.setStyleSheet(styleSheet());
}
