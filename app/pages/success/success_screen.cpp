/*
 * Builds the confirmation page in two layouts, desktop and compact, from one set of arguments.
 * createSuccessScreen hands ResponsiveAuthPage a function that builds the layout asked for. Both
 * layouts share the helpers for the texts, the icon and the button, and give their parts the same
 * object names, so a lookup by name works in either.
 */
#include "pages/success/success_screen.h"

#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"
#include "common_widgets/empty_state/icon_with_rounded.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "core/navigator.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* textSuccessScreen(
    const QString& value, const TextStyle& style, double lineHeight, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText); // the value is escaped into it
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(style.font());
    // Rich text is used for the line height, which QLabel has no setting for: 1.3 becomes
    // qRound(130.0), so "line-height:130%". Because of that the value must be escaped, or a "<" in
    // a title would be read as the start of a tag.
    label->setText(QStringLiteral("<div style=\"line-height:%1%; color:%2;\">%3</div>")
                       .arg(qRound(lineHeight * 100))
                       .arg(style.color.name(), value.toHtmlEscaped()));
    return label;
}

// Without a size the choice is left to IconWithRounded; the compact layout uses that, the desktop
// one asks for 96.
IconWithRounded* checkIcon(std::optional<int> size, QWidget* parent)
{
    IconWithRounded::Options o;
    o.svgPath = QStringLiteral("assets/svg/check.svg");
    o.iconColor = Qt::white;
    o.backgroundColor = tokens::color(tokens::kSuccessGreen);
    o.size = size;
    return new IconWithRounded(o, parent);
}

PrimaryButton* continueButton(const SuccessScreenArguments& a, double radius, const TextStyle& label, QWidget* parent)
{
    PrimaryButton::Options o;
    o.label = a.buttonText;
    o.height = 50;
    o.cornerRadius = radius;
    o.labelColor = Qt::white;
    o.labelStyle = label;
    // The route is copied into the action, because the arguments are a reference and the button
    // can be pressed long after this call.
    const QString next = a.nextRoute;
    // The whole history is replaced: there is no way back to the finished flow.
    o.onPressed = [next] { core::Navigator::instance().offAll(next); };
    auto* b = new PrimaryButton(std::move(o), parent);
    b->setObjectName(QStringLiteral("successButton"));
    return b;
}

QWidget* desktopLayout(const SuccessScreenArguments& a)
{
    auto* content = new QWidget;
    auto* column = box::column(content, QMargins(0, 0, 0, 0), 0);
    column->addWidget(checkIcon(96, content), 0, Qt::AlignHCenter);
    column->addSpacing(28);
    TextStyle title { 24, 700, tokens::color(tokens::kTextOnSurface), {} };
    column->addWidget(textSuccessScreen(a.title, title, 1.3, QStringLiteral("successTitle"), content));
    column->addSpacing(12);
    TextStyle message { 14, 400, tokens::color(tokens::kSecondaryGrey), {} };
    column->addWidget(textSuccessScreen(a.message, message, 1.6, QStringLiteral("successMessage"), content));
    column->addSpacing(32);
    column->addWidget(continueButton(a, 6, TextStyle { 14, 600, Qt::white, {} }, content));
    return new DesktopAuthLayout(content);
}

QWidget* compactLayout(const SuccessScreenArguments& a)
{
    auto* page = new QWidget;
    // Sizes pass through ScreenUtil and are rounded, since layout margins and spacing are whole
    // pixels.
    const int pad = qRound(ScreenUtil::r(24));
    const int gap = qRound(ScreenUtil::h(16));
    auto* column = box::column(page, { pad, pad, pad, pad }, gap);
    // This stretch and the one after the button share the spare height, which centres the group
    // vertically.
    column->addStretch();
    column->addWidget(checkIcon(std::nullopt, page), 0, Qt::AlignHCenter);
    column->addWidget(
        textSuccessScreen(a.title, AppTextStyle::text24StyleW500(), 1.2, QStringLiteral("successTitle"), page));
    column->addWidget(
        textSuccessScreen(a.message, AppTextStyle::text16StyleW400(), 1.2, QStringLiteral("successMessage"), page));
    column->addWidget(continueButton(a, 0, AppTextStyle::text16StyleW500().withWeight(600).withColor(Qt::white), page));
    column->addStretch();
    return page;
}

} // namespace

SuccessScreenArguments SuccessScreenArguments::fromRoute()
{
    SuccessScreenArguments a;
    const QVariantMap args = core::Navigator::instance().argumentMap();
    // Overwrites a default when the key is there with a value. A map with just title "Done"
    // changes the title and keeps the other three; an empty string that was passed on purpose does
    // replace the default.
    auto take = [&args](const char* key, QString& into) {
        const QVariant v = args.value(QString::fromLatin1(key));
        if (v.isValid() && !v.isNull())
            into = v.toString();
    };
    take("title", a.title);
    take("message", a.message);
    take("buttonText", a.buttonText);
    take("nextRoute", a.nextRoute);
    return a;
}

QWidget* createSuccessScreen(const SuccessScreenArguments& arguments)
{
    // The arguments are captured by value, so the builder does not depend on the caller's object
    // when it runs.
    auto* page = new ResponsiveAuthPage(
        [arguments](bool compact) { return compact ? compactLayout(arguments) : desktopLayout(arguments); });
    page->setObjectName(QStringLiteral("successScreen"));
    return page;
}
