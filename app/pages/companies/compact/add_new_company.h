#pragma once

// "/add-new-company" in the compact layout: the four-step company form over
// the route's own AddCompanyController (a fresh one each visit, closed with
// the route) and the contact names it associates the company with.
//
// The route's arguments, a map, all optional:
//   `initial`  a company row's values; fills the form (an `id` in it edits)
//   `id`       the company to edit: the loaded list row with that id, or,
//              with `fromContactProfile` true, the record from the server
// Without arguments it creates a company. Opened from a contact's profile or
// with a company id it is the edit form: titled "Edit Company", and the
// domain, e-mail, phone and link rules are left out. A save goes back.

#include <QVariant>
#include <QWidget>

#include <memory>

class AddCompanyController;
class AddContactController;

class AddNewCompany : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "/add-new-company";

    AddNewCompany(AddCompanyController* controller, AddContactController* contacts, const QVariant& arguments,
        QWidget* parent = nullptr);
    ~AddNewCompany() override;

    // The route's binding and page: the controllers registered for the
    // route being opened, and the screen over them and its arguments.
    static void bindRoute();
    static AddNewCompany* fromRoute();

    // Pushes the route: to create (no arguments), to edit a company by id,
    // or filled from a company row's values.
    static void openToCreate();
    static void openToEdit(qint64 companyId, bool fromContactProfile);
    static void openFilled(const QVariantMap& initial);

    QString title() const;
    bool isEdit() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
