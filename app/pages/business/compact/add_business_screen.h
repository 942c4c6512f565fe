#pragma once

// The compact business form of "/add-new-business": a new business record,
// or {"id"} to update one. Every value but the password lives in the
// business controller; the password is the form's own, asked for only for a
// new record (an update without one keeps the login), and goes with the form.

#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class BusinessController;

class AddBusinessScreen : public QWidget {
    Q_OBJECT
public:
    AddBusinessScreen(BusinessController* controller, const QVariant& arguments, QWidget* parent = nullptr);
    ~AddBusinessScreen() override;

    static AddBusinessScreen* fromRoute();
    bool isUpdateMode() const;

    // The messages of the form's checks, none for a value that passes. The
    // optional fields pass when blank.
    static std::optional<QString> checkContactPerson(const QString& text);
    static std::optional<QString> checkEmail(const QString& text);
    static std::optional<QString> checkPassword(const QString& text, bool required);
    static std::optional<QString> checkPlace(const QString& text);
    static std::optional<QString> checkPhone(const QString& text, const std::optional<QString>& dialCode);
    // "Website", "LinkedIn", "Facebook", "X (Twitter)": the link's own words.
    static std::optional<QString> checkLink(const QString& text, const QString& kind);

private:
    void fill();

    struct Private;
    std::unique_ptr<Private> d;
};
