#pragma once

// The desktop LinkedIn home: the title, the pill of connected accounts and
// one card with the Dashboard, Leads, "+Add Lead" and Settings tabs. Only
// the chosen tab exists; switching builds it anew.

#include <QWidget>

#include <memory>

class LinkedinDashboardController;
class DtTabStrip;

class LinkedinStatScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit LinkedinStatScreenDesktop(LinkedinDashboardController* controller, QWidget* parent = nullptr);
    ~LinkedinStatScreenDesktop() override;

    int tabIndex() const;
    void setTabIndex(int index);
    DtTabStrip* tabStrip() const;
    QWidget* currentTab() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
