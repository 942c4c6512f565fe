/*
 * Supplies the top part of the password recovery pages and their link back. Both heading functions
 * install a new column layout on the given widget and return it, so the caller goes on adding its
 * own rows below the subtitle.
 */
#include "pages/forgotpassword/password_page_parts.h"

#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "core/navigator.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QVBoxLayout>

namespace password_pages {

// `content` must not have a layout yet, because Qt refuses to install a second one. The column's
// own spacing is zero, so the gaps are exactly the ones added by hand: 20 under the badge and 8
// under the title.
QVBoxLayout* desktopHeading(QWidget* content, const QString& icon, const QString& title, const QString& subtitle)
{
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AuthIconBadge(icon, content), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(authTitle(title, 24, content));
    column->addSpacing(8);
    column->addWidget(authSubtitle(subtitle, content));
    return column;
}

QVBoxLayout* compactHeading(QWidget* content, const QString& icon, const QString& title, const QString& subtitle)
{
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mobileRoundIcon(icon, content), 0, Qt::AlignHCenter);
    // This gap follows the screen height and is rounded to whole pixels, so a scaled value of 17.6
    // becomes 18. The gap under the title stays at 8.
    column->addSpacing(qRound(ScreenUtil::h(20)));
    column->addWidget(mobileTitle(title, content));
    column->addSpacing(8);
    column->addWidget(mobileSubtitle(subtitle, content));
    return column;
}

// The click goes back one step in the navigator and does not look for a login page, so the page
// below must be the one the label promises.
void addBackToLogin(QVBoxLayout* column, QWidget* parent, const QString& name)
{
    auto* back = new CustomTextButton(
        QStringLiteral("Back to Login"), [] { core::Navigator::instance().back(); },
        CustomTextButton::Style { tokens::color(tokens::kBrandBlue), 13, 500 }, parent);
    if (!name.isEmpty())
        back->setObjectName(name);
    column->addWidget(back, 0, Qt::AlignHCenter);
}

} // namespace password_pages
