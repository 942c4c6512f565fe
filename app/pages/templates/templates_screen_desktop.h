#pragma once

// The desktop Templates page: the list workspace over the shared template
// controller's record list (searched on the server), narrowed by the
// filters on the client, sorted here and shown a page of the loaded rows at
// a time (further server pages load as a page needs them), with selection
// and bulk delete, the filter drawer, a row's preview and edit, and the
// create page. Rows, search, filters and selection are the controller's, so
// they are still there when the page is opened again.

#include "common_widgets/workspace/dt_workspace_page.h"

#include <memory>

class TemplateTableModel;

class TemplatesScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit TemplatesScreenDesktop(QWidget* parent = nullptr);
    ~TemplatesScreenDesktop() override;

    DtFrozenTableShell* table() const;
    TemplateTableModel* model() const;
    QWidget* addNewButton() const;
    QWidget* refreshStatusButton() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createTemplatesScreenDesktop(QWidget* parent = nullptr);
