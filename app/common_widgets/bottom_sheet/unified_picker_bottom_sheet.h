#pragma once

// The one picker for records that the server pages: a searchable, endlessly
// scrolling sheet in which the user picks one row or several; confirming
// hands the chosen items (`onConfirmItems`, when given) and ids
// (`onConfirm`) to the caller before the sheet closes itself.
//
// Paging: `fetchPage(page, search)` is asked for page 1, then 2, 3... as the
// list nears its end; a reply of fewer than 10 rows ends paging for that
// search. Searches wait 400 ms after the last change. Requests are numbered:
// an answer that a later search or refresh superseded is dropped, and a
// search typed while a page loads is loaded as soon as that load ends.
//
// Failures travel as values: a page carries its error text, shown with a
// Retry in the list's place (or under the rows kept, for a next page), never
// as "No items found"; a confirm callback returns its error text, shown in
// the sheet's snack bar.

#include "common_widgets/picker/picker_page.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <any>
#include <functional>
#include <optional>

class QWidget;

// Nothing on success, else the error's text.
using PickerOutcome = std::optional<QString>;

template <class T> struct UnifiedPickerOptions {
    std::function<QWidget*(const T&, QWidget* parent)> avatarBuilder; // single-select rows
    std::optional<QString> confirmButtonText;
    std::optional<QString> customActionText;
    std::function<void()> onCustomAction;
    std::function<std::optional<QString>(const T&)> displaySubtitle;
    QString iconPath;
    QList<qint64> initialSelectedIds;
    QList<T> initialSelectedItems;
    std::function<QCoro::Task<PickerOutcome>(QList<T>)> onConfirmItems;
    QString searchHint = QStringLiteral("Search...");
};

namespace picker_detail {
using Item = std::any;
struct Spec {
    std::function<QString(const Item&)> labelOf;
    std::function<QCoro::Task<PickerPage<Item>>(qint64, QString)> fetchPage;
    std::function<qint64(const Item&)> idOf;
    bool multi = false;
    std::function<QCoro::Task<PickerOutcome>(QList<qint64>)> onConfirm;
    QString title;
    std::function<QWidget*(const Item&, QWidget*)> avatar;
    std::optional<QString> confirmText;
    std::optional<QString> customActionText;
    std::function<void()> onCustomAction;
    std::function<std::optional<QString>(const Item&)> subtitle;
    QString iconPath;
    QList<qint64> initialIds;
    QList<Item> initialItems;
    std::function<QCoro::Task<PickerOutcome>(QList<Item>)> onConfirmItems;
    QString searchHint;
};
QCoro::Task<> show(Spec spec);
} // namespace picker_detail

class UnifiedPickerBottomSheet {
public:
    // Completes when the sheet closes, however it was closed.
    template <class T>
    static QCoro::Task<> show(std::function<QString(const T&)> labelOf,
        std::function<QCoro::Task<PickerPage<T>>(qint64 page, QString search)> fetchPage,
        std::function<qint64(const T&)> idOf, bool isMultiSelect,
        std::function<QCoro::Task<PickerOutcome>(QList<qint64>)> onConfirm, QString title,
        UnifiedPickerOptions<T> options = {})
    {
        using picker_detail::Item;
        picker_detail::Spec s;
        s.labelOf = [labelOf](const Item& a) { return labelOf(std::any_cast<const T&>(a)); };
        s.fetchPage = [fetchPage](qint64 page, QString search) -> QCoro::Task<PickerPage<Item>> {
            PickerPage<T> answer = co_await fetchPage(page, std::move(search));
            PickerPage<Item> out;
            out.error = std::move(answer.error);
            for (const T& row : answer.rows)
                out.rows.append(Item(row));
            co_return out;
        };
        s.idOf = [idOf](const Item& a) { return idOf(std::any_cast<const T&>(a)); };
        s.multi = isMultiSelect;
        s.onConfirm = std::move(onConfirm);
        s.title = std::move(title);
        if (options.avatarBuilder)
            s.avatar = [b = options.avatarBuilder](
                           const Item& a, QWidget* parent) { return b(std::any_cast<const T&>(a), parent); };
        s.confirmText = options.confirmButtonText;
        s.customActionText = options.customActionText;
        s.onCustomAction = options.onCustomAction;
        if (options.displaySubtitle)
            s.subtitle = [f = options.displaySubtitle](const Item& a) { return f(std::any_cast<const T&>(a)); };
        s.iconPath = options.iconPath;
        s.initialIds = options.initialSelectedIds;
        for (const T& item : options.initialSelectedItems)
            s.initialItems.append(Item(item));
        if (options.onConfirmItems)
            s.onConfirmItems = [f = options.onConfirmItems](QList<Item> items) -> QCoro::Task<PickerOutcome> {
                QList<T> typed;
                for (const Item& a : items)
                    typed.append(std::any_cast<const T&>(a));
                co_return co_await f(std::move(typed));
            };
        s.searchHint = options.searchHint;
        co_await picker_detail::show(std::move(s));
    }

    // The quick-add pages of the "Associate Company" and "Associate Contact"
    // pickers, registered by the company and contact forms: each opens its
    // form with an empty argument map (as a layer above the sheet) and
    // completes with true when a record was created.
    using QuickAddPage = std::function<QCoro::Task<bool>()>;
    static void setQuickAddPage(const QString& title, QuickAddPage page);
    static QuickAddPage quickAddPage(const QString& title);
    // True for exactly "Associate Company" and "Associate Contact".
    static bool offersQuickAdd(const QString& title);
};
