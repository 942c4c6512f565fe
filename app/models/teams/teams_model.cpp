/*
 * Reads team members and their status counts from JSON and writes them back, leaving the tolerant
 * reading of numbers and texts to the alias_read helpers. A row first locates its nested objects,
 * then fills its fields from the row itself and from those objects. The one error a row raises
 * itself is a nested value of the wrong kind.
 */
#include "models/teams/teams_model.h"

#include "models/alias_read.h"

namespace {

qint64 teamTolerantInteger(const json::Object* object, std::string_view key)
{
    return alias_read::integer(object, key);
}

} // namespace

TeamStatusCounts TeamStatusCounts::fromJson(const json::Object& object)
{
    // Statuses other than these three are ignored, and a count that does not read as a number
    // becomes 0.
    TeamStatusCounts c;
    c.willingToMeet = teamTolerantInteger(&object, "WILLING_TO_MEET");
    c.notStarted = teamTolerantInteger(&object, "NOT_STARTED");
    c.inProgress = teamTolerantInteger(&object, "IN_PROGRESS");
    return c;
}

json::Object TeamStatusCounts::toJson() const
{
    json::Object o { { "WILLING_TO_MEET", willingToMeet }, { "NOT_STARTED", notStarted },
        { "IN_PROGRESS", inProgress } };
    return o;
}

std::optional<Team> Team::fromJson(const json::Object& object, QString* error)
{
    const json::Object* user = nullptr;
    const json::Object* business = nullptr;
    const json::Object* counts = nullptr;
    // Pairs each key with the pointer it fills. The pointers lead into the given object, so they
    // are valid just while it lives, and the loop ends at the first key that fails.
    const std::pair<const char*, const json::Object**> nested[]
        = { { "user", &user }, { "business", &business }, { "status_counts", &counts } };
    for (const auto& [key, into] : nested)
        if (!alias_read::nested(object, key, *into)) {
            if (error)
                *error = QStringLiteral("%1: expected an object").arg(QLatin1String(key));
            return std::nullopt;
        }
    const json::Object* root = &object;
    Team t;
    t.id = teamTolerantInteger(root, "id");
    // The row's own "user_id" wins; if it is missing or null, the nested user's "id" is taken, and
    // otherwise userId stays empty. Presence is tested first because the integer read alone could
    // not tell a missing id from 0.
    if (const auto it = object.find("user_id"); it != object.end() && !it->value().is_null())
        t.userId = teamTolerantInteger(root, "user_id");
    else if (user && user->contains("id") && !user->at("id").is_null())
        t.userId = teamTolerantInteger(user, "id");
    // Assigns the base part alone, leaving the id and counts of the Team as they are.
    static_cast<MemberTexts&>(t) = alias_read::memberTexts(root, user, business, alias_read::ContactFirst::row);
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
    // The key is written even without a user id, then as null.
    o["userId"] = userId ? json::Value(*userId) : json::Value(nullptr);
    alias_read::putMemberTexts(o, *this);
    o["leads_count"] = leads_count;
    o["deals_count"] = deals_count;
    o["status_counts"] = status_counts.toJson();
    return o;
}

std::optional<TeamsModel> TeamsModel::fromJson(const json::Object& object, QString* error)
{
    return alias_read::memberPage<TeamsModel>(object, error);
}
