#pragma once

// The compact page of one saved business list: its name as the title, a
// search that narrows the members on the phone, the list's description, and
// the members, each opening the business's profile. A pull refreshes it.
// The page owns its detail controller, removed with it.

#include "pages/shared/members/compact_source_list_screen.h"

class BusinessListDetailController;

class BusinessListDetailScreen : public CompactSourceListScreen {
    Q_OBJECT
public:
    // Without an id nothing is loaded and the page says so.
    explicit BusinessListDetailScreen(std::optional<qint64> listId, QWidget* parent = nullptr);
    ~BusinessListDetailScreen() override;

    BusinessListDetailController* controller() const;

private:
    QString m_tag;
    QPointer<BusinessListDetailController> m_controller;
};
