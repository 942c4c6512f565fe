#pragma once

// The frame a phone-width list is made of: the selection bar that stands in
// for the search while rows are chosen, the scrolling column under the
// pull-to-refresh, the failure line with its retry, the list count and the
// live delete question. A screen adds its own search, chips, placeholder,
// empty state and rows to `layout`, and draws its rows in `sync`.
//
// Where the screen's list is a `core::ListState`, `watch` queues a redraw on
// every change of it and `showState` sets what follows from it: the
// selection bar and its count, the placeholder while the first page loads,
// the failure line (never the empty state) when the last load failed, the
// empty state only when nothing is held and nothing failed, the count and
// the pull-up. Redraws are queued, so several changes in a row draw once.
//
// The frame lives inside the screen's private state; every callback it
// starts is bound to `owner`. Everything runs on the UI thread.

#include "core/list_state.h"
#include "core/observable.h"
#include "core/refresh_controller.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class AppSmartRefresh;
class CommonListCountSortWidget;
class EmptyStateWidget;
class InlineSearchBar;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TextEditingController;

namespace core {
class Lifetime;
}

namespace compact_list {

// "N Selected", "Delete (N)" and "Cancel", with "+  Add To List" under them
// where the list can be added to a saved list. A list with words of its own
// sets its texts ("3 template(s) selected", a plain "Delete").
class SelectionBar : public QWidget {
public:
    struct Texts {
        std::function<QString(qsizetype n)> count; // none: "N Selected"
        std::function<QString(qsizetype n)> deleteLabel; // none: "Delete (N)", "Delete" for none
    };

    SelectionBar(bool withAddToList, QWidget* parent);

    // Takes effect with the next `setCount`.
    void setTexts(Texts texts);
    void setCount(qsizetype n);

    QLabel* count = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* addToList = nullptr;

private:
    Texts m_texts;
};

struct Frame {
    QWidget* owner = nullptr;
    RefreshController refresh;
    AppSmartRefresh* smart = nullptr;
    QWidget* column = nullptr;
    QVBoxLayout* layout = nullptr;
    SelectionBar* selection = nullptr;
    InlineSearchBar* search = nullptr;
    QWidget* shimmer = nullptr;
    QWidget* empty = nullptr;
    // The failure line ("compactListError"), its text and its "Retry".
    QWidget* failure = nullptr;
    QLabel* failureText = nullptr;
    QPushButton* retry = nullptr;
    CommonListCountSortWidget* count = nullptr;
    QWidget* rows = nullptr;
    QVBoxLayout* rowsLayout = nullptr;
    bool queued = false;
    QString drawnKey;
    int drawnVersion = 0;
    // Draws the screen from its state; run by `queue`.
    std::function<void()> sync;

    // The scrolling column in `q`'s layout under the pull-to-refresh:
    // `onRefresh` for a pull down, `onLoading` for a pull up.
    void build(QWidget* q, std::function<void()> onRefresh, std::function<void()> onLoading);
    // The selection bar at the top of the column; its "Cancel" clears the
    // selection of `state` when one is given.
    SelectionBar* addSelectionBar(bool withAddToList, core::ListStateBase* state = nullptr);
    // The failure line: the short text of the last failed load and "Retry".
    QWidget* addFailure(std::function<void()> onRetry);
    // The list count ("12 Companies"), from `total`.
    CommonListCountSortWidget* addCount(std::function<QString()> total, const QString& noun);
    // The column that holds the rows, under everything added before it.
    void addRows();

    // Whether rows of these records in this selection differ from the drawn ones.
    template <class Row> bool changedRows(const QList<Row>& records, bool selecting, const QList<qint64>& chosen)
    {
        QList<qint64> ids;
        for (const Row& r : records)
            ids << core::recordIdOf(r);
        return changedIds(ids, selecting, chosen);
    }
    bool changedIds(const QList<qint64>& ids, bool selecting, const QList<qint64>& chosen);
    // Forces the next `changedRows` to answer true (the records' contents changed).
    void invalidateRows() { ++drawnVersion; }
    void clearRows();
    // Runs `sync` once the events in hand are handled.
    void queue();

    // Queues a redraw on every change of `state` for as long as `lifetime`.
    void watch(const core::ListStateBase& state, core::Lifetime& lifetime);
    // Shows the frame's parts as `state` says (see the top of this file).
    void showState(const core::ListStateBase& state);

    // The inline search over `controller`; a filter button when `onFilter` is given.
    InlineSearchBar* makeSearch(TextEditingController* controller, std::function<void(const QString&)> onChanged,
        std::function<void()> onFilter);
    EmptyStateWidget* makeEmpty(const QString& imagePath, const QString& title, const QString& description,
        const QString& button, std::function<void()> onButton);
};

// The failure state of a compact list or record screen ("compactListError"):
// a cloud picture, the short text of its last failed load
// ("compactListErrorText") and the filled "Retry" ("compactListRetry"),
// hidden until a load fails. Shown for a failure
// whether rows are held or not; the empty state never shows for one.
struct FailureLine {
    QWidget* box = nullptr;
    QLabel* text = nullptr;
    QPushButton* retry = nullptr;

    static FailureLine make(QWidget* parent, std::function<void()> onRetry);
    // A screen's whole body when its one load failed ("compactFailureState"):
    // the line, shown with `error`, centred in the room it is given.
    static QWidget* page(const QString& error, std::function<void()> onRetry, QWidget* parent = nullptr);
    // Shows `error` (hidden when empty or while `loading`).
    void show(const QString& error, bool loading) const;
};

// The live delete question ("Delete Companies", "Delete Teams"): its text
// follows the selection while it is open; true for "Delete".
QCoro::Task<bool> askDelete(const QString& title, const core::RxList<qint64>* selection, QString (*text)(qsizetype));

} // namespace compact_list
