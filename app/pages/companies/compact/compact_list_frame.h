/*
 * Builds the parts of a company tab and decides when its rows have to be drawn again. `build` must
 * run first, since it makes the column that `addRows`, `makeSearch` and `makeEmpty` hang their
 * widgets on. Redraws are asked for through `queue`, which runs the caller's `sync` once from the
 * event loop; in such a pass `changedRows` tells whether the records or the selection differ from
 * the last drawing, and `clearRows` empties the column for new cards. The widgets belong to Qt's
 * parent tree, and the frame keeps plain pointers to them.
 */
#pragma once

// The pieces the phone-width company lists are made of: the selection bar,
// the scrolling column under the pull-to-refresh, the live delete question
// and the company card with its gestures. Shared by the company tabs and
// the master company list only.

#include "common_widgets/app_list_footer/app_list_footer.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "core/observable.h"
#include "core/refresh_controller.h"
#include "common_widgets/profile/profile_widgets.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

class CompanyCommonList;
struct CompanyData;

namespace compact_company_tabs {

// The bar that stands in for the search while rows are chosen.
class SelectionBar : public QWidget {
public:
    // Only lays the bar out: clicks are left to the caller, who connects the public buttons. The
    // count label stays blank until the first `setCount`, which also sets the enabled state and
    // colours, so call it before the bar is shown.
    SelectionBar(bool withAddToList, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("companySelectionBar"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(16, 8, 16, 8);
        v->setSpacing(8);
        auto* row = new QHBoxLayout;
        count = profile::label(QString(), 14, 600, 0xFF1B1B1B);
        count->setObjectName(QStringLiteral("selectionCount"));
        row->addWidget(count, 1);
        deleteButton = new QPushButton(QStringLiteral("Delete"), this);
        deleteButton->setObjectName(QStringLiteral("selectionDelete"));
        deleteButton->setFlat(true);
        deleteButton->setCursor(Qt::PointingHandCursor);
        row->addWidget(deleteButton);
        cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
        cancelButton->setObjectName(QStringLiteral("selectionCancel"));
        cancelButton->setFlat(true);
        cancelButton->setCursor(Qt::PointingHandCursor);
        QPalette grey = cancelButton->palette();
        grey.setColor(QPalette::ButtonText, QColor::fromRgba(0xFF677489));
        cancelButton->setPalette(grey);
        row->addWidget(cancelButton);
        v->addLayout(row);
        if (withAddToList) {
            addToList = new QPushButton(QStringLiteral("+  Add To List"), this);
            addToList->setObjectName(QStringLiteral("selectionAddToList"));
            addToList->setCursor(Qt::PointingHandCursor);
            addToList->setMinimumHeight(40);
            v->addWidget(addToList);
        }
    }

    void setCount(qsizetype n)
    {
        // Zero is a valid count here. With 3 rows the bar reads "3 Selected" and "Delete (3)";
        // with none it reads "0 Selected" and a plain, disabled "Delete".
        count->setText(QString::number(n) + QStringLiteral(" Selected"));
        deleteButton->setText(
            n >= 1 ? QStringLiteral("Delete (") + QString::number(n) + u')' : QStringLiteral("Delete"));
        deleteButton->setEnabled(n >= 1);
        QPalette red = deleteButton->palette();
        red.setColor(QPalette::ButtonText, QColor::fromRgba(n >= 1 ? tokens::kDangerRed : 0xFFBDBDBD));
        deleteButton->setPalette(red);
        // Null when the bar was made without the list button, so every use needs this check.
        if (addToList) {
            addToList->setEnabled(n >= 1);
            addToList->setStyleSheet(n >= 1
                    ? QStringLiteral(
                        "QPushButton { background: #2196F3; color: white; border: none; border-radius: 8px; }")
                    : QStringLiteral(
                        "QPushButton { background: #E5E7EB; color: #9E9E9E; border: none; border-radius: 8px; }"));
        }
    }

    QLabel* count = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* addToList = nullptr;
};

// The scrolling column every tab is made of: its top bar, the placeholder
// or empty state, the count line and the rows, under the pull-to-refresh.
struct Frame {
    QWidget* owner = nullptr;
    // `build` hands out this member's address and `queue` captures the frame itself, so a Frame
    // has to stay at one place in memory once it is in use.
    RefreshController refresh;
    AppSmartRefresh* smart = nullptr;
    QWidget* column = nullptr;
    QVBoxLayout* layout = nullptr;
    // The pointers from here to `count` stay null until the tab sets them: `makeSearch` and
    // `makeEmpty` return their widget without storing it or adding it to `layout`.
    SelectionBar* selection = nullptr;
    InlineSearchBar* search = nullptr;
    QWidget* shimmer = nullptr;
    QWidget* empty = nullptr;
    CommonListCountSortWidget* count = nullptr;
    QWidget* rows = nullptr;
    QVBoxLayout* rowsLayout = nullptr;
    // True while a `sync` pass is waiting in the event loop.
    bool queued = false;
    // The key of the rows last drawn. It starts empty while a real key starts with "s" or "n", so
    // the first `changedRows` answers true even for an empty list.
    QString drawnKey;
    int drawnVersion = 0;
    // Must be set before a queued pass runs, because calling an empty std::function throws.
    std::function<void()> sync;

    void build(QWidget* q, std::function<void()> onRefresh, std::function<void()> onLoading)
    {
        owner = q;
        // `q` must not have a layout yet: Qt does not replace an existing one this way.
        auto* outer = new QVBoxLayout(q);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("companyTabScroll"));
        // Lets the column follow the viewport's width, so cards wrap or shrink to fit; the
        // sideways scroll bar is switched off below.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        column = new QWidget;
        column->setObjectName(QStringLiteral("companyTabColumn"));
        layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        scroll->setWidget(column);
        smart = new AppSmartRefresh(
            scroll, &refresh, true, std::move(onRefresh), std::move(onLoading), new AppListFooter, q);
        outer->addWidget(smart, 1);
    }

    void addRows()
    {
        rows = new QWidget(column);
        rows->setObjectName(QStringLiteral("companyTabRows"));
        rowsLayout = new QVBoxLayout(rows);
        rowsLayout->setContentsMargins(16, 4, 16, 12);
        rowsLayout->setSpacing(8);
        layout->addWidget(rows);
        // The stretch takes the spare height, which keeps a short list at the top. It comes last,
        // so widgets meant to stand above the rows have to be added to `layout` before this call.
        layout->addStretch(1);
    }

    // Whether rows of these records in this selection differ from the drawn ones.
    template <class Row> bool changedRows(const QList<Row>& records, bool selecting, const QList<qint64>& chosen)
    {
        QList<qint64> ids;
        for (const Row& r : records)
            ids << r.id;
        // The key holds the mode, the ids in order and a star on each chosen one. Records 5 and 7
        // with 7 chosen while selecting give "s,5 ,7*", followed by the hash of the ids, "#" and
        // the version. A new order, a toggled row or a change of mode therefore all count as a
        // change.
        QString key = selecting ? QStringLiteral("s") : QStringLiteral("n");
        for (qint64 id : ids)
            key += u',' + QString::number(id) + (chosen.contains(id) ? u'*' : u' ');
        // Record contents may change under the same ids (a refresh): compare them too.
        key += QString::number(qHash(ids)) + u'#' + QString::number(drawnVersion);
        if (key == drawnKey)
            return false;
        // Storing the key makes this a question to ask once per pass: a second call with the same
        // input answers false, so a caller that gets true has to redraw.
        drawnKey = key;
        return true;
    }
    // Forces the next `changedRows` to answer true (the records' contents changed).
    void invalidateRows() { ++drawnVersion; }

    void clearRows()
    {
        // Taking index 0 each time empties the layout, as the remaining items move up. The stretch
        // under the rows is in `layout`, so it survives.
        while (QLayoutItem* item = rowsLayout->takeAt(0)) {
            if (item->widget()) {
                // `deleteLater` leaves a card alive until control is back in the event loop, since
                // its own click may have led here; hiding it takes it off the screen at once.
                item->widget()->hide();
                item->widget()->deleteLater();
            }
            // `takeAt` passes the layout item to the caller, and deleting the item does not delete
            // its widget.
            delete item;
        }
    }

    void queue()
    {
        // Several changes in one turn of the event loop share a single pass.
        if (queued)
            return;
        queued = true;
        // With `owner` as the context, Qt drops the call if the tab is destroyed first.
        QTimer::singleShot(0, owner, [this] {
            // Cleared before `sync` runs, so a change made during the pass can queue another one.
            queued = false;
            sync();
        });
    }

    InlineSearchBar* makeSearch(TextEditingController* controller, std::function<void(const QString&)> onChanged,
        std::function<void()> onFilter)
    {
        InlineSearchBar::Options o;
        o.controller = controller;
        o.onChanged = std::move(onChanged);
        o.showFilter = true;
        o.onFilterTap = std::move(onFilter);
        o.filterIconPath = QStringLiteral(":/assets/svg/filter.svg");
        auto* bar = new InlineSearchBar(o, column);
        bar->setObjectName(QStringLiteral("companySearch"));
        bar->setContentsMargins(16, 12, 16, 4);
        return bar;
    }

    EmptyStateWidget* makeEmpty(
        const QString& title, const QString& description, const QString& button, std::function<void()> onButton)
    {
        EmptyStateWidget::Options o;
        o.imagePath = QStringLiteral(":/assets/svg/company_list.svg");
        o.description = description;
        o.buttonText = button;
        o.onButtonPressed = std::move(onButton);
        o.isPrimaryBtnShow = true;
        o.isSecondaryBtnShow = false;
        auto* e = new EmptyStateWidget(title, o, column);
        e->setObjectName(QStringLiteral("companyTabEmpty"));
        e->setMinimumHeight(420);
        return e;
    }
};

// The live "Delete Companies" / "Delete Lists" question; true for "Delete".
QCoro::Task<bool> askDelete(const QString& title, const core::RxList<qint64>* selection, QString (*text)(qsizetype));
// The outcome of a bulk delete: plain success only when nothing stayed.
void tellDeleteOutcome(bool anyDeleted, const QString& error, const QString& success, const QString& fallback);
// The card of a company row: tap and long press as the list decides.
CompanyCommonList* companyCard(const CompanyData& company, bool selectionMode, bool selected,
    std::function<void()> onTap, std::function<void()> onLongPress, QWidget* parent);
void openProfile(qint64 id);

} // namespace compact_company_tabs
