#pragma once

// An edit form is offered for saving only once it holds its record: until
// then its Save is hidden, and a record that could not be loaded shows its
// reason with Retry in the form's place (never an empty form to save over
// the record).

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class RecordFormGate {
public:
    // `form` is the form's body in its parent's box layout; `save` the
    // bar's save action.
    RecordFormGate() = default;
    RecordFormGate(QWidget* form, QWidget* save);

    // The record is on its way: nothing to save yet.
    void waiting();
    // The form holds its record (or is a new one's): shown, with Save.
    void filled();
    // The record could not be loaded: `reason` and Retry, which runs `retry`.
    void failed(const QString& reason, std::function<void()> retry);
    bool isFilled() const { return m_filled; }

private:
    void dropFailure();

    QPointer<QWidget> m_form;
    QPointer<QWidget> m_save;
    QPointer<QWidget> m_failure;
    bool m_filled = false;
};
