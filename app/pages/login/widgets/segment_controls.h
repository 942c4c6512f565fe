#pragma once

// The two two-part switches of the sign-in card: the mode tabs (a light
// grey strip whose white indicator slides to the chosen tab, reporting the
// choice once it has settled) and the code-channel pill (the chosen half
// filled blue with a soft glow, the colours easing over 220 ms).

#include <QStringList>
#include <QWidget>

class QVariantAnimation;

class AuthModeTabs : public QWidget {
    Q_OBJECT
public:
    AuthModeTabs(QStringList labels, QWidget* parent = nullptr);
    int currentIndex() const { return m_index; }
    // Moves the indicator; `settled` follows when it arrives.
    void select(int index);
    QRect tabRect(int index) const;

Q_SIGNALS:
    void settled(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QStringList m_labels;
    int m_index = 0;
    double m_position = 0; // 0 .. labels - 1
    QVariantAnimation* m_slide;
};

class ChannelSwitch : public QWidget {
    Q_OBJECT
public:
    ChannelSwitch(QStringList labels, QWidget* parent = nullptr);
    int currentIndex() const { return m_index; }
    void select(int index);
    QRect halfRect(int index) const;

Q_SIGNALS:
    void changed(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QStringList m_labels;
    int m_index = 0;
    double m_position = 0;
    QVariantAnimation* m_fade;
};
