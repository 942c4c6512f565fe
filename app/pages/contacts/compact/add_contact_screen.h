#pragma once

// "/add-new-contact" in the compact layout: the four-card contact form over
// the route's AddContactController. Prefilled from the route's `initial`
// map, or loaded by its integer `id` (then titled "Edit Contact").

#include <QVariant>
#include <QWidget>

#include <memory>

class AddContactController;

class AddContactScreen : public QWidget {
    Q_OBJECT
public:
    AddContactScreen(AddContactController* controller, const QVariant& arguments, QWidget* parent = nullptr);
    ~AddContactScreen() override;

    // The route's controller, found or registered, and the route's arguments.
    static AddContactScreen* fromRoute();

    QString title() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
