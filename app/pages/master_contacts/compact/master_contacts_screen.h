#pragma once

// The single-column master contact list (/master-contacts): a search, the
// count and an endlessly scrolling list of master contacts, each opening
// the contact profile in its master mode.

#include <QWidget>

#include <memory>

class MasterContactsController;

class MasterContactsScreen : public QWidget {
    Q_OBJECT
public:
    explicit MasterContactsScreen(MasterContactsController* controller, QWidget* parent = nullptr);
    ~MasterContactsScreen() override;

    // "Showing 1 Contact", "Showing 20 Contacts".
    static QString countText(qint64 total);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
