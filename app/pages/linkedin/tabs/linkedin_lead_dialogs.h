#pragma once

// The per-lead dialogs of the desktop leads table, each opened over a black
// barrier at 45 % with the row's lead and owning its state and timers until
// it closes: the chat (history polled every 10 s, one send at a time, quiet
// failures), the live worker monitor (the next task's countdown and ring,
// the queue, the skip) and the AI journey (a timeline built from the lead).

#include "models/linkedin/linkedin_leads_model.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace linkedin_lead_dialogs {

// The chat's and the monitor's poll, 10 s (tests shorten it).
int& pollIntervalMs();

QWidget* openChat(const LinkedinLeadModel& lead);
QWidget* openMonitor(const LinkedinLeadModel& lead);
QWidget* openJourney(const LinkedinLeadModel& lead);

struct TimelineEvent {
    QRgb color;
    QString icon;
    QString text; // "**" marks a bold stretch
};
// The journey's events in order: discovery and enrichment always, then the
// comment, invite, connection, CRM record, message and reply that happened.
QList<TimelineEvent> journeyTimeline(const LinkedinLeadModel& lead);
// "March 5, 2026" and "2026-03-05" of the stamp's local day;
// an unparsable text unchanged; empty gives "" and "—".
QString longDate(const std::optional<QString>& iso);
QString shortDate(const std::optional<QString>& iso);
// The text split at its `**bold**` stretches: (text, bold) runs in order.
QList<QPair<QString, bool>> boldRuns(const QString& text);

} // namespace linkedin_lead_dialogs
