#pragma once

// The invoice list of the "/invoices" route: four tabs (All, Upcoming,
// Overdue, Paid), each a fixed server query of a status and a due-date
// window with its own list (pages of 20 added as they load, more while
// fewer are held than the server's count, latest wins, a first page empties
// the list at once), the key figures of the tab in view, and one search for
// the tab in view, sent on every change. The Overdue tab drops paid
// invoices on the client and stops at a page after which the server has no
// more. A failed first page or failed figures are told in a toast.

#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/invoices/invoice.h"
#include "service/invoice_service.h"

#include <QCoroTask>
#include <QDateTime>

#include <array>
#include <functional>
#include <memory>
#include <optional>

// Invoices are named by their number; a list row's id (for the list kit) is
// a hash of it, never sent anywhere.
template <> inline qint64 core::recordIdOf<InvoiceModel>(const InvoiceModel& row)
{
    return qint64(qHash(row.invoiceId) & 0x7fffffffffffffffULL);
}

class InvoiceController : public core::Controller {
    Q_OBJECT
public:
    static constexpr int kTabCount = 4;
    enum Tab { All = 0, Upcoming = 1, Overdue = 2, Paid = 3 };

    InvoiceController();
    ~InvoiceController() override;

    core::Rx<bool> figuresLoading { true };
    core::Rx<std::optional<InvoiceStatsModel>> figures;
    // Why the key figures of the tab shown could not be loaded; empty while
    // they load and once they came.
    core::Rx<QString> figuresError;
    core::Rx<int> currentTab { 0 };
    TextEditingController searchField;

    RecordList<InvoiceModel>& list(int index);

    // The server query of a tab at `now` (local time): Upcoming asks for
    // pending invoices due from today, Overdue for those due up to the day
    // of the moment 86,400 s before now, Paid for paid ones.
    static InvoiceQuery tabQuery(int index, const QDateTime& now);
    // The clock the tab queries are made with (tests pin it).
    static std::function<QDateTime()>& clock();

    void onTabChanged(int index);
    void onSearchChanged(const QString& text);
    bool hasMoreFor(int index) const;
    QCoro::Task<> loadMore(int index);
    // The tab's first page afresh (pull-to-refresh, a search, after a create
    // or a delete).
    QCoro::Task<> fetchTabList(int index);
    // The figures and the first page of the tab.
    QCoro::Task<> loadTab(int index);

    static const QString& loadFailedText();

    // Deletes one invoice; on success the registered list reloads its tab
    // in view (its figures stay). False when the server refused.
    static QCoro::Task<bool> deleteInvoice(QString invoiceId);
    // The registered list reloads the first page of its tab in view.
    static void reloadRegisteredTab();

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> fetchTabStats(int index);

    std::array<std::unique_ptr<RecordList<InvoiceModel>>, kTabCount> m_lists;
    quint64 m_statsTicket = 0;
};
