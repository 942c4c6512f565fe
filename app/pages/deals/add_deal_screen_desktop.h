#pragma once

// The desktop page that creates one deal ("AddDealScreenDesktop", titled
// "Create New Deal"): three sections over the shared deal form of
// DealsController, which it clears when it opens. Save checks the name and
// the amount under their fields and, from the first press on, outlines every
// empty required choice and the closing day in red; then it creates the deal
// (the controller puts it first in the list) and closes. Opened from the
// contact profile with the contact's id, the deal is made for that contact.

#include "core/lifetime.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AppForm;
class DealsController;
class QAbstractButton;
class QVBoxLayout;
class SearchableDropdownFieldBase;

class AddDealScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit AddDealScreenDesktop(std::optional<qint64> contactId = std::nullopt, QWidget* parent = nullptr);
    ~AddDealScreenDesktop() override;

    QAbstractButton* saveButton() const { return m_save; }
    QAbstractButton* closeButton() const { return m_close; }
    bool submitted() const { return m_submitted; }
    // The required choices and the date field whose red outline shows.
    QStringList fieldsInError() const;

private:
    void buildForm(QVBoxLayout* into);
    void rebuildContacts();
    void refreshChoices();
    bool requiredChoicesOk() const;
    void save();
    void close();

    QPointer<DealsController> m_ctrl;
    std::optional<qint64> m_contactId;
    AppForm* m_form = nullptr;
    TextEditingController m_tags;
    TextEditingController m_phone;
    core::Rx<std::optional<QString>> m_dialCode;
    bool m_submitted = false;
    QAbstractButton* m_save = nullptr;
    QAbstractButton* m_close = nullptr;
    // Each select: its name, whether it is required and chosen, and how it
    // takes its current options and value.
    struct Choice {
        QString name;
        bool required = false;
        std::function<bool()> chosen;
        std::function<void()> refresh;
        SearchableDropdownFieldBase* field = nullptr;
    };
    std::vector<Choice> m_choices;
    QVBoxLayout* m_chips = nullptr;
    class DrawerDateField* m_date = nullptr;
    core::Lifetime m_lifetime { this };
};
