#pragma once

// The frozen-column campaign table of the desktop Campaigns page: the kit's
// shell over a CampaignTableModel, with the check box, the name's avatar,
// the status pill and the row's delete drawn by delegates. It reports the
// user's acts; the page owns the rows, sort state and selection.

#include "pages/campaigns/campaign_table_model.h"

#include <QWidget>

class DtFrozenTableShell;

class CampaignsTable : public QWidget {
    Q_OBJECT
public:
    explicit CampaignsTable(QWidget* parent = nullptr);
    ~CampaignsTable() override;

    CampaignTableModel* model() const { return m_model; }
    DtFrozenTableShell* shell() const { return m_shell; }
    void setSortState(const QString& key, bool ascending);

    // Where the delete icon of a row's Actions cell is drawn.
    static QRect deleteRect(const QRect& cell);

Q_SIGNALS:
    void profileRequested(int row);
    void deleteRequested(int row);
    void sortClicked(const QString& key);
    void selectAllClicked();

private:
    CampaignTableModel* m_model = nullptr;
    DtFrozenTableShell* m_shell = nullptr;
};
