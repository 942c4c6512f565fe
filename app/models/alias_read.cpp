#include "models/alias_read.h"

#include <limits>

namespace alias_read {

QString scalarText(const json::Object* object, std::string_view key)
{
    if (!object)
        return QString();
    const auto it = object->find(key);
    if (it == object->end() || it->value().is_null() || it->value().is_object() || it->value().is_array())
        return QString();
    return json::displayText(it->value()).trimmed();
}

QString firstText(std::initializer_list<Candidate> candidates)
{
    for (const Candidate& c : candidates)
        if (QString t = scalarText(c.object, c.key); !t.isEmpty())
            return t;
    return QString();
}

std::optional<qint64> optInteger(const json::Object* object, std::string_view key)
{
    if (!object)
        return std::nullopt;
    const auto it = object->find(key);
    if (it == object->end() || it->value().is_null())
        return std::nullopt;
    const json::Value& v = it->value();
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64()) {
        if (v.get_uint64() <= quint64(std::numeric_limits<qint64>::max()))
            return qint64(v.get_uint64());
        return std::nullopt;
    }
    if (v.is_object() || v.is_array())
        return std::nullopt;
    bool ok = false;
    const qint64 n = json::displayText(v).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

qint64 integer(const json::Object* object, std::string_view key)
{
    return optInteger(object, key).value_or(0);
}

bool firstFlag(std::initializer_list<Candidate> candidates)
{
    for (const Candidate& c : candidates) {
        if (!c.object)
            continue;
        const auto it = c.object->find(c.key);
        if (it == c.object->end() || it->value().is_null())
            continue;
        if (it->value().is_bool())
            return it->value().get_bool();
        if (it->value().is_object() || it->value().is_array())
            continue;
        const QString t = json::displayText(it->value()).trimmed().toLower();
        if (t == u"true" || t == u"1" || t == u"yes")
            return true;
        if (t == u"false" || t == u"0" || t == u"no")
            return false;
    }
    return false;
}

bool nested(const json::Object& object, std::string_view key, const json::Object*& into)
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

MemberTexts memberTexts(
    const json::Object* root, const json::Object* user, const json::Object* business, ContactFirst first)
{
    MemberTexts t;
    t.name = firstText({ { root, "user_name" }, { root, "name" }, { user, "name" }, { user, "full_name" } });
    t.email = firstText({ { root, "user_email" }, { root, "email" }, { user, "email" } });
    t.businessName = firstText({ { root, "business_name" }, { business, "business_name" }, { root, "company_name" } });
    t.country = firstText({ { root, "country" }, { user, "country" }, { business, "company_country" } });
    t.contact = firstText({ { first == ContactFirst::user ? user : nullptr, "contact" }, { root, "contact" },
        { root, "phone" }, { root, "mobile_phone" }, { root, "corporate_phone" }, { user, "mobile" }, { user, "phone" },
        { business, "company_phone" } });
    t.userType = firstText(
        { { root, "user_type" }, { root, "userType" }, { user, "user_type" }, { user, "role" }, { root, "role" } });
    t.createdOn
        = firstText({ { root, "createdOn" }, { root, "created_on" }, { root, "createdAt" }, { root, "created_at" } });
    return t;
}

} // namespace alias_read
