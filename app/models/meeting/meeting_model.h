#pragma once

// The meeting records: a meeting, the free-slot answer of one day with its
// free windows, an event type (a bookable meeting kind behind the booking
// link) and one day of the weekly working hours.
//
// A text, flag or list element of another kind reads as missing; a figure
// of another kind (a duration, a notice) fails the record rather than show a
// false 0, and so does a block of the wrong shape. The meeting reader gives
// every missing or null key its default, and its page leaves out and counts
// a meeting it cannot read; the other readers require their keys (an event
// type's `description` excepted).

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct MeetingModel {
    qint64 id = 0;
    QString internalName;
    qint64 organizerId = 0;
    QString organizerName;
    QString organizerEmail;
    QString eventTitle;
    QString desc;
    QString summary;
    QStringList guests; // attendee e-mails
    qint64 duration = 0; // minutes
    QString timezone; // "Asia/Kolkata"
    QString gmt; // "(GMT+5:30)"
    QString date; // yyyy-MM-dd
    QString slot; // "hh:mm a - hh:mm a"
    QString start; // ISO-8601
    QString end;
    QString status;
    QString computedStatus;
    QString googleEventId;
    QString googleEventLink;
    QString googleMeetLink;
    QString createdAt;
    QString updatedAt;
    bool scheduleByLink = false;
    QString location;
    std::optional<json::Value> business; // as it arrived
    std::optional<json::Value> partner;

    static std::optional<MeetingModel> fromJson(const json::Object& o, QString* error = nullptr);
    // The 27 keys, in the order above.
    json::Object toJson() const;

    bool operator==(const MeetingModel& other) const { return id == other.id && toJson() == other.toJson(); }
};

// One page of /meetings/.
struct MeetingPage {
    qint64 count = 0;
    QList<MeetingModel> results;
    // The meetings of the answer left out because they could not be read.
    qint64 unreadable = 0;
    static std::optional<MeetingPage> fromBytes(QByteArrayView body, QString* error = nullptr);
};

struct FreeSlot {
    // With an offset or "Z": a UTC date-time; without: a wall time (Qt::LocalTime),
    // which the slot grid reads in the zone asked for.
    QDateTime freeFrom;
    QDateTime freeTo;

    static std::optional<FreeSlot> fromJson(const json::Object& o, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const FreeSlot&) const = default;
};

struct TimeSlotModel {
    QString date;
    QString timezone;
    QList<FreeSlot> freeSlots;
    qint64 totalSlots = 0;

    static std::optional<TimeSlotModel> fromJson(const json::Object& o, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const TimeSlotModel&) const = default;
};

struct MeetingTypeModel {
    qint64 id = 0;
    QString name;
    QString slug;
    qint64 duration = 0;
    QString description;
    QString color;
    QString locationType;
    qint64 maxDaysInFuture = 0;
    qint64 minNoticeHours = 0;

    static std::optional<MeetingTypeModel> fromJson(const json::Object& o, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const MeetingTypeModel&) const = default;
};

struct AvailabilityModel {
    qint64 id = 0;
    qint64 dayOfWeek = 0;
    QString dayName;
    QString startTime; // "HH:mm" (":ss" tolerated)
    QString endTime;
    bool isAvailable = false;

    static std::optional<AvailabilityModel> fromJson(const json::Object& o, QString* error = nullptr);
    // The body of the working-hours update.
    json::Object toJson() const;
    AvailabilityModel copyWith(std::optional<QString> startTime = std::nullopt,
        std::optional<QString> endTime = std::nullopt, std::optional<bool> isAvailable = std::nullopt) const;
    bool operator==(const AvailabilityModel&) const = default;
};

// A plain JSON list of records (event types, working hours); nothing when
// the body is no list or a row fails to read.
template <class T> std::optional<QList<T>> readMeetingRecordList(QByteArrayView body, QString* error = nullptr);
extern template std::optional<QList<MeetingTypeModel>> readMeetingRecordList(QByteArrayView, QString*);
extern template std::optional<QList<AvailabilityModel>> readMeetingRecordList(QByteArrayView, QString*);
