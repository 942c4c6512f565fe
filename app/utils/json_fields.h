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

class Field {
public:
    template <typename Member>
    Field(std::string_view key, Member& member)
        : m_key(key)
        , m_member(&member)
    {
    }

    void readFrom(const Reader& r) const
    {
        std::visit(
            [this, &r](auto* member) {
                using Member = std::remove_pointer_t<decltype(member)>;
                if constexpr (std::is_same_v<Member, QString>)
                    *member = r.string(m_key);
                else if constexpr (std::is_same_v<Member, std::optional<QString>>)
                    *member = r.optString(m_key);
                else if constexpr (std::is_same_v<Member, bool>)
                    *member = r.boolean(m_key);
                else if constexpr (std::is_same_v<Member, double>)
                    *member = r.number(m_key);
                else
                    *member = Member(r.integer(m_key));
            },
            m_member);
    }

private:
    std::string_view m_key;
    std::variant<QString*, std::optional<QString>*, qint64*, int*, double*, bool*> m_member;
};

inline void readFields(const Reader& r, std::initializer_list<Field> fields)
{
    for (const Field& field : fields)
        field.readFrom(r);
}

} // namespace json
