#pragma once

// The stand-in with user 1 (master admin of business 1) signed in, the video
// player's embed address at the stand-in's player page and the stills at
// the stand-in too, so nothing leaves the machine.

#include "../contacts/contacts_fixture.h"

#include "core/service_locator.h"

class AcademyTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        pointSettingsAtTheStandIn();
    }
    void TearDown() override
    {
        core::ServiceLocator::instance().reset();
        ContactsTest::TearDown();
    }
    static void pointSettingsAtTheStandIn()
    {
        const QString base = QString::fromStdString(server().baseUrl());
        env::loadText(QStringLiteral("BASE_URL=%1\nAI_BASE_URL=%1\nVIDEO_EMBED_BASE_URL=%1/player/embed\n"
                                     "VIDEO_THUMBNAIL_BASE_URL=%1/stills")
                          .arg(base));
        env::captureServerAddresses();
    }
};
