#pragma once

class QString;
class QWidget;

// A page that stands for a screen that is not in this build yet: its title
// and one line saying so.
QWidget* createPlaceholderPage(const QString& title);
