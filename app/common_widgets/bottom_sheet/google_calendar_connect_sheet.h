#pragma once

// Why meetings need the user's Google Calendar and how to grant it. The
// content of a titled sheet ("Set up your calender"); it holds no state. The
// desktop client does not connect the calendar itself: "Next" closes the
// sheet and then tells the user to use the web version.

#include <QWidget>

class QPushButton;

class GoogleCalendarConnectSheet : public QWidget {
    Q_OBJECT
public:
    explicit GoogleCalendarConnectSheet(QWidget* parent = nullptr);

    static inline const QString kSheetTitle = QStringLiteral("Set up your calender");
    static constexpr double kHeightFactor = 0.6;

    QPushButton* nextButton() const { return m_next; }
    // The "Connect Google Calendar" notice, as a layer of the overlay host.
    static void showWebVersionDialog();

    QSize sizeHint() const override;

private:
    void next();
    QPushButton* m_next;
};
