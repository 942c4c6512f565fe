#pragma once

// The read-only desktop profile of one business record in three columns:
// the identity card with quick actions, status and about; the data
// highlights, business details, contact person and social media (the last
// three with their edit drawers); the record information and a summary of
// the contact person (under the left column's cards on a page too narrow
// for three). It shows only the record of its own id: while
// another one is held it shows the spinner until its own arrives.

#include <QWidget>

#include <memory>

class BusinessController;

class BusinessProfileScreenDesktop : public QWidget {
    Q_OBJECT
public:
    BusinessProfileScreenDesktop(BusinessController* controller, qint64 businessId, QWidget* parent = nullptr);
    ~BusinessProfileScreenDesktop() override;

    // Loads the record again (the drawers run it after a save).
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
