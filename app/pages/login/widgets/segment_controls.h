#pragma once

// The two two-part switches of the sign-in card: the mode tabs (a light
// grey strip whose white indicator slides to the chosen tab, reporting the
// choice at once and again once it has settled) and the code-channel pill
// (the chosen half filled blue with a soft glow, the colours easing over
// 220 ms; or, on the compact page, a blue thumb sliding over 300 ms).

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
    // Shows `index` at once, without telling anyone.
    void setCurrent(int index);
    QRect tabRect(int index) const;

Q_SIGNALS:
    void selected(int index); // at the tap
    void settled(int index); // once the indicator has arrived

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
    enum class Motion { fade, slide };
    ChannelSwitch(QStringList labels, QWidget* parent = nullptr);
    ChannelSwitch(QStringList labels, Motion motion, QWidget* parent = nullptr);
    int currentIndex() const { return m_index; }
    void select(int index);
    // Shows `index` at once, without telling anyone.
    void setCurrent(int index);
    QRect halfRect(int index) const;

Q_SIGNALS:
    void changed(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QStringList m_labels;
    Motion m_motion = Motion::fade;
    int m_index = 0;
    double m_position = 0;
    QVariantAnimation* m_fade;
};
