#pragma once

// The call, e-mail and WhatsApp actions of a record: the round-cornered
// action button they are drawn with, the three buttons themselves (each
// cleans its value and tells the user when it is missing) and the two link
// builders, which hand the finished link to `LinkLauncher`.

#include "models/template/template_model.h"

#include <QColor>
#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

enum class ContactActionButtonVariant { primary, secondary };

class ContactActionButton : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        QString iconAsset;
        std::function<void()> onTap; // every tap, also when it looks disabled
        bool enabled = true; // the colours and the press effect only
        ContactActionButtonVariant variant = ContactActionButtonVariant::primary;
        bool showLabel = true;
        int iconSize = 18;
        std::optional<QColor> iconColor;
        double borderRadius = 4;
    };
    explicit ContactActionButton(Options options, QWidget* parent = nullptr);

    void setTapAction(std::function<void()> onTap) { m_o.onTap = std::move(onTap); }
    bool looksEnabled() const { return m_o.enabled; }
    QString label() const { return m_o.label; }
    QColor background() const;
    QColor iconColor() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Options m_o;
    bool m_pressed = false;
};

namespace contact_actions {

// Digits and "+" only, trimmed.
QString cleanPhone(const QString& phone);
// Trimmed, without any whitespace, lower-case.
QString cleanEmail(const QString& email);

// Query-component encoding with every space as "%20" and "+" as "%2B".
QString encodeMailto(const QString& text);
// The mail program with the template's subject and body (or the default
// thank-you message), its placeholders filled for `name`.
void launchEmail(const QString& address, const QString& name, const std::optional<Template>& tmpl = std::nullopt);
// `launchEmail` without a template, or "Email Required" when `address` is empty.
void launchEmailOrTellMissing(const QString& address, const QString& name);
// The click-to-chat page for `phone`, with the template's body as the
// message when there is one.
void launchWhatsApp(const QString& phone, const QString& name, const std::optional<Template>& tmpl = std::nullopt);

ContactActionButton* callButton(const QString& phone, QWidget* parent = nullptr);
// A tap picks an e-mail template first ("Select Email Template").
ContactActionButton* emailButton(const QString& email, const QString& name, QWidget* parent = nullptr);
// A tap picks a WhatsApp template when the server has any.
ContactActionButton* whatsAppButton(const QString& phone, const QString& name, QWidget* parent = nullptr);

} // namespace contact_actions
