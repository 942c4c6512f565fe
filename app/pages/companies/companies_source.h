#pragma once

// What one desktop company table reads and does, so that one table and one
// set of handlers serve All Companies (CompaniesController, one server page
// held at a time) and My Companies (MyCompaniesController, every page loaded
// so far; the source keeps the page shown and its size). The controllers
// hold the rows, totals, search texts and selections.

#include "core/observable.h"
#include "models/company/company_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class CompaniesSource {
public:
    virtual ~CompaniesSource() = default;

    virtual const core::RxList<CompanyData>& items() const = 0;
    virtual const core::Rx<bool>& isLoading() const = 0;
    virtual const core::RxList<qint64>& selectedIds() const = 0;
    // Notifies when the total changes.
    virtual core::RxNotifier* totalNotifier() const = 0;
    virtual qint64 total() const = 0;
    virtual int pageSize() const = 0;
    virtual int currentPage() const = 0;
    // The rows of the page shown, in the controller's order.
    virtual QList<CompanyData> pageRows() const = 0;

    virtual void toggleSelection(qint64 id) = 0;
    virtual void clearSelection() = 0;
    // Replaces the selection (a row's own delete, the select-all box).
    virtual void setSelection(const QList<qint64>& ids) = 0;
    // True when any company was deleted; a failure is told in a toast here
    // and its id stays selected.
    virtual QCoro::Task<bool> deleteSelected() = 0;

    // Clears the selection and shows page `page` of `pageSize` rows, loading
    // what it needs.
    virtual QCoro::Task<> loadPage(int page, int pageSize) = 0;
    // Reloads the first page.
    virtual QCoro::Task<> refresh() = 0;
    virtual void search(const QString& text) = 0;
    virtual QString searchText() const = 0;
};

std::unique_ptr<CompaniesSource> makeAllCompaniesSource();
std::unique_ptr<CompaniesSource> makeMyCompaniesSource();
