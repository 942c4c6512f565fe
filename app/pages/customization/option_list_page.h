#pragma once

// What the compact and the desktop page of one option list share: the one
// editor controller, the rows the user reorders by dragging a handle, a
// rebuild on every change of the controller's list, its loading and its
// failure, and the send of what still waits when the page goes. Also the
// few rules every view of an option shows alike, and the hand-over of an
// added or edited option to the editor.

#include "common_model/dropdown_option_model.h"
#include "models/enums/customization_sub_category.h"
#include "utils/design_tokens.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class OptionDragList;
class QLabel;
class SubCategoryController;

class OptionListPage : public QWidget {
    Q_OBJECT
public:
    ~OptionListPage() override;

    SubCategoryController* controller() const { return m_ctrl; }
    // The row of the option labelled `label`; nullptr when not shown.
    QWidget* row(const QString& label) const;
    // The handle a drag starts from.
    static QWidget* dragHandle(QWidget* row);
    // The labels of the rows shown, in order.
    QStringList shownLabels() const;

protected:
    OptionListPage(CustomizationSubCategory list, CustomizationCategory section, QWidget* parent);

    // What a search field tells the editor as the user types.
    std::function<void(const QString&)> searchChanged() const;
    // The rows, in `parent`: a drop reorders the editor's list.
    OptionDragList* makeRows(QWidget* parent);
    // Rebuilds on every change of the editor's list and loads this one.
    void start();
    // Loads this list again (a failed load's Retry).
    void reload();
    virtual void rebuild() = 0;

    const CustomizationSubCategory m_list;
    const CustomizationCategory m_section;
    QPointer<SubCategoryController> m_ctrl;
    OptionDragList* m_rows = nullptr;
};

namespace option_list {

// The colour an option's label is written in: its own, else `fallback`.
QColor labelColour(const DropdownOptionModel& option, QColor fallback);
// The mark of an option the server fixes: "Final Stage" for the qualified
// lead stage, "Restricted" otherwise.
QString restrictedMark(CustomizationSubCategory list, const DropdownOptionModel& option);
// An option's mark ("Default", "Restricted"): the text in `colour` on a
// rounded tint of it, `tint` its share.
QLabel* markPill(const QString& text, tokens::Colour colour, int radius, double tint, QWidget* parent);
// Hands an added option (no `editing`) or an edited one to the editor: false
// when the label is blank, refused (the toast tells why) or not taken.
bool hand(SubCategoryController* ctrl, const std::optional<DropdownOptionModel>& editing, const QString& label,
    const QColor& colour);

} // namespace option_list
