#pragma once

// The compact deal form ("Add New Deal", or "Edit Deal" with a deal id) over
// the shared deal form of DealsController. Opened from the compact contact
// profile with that contact (and its first partner) it makes the deal for
// them and needs no owner. Editing fills from that deal (its row, or its
// detail loaded by id), and saves nothing until it is filled. `finished`
// reports true after a successful save.

#include "controller/deal_form.h"
#include "core/lifetime.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class AppForm;
class DealsController;
class QAbstractButton;
class QLabel;
class QVBoxLayout;
class SearchableDropdownFieldBase;

class AddDealScreen : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        deal_form::MobileFormArguments form;
        QString contactName;
    };
    explicit AddDealScreen(Arguments arguments = {}, QWidget* parent = nullptr);
    ~AddDealScreen() override;

    QString title() const;
    QAbstractButton* saveButton() const { return m_save; }
    bool isFilled() const { return m_filled; }
    // The error texts shown under the pickers after the first Save.
    QStringList shownErrors() const;

Q_SIGNALS:
    void finished(bool saved);

private:
    void refresh();
    void rebuildChips();
    void save();
    // Loads the deal into the form; a failure takes the form's place with Retry.
    void fillFromDetail();

    struct Picker {
        QString error;
        std::function<bool()> chosen;
        std::function<void()> refresh;
        QLabel* errorLabel = nullptr;
    };
    Arguments m_args;
    QPointer<DealsController> m_ctrl;
    AppForm* m_form = nullptr;
    bool m_submitted = false;
    bool m_filled = true;
    std::vector<Picker> m_pickers;
    QAbstractButton* m_save = nullptr;
    QLabel* m_title = nullptr;
    QVBoxLayout* m_tagChips = nullptr;
    QVBoxLayout* m_contactChips = nullptr;
    QWidget* m_formArea = nullptr;
    QWidget* m_failure = nullptr;
    core::Lifetime m_lifetime { this };
};
