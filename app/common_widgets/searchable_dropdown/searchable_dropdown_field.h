#pragma once

// A single choice over a fixed, already loaded list. Closed, a 44 px box
// showing the chosen item or a hint; a click opens a floating panel (a layer
// of the overlay host, below the field or above it when there is too little
// room) with a search box that filters as the user types and the rows; a
// click on a row reports it and closes the panel, a click outside closes it.
// The field never stores a choice: the caller passes the value back in.
//
// Generic in the item type; items are compared with their own equality and
// shown through `itemLabel` or their own text form.

#include "core/app_form.h"
#include "common_widgets/overlay/overlay_host.h" // QPointer<OverlayLayer> needs the whole class

#include <QBoxLayout>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <concepts>
#include <functional>
#include <optional>

class QLabel;
class OutlineFrame;

namespace dropdown_detail {
// The text form of an item without a label function.
template <class T> QString textForm(const T& item)
{
    if constexpr (std::is_convertible_v<T, QString>)
        return QString(item);
    else if constexpr (std::is_arithmetic_v<T>)
        return QString::number(item);
    else if constexpr (requires { item.toString(); })
        return item.toString();
    else
        return QString();
}
} // namespace dropdown_detail

// Where the panel opens for a field whose top edge is `fieldTop` (window
// coordinates), `fieldHeight` high, in a window `windowHeight` high.
struct DropdownOpening {
    bool upwards = false;
    int maxHeight = 0;
};
DropdownOpening planDropdownOpening(int fieldTop, int fieldHeight, int windowHeight);

class SearchableDropdownFieldBase : public QWidget {
    Q_OBJECT
public:
    explicit SearchableDropdownFieldBase(QWidget* parent = nullptr);
    ~SearchableDropdownFieldBase() override;

    void setHintText(const QString& hint);
    void setSearchHint(const QString& hint);
    QString searchHint() const { return m_searchHint; }
    void setFieldEnabled(bool enabled);
    void setHasError(bool hasError);
    bool hasError() const { return m_hasError; }

    // Searched and paged by the caller instead of filtered here (a list the
    // server holds): the panel asks `search(text)` as it opens and once the
    // typing rests, and `more()` when its rows are scrolled to their end; the
    // caller answers through the items (`setItems`), which the open panel
    // shows as they come, every answer in its place.
    void setRemoteSearch(std::function<void(const QString& text)> search, std::function<void()> more);
    bool searchesRemotely() const { return bool(m_remoteSearch); }
    // A remote search is on its way: the panel says so in place of "No results".
    void setRemoteLoading(bool loading);
    // The last remote search failed: the panel shows `reason` (empty: none)
    // over the rows it kept, never "No results".
    void setRemoteFailure(const QString& reason);

    // Interactive: enabled and with items (or searched remotely).
    bool isInteractive() const;
    bool isOpen() const;
    void toggle();
    void close();

    // The text in the box (the value's label, or the hint).
    QString shownText() const;
    bool showsHint() const;
    // The open panel, or nullptr.
    QWidget* panel() const;
    OutlineFrame* box() const { return m_box; }
    DropdownOpening lastOpening() const { return m_opening; }

protected:
    struct Snapshot {
        QStringList labels;
        QList<bool> selected;
        std::function<void(int)> choose;
    };
    virtual Snapshot snapshot() const = 0;
    virtual int itemCount() const = 0;
    virtual std::optional<QString> valueLabel() const = 0;
    // Call when the value or the items changed.
    void refreshBox();

    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void refreshOutline();

    QString m_hint;
    QString m_searchHint = QStringLiteral("Search");
    bool m_enabled = true;
    bool m_hasError = false;
    OutlineFrame* m_box;
    QLabel* m_text;
    class DropdownArrow* m_arrow;
    QPointer<OverlayLayer> m_layer;
    DropdownOpening m_opening;
    std::function<void(const QString&)> m_remoteSearch;
    std::function<void()> m_remoteMore;
    bool m_remoteLoading = false;
    QString m_remoteFailure;
};

template <class T> class SearchableDropdownField : public SearchableDropdownFieldBase {
public:
    struct Options {
        std::optional<T> value;
        QList<T> items;
        std::function<void(const T&)> onChanged;
        std::function<QString(const T&)> itemLabel;
        QString hintText;
        QString searchHint = QStringLiteral("Search");
        bool enabled = true;
        bool hasError = false;
    };

    explicit SearchableDropdownField(Options options, QWidget* parent = nullptr)
        : SearchableDropdownFieldBase(parent)
        , m_o(std::move(options))
    {
        setHintText(m_o.hintText);
        setSearchHint(m_o.searchHint);
        setFieldEnabled(m_o.enabled);
        setHasError(m_o.hasError);
        refreshBox();
    }

    void setValue(std::optional<T> value)
    {
        m_o.value = std::move(value);
        refreshBox();
    }
    const std::optional<T>& value() const { return m_o.value; }
    void setItems(QList<T> items)
    {
        m_o.items = std::move(items);
        refreshBox();
    }
    const QList<T>& items() const { return m_o.items; }
    void setOnChanged(std::function<void(const T&)> onChanged) { m_o.onChanged = std::move(onChanged); }

    QString labelOf(const T& item) const
    {
        return m_o.itemLabel ? m_o.itemLabel(item) : dropdown_detail::textForm(item);
    }

protected:
    Snapshot snapshot() const override
    {
        Snapshot s;
        for (const T& item : m_o.items) {
            s.labels << labelOf(item);
            if constexpr (std::equality_comparable<T>)
                s.selected << (m_o.value.has_value() && item == *m_o.value);
            else
                s.selected << false;
        }
        s.choose = [items = m_o.items, onChanged = m_o.onChanged](int index) {
            if (onChanged && index >= 0 && index < items.size())
                onChanged(items.at(index));
        };
        return s;
    }
    int itemCount() const override { return int(m_o.items.size()); }
    std::optional<QString> valueLabel() const override
    {
        if (!m_o.value)
            return std::nullopt;
        return labelOf(*m_o.value);
    }

private:
    Options m_o;
};

// The same field inside a form: its validator runs when the form validates,
// and its message shows in red under the field. Unlike the bare field it
// holds its value (the form's), so a choice shows at once; while a message
// shows, every choice runs the validator again.
class SearchableDropdownFormFieldBase : public QWidget, public FormFieldBase {
    Q_OBJECT
public:
    explicit SearchableDropdownFormFieldBase(AppForm* form, QWidget* parent = nullptr);
    ~SearchableDropdownFormFieldBase() override;

    std::optional<QString> errorText() const { return m_error; }
    QLabel* errorLabel() const { return m_errorLabel; }
    void resetValidation() override;

protected:
    void showError(std::optional<QString> error);
    void notifyFormChanged();
    virtual SearchableDropdownFieldBase* fieldBase() const = 0;
    QLabel* m_errorLabel;

private:
    QPointer<AppForm> m_form;
    std::optional<QString> m_error;
};

template <class T> class SearchableDropdownFormField : public SearchableDropdownFormFieldBase {
public:
    struct Options {
        QString hintText;
        std::function<QString(const T&)> itemLabel;
        std::function<void(const T&)> onChanged;
        QList<T> items;
        std::optional<T> value;
        std::function<std::optional<QString>(const std::optional<T>&)> validator;
        AppForm* form = nullptr;
    };

    explicit SearchableDropdownFormField(Options options, QWidget* parent = nullptr)
        : SearchableDropdownFormFieldBase(options.form, parent)
        , m_o(std::move(options))
        , m_value(m_o.value)
    {
        typename SearchableDropdownField<T>::Options fo;
        fo.value = m_value;
        fo.items = m_o.items;
        fo.itemLabel = m_o.itemLabel;
        fo.hintText = m_o.hintText;
        fo.searchHint = QStringLiteral("Search");
        fo.enabled = true;
        fo.onChanged = [this](const T& item) {
            // The caller hears of the choice before the form does.
            if (m_o.onChanged)
                m_o.onChanged(item);
            m_value = item;
            m_field->setValue(item);
            // A message on show is checked again, so a corrected field loses it.
            if (errorText())
                validate();
            notifyFormChanged();
        };
        m_field = new SearchableDropdownField<T>(std::move(fo), this);
        static_cast<QBoxLayout*>(layout())->insertWidget(0, m_field);
    }

    SearchableDropdownField<T>* field() const { return m_field; }
    const std::optional<T>& formValue() const { return m_value; }
    // The caller's rebuild with a new value.
    void setValue(std::optional<T> value)
    {
        m_value = value;
        m_field->setValue(std::move(value));
    }

    bool validate() override
    {
        std::optional<QString> message = m_o.validator ? m_o.validator(m_value) : std::nullopt;
        showError(message);
        return !message;
    }

protected:
    SearchableDropdownFieldBase* fieldBase() const override { return m_field; }

private:
    Options m_o;
    std::optional<T> m_value;
    SearchableDropdownField<T>* m_field = nullptr;
};
