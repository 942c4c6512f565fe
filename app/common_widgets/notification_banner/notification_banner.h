#pragma once

// A standing inline note inside a form or page: an information icon and a
// sentence, tinted by kind (blue for success, which reads as information,
// red for failed, orange for warning). No actions, no close control.

#include "utils/toast.h"

#include <QMargins>
#include <QWidget>

#include <optional>

class AppText;
class MaterialIcon;

class NotificationBanner : public QWidget {
    Q_OBJECT
public:
    NotificationBanner(const QString& message, ToastType type, double fontSize,
        std::optional<QMargins> padding = std::nullopt, QWidget* parent = nullptr);

    static QColor tint(ToastType type);
    AppText* messageView() const { return m_message; }
    MaterialIcon* icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_color;
    AppText* m_message;
    MaterialIcon* m_icon;
};
