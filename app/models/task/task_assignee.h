#pragma once

// A user a task can be assigned to; `name` or `email` may be empty.

#include <QString>

struct TaskAssignee {
    qint64 id = 0;
    QString name;
    QString email;
    bool operator==(const TaskAssignee&) const = default;
};
