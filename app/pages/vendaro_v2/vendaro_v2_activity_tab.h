#pragma once

// The agent screen's Activity tab: the event totals, the pipeline runs or
// the work timeline, the run detail sheet and the log-level filter sheet.

#include <QColor>
#include <QDateTime>
#include <QString>

class QWidget;

struct VendaroEventMeta {
    QString label;
    QColor color;
};

// The label and colour of an event; an unknown one is its own name in grey.
VendaroEventMeta vendaroEventMeta(const QString& event);
// The colour of a log level (case ignored).
QColor vendaroLevelColor(const QString& level);
// "7 Jan 2025 · 09:05 – 11:30" in local time; the end's date is not written.
QString vendaroRunRange(const QDateTime& start, const QDateTime& end);

// Finds its controller in the service locator, as the tab does.
QWidget* createVendaroV2ActivityTab(QWidget* parent);
