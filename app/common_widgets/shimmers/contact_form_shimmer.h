#pragma once

// The placeholder of a five-field form (the card capture shows it while it
// reads the card): a short label bar over a full-width field bar, five
// times, the last field a tall text area.

#include <QWidget>

class Shimmer;

class ContactFormShimmer : public QWidget {
    Q_OBJECT
public:
    explicit ContactFormShimmer(QWidget* parent = nullptr);
    Shimmer* shimmer() const { return m_shimmer; }

private:
    Shimmer* m_shimmer;
};
