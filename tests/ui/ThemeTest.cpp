/*
 * Checks the colour and font services of the theme. The first object constructed becomes the one
 * Instance() returns, and a later one leaves it in place. Lookups take a plain integer, and
 * undefined values fall back to the main colour or the regular font.
 */
#include "ui/ColorManager.h"
#include "ui/FontManager.h"

#include <gtest/gtest.h>

namespace VEXO::UI {

TEST(ColorManagerTest, EverySlotAndUndefinedValuesGiveMain)
{
    ColorManager::Theme theme{Qt::red, Qt::blue, Qt::gray, Qt::black, Qt::transparent, Qt::green};
    ColorManager colors(theme);
    ASSERT_EQ(ColorManager::Instance(), &colors);
    // Slots 0 to 5 follow the order of the theme's fields. The values 6, -1 and 99 lie outside and
    // give red, the colour of slot 0.
    const struct {
        int type;
        QColor expected;
    } cases[] = {{0, Qt::red},  {1, Qt::blue}, {2, Qt::gray},   {3, Qt::black},
                 {4, QColor(Qt::transparent)}, {5, Qt::green}, {6, Qt::red}, {-1, Qt::red}, {99, Qt::red}};
    for (const auto& c : cases)
        EXPECT_EQ(colors.GetColor(c.type), c.expected) << c.type;
}

TEST(ColorManagerTest, SecondServiceLeavesTheFirstRegistered)
{
    ColorManager first;
    {
        // The inner service dies first, and its destruction must not clear the registration of the
        // outer one.
        ColorManager second(ColorManager::Theme{Qt::yellow, {}, {}, {}, {}, {}});
        EXPECT_EQ(ColorManager::Instance(), &first);
    }
    EXPECT_EQ(ColorManager::Instance(), &first);
}

TEST(FontManagerTest, ThemeFontsAreLoadedFromThePackagedFiles)
{
    // The family is asked for before a FontManager exists here, so the static call must work
    // without an instance.
    EXPECT_EQ(FontManager::ThemeFamily(), QStringLiteral("Comic Neue"));
    FontManager fonts;
    EXPECT_EQ(FontManager::Instance(), &fonts);
    EXPECT_EQ(fonts.GetFont(FontManager::LIGHT).weight(), QFont::Light);
    EXPECT_EQ(fonts.GetFont(FontManager::BOLD).weight(), QFont::Bold);
    EXPECT_EQ(fonts.GetFont(FontManager::REGULAR).weight(), QFont::Normal);
    for (int undefined : {3, -1})
        EXPECT_EQ(fonts.GetFont(undefined), fonts.GetFont(FontManager::REGULAR));
    FontManager second;
    EXPECT_EQ(FontManager::Instance(), &fonts);
}

} // namespace VEXO::UI
