/*
 * Holds an option list in `items` and a searched copy in `filteredItems`. An edit that is to be
 * sent changes `items`, brings the copy in line and restarts a timer, whose timeout sends the
 * whole list. Edits need a finished loadData, which sends a waiting edit before it loads. A
 * generation counter drops the answer of a load that a newer load or the end of the session has
 * overtaken. A good send makes the feature showing the list fetch it again.
 */
#include "controller/sub_category_controller.h"

#include "controller/auth_controller.h"
#include "controller/deals_controller.h"
#include "controller/home_options.h"
#include "controller/leads_controller.h"
#include "core/service_locator.h"
#include "models/customization/customization_list.h"
#include "service/customization_service.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace {

// The options the server itself treats as fixed.
bool markedRestricted(CustomizationSubCategory list, CustomizationCategory section, const DropdownOptionModel& o)
{
    // The whole label is compared, ignoring case: "Interested" among the call remarks matches in
    // the contacts section only, and "Not interested" never does.
    const QString label = o.label.toLower();
    return (list == CustomizationSubCategory::leadStage && label == QLatin1String("qualified"))
        || (list == CustomizationSubCategory::callRemark && section == CustomizationCategory::contacts
            && label == QLatin1String("interested"));
}

// The feature that shows a list reads it again after a good send.
void reloadFeature(CustomizationSubCategory list)
{
    using L = CustomizationSubCategory;
    // A feature whose controller is not found is skipped. The owner is the context of the
    // connection, and the empty callback means the result is not used here.
    const auto reload = [](auto* owner, auto fetch) {
        if (owner)
            QCoro::connect((owner->*fetch)(), owner, [] {});
    };
    auto* home = HomeOptions::find();
    auto* leads = core::find<LeadsController>();
    auto* deals = core::find<DealsController>();
    switch (list) {
    case L::callRemark:
        if (home)
            QCoro::connect(home->fetchCallRemarkFromApi(), home, [](const QString&) {});
        break;
    case L::callStatus:
        if (home)
            QCoro::connect(home->fetchCallStatusFromApi(), home, [](const QString&) {});
        break;
    case L::leadStage:
        reload(leads, &LeadsController::fetchLeadStages);
        break;
    case L::leadCallRemark:
        reload(leads, &LeadsController::fetchCallRemarks);
        break;
    case L::dealStage:
        reload(deals, &DealsController::fetchDealStages);
        break;
    case L::referralSource:
        reload(deals, &DealsController::fetchReferralSources);
        break;
    case L::dealType:
        reload(deals, &DealsController::fetchDealTypes);
        break;
    case L::dealPipeline:
        reload(deals, &DealsController::fetchPipelines);
        break;
    // Lists without a case above have no feature to reload.
    default:
        break;
    }
}

// Makes each option's order equal its position, copying only those that differ: orders 0, 2, 3
// left by a deletion become 0, 1, 2.
QList<DropdownOptionModel> renumbered(QList<DropdownOptionModel> options)
{
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options[i].order != i)
            options[i] = options[i].copyWith({ .order = i });
    return options;
}

} // namespace

SubCategoryController::SubCategoryController()
    : m_service(std::make_unique<CustomizationService>())
{
    m_syncTimer.setSingleShot(true);
    m_syncTimer.setInterval(kSyncDelayMs);
    // The result is dropped because performSync reports a refusal itself.
    connect(&m_syncTimer, &QTimer::timeout, this, [this] { QCoro::connect(performSync(), this, [](bool) {}); });
    if (auto* auth = core::find<AuthController>())
        connect(auth, &AuthController::sessionEnded, this, [this] {
            // Another user signs in next: nothing of this one's lists is kept or sent.
            m_syncTimer.stop();
            // A load still on its way then finds a different generation and drops its answer, so
            // it cannot refill the lists cleared here.
            ++m_loadGeneration;
            clearList();
            m_type.reset();
        });
}

SubCategoryController::~SubCategoryController() = default;

void SubCategoryController::onClose()
{
    flushPending();
}

void SubCategoryController::clearList()
{
    // `m_type` is left as it is; with `m_loaded` false, neither performSync nor flushPending sends
    // the emptied list.
    m_loaded = false;
    items.clear();
    filteredItems.clear();
}

QCoro::Task<> SubCategoryController::loadData(CustomizationSubCategory list, CustomizationCategory section)
{
    // A change still waiting belongs to the list it was made on.
    if (m_syncTimer.isActive()) {
        // Stopped first so that the timeout does not send the same edits a second time. If the
        // send is refused, performSync may reload the old list before this load goes on.
        m_syncTimer.stop();
        QPointer<SubCategoryController> guard(this);
        co_await performSync();
        if (!guard)
            co_return;
    }
    QPointer<SubCategoryController> self(this);
    // With two loads in flight, the first holds 1 and the second 2. The first answer finds 1
    // against 2 and returns without touching `isLoading`, which now belongs to the second.
    const int generation = ++m_loadGeneration;
    // Reloading the same list keeps its options on screen meanwhile. An unset `m_type` differs
    // from every list, so a first load clears too.
    if (m_type != list)
        clearList();
    // Even a reload of the same list blocks edits and sends until its answer is in.
    m_loaded = false;
    m_type = list;
    m_section = section;
    isLoading = true;
    const auto result = co_await m_service->fetchSubCategoryData(list);
    if (!self || generation != m_loadGeneration)
        co_return;
    if (!result.ok()) {
        qCDebug(lcApp) << "Error loading customization data: " << result.error;
        // Also drops options kept on screen during a reload, so they cannot be edited or sent
        // after a failed load.
        clearList();
        loadError = result.error;
        isLoading = false;
        co_return;
    }
    QList<DropdownOptionModel> options = *result.value;
    // The mark is only ever added; a restriction the server sent itself stays.
    for (DropdownOptionModel& o : options)
        if (markedRestricted(list, section, o))
            o = o.copyWith({ .isRestricted = true });
    // Stable, so options that share an order keep the server's sequence.
    std::stable_sort(options.begin(), options.end(),
        [](const DropdownOptionModel& a, const DropdownOptionModel& b) { return a.order < b.order; });
    items.assign(options);
    filteredItems.assign(options);
    m_loaded = true;
    loadError = QString();
    isLoading = false;
}

void SubCategoryController::onSearchChanged(const QString& text)
{
    if (text.isEmpty()) {
        filteredItems.assign(items.peek());
        return;
    }
    // Both sides are lowercased, and the text may stand anywhere in the label.
    const QString needle = text.toLower();
    QList<DropdownOptionModel> shown;
    for (const DropdownOptionModel& o : items.peek())
        if (o.label.toLower().contains(needle))
            shown.append(o);
    filteredItems.assign(shown);
}

void SubCategoryController::refilter()
{
    onSearchChanged(searchController.text());
}

void SubCategoryController::scheduleSync()
{
    // Starting a running timer restarts it, so edits at 0, 300 and 600 ms lead to one send at 1100
    // ms.
    m_syncTimer.start();
}

QString SubCategoryController::refusal(const QString& label, std::optional<qint64> editing) const
{
    // Tested before isReady(), which is false during a load as well and would give the wrong
    // reason.
    if (isLoading.peek())
        return QStringLiteral("The options are still loading, try again in a moment");
    if (!isReady())
        return QStringLiteral("The options could not be loaded: nothing was changed");
    if (editing) // an edit keeps the option's value
        return {};
    // The derived value is compared, not the label, so two different labels that yield the same
    // value also clash.
    const QString value = customization::valueOfLabel(label);
    const auto& current = items.peek();
    if (std::any_of(current.begin(), current.end(), [&](const DropdownOptionModel& o) { return o.value == value; }))
        return QStringLiteral("\u201C%1\u201D is already in the list").arg(label);
    return {};
}

bool SubCategoryController::addItem(const QString& colorHex, const QString& label)
{
    // A repeated value is not tested here; refusal() answers that beforehand.
    if (!isReady())
        return false;
    const auto& current = items.peek();
    // One above the largest id held, or 1 for an empty list: ids 3 and 7 give 8.
    qint64 id = 1;
    for (const DropdownOptionModel& o : current)
        id = std::max(id, o.id + 1);
    DropdownOptionModel option;
    option.id = id;
    option.value = customization::valueOfLabel(label);
    option.label = label;
    option.colorHex = colorHex;
    // After the largest order held: the server's lists need not count from 0.
    qint64 order = 0;
    // Orders 2 and 5 give 6. An order already at the type's maximum is passed over, since adding
    // one would overflow.
    for (const DropdownOptionModel& o : current)
        if (o.order < std::numeric_limits<qint64>::max())
            order = std::max(order, o.order + 1);
    option.order = order;
    option.isDefault = false;
    option.isHidden = false;
    option.isRestricted = false;
    // A new option belongs where the list's others do: their field and business, of the server's types.
    if (!current.isEmpty()) {
        option.customField = current.front().customField;
        option.business = current.front().business;
        option.businessAsSent = current.front().businessAsSent;
    }
    items.append(option);
    refilter();
    scheduleSync();
    return true;
}

bool SubCategoryController::editItem(const QString& colorHex, qint64 id, const QString& label)
{
    if (!isReady())
        return false;
    const auto& current = items.peek();
    const auto it
        = std::find_if(current.begin(), current.end(), [id](const DropdownOptionModel& o) { return o.id == id; });
    if (it == current.end())
        return false;
    // Nothing differs, so the edit counts as done and no send is scheduled.
    if (it->label == label && it->colorHex == colorHex)
        return true;
    // Only label and colour change; the option keeps its value even when the new label would yield
    // another.
    items.replace(it - current.begin(), it->copyWith({ .label = label, .colorHex = colorHex }));
    refilter();
    scheduleSync();
    return true;
}

void SubCategoryController::deleteItem(qint64 id)
{
    if (!isReady())
        return;
    QList<DropdownOptionModel> next = items.peek();
    next.removeIf([id](const DropdownOptionModel& o) { return o.id == id; });
    items.assign(renumbered(std::move(next)));
    refilter();
    scheduleSync();
    customSnackBar(QStringLiteral("Deleted successfully"), ToastType::success);
}

void SubCategoryController::toggleHidden(qint64 id)
{
    if (!isReady())
        return;
    // Both lists are changed in place instead of refiltering, which leaves the other shown rows
    // untouched. An option the search hides is simply not found in the second list. An unset
    // `isHidden` counts as false, so the first toggle hides.
    for (core::RxList<DropdownOptionModel>* list : { &items, &filteredItems }) {
        const auto& current = list->peek();
        const auto it
            = std::find_if(current.begin(), current.end(), [id](const DropdownOptionModel& o) { return o.id == id; });
        if (it != current.end())
            list->replace(it - current.begin(), it->copyWith({ .isHidden = !it->isHidden.value_or(false) }));
    }
    scheduleSync();
}

void SubCategoryController::setDefaultItem(qint64 id)
{
    if (!isReady())
        return;
    const auto& current = items.peek();
    const auto firstDefault = std::find_if(
        current.begin(), current.end(), [](const DropdownOptionModel& o) { return o.isDefault.value_or(false); });
    // Choosing the option that is already the default schedules no send.
    if (firstDefault != current.end() && firstDefault->id == id)
        return;
    QList<DropdownOptionModel> next = current;
    // The old default is cleared in the same pass, so both changes go out in one send. Options
    // with `isDefault` unset stay unset.
    for (DropdownOptionModel& o : next) {
        if (o.id == id)
            o = o.copyWith({ .isDefault = true });
        else if (o.isDefault.value_or(false))
            o = o.copyWith({ .isDefault = false });
    }
    items.assign(next);
    refilter();
    scheduleSync();
}

void SubCategoryController::reorder(int oldIndex, int newIndex)
{
    if (!isReady())
        return;
    // The drop position is counted with the dragged row still in place: moving row 0 behind row 2
    // reports 3, which becomes 2 once the row is taken out.
    if (newIndex > oldIndex)
        --newIndex;
    QList<DropdownOptionModel> shown = filteredItems.peek();
    if (oldIndex == newIndex || oldIndex < 0 || oldIndex >= shown.size() || newIndex < 0 || newIndex >= shown.size())
        return;
    shown.move(oldIndex, newIndex);
    // The shown options take the places the shown options held in the whole
    // list, in their new order; the options the search hides keep theirs.
    QList<DropdownOptionModel> whole = items.peek();
    // With A B C D held and a search showing B D, dragging D first gives D B. The places are 1 and
    // 3, so the whole list becomes A D C B.
    QList<qsizetype> places;
    for (qsizetype i = 0; i < whole.size(); ++i)
        if (std::any_of(shown.begin(), shown.end(), [&](const DropdownOptionModel& o) { return o.id == whole[i].id; }))
            places.append(i);
    // Bounded by both lists, as a shown option whose id is not in `items` has no place there.
    for (qsizetype k = 0; k < places.size() && k < shown.size(); ++k)
        whole[places[k]] = shown[k];
    items.assign(renumbered(std::move(whole)));
    refilter();
    // Every role's new order is sent: one kept only on screen would be lost
    // on leaving the page. A refused send puts the server's order back.
    scheduleSync();
}

void SubCategoryController::toggleActions(qint64 id)
{
    // Works on the filtered copy alone and schedules no send; a later refilter builds the rows
    // from `items` again.
    QList<DropdownOptionModel> shown = filteredItems.peek();
    // Calling begin() on the non-const copy detaches it from the shared data, so `it` stays valid
    // for the write after the loop.
    const auto it = std::find_if(shown.begin(), shown.end(), [id](const DropdownOptionModel& o) { return o.id == id; });
    if (it == shown.end())
        return;
    // Closes the other rows, leaving at most one open.
    for (DropdownOptionModel& o : shown)
        if (o.id != id && o.showActions)
            o = o.copyWith({ .showActions = false });
    *it = it->copyWith({ .showActions = !it->showActions });
    filteredItems.assign(shown);
}

QString SubCategoryController::imageSelector(CustomizationSubCategory list)
{
    return customization::emptyImage(list);
}

QCoro::Task<bool> SubCategoryController::syncImmediate()
{
    // The send below carries the waiting edits, so the timer must not send them again.
    m_syncTimer.stop();
    co_return co_await performSync();
}

void SubCategoryController::flushPending()
{
    // A running timer is the sign of unsent edits.
    if (!m_syncTimer.isActive() || !m_loaded || !m_type)
        return;
    m_syncTimer.stop();
    // Sent on its own: the controller may be gone before the answer.
    const CustomizationSubCategory list = *m_type;
    // Captures nothing on purpose: captures would live in the lambda object, which ends with this
    // method, while parameters are copied into the coroutine and last until the answer. It also
    // uses a service of its own, since `m_service` goes with the controller.
    auto send = [](CustomizationSubCategory l, QList<DropdownOptionModel> options) -> QCoro::Task<> {
        const auto result = co_await CustomizationService().updateSubCategoryData(l, std::move(options));
        if (result.ok())
            reloadFeature(l);
        else
            customSnackBar(QStringLiteral("The %1 options were not saved: %2")
                               .arg(customization::title(l).toLower(), result.error),
                ToastType::failed);
    };
    // The application is the context because it outlives this controller.
    QCoro::connect(send(list, items.peek()), QCoreApplication::instance(), [] {});
}

QCoro::Task<bool> SubCategoryController::performSync()
{
    if (!m_loaded || !m_type) {
        qCDebug(lcApp) << "Error syncing customization data: the list has not loaded";
        co_return false;
    }
    QPointer<SubCategoryController> self(this);
    // Copied before the await, since another loadData may change the members while the send is on
    // its way.
    const CustomizationSubCategory list = *m_type;
    const CustomizationCategory section = m_section;
    // Sends `items`, not the searched copy: options hidden by the search must go along, as the
    // send replaces the server's list.
    const auto result = co_await m_service->updateSubCategoryData(list, items.peek());
    // With the controller gone, only the result is handed back; no message or reload follows.
    if (!self)
        co_return result.ok();
    // The reload below runs only while this list is still the current one and no newer edit waits
    // on the timer; loadData would send that edit first. The result stays false even when the
    // reload works.
    if (!result.ok()) {
        qCDebug(lcApp) << "Error syncing customization data: " << result.error;
        customSnackBar(
            QStringLiteral("The %1 options were not saved: %2").arg(customization::title(list).toLower(), result.error),
            ToastType::failed);
        // The screen shows what the server kept, not edits it refused.
        if (m_type == list && !m_syncTimer.isActive())
            co_await loadData(list, section);
        co_return false;
    }
    reloadFeature(list);
    qCDebug(lcApp) << "Sync successful for : " << customization::enumName(list);
    co_return true;
}
