#pragma once

// The loading skeleton of a single-column record profile: an identity row,
// four round actions, three tabs, an activity card and a few field lines,
// all blank shimmering shapes.

#include <QWidget>

class ContactDetailShimmer : public QWidget {
    Q_OBJECT
public:
    explicit ContactDetailShimmer(QWidget* parent = nullptr);
};
