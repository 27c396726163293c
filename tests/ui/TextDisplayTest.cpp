/*
 * Checks that alerts, tips and small toolkit labels show long text in full and tag-like text as it
 * was typed. The fixture shows the root widget first, so that sizes and visibility come from a
 * real layout. Alerts are raised through static ModalManager calls and read back from the modal's
 * content, while tips go through a ToolTipManager that the test creates. Tests that need their own
 * wording install a lookup in UiText, which outlives the test object, so they clear it at the end.
 */
#include "UiTestFixture.h"

#include "ui/AlertModal.h"
#include "ui/Modal.h"
#include "ui/ModalManager.h"
#include "ui/PlainTextLabel.h"
#include "ui/SliderLabel.h"
#include "ui/Tab.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipManager.h"
#include "ui/ToolTipToggleButton.h"
#include "ui/UiText.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>

namespace VEXO::Utilities {

namespace {
// Whether a label would read its text as markup rather than show it.
bool ShowsMarkup(const QLabel* label)
{
    // AutoText is the case that depends on the content: Qt guesses from the string itself, so the
    // same label may pass with "Saved" and fail with "<b>x</b>". The check therefore has to run
    // after the text is set.
    return label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// What a button shows: a doubled ampersand is one ampersand, a single one a mnemonic.
bool ShowsAsTyped(const QPushButton* button, const QString& typed)
{
    // For "SAVE & QUIT" the button must hold "SAVE && QUIT", which this turns back into the typed
    // form.
    QString shown = button->text();
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    // Comparing the text is not enough. A button holding a raw "R&D" also equals what was typed
    // after the replacement, but Qt would underline the D and hide the ampersand. The empty
    // mnemonic rules that out.
    return shown == typed && QKeySequence::mnemonic(button->text()).isEmpty();
}

QString Joined(const QStringList& lines) { return lines.join(QString()); }
// Wrapping may drop the blank or newline at a break, so text is compared without either. The order
// and number of all other characters still count.
QString WithoutBlanks(QString text) { return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\n')); }
} // namespace

class TextDisplayTest : public Testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A child's isVisible() is true only when its ancestors are shown too, and the scroll bar
        // check below relies on that.
        root->show();
    }
    // Raises a two-button alert, lets 30 frames pass and returns the modal's content. The cast
    // yields null when the content is no AlertModal, so callers assert on the result before using
    // it.
    AlertModal* ShowAlert(const QString& title, const QString& desc)
    {
        ModalManager::Alert({}, {}, title, desc, QStringLiteral("YES"), QStringLiteral("NO"));
        Step(30);
        QCoreApplication::processEvents(); // the scroll area settles its bar on a posted layout
        return qobject_cast<AlertModal*>(modals->modal()->Content());
    }
};

TEST_F(TextDisplayTest, AnAlertNeverRunsOffTheCanvas)
{
    const QString sentence = QStringLiteral("The page could not be opened because its file is damaged. ");
    const QString longWord(160, QLatin1Char('W'));
    // Each case stresses one limit: height through many words or many newlines, width through a
    // word with no place to break. The scrolls flag says whether the description is expected to
    // outgrow its area, which the 160 letters in a row must not do.
    const struct Case {
        const char* name;
        QString title, desc;
        bool scrolls;
    } cases[] = {
        {"short", QStringLiteral("Delete?"), QStringLiteral("The project goes for good."), false},
        {"long description", QStringLiteral("Damaged page"), sentence.repeated(40), true},
        {"unbroken word", QStringLiteral("Name"), longWord, false},
        {"unbroken title", QString(60, QLatin1Char('M')), QStringLiteral("Short."), false},
        {"many lines", QStringLiteral("List"), QStringLiteral("line\n").repeated(60), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertModal* alert = ShowAlert(c.title, c.desc);
        ASSERT_NE(alert, nullptr);
        // The alert's own geometry is relative to its parent, so its corner is mapped to the root
        // before the two rectangles are compared.
        const QRect onCanvas(alert->mapTo(root.get(), QPoint(0, 0)), alert->size());
        EXPECT_TRUE(root->rect().contains(onCanvas)) << "alert at " << onCanvas.y() << " height " << onCanvas.height();
        EXPECT_LE(alert->height(), AlertModal::MaxHeight);
        EXPECT_EQ(alert->width(), 620);
        for (QLabel* label : {alert->title(), alert->description()}) {
            // A wrapping label that breaks only between words asks for at least the width of its
            // longest word, and a layout would then stretch the alert beyond its fixed 620 pixels.
            EXPECT_LE(label->minimumSizeHint().width(), label->width()) << "a long word does not widen the label";
            const QFontMetrics metrics(label->font());
            // The division rounds down, so a started line does not count. With a spacing of 20, a
            // height of 45 gives 2 lines and a height of 39 gives 1.
            const int lines = label->heightForWidth(label->width()) / metrics.lineSpacing();
            if (metrics.horizontalAdvance(label->text()) > label->width())
                EXPECT_GE(lines, 2) << "a text wider than the label wraps, even inside a word";
        }
        // heightForWidth is the height the wrapped text needs at the width the label really got. A
        // smaller label would clip its last lines.
        EXPECT_GE(alert->title()->height(), alert->title()->heightForWidth(alert->title()->width())) << "the title is not cut";
        EXPECT_GE(alert->description()->height(), alert->description()->heightForWidth(alert->description()->width()));
        // Lines() belongs to PlainTextLabel, so the description is cast to reach the lines as they
        // were broken.
        const auto* plain = qobject_cast<UI::PlainTextLabel*>(alert->description());
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(WithoutBlanks(Joined(plain->Lines())), WithoutBlanks(c.desc)) << "every character is shown";
        QScrollBar* bar = alert->descriptionArea()->verticalScrollBar();
        // A scroll bar has a maximum above zero only when the content is taller than the viewport,
        // which makes it a test for overflow that does not depend on the bar being drawn.
        EXPECT_EQ(bar->maximum() > 0, c.scrolls);
        // Two cases scroll, but only the long description begins with the sentence, so the picture
        // is saved once.
        if (c.scrolls && c.desc.startsWith(sentence))
            SaveShot(*root, QStringLiteral("vexo-ui-long-alert.png"));
        if (c.scrolls) {
            EXPECT_TRUE(bar->isVisible()) << "the user sees that the description scrolls";
            // With the bar at its end, the label's bottom edge is measured in viewport
            // coordinates. If it lay more than one pixel below the viewport, the last line would
            // be out of the user's reach.
            bar->setValue(bar->maximum());
            const QRect viewport = alert->descriptionArea()->viewport()->rect();
            const QRect labelInViewport(alert->description()->mapTo(alert->descriptionArea()->viewport(), QPoint(0, 0)),
                                        alert->description()->size());
            EXPECT_LE(labelInViewport.bottom(), viewport.bottom() + 1) << "the end of the description can be reached";
        }
        if (QString(c.name) == QStringLiteral("unbroken word"))
            SaveShot(*root, QStringLiteral("vexo-ui-alert-unbroken-word.png"));
        // The alert is dismissed and its deferred deletion carried out before the next round, so
        // that each case measures its own alert.
        ModalManager::DissMissModal();
        Step(20);
        FlushDeletes();
    }
}

TEST_F(TextDisplayTest, AlertsAndTipsShowTheirTextsAsTyped)
{
    const QString title = QStringLiteral("<b>Tom & Jerry</b>");
    // Read as markup, the tags would vanish and "&amp;" would shrink to a single ampersand, so
    // this text covers both tags and entities.
    const QString desc = QStringLiteral("<i>AC/DC</i> &amp; <font color=red>x</font>");
    ModalManager::Alert({}, {}, title, desc, QStringLiteral("SAVE & QUIT"), QStringLiteral("R&D"));
    auto* alert = qobject_cast<AlertModal*>(modals->modal()->Content());
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(ShowsMarkup(alert->title()));
    EXPECT_FALSE(ShowsMarkup(alert->description()));
    EXPECT_EQ(alert->title()->text(), title);
    EXPECT_TRUE(ShowsAsTyped(alert->continueButton(), QStringLiteral("SAVE & QUIT")));
    EXPECT_TRUE(ShowsAsTyped(alert->cancelButton(), QStringLiteral("R&D")));
    ModalManager::DissMissModal();

    // This overload takes a single button text and builds an alert with an OK button instead of
    // the continue and cancel pair.
    ModalManager::Alert({}, QStringLiteral("<h1>Hi</h1>"), QStringLiteral("<br>"), QStringLiteral("A&B"));
    auto* info = qobject_cast<AlertModal*>(modals->modal()->Content());
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(ShowsMarkup(info->title()));
    EXPECT_TRUE(ShowsAsTyped(info->okButton(), QStringLiteral("A&B")));

    // The tip is given a key, not its wording. The tags arrive through the lookup, which shows
    // that translated text is treated as plain as well.
    UI::UiText::SetLookup([](const QString& key) { return key == QStringLiteral("TIP") ? QStringLiteral("<b>Drag</b> & drop") : key; });
    auto* tips = new ToolTipManager(root.get());
    auto* tip = new ToolTip(QStringLiteral("TIP"), nullptr, root.get());
    // Tips must be on before the stack is set, since a stack set while they are off is stored
    // without being shown.
    tips->ActivateToolTip();
    tips->SetStack({tip});
    auto* text = tip->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("<b>Drag</b> & drop"));
    EXPECT_FALSE(ShowsMarkup(text));
    UI::UiText::SetLookup({});
}

TEST_F(TextDisplayTest, ToolkitLabelsNeverReadMarkup)
{
    UI::SliderLabel slider;
    slider.label = QStringLiteral("<b>%</b>");
    slider.OnValueChanged(50);
    EXPECT_FALSE(ShowsMarkup(&slider));

    // The lookup answers every key with tagged text, so whichever key the help button asks for,
    // its label receives markup-like wording.
    UI::UiText::SetLookup([](const QString&) { return QStringLiteral("<u>help</u>"); });
    auto* label = new QLabel(root.get());
    UI::ToolTipToggleButton help(label, root.get());
    EXPECT_FALSE(ShowsMarkup(label));
    UI::UiText::SetLookup({});

    UI::PlainTextLabel plain(QStringLiteral("<b>x</b>"));
    EXPECT_FALSE(ShowsMarkup(&plain));
    EXPECT_EQ(plain.Lines(400), QStringList{QStringLiteral("<b>x</b>")});
    // The width fits "<b>" plus one spare pixel, so the eight characters need three lines, for
    // instance "<b>", "x</" and "b>".
    EXPECT_EQ(plain.Lines(QFontMetrics(plain.font()).horizontalAdvance(QStringLiteral("<b>")) + 1).size(), 3)
        << "a line too narrow for the word breaks inside it";
}

TEST_F(TextDisplayTest, ALongTipWrapsInsideItsCard)
{
    UI::UiText::SetLookup([](const QString& key) {
        // The sentence can wrap at its blanks, while the 60 letters after it have to be broken
        // inside the word.
        return key == QStringLiteral("TIP") ? QStringLiteral("Drag a picture from the library into a case: ") + QString(60, QLatin1Char('W'))
                                            : key;
    });
    auto* tips = new ToolTipManager(root.get());
    auto* tip = new ToolTip(QStringLiteral("TIP"), nullptr, root.get());
    tips->ActivateToolTip();
    tips->SetStack({tip});
    auto* text = tip->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_LE(text->geometry().right(), tip->width()) << "the text stays inside the card";
    // Two line spacings are the least height that proves the text wrapped.
    EXPECT_GE(text->height(), 2 * QFontMetrics(text->font()).lineSpacing());
    // A displayed tip is a child of the manager, so its geometry is already in the manager's
    // coordinates and needs no mapping.
    EXPECT_TRUE(tips->rect().contains(tip->geometry()));
    SaveShot(*root, QStringLiteral("vexo-ui-long-tip.png"));
    UI::UiText::SetLookup({});
}

} // namespace VEXO::Utilities
