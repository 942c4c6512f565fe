#pragma once

// The task records: one page of /tasks/ (`TaskModel`), one task (`Task`) with
// its repeat rule, assignee summary and record links. Values, copied rather
// than changed.
//
// A missing key takes its default, and so does a plain value of the wrong
// kind (a number in `title` is no title); a list or record of the wrong
// shape fails the task: a page leaves it out and counts it. A page envelope
// of another kind fails the whole read.

#include "utils/json.h"

#include <QByteArrayView>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

struct Repeat {
    bool isRepeat = false;
    QString repeatFrequency = QStringLiteral("daily"); // "daily", "weekly", "monthly"
    qint64 noOfTimes = 0;
    QString endsOn; // ISO-8601 date

    static std::optional<Repeat> fromJson(const json::Object& o, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const Repeat&) const = default;
};

struct AssignedToDetail {
    qint64 id = 0;
    QString name;

    static std::optional<AssignedToDetail> fromJson(const json::Object& o, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const AssignedToDetail&) const = default;
};

// The links of a task, one list per record kind, elements kept as they came
// (objects with `id` and `name` from the server, bare ids from the form).
struct AssociateWith {
    enum Kind { Contact, Lead, Deal, Team, Partner, KindCount };
    json::Array lists[KindCount];

    // "lead.Contacts", "lead.DynamicDataRecord", "lead.DealsAndOpportunity", "teams", "lead.Partners".
    static const char* key(Kind kind);
    const json::Array& list(Kind kind) const { return lists[kind]; }

    static std::optional<AssociateWith> fromJson(const json::Object& o, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const AssociateWith& other) const;
};

struct Task {
    qint64 id = 0;
    QString taskType;
    QString priority;
    QString title;
    AssociateWith associateWith;
    std::optional<qint64> assignedTo;
    std::optional<AssignedToDetail> assignedToDetail;
    QString status;
    std::optional<QString> dueDate;
    Repeat repeat;
    QString createdOn;
    QString reminder = QStringLiteral("none");
    QString notes;
    QList<json::Object> tags; // `id`, `tag_name` and whatever else came
    std::optional<qint64> parentId;
    QList<Task> subtasks;

    static std::optional<Task> fromJson(const json::Object& o, QString* error = nullptr);
    // 15 keys: id .. parent; subtasks are not written.
    json::Object toJson() const;

    bool isTopLevel() const { return !parentId || *parentId == 0; }

    // Values given replace this task's; nothing given keeps the current one,
    // so a copy can set but never clear the assignee or the notes.
    struct Changes {
        std::optional<qint64> assignedTo;
        std::optional<AssignedToDetail> assignedToDetail;
        std::optional<QString> notes;
        std::optional<QString> priority;
        std::optional<QString> status;
        std::optional<QList<Task>> subtasks;
        std::optional<QList<json::Object>> tags;
    };
    Task copyWith(const Changes& changes) const;

    bool operator==(const Task& other) const;
};

struct TaskModel {
    qint64 totalData = 0;
    qint64 count = 0;
    std::optional<QString> next;
    std::optional<QString> previous;
    QList<Task> results;
    // The tasks of the answer left out because they could not be read.
    qint64 unreadable = 0;

    static std::optional<TaskModel> fromJson(const json::Object& o, QString* error = nullptr);
    // Parses the body into a transient arena and reads the page.
    static std::optional<TaskModel> fromBytes(QByteArrayView body, QString* error = nullptr);
    json::Object toJson() const;
};

// Route arguments carry a task as {"task": QVariant::fromValue(task)}.
Q_DECLARE_METATYPE(Task)
