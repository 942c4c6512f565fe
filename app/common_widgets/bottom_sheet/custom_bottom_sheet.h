#pragma once

// Ready-made modal sheets for choosing from a list the caller already holds:
// `showSingle` (a tap on a row closes the sheet with it), `showMulti`
// (checkboxes; "Done" closes with the checked items, in selection order)
// and `showCustom` (a titled sheet around any content). With an `onSearch`
// loader the list sheets show a search field and ask it 500 ms after the
// last keystroke; the newest search's answer wins, older answers are dropped.
//
// Every call opens a fresh sheet and completes when it closes: with nothing
// when it was dismissed. Callers re-check their own lifetime after awaiting.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <any>
#include <concepts>
#include <functional>
#include <optional>

class QWidget;

template <class T>
using SearchLoader = std::function<QCoro::Task<std::optional<QList<T>>>(QString)>; // nothing: the search failed

template <class T> struct SingleSheetOptions {
    double heightFactor = 0.4;
    std::function<QWidget*(const T&, QWidget* parent)> leadingBuilder;
    SearchLoader<T> onSearch;
    std::function<QColor(const T&)> titleColor;
};

template <class T> struct MultiSheetOptions {
    double heightFactor = 0.4;
    SearchLoader<T> onSearch;
};

namespace sheet_detail {
using Item = std::any;
struct ListSpec {
    QList<Item> items;
    QList<Item> initialSelected;
    QString title;
    double heightFactor = 0.4;
    bool multi = false;
    std::function<QString(const Item&)> labelOf;
    std::function<QWidget*(const Item&, QWidget*)> leading;
    std::function<std::optional<QColor>(const Item&)> titleColor;
    std::function<bool(const Item&, const Item&)> equals;
    SearchLoader<Item> onSearch;
};
// Single: a list of the one tapped item. Nothing when dismissed.
QCoro::Task<std::optional<QList<Item>>> showList(ListSpec spec);

template <class T> QList<Item> erase(const QList<T>& list)
{
    QList<Item> out;
    out.reserve(list.size());
    for (const T& t : list)
        out.append(Item(t));
    return out;
}
template <class T> QList<T> unerase(const QList<Item>& list)
{
    QList<T> out;
    out.reserve(list.size());
    for (const Item& a : list)
        out.append(std::any_cast<const T&>(a));
    return out;
}
template <class T> SearchLoader<Item> eraseLoader(SearchLoader<T> loader)
{
    if (!loader)
        return {};
    return [loader](QString query) -> QCoro::Task<std::optional<QList<Item>>> {
        auto answer = co_await loader(std::move(query));
        if (!answer)
            co_return std::nullopt;
        co_return erase(*answer);
    };
}
template <class T> std::function<bool(const Item&, const Item&)> eraseEquals()
{
    return [](const Item& a, const Item& b) {
        if constexpr (std::equality_comparable<T>)
            return bool(std::any_cast<const T&>(a) == std::any_cast<const T&>(b));
        else
            return false;
    };
}
} // namespace sheet_detail

class CustomBottomSheet {
public:
    template <class T>
    static QCoro::Task<std::optional<T>> showSingle(
        std::function<QString(const T&)> labelOf, QList<T> items, QString title, SingleSheetOptions<T> options = {})
    {
        if (items.isEmpty())
            co_return std::nullopt;
        sheet_detail::ListSpec spec;
        spec.items = sheet_detail::erase(items);
        spec.title = std::move(title);
        spec.heightFactor = options.heightFactor;
        spec.labelOf = [labelOf](const sheet_detail::Item& a) { return labelOf(std::any_cast<const T&>(a)); };
        if (options.leadingBuilder)
            spec.leading = [b = options.leadingBuilder](const sheet_detail::Item& a, QWidget* parent) {
                return b(std::any_cast<const T&>(a), parent);
            };
        if (options.titleColor)
            spec.titleColor = [c = options.titleColor](const sheet_detail::Item& a) -> std::optional<QColor> {
                return c(std::any_cast<const T&>(a));
            };
        spec.equals = sheet_detail::eraseEquals<T>();
        spec.onSearch = sheet_detail::eraseLoader<T>(options.onSearch);
        auto chosen = co_await sheet_detail::showList(std::move(spec));
        if (!chosen || chosen->isEmpty())
            co_return std::nullopt;
        co_return std::any_cast<const T&>(chosen->first());
    }

    template <class T>
    static QCoro::Task<std::optional<QList<T>>> showMulti(std::function<QString(const T&)> labelOf, QList<T> items,
        QList<T> initialSelected, QString title, MultiSheetOptions<T> options = {})
    {
        if (items.isEmpty())
            co_return std::nullopt;
        sheet_detail::ListSpec spec;
        spec.items = sheet_detail::erase(items);
        spec.initialSelected = sheet_detail::erase(initialSelected);
        spec.title = std::move(title);
        spec.heightFactor = options.heightFactor;
        spec.multi = true;
        spec.labelOf = [labelOf](const sheet_detail::Item& a) { return labelOf(std::any_cast<const T&>(a)); };
        spec.equals = sheet_detail::eraseEquals<T>();
        spec.onSearch = sheet_detail::eraseLoader<T>(options.onSearch);
        auto chosen = co_await sheet_detail::showList(std::move(spec));
        if (!chosen)
            co_return std::nullopt;
        co_return sheet_detail::unerase<T>(*chosen);
    }

    // Completes with what the content closed the sheet with (`closeCustom`),
    // or nothing when it was dismissed.
    static QCoro::Task<std::optional<QVariant>> showCustom(QWidget* child, QString title, double heightFactor = 0.6);
    // Closes the custom sheet that holds `from` with `result`.
    static void closeCustom(QWidget* from, std::optional<QVariant> result = std::nullopt);

    // The list sheets' height: the window height times the factor, less any
    // on-screen keyboard, never below 200 nor above window height times the
    // factor (when that is below 200 the ceiling wins).
    static int listSheetHeight(int windowHeight, double heightFactor, int keyboardHeight = 0);
};
