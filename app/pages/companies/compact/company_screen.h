#pragma once

// The phone-width companies screen ("/companies"): the title bar with its
// "Select for delete" button, the tab host over the companies, the user's
// own companies (master administrators) and the saved company lists, and
// the floating "+" that adds a company or a list.

#include <QWidget>

#include <memory>

class QAbstractButton;
class TabController;

class CompanyTab : public QWidget {
    Q_OBJECT
public:
    explicit CompanyTab(QWidget* parent = nullptr);
    ~CompanyTab() override;

    // The tab labels for the signed-in role.
    static QStringList tabLabels(bool masterAdmin);
    // The stored tab index held within `count` tabs.
    static int clampedIndex(int stored, int count);
    TabController* tabController() const;
    QStringList labels() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

class CompanyScreen : public QWidget {
    Q_OBJECT
public:
    explicit CompanyScreen(QWidget* parent = nullptr);
    ~CompanyScreen() override;

    CompanyTab* tabs() const;
    QAbstractButton* selectButton() const;
    QAbstractButton* addButton() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
