#pragma once

// What the dashboard cards show of the figures: the greeting, the colours
// and names of funnel stages, contact sources and task priorities, and the
// readable form of an option value is the tasks' own (`task_text::humanise`).

#include <QColor>
#include <QString>

#include <optional>

namespace dashboard_look {

// "🌤️ Good Morning" before 12, "😊 Good Afternoon" before 17, else "🌙 Good Evening".
QString greeting(int hour);
// The account's full name, else the stored user name, else "Master".
QString displayName(const std::optional<QString>& accountName, const QString& storedName);
// By the lower-cased stage group; grey for any other.
QColor stageColor(const QString& stageGroup);
// "Manual" and its colour for "MANUALLY"; the source itself in grey for an unknown one.
QString sourceLabel(const QString& source);
QColor sourceColor(const QString& source);
// High, medium, low by name; grey for anything else.
QColor fallbackPriorityColor(const QString& priority);

} // namespace dashboard_look
