/*
 * Builds the pieces of a password page in two looks, chosen by `compact`: the heading column, a
 * link that goes back through the navigator, and the outer frame.
 */
#include "pages/shared/sign_in/password_page_parts.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_page.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/navigator.h"
#include "utils/design_tokens.h"

#include <QVBoxLayout>

namespace password_pages {

AuthStepColumn heading(
    QWidget* content, bool compact, const QString& icon, const QString& title, const QString& subtitle)
{
    auto* column = box::column(content, QMargins(0, 0, 0, 0), 0);
    // The step wraps the column just installed on `content` and is returned by value, so the
    // caller goes on adding its fields below the heading.
    AuthStepColumn step(column, content, compact);
    step.heading(icon, title, subtitle);
    return step;
}

void addBackToLogin(QVBoxLayout* column, QWidget* parent, const QString& name)
{
    auto* back = new CustomTextButton(
        QStringLiteral("Back to Login"), [] { core::Navigator::instance().back(); },
        CustomTextButton::Style { tokens::color(tokens::kBrandBlue), 13, 500 }, parent);
    if (!name.isEmpty())
        back->setObjectName(name);
    column->addWidget(back, 0, Qt::AlignHCenter);
}

QWidget* page(QWidget* content, bool compact, QWidget* compactFooter)
{
    // The desktop layout has no place for `compactFooter`: it is not touched here and stays with
    // the caller.
    if (!compact)
        return new DesktopAuthLayout(content);
    MobileAuthPage::Options frame;
    frame.backBar = true;
    frame.footer = compactFooter;
    return new MobileAuthPage(content, frame);
}

} // namespace password_pages
