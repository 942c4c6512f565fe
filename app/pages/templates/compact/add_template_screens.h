#pragma once

// The two full-window form routes of message templates: the e-mail form
// (subject and body editors) and the WhatsApp form (header, body editor,
// footer). Both work on the form side of the shared template controller;
// the name and type were set before the route opened. SAVE runs the
// controller's save, which closes the route back to its opener on success.

#include "core/lifetime.h"

#include <QWidget>

class CustomAppBar;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class TemplateController;
class TemplateRichTextEditor;

class AddTemplateScreen : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Email, Whatsapp };
    explicit AddTemplateScreen(Kind kind, QWidget* parent = nullptr);
    ~AddTemplateScreen() override;

    CustomAppBar* appBar() const { return m_bar; }
    QAbstractButton* saveButton() const { return m_save; }
    QWidget* savingSpinner() const { return m_spinner; }
    QList<QAbstractButton*> variableChips() const { return m_chips; }
    // E-mail: the subject editor; WhatsApp: none.
    TemplateRichTextEditor* subjectEditor() const { return m_subject; }
    TemplateRichTextEditor* bodyEditor() const { return m_body; }
    // WhatsApp only.
    QLineEdit* headerField() const { return m_header; }
    QLineEdit* footerField() const { return m_footer; }
    QCheckBox* defaultBox() const { return m_default; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    TemplateController* m_ctrl = nullptr;
    CustomAppBar* m_bar = nullptr;
    QAbstractButton* m_save = nullptr;
    QWidget* m_spinner = nullptr;
    QList<QAbstractButton*> m_chips;
    TemplateRichTextEditor* m_subject = nullptr;
    TemplateRichTextEditor* m_body = nullptr;
    QLineEdit* m_header = nullptr;
    QLineEdit* m_footer = nullptr;
    QCheckBox* m_default = nullptr;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime;
};

QWidget* createAddEmailTemplateScreen();
QWidget* createAddWhatsappTemplateScreen();
