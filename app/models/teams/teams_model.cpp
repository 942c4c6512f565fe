#include "models/teams/teams_model.h"

#include <limits>

namespace {

// Any present scalar as its text, trimmed.
QString teamScalarText(const json::Object* object, std::string_view key)
{
    if (!object)
        return QString();
    const auto it = object->find(key);
    if (it == object->end() || it->value().is_null() || it->value().is_object() || it->value().is_array())
        return QString();
    return json::displayText(it->value()).trimmed();
}

// Absent or null 0; an integer itself; anything else its text parsed, 0 when
// that fails.
qint64 teamTolerantInteger(const json::Object* object, std::string_view key)
{
    if (!object)
        return 0;
    const auto it = object->find(key);
    if (it == object->end() || it->value().is_null())
        return 0;
    const json::Value& v = it->value();
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64())
        return v.get_uint64() <= quint64(std::numeric_limits<qint64>::max()) ? qint64(v.get_uint64()) : 0;
    bool ok = false;
    const qint64 n = json::displayText(v).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

struct TeamCandidate {
    const json::Object* object;
    std::string_view key;
};

QString firstTeamText(std::initializer_list<TeamCandidate> candidates)
{
    for (const TeamCandidate& c : candidates)
        if (QString t = teamScalarText(c.object, c.key); !t.isEmpty())
            return t;
    return QString();
}

// The nested object under `key`: null when absent or null, false when of
// another kind.
bool teamNested(const json::Object& object, std::string_view key, const json::Object*& into)
{
    into = nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->value().is_null())
        return true;
    if (!it->value().is_object())
        return false;
    into = &it->value().get_object();
    return true;
}

} // namespace

TeamStatusCounts TeamStatusCounts::fromJson(const json::Object& object)
{
    TeamStatusCounts c;
    c.willingToMeet = teamTolerantInteger(&object, "WILLING_TO_MEET");
    c.notStarted = teamTolerantInteger(&object, "NOT_STARTED");
    c.inProgress = teamTolerantInteger(&object, "IN_PROGRESS");
    return c;
}

json::Object TeamStatusCounts::toJson() const
{
    json::Object o;
    o["WILLING_TO_MEET"] = willingToMeet;
    o["NOT_STARTED"] = notStarted;
    o["IN_PROGRESS"] = inProgress;
    return o;
}

std::optional<Team> Team::fromJson(const json::Object& object, QString* error)
{
    const json::Object* user = nullptr;
    const json::Object* business = nullptr;
    const json::Object* counts = nullptr;
    const std::pair<const char*, const json::Object**> nested[]
        = { { "user", &user }, { "business", &business }, { "status_counts", &counts } };
    for (const auto& [key, into] : nested)
        if (!teamNested(object, key, *into)) {
            if (error)
                *error = QStringLiteral("%1: expected an object").arg(QLatin1String(key));
            return std::nullopt;
        }
    const json::Object* root = &object;
    Team t;
    t.id = teamTolerantInteger(root, "id");
    if (const auto it = object.find("user_id"); it != object.end() && !it->value().is_null())
        t.userId = teamTolerantInteger(root, "user_id");
    else if (user && user->contains("id") && !user->at("id").is_null())
        t.userId = teamTolerantInteger(user, "id");
    t.name = firstTeamText({ { root, "user_name" }, { root, "name" }, { user, "name" }, { user, "full_name" } });
    t.email = firstTeamText({ { root, "user_email" }, { root, "email" }, { user, "email" } });
    t.businessName
        = firstTeamText({ { root, "business_name" }, { business, "business_name" }, { root, "company_name" } });
    t.country = firstTeamText({ { root, "country" }, { user, "country" }, { business, "company_country" } });
    t.contact = firstTeamText({ { root, "contact" }, { root, "phone" }, { root, "mobile_phone" },
        { root, "corporate_phone" }, { user, "mobile" }, { user, "phone" }, { business, "company_phone" } });
    t.userType = firstTeamText(
        { { root, "user_type" }, { root, "userType" }, { user, "user_type" }, { user, "role" }, { root, "role" } });
    t.createdOn = firstTeamText(
        { { root, "createdOn" }, { root, "created_on" }, { root, "createdAt" }, { root, "created_at" } });
    t.leads_count = teamTolerantInteger(root, "leads_count");
    t.deals_count = teamTolerantInteger(root, "deals_count");
    if (counts)
        t.status_counts = TeamStatusCounts::fromJson(*counts);
    return t;
}

json::Object Team::toJson() const
{
    json::Object o;
    o["id"] = id;
    o["userId"] = userId ? json::Value(*userId) : json::Value(nullptr);
    o["name"] = json::fromQString(name);
    o["email"] = json::fromQString(email);
    o["businessName"] = json::fromQString(businessName);
    o["country"] = json::fromQString(country);
    o["contact"] = json::fromQString(contact);
    o["userType"] = json::fromQString(userType);
    o["createdOn"] = json::fromQString(createdOn);
    o["leads_count"] = leads_count;
    o["deals_count"] = deals_count;
    o["status_counts"] = status_counts.toJson();
    return o;
}

std::optional<TeamsModel> TeamsModel::fromJson(const json::Object& object, QString* error)
{
    TeamsModel page;
    page.totalData = teamTolerantInteger(&object, "totalData");
    if (const auto it = object.find("next"); it != object.end() && !it->value().is_null())
        page.next = json::displayText(it->value());
    const auto it = object.find("results");
    if (it == object.end() || it->value().is_null())
        return page;
    if (!it->value().is_array()) {
        if (error)
            *error = QStringLiteral("results: expected a list");
        return std::nullopt;
    }
    const json::Array& rows = it->value().get_array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QString rowError;
        std::optional<Team> row = rows[i].is_object() ? Team::fromJson(rows[i].get_object(), &rowError) : std::nullopt;
        if (!row) {
            if (error)
                *error = rows[i].is_object() ? QStringLiteral("results[%1].%2").arg(i).arg(rowError)
                                             : QStringLiteral("results[%1]: expected an object").arg(i);
            return std::nullopt;
        }
        page.results.append(std::move(*row));
    }
    return page;
}
