#include "pages/shared/add_leads/compact/add_via_list_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_end/scroll_end.h"
#include "common_widgets/styled_box/styled_box.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/add_via_list_import.h"
#include "controller/contact_list_controller.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/add_leads/compact/picker_parts.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString viaListQuoted(const QString& name)
{
    return u'"' + name + u'"';
}

} // namespace

AddViaListScreen::AddViaListScreen(AddLeadsCallback onImport, QWidget* parent)
    : QWidget(parent)
    , m_onImport(std::move(onImport))
{
    setObjectName(QStringLiteral("addViaListScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#addViaListScreen{background:%1;}").arg(tokens::css(tokens::kSurfaceMuted)));
    if (!m_onImport) {
        const QVariant argument = core::Navigator::instance().arguments();
        if (argument.metaType() == QMetaType::fromType<AddLeadsCallback>())
            m_onImport = argument.value<AddLeadsCallback>();
    }
    if (!m_onImport && core::isRegistered<VendaroV2Controller>())
        m_agent = core::find<VendaroV2Controller>();
    auto& locator = core::ServiceLocator::instance();
    if (locator.isRegistered<ContactListController>()) {
        m_lists = locator.find<ContactListController>();
    } else {
        m_lists = locator.put(std::make_unique<ContactListController>());
        m_ownsLists = true;
    }
    // The home's contact lists load when their tab first shows; this screen
    // may come first.
    if (m_lists && !m_lists->lists.state.wasAskedFor())
        m_lists->lifetime().start(m_lists->fetchContactLists());

    auto* layout = box::column(this, QMargins(0, 0, 0, 0), 0);
    layout->addWidget(CustomAppBar::secondary(
        QStringLiteral("Add via list"), {}, [] { core::Navigator::instance().back(); }, true, this));
    auto* searchBox = new QWidget(this);
    auto* searchLayout = box::column(searchBox, QMargins(16, 12, 16, 8));
    if (m_lists) {
        InlineSearchBar::Options search;
        search.controller = &m_lists->searchController;
        search.hintText = QStringLiteral("Search lists…");
        QPointer<ContactListController> lists = m_lists;
        search.onChanged = [lists](const QString& text) {
            if (lists)
                lists->onSearchChanged(text);
        };
        searchLayout->addWidget(new InlineSearchBar(search, searchBox));
    }
    layout->addWidget(searchBox);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("viaListList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    m_rows = box::column(body, QMargins(16, 4, 16, 20), 8);
    m_scroll->setWidget(body);
    layout->addWidget(m_scroll, 1);
    if (m_lists) {
        QPointer<ContactListController> lists = m_lists;
        scroll_end::onReached(m_scroll->verticalScrollBar(), this, [lists] {
            if (lists)
                lists->lifetime().start(lists->fetchContactLists(true));
        });
    }
    if (m_lists) {
        const auto queue = [this] { queueRebuild(); };
        m_lists->lists.state.rows.changes(m_lifetime, [queue](const auto&) { queue(); });
        m_lists->lists.state.isLoading.changes(m_lifetime, [queue](const auto&) { queue(); });
        m_lists->lists.state.isLoadingMore.changes(m_lifetime, [queue](const auto&) { queue(); });
        m_lists->lists.state.error.changes(m_lifetime, [queue](const auto&) { queue(); });
    }
    rebuild();
}

AddViaListScreen::~AddViaListScreen()
{
    if (m_ownsLists && m_lists)
        core::ServiceLocator::instance().remove<ContactListController>();
}

void AddViaListScreen::queueRebuild()
{
    queueOnce(m_rebuildQueued, this, [this] { rebuild(); });
}

void AddViaListScreen::setState(qint64 listId, ImportState state)
{
    m_states.insert(listId, state);
    queueRebuild();
}

void AddViaListScreen::rebuild()
{
    m_rebuildQueued = false;
    const int kept = m_scroll->verticalScrollBar()->value();
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    QWidget* body = m_scroll->widget();
    const QList<ContactList> lists = m_lists ? m_lists->lists.state.rows.peek() : QList<ContactList>();
    const bool loading = m_lists && m_lists->lists.state.isLoading.peek();
    const QString failed = m_lists ? m_lists->lists.state.error.peek() : QString();
    // A failed load says why with Retry over the lists it keeps, never "No contact lists found".
    if (!failed.isEmpty() && !loading) {
        QPointer<ContactListController> owner = m_lists;
        const compact_list::FailureLine line = compact_list::FailureLine::make(body, [owner] {
            if (owner)
                owner->lifetime().start(owner->fetchContactLists());
        });
        line.show(failed, false);
        m_rows->addWidget(line.box);
    }
    if (loading && lists.isEmpty()) {
        m_rows->addWidget(add_leads_picker::centredSpinner(body));
    } else if (lists.isEmpty() && failed.isEmpty()) {
        m_rows->addWidget(add_leads_picker::centredMessage(QStringLiteral("No contact lists found"), body));
    } else {
        for (const ContactList& list : lists) {
            auto* card = styledBox(QStringLiteral("viaListCard:") + QString::number(list.id),
                QStringLiteral("#viaListCard\\:%2{background:white;border:1px solid %1;"
                               "border-radius:12px;}")
                    .arg(tokens::css(tokens::kBorderGrey))
                    .arg(list.id),
                body);
            auto* row = box::row(card, QMargins(12, 10, 12, 10), 10);
            auto* tile = new QWidget(card);
            tile->setFixedSize(40, 40);
            tile->setAttribute(Qt::WA_StyledBackground, true);
            tile->setStyleSheet(
                QStringLiteral("background:%1;border-radius:8px;border:none;").arg(tokens::css(tokens::kIconTileBlue)));
            auto* tileLayout = box::row(tile, QMargins(0, 0, 0, 0));
            tileLayout->addWidget(
                new MaterialIcon(QStringLiteral("list_alt"), 22, QColor::fromRgba(tokens::kBrandBlue), tile), 0,
                Qt::AlignCenter);
            row->addWidget(tile);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto* name = add_leads_picker::styledLabel(list.listName,
                QStringLiteral("color:%1;font-weight:600;border:none;").arg(tokens::css(tokens::kTextPrimarySlate)),
                card);
            name->setObjectName(QStringLiteral("viaListName"));
            name->setWordWrap(true); // a long name or description wraps and leaves the Import action in view
            texts->addWidget(name);
            auto* count = add_leads_picker::styledLabel(QString::number(list.recordCount)
                    + (list.recordCount == 1 ? QStringLiteral(" contact") : QStringLiteral(" contacts")),
                QStringLiteral("color:%1;font-size:12px;border:none;").arg(tokens::css(tokens::kTextCaptionSlate)),
                card);
            count->setObjectName(QStringLiteral("viaListCount"));
            texts->addWidget(count);
            if (list.listDescription && !list.listDescription->isEmpty()) {
                auto* description = add_leads_picker::styledLabel(*list.listDescription,
                    QStringLiteral("color:%1;font-size:12px;border:none;").arg(tokens::css(tokens::kDisabledText)),
                    card);
                description->setWordWrap(true);
                texts->addWidget(description);
            }
            row->addLayout(texts, 1);
            const ImportState state = importState(list.id);
            const qint64 id = list.id;
            const QString listName = list.listName;
            row->addWidget(add_leads_picker::cardAction(
                { QStringLiteral("Import"), QStringLiteral("Imported"), QStringLiteral("viaListImport"),
                    QStringLiteral("viaListImported"), QStringLiteral("viaListImporting") },
                state == ImportState::loading, state == ImportState::done,
                [this, id, listName] { m_lifetime.start(importList(id, listName)); }, card));
            m_rows->addWidget(card);
        }
        if (m_lists && m_lists->lists.state.isLoadingMore.peek())
            m_rows->addWidget(add_leads_picker::centredSpinner(body));
    }
    m_rows->addStretch(1);
    QPointer<QScrollArea> scroll = m_scroll;
    QTimer::singleShot(0, this, [scroll, kept] {
        if (scroll)
            scroll->verticalScrollBar()->setValue(kept);
    });
}

QCoro::Task<> AddViaListScreen::importList(qint64 listId, QString listName)
{
    if (importState(listId) != ImportState::idle)
        co_return;
    const auto alive = m_lifetime.guard();
    setState(listId, ImportState::loading);
    const QString failed = QStringLiteral("Failed to import from ") + viaListQuoted(listName);
    const add_via_list::ListContacts loaded = co_await add_via_list::loadListContacts(listId);
    if (!alive)
        co_return;
    if (!loaded.loaded) {
        setState(listId, ImportState::idle);
        customSnackBar(failed, ToastType::failed);
        co_return;
    }
    if (loaded.contacts.isEmpty()) {
        setState(listId, ImportState::idle);
        customSnackBar(QStringLiteral("No contacts found in ") + viaListQuoted(listName), ToastType::warning);
        co_return;
    }
    if (m_onImport) {
        const AddLeadsCallback callback = m_onImport;
        const bool ok = co_await callback(loaded.contacts);
        if (!alive)
            co_return;
        setState(listId, ok ? ImportState::done : ImportState::idle);
        if (!ok)
            customSnackBar(failed, ToastType::failed);
        co_return;
    }
    const add_via_list::AgentImport result = co_await add_via_list::importIntoAgent(m_agent, loaded.contacts);
    if (!alive)
        co_return;
    setState(listId, result.ok ? ImportState::done : ImportState::idle);
    if (result.ok)
        customSnackBar(QString::number(result.imported)
                + (result.imported == 1 ? QStringLiteral(" contact") : QStringLiteral(" contacts"))
                + QStringLiteral(" imported from ") + viaListQuoted(listName),
            ToastType::success);
    else
        customSnackBar(failed, ToastType::failed);
}
