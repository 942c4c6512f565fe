#pragma once

// What the LinkedIn enrichment brought into a contact, as the profile's
// identity column shows it: the graded insights (audience, connections,
// posting) and the career timelines with their dates and durations.

#include "utils/app_clock.h"

#include <QDateTime>
#include <QList>
#include <QRgb>
#include <QString>

#include <optional>

class QWidget;
struct ContactDetails;
struct ContactExperience;
struct ContactEducation;

namespace linkedin_insights {

// The connection limit LinkedIn sets.
inline constexpr qint64 kConnectionCap = 30000;

struct Grade {
    QString label;
    QRgb color = 0;
    QString icon; // Material icon name; activity levels only
};

// "0" below 1; "2.5M", "100K", "1.0K"; else the number.
QString fmtCount(qint64 n);
Grade audienceTier(qint64 followers);
Grade activitySignal(qint64 posts);
// Connections over the cap, clamped to 0..1.
double connectionsRatio(qint64 connections);

} // namespace linkedin_insights

namespace career_dates {

using Text = std::optional<QString>;

// An ISO-8601 date (dashes optional, a time and zone may follow) or a
// month/day/year text, of a day the calendar has. None otherwise (a
// "2019-03" month, a 15/01/2020 written day first, a February 30).
std::optional<QDate> parse(const Text& text);
// "Mar 2019".
Text monYear(const Text& text);
// "Mar 2019 — Feb 2021", "Mar 2019 — Present", "Feb 2021" or "".
QString range(const Text& start, const Text& end);
// "1y 11mo", "5mo", "1 yr", "4 yrs"; none without a start or for 0 months.
// An end that is no date counts as `now`.
Text tenure(const Text& start, const Text& end, const QDate& now = app_clock::today());
Text year(const Text& text);
// "2018 — 2022", "2018 — Present", "2018" or "".
QString yearRange(const Text& start, const Text& end);

} // namespace career_dates

QWidget* buildLinkedInStats(const ContactDetails& d);
QWidget* buildExperienceSection(const QList<ContactExperience>& entries);
QWidget* buildEducationSection(const QList<ContactEducation>& entries);
