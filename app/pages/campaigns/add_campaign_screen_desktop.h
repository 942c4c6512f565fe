#pragma once

// The desktop campaign type page: "Whatsapp Campaign" or "Email Campaign",
// each card's Setup opening "Campaign Setup" for that type.

#include <QWidget>

class QAbstractButton;

class AddCampaignScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit AddCampaignScreenDesktop(QWidget* parent = nullptr);

    // The Setup buttons: WhatsApp first, then e-mail.
    QAbstractButton* setupButton(int card) const;
    QAbstractButton* backLink() const { return m_back; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAbstractButton* m_setup[2] = {};
    QAbstractButton* m_back = nullptr;
};

QWidget* createAddCampaignScreenDesktop(QWidget* parent = nullptr);
