#pragma once

// Roles (the server's groups) and the permission catalogue, read strictly: a
// value of the wrong kind makes the whole reply unreadable.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct PermissionModel {
    qint64 id = 0;
    QString codename;
    QString name;

    static std::optional<PermissionModel> fromJson(const json::Object& object, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const PermissionModel&) const = default;
};

struct RoleModel {
    qint64 id = 0;
    QString name;
    QList<PermissionModel> permissions;
    json::Array widgets; // as sent

    static std::optional<RoleModel> fromJson(const json::Object& object, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const RoleModel&) const = default;
};

struct RoleListModel {
    QList<RoleModel> results;
    std::optional<qint64> count;
    std::optional<QString> next;

    static std::optional<RoleListModel> fromJson(const json::Object& object, QString* error = nullptr);
};

struct ContentType {
    qint64 id = 0;
    QString model; // the server's lower-case model name
    bool operator==(const ContentType&) const = default;
};

struct AvailablePermission {
    qint64 id = 0;
    ContentType content_type;
    QString name;
    QString codename;

    static std::optional<AvailablePermission> fromJson(const json::Object& object, QString* error = nullptr);
    // The catalogue: a JSON list of entries.
    static std::optional<QList<AvailablePermission>> listFromJson(const json::Value& value, QString* error = nullptr);
    bool operator==(const AvailablePermission&) const = default;
};
