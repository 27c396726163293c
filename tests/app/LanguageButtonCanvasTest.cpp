/*
 * Renders the two language buttons through the scaled canvas and judges their look by counting
 * pixels. For each language the test switches the game to it, grabs the canvas and compares how
 * much of each button is painted in the theme's ink.
 */
#include "app/ReferenceCanvas.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"
#include "ui/ColorManager.h"
#include "ui/LocalizationButton.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace VEXO;
using Language = GameManager::Language;

namespace {

// The two language buttons on the scaled canvas, as the application draws them.
class LanguageButtonCanvasTest : public Testing::DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        canvas = std::make_unique<App::ReferenceCanvas>();
        // Half the reference size, so a button of 160 by 60 covers about 80 by 30 pixels in the
        // grab.
        canvas->resize(App::ReferenceCanvas::Width / 2, App::ReferenceCanvas::Height / 2);
        english = new QPushButton(QStringLiteral("EN"), canvas->Root());
        french = new QPushButton(QStringLiteral("FR"), canvas->Root());
        english->setGeometry(100, 100, 160, 60);
        french->setGeometry(300, 100, 160, 60);
        new Utilities::LocalizationButton(english, Language::ENGLISH);
        new Utilities::LocalizationButton(french, Language::FRENCH);
        canvas->show();
        english->show();
        french->show();
    }
    // The share of the button's pixels, as the canvas shows them, close to the theme's ink.
    double InkShare(const QImage& shot, QWidget* button) const
    {
        // The geometry is in the root widget's coordinates, so it goes through the proxy to the
        // scene and then to view pixels. Clipping to the image keeps pixelColor() within bounds.
        const QRectF onScene = canvas->Root()->graphicsProxyWidget()->mapRectToScene(QRectF(button->geometry()));
        const QRect shown = canvas->mapFromScene(onScene).boundingRect().intersected(shot.rect());
        const QColor ink = UI::ColorManager::Themed(UI::ColorManager::ALTERNATIVE);
        int close = 0;
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            for (int x = shown.left(); x <= shown.right(); ++x) {
                const QColor p = shot.pixelColor(x, y);
                // The three channel differences are summed: 10, 12 and 15 make 37 and count as
                // ink, while 14, 14 and 14 make 42 and do not.
                if (std::abs(p.red() - ink.red()) + std::abs(p.green() - ink.green()) + std::abs(p.blue() - ink.blue()) < 40)
                    ++close;
            }
        // A button wholly outside the image gives 0 instead of a division by zero. Otherwise 1500
        // close pixels out of 2400 give 0.625.
        return shown.isEmpty() ? 0.0 : double(close) / (shown.width() * shown.height());
    }
    QImage Grab()
    {
        // The step and the pending events come first, so that the grab shows the language just
        // set.
        Step();
        QCoreApplication::processEvents();
        return canvas->grab().toImage();
    }

    // Declared before the game manager, which takes its address, and so destroyed after it.
    Utilities::LocalizationManager localization;
    GameManager game{&localization};
    std::unique_ptr<App::ReferenceCanvas> canvas;
    // Owned by the canvas root as their Qt parent, so the fixture never deletes them.
    QPushButton* english = nullptr;
    QPushButton* french = nullptr;
};

TEST_F(LanguageButtonCanvasTest, TheLanguageInForceIsFilledAndTheOtherFadedThroughTheCanvas)
{
    struct Case {
        Language language;
        const char* shot;
    };
    // The second round swaps the roles, so English must also lose the fill it had in the first.
    for (const Case c : {Case{Language::ENGLISH, "vexo-language-canvas-en.png"}, Case{Language::FRENCH, "vexo-language-canvas-fr.png"}}) {
        game.SetLanguage(c.language);
        const QImage shot = Grab();
        Testing::KeepScreenshot(shot, QString::fromLatin1(c.shot));
        QPushButton* active = c.language == Language::ENGLISH ? english : french;
        QPushButton* other = c.language == Language::ENGLISH ? french : english;
        EXPECT_GT(InkShare(shot, active), 0.5) << c.shot << ": the language in force is drawn filled";
        EXPECT_LT(InkShare(shot, other), 0.05) << c.shot << ": the other language is faded";
    }
}

} // namespace
