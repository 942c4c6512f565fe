#pragma once

// The single-column contact profile ("/contact-profile"): a collapsing
// header with the contact's identity, the call, e-mail and WhatsApp actions
// and the call state, the dates strip and the tabs Overview, Allocation and
// Notes (Overview only for a master contact). It shares the one
// ContactDetailController of every profile and shows a record only when it
// is the one of its own contact id. Only the page shown drives the
// controller: one covered by another profile reacts to nothing and loads its
// own contact again when it shows. A failed load shows its reason with
// "Retry" and is not asked again on its own.

#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class ContactDetailController;
class TabController;

class ContactProfileScreen : public QWidget {
    Q_OBJECT
public:
    // `id` none: the controller's active contact id.
    ContactProfileScreen(std::optional<qint64> id, bool isFromMaster, QWidget* parent = nullptr);
    // From route arguments ({id, isFromMaster}).
    static ContactProfileScreen* fromArguments(const QVariant& arguments, QWidget* parent = nullptr);
    ~ContactProfileScreen() override;

    // The contact id in force, if any.
    std::optional<qint64> contactId() const;
    bool isFromMaster() const;
    // "invalid", "loading", "error", "profile" or "notFound".
    QString bodyState() const;
    TabController* tabController() const;
    ContactDetailController* controller() const;

    // The contact's texts as shown: display name, e-mail, phone, subtitle.
    struct Shown {
        QString name;
        QString email;
        QString phone;
        QString subtitle;
    };

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
