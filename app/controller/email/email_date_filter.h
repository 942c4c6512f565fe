#pragma once

// The leads date filter of the e-mail agent: the presets of its sheet and the
// dates each one stands for, counted in whole days back from today.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

struct EmailDateFilterResult {
    QString preset; // "all", "today", "yesterday", "7days", "30days" or "custom"
    std::optional<QDate> from;
    std::optional<QDate> to;

    // The sheet's rows in order: label and value.
    static const QList<QPair<QString, QString>>& presets();
    // The dates of a preset given today's date: "7days" runs from the sixth
    // day before today, "30days" from the 29th; "all", "custom" and any other
    // value have none.
    static QPair<std::optional<QDate>, std::optional<QDate>> datesFor(const QString& preset, const QDate& today);
};
