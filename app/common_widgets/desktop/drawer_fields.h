#pragma once

// The parts every edit form is built from: field labels, section titles,
// text fields, single-choice pickers and date boxes, in the drawer's look
// (13 px text, 44 px boxes with a 1 px kFieldBorder outline and radius 6, blue
// while focused, red with the message below when the form finds a field
// wrong). None holds state beyond what it shows or calls a server.

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/app_text_field/outline_frame.h"
#include "core/app_form.h"
#include "common_widgets/overlay/overlay_host.h" // the dropdown's header needs OverlayLayer complete
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class InputDecorator;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TextEditingController;

// An outline of `color`, `width` px wide (radius 6 is the decoration's).
FieldBorder drawerBorder(QRgb color, double width = 1);

class DrawerFieldLabel : public QWidget {
    Q_OBJECT
public:
    DrawerFieldLabel(const QString& text, bool isRequired = false, QWidget* parent = nullptr);
    QLabel* label() const { return m_label; }
    bool isRequired() const { return m_required; }

private:
    QLabel* m_label = nullptr;
    bool m_required;
};

class DrawerSectionTitle : public QWidget {
    Q_OBJECT
public:
    explicit DrawerSectionTitle(const QString& title, QWidget* parent = nullptr);
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label = nullptr;
};

class DrawerTextField : public QWidget, public FormFieldBase {
    Q_OBJECT
public:
    struct Options {
        TextEditingController* controller = nullptr; // owned by the form
        QString hint;
        TextInputType keyboardType = TextInputType::text;
        Validator validator;
        int maxLines = 1;
        AppForm* form = nullptr; // the field validates when this form does
        // Typed and pasted characters other than 0 to 9 are dropped.
        bool digitsOnly = false;
        // The error line's room is kept while there is no error, so nothing
        // below or beside the field moves when one shows or clears.
        bool keepErrorRoom = false;
    };

    explicit DrawerTextField(Options options, QWidget* parent = nullptr);
    ~DrawerTextField() override;

    QString text() const;
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_multi; }
    InputDecorator* decorator() const { return m_decorator; }
    std::optional<QString> error() const { return m_error; }

    bool validate() override;
    void resetValidation() override;

private:
    Options m_o;
    QPointer<AppForm> m_form; // the form may go first
    QPointer<TextEditingController> m_controller;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    InputDecorator* m_decorator = nullptr;
    std::optional<QString> m_error;
};

// The kit's searchable dropdown in the drawer's form: "Search" as the search
// hint, enabled by `enabled`, no error mark. Items are shown by their text.
template <class T> class DrawerPickerField : public SearchableDropdownField<T> {
public:
    DrawerPickerField(std::optional<T> value, const QString& hint, QList<T> items,
        std::function<void(const T&)> onChanged, bool enabled = true, QWidget* parent = nullptr)
        : SearchableDropdownField<T>(
            options(std::move(value), hint, std::move(items), std::move(onChanged), enabled), parent)
    {
    }

private:
    static typename SearchableDropdownField<T>::Options options(std::optional<T> value, const QString& hint,
        QList<T> items, std::function<void(const T&)> onChanged, bool enabled)
    {
        typename SearchableDropdownField<T>::Options o;
        o.value = std::move(value);
        o.items = std::move(items);
        o.onChanged = std::move(onChanged);
        o.hintText = hint;
        o.searchHint = QStringLiteral("Search");
        o.enabled = enabled;
        o.hasError = false;
        return o;
    }
};

class DrawerDateField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString valueText; // blank: no date
        QString hint;
        QDate initialDate;
        QDate firstDate;
        QDate lastDate;
        std::function<void(const QDate&)> onPicked;
    };

    explicit DrawerDateField(Options options, QWidget* parent = nullptr);

    // The form sets the new text when it rebuilds; a pick alone changes nothing here.
    void setValueText(const QString& text);
    void setInitialDate(const QDate& date);
    QString shownText() const;
    bool showsHint() const;
    // Opens the date picker as a tap does.
    void openPicker();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Options m_o;
    bool m_open = false;
};
