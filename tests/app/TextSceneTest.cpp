#include "app/RunningScene.h"
#include "assets/AssetManager.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "content/TextFonts.h"
#include "content/TextInputField.h"
#include "content/TextItem.h"
#include "core/ActionStack.h"
#include "core/records/BubbleSourceData.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/Toolbar.h"
#include "layout/editor/WCase.h"
#include "support/Screenshot.h"

#include <QComboBox>
#include <QPainter>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::AssetItem;
using Editor::TextFonts;
using Editor::TextItem;
using Editor::Disposition::PageEditor;
using Editor::Disposition::WCase;
using Serialization::ProjectData;

namespace {

class TextSceneTest : public RunningScene {
protected:
    // The application as it starts, in English, with Ana's profile and the stored project
    // opened in the page editor.
    void Start()
    {
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("PE_new_text"), QSize(1366, 768)));
        ASSERT_TRUE(ChooseProfile());
        if (projectId.isEmpty())
            projectId = StoreProject(ProjectData::Format::COMIC_STRIP, ProjectData::ProjectType::SHORT,
                                     {EditorWorkspace::RowsPage({1, 2})});
        ASSERT_TRUE(OpenProject(projectId));
        ASSERT_TRUE(driver->WaitFor(QStringLiteral("NewTextButton")));
    }

    static std::vector<TextItem*> Texts(int panel) { return Panel(panel)->Content()->Texts(); }

    // A key on a control of the toolbar, as a user focusing it and pressing the key.
    void KeyOn(const QString& name, Qt::Key key)
    {
        QWidget* w = driver->Find(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        ASSERT_TRUE(w->isEnabled()) << name.toStdString();
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, key);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }
    // Types any text to the window, as a keyboard layout that has the characters delivers them.
    void TypeText(const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, driver->Window(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
        UserDriver::Frames(2);
    }

    // The texts of the first panel as the editor writes them.
    struct TextState {
        QString id, words, font;
        int size, align;
        QString area;
        QPointF at;
        bool operator==(const TextState& o) const
        {
            return id == o.id && words == o.words && font == o.font && size == o.size && align == o.align &&
                   area == o.area && std::abs(at.x() - o.at.x()) < 1e-3 && std::abs(at.y() - o.at.y()) < 1e-3;
        }
    };
    static std::vector<TextState> FirstPanel()
    {
        std::vector<TextState> out;
        const auto page = PageEditor::Instance()->Renderer()->GetPageData();
        for (const auto& f : *page->frames)
            if (f->nodeId == Panel(0)->id)
                for (const auto& t : *f->texts)
                    out.push_back({t->itemId, t->text, t->font, t->fontSize, t->textAlign,
                                   t->area ? t->area->ToString() : QString(),
                                   QPointF(t->transform->position->x, t->transform->position->y)});
        return out;
    }
    static TextState Only() { return FirstPanel().at(0); }

    QString projectId;
};

// A user makes a text, types French words, changes its face, size and alignment (undoing and
// redoing each with the keys), puts a speech bubble with two texts in the panel, moves the
// bubble, saves by closing the window and finds it all again after a restart.
TEST_F(TextSceneTest, TextsTypedStyledAndFollowingABubbleComeBackAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* ring = Utilities::ActionStack::Instance();

    Tap(Centre(Panel(0)));
    std::size_t undos = ring->UndoCount();
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("NewTextButton")));
    ASSERT_TRUE(UserDriver::WaitFor([] { return Texts(0).size() == 1; }));
    EXPECT_EQ(ring->UndoCount(), undos + 1) << "a new text is one step";
    TextItem* text = Texts(0)[0];
    ASSERT_TRUE(text->IsEditing());
    std::vector<std::vector<TextState>> history{FirstPanel()};
    const QString words = QStringLiteral("Bonjour « é »");
    TypeText(words);
    EXPECT_EQ(text->Text(), words);
    history.push_back(FirstPanel());

    // Each toolbar change is one step; the first also ends the typing, which is one more.
    struct Change {
        const char* control;
        Qt::Key key; // a key on the control, or a click on it without one
        int steps;
        std::function<bool(const TextState&)> shows;
    };
    const Change changes[] = {
        {"TextFontBox", Qt::Key_Up, 2, [](const TextState& s) { return s.font == QStringLiteral("Sigmar_One"); }},
        {"TextSizeBox", Qt::Key_Up, 1, [](const TextState& s) { return s.size == 21; }},
        {"ToolbarAlignRight", Qt::Key_unknown, 1, [](const TextState& s) { return s.align == TextItem::ALIGN_RIGHT; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.control);
        undos = ring->UndoCount();
        if (c.key == Qt::Key_unknown) {
            ASSERT_TRUE(driver->ClickObject(QString::fromLatin1(c.control)));
            UserDriver::Frames(2);
        } else {
            ASSERT_NO_FATAL_FAILURE(KeyOn(QString::fromLatin1(c.control), c.key));
        }
        EXPECT_EQ(ring->UndoCount(), undos + std::size_t(c.steps));
        EXPECT_TRUE(c.shows(Only()));
        EXPECT_EQ(Only().words, words);
        history.push_back(FirstPanel());
    }
    EXPECT_EQ(Texts(0)[0]->Field()->font().family(), TextFonts::Family(TextFonts::Sigmar_One));
    // Undo goes back through the alignment, the size, the face and the typing; redo returns.
    for (int i = int(history.size()) - 2; i >= 0; --i) {
        Chord(Qt::Key_Z);
        EXPECT_TRUE(FirstPanel() == history[std::size_t(i)]) << "undo to " << i;
    }
    EXPECT_EQ(Only().words, QString()) << "typing undone in one step";
    for (std::size_t i = 1; i < history.size(); ++i) {
        Chord(Qt::Key_Y);
        EXPECT_TRUE(FirstPanel() == history[i]) << "redo to " << i;
    }
    ASSERT_EQ(Texts(0).size(), 1u);
    const QString freeText = Texts(0)[0]->ItemId();

    // A speech bubble of the project's pictures with two writable boxes, placed in the panel
    // (placed by the toolbar as the library drop places it).
    auto* store = Navigation::AssetManager::Instance();
    QImage bubbleImage(400, 240, QImage::Format_ARGB32);
    bubbleImage.fill(Qt::transparent);
    {
        QPainter p(&bubbleImage);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 4));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4, 4, 392, 190));
    }
    Serialization::AssetSourceData source;
    source.sourceAdress = QStringLiteral("bubble.png");
    source.bubbleData = std::make_shared<Serialization::BubbleSourceData>();
    source.bubbleData->fields.emplace();
    for (auto [w, h, x, y] : {std::tuple{60.f, 25.f, 20.f, 10.f}, std::tuple{50.f, 25.f, 30.f, 45.f}}) {
        auto a = std::make_shared<Serialization::TextArea>();
        a->width = w, a->height = h, a->posX = x, a->posY = y;
        source.bubbleData->fields->push_back(a);
    }
    ASSERT_TRUE(store->AddNewLocalAsset(source, bubbleImage));
    ASSERT_NE(screen->Bar(), nullptr);
    screen->Bar()->Place({source.id});
    ASSERT_EQ(Panel(0)->Content()->AssetList().size(), 1u);
    AssetItem* bubble = Panel(0)->Content()->AssetList()[0];
    ASSERT_EQ(Texts(0).size(), 3u);
    ASSERT_EQ(bubble->LinkedItems().size(), 2u);
    std::vector<TextItem*> said{Texts(0)[1], Texts(0)[2]};

    // The user taps each empty box and types into it; a tap on the other panel leaves it.
    const QString lines[] = {QStringLiteral("Ça va ?"), QStringLiteral("Très bien !")};
    for (int i = 0; i < 2; ++i) {
        // The first tap selects the box (the picture placed last was selected, its outline
        // takes the tap); a tap on the selected empty box goes into it.
        Tap(said[std::size_t(i)]->mapToScene(QPointF()));
        if (!said[std::size_t(i)]->IsEditing())
            Tap(said[std::size_t(i)]->mapToScene(QPointF()));
        ASSERT_TRUE(said[std::size_t(i)]->IsEditing()) << i;
        TypeText(lines[i]);
        EXPECT_EQ(said[std::size_t(i)]->Text(), lines[i]);
    }
    // Ctrl+Z while still typing first ends the edit, then undoes it; Ctrl+Y brings it back.
    ASSERT_TRUE(said[1]->IsEditing());
    Chord(Qt::Key_Z);
    ASSERT_EQ(Texts(0).size(), 3u);
    EXPECT_EQ(Texts(0)[2]->Text(), QString());
    EXPECT_EQ(Texts(0)[1]->Text(), lines[0]);
    Chord(Qt::Key_Y);
    ASSERT_EQ(Texts(0).size(), 3u);
    EXPECT_EQ(Texts(0)[2]->Text(), lines[1]);
    // The page was rebuilt: its items are taken again.
    said = {Texts(0)[1], Texts(0)[2]};
    bubble = Panel(0)->Content()->AssetList().at(0);
    ASSERT_EQ(bubble->LinkedItems().size(), 2u);
    Tap(Centre(Panel(1)));
    EXPECT_FALSE(said[1]->IsEditing());

    // No move gesture yet (the item handles come later): the bubble moves through its item.
    const auto areasBefore = FirstPanel();
    bubble->SetLocalPosition(bubble->LocalPosition() + QVector3D(-40, 25, 0));
    UserDriver::Frames(1);
    const QSizeF s = bubble->RectSize();
    for (TextItem* t : said) {
        const auto& a = *t->Content()->area;
        const QPointF expected(bubble->LocalPosition().x() + s.width() * (a.posX / 100 - 0.5 + a.width / 200),
                               bubble->LocalPosition().y() + s.height() * (0.5 - a.posY / 100 - a.height / 200));
        EXPECT_NEAR(t->LocalPosition().x(), expected.x(), 1e-3) << "followed in the frame the bubble moved";
        EXPECT_NEAR(t->LocalPosition().y(), expected.y(), 1e-3);
        EXPECT_TRUE(bubble->sceneBoundingRect().contains(t->sceneBoundingRect())) << "still inside the bubble";
    }
    UserDriver::Frames(4);
    const auto moved = FirstPanel();
    for (std::size_t i = 0; i < moved.size(); ++i)
        EXPECT_EQ(moved[i].area, areasBefore[i].area) << "a follow is no move by hand";

    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-texts-editor.png"));
    one->close(); // saves the page and the project
    StopScene();

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(FirstPanel() == moved);
    ASSERT_EQ(Panel(0)->Content()->AssetList().size(), 1u);
    bubble = Panel(0)->Content()->AssetList()[0];
    ASSERT_EQ(bubble->LinkedItems().size(), 2u) << "the bubble's texts are its followers again";
    for (const auto& f : bubble->LinkedItems())
        EXPECT_NE(f->ItemId(), freeText);
    bubble->SetLocalPosition(bubble->LocalPosition() + QVector3D(30, 0, 0));
    UserDriver::Frames(1);
    for (TextItem* t : Texts(0))
        if (t->ItemId() != freeText)
            EXPECT_TRUE(bubble->sceneBoundingRect().contains(t->sceneBoundingRect()));
    KeepScreenshot(one->grab().toImage(), QStringLiteral("vexo-texts-after-restart.png"));
}

} // namespace
