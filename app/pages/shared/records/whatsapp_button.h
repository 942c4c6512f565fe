#pragma once

// The WhatsApp action of a profile: an outlined button 40 high with the
// WhatsApp mark and "WhatsApp". It starts the WhatsApp entry flow for the
// contact with the number cleaned to its digits and "+" signs; it is
// disabled while a flow runs and when no digit or "+" is left.

#include <QPushButton>

class WhatsAppButton : public QPushButton {
    Q_OBJECT
public:
    WhatsAppButton(qint64 contactId, const QString& phone, const QString& name, QWidget* parent = nullptr);

    QString cleanedPhone() const { return m_phone; }
    // Every character other than a digit or "+" removed, then trimmed.
    static QString cleanPhone(const QString& phone);

private:
    void sync();

    qint64 m_id;
    QString m_phone;
    QString m_name;
};
