#pragma once

// The frozen-column template table of the desktop Templates page: the kit's
// shell over a TemplateTableModel, with the check box, the type, the two
// pills and the row's eye and pencil drawn by delegates. It reports the
// user's acts; the page owns the rows, sort state and selection.

#include "pages/templates/template_table_model.h"

#include <QWidget>

class DtFrozenTableShell;

class TemplatesTable : public QWidget {
    Q_OBJECT
public:
    explicit TemplatesTable(QWidget* parent = nullptr);
    ~TemplatesTable() override;

    TemplateTableModel* model() const { return m_model; }
    DtFrozenTableShell* shell() const { return m_shell; }
    void setSortState(const QString& key, bool ascending);

    // Where the eye (0) or the pencil (1) of a row's Actions cell is drawn.
    static QRect actionRect(const QRect& cell, int action);

Q_SIGNALS:
    void previewRequested(int row);
    void editRequested(int row);
    void sortClicked(const QString& key);
    void selectAllClicked();

private:
    TemplateTableModel* m_model = nullptr;
    DtFrozenTableShell* m_shell = nullptr;
};
