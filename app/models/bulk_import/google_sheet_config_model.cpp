/*
 * Reads a saved sheet import from JSON and writes it back. fromJson does not stop at the first
 * problem: the reader keeps its own, `bad` keeps those found by hand in the tags, mapping and
 * assignment, and one check at the end decides whether the filled record is returned or dropped.
 * toJson writes a null for an empty field, so its set of keys is the same for every record.
 */
#include "models/bulk_import/google_sheet_config_model.h"
#include "utils/json_fields.h"

namespace {

template <class T> json::Value orNull(const std::optional<T>& v)
{
    if (!v)
        return nullptr;
    // The branch is picked per type at compile time; the last one needs a T that json::Value can
    // be built from directly, such as a whole number or a flag.
    if constexpr (std::is_same_v<T, QString>)
        return json::fromQString(*v);
    else if constexpr (std::is_same_v<T, QStringList>)
        return json::fromStringList(*v);
    else
        return json::Value(*v);
}

} // namespace

std::optional<GoogleSheetConfigModel> GoogleSheetConfigModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    GoogleSheetConfigModel c;
    c.id = r.optInteger("id");
    c.user = r.optString("user");
    // Null and missing both leave the field empty. For another kind the result of boolean() is
    // dropped: the call counts only for what it leaves on the reader.
    if (const json::Value* v = r.get("deleted"); v && !v->is_null()) {
        if (v->is_bool())
            c.deleted = v->get_bool();
        else
            r.boolean("deleted");
    }
    json::readFields(r,
        { { "created_on", c.createdOn }, { "deleted_on", c.deletedOn }, { "updated_at", c.updatedAt },
            { "file_name", c.fileName }, { "sheet_url", c.sheetUrl }, { "sheet_tab_name", c.sheetTabName } });
    c.totalRecords = r.optInteger("total_records");
    c.lastSyncAt = r.optString("last_sync_at");
    c.createdBy = r.optInteger("created_by");
    c.updatedBy = r.optInteger("updated_by");
    QString bad;
    if (const json::Value* v = r.get("product_tags"); v && !v->is_null()) {
        if (!v->is_array()) {
            bad = QStringLiteral("product_tags is not a list");
        } else {
            QStringList tags;
            for (const json::Value& t : v->get_array()) {
                if (!t.is_string()) {
                    bad = QStringLiteral("product_tags holds a value that is not text");
                    // The tags read so far are still stored below, but `bad` fails the record, so
                    // a cut-off list never leaves this method.
                    break;
                }
                tags.append(json::toQString(t.get_string()));
            }
            c.productTags = tags;
        }
    }
    // With both values wrong, the second text replaces the first and the error names
    // assignment_config.
    for (const auto& [key, slot] :
        { std::pair { "mapping", &c.mapping }, { "assignment_config", &c.assignmentConfig } }) {
        const json::Value* v = r.get(key);
        if (!v || v->is_null())
            continue;
        if (v->is_object())
            *slot = json::detached(*v).as_object();
        else
            bad = QStringLiteral("%1 is not an object").arg(QLatin1StringView(key));
    }
    if (r.failed() || !bad.isEmpty()) {
        // The reader's error wins over `bad`.
        if (error)
            *error = r.failed() ? r.error() : bad;
        return std::nullopt;
    }
    return c;
}

json::Object GoogleSheetConfigModel::toJson() const
{
    json::Object o { { "id", orNull(id) }, { "user", orNull(user) }, { "deleted", orNull(deleted) },
        { "created_on", orNull(createdOn) }, { "deleted_on", orNull(deletedOn) }, { "updated_at", orNull(updatedAt) },
        { "file_name", orNull(fileName) }, { "sheet_url", orNull(sheetUrl) },
        { "sheet_tab_name", orNull(sheetTabName) }, { "total_records", orNull(totalRecords) },
        { "last_sync_at", orNull(lastSyncAt) }, { "product_tags", orNull(productTags) },
        { "mapping", mapping ? json::Value(*mapping) : json::Value(nullptr) },
        { "assignment_config", assignmentConfig ? json::Value(*assignmentConfig) : json::Value(nullptr) },
        { "created_by", orNull(createdBy) }, { "updated_by", orNull(updatedBy) } };
    return o;
}
