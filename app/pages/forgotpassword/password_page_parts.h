#pragma once

// The head of the password recovery pages: the icon's badge over the title
// and the subtitle, on the desktop card or the compact page, and the
// desktop page's "Back to Login".

#include <QString>

class QVBoxLayout;
class QWidget;

namespace password_pages {

// The column of `content` with the badge of `icon`, `title` and `subtitle`.
QVBoxLayout* desktopHeading(QWidget* content, const QString& icon, const QString& title, const QString& subtitle);
QVBoxLayout* compactHeading(QWidget* content, const QString& icon, const QString& title, const QString& subtitle);
// "Back to Login", centred; `name` its object name when given.
void addBackToLogin(QVBoxLayout* column, QWidget* parent, const QString& name = {});

} // namespace password_pages
