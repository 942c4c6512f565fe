#pragma once

// The user's initial in white on a round blue disc: the top bar's user menu
// button and the header of the menu it opens.

#include <QFont>
#include <QString>
#include <QWidget>

class InitialDisc : public QWidget {
public:
    InitialDisc(QString initial, int diameter, double fontSize, int weight, QWidget* parent);

    void setInitial(const QString& initial);
    QString initial() const { return m_initial; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_initial;
    QFont m_font;
};
