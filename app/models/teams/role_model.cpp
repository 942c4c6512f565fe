/*
 * Reads roles, pages of roles and the permission catalogue from JSON, and writes roles and
 * permissions back. Each read goes through a strict reader that remembers a value of the wrong
 * kind; the plain fields are read first and the failure is looked at afterwards. Nested lists hand
 * each element to the element type's own fromJson, and a list that fails ends the read with no
 * result. Some keys are checked for their kind although their value is not kept.
 */
#include "models/teams/role_model.h"

#include "models/record_rows.h"
#include "utils/json_fields.h"

namespace {

// Present and not null, and not a text.
bool roleTextOrNull(const json::Object& object, std::string_view key)
{
    // True for a missing key, a null or a text; false for a value of another kind, which the
    // callers report as an error.
    const auto it = object.find(key);
    return it == object.end() || it->value().is_null() || it->value().is_string();
}

} // namespace

std::optional<PermissionModel> PermissionModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    PermissionModel p;
    json::readFields(r, { { "id", p.id }, { "codename", p.codename }, { "name", p.name } });
    // The field reads above do not stop at a bad value; checked() is where the reader's state
    // decides between the record and an error.
    return record_rows::checked(r, p, error);
}

json::Object PermissionModel::toJson() const
{
    json::Object o { { "id", id }, { "codename", json::fromQString(codename) }, { "name", json::fromQString(name) } };
    return o;
}

std::optional<RoleModel> RoleModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    RoleModel role;
    role.id = r.integer("id");
    role.name = r.string("name");
    // Widgets are not interpreted. The role keeps its own copy of the array, since it may outlive
    // the JSON it was read from.
    if (const json::Array* widgets = r.array("widgets"))
        role.widgets = json::detached(*widgets);
    // Leaves before the permissions are read, so the error reported is that of the role's own
    // fields.
    if (r.failed())
        return record_rows::checked(r, role, error);
    if (!record_rows::readListAt(r, "permissions", &PermissionModel::fromJson, role.permissions, error))
        return std::nullopt;
    return record_rows::checked(r, role, error);
}

json::Object RoleModel::toJson() const
{
    json::Object o;
    o["id"] = id;
    o["name"] = json::fromQString(name);
    json::Array perms;
    for (const PermissionModel& p : permissions)
        perms.push_back(p.toJson());
    // perms is not used after this, so it is moved rather than copied. A role without permissions
    // still writes an empty list.
    o["permissions"] = std::move(perms);
    o["widgets"] = widgets;
    return o;
}

std::optional<RoleListModel> RoleListModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    RoleListModel page;
    page.count = r.optInteger("count");
    page.next = r.optString("next");
    // "previous" is not stored, but a number or list there still fails the page. This test runs
    // before the reader's state is looked at, so its message wins when "count" is bad as well.
    if (!roleTextOrNull(object, "previous")) {
        if (error)
            *error = QStringLiteral("previous: expected a text");
        return std::nullopt;
    }
    if (r.failed())
        return record_rows::checked(r, page, error);
    if (!record_rows::readListAt(r, "results", &RoleModel::fromJson, page.results, error))
        return std::nullopt;
    return page;
}

std::optional<AvailablePermission> AvailablePermission::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    AvailablePermission p;
    json::readFields(r, { { "id", p.id }, { "name", p.name }, { "codename", p.codename } });
    const json::Reader type = r.child("content_type");
    // Without a content type object, content_type keeps its defaults: id 0 and an empty model.
    if (type.isObject()) {
        p.content_type.id = type.integer("id");
        p.content_type.model = type.string("model");
        // The label is checked but not kept; type.object() can be dereferenced because isObject()
        // held.
        if (!roleTextOrNull(*type.object(), "app_label")) {
            if (error)
                *error = QStringLiteral("content_type.app_label: expected a text");
            return std::nullopt;
        }
    }
    return record_rows::checked(r, p, error);
}

std::optional<QList<AvailablePermission>> AvailablePermission::listFromJson(const json::Value& value, QString* error)
{
    if (!value.is_array()) {
        if (error)
            *error = QStringLiteral("expected a list of permissions");
        return std::nullopt;
    }
    // An empty JSON list gives an empty catalogue, which differs from the nothing returned on
    // failure.
    QList<AvailablePermission> out;
    if (!record_rows::readInto(value.get_array(), {}, &fromJson, out, error, record_rows::Naming::Colon))
        return std::nullopt;
    return out;
}
