#pragma once

// A record's plain keys read in one call, each into the member it fills, by
// the member's kind: a text (`Reader::string`), an optional text
// (`optString`), an integer of either width (`integer`), a number
// (`number`), a flag (`boolean`). Each key reads as it would alone, under
// the reader's rule and in the order given, so a failure names the same key.
// Keys with a rule of their own (required, figures, pooled texts) are read
// one by one, around the call.

#include "utils/json.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <variant>

namespace json {

// A key and the member it fills, of one of the kinds `Members`.
template <typename... Members> class KeyedMember {
public:
    template <typename Member>
    KeyedMember(std::string_view key, Member& member)
        : m_key(key)
        , m_member(&member)
    {
    }

    std::string_view key() const { return m_key; }
    // Calls `fill` with the member, as a reference of its own kind.
    template <typename Fill> void fill(Fill&& fill) const
    {
        std::visit([&fill](auto* member) { fill(*member); }, m_member);
    }

private:
    std::string_view m_key;
    std::variant<Members*...> m_member;
};

class Field : public KeyedMember<QString, std::optional<QString>, qint64, int, double, bool> {
public:
    using KeyedMember::KeyedMember;

    void readFrom(const Reader& r) const
    {
        fill([this, &r](auto& member) {
            using Member = std::remove_reference_t<decltype(member)>;
            if constexpr (std::is_same_v<Member, QString>)
                member = r.string(key());
            else if constexpr (std::is_same_v<Member, std::optional<QString>>)
                member = r.optString(key());
            else if constexpr (std::is_same_v<Member, bool>)
                member = r.boolean(key());
            else if constexpr (std::is_same_v<Member, double>)
                member = r.number(key());
            else
                member = Member(r.integer(key()));
        });
    }
};

inline void readFields(const Reader& r, std::initializer_list<Field> fields)
{
    for (const Field& field : fields)
        field.readFrom(r);
}

} // namespace json
