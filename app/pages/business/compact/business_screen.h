#pragma once

// The compact "/business" screen: the business records (search, filter
// sheet, chips, selection with delete and adding to a saved list, the way to
// the add form and the profile) and the saved business lists (search,
// selection, delete, the way into one list) in two tabs.

#include <QWidget>

#include <memory>

class QAbstractButton;
class TabController;

class BusinessScreen : public QWidget {
    Q_OBJECT
public:
    explicit BusinessScreen(QWidget* parent = nullptr);
    ~BusinessScreen() override;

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
