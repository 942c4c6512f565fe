#pragma once

// The organisation's unsubscribe list, read only and kept for the run once
// a page asks for it: newest first, pages of 20 added as they load (another
// page only after a full one), a first page empties the rows at once, latest
// wins, a failed page keeps its number; the search goes to the server 500 ms
// after the last change; the filter (e-mail and country by part, the reason
// by equality, the unsubscribe day range) works on the rows loaded.

#include "common_model/applied_filter.h"
#include "controller/list/filter_form.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/unsubscribe/unsubscribe_data.h"

#include <QCoroTask>
#include <QDate>
#include <QStringList>

#include <optional>

class QTimer;

class UnsubscribeListController : public core::Controller {
    Q_OBJECT
public:
    static constexpr int kPageSize = core::kPageSize;
    static constexpr int kSearchDebounceMs = 500;

    UnsubscribeListController();
    ~UnsubscribeListController() override;

    RecordList<UnsubscribeData> unsubscribes;

    QCoro::Task<> fetchUnsubscribeList(bool loadMore = false);
    QCoro::Task<> refreshUnsubscribeList();
    void onSearchChanged(const QString& text);
    static QString listUrl(int page, const QString& search);

    // ---- The filter over loaded rows
    TextEditingController emailFilterController;
    TextEditingController countryFilterController;
    core::Rx<QString> reasonFilter;
    core::Rx<std::optional<QDate>> fromDate;
    core::Rx<std::optional<QDate>> toDate;
    core::RxList<AppliedFilter> appliedFilters;
    // Bumped whenever the filter's result may have changed.
    core::Rx<int> filterRevision { 0 };

    static const QStringList& reasonOptions();
    QList<UnsubscribeData> filteredUnsubscribes() const;
    static QList<UnsubscribeData> filtered(const QList<UnsubscribeData>& rows, const QString& email,
        const QString& country, const QString& reason, std::optional<QDate> from, std::optional<QDate> to);
    void calculateAppliedFilters();
    void applyUnsubscribeFilter();
    void clearUnsubscribeFilter();
    void removeAppliedFilter(const QString& key);

    // Only a master administrator reads the list (the server decides too).
    static bool roleAllowed();

protected:
    void onInit() override;
    void onClose() override;

private:
    // The filter form's fields under their chips' keys.
    FilterForm filterForm();

    QTimer* m_searchTimer = nullptr;
};
