#pragma once

// The compact page of one saved business list: its name as the title, a
// search that narrows the members on the phone, the list's description, and
// the members, each opening the business's profile. A pull refreshes it.
// The page owns its detail controller, removed with it.

#include <QWidget>

#include <memory>
#include <optional>

class BusinessListDetailController;

class BusinessListDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit BusinessListDetailScreen(std::optional<qint64> listId, QWidget* parent = nullptr);
    ~BusinessListDetailScreen() override;

    BusinessListDetailController* controller() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
