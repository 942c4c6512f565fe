#pragma once

// The current value of a field whose values come from a user-editable
// option list, as a small chip in the option's own colour, and a menu of
// the list's options to change it. The menu can end with a caller-defined
// entry and with "Add", which opens the option editor of the customization
// pages. Stateless: every change goes to the caller through a callback.

#include "common_model/dropdown_option_model.h"
#include "models/enums/customization_sub_category.h"

#include "core/lifetime.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace core {
template <class T> class RxList;
}

class PriorityDropdown : public QWidget {
    Q_OBJECT
public:
    struct Options {
        const core::RxList<DropdownOptionModel>* options = nullptr; // the caller's, in menu order
        std::optional<QString> value;
        std::function<void(const QString&)> onChanged;
        QString placeholder;
        std::function<void()> onAddNew; // present: the menu ends with "Add"
        std::function<void()> onExtraOption; // present: the menu holds the extra entry
        CustomizationCategory category = CustomizationCategory::contacts;
        CustomizationSubCategory subCategory = CustomizationSubCategory::callStatus;
        QString extraOptionLabel;
        int maxMenuHeight = 250;
        QString iconAsset; // empty: a drop-down arrow
        std::optional<QString> labelPrefix; // "Status" gives "Status : To Do"
        bool enabled = true;
    };

    static constexpr const char* kAddNewValue = "__add_new__";

    explicit PriorityDropdown(Options options, QWidget* parent = nullptr);

    // The chip's text and colour for the current options and value.
    QString chipText() const;
    QColor chipColor() const;
    bool showsEndIcon() const { return m_o.enabled; }

    // Opens the menu (what a tap does while enabled); nullptr when closed.
    void openMenu();
    class DtMenu* menu() const;
    // What choosing a menu value does.
    void choose(const QString& value);

    // The option editor of the customization pages, registered by them: it
    // starts loading the list and returns the add form for it, shown in a
    // sheet; the sheet's closing (saved or not) calls `onAddNew`.
    using OptionEditor = std::function<QWidget*(CustomizationSubCategory, CustomizationCategory)>;
    static void setOptionEditor(OptionEditor editor);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QSize sizeHint() const override;

private:
    const DropdownOptionModel* matched() const;
    QString shownText() const;

    Options m_o;
    QPointer<class DtMenu> m_menu;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
