#pragma once

// Tolerant reading of rows that arrive from several server views: a field
// takes the first of its candidate keys (on the row or on a nested object)
// that gives a value, texts are trimmed, and numbers may come as numeric
// texts.

#include "models/member_texts.h"
#include "models/record_rows.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <string_view>

namespace alias_read {

struct Candidate {
    const json::Object* object; // none: the candidate is missing
    std::string_view key;
};

// Any present scalar as its text, trimmed; "" for a missing, null or
// structured value.
QString scalarText(const json::Object* object, std::string_view key);
// The first candidate whose trimmed text is not empty; "" when none is.
QString firstText(std::initializer_list<Candidate> candidates);
// Missing or null: none; an integer as is; anything else its text parsed
// (none when that fails).
std::optional<qint64> optInteger(const json::Object* object, std::string_view key);
// `optInteger`, 0 for none.
qint64 integer(const json::Object* object, std::string_view key);
// The flag of the first candidate that names one: a boolean as is; "true",
// "1" or "yes" read true and "false", "0" or "no" false (trimmed, any
// case); any other value passes to the next candidate. False when none does.
bool firstFlag(std::initializer_list<Candidate> candidates);
// True when `key` is missing, null or an integer: present and of another
// kind, the key fails the record.
inline bool integerOrNull(const json::Object& object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() || it->value().is_null() || it->value().is_int64() || it->value().is_uint64();
}
// The first of `keys` that holds a scalar, as its text (untrimmed); none
// when none does.
inline std::optional<QString> firstScalar(const json::Object& object, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const auto it = object.find(key);
        if (it == object.end() || it->value().is_null())
            continue;
        if (it->value().is_string())
            return json::toQString(it->value().get_string());
        if (!it->value().is_structured())
            return json::displayText(it->value());
    }
    return std::nullopt;
}
// The nested object under `key` into `into` (none when missing or null);
// false when the value is of another kind.
bool nested(const json::Object& object, std::string_view key, const json::Object*& into);

// Whose contact number is asked first: the row's or the nested user's.
enum class ContactFirst { row, user };
// The texts a member row (a team member, a partner) takes from its own
// keys, its nested `user` and its `business`, each the first candidate
// that is not blank.
MemberTexts memberTexts(
    const json::Object* row, const json::Object* user, const json::Object* business, ContactFirst first);
// The texts of a member's row written under their field names.
inline void putMemberTexts(json::Object& into, const MemberTexts& member)
{
    into["name"] = json::fromQString(member.name);
    into["email"] = json::fromQString(member.email);
    into["businessName"] = json::fromQString(member.businessName);
    into["country"] = json::fromQString(member.country);
    into["contact"] = json::fromQString(member.contact);
    into["userType"] = json::fromQString(member.userType);
    into["createdOn"] = json::fromQString(member.createdOn);
}

// A page of member rows (team members, partners): `totalData` as
// `integer`, `next` as any present value's text, the `results` rows read
// by their `fromJson`. None, with `error`, when `results` is present and
// no list, or a row fails ("results[2].email: expected a text").
template <class Page> std::optional<Page> memberPage(const json::Object& object, QString* error)
{
    Page page;
    page.totalData = integer(&object, "totalData");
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
    using Row = typename decltype(page.results)::value_type;
    if (!record_rows::readInto(it->value().get_array(), "results", &Row::fromJson, page.results, error))
        return std::nullopt;
    // A member without its id cannot be opened or acted on: it is left out,
    // and a page of none but such members is no page.
    const qsizetype sent = page.results.size();
    page.results.removeIf([](const Row& row) { return row.id <= 0; });
    if (page.results.size() != sent)
        qCDebug(lcApp).noquote() << "Member page:" << sent - page.results.size() << "row(s) without an id left out";
    if (sent > 0 && page.results.isEmpty()) {
        if (error)
            *error = QStringLiteral("results: no member has an id");
        return std::nullopt;
    }
    return page;
}

} // namespace alias_read
