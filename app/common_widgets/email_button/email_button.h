#pragma once

// The compact "Email" button of the contact and company detail screens: it
// opens the user's mail program with a prepared thank-you message.

#include <QDate>
#include <QWidget>

class EmailButton : public QWidget {
    Q_OBJECT
public:
    EmailButton(QString email, QString name, QWidget* parent = nullptr);

    // The message for `name` on `today`, trimmed at both ends.
    static QString message(const QString& name, QDate today);
    static QString subject();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_email;
    QString m_name;
};
