#pragma once

// The desktop page of one option list: its options with their colours and
// marks, a search, reordering by dragging a row's handle, and add, edit,
// delete and set-as-default. Everything goes through the one editor
// controller, which sends the list; leaving the page sends what still waits.

#include "common_widgets/desktop/dt_load_failure.h"
#include "pages/customization/option_list_page.h"

class DtSearchBar;
class QLabel;

class SubCategoryPageDesktop : public OptionListPage {
    Q_OBJECT
public:
    SubCategoryPageDesktop(CustomizationSubCategory list, CustomizationCategory section, QWidget* parent = nullptr);

    QWidget* addButton() const { return m_add; }
    DtSearchBar* searchBar() const { return m_search; }
    // The hover actions of a row.
    static QWidget* action(QWidget* row, const QString& tooltip);

    void openAddDialog(const DropdownOptionModel* option);
    void confirmDelete(const DropdownOptionModel& option);

protected:
    void rebuild() override;

private:
    QWidget* m_skeleton = nullptr;
    QWidget* m_panel = nullptr;
    QWidget* m_add = nullptr;
    DtSearchBar* m_search = nullptr;
    QLabel* m_empty = nullptr;
    DtLoadFailure m_failure;
    QWidget* m_spinner = nullptr;
};
