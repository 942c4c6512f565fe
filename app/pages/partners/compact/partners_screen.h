#pragma once

// The compact "/partners" screen: the partners (search, filter sheet,
// chips, selection with delete, bulk assignment to business records, the
// move to the teams and adding to a saved list) and the saved partner lists
// (search, selection, delete, the way into one list) in two tabs.

#include "pages/shared/members/compact_member_tab.h"

class PartnersScreen : public CompactRecordListsScreen {
    Q_OBJECT
public:
    explicit PartnersScreen(QWidget* parent = nullptr);
    ~PartnersScreen() override;
};
