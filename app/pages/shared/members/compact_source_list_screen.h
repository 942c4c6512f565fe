#pragma once

// The compact page of one saved list of partners or business records: the
// list's name as the title, a search that narrows the members on the phone,
// the list's description, and the members, each opening its profile; a pull
// refreshes it. A kind's page is a subclass that makes its detail controller
// (controller/source_list_controller.h), names its texts and builds a
// member's row; `bindTo` wires the rest.

#include "controller/source_list_controller.h"
#include "core/lifetime.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CompactSourceListScreen : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString objectName; // "partnerListDetailScreen"
        QString title; // "Partner Lists", until the list has come
        QString picture; // the empty states' picture
        QString noList; // "No partner lists found"
        QString noMembers; // "No partners found"
        bool shadedDescription = false;
        int bottomMargin = 0;
    };

    // One line under a member's name.
    struct Line {
        QString text;
        int size = 12;
        const char* objectName = nullptr;
        bool secondary = false; // the greyer of the two line colours
    };
    // A member's row: its name and lines; a tap opens `route` with the id
    // and `source`.
    static QWidget* memberRow(const char* objectName, const char* idProperty, qint64 id, const QString& name,
        const QList<Line>& lines, const QString& route, const QString& source);

    // A new saved list of `lists`' kind from the create-list sheet, with its
    // toasts; true when one was made (the controller lists it).
    static QCoro::Task<bool> createFromSheet(QPointer<SourceListController> lists);

    ~CompactSourceListScreen() override;

protected:
    // What the page asks of its controller, whatever its record type.
    struct Source {
        std::function<bool()> loading;
        std::function<bool()> hasDetail;
        std::function<QString()> name;
        std::function<QString()> description;
        std::function<QString()> error;
        std::function<QList<QWidget*>()> rows;
        std::function<QCoro::Task<>()> load;
        std::function<QCoro::Task<>()> refresh;
        std::function<void(const QString&)> search;
        std::function<void()> clearSearch;
        std::function<void(core::Lifetime&, std::function<void()>)> watch;
    };

    CompactSourceListScreen(Texts texts, std::optional<qint64> listId, QWidget* parent);

    template <class Detail, class Record>
    void bindTo(SourceListDetailController<Detail, Record>* c, std::function<QWidget*(const Record&)> row)
    {
        QPointer<SourceListDetailController<Detail, Record>> guard(c);
        const std::optional<qint64> id = listId();
        Source s;
        s.loading = [guard] { return guard && guard->isLoading.peek(); };
        s.hasDetail = [guard] { return guard && guard->listDetail.peek().has_value(); };
        s.name = [guard] { return guard && guard->listDetail.peek() ? guard->listDetail.peek()->name : QString(); };
        s.description = [guard] {
            return guard && guard->listDetail.peek() ? guard->listDetail.peek()->description.value_or(QString())
                                                     : QString();
        };
        s.error = [guard] { return guard ? guard->errorMessage.peek() : QString(); };
        s.rows = [guard, row] {
            QList<QWidget*> out;
            if (guard)
                for (const Record& r : guard->members.state.rows.peek())
                    if (r.recordData)
                        out.append(row(r));
            return out;
        };
        s.load = [guard, id]() -> QCoro::Task<> {
            if (guard && id)
                co_await guard->fetchListDetail(*id);
        };
        s.refresh = [guard]() -> QCoro::Task<> {
            if (guard)
                co_await guard->refreshListDetail();
        };
        s.search = [guard](const QString& text) {
            if (guard)
                guard->onSearchChanged(text);
        };
        s.clearSearch = [guard] {
            if (guard)
                guard->clearSearch();
        };
        s.watch = [guard](core::Lifetime& lifetime, std::function<void()> changed) {
            if (!guard)
                return;
            const auto onChange = [changed](const auto&) { changed(); };
            guard->listDetail.changes(lifetime, onChange);
            guard->isLoading.changes(lifetime, onChange);
            guard->errorMessage.changes(lifetime, onChange);
            guard->members.state.rows.changes(lifetime, onChange);
        };
        bind(std::move(s));
    }

    std::optional<qint64> listId() const;
    void paintEvent(QPaintEvent* event) override;

private:
    void bind(Source source);

    struct Private;
    std::unique_ptr<Private> d;
};

// The compact tab of a kind's saved lists: search, count, pull-to-refresh and
// load-more, long-press selection with the confirmed delete, the empty state
// with its create button, and a row a list that opens its page.
class CompactSourceListsTab : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString namePrefix; // "partnerLists": the widgets' object names start with it
        QString rowName; // "partnerListRow"
        QString picture; // the empty states' picture
        QString emptyTitle; // "No Partner List Yet"
        QString emptyDescription;
        QString createButton; // "Create Partner List"
        QString noHitsTitle; // "No partners lists"
        QString countCaption; // "Partner Lists"
        QString rowCountLabel; // "Partners"
        QString rowIcon;
        // Makes the page of one list.
        std::function<QWidget*(qint64 listId)> openList;
        QString listPageName; // "PartnerListDetailScreen"
    };

    CompactSourceListsTab(SourceListController* controller, Texts texts, QWidget* parent = nullptr);
    ~CompactSourceListsTab() override;

private:
    void sync();
    void fillRows();
    QCoro::Task<> deleteFlow();

    struct Private;
    std::unique_ptr<Private> d;
};
