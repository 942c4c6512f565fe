#pragma once

// What one desktop lead table reads and does, so that one table and one set
// of handlers serve All Leads (LeadsController, one server page held at a
// time) and My Leads (MyLeadsController, every page loaded so far; the
// source keeps the page shown and its size). The controllers hold the rows,
// totals, search texts, filters and selections; the stage and call-remark
// options are always LeadsController's.

#include "controller/bulk_action.h"
#include "controller/lead_filters.h"
#include "core/observable.h"
#include "models/lead/lead_model.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class LeadsController;
class QObject;

class LeadsSource {
public:
    virtual ~LeadsSource() = default;

    virtual const core::RxList<Lead>& items() const = 0;
    virtual const core::Rx<bool>& isLoading() const = 0;
    virtual const core::RxList<qint64>& selectedIds() const = 0;
    virtual core::RxNotifier* totalNotifier() const = 0;
    virtual qint64 total() const = 0;
    virtual int pageSize() const = 0;
    // The page the shown rows are from.
    virtual int currentPage() const = 0;
    // The rows of the page shown, in the controller's order.
    virtual QList<Lead> pageRows() const = 0;

    virtual void toggleSelection(qint64 id) = 0;
    virtual void clearSelection() = 0;
    // Replaces the selection (a row's own delete, the select-all box).
    virtual void setSelection(const QList<qint64>& ids) = 0;
    // True when any lead was deleted; a failure is told in a toast here and
    // its id stays selected.
    virtual QCoro::Task<bool> deleteSelected() = 0;
    // Sends the fields (a stage or a call remark) for one lead.
    virtual QCoro::Task<> updateBusinessStage(qint64 id, json::Object fields) = 0;

    // Clears the selection and shows page `page` of `pageSize` rows, loading
    // what it needs.
    virtual QCoro::Task<> loadPage(int page, int pageSize) = 0;
    // Reloads the first page.
    virtual QCoro::Task<> refresh() = 0;
    // A search shows page 1 of its answer.
    virtual void search(const QString& text) = 0;
    virtual QString searchText() const = 0;
    // First load when the tab opens (My Leads loads nothing before).
    virtual void opened() = 0;

    // The applied filters of this list and their removal (the list reloads).
    virtual const core::RxList<LeadFilterChip>& appliedFilters() const = 0;
    virtual void removeFilter(const QString& key, const std::optional<QString>& value) = 0;
    virtual void clearFilters() = 0;
    // The controller that holds the rows (for lifetimes).
    virtual QObject* owner() const = 0;
};

std::unique_ptr<LeadsSource> makeAllLeadsSource();
std::unique_ptr<LeadsSource> makeMyLeadsSource();

// "2 deleted, 1 failed" when some of `asked` stayed selected, else the success text.
void leadsDeleteOutcomeToast(qsizetype asked, qsizetype failed, bool any);
// The texts of a lead delete's outcome (bulk::tell).
BulkTexts leadsDeleteTexts();
