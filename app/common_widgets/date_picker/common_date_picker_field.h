#pragma once

// A date filter field bound to a text controller holding the date as
// yyyy-MM-dd: a clear cross while it holds text, a calendar icon otherwise;
// a tap opens the date picker on the held date (or today) within the bounds.

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class InputDecorator;
class QLineEdit;
class TextEditingController;

class CommonDatePickerField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        TextEditingController* controller = nullptr; // caller-owned
        QString hintText;
        QDate firstDate;
        QDate lastDate;
        std::function<void(const QDate&)> onChanged;
        std::function<void()> onClear;
    };

    explicit CommonDatePickerField(Options options, QWidget* parent = nullptr);

    QCoro::Task<> pick();
    // The day the picker opens on for the held text.
    static QDate initialDay(const QString& held, QDate first, QDate last, QDate today);

    QLineEdit* input() const { return m_input; }
    QWidget* suffix() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();

    Options m_o;
    QPointer<TextEditingController> m_controller;
    QLineEdit* m_input;
    InputDecorator* m_decorator = nullptr;
};
