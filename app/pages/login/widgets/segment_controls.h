#pragma once

// The two two-part switches of the sign-in card: the mode tabs (a light
// grey strip whose white indicator slides to the chosen tab, reporting the
// choice at once and again once it has settled) and the code-channel pill
// (the chosen half filled blue with a soft glow, the colours easing over
// 220 ms; or, on the compact page, a blue thumb sliding over 300 ms).

#include <QStringList>
#include <QWidget>

class QVariantAnimation;

// What both switches share: the labels side by side, the chosen one, and
// the position of the indicator (0 .. labels - 1) easing to it; a click
// on a part selects it.
class SegmentSwitch : public QWidget {
    Q_OBJECT
public:
    int currentIndex() const { return m_index; }
    // Moves the indicator to `index`, telling what the switch tells.
    virtual void select(int index) = 0;
    // Shows `index` at once, without telling anyone.
    void setCurrent(int index);

protected:
    SegmentSwitch(QStringList labels, int height, int motionMs, QWidget* parent);
    // False for an index out of range or the one chosen already.
    bool takes(int index) const;
    // The indicator eases from where it is to the chosen part.
    void moveToChosen();
    // The part `index` of the switch's width.
    QRect partRect(int index) const;
    // The width of one part.
    double partWidth() const;
    void mouseReleaseEvent(QMouseEvent*) override;

    QStringList m_labels;
    int m_index = 0;
    double m_position = 0;
    QVariantAnimation* m_ease;
};

class AuthModeTabs : public SegmentSwitch {
    Q_OBJECT
public:
    AuthModeTabs(QStringList labels, QWidget* parent = nullptr);
    // Moves the indicator; `settled` follows when it arrives.
    void select(int index) override;
    QRect tabRect(int index) const { return partRect(index); }

Q_SIGNALS:
    void selected(int index); // at the tap
    void settled(int index); // once the indicator has arrived

protected:
    void paintEvent(QPaintEvent*) override;
};

class ChannelSwitch : public SegmentSwitch {
    Q_OBJECT
public:
    enum class Motion { fade, slide };
    ChannelSwitch(QStringList labels, QWidget* parent = nullptr);
    ChannelSwitch(QStringList labels, Motion motion, QWidget* parent = nullptr);
    void select(int index) override;
    QRect halfRect(int index) const { return partRect(index); }

Q_SIGNALS:
    void changed(int index);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Motion m_motion = Motion::fade;
};
