#pragma once

// The general date field: shows a text the caller formatted, opens the date
// picker (and, when asked, the time picker) between the given bounds and
// reports the chosen value. A guard may run before anything opens; a caller
// may draw the field itself and use only the picking flow.

#include "common_widgets/app_text_field/input_decorations.h"

#include <QDateTime>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLineEdit;

class AppDatePickerField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString displayText; // empty shows the hint
        QString hintText;
        std::optional<QString> errorText;
        std::optional<QDateTime> initialDate; // default now
        std::optional<QDateTime> firstDate; // default 1 January, current year minus 100
        QDateTime lastDate;
        bool includeTime = false;
        std::function<void(const QDateTime&)> onChanged;
        std::function<QCoro::Task<bool>()> beforeOpen;
        // Draws the field instead of the default box; `open` runs the flow.
        std::function<QWidget*(QWidget* parent, std::function<void()> open)> fieldBuilder;
    };

    explicit AppDatePickerField(Options options, QWidget* parent = nullptr);

    // The picking flow; what a tap does.
    QCoro::Task<> pickDateTime();
    QLineEdit* input() const { return m_input; }

    // The day the date picker opens on, and its bounds.
    struct Bounds {
        QDate first;
        QDate initial;
        QDate last;
    };
    static Bounds bounds(const Options& options, const QDateTime& now);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Options m_o;
    QLineEdit* m_input = nullptr;
};
