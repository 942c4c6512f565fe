#pragma once

// What one desktop contacts table reads and does, so that one table and one
// set of handlers serve All Contacts (the home controller) and My Contacts
// (the own-contacts controller). The controllers hold the rows, totals,
// page sizes, search texts and selections; a source only forwards.

#include "core/observable.h"
#include "models/contact/contact_model.h"

class ContactFilterController;

#include <QCoroTask>
#include <QString>

#include <memory>

class ContactsSource {
public:
    virtual ~ContactsSource() = default;

    virtual const core::RxList<ContactData>& items() const = 0;
    virtual const core::Rx<bool>& isLoading() const = 0;
    virtual const core::RxList<qint64>& selectedIds() const = 0;
    // Notifies when the total changes.
    virtual core::RxNotifier* totalNotifier() const = 0;
    virtual qint64 total() const = 0;
    virtual int pageSize() const = 0;

    virtual void toggleSelection(qint64 id) = 0;
    virtual void clearSelection() = 0;
    // Replaces the selection (a row's own delete, the select-all box).
    virtual void setSelection(const QList<qint64>& ids) = 0;
    // True when the server deleted every selected contact; a partial or
    // failed delete is told in a toast here.
    virtual QCoro::Task<bool> deleteSelected() = 0;

    // Clears the selection, empties the rows and loads page `page` with
    // `pageSize` rows.
    virtual QCoro::Task<> loadPage(int page, int pageSize) = 0;
    virtual void search(const QString& text) = 0;
    virtual QString searchText() const = 0;

    // The filter this tab's rows are loaded with, and the reload after it
    // changed (Apply, a removed chip, Clear All): the selection is cleared
    // and page 1 loads with the filter and this tab's own search text.
    virtual ContactFilterController& filter() = 0;
    virtual void reloadFiltered() = 0;
    // The controller that holds the rows and the filter (for lifetimes).
    virtual QObject* owner() const = 0;

    // The export scope: "all" or "my", and the filter's query suffix.
    virtual QString exportSection() const = 0;
    virtual QString filterParams() const = 0;
};

std::unique_ptr<ContactsSource> makeMyContactsSource();
std::unique_ptr<ContactsSource> makeHomeContactsSource();
