#pragma once

// The read-only form field that shows the current choice and runs `onTap`
// (usually opening a picker sheet) when tapped anywhere. It changes nothing
// by itself: the caller stores the choice and calls `setValue`. It takes
// its own taps and is no TapRow: it is a form's field, not one of the rows
// a list is made of (which the walk of the screens opens as records).

#include <QWidget>

#include <functional>
#include <optional>

class InputDecorator;
class QLineEdit;

class CustomPickerField : public QWidget {
    Q_OBJECT
public:
    CustomPickerField(std::optional<QString> value, QString hint, std::optional<QString> errorText,
        std::function<void()> onTap, QWidget* parent = nullptr);

    void setValue(std::optional<QString> value);
    void setErrorText(std::optional<QString> errorText);
    // The corner radius (scaled), to match the text fields of its form.
    void setBorderRadius(double radius);
    QString shownText() const;
    InputDecorator* decorator() const { return m_decorator; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();

    std::optional<QString> m_value;
    QString m_hint;
    std::optional<QString> m_error;
    std::function<void()> m_onTap;
    double m_radius = 0;
    QLineEdit* m_input;
    InputDecorator* m_decorator;
};
