#pragma once

// One key figure of a dashboard: caption, value (with an optional icon),
// an optional line of explanation, and the metric's colour along the top
// edge. Takes the size its parent gives it; long texts end in an ellipsis.

#include <QColor>
#include <QWidget>

#include <optional>

class AppText;

class CommonKpiCard : public QWidget {
    Q_OBJECT
public:
    CommonKpiCard(const QString& title, const QString& value, const std::optional<QString>& subtitle,
        const QColor& color, const std::optional<QString>& icon = std::nullopt, QWidget* parent = nullptr);

    AppText* titleView() const { return m_title; }
    AppText* valueView() const { return m_value; }
    AppText* subtitleView() const { return m_subtitle; } // nullptr without a subtitle
    QWidget* iconView() const { return m_icon; } // nullptr without an icon

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_color;
    AppText* m_title = nullptr;
    AppText* m_value = nullptr;
    AppText* m_subtitle = nullptr;
    QWidget* m_icon = nullptr;
};
