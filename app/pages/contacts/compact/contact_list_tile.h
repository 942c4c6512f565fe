#pragma once

// One contact in a phone-width list: avatar, name, one detail line and, for
// an ordinary contact, its call status, call remark and remark, edited in
// place through the home controller. A tap opens the profile (or selects in
// selection mode); a long press starts selection mode.

#include "models/contact/contact_model.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ContactListTile : public QWidget {
    Q_OBJECT
public:
    struct Options {
        ContactData contact;
        bool isMaster = false;
        std::optional<bool> selectionMode; // the home controller's when none
        std::optional<bool> selected; // whether the id is selected there when none
        std::function<void()> onToggle;
        std::function<void()> onTap;
        std::function<void()> onLongPress;
    };

    explicit ContactListTile(Options options, QWidget* parent = nullptr);
    ~ContactListTile() override;

    // `name` and `last_name` joined by one blank, trimmed.
    static QString fullName(const ContactData& contact);
    // The mobile phone after the country code; else the code, a blank and
    // the corporate phone; else the e-mail, the secondary e-mail, the
    // business name; "" when none.
    static QString detailLine(const ContactData& contact);

    bool isShownSelected() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
