#pragma once

// One option list at phone width: its options as cards that the user
// reorders by the drag icon, with each row's menu (set as default, edit,
// delete), the eye of the import mappings, the search and the round add
// button that opens the add-option sheet.

#include "common_widgets/workspace/compact_list_frame.h"
#include "pages/customization/option_list_page.h"

#include <QSet>

class SubCategoryPage : public OptionListPage {
    Q_OBJECT
public:
    SubCategoryPage(CustomizationSubCategory list, CustomizationCategory section, QWidget* parent = nullptr);

    QWidget* addButton() const { return m_add; }
    // A button of a row by its tooltip ("Actions", "Set as default", "Edit", "Delete", "Close", "Hide", "Show").
    static QWidget* rowButton(QWidget* row, const QString& tooltip);

protected:
    void resizeEvent(QResizeEvent*) override;
    void rebuild() override;

private:
    void remove(qint64 id);

    QWidget* m_search = nullptr;
    QWidget* m_hints = nullptr;
    QWidget* m_spinner = nullptr;
    QWidget* m_empty = nullptr;
    compact_list::FailureLine m_failure;
    QWidget* m_add = nullptr;
    QSet<qint64> m_removing;
};
