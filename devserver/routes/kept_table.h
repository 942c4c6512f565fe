/*
 * Turns a store table into JSON and back by walking its type at compile time. write and read
 * mirror each other: both choose a branch for number-keyed maps, text-keyed maps, vectors or
 * described records, recurse into the elements, and leave other types to Boost.JSON's own
 * conversions. keptTable wraps the pair as save and read functions for one table type, and
 * keptTables lines up several of those in one array. Reading has two steps: the JSON is first
 * parsed into a fresh table, which may throw, and only the function returned afterwards touches
 * the store.
 */
#pragma once

// How an area keeps its own table between starts of the local run. The
// table's type and every record type in it are described
// (BOOST_DESCRIBE_STRUCT, beside their definitions); they are written
// member by member, and a kept value whose members differ is refused (an
// older layout is then dropped whole, not read half). Maps keyed by numbers,
// which JSON objects cannot hold, are kept as [key, value] pairs.
//
//     Feature taskFeature() { return { "tasks", &seedTasks, &installTaskRoutes, keptTable<TaskTables>() }; }

#include "core/context.h"
#include "core/store.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>
#include <boost/mp11/algorithm.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace devserver {

namespace kept {

// These traits choose the branch in write and read alike. A new container shape needs a trait and
// a branch in both, or it falls through to Boost.JSON's conversion.
template <class T> struct IsNumberKeyedMap : std::false_type {
};
template <class K, class V, class C, class A>
struct IsNumberKeyedMap<std::map<K, V, C, A>> : std::bool_constant<std::is_integral_v<K>> {
};
template <class T> struct IsVector : std::false_type {
};
template <class V, class A> struct IsVector<std::vector<V, A>> : std::true_type {
};
template <class T> struct IsTextKeyedMap : std::false_type {
};
template <class V, class C, class A> struct IsTextKeyedMap<std::map<std::string, V, C, A>> : std::true_type {
};

template <class T> boost::json::value write(const T& value)
{
    using namespace boost::json;
    if constexpr (IsNumberKeyedMap<T>::value) {
        array out;
        // A map of 3 to "x" and 7 to "y" becomes [[3,"x"],[7,"y"]].
        for (const auto& [key, v] : value)
            out.push_back(array { value_from(key), write(v) });
        return out;
    } else if constexpr (IsTextKeyedMap<T>::value) {
        object out;
        for (const auto& [key, v] : value)
            out[key] = write(v);
        return out;
    } else if constexpr (IsVector<T>::value) {
        array out;
        for (const auto& v : value)
            out.push_back(write(v));
        return out;
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        object out;
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
            [&](auto member) { out[member.name] = write(value.*member.pointer); });
        return out;
    } else {
        return value_from(value);
    }
}

template <class T> void read(const boost::json::value& kept, T& out)
{
    using namespace boost::json;
    if constexpr (IsNumberKeyedMap<T>::value) {
        out.clear();
        for (const value& pair : kept.as_array()) {
            const array& kv = pair.as_array();
            if (kv.size() != 2)
                throw std::invalid_argument("a kept map entry is not a [key, value] pair");
            read(kv.at(1), out[value_to<typename T::key_type>(kv.at(0))]);
        }
    } else if constexpr (IsTextKeyedMap<T>::value) {
        out.clear();
        for (const auto& [key, v] : kept.as_object())
            read(v, out[std::string(key)]);
    } else if constexpr (IsVector<T>::value) {
        out.clear();
        for (const value& v : kept.as_array())
            read(v, out.emplace_back());
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        // at throws on a missing member and the size check below on a surplus one, so a record of
        // three members has to arrive with exactly those three names.
        const object& o = kept.as_object();
        std::size_t members = 0;
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
            read(o.at(member.name), out.*member.pointer);
            ++members;
        });
        if (o.size() != members)
            throw std::invalid_argument("a kept record has members this version does not know");
    } else {
        out = value_to<T>(kept);
    }
}

} // namespace kept

template <class Table> KeptTables keptTable()
{
    return {
        [](const StoreData& data) -> boost::json::value {
            // A table that is not there is saved as null, and null is read back as a step that
            // does nothing.
            const Table* table = data.findTable<Table>();
            return table ? kept::write(*table) : boost::json::value();
        },
        [](const boost::json::value& value) -> std::function<void(StoreData&)> {
            if (value.is_null())
                return [](StoreData&) {};
            auto table = std::make_shared<Table>();
            kept::read(value, *table);
            // The table is moved out, so the returned function is good for one call only.
            return [table](StoreData& data) { data.table<Table>() = std::move(*table); };
        },
    };
}

// An area of several tables keeps them side by side, in the order named.
template <class... Tables> KeptTables keptTables()
{
    return {
        [](const StoreData& data) -> boost::json::value {
            boost::json::array out;
            (out.push_back(keptTable<Tables>().save(data)), ...);
            return out;
        },
        [](const boost::json::value& value) -> std::function<void(StoreData&)> {
            const boost::json::array& kept = value.as_array();
            if (kept.size() != sizeof...(Tables))
                throw std::invalid_argument("a kept area holds another number of tables");
            // Each table is read here, before the returned function lays the first one, so a bad
            // second table throws while the store still holds its old contents.
            std::vector<std::function<void(StoreData&)>> lays;
            std::size_t at = 0;
            (lays.push_back(keptTable<Tables>().read(kept.at(at++))), ...);
            return [lays](StoreData& data) {
                for (const auto& lay : lays)
                    lay(data);
            };
        },
    };
}

} // namespace devserver
