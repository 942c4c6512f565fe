#pragma once

// The full list of the dashboard's hot leads: a search over name, headline,
// company, reason and stage, five sortable columns (score order at first),
// and paging on the client with the first-row rule for a new page size. It
// sends nothing: it shows the registered dashboard controller's statistics
// and follows each new answer with the settings it has.

#include "models/linkedin/linkedin_leads_model.h"

#include <QWidget>

#include <memory>

class DtTableFooter;
class QLineEdit;

class LinkedinHotLeadsScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit LinkedinHotLeadsScreenDesktop(QWidget* parent = nullptr);
    ~LinkedinHotLeadsScreenDesktop() override;

    int page() const;
    int pageSize() const;
    QString sortKey() const;
    bool ascending() const;
    // The leads of the shown page, in order.
    QList<LinkedinLeadModel> shownLeads() const;
    QLineEdit* searchEdit() const;
    DtTableFooter* footer() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Hands the hot leads of the controller's statistics to the held list.
    void takeHotLeads();
    void refreshBody();
    struct Private;
    std::unique_ptr<Private> d;
};
