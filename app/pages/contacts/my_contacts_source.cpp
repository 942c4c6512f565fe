/*
 * Lets a contacts page work the "my contacts" list through the ContactsSource interface. The
 * adapter keeps no list state of its own: it reads and writes the fields of a controller found in
 * the service locator. Jumping to a page rewinds the controller's paging fields before it fetches,
 * while a filter change just clears the selection and starts a fetch that nobody awaits.
 */
#include "controller/my_contacts_controller.h"
#include "core/service_locator.h"
#include "pages/contacts/contacts_source.h"
#include "utils/toast.h"

#include <QPointer>

namespace {

class MyContactsSource final : public ContactsSource {
public:
    explicit MyContactsSource(MyContactsController* c)
        : m_c(c)
    {
    }

    const core::RxList<ContactData>& items() const override { return m_c->contacts; }
    const core::Rx<bool>& isLoading() const override { return m_c->isLoading; }
    const core::RxList<qint64>& selectedIds() const override { return m_c->selectedIds; }
    core::RxNotifier* totalNotifier() const override { return m_c->totalCount.notifier(); }
    qint64 total() const override { return m_c->totalCount.peek(); }
    int pageSize() const override { return m_c->pageSize.peek(); }

    void toggleSelection(qint64 id) override { m_c->toggleContactSelection(id); }
    void clearSelection() override { m_c->clearSelection(); }
    void setSelection(const QList<qint64>& ids) override { m_c->selectedIds.assign(ids); }

    QCoro::Task<bool> deleteSelected() override
    {
        QPointer<MyContactsController> c(m_c);
        // Counted before the await, since the selection may have changed by the time the answer
        // arrives; it picks the singular or plural toast.
        const qsizetype asked = c->selectedIds.peek().size();
        const bool ok = co_await c->deleteSelectedContacts();
        if (!c)
            co_return false;
        if (ok)
            customSnackBar(asked == 1 ? QStringLiteral("Contact deleted successfully")
                                      : QStringLiteral("Contacts deleted successfully"));
        else if (!c->errorMessage.peek().isEmpty())
            customSnackBar(c->errorMessage.peek(), ToastType::failed);
        co_return ok;
    }

    QCoro::Task<> loadPage(int page, int size) override
    {
        m_c->pageSize = size;
        m_c->clearSelection();
        m_c->contacts.clear();
        // Pages count from 1 here and the controller is set one lower, so page 3 stores 2 before
        // the fetch.
        m_c->currentPage = page - 1;
        m_c->hasMore = true;
        co_await m_c->fetchMyContacts(true);
    }

    ContactFilterController& filter() override { return m_c->filter; }
    void reloadFiltered() override
    {
        m_c->clearSelection();
        QCoro::connect(m_c->fetchMyContacts(), m_c, [] {});
    }
    QObject* owner() const override { return m_c; }

    void search(const QString& text) override { m_c->onSearchChanged(text); }
    QString searchText() const override { return m_c->searchQuery.peek(); }
    QString exportSection() const override { return QStringLiteral("my"); }
    QString filterParams() const override { return m_c->filter.generateFilterParams(); }

private:
    // Not owned; it must outlive this source, as most calls use it unchecked.
    MyContactsController* m_c;
};

} // namespace

// Gives null when the controller is not registered, so the caller has to test the result.
std::unique_ptr<ContactsSource> makeMyContactsSource()
{
    auto* c = core::find<MyContactsController>();
    if (!c)
        return nullptr;
    return std::make_unique<MyContactsSource>(c);
}
