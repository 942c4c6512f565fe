/*
 * Adapts the home controller to the ContactsSource interface, so that a contacts table can work on
 * All Contacts without knowing the controller. Reads return the controller's own observables, and
 * writes go straight to it, so no state is kept here. Deleting adds the toasts, and loading a page
 * resets the list before it fetches.
 */
#include "controller/home_controller.h"
#include "core/service_locator.h"
#include "pages/contacts/contacts_source.h"
#include "utils/toast.h"

#include <QPointer>

namespace {

class HomeContactsSource final : public ContactsSource {
public:
    // The controller is borrowed, not owned, and has to outlive each call made through this
    // object.
    explicit HomeContactsSource(HomeController* h)
        : m_h(h)
    {
    }

    const core::RxList<ContactData>& items() const override { return m_h->contactList; }
    const core::Rx<bool>& isLoading() const override { return m_h->isLoading; }
    const core::RxList<qint64>& selectedIds() const override { return m_h->selectedContactIds; }
    core::RxNotifier* totalNotifier() const override { return m_h->totalContacts.notifier(); }
    qint64 total() const override { return m_h->totalContacts.peek(); }
    int pageSize() const override { return m_h->contactPageSize.peek(); }

    void toggleSelection(qint64 id) override { m_h->toggleContactSelection(id); }
    void clearSelection() override { m_h->clearSelection(); }
    void setSelection(const QList<qint64>& ids) override
    {
        m_h->selectedContactIds.assign(ids);
        // Selection mode follows the list: one id turns it on, an empty list turns it off.
        m_h->isSelectionMode = !ids.isEmpty();
    }

    QCoro::Task<bool> deleteSelected() override
    {
        QPointer<HomeController> h(m_h);
        // Counted before the wait, since the selection may have changed by the time the delete
        // returns. One id gives the singular message, any other count the plural.
        const qsizetype asked = h->selectedContactIds.peek().size();
        const bool ok = co_await h->deleteSelectedContacts();
        // The controller can disappear during the wait. Its error text cannot be read then, so the
        // result is false and no toast is shown.
        if (!h)
            co_return false;
        // The controller keeps its outcome in its error text; the user hears it here.
        if (ok)
            customSnackBar(asked == 1 ? QStringLiteral("Contact deleted successfully")
                                      : QStringLiteral("Contacts deleted successfully"));
        else if (!h->contactActionError.peek().isEmpty())
            customSnackBar(h->contactActionError.peek(), ToastType::failed);
        co_return ok;
    }

    QCoro::Task<> loadPage(int page, int size) override
    {
        // Size and page are both written before the request, and the old rows and selection are
        // gone by then, so rows of two pages never mix.
        m_h->contactPageSize = size;
        m_h->clearSelection();
        m_h->contactList.clear();
        m_h->contactPage = page;
        co_await m_h->getContactData({ .loadMore = true });
    }

    ContactFilterController& filter() override { return m_h->contactFilter; }
    void reloadFiltered() override
    {
        m_h->clearSelection();
        // Starts the fetch without waiting for it; the result is ignored, and callers see the new
        // rows through items().
        QCoro::connect(m_h->getContactData(), m_h, [](bool) {});
    }
    QObject* owner() const override { return m_h; }

    void search(const QString& text) override { m_h->onSearchChanged(text); }
    QString searchText() const override { return m_h->contactSearchQuery.peek(); }
    QString exportSection() const override { return QStringLiteral("all"); }
    QString filterParams() const override { return m_h->contactFilter.generateFilterParams(); }

private:
    HomeController* m_h;
};

} // namespace

// Returns null when there is no home controller, so callers must test the result before using it.
std::unique_ptr<ContactsSource> makeHomeContactsSource()
{
    auto* h = core::find<HomeController>();
    if (!h)
        return nullptr;
    return std::make_unique<HomeContactsSource>(h);
}
