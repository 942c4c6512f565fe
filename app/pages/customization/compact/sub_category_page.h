#pragma once

// One option list at phone width: its options as cards that the user
// reorders by the drag icon, with each row's menu (set as default, edit,
// delete), the eye of the import mappings, the search and the round add
// button that opens the add-option sheet.

#include "models/enums/customization_sub_category.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

class OptionDragList;
class QLabel;
class SubCategoryController;

class SubCategoryPage : public QWidget {
    Q_OBJECT
public:
    SubCategoryPage(CustomizationSubCategory list, CustomizationCategory section, QWidget* parent = nullptr);
    ~SubCategoryPage() override;

    SubCategoryController* controller() const { return m_ctrl; }
    QWidget* addButton() const { return m_add; }
    QWidget* row(const QString& label) const;
    static QWidget* dragHandle(QWidget* row);
    // A button of a row by its tooltip ("Actions", "Set as default", "Edit", "Delete", "Close", "Hide", "Show").
    static QWidget* rowButton(QWidget* row, const QString& tooltip);
    QStringList shownLabels() const;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void rebuild();
    void remove(qint64 id);

    CustomizationSubCategory m_list;
    CustomizationCategory m_section;
    QPointer<SubCategoryController> m_ctrl;
    QWidget* m_search = nullptr;
    QWidget* m_hints = nullptr;
    QWidget* m_spinner = nullptr;
    QWidget* m_empty = nullptr;
    OptionDragList* m_rows = nullptr;
    QWidget* m_add = nullptr;
    QSet<qint64> m_removing;
};
