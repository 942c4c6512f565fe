/*
 * Feeds a tabbed invoice list from the server, with a separate RecordList for each tab and one set
 * of key figures shared by all of them. tabQuery turns a tab and the clock's time into a server
 * query, and both the list pages and the figures are asked for with it. Opening a tab starts both
 * requests together, while a search or a delete reloads only the rows. Answers can arrive late or
 * out of order, so the code after an await first checks that the controller is still alive, and
 * then that the answer is still the wanted one.
 */
#include "controller/invoice_controller.h"

#include "core/service_locator.h"
#include "utils/app_clock.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <algorithm>

namespace {

const QString kInvoicesLoadFailed = QStringLiteral("Failed to load invoices. Please try again.");
const QString kInvoiceFiguresFailed = QStringLiteral("Failed to load invoice figures. Please try again.");

// Brings an index from outside into the range of tabs: -1 becomes 0 and 7 becomes 3. The functions
// that index m_lists with a caller's number go through here first.
int invoiceTabIndex(int index)
{
    return std::clamp(index, 0, InvoiceController::kTabCount - 1);
}

} // namespace

InvoiceController::InvoiceController()
{
    for (int i = 0; i < kTabCount; ++i) {
        RecordList<InvoiceModel>::Config c;
        c.paging = Paging::Append;
        // The query is built anew for each page, so a page asked for after midnight uses the new
        // day's date window.
        c.url = [i](int page, int, const QString& search) {
            return InvoiceService::listUrl(page, tabQuery(i, clock()()), search.trimmed());
        };
        c.read = [i](const QByteArray& body, QString* error) -> std::optional<PagedResponse<InvoiceModel>> {
            std::optional<InvoiceListResponse> page = InvoiceListResponse::fromBytes(body, error);
            if (!page)
                return std::nullopt;
            PagedResponse<InvoiceModel> out;
            out.count = page->count;
            out.next = page->next;
            out.results = std::move(page->results);
            out.unreadable = page->unreadable;
            // The count above stays the server's, paid rows included. With a count of 45 and 3
            // paid rows dropped, the list ends at 42 and would go on expecting more, which is why
            // onPage below also looks at hasNext().
            if (i == Overdue)
                out.results.removeIf([](const InvoiceModel& m) { return m.status == InvoiceStatus::paid; });
            return out;
        };
        c.failureText = kInvoicesLoadFailed;
        c.serverReason = false;
        c.emptyOnFirstPage = true;
        c.moreUntilCount = true;
        // A page that brought nothing ends the list, and so does the server's
        // last page on the Overdue tab, whose paid rows are never held.
        c.onPage = [this, i](const PagedResponse<InvoiceModel>& page) {
            if (page.results.isEmpty() || (i == Overdue && !page.hasNext()))
                m_lists[std::size_t(i)]->state.hasMore = false;
        };
        m_lists[std::size_t(i)] = std::make_unique<RecordList<InvoiceModel>>(std::move(c));
        m_lists[std::size_t(i)]->state.pageSize = InvoiceService::kPageSize;
    }
}

InvoiceController::~InvoiceController() = default;

const QString& InvoiceController::loadFailedText()
{
    return kInvoicesLoadFailed;
}

RecordList<InvoiceModel>& InvoiceController::list(int index)
{
    return *m_lists[std::size_t(invoiceTabIndex(index))];
}

// One clock shared by all controllers. It is returned by reference, so assigning to it changes the
// time that every later query is made with.
std::function<QDateTime()>& InvoiceController::clock()
{
    static std::function<QDateTime()> now = [] { return app_clock::now(); };
    return now;
}

InvoiceQuery InvoiceController::tabQuery(int index, const QDateTime& now)
{
    InvoiceQuery q;
    const QDateTime local = app_clock::local(now);
    switch (index) {
    case Upcoming:
        q.status = QStringLiteral("Pending");
        q.dueAfter = local.date();
        break;
    // On a Monday at 00:30, after a Sunday of 23 hours, 86,400 s back is Saturday 23:30, so the
    // window ends on Saturday.
    case Overdue:
        // Fixed seconds, not a calendar day: across a clock change the day
        // before can be two calendar days back.
        q.dueBefore = local.addSecs(-86400).date();
        break;
    case Paid:
        q.status = QStringLiteral("Paid");
        break;
    default:
        break;
    }
    return q;
}

void InvoiceController::onInit()
{
    lifetime().start(loadTab(All));
}

void InvoiceController::onClose()
{
    for (auto& l : m_lists)
        l->cancel();
}

// onSearchChanged works on currentTab, so the tab is switched before the field is emptied. Only
// the entered tab's search is reset here; the tab being left keeps its text until it is opened
// again.
void InvoiceController::onTabChanged(int index)
{
    index = invoiceTabIndex(index);
    currentTab = index;
    searchField.setText(QString());
    list(index).state.searchText = QString();
    lifetime().start(loadTab(index));
}

void InvoiceController::onSearchChanged(const QString& text)
{
    // Writes the field only when the text differs, so a call that came from the field itself
    // doesn't set it again.
    if (searchField.text() != text)
        searchField.setText(text);
    RecordList<InvoiceModel>& l = list(currentTab.peek());
    l.state.searchText = text;
    lifetime().start(fetchTabList(currentTab.peek()));
}

bool InvoiceController::hasMoreFor(int index) const
{
    return m_lists[std::size_t(invoiceTabIndex(index))]->state.hasMore.peek();
}

QCoro::Task<> InvoiceController::loadMore(int index)
{
    RecordList<InvoiceModel>& l = list(index);
    // The list belongs to the controller, so after the await `l` may be touched only once this
    // guard has been checked.
    const core::Lifetime::Guard alive = lifetime().guard();
    const int page = l.state.page.peek();
    co_await l.loadMore();
    if (!alive)
        co_return;
    // A failed page keeps its number, so an error together with an unchanged page means that this
    // load failed. It is only logged.
    if (!l.state.error.peek().isEmpty() && l.state.page.peek() == page)
        qCDebug(lcApp).noquote() << QStringLiteral("InvoiceController.loadMore(%1) error: ").arg(index)
                                 << l.state.error.peek();
}

QCoro::Task<> InvoiceController::fetchTabList(int index)
{
    index = invoiceTabIndex(index);
    RecordList<InvoiceModel>& l = list(index);
    const core::Lifetime::Guard alive = lifetime().guard();
    // Must be built just as the list's own url callback builds page 1, trimming included, because
    // it is compared with answeredUrl() below. If "in" is followed by "inv", the first call finds
    // the address of "inv" there and stays silent.
    const QString url = InvoiceService::listUrl(1, tabQuery(index, clock()()), l.state.searchText.peek().trimmed());
    co_await l.load();
    if (!alive)
        co_return;
    // Only the answer that was taken speaks: a superseded load says nothing.
    if (l.answeredUrl() == url && !l.state.error.peek().isEmpty() && !l.state.isLoading.peek()) {
        qCDebug(lcApp).noquote() << QStringLiteral("InvoiceController._fetchTabList(%1) error: ").arg(index)
                                 << l.state.error.peek();
        customSnackBar(kInvoicesLoadFailed, ToastType::failed);
    }
}

QCoro::Task<> InvoiceController::fetchTabStats(int index)
{
    // The newest call owns the figures. If All takes ticket 1 and Overdue ticket 2, the answer to
    // 1 returns without touching anything, and figuresLoading stays true until 2 is done. The
    // guard is tested before the ticket because the ticket is a member of an object that may be
    // gone.
    const quint64 ticket = ++m_statsTicket;
    const core::Lifetime::Guard alive = lifetime().guard();
    figuresLoading = true;
    figuresError = QString();
    const Result<InvoiceStatsModel> r = co_await InvoiceService::fetchStats(tabQuery(index, clock()()));
    if (!alive || ticket != m_statsTicket)
        co_return;
    if (r.ok()) {
        figures = r.value;
    } else {
        qCDebug(lcApp).noquote() << QStringLiteral("InvoiceController._fetchTabStats(%1) error: ").arg(index)
                                 << r.error;
        customSnackBar(kInvoiceFiguresFailed, ToastType::failed);
        // Another tab's figures are not this one's, and no figures are not 0.
        figures = std::nullopt;
        figuresError = kInvoiceFiguresFailed;
    }
    figuresLoading = false;
}

QCoro::Task<> InvoiceController::loadTab(int index)
{
    // QCoro tasks run as soon as they are called, so both requests are under way before the first
    // await. After the awaits only these local tasks are used, never a member.
    QCoro::Task<> stats = fetchTabStats(index);
    QCoro::Task<> page = fetchTabList(index);
    co_await stats;
    co_await page;
}

// The reload runs under the list's own lifetime, so the screen that asked for it may close
// meanwhile.
void InvoiceController::reloadRegisteredTab()
{
    if (!core::isRegistered<InvoiceController>())
        return;
    if (InvoiceController* list = core::find<InvoiceController>())
        list->lifetime().start(list->fetchTabList(list->currentTab.peek()));
}

QCoro::Task<bool> InvoiceController::deleteInvoice(QString invoiceId)
{
    const EndpointReply reply = co_await InvoiceService::deleteInvoice(invoiceId);
    if (!reply.ok()) {
        qCDebug(lcApp).noquote() << "Invoice delete failed:" << reply.error;
        co_return false;
    }
    // Started but not awaited: the caller gets true before the fresh rows are in.
    reloadRegisteredTab();
    co_return true;
}
