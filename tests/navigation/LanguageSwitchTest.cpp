/*
 * Runs a small screen against the real language managers and checks that text, pictures and widget
 * parts change with the language. A button click or SetLanguage asks for a table, Step() lets it
 * arrive, and then the widgets relabel themselves; checks made between the two still see the old
 * language. The chosen language is also kept in the preferences, from which Start() takes it up
 * again.
 */
#include "ui/LocalizationButton.h"
#include "ui/LocalizedImage.h"
#include "ui/LocalizedItem.h"
#include "ui/LocalizedText.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "platform/Preferences.h"

#include "support/TempDataDir.h"
#include "support/Screenshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace VEXO;
using namespace VEXO::Utilities;
using Language = GameManager::Language;

namespace {

// A start-up manager with its table loader, and a screen with labels and the two buttons.
class LanguageSwitchTest : public Testing::DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        auto* layout = new QVBoxLayout(&screen);
        title = new QLabel;
        english = new QPushButton(QStringLiteral("EN"));
        french = new QPushButton(QStringLiteral("FR"));
        // Adding the widgets to the layout makes them children of the screen, which deletes them;
        // the test must not do so itself.
        for (QWidget* w : std::initializer_list<QWidget*>{title, english, french})
            layout->addWidget(w);
        new LocalizedText(title, QStringLiteral("GE_quit_title"), true);
        englishButton = new LocalizationButton(english, Language::ENGLISH);
        frenchButton = new LocalizationButton(french, Language::FRENCH);
        screen.show();
    }

    // The order of these members matters: game keeps to localization, so that comes first, and
    // screen comes after both so that its widgets are destroyed while the managers still exist.
    LocalizationManager localization;
    GameManager game{&localization};
    QWidget screen;
    QLabel* title = nullptr;
    QPushButton* english = nullptr;
    QPushButton* french = nullptr;
    LocalizationButton* englishButton = nullptr;
    LocalizationButton* frenchButton = nullptr;
};

TEST_F(LanguageSwitchTest, ButtonsSwitchTheLanguageAndRelabelTheScreen)
{
    game.SetLanguage(Language::ENGLISH);
    Step();
    EXPECT_EQ(title->text(), QStringLiteral("QUIT VEXO?"));
    EXPECT_EQ(englishButton->Alpha(), 1.0);
    EXPECT_EQ(frenchButton->Alpha(), 0.25);

    // The click asks for the French table, but the buttons keep their old look until Step() has
    // let it arrive.
    QTest::mouseClick(french, Qt::LeftButton);
    EXPECT_EQ(englishButton->Alpha(), 1.0) << "the buttons follow when the table has arrived";
    Step();
    EXPECT_EQ(title->text(), QStringLiteral("QUITTER VEXO ?"));
    EXPECT_EQ(frenchButton->Alpha(), 1.0);
    EXPECT_EQ(englishButton->Alpha(), 0.25);
    EXPECT_EQ(Platform::Preferences::GetString(QStringLiteral("Localization")), QStringLiteral("FRENCH"));
    Testing::KeepScreenshot(screen.grab().toImage(), QStringLiteral("vexo-language-fr.png"));

    QTest::mouseClick(english, Qt::LeftButton);
    Step();
    EXPECT_EQ(title->text(), QStringLiteral("QUIT VEXO?"));
    EXPECT_EQ(Platform::Preferences::GetString(QStringLiteral("Localization")), QStringLiteral("ENGLISH"));
}

TEST_F(LanguageSwitchTest, StartsInTheLanguageOfThePreference)
{
    struct Case { const char* stored; const char* title; bool french; };
    // A stored name that is no known language, such as KLINGON, ends in English.
    for (const Case c : {Case{"FRENCH", "QUITTER VEXO ?", true}, Case{"ENGLISH", "QUIT VEXO?", false},
                         Case{"KLINGON", "QUIT VEXO?", false}}) {
        Platform::Preferences::SetString(QStringLiteral("Localization"), QString::fromLatin1(c.stored));
        // Puts the manager back to English, since the round before may have left it in French and
        // would then decide the result instead of the stored name.
        game.currentLanguage = Language::ENGLISH;
        game.Start();
        Step();
        EXPECT_EQ(title->text(), QString::fromUtf8(c.title)) << c.stored;
        EXPECT_EQ(frenchButton->Alpha(), c.french ? 1.0 : 0.25) << c.stored;
    }
}

TEST_F(LanguageSwitchTest, PicturesAndItemsFollowTheLanguage)
{
    // The two pictures differ in size, so the size alone tells which one is on show: 4 by 4 is
    // French, 8 by 8 is English.
    QPixmap fr(4, 4), en(8, 8);
    fr.fill(Qt::blue);
    en.fill(Qt::red);
    auto* picture = new QLabel(&screen);
    new LocalizedImage(picture, fr, en);
    auto* frenchPart = new QWidget(&screen);
    auto* englishPart = new QWidget(&screen);
    new LocalizedItem(&screen, frenchPart, englishPart);
    // Picture and parts already match English when made, before this test has called Step().
    EXPECT_EQ(picture->pixmap().size(), QSize(8, 8));
    EXPECT_TRUE(englishPart->isVisible());
    EXPECT_FALSE(frenchPart->isVisible());

    game.SetLanguage(Language::FRENCH);
    Step();
    EXPECT_EQ(picture->pixmap().size(), QSize(4, 4));
    EXPECT_TRUE(frenchPart->isVisible());
    EXPECT_FALSE(englishPart->isVisible());
}

} // namespace
