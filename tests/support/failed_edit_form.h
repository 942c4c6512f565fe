#pragma once

// An edit form whose record could not be loaded (the server gone): the
// reason with Retry in the form's place, on an opaque page, and no Save;
// Retry once the server answers fills the form and offers Save.

#include "screen_support.h"
#include "test_support.h"

#include "utils/env.h"

#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace failed_edit_form {

inline QWidget* shown(QWidget* root, const char* name)
{
    for (QWidget* w : root->findChildren<QWidget*>(QString::fromLatin1(name)))
        if (w->isVisible())
            return w;
    return nullptr;
}

// `open` opens the form; `save` names its Save; `filled` says whether the
// form holds the record.
inline void failsThenRetries(QWidget* window, const std::function<QWidget*()>& open, const char* save,
    const std::function<bool()>& filled, const QString& screenshot)
{
    const QString base = env::baseUrl();
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    QWidget* screen = open();
    ASSERT_TRUE(screen);
    QWidget* retry = nullptr;
    ASSERT_TRUE(testing_support::spinUntil([&] { return (retry = shown(screen, "compactListRetry")) != nullptr; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    testing_support::flushEvents();
    QWidget* saveButton = screen->findChild<QWidget*>(QString::fromLatin1(save));
    ASSERT_TRUE(saveButton);
    EXPECT_FALSE(saveButton->isVisible()) << "Save offered for a record that did not load";
    for (QScrollArea* area : screen->findChildren<QScrollArea*>())
        EXPECT_FALSE(area->isVisible()) << "an empty form shown for a record that did not load";
    EXPECT_FALSE(filled());
    QWidget* page = shown(screen, "compactFailureState");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->autoFillBackground()) << "the screen under the form shows through";
    auto* reason = qobject_cast<QLabel*>(shown(page, "compactListErrorText"));
    ASSERT_TRUE(reason);
    EXPECT_FALSE(reason->text().isEmpty());
    testing_support::saveScreenshot(window, screenshot);

    testing_support::useBaseUrl(base);
    testing_support::click(retry);
    ASSERT_TRUE(testing_support::spinUntil(filled));
    ASSERT_TRUE(testing_support::spinUntil([&] { return saveButton->isVisible(); }));
    EXPECT_FALSE(shown(screen, "compactListRetry"));
}

} // namespace failed_edit_form
