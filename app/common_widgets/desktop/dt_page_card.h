#pragma once

// The white card that holds a list page's tabs, toolbar, table and footer
// (radius 12, light grey border), and the centred grey notice a table body
// shows instead of rows ("No contacts found").

#include <QWidget>

class DtPageCard : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The icon named `icon` (of the icon font, "event_busy") above the message
// when not empty, drawn as a MaterialIcon named "noticeIcon"; the message
// label is named "noticeText".
QWidget* dtCentredNotice(const QString& message, QWidget* parent, const QString& icon = {});
