/*
 * Checks how a label or button gets its text from the language table by key, and what it does
 * while the key can't be found. A loaded table arrives at the next Step() and refreshes the texts;
 * a missing key starts a retry on the frame clock that goes on until the text turns up or the
 * widget is destroyed. The listener list and the frame clock are shared by the whole program, so
 * counts taken from them are compared with a starting value.
 */
#include "ui/LocalizedText.h"

#include "core/LocalizationManager.h"

#include "support/TempDataDir.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace VEXO;
using VEXO::Utilities::LocalizationManager;
using VEXO::Utilities::LocalizedText;

namespace {

// The packaged tables, switched the way the language buttons do.
class LocalizedTextTest : public Testing::DataDirTest {
protected:
    // Loads a table and lets it arrive. Tests that look at the time in between call
    // LoadLocalizedText themselves and step later.
    void Switch(const char* table)
    {
        manager.LoadLocalizedText(QString::fromLatin1(table));
        Step();
    }
    LocalizationManager manager;
};

TEST_F(LocalizedTextTest, LabelsWaitForTheFirstTableThenFollowEverySwitch)
{
    QLabel label(QStringLiteral("designer text"));
    QPushButton button;
    auto* text = new LocalizedText(&label, QStringLiteral("GE_cancel"));
    new LocalizedText(&button, QStringLiteral("GE_next"), true);
    EXPECT_EQ(label.text(), QString()) << "emptied when made";

    manager.LoadLocalizedText(QStringLiteral("content-EN"));
    EXPECT_EQ(label.text(), QString());
    Step();
    EXPECT_EQ(label.text(), QStringLiteral("Cancel"));
    EXPECT_EQ(button.text(), QStringLiteral("NEXT"));

    Switch("content-FR");
    EXPECT_EQ(label.text(), QStringLiteral("Annuler"));
    EXPECT_EQ(button.text(), QStringLiteral("SUIVANT"));

    // A new key shows its text at once, with no Step(), and ResetKey goes back to the key given to
    // the constructor.
    text->SetKey(QStringLiteral("GE_close"));
    EXPECT_EQ(label.text(), QStringLiteral("Fermer"));
    text->ResetKey();
    EXPECT_EQ(label.text(), QStringLiteral("Annuler"));
    EXPECT_FALSE(text->RetryPending());
}

TEST_F(LocalizedTextTest, CapitalsKeepTheirAccents)
{
    Switch("content-FR");
    QLabel label;
    new LocalizedText(&label, QStringLiteral("GE_previous"), true);
    EXPECT_EQ(label.text(), QStringLiteral("PRÉCÉDENT"));
}

TEST_F(LocalizedTextTest, MissingKeyKeepsLabelTextShowsButtonKeyAndRetriesOnce)
{
    Switch("content-EN");
    QLabel label;
    QPushButton button;
    auto* labelText = new LocalizedText(&label, QStringLiteral("GE_cancel"));
    auto* buttonText = new LocalizedText(&button, QStringLiteral("GE_not_a_key"));
    EXPECT_EQ(button.text(), QStringLiteral("GE_not_a_key"));
    EXPECT_TRUE(buttonText->RetryPending());

    // Label and button differ here: the button above shows the missing key itself, while the label
    // goes on showing the text it had.
    labelText->SetKey(QStringLiteral("GE_not_a_key"));
    EXPECT_EQ(label.text(), QStringLiteral("Cancel")) << "a label keeps its previous text";

    // Each switch refreshes both texts and misses the key again, so a retry started per refresh
    // would bring the count to 20 or more. The last round, i = 19, leaves the English table
    // loaded.
    for (int i = 0; i < 20; ++i)
        Switch(i % 2 ? "content-EN" : "content-FR");
    EXPECT_EQ(labelText->RetryCount(), 1u) << "one retry per label, however often the language changes";
    EXPECT_EQ(buttonText->RetryCount(), 1u);

    // At 32 steps to half a second, these 192 steps cover about six retry periods.
    Step(64 * 3); // the retry keeps going every 0.5 s while the key stays missing
    EXPECT_EQ(labelText->RetryCount(), 1u);
    EXPECT_TRUE(labelText->RetryPending());

    // A key that turns up is picked up by the next retry, within 0.5 s.
    labelText->SetKey(QStringLiteral("GE_ok"));
    EXPECT_EQ(label.text(), QStringLiteral("OK"));
    Step(32);
    EXPECT_FALSE(labelText->RetryPending());
    EXPECT_EQ(labelText->RetryCount(), 0u);
}

TEST_F(LocalizedTextTest, RetryFindsATableThatArrivedMeanwhile)
{
    // During a load the table is empty: a label refreshed then retries and finds the text.
    Switch("content-EN");
    // Called without Step() on purpose, so that the button below is made while the table is still
    // on its way.
    manager.LoadLocalizedText(QStringLiteral("content-FR"));
    QPushButton button;
    auto* text = new LocalizedText(&button, QStringLiteral("GE_yes"));
    EXPECT_EQ(button.text(), QStringLiteral("GE_yes"));
    Step();
    EXPECT_EQ(button.text(), QStringLiteral("Oui"));
    Step(32);
    EXPECT_FALSE(text->RetryPending());
}

TEST_F(LocalizedTextTest, DestroyedLabelStopsItsRetriesAndListening)
{
    Switch("content-EN");
    // Both counts are taken before the label exists, because other objects may be listening or
    // waiting too.
    const auto listeners = LocalizationManager::OnLanguageChanged.SubscriberCount();
    const auto waiting = FrameClock::Main().WaitingCount();
    {
        // The label lives on the stack, so the end of this block destroys it while its retry is
        // still waiting.
        QLabel label;
        new LocalizedText(&label, QStringLiteral("GE_not_a_key"));
        EXPECT_EQ(FrameClock::Main().WaitingCount(), waiting + 1);
    }
    EXPECT_EQ(LocalizationManager::OnLanguageChanged.SubscriberCount(), listeners);
    EXPECT_EQ(FrameClock::Main().WaitingCount(), waiting);
    // Sends a language change and lets more than a retry period pass: a callback left behind would
    // now reach the destroyed label.
    Switch("content-FR");
    Step(64);
}

} // namespace
