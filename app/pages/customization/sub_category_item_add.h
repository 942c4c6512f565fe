#pragma once

// The add-option sheet: one option added to (or edited in) the list the
// editor holds, with its label (at most 40 characters), one of seven colours
// or a custom one, and a preview pill. The contact chips and the priority
// dropdown open it over their screen; the compact option-list page too. It
// closes once the server took the list, and stays open (told why) otherwise.

#include "common_model/dropdown_option_model.h"
#include "models/enums/customization_sub_category.h"

#include <QColor>
#include <QWidget>

#include <optional>

class AppTextField;
class BottomSheetFrame;
class PrimaryButton;
class QLabel;
class SubCategoryController;

class SubCategoryItemAdd : public QWidget {
    Q_OBJECT
public:
    SubCategoryItemAdd(CustomizationSubCategory list, std::optional<DropdownOptionModel> option = std::nullopt,
        QWidget* parent = nullptr);

    // Opens the sheet over the window, 80 % of its height.
    static BottomSheetFrame* open(
        CustomizationSubCategory list, std::optional<DropdownOptionModel> option = std::nullopt);
    // Registers the sheet as the priority dropdown's option editor: it loads
    // the list, then the sheet adds to it.
    static void registerAsOptionEditor();

    QString counterText() const;
    QColor selectedColor() const { return m_color; }
    AppTextField* labelField() const { return m_field; }
    PrimaryButton* submitButton() const { return m_submit; }
    QWidget* swatch(int index) const;
    QString previewText() const;

private:
    void refresh();
    void submit();

    CustomizationSubCategory m_list;
    std::optional<DropdownOptionModel> m_option;
    SubCategoryController* m_ctrl = nullptr;
    QString m_title;
    QColor m_color;
    AppTextField* m_field = nullptr;
    QLabel* m_counter = nullptr;
    QLabel* m_preview = nullptr;
    PrimaryButton* m_submit = nullptr;
    QList<QWidget*> m_swatches;
    bool m_sending = false;
};
