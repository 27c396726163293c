#pragma once

#include "app/SceneFixture.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "core/GameManager.h"
#include "core/UserManager.h"
#include "ui/LoadingManager.h"

#include <QString>

#include <memory>

namespace VEXO::Testing {

// Scenes 0 and 1 running in a test's data folder, shown, with a driver for clicks and keys through
// the scaled canvas. Torn down screens first, then the managers.
class RunningScene : public SceneFixture {
protected:
    // Starts both scenes in `language` and shows the window once the table holding `readyKey`
    // has loaded.
    bool StartScene(GameManager::Language language, const QString& readyKey)
    {
        zero = std::make_unique<App::SceneZero>(App::StartOptions{});
        one = std::make_unique<App::SceneOne>();
        driver = std::make_unique<UserDriver>(*one);
        GameManager::Instance()->SetLanguage(language);
        if (!Until([&] { return !GameManager::GetTextForKey(readyKey).isEmpty(); }, 50))
            return false;
        one->show();
        return true;
    }
    // Creates the profile `name` with the default picture and makes it the active one.
    static bool ChooseProfile(const QString& name = QStringLiteral("Ana"))
    {
        Serialization::UserData user;
        user.name = name;
        if (!Navigation::UserManager::Instance()->NewUser(user))
            return false;
        Navigation::UserManager::Instance()->SelectUser(user);
        return true;
    }
    static bool WaitForOverlay()
    {
        return UserDriver::WaitFor([] { return !Utilities::LoadingManager::Instance()->BlocksInput(); });
    }
    void TearDown() override
    {
        driver.reset();
        one.reset();
        zero.reset();
        SceneFixture::TearDown();
    }

    std::unique_ptr<App::SceneZero> zero;
    std::unique_ptr<App::SceneOne> one;
    std::unique_ptr<UserDriver> driver;
};

} // namespace VEXO::Testing
