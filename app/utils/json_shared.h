#pragma once

// Parts of a body that records keep as sent and only read (an ICP's `data`,
// a workflow node's settings, a contact's lists), kept where the body was
// parsed instead of copied out of it, node by node, record by record. Part of the one JSON
// road (utils/json.h).

#include "utils/json.h"

#include <functional>
#include <memory>
#include <string_view>

namespace json {

// `readTransientValue` for a body whose records keep parts of it: the arena
// is one the records share, handed to `read` as its keeper with the value;
// it goes with the last record that holds a part of it. False, with
// `error`, when the body is no JSON (`read` is not called).
bool readSharedValue(
    QByteArrayView utf8, const std::function<void(const Value&, const Keeper&)>& read, QString* error = nullptr);

// A part a record keeps as sent and only reads (an object, a list, a
// value): copies share it. Made from a part of a body read with
// `readSharedValue`, or of a page read as parsed (`Reader::share`), it lies
// in that body's arena, which it holds; made from a part of its own, it
// holds that (in the default storage). To change or keep it apart (a body
// to send), take a `copy`: a JSON copy constructor would build the copy in
// the arena it lies in.
template <class Part> class SharedPart {
public:
    SharedPart() = default;
    SharedPart(Part part)
        : m_part(std::make_shared<const Part>(
            inDefaultStorage(part) ? std::move(part) : Part(part, boost::json::storage_ptr())))
    {
    }
    SharedPart(const Keeper& keeper, const Part& part)
        : m_part(keeper, &part)
    {
    }

    const Part& get() const { return m_part ? *m_part : none(); }
    const Part* operator->() const { return &get(); }
    // A copy in the default storage.
    Part copy() const { return Part(get(), boost::json::storage_ptr()); }

    // An object's or a list's own questions.
    bool empty() const { return get().empty(); }
    std::size_t size() const { return get().size(); }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    bool contains(std::string_view key) const { return get().contains(key); }
    const Value* if_contains(std::string_view key) const { return get().if_contains(key); }

    friend bool operator==(const SharedPart& a, const SharedPart& b) { return a.get() == b.get(); }

private:
    static bool inDefaultStorage(const Part& part) { return part.storage().get() == boost::json::storage_ptr().get(); }
    static const Part& none()
    {
        static const Part part;
        return part;
    }
    std::shared_ptr<const Part> m_part;
};

using SharedObject = SharedPart<Object>;

} // namespace json
