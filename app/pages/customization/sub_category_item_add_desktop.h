#pragma once

// The dialog that adds an option to the list the editor holds, or edits one:
// its label, a colour among the swatches or a custom one, and a preview.
// The send's real result decides: the dialog closes with "Option added" or
// "Option updated" only once the server took the list.

#include "common_model/dropdown_option_model.h"

#include <QColor>
#include <QWidget>

#include <optional>

class DtOverlayRoute;
class DrawerTextField;
class QLabel;
class SubCategoryController;
class TextEditingController;

class SubCategoryItemAddDesktop : public QWidget {
    Q_OBJECT
public:
    explicit SubCategoryItemAddDesktop(std::optional<DropdownOptionModel> option, QWidget* parent = nullptr);

    // Opens the dialog over the window, at most 560 px wide.
    static DtOverlayRoute* open(std::optional<DropdownOptionModel> option);

    bool isEdit() const { return m_option.has_value(); }
    bool canSubmit() const;
    QColor chosenColor() const { return m_color; }
    void choose(const QColor& color);
    QWidget* submitButton() const { return m_submit; }
    QWidget* cancelButton() const { return m_cancel; }
    QWidget* swatch(int index) const;
    DrawerTextField* labelField() const { return m_field; }
    QString previewText() const;

private:
    void refresh();
    void submit();

    std::optional<DropdownOptionModel> m_option;
    SubCategoryController* m_ctrl = nullptr;
    TextEditingController* m_text = nullptr;
    QColor m_color;
    DrawerTextField* m_field = nullptr;
    QLabel* m_preview = nullptr;
    QWidget* m_submit = nullptr;
    QWidget* m_cancel = nullptr;
    QList<QWidget*> m_swatches;
    bool m_sending = false;
};
