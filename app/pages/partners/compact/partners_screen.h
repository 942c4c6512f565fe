#pragma once

// The compact "/partners" screen: the partners (search, filter sheet,
// chips, selection with delete, bulk assignment to business records, the
// move to the teams and adding to a saved list) and the saved partner lists
// (search, selection, delete, the way into one list) in two tabs.

#include "pages/shared/compact_tabbed_screen.h"

#include <memory>

class PartnersScreen : public CompactTabbedScreen {
    Q_OBJECT
public:
    explicit PartnersScreen(QWidget* parent = nullptr);
    ~PartnersScreen() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
