#pragma once

// A small caption above a value on detail pages. A value of exactly
// "Not Available" hides the pair entirely (it takes no space).

#include <QColor>
#include <QWidget>

#include <optional>

class AppText;

class LabeledValue : public QWidget {
    Q_OBJECT
public:
    LabeledValue(const QString& label, const QString& value, std::optional<QColor> valueColor = std::nullopt,
        QWidget* parent = nullptr);

    bool isShown() const { return m_shown; }
    AppText* valueView() const { return m_value; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool m_shown;
    AppText* m_value = nullptr;
};
