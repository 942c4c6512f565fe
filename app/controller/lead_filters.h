#pragma once

// The lead filter fields shared by the All Leads and My Leads lists: their
// query parts, their chips, and how a chip's removal resets them. The list
// controllers own one each and add what differs (ordering, scope, reload).

#include "core/lifetime.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct LeadFilterChip {
    QString key;
    QString label;
    std::optional<QString> value; // the one value of a per-value chip

    bool operator==(const LeadFilterChip&) const = default;
};

class LeadFilterState {
public:
    static constexpr double kEmployeesMax = 10000;
    static constexpr double kRevenueMax = 100000000;

    TextEditingController nameFilter;
    TextEditingController emailFilter;
    TextEditingController companyTextFilter;
    core::Rx<QString> companyFilter;
    TextEditingController designationFilter;
    TextEditingController stateTextFilter;
    core::Rx<QString> stateFilter;
    TextEditingController tagsFilter;
    core::Rx<QPair<double, double>> employeesRange { { 0, kEmployeesMax } };
    qint64 employeesMin = 0;
    qint64 employeesMax = qint64(kEmployeesMax);
    core::Rx<QPair<double, double>> revenueRange { { 0, kRevenueMax } };
    qint64 revenueMin = 0;
    qint64 revenueMax = qint64(kRevenueMax);
    core::Rx<QString> assignmentStatus;
    core::Rx<QString> leadStatusFilter;
    core::Rx<QString> callRemarkFilter;
    core::Rx<QString> leadStageFilter;
    core::Rx<QString> sourceFilter;
    TextEditingController industryFilter;
    core::Rx<QString> countryFilter;
    core::Rx<std::optional<QDate>> createdAfter;
    core::Rx<std::optional<QDate>> createdBefore;
    qint64 createdById = 0;
    QString createdByName;
    qint64 updatedById = 0;
    QString updatedByName;

    // Parts 1 to 16 of a filtered list address, in their order, each
    // "key=value" with the value component-encoded; `search` is the list's
    // search text (trimmed here).
    QStringList queryParts(const QString& search) const;

    // The labels of codes: lead statuses, call remarks and lead stages.
    struct Labels {
        std::function<QString(const QString&)> leadStatus;
        std::function<QString(const QString&)> callRemark;
        std::function<QString(const QString&)> leadStage;
    };
    QList<LeadFilterChip> chips(const Labels& labels) const;

    // Resets the filter behind a chip (or drops its one value).
    void remove(const QString& key, const std::optional<QString>& value);
    // Every field back to its initial value.
    void clear();

    // Calls `changed` on any change of a field; the bounds follow the ranges.
    void watch(core::Lifetime& lifetime, std::function<void()> changed);

private:
    bool employeesSet() const { return employeesMin != 0 || employeesMax != qint64(kEmployeesMax); }
    bool revenueSet() const { return revenueMin != 0 || revenueMax != qint64(kRevenueMax); }
};
