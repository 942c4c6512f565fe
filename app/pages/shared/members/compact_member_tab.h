#pragma once

// The records tab of a compact member screen (business, partners, teams,
// roles): the list frame with its pull-to-refresh and load-more, the
// selection bar (its delete, cancel, "+  Add To List" and the bordered
// actions under it), the search with its filter button, the applied filters'
// chips, the placeholder, the empty state, the failure line, the count and
// the rows. The subclass names its parts and draws its rows; the tab keeps
// them shown as the list's state says. Its parts are named after the tab's
// prefix ("businessCompactTab", "businessSearch", "businessChips", …).
//
// `CompactRecordListsScreen` is the screen of such a tab beside the saved
// lists of its records (business, partners).

#include "common_model/applied_filter.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "core/lifetime.h"
#include "core/list_state.h"
#include "core/observable.h"
#include "pages/shared/members/compact_member_screen.h"
#include "pages/shared/members/compact_source_list_screen.h"
#include "pages/shared/members/compact_tabbed_screen.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class AppliedFiltersList;
class SourceListController;
class TextEditingController;

namespace core {
class Controller;
}

class CompactMemberTab : public QWidget {
public:
    struct Parts {
        QString prefix; // "business"
        core::Controller* controller = nullptr;
        core::ListStateBase* state = nullptr; // the controller's list
        core::Rx<QString>* search = nullptr; // the controller's search, the bar's first text
        bool followSearch = true; // the bar shows the controller's search as it changes
        bool addToList = false; // the selection bar's "+  Add To List" (`addToList()`)
        QList<compact_member::BarAction*> actions; // live while any row is chosen
        int actionSpacing = 8;
        std::function<void()> openFilters; // none: a plain search bar
        core::RxList<AppliedFilter>* chips = nullptr; // none: no chips
        core::Rx<bool>* chipsShown = nullptr; // none: shown while any filter applies
        QString emptyPicture;
        QString emptyTitle;
        QString emptyButton; // none: no button
        std::function<void()> onEmptyButton; // none: the list reloads
        std::function<QString()> count;
        QString countNoun; // "All Business"
    };

protected:
    explicit CompactMemberTab(QWidget* parent = nullptr);
    ~CompactMemberTab() override;

    // Builds the frame from `parts` and draws it.
    void build(Parts parts);

    // A first page (`more` false) or the next one; false when it failed.
    virtual QCoro::Task<bool> load(bool more) = 0;
    virtual void searchChanged(const QString& text) = 0;
    virtual QCoro::Task<> deleteFlow() = 0;
    virtual QCoro::Task<> addToList() { co_return; }
    virtual void removeChip(const QString& key, const QVariant& value);
    virtual void clearChips() { }
    // Draws the rows into `m_f.rowsLayout` (the old ones gone) when the rows
    // held or the selection changed.
    virtual void fillRows() = 0;
    // What the tab shows beyond the frame's state, before the rows are drawn.
    virtual void syncMore() { }

    // In selection a tap chooses the row, else it opens `route` with the row's id.
    std::function<void()> tapOf(qint64 id, const QString& route) const;
    // A long press starts the selection with the row; while selecting it
    // chooses the row too unless `onlyToStart`.
    std::function<void()> longPressOf(qint64 id, bool onlyToStart = false) const;
    // A task that answers true once `task` ends.
    static QCoro::Task<bool> ended(QCoro::Task<> task);

private:
    void sync();

    Parts m_parts;
    QPointer<core::Controller> m_owner;
    TextEditingController* m_search = nullptr;

protected:
    compact_list::Frame m_f;
    AppliedFiltersList* m_chips = nullptr;
    core::Lifetime m_lifetime { this };
};

class CompactRecordListsScreen : public CompactTabbedScreen {
protected:
    struct Records {
        core::Controller* controller = nullptr;
        core::ListStateBase* state = nullptr;
        std::function<void()> toggleSelectionMode;
        std::function<void()> clearSearch;
        QString addRoute; // "/add-new-business"
    };

    explicit CompactRecordListsScreen(QWidget* parent);
    ~CompactRecordListsScreen() override;

    // `setup` names the screen and its tabs; the rest is the records' and the lists'.
    void buildWithLists(Setup setup, Records records, QWidget* recordsTab, SourceListController* lists,
        CompactSourceListsTab::Texts texts);

private:
    Records m_records;
    QPointer<core::Controller> m_owner;
    QPointer<SourceListController> m_lists;
    core::Lifetime m_lifetime { this };
};
