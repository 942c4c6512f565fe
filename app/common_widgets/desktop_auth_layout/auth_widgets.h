#pragma once

// The small pieces the sign-in and sign-up cards repeat: the blue action
// button with its busy state, field labels, titles, text links and the
// centred logo.

#include <QAbstractButton>
#include <QLabel>

#include <functional>

class CircularProgress;

// Full width, 50 high, plain brand blue. While busy it ignores presses and
// shows a white 20 x 20 ring in place of the label, at `busyOpacity`.
class AuthPrimaryButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Style {
        int radius = 6;
        double fontSize = 14;
        double busyOpacity = 1.0;
    };

    AuthPrimaryButton(QString label, std::function<void()> onPressed, QWidget* parent = nullptr);
    AuthPrimaryButton(QString label, std::function<void()> onPressed, Style style, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setLabel(const QString& label);
    QString label() const { return text(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<void()> m_onPressed;
    Style m_style;
    bool m_busy = false;
    CircularProgress* m_ring;
};

// A plain-text label in `px`, `weight` and `argb`.
QLabel* authText(const QString& text, double px, int weight, QRgb argb, QWidget* parent = nullptr);
// A field label: grey 12 px, medium.
QLabel* authLabel(const QString& text, QWidget* parent = nullptr);
// A centred bold title.
QLabel* authTitle(const QString& text, double px, QWidget* parent = nullptr);
// A centred grey line under a title.
QLabel* authSubtitle(const QString& text, QWidget* parent = nullptr);

// A clickable text in blue (grey and inert while disabled).
class AuthTextLink : public QLabel {
    Q_OBJECT
public:
    AuthTextLink(
        const QString& text, std::function<void()> onTap, double px = 13, int weight = 500, QWidget* parent = nullptr);
    void setActive(bool active);
    bool isActive() const { return m_active; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
    double m_px;
    int m_weight;
    bool m_active = true;
};

class AppForm;
// A form for the fields inside `owner`. It goes only once `owner` and all
// its children are gone: fields leave their form when they are destroyed.
AppForm* authForm(QWidget* owner);

// The product logo in its dark variant, `height` px high, centred.
QWidget* authDarkLogo(int height, QWidget* parent = nullptr);
