#pragma once

// What the password recovery pages share: the icon's badge over the title
// and the subtitle, on the desktop card or the compact page, the desktop
// page's "Back to Login", and the frame around the content of either look.

#include "common_widgets/desktop_auth_layout/auth_step_column.h"

#include <QString>

class QVBoxLayout;
class QWidget;

namespace password_pages {

// The column of `content` with the badge of `icon`, `title` and `subtitle`.
AuthStepColumn heading(
    QWidget* content, bool compact, const QString& icon, const QString& title, const QString& subtitle);
// "Back to Login", centred; `name` its object name when given.
void addBackToLogin(QVBoxLayout* column, QWidget* parent, const QString& name = {});
// `content` in the desktop auth layout, or on the compact page with its back bar and `compactFooter`.
QWidget* page(QWidget* content, bool compact, QWidget* compactFooter = nullptr);

} // namespace password_pages
