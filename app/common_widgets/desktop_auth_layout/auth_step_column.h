#pragma once

// The column of a sign-in, sign-up or recovery step in either of its looks:
// on the desktop card (the badge, the card's title and labels, an
// AuthTextField, gaps as given) or on the compact page (the round icon, the
// mobile title and labels, the kit's AppTextField, gaps scaled to the
// screen's height).

#include "common_widgets/app_text_field/app_text_field.h"

#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;
class TextEditingController;
class AppForm;
namespace core {
template <class T> class Rx;
}

class AuthStepColumn {
public:
    // The text field of either look.
    struct Field {
        QString name; // its object name
        QString hint;
        TextEditingController* controller = nullptr;
        Validator validator;
        TextInputType keyboardType = TextInputType::text;
        AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
        AppForm* form = nullptr;
        std::function<void(const QString&)> onSubmitted; // Enter in the field
        bool masked = false; // compact: the kit's own password mode, its eye its own
    };

    // The e-mail field named `name`: "Please enter your email", the e-mail keyboard, checked
    // by `validator` as the user types.
    static Field emailField(const QString& name, TextEditingController* controller, Validator validator, AppForm* form,
        std::function<void(const QString&)> onSubmitted);

    AuthStepColumn(QVBoxLayout* column, QWidget* parent, bool compact);

    bool compact() const { return m_compact; }
    QVBoxLayout* layout() const { return m_column; }
    QWidget* parent() const { return m_parent; }

    // `desktop` px on the card, `compact` px scaled on the compact page.
    void gap(int desktop, int compact);
    void gap(int px) { gap(px, px); }
    // The step's picture, centred: the card's badge or the compact round icon.
    void picture(const QString& svgPath);
    // The centred title (24 px on the card), then 8 px and the grey subtitle when there is one.
    void title(const QString& text, const QString& subtitle = {});
    // The picture, a gap of 20 (scaled on the compact page), the title and its subtitle.
    void heading(const QString& svgPath, const QString& title, const QString& subtitle = {});
    // A field's caption, then 6 px on the card or 8 on the compact page.
    void caption(const QString& text);
    // The field, added to the column and named.
    QWidget* field(Field field);
    // A masked field whose eye follows `visible` and asks `toggle` to flip it.
    QWidget* passwordField(Field field, const core::Rx<bool>& visible, std::function<void()> toggle);
    // The full-width primary button, added to the column: the card's AuthPrimaryButton or the
    // kit's 50 px one with square corners; its spinner while `busy`, when given.
    QWidget* primaryButton(const QString& label, std::function<void()> onPressed, const core::Rx<bool>* busy);

private:
    QWidget* add(QWidget* field, const QString& name);

    QVBoxLayout* m_column;
    QWidget* m_parent;
    bool m_compact;
};
