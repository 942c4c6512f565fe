#pragma once

// A square picture from the network (a company logo) with rounded corners:
// a spinner while it loads, the fallback icon when there is no address or
// the picture cannot be loaded. Pictures come through `NetworkImageCache`.

#include <QImage>
#include <QWidget>

#include <optional>

class CircularProgress;

enum class BoxFit { cover, contain, fill };

class CommonNetworkAvatarWidget : public QWidget {
    Q_OBJECT
public:
    enum class State { fallback, loading, image };

    CommonNetworkAvatarWidget(const std::optional<QString>& imageUrl, const QString& fallbackIcon, double size,
        double borderRadius, BoxFit fit = BoxFit::cover, QWidget* parent = nullptr);

    State state() const { return m_state; }
    double fallbackIconSize() const { return m_size * 0.57; }
    double spinnerDiameter() const { return m_size * 0.4; }
    CircularProgress* spinner() const { return m_spinner; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void setState(State state);

    QString m_fallbackIcon;
    double m_size;
    double m_radius;
    BoxFit m_fit;
    QImage m_image;
    State m_state = State::fallback;
    CircularProgress* m_spinner = nullptr;
};
