#pragma once

// The compact "/partners" screen: the partners (search, filter sheet,
// chips, selection with delete, bulk assignment to business records, the
// move to the teams and adding to a saved list) and the saved partner lists
// (search, selection, delete, the way into one list) in two tabs.

#include <QWidget>

#include <memory>

class QAbstractButton;
class TabController;

class PartnersScreen : public QWidget {
    Q_OBJECT
public:
    explicit PartnersScreen(QWidget* parent = nullptr);
    ~PartnersScreen() override;

    TabController* tabController() const;
    QAbstractButton* selectButton() const;
    QAbstractButton* addButton() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
