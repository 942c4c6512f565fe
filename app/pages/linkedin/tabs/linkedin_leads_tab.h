#pragma once

// The "Leads" tab of the desktop LinkedIn page: a list workspace over the
// registered LinkedinLeadsController (registered the first time the tab is
// shown and kept): search, the agent and four filter drop-downs, "Clear
// Filter", the export and Refresh, the selection band, the two-part table
// and the footer. It pages through the filtered leads on the client,
// loading server pages until the page is full or none remain.

#include "common_widgets/workspace/dt_workspace_page.h"

#include <QAbstractButton>

#include <functional>

class LinkedinLeadsController;
class LinkedinLeadsTableModel;
class LinkedinMainController;
struct LinkedinLeadModel;

// One option of a filter drop-down: label and value.
struct LinkedinLeadFilterOption {
    QString label;
    QString value;
};

// A 34-high box with the chosen option's label (blue) or the title; its
// menu starts with "All" (none).
class LinkedinLeadFilterDropdown : public QAbstractButton {
    Q_OBJECT
public:
    LinkedinLeadFilterDropdown(QString title, QList<LinkedinLeadFilterOption> options, int width,
        std::function<void(const std::optional<QString>&)> onChanged, QWidget* parent = nullptr);
    void setCurrent(const std::optional<QString>& value);
    // The label shown now.
    QString shownText() const;
    bool hasChoice() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void openMenu();
    QString m_title;
    QList<LinkedinLeadFilterOption> m_options;
    std::optional<QString> m_current;
    std::function<void(const std::optional<QString>&)> m_onChanged;
};

class LinkedinLeadsTab : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit LinkedinLeadsTab(QWidget* parent = nullptr);
    ~LinkedinLeadsTab() override;

    LinkedinLeadsController* controller() const;
    LinkedinLeadsTableModel* tableModel() const;
    QList<LinkedinLeadFilterDropdown*> filterDropdowns() const;
    QWidget* agentSelector() const;
    QAbstractButton* clearFilterButton() const;
    QAbstractButton* exportButton() const;
    // How often the countdowns and the times since are told again (a
    // minute's resolution is shown, so every 20 s by default).
    static int& clockTickMs();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
