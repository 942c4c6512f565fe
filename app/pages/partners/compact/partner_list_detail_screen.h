#pragma once

// The compact page of one saved partner list: its name, description and
// members, searched on the device, each leading to the partner's profile.
// The page owns the list's detail controller; it goes with the page, so the
// next list opened never shows this one.

#include "pages/shared/members/compact_source_list_screen.h"

class PartnerListDetailController;

class PartnerListDetailScreen : public CompactSourceListScreen {
    Q_OBJECT
public:
    // Without an id nothing is loaded and the page says so.
    explicit PartnerListDetailScreen(std::optional<qint64> listId, QWidget* parent = nullptr);
    ~PartnerListDetailScreen() override;

    PartnerListDetailController* controller() const;

private:
    QString m_tag;
    QPointer<PartnerListDetailController> m_controller;
};
