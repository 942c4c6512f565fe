#pragma once

// What the sign-up steps share: the chain's one controller, the step page
// that picks the registration frame or the compact page by width, the
// content column, and the "Back" text button.

#include <QString>

#include <functional>

class QVBoxLayout;
namespace core {
template <class T> class Rx;
}
class QWidget;
class RegistrationController;

namespace registration_step {

// The registered controller, or a new one registered now.
RegistrationController* chainController();
// A step page named `objectName`: `content(compact)` gives the step's column,
// shown in the registration frame (desktop) or on a compact page.
struct CompactFrame {
    bool backBar = true; // the transparent app bar with its back arrow
    bool backButton = false; // "Back" pinned to the bottom
    QWidget* footer = nullptr; // instead of "Back"; built for each compact layout
    bool scrolls = true; // false: the step fills the height and scrolls a part of its own
};
QWidget* stepPage(const QString& objectName, std::function<QWidget*(bool compact)> content,
    std::function<CompactFrame()> compactFrame = {});
// A content widget with its column (no margins, no spacing).
QWidget* content(QVBoxLayout** column);
// The centred blue "Back" that pops the route.
QWidget* backButton(QWidget* parent);
// The desktop step's "Next" ("stepNextButton"; its spinner while `busy`,
// when given), then "Back".
QWidget* addDesktopNext(
    QVBoxLayout* column, QWidget* content, std::function<void()> onNext, const core::Rx<bool>* busy);
// The compact step's "Next", busy while `busy`.
QWidget* addCompactNext(
    QVBoxLayout* column, QWidget* content, std::function<void()> onNext, const core::Rx<bool>* busy);

// The Next of the desktop step or of the compact one.
QWidget* addNext(
    QVBoxLayout* column, QWidget* content, bool compact, std::function<void()> onNext, const core::Rx<bool>* busy);

} // namespace registration_step
