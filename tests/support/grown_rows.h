#pragma once

// The rows of a list answer, and that answer grown to thousands of rows
// for a server whose account holds that many: the rows of a bare list or of
// a page's "results" become `count` rows, the copies made of its first row
// (each changed by `adjust`), each copy's "id" `firstId` plus its place in
// the list, and the page's "count" to match where it has one. `keepOwn`
// keeps the answer's own rows ahead of the copies. An answer without a
// first row object is left as it came.

#include "utils/json.h"

#include <QByteArray>

#include <cstddef>
#include <functional>
#include <string>

namespace testing_support {

// The rows of a list answer: a bare list, or a page's "results"; null for
// any other answer.
inline json::Array* answerRows(json::Value& v)
{
    if (v.is_array())
        return &v.get_array();
    if (json::Value* r = v.is_object() ? v.get_object().if_contains("results") : nullptr; r && r->is_array())
        return &r->get_array();
    return nullptr;
}

struct GrownRows {
    int count = 0;
    qint64 firstId = 0;
    bool keepOwn = false;
    std::function<void(json::Object&)> adjust = {};
    std::size_t* bytes = nullptr; // given: set to the grown answer's size
};

inline std::string grownRows(const std::string& body, const GrownRows& how)
{
    auto v = json::parse(QByteArray::fromStdString(body));
    if (!v)
        return body;
    json::Array* rows = answerRows(*v);
    if (!rows || rows->empty() || !rows->front().is_object())
        return body;
    const json::Object first = rows->front().get_object();
    json::Array many = how.keepOwn ? *rows : json::Array();
    for (int i = int(many.size()); i < how.count; ++i) {
        json::Object row = first;
        row["id"] = how.firstId + i;
        if (how.adjust)
            how.adjust(row);
        many.push_back(std::move(row));
    }
    *rows = std::move(many);
    if (v->is_object() && v->get_object().contains("count"))
        v->get_object()["count"] = how.count;
    std::string grown = json::serialize(*v).toStdString();
    if (how.bytes)
        *how.bytes = grown.size();
    return grown;
}

} // namespace testing_support
