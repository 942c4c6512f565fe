#pragma once

// The signed-in user's account record, read leniently from the business and
// user JSON; and the sidebar's workflow preference.

#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

struct AccountModel {
    std::optional<qint64> id;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> country;
    std::optional<QString> state;
    std::optional<QString> city;
    std::optional<QString> businessName;
    std::optional<QString> website;
    std::optional<QString> contactPerson;

    // Fails (nullopt, with `error` set) when a consulted key holds a value
    // that is neither text nor null.
    static std::optional<AccountModel> fromJson(const boost::json::object& json, QString* error = nullptr);
    boost::json::object toJson() const;
    QString fullName() const;
    bool operator==(const AccountModel&) const = default;
};

struct ActiveWorkflow {
    std::optional<QString> id;
    std::optional<QString> name;
    bool operator==(const ActiveWorkflow&) const = default;

    // The name as shown: "Untitled" for a workflow that has none (it opens
    // by its id all the same), never a blank entry.
    QString shownName() const;
};

// The "filters" → "activeWorkflows" of the sidebar preference; nullopt when
// the answer is not of that shape. An entry is opened by its id (a text, or
// a whole number above 0): one without a usable id, or no object, is left out and
// counted in `unreadable`. A name of another kind than text is none.
std::optional<QList<ActiveWorkflow>> activeWorkflowsFromPreference(
    const boost::json::object& json, qint64* unreadable = nullptr);
