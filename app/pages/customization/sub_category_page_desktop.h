#pragma once

// The desktop page of one option list: its options with their colours and
// marks, a search, reordering by dragging a row's handle, and add, edit,
// delete and set-as-default. Everything goes through the one editor
// controller, which sends the list; leaving the page sends what still waits.

#include "models/enums/customization_sub_category.h"

#include <QPointer>
#include <QWidget>

class DtSearchBar;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SubCategoryController;
class OptionDragList;
class DropdownOptionModel;

class SubCategoryPageDesktop : public QWidget {
    Q_OBJECT
public:
    SubCategoryPageDesktop(CustomizationSubCategory list, CustomizationCategory section, QWidget* parent = nullptr);
    ~SubCategoryPageDesktop() override;

    SubCategoryController* controller() const { return m_ctrl; }
    QWidget* addButton() const { return m_add; }
    DtSearchBar* searchBar() const { return m_search; }
    // The row of the option labelled `label`; nullptr when not shown.
    QWidget* row(const QString& label) const;
    // The handle a drag starts from, and the hover actions of a row.
    static QWidget* dragHandle(QWidget* row);
    static QWidget* action(QWidget* row, const QString& tooltip);
    QStringList shownLabels() const;

    void openAddDialog(const DropdownOptionModel* option);
    void confirmDelete(const DropdownOptionModel& option);

private:
    void rebuild();

    CustomizationSubCategory m_list;
    CustomizationCategory m_section;
    QPointer<SubCategoryController> m_ctrl;
    QWidget* m_skeleton = nullptr;
    QWidget* m_panel = nullptr;
    QWidget* m_add = nullptr;
    DtSearchBar* m_search = nullptr;
    OptionDragList* m_rows = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_spinner = nullptr;
};
