#pragma once

// Multi-select filter rows. Each shows its choice in a filter box and opens
// the picker dialog ("Select " + label) on a tap; "Done" replaces the choice
// all at once, anything else leaves it as it was.
//
// `FilterMultiSelectRow<T>` chooses items of any type from pages that the
// screen's loader supplies and keeps them in an observable list owned by the
// screen's controller; two items are the same choice when `idOf` gives the
// same text. A loader that asks the server gives each page or why it
// failed (the dialog shows that with a Refresh); one of options held here
// gives the rows.

#include "common_widgets/desktop/filter_row_base.h"
#include "common_widgets/desktop/multi_select_picker_dialog.h"
#include "core/observable.h"

#include <QPointer>

#include <functional>

class FilterBox;

// The untyped part: the box and the opening of the dialog.
class FilterMultiSelectRowBase : public FilterRowBase {
    Q_OBJECT
public:
    FilterBox* box() const { return m_box; }
    // Opens the picker with the current choice (what a tap does).
    void openPicker();

protected:
    explicit FilterMultiSelectRowBase(const QString& label, QWidget* parent);
    void setShownText(const QString& text);

    virtual QList<PickItem> currentChoice() const = 0;
    virtual MultiSelectPickerDialog::FetchPage fetcher() const = 0;
    virtual void applyChoice(const QList<PickItem>& choice) = 0;

private:
    QString m_label;
    FilterBox* m_box = nullptr;
};

template <class T> class FilterMultiSelectRow : public FilterMultiSelectRowBase {
public:
    using LabelOf = std::function<QString(const T&)>;
    using IdOf = std::function<QString(const T&)>;
    // A page of options asked of the server: its rows, or why it failed.
    using FetchPage = std::function<QCoro::Task<PickerPage<T>>(int page, QString search)>;
    // A page of options held here, which cannot fail.
    using FetchList = std::function<QCoro::Task<QList<T>>(int page, QString search)>;

    FilterMultiSelectRow(const QString& label, core::RxList<T>* selected, LabelOf labelOf, FetchList fetchList,
        IdOf idOf, QWidget* parent = nullptr)
        : FilterMultiSelectRow(
            label, selected, std::move(labelOf), pagesOf(std::move(fetchList)), std::move(idOf), parent)
    {
    }

    FilterMultiSelectRow(const QString& label, core::RxList<T>* selected, LabelOf labelOf, FetchPage fetchPage,
        IdOf idOf, QWidget* parent = nullptr)
        : FilterMultiSelectRowBase(label, parent)
        , m_selected(selected)
        , m_alive(selected->notifier())
        , m_labelOf(std::move(labelOf))
        , m_fetchPage(std::move(fetchPage))
        , m_idOf(std::move(idOf))
    {
        selected->subscribe(m_lifetime, [this](const QList<T>& items) {
            QStringList labels;
            for (const T& item : items) {
                const QString text = m_labelOf(item);
                if (!text.isEmpty())
                    labels << text;
            }
            setShownText(labels.join(QStringLiteral(", ")));
        });
    }

protected:
    QList<PickItem> currentChoice() const override
    {
        QList<PickItem> out;
        if (m_alive)
            for (const T& item : m_selected->peek())
                out.append(pick(item));
        return out;
    }

    MultiSelectPickerDialog::FetchPage fetcher() const override
    {
        auto fetch = m_fetchPage;
        auto labelOf = m_labelOf;
        auto idOf = m_idOf;
        return [fetch, labelOf, idOf](int page, QString search) -> QCoro::Task<PickerPage<PickItem>> {
            // Copies: the row may be gone before the page arrives.
            auto f = fetch;
            auto l = labelOf;
            auto i = idOf;
            const PickerPage<T> results = co_await f(page, std::move(search));
            if (results.error)
                co_return PickerPage<PickItem>::failed(*results.error);
            PickerPage<PickItem> out;
            out.rows.reserve(results.rows.size());
            for (const T& item : results.rows)
                out.rows.append({ i(item), l(item), item });
            co_return out;
        };
    }

    void applyChoice(const QList<PickItem>& choice) override
    {
        if (!m_alive)
            return;
        QList<T> items;
        items.reserve(choice.size());
        for (const PickItem& p : choice)
            if (const T* item = std::any_cast<T>(&p.value))
                items.append(*item);
        m_selected->update([&items](QList<T>& list) { list = std::move(items); });
    }

private:
    PickItem pick(const T& item) const { return { m_idOf(item), m_labelOf(item), item }; }

    static FetchPage pagesOf(FetchList list)
    {
        return [list](int page, QString search) -> QCoro::Task<PickerPage<T>> {
            auto l = list; // the frame's own copy
            PickerPage<T> out;
            out.rows = co_await l(page, std::move(search));
            co_return out;
        };
    }

    core::RxList<T>* m_selected;
    QPointer<core::RxNotifier> m_alive;
    LabelOf m_labelOf;
    FetchPage m_fetchPage;
    IdOf m_idOf;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
