#pragma once

// The compact "/business" screen: the business records (search, filter
// sheet, chips, selection with delete and adding to a saved list, the way to
// the add form and the profile) and the saved business lists (search,
// selection, delete, the way into one list) in two tabs.

#include "pages/shared/members/compact_member_tab.h"

class BusinessScreen : public CompactRecordListsScreen {
    Q_OBJECT
public:
    explicit BusinessScreen(QWidget* parent = nullptr);
    ~BusinessScreen() override;
};
