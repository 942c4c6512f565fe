#pragma once

// The date and time pickers: small dialogs (layers of the overlay host)
// with "Cancel" and "OK". The date picker is a month calendar limited to
// [first, last]; the time picker takes hours and minutes, as text fields in
// its text-entry mode, and in a 24-hour format when asked whatever the
// system's setting. Each completes with the choice, or nothing when
// cancelled or dismissed.

#include <QDate>
#include <QTime>

#include <QCoroTask>

#include <optional>

// `helpText` heads the calendar ("Select date" when empty).
QCoro::Task<std::optional<QDate>> showAppDatePicker(QDate first, QDate initial, QDate last, QString helpText = {});

struct TimePickerOptions {
    bool textEntry = false; // text fields instead of the dial
    bool force24Hour = false;
};
QCoro::Task<std::optional<QTime>> showAppTimePicker(QTime initial, TimePickerOptions options = {});
